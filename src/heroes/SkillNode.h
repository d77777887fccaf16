#pragma once
// One slot of the active sage skills dialog: "Slot n", the plus sign while empty, the chosen
// skill's icon and the selected mark (a selected slot's button does not take taps).

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine

class SkillNode : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/SageSkillSlot";
    using Callback = std::function<void(int tab, bool tapped)>;

    engine::ObjRef<engine::GameObject> imgAdd, imgActive;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Image> imgSkill;
    engine::ObjRef<engine::Button> button;
    Callback callback;
    int m_tab = -1;
    std::string idSkill;

    void SetDataItem(const std::string& id);
    void SetTab(int tab) { m_tab = tab; }
    void SetTextName(const std::string& name);
    void SetSelected(bool selected);
    void OnTouchChoose();
    void SetCallback(Callback action) { callback = std::move(action); }
    void EnableTouch();
    void SetDefault(bool) {}

    static engine::GameObject* build(const engine::Template& source);

protected:
    void OnEnable() override;
};
