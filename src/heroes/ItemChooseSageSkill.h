#pragma once
// One offered skill of the active sage skills dialog: icon, level, the lock cover (placed in
// another slot) and the chosen mark.

#include <functional>
#include <memory>
#include <vector>

#include "heroes/M_SageSkill.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine

class ItemChooseSageSkill : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/ItemChooseSageSkill";
    using Callback = std::function<void(M_SageSkill::M_Dependent&)>;
    /// The dialog's offered skills, shared with its rows.
    using SkillList = std::shared_ptr<std::vector<M_SageSkill::M_Dependent>>;

    engine::ObjRef<engine::Image> imgSkill;
    engine::ObjRef<engine::Text> level;
    engine::ObjRef<engine::GameObject> LockSkill, ChooseSkill;
    engine::ObjRef<engine::Button> button;
    Callback callback;
    /// The offered skill: element `index` of the dialog's list.
    SkillList list;
    std::size_t index = 0;

    void SetData(SkillList skills, std::size_t at);
    void SetLockSkill(bool locked);
    void SetChooseSkill(bool chosen);
    void OnTouchChooseSkill();
    void SetCallback(Callback action) { callback = std::move(action); }
    void SetDefault();
    /// The offered skill, or null when the row has none.
    M_SageSkill::M_Dependent* GetDataSkill() const {
        return list && index < list->size() ? &(*list)[index] : nullptr;
    }

    static engine::GameObject* build(const engine::Template& source);
};
