#include "connection/AvaPrf.h"

#include <string>

#include "connection/ChangeAva.h"
#include "connection/ProfilePictures.h"
#include "connection/ProfileWidgets.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"

namespace {

bool pickerOpen() {
    return ChangeAva::instance && ChangeAva::instance->isActiveAndEnabled();
}

}  // namespace

void AvaPrf::setData(const std::string& avatarId) {
    avaId = avatarId;
    ProfilePictures::show(avatar.get(), ProfilePictures::avatar(avaId));
    if (!pickerOpen()) return;
    if (engine::GameObject* mark = choose.get())
        mark->setActive(avaId == ChangeAva::instance->avaId);
}

void AvaPrf::SetLevel(std::int32_t level) {
    if (engine::GameObject* box = levelBox.get()) box->setActive(true);
    SetLevelGuild(level);
}

void AvaPrf::SetLevelGuild(std::int32_t level) {
    if (engine::Text* text = levelText.get()) text->setText(std::to_string(level));
}

void AvaPrf::SetFrameAva(std::int32_t frameNumber) {
    ProfilePictures::show(frame.get(), ProfilePictures::frame(frameNumber, true));
}

void AvaPrf::onClick() {
    if (pickerOpen()) ChangeAva::instance->updateCava(avaId);
    if (!m_callback) return;
    // One shot: cleared before it runs, so a touch from inside the action cannot repeat it.
    const std::function<void()> action = std::move(m_callback);
    m_callback = nullptr;
    action();
}

engine::GameObject* AvaPrf::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = panel("AvaPrf", {kBuiltSide, kBuiltSide});
    auto* cell = root->addComponent<AvaPrf>();
    clickable(*root)->onClick().add(bind(cell, &AvaPrf::onClick));
    cell->avatar = widget<engine::Image>(*root, "avatar", {{}, {100.0f, 100.0f}});
    cell->frame = widget<engine::Image>(*root, "frame", {{}, {kBuiltSide, kBuiltSide}});
    // Until a row gives its player, the cell shows the stand-in avatar in the plain frame, not
    // two blank images.
    ProfilePictures::show(cell->avatar.get(),
                          QuickFunction::getAssetImages(ProfilePictures::kFallbackAvatar));
    ProfilePictures::show(cell->frame.get(), ProfilePictures::frame(0, true));
    engine::GameObject* box = child(*root, "levelBox", {{40.0f, -40.0f}, {40.0f, 30.0f}});
    box->setActive(false);
    cell->levelBox = box;
    cell->levelText = label(*box, "levelText", {{}, {40.0f, 30.0f}});
    engine::GameObject* mark =
        widget<engine::Image>(*root, "choose", {{}, {124.0f, 124.0f}})->gameObject();
    mark->setActive(false);
    cell->choose = mark;
    return root;
}
