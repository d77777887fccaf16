#pragma once
// The contribution dialog: one row per contribution kind of the guild screen's list with its
// price (a video, free or an amount), what it gives and how many remain. No request sends a
// contribution: the button shows the coming-soon notice. Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_Contribution.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine

class ItemContribute : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtCount, txtNote, txtMoney;
    engine::ObjRef<engine::Image> icMoney, icVideo;
    engine::ObjRef<engine::Button> btnContribute;
    ListContribute contrib;
    std::string gray = "Grey";

    void SetData(const ListContribute& kind);
    void UpdateCountContribute(std::int32_t count);
    /// The notice "5000" (coming soon).
    void OnSubmitContribute();
};

class DialogContrubite : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/ItemContribute";

    const engine::Template* itemContributePrf = nullptr;
    engine::ObjRef<engine::GameObject> boxContent;

    /// Rebuilds the rows from the guild screen's contribution list.
    void Fill();

protected:
    void OnEnable() override { Fill(); }
};
