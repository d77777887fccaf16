/*
 * Takes a typed gift code from the field to the server. The send button calls sendGiftCode(),
 * which asks refusalOf() for a client code and either shows that as a notice or sends the text.
 */
#include "shop/GiftCode.h"

#include "connection/UserSendUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

std::string GiftCode::refusalOf(const std::string& code) {
    if (code.empty()) return "C1604";
    // Only the space character is looked for, at any position: "AB 12" gives "C1605", "AB12"
    // passes.
    if (code.find(' ') != std::string::npos) return "C1605";
    return {};
}

void GiftCode::OnEnable() {
    // Each showing starts with an empty field, without a code left from before.
    if (engine::InputField* field = ipf.get()) field->setText("");
}

void GiftCode::sendGiftCode() {
    engine::InputField* field = ipf.get();
    if (!field) return;
    const std::string code = field->text();
    // A refused code stays in the field, so the player can correct it.
    if (const std::string refusal = refusalOf(code); !refusal.empty()) {
        if (GameManager::instance) GameManager::instance->showNoti(refusal, false);
        return;
    }
    UserSendUtil::RequestsGiftCode(code);
    // Emptied after sending, so a second tap meets the "C1604" refusal instead of sending the same
    // code twice.
    field->setText("");
}

GiftCode* GiftCode::build(engine::GameObject& parent) {
    using ui_build::at;
    engine::GameObject* root =
        ui_build::child(parent.transform(), "GiftCode", at({0.5f, 1}, {0, -150}, {700, 90}));
    auto* panel = root->addComponent<GiftCode>();
    ui_build::panel(root->transform(), "FieldBack", at({0, 0.5f}, {240, 0}, {460, 60}),
                    {0.95f, 0.95f, 0.95f, 1.0f});
    auto* field = ui_build::widget<engine::InputField>(root->transform(), "ipf",
                                                       at({0, 0.5f}, {240, 0}, {440, 56}));
    engine::Text* typed = ui_build::label(field->transform(), "Text", {}, 26);
    typed->setColor({0.05f, 0.05f, 0.1f, 1.0f});
    field->setTextComponent(typed);
    panel->ipf = field;
    const engine::ObjRef<GiftCode> self = panel;
    ui_build::termButton(root->transform(), "BtnSend", at({1, 0.5f}, {-110, 0}, {180, 56}),
                         "LB_Send")
        ->onClick()
        .add([self] {
            if (GiftCode* shown = self.get()) shown->sendGiftCode();
        });
    return panel;
}
