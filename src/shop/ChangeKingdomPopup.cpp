/*
 * Replaces the popup's boxes with one per listed kingdom, then writes the next kingdom's name. The
 * two halves are independent: without a holder or a manager the old boxes stay, but the name is
 * still written.
 */
#include "shop/ChangeKingdomPopup.h"

#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/KingdomBox.h"
#include "shop/TavernScene.h"

namespace {

constexpr int kNotListed = 1;

}  // namespace

void ChangeKingdomPopup::fill(TavernScene& tavern) {
    engine::GameObject* holder = content.get();
    if (holder && GameManager::instance) {
        QuickFunction::removeAllChildren(holder);
        const double seconds = tavern.secondsLeft();
        for (const auto& kingdom : GameManager::instance->kingdoms) {
            // Null entries are dropped here too, so setData is handed a real kingdom.
            if (!kingdom || kingdom->status == kNotListed) continue;
            engine::GameObject* made = engine::Instantiate(kingdomBoxPrf, holder->transform());
            if (auto* box = made ? made->getComponent<KingdomBox>() : nullptr)
                box->setData(tavern, kingdom, tavern.Ckingdom, seconds);
        }
    }
    ui_build::setText(nextKingdom, GameManager::Translate("vuong_quoc_tiep") + ": " +
                                       GameManager::Translate(tavern.Nkingdom));
}
