#include "connection/FramePrf.h"

#include "connection/ChangeAva.h"
#include "connection/ProfilePictures.h"
#include "connection/ProfileWidgets.h"
#include "platform/core/Templates.h"

void FramePrf::setData(std::int32_t frameNumber) {
    frameId = frameNumber;
    ProfilePictures::show(frame.get(), ProfilePictures::frame(frameId, false));
    if (engine::GameObject* mark = choose.get())
        mark->setActive(ChangeAva::instance && frameId == ChangeAva::instance->frameId);
}

void FramePrf::onClick() {
    if (ChangeAva::instance) ChangeAva::instance->updateCframe(frameId);
}

engine::GameObject* FramePrf::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = panel("FramePrf", {120.0f, 120.0f});
    auto* cell = root->addComponent<FramePrf>();
    clickable(*root)->onClick().add(bind(cell, &FramePrf::onClick));
    cell->frame = widget<engine::Image>(*root, "frame", {{}, {120.0f, 120.0f}});
    engine::GameObject* mark =
        widget<engine::Image>(*root, "choose", {{}, {124.0f, 124.0f}})->gameObject();
    mark->setActive(false);
    cell->choose = mark;
    return root;
}
