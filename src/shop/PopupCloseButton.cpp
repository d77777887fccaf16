#include "shop/PopupCloseButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace shop_popup {

void addCloseButton(engine::GameObject& popup) {
    const ui_build::LabelledButton close =
        ui_build::button(popup.transform(), "BtnClose", ui_build::at({1, 1}, {-36, -32}, {52, 46}));
    close.text->setText("X");
    const engine::ObjRef<engine::GameObject> shown = &popup;
    close.button->onClick().add([shown] { ui_build::setShown(shown, false); });
}

}  // namespace shop_popup
