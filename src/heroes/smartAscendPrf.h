#pragma once
// A row of the smart-ascension popup: the target before and after its ascension, its planned
// materials, and a tick (on for a new row) that adds the row to the plan or takes it out.
// Main thread only.

#include <string>

#include "heroes/Ascension.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
class C_HeroLH;

class smartAscendPrf : public engine::Behaviour {
public:
    static constexpr float kMaterialScale = 0.7f;

    engine::ObjRef<C_HeroLH> BfAscend;
    engine::ObjRef<C_HeroLH> AfAscend;
    engine::ObjRef<engine::GameObject> content;
    std::string hrPrf = "Prefabs/C_HeroLH";
    engine::ObjRef<engine::GameObject> checkMark;
    bool isChoose = true;
    Ascension::SmartEntry entry;

    void setData(const Ascension::SmartEntry& shown);
    /// The tick: flips the choice and tells the ascension screen.
    void choose();

    static engine::GameObject* build(const engine::Template& source);
};
