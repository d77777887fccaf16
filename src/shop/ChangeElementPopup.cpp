/*
 * Empties the popup, makes one box per element the manager holds, then writes the next element's
 * name. Without the removal each opening would add a second set of boxes. The time left is read
 * once, so all boxes start from the same value.
 */
#include "shop/ChangeElementPopup.h"

#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ElementBox.h"
#include "shop/TavernScene.h"

void ChangeElementPopup::fill(TavernScene& tavern) {
    GameManager* manager = GameManager::instance;
    engine::GameObject* holder = content.get();
    if (holder && manager) {
        QuickFunction::removeAllChildren(holder);
        const double seconds = tavern.secondsLeft();
        for (const auto& element : manager->elements) {
            engine::GameObject* made = engine::Instantiate(elementBoxPrf, holder->transform());
            if (auto* box = made ? made->getComponent<ElementBox>() : nullptr)
                box->setData(tavern, element, tavern.Celement, seconds);
        }
    }
    // The entry can be absent or null. Both cases, like a missing manager, log a warning and
    // translate the raw id instead.
    const auto* next = manager ? manager->elementsDic.find(tavern.Nelement) : nullptr;
    if (!next || !*next) engine::log::warn("tavern: next element ", tavern.Nelement, " unknown");
    const std::string nextId = next && *next ? (*next)->id : tavern.Nelement;
    ui_build::setText(nextElement, GameManager::Translate("vuong_quoc_tiep") + ": " +
                                       GameManager::Translate(nextId));
}
