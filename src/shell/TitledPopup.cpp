#include "shell/TitledPopup.h"

#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/addShadowOutline.h"

namespace ui_build {
namespace {}  // namespace

engine::GameObject* titledPopup(engine::Transform* parent, const char* name, std::string_view title,
                                engine::Color colour) {
    engine::GameObject* popup = panel(parent, name, centred({760, 460}), colour)->gameObject();
    popup->setActive(false);
    engine::Text* heading =
        label(popup->transform(), "Title", at({0, 1}, {380, -40}, {700, 50}), 30);
    TermText::show(heading, title);
    // A long title shrinks to fit and reads on any panel colour.
    heading->gameObject()->addComponent<addShadowOutline>();
    return popup;
}

}  // namespace ui_build
