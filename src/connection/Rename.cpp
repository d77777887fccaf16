/*
 * Lets the player edit a name and sends it on confirm. The current name and the price are read
 * from PlayerInfo::instance when needed, so the box keeps no copy that could go stale. build()
 * ties edits of the field to checkName and the confirm button to updatePname.
 */
#include "connection/Rename.h"

#include <string>

#include "connection/PlayerInfo.h"
#include "connection/ProfileWidgets.h"
#include "connection/UserSendUtil.h"
#include "platform/core/Templates.h"
#include "platform/ui/InputField.h"

namespace {

const std::string& currentName() {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no profile.
    static const std::string none;
    return PlayerInfo::instance ? PlayerInfo::instance->Dname : none;
}

}  // namespace

void Rename::OnEnable() {
    // Filling the field this way does not fire the edit listener; the checkName call at the end
    // sets the button instead, also when the field already held this text.
    if (engine::InputField* field = inputField.get()) field->setTextWithoutNotify(currentName());
    if (engine::Text* price = priceText.get()) {
        const std::int64_t amount = PlayerInfo::instance ? PlayerInfo::instance->changeAvaPrice : 0;
        price->setText(std::to_string(amount));
    }
    checkName();
}

void Rename::checkName() {
    engine::Button* confirm = confirmBtn.get();
    const engine::InputField* field = inputField.get();
    if (!confirm || !field) return;
    // With the current name "Ann", the text "Ann" turns the button off and "ann" turns it on.
    confirm->setInteractable(field->text() != currentName());
}

void Rename::updatePname() {
    if (const engine::InputField* field = inputField.get())
        UserSendUtil::RequestsUpdateDname(field->text());
}

engine::GameObject* Rename::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = popup("Rename", {520.0f, 300.0f});
    auto* box = root->addComponent<Rename>();
    auto* field = widget<engine::InputField>(*root, "inputField", {{0.0f, 40.0f}, {420.0f, 50.0f}});
    field->setTextComponent(label(*field->gameObject(), "Text", {{0.0f, 0.0f}, {400.0f, 44.0f}}));
    // The event passes the new text, which checkName does not take, so the extra template argument
    // names the type that the listener accepts and ignores.
    field->onValueChanged().add(bind<Rename, const std::string&>(box, &Rename::checkName));
    box->inputField = field;
    engine::GameObject* priceBox = child(*root, "priceBox", {{0.0f, -30.0f}, {200.0f, 40.0f}});
    box->priceBox = priceBox;
    box->priceText = label(*priceBox, "priceText");
    engine::Button* confirm =
        button(*root, "confirmBtn", "LB_Confirm", {{0.0f, -100.0f}, {200.0f, 60.0f}});
    confirm->onClick().add(bind(box, &Rename::updatePname));
    box->confirmBtn = confirm;
    return root;
}
