/*
 * Shows a diamond spend question and ties the confirm button to the caller's action. Each request
 * replaces the texts and the button's listeners, so one box can serve many callers in turn. The
 * box itself neither compares the balance with the amount nor deducts anything.
 */
#include "shop/BoxNoticeMoney.h"

#include <utility>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

BoxNoticeMoney* BoxNoticeMoney::Instance = nullptr;

namespace {

constexpr const char* kDiamonds = "MON1000";

// A missing balance table or a missing diamond entry counts as 0.
std::int64_t diamondsHeld() {
    const auto* balances = CacheManager::Moneys.Dict();
    const auto held = balances ? balances->find(kDiamonds) : nullptr;
    return held ? held->amount : 0;
}

}  // namespace

void BoxNoticeMoney::Awake() {
    if (!Instance) Instance = this;
}

void BoxNoticeMoney::OnDestroy() {
    // A later box that never became Instance must not clear the first one's pointer.
    if (Instance == this) Instance = nullptr;
}

void BoxNoticeMoney::requestDiamond(std::int32_t number, const std::string& reason,
                                    std::function<void()> action) {
    ui_build::setShown(Container, true);
    ui_build::setText(textDesc, GameManager::Translate("text_confirm_box_start") + " <sprite=6> " +
                                    std::to_string(number) + ": " + reason + "?");
    ui_build::setText(txtNumberResource, C_Util::formatMoneyByText(diamondsHeld()));
    engine::Button* button = btnConfirm.get();
    if (!button) return;
    // Without this, confirming would also run the actions of earlier requests.
    button->onClick().removeAll();
    button->onClick().add([box = engine::ObjRef<BoxNoticeMoney>(this), action = std::move(action)] {
        if (action) action();
        // The box is fetched again after the action and hidden only if the reference still
        // resolves, since the action may have removed it.
        if (BoxNoticeMoney* shown = box.get()) ui_build::setShown(shown->Container, false);
    });
}
