/*
 * Turns a pending paid change into a question and a single confirm action. Each public form checks
 * its data, builds the message and passes it to fill with the action to run, so a form that fails
 * its check leaves the previous question and action in place. Nothing is paid or compared with the
 * balance here: the price and the diamonds held are only shown, and the action sends the request.
 */
#include "shop/ConfirmBox.h"

#include <functional>
#include <string>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "heroes/CelestialSendUtil.h"
#include "heroes/M_CelestialBeast.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ElementBox.h"
#include "shop/KingdomBox.h"

namespace {

/// The diamond price of a change; 0 when the table gives none.
int diamondPrice(const OrderedDict<std::string, int>& costChange) {
    const int* price = costChange.find(ConfirmBox::kDiamonds);
    return price ? *price : 0;
}

// A balance table or diamond entry that is not there counts as 0, so the box can be filled before
// any balance is known.
std::int64_t diamondsHeld() {
    const auto* balances = CacheManager::Moneys.Dict();
    const auto held = balances ? balances->find(ConfirmBox::kDiamonds) : nullptr;
    return held ? held->amount : 0;
}

/// "<start><price><mid><name>?" with the terms translated.
std::string changeQuestion(int price, const char* midTerm, const std::string& nameTerm) {
    return GameManager::Translate("text_confirm_box_start") + std::to_string(price) +
           GameManager::Translate(midTerm) + GameManager::Translate(nameTerm) + "?";
}

}  // namespace

// The button outlives each question, so earlier listeners are removed before the new one is added;
// otherwise one press would also confirm the changes asked about before.
void ConfirmBox::fill(std::string message, std::function<void()> onConfirm) {
    ui_build::setText(content, std::move(message));
    ui_build::setText(quantity, C_Util::formatMoneyByText(diamondsHeld()));
    if (engine::Button* button = confirmBtn.get()) {
        button->onClick().removeAll();
        button->onClick().add(std::move(onConfirm));
    }
}

void ConfirmBox::setChangeElementData(ElementBox& box) {
    DATA_FAIL_IF_VOID(!box.m_Element, "confirm box: element box without an element");
    // The element box can be destroyed while the question is open, for example when its popup is
    // refilled. The weak reference then yields null and the press does nothing. The price was put
    // into the text when the question was asked.
    const engine::ObjRef<ElementBox> target = &box;
    fill(changeQuestion(diamondPrice(box.m_Element->costChange), "text_confirm_box_mid2",
                        box.m_Element->id),
         [target] {
             if (ElementBox* asked = target.get()) asked->changeElement();
         });
}

void ConfirmBox::setChangeKingdomData(KingdomBox& box) {
    DATA_FAIL_IF_VOID(!box.m_Kingdom, "confirm box: kingdom box without a kingdom");
    const engine::ObjRef<KingdomBox> target = &box;
    fill(changeQuestion(diamondPrice(box.m_Kingdom->costChange), "text_confirm_box_mid1",
                        box.m_Kingdom->id),
         [target] {
             if (KingdomBox* asked = target.get()) asked->changeKingdom();
         });
}

void ConfirmBox::setSelectCelestialBeast(const M_CelestialBeast& beast) {
    DATA_FAIL_IF_VOID(beast.itSelect.empty(), "confirm box: beast ", beast.id,
                      " has no selection cost");
    // Only the first cost is shown. An amount of 50 in a currency named X reads "50 X" between the
    // translated parts; a currency without a name leaves that place blank.
    const M_ItemRes& cost = beast.itSelect.front();
    const std::string currency(C_Enum::moneyNameOf(cost.id).value_or(""));
    std::string message = GameManager::Translate("text_confirm_box_start") +
                          std::to_string(cost.amount) + " " + currency + " " +
                          GameManager::Translate("text_confirm_box_mid3") + " " + beast.name + " ?";
    // The id is copied into the action, since the beast is only borrowed for this call and the
    // press comes later.
    fill(std::move(message), [id = beast.id] { CelestialSendUtil::RequestChangeCelestial(id); });
}

engine::GameObject* ConfirmBox::build(const engine::Template&) {
    using ui_build::centred;
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("ConfirmBox");
    auto* box = root->addComponent<ConfirmBox>();
    engine::Transform* at = root->transform();
    ui_build::panel(at, "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::Transform* panel =
        ui_build::panel(at, "Panel", centred({640.0f, 340.0f}), {0.15f, 0.15f, 0.2f, 1.0f})
            ->transform();
    box->content = ui_build::label(panel, "content", centred({580.0f, 160.0f}, {0.0f, 60.0f}), 24);
    box->quantity =
        ui_build::label(panel, "quantity", centred({300.0f, 40.0f}, {0.0f, -40.0f}), 22);
    const auto confirm =
        ui_build::button(panel, "confirmBtn", centred({220.0f, 64.0f}, {0.0f, -120.0f}));
    confirm.text->setText(GameManager::Translate("Confirm"));
    box->confirmBtn = confirm.button;
    return root;
}
