#include "shell/TitledPopup.h"

#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace ui_build {

engine::GameObject* titledPopup(engine::Transform* parent, const char* name, std::string_view title,
                                engine::Color colour) {
    engine::GameObject* popup = panel(parent, name, centred({760, 460}), colour)->gameObject();
    popup->setActive(false);
    TermText::show(label(popup->transform(), "Title", at({0, 1}, {380, -40}, {700, 50}), 30),
                   title);
    return popup;
}

}  // namespace ui_build
