/*
 * Small helpers that colour, show and fill the widgets of friend rows and panels. They tolerate
 * absent objects: an empty reference, a missing image or a missing badge manager makes the call do
 * nothing, and the creating functions return null instead. Callers can therefore skip checks
 * before updating, but must check what they create.
 */
#include "social/FriendWidgets.h"

#include "connection/AvaPrf.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/NotiManager.h"

namespace friend_widgets {

namespace {
constexpr float kRowAvatarScale = 0.7f;
constexpr engine::Color kButtonOn{0.25f, 0.45f, 0.8f, 1.0f};
constexpr engine::Color kButtonOff{0.35f, 0.35f, 0.4f, 1.0f};
constexpr engine::Color kBacking{0.14f, 0.17f, 0.26f, 1.0f};
}  // namespace

void setInteractable(const engine::ObjRef<engine::Button>& button, bool interactable) {
    engine::Button* widget = button.get();
    if (!widget) return;
    // The state changes even on a button without an image; only the recolouring is skipped then.
    widget->setInteractable(interactable);
    // A button that does not answer is drawn grey.
    if (auto* face = widget->gameObject()->getComponent<engine::Image>())
        face->setColor(interactable ? kButtonOn : kButtonOff);
}

void setBacking(engine::GameObject& object) {
    if (auto* image = object.getComponent<engine::Image>()) image->setColor(kBacking);
}

void setButtonShown(const engine::ObjRef<engine::Button>& button, bool shown) {
    if (engine::Button* widget = button.get()) widget->gameObject()->setActive(shown);
}

void recBadge(const std::string& id, bool on) {
    if (NotiManager::instance) NotiManager::instance->RecNoti(on, {id});
}

// Creates the avatar under the row, then places and shrinks it. Null means the template could not
// be made or carries no AvaPrf.
AvaPrf* addAvatar(engine::GameObject& row, profile_widgets::Place at) {
    engine::GameObject* object = engine::Instantiate("Prefabs/Profile/AvaPrf", row.transform());
    if (!object) return nullptr;
    ui_build::place(*object, row.transform(), profile_widgets::placed(at));
    // The scale applies on top of the placed size, so a place 100 wide shows 70 wide.
    object->transform()->setLocalScale({kRowAvatarScale, kRowAvatarScale, kRowAvatarScale});
    return object->getComponent<AvaPrf>();
}

void showAvatar(const engine::ObjRef<AvaPrf>& avatar, const M_Friend& player) {
    AvaPrf* widget = avatar.get();
    if (!widget) return;
    widget->setData(player.avaid);
    widget->SetLevel(player.level);
    widget->SetFrameAva(player.frame);
}

engine::GameObject* instantiateUnder(const std::string& templatePath,
                                     const engine::ObjRef<engine::GameObject>& container) {
    engine::GameObject* parent = container.get();
    if (!parent) return nullptr;
    return engine::Instantiate(templatePath, parent->transform());
}

}  // namespace friend_widgets
