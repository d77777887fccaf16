/*
 * Shows what a gift code paid, as a row of icons. build() puts the row, a close button and the
 * code-entry panel into one popup; setData() later rebuilds the row from an answer, making one
 * icon from the template per readable element.
 */
#include "shop/GiftCodeReward.h"

#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/GiftCode.h"
#include "shop/PopupCloseButton.h"

GiftCodeReward* GiftCodeReward::instance = nullptr;

void GiftCodeReward::Awake() {
    instance = this;
}

void GiftCodeReward::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GiftCodeReward::setData(const engine::ParamObject& answer) {
    engine::GameObject* holder = content.get();
    if (!holder) return;
    // The old icons go before the answer is read, so an answer without "gift" leaves the row
    // empty.
    QuickFunction::removeAllChildren(holder);
    // Looked up once and kept; a lookup that found nothing is tried again at the next answer.
    if (!rewardPrf) rewardPrf = engine::Templates::find(kIconTemplate);
    const engine::ParamArray* gifts = answer.tryGetArray("gift");
    if (!gifts) return;
    for (std::size_t i = 0; i < gifts->size(); ++i) {
        const engine::ParamObject* gift = gifts->tryGetObject(i);
        if (!gift) {
            engine::log::error("gift code rewards: element ", i, " is not an object");
            continue;
        }
        const std::string id(gift->tryGetText("id").value_or(""));
        engine::GameObject* made = engine::Instantiate(rewardPrf, holder->transform());
        // The leading `::` names the global type, which the member of the same name hides here.
        // The first three characters of the id are passed as the kind: "MON1000" gives "MON", and
        // a shorter id is passed whole. A missing amount shows as 0.
        if (auto* icon = made ? made->getComponent<::rewardPrf>() : nullptr)
            icon->setData(id.substr(0, 3), id, gift->tryGetLong("amount").value_or(0), true);
    }
}

GiftCodeReward* GiftCodeReward::build(engine::GameObject& popup) {
    using ui_build::at;
    auto* view = popup.addComponent<GiftCodeReward>();
    shop_popup::addCloseButton(popup);
    engine::GameObject* holder =
        ui_build::child(popup.transform(), "Content", at({0.5f, 0}, {0, 110}, {700, 120}));
    auto* row = holder->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(10);
    view->content = holder;
    GiftCode::build(popup);
    return view;
}
