/*
 * Builds one row for each contribution kind in the guild screen's list and keeps its remaining
 * count and button in step. Fill runs each time the dialog is enabled, discards the old rows and
 * hands every new row its kind. SetData draws price and reward, then passes the used count found
 * in the current guild's dictionary to UpdateCountContribute, which works from the kind stored in
 * the row.
 */
#include "social/DialogContrubite.h"

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "social/GuildUI.h"

namespace {

/// The translated term with its "%d" made `value`.
std::string withCount(const char* term, const std::string& value) {
    // Just the first "%d" is replaced; a translation without one comes back unchanged and the
    // value is not shown.
    std::string text = GameManager::Translate(term);
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

void ItemContribute::SetData(const ListContribute& kind) {
    // Stored before anything else because UpdateCountContribute, called at the end, reads contrib
    // and not its own argument.
    contrib = kind;
    // Ads decide the price first: a kind with ads above 0 is shown as a video even if it also has
    // a cost. Otherwise a cost amount of 0 means free.
    if (kind.ads > 0) {
        ui_build::setShown(icVideo, true);
        if (engine::Image* video = icVideo.get()) video->setNativeSize();
        TermText::clear(txtMoney);
        ui_build::setText(txtMoney, "Ads");
    } else {
        ui_build::setShown(icVideo, false);
        if (kind.cost.amount != 0) {
            TermText::clear(txtMoney);
            ui_build::setText(txtMoney, C_Util::formatMoneyByText(kind.cost.amount));
            ui_build::setShown(icMoney, true);
            if (ui_build::trySpriteWithId(icMoney, "Sprites/moneys", kind.cost.id))
                icMoney->setNativeSize();
        } else {
            TermText::show(txtMoney, "FREE");
            ui_build::setShown(icMoney, false);
        }
    }
    // The note names the first reward alone, and an id without a known currency name leaves that
    // part of the text blank.
    if (!kind.reward.empty()) {
        const M_ItemRes& first = kind.reward.front();
        const auto currency = C_Enum::moneyNameOf(first.id);
        ui_build::setText(txtNote, withCount("text_content_contribute",
                                             "\"" + C_Util::formatMoneyByText(first.amount) +
                                                 "\" " + std::string(currency.value_or(""))));
    }
    if (GuildUI* screen = GuildUI::instance) {
        const auto& counts = screen->m_curtGuild.dictContributeInfo;
        if (const auto found = counts.find(kind.id); found != counts.end())
            UpdateCountContribute(found->second.count);
    }
}

void ItemContribute::UpdateCountContribute(std::int32_t count) {
    // Bought and video contributions share one allowance. With buy 3, ads 2 and count 4, one
    // remains; at count 5 or more the row is spent and shows "0", so a negative number never
    // appears.
    const std::int32_t remaining = contrib.buy + contrib.ads - count;
    const bool spent = remaining <= 0;
    ui_build::setText(txtCount,
                      withCount("Count_Contribute", spent ? "0" : std::to_string(remaining)));
    engine::Button* button = btnContribute.get();
    if (!button) return;
    button->setInteractable(!spent);
    if (auto* face = button->gameObject()->getComponent<engine::Image>())
        face->setMaterialName(spent ? gray : std::string());
}

void ItemContribute::OnSubmitContribute() {
    if (GameManager::instance) GameManager::instance->showNoti("5000", false);
}

void DialogContrubite::Fill() {
    QuickFunction::removeAllChildren(boxContent.get());
    GuildUI* screen = GuildUI::instance;
    engine::GameObject* content = boxContent.get();
    if (!screen || !content) return;
    for (const ListContribute& kind : screen->lstContribute) {
        engine::GameObject* made = engine::Instantiate(itemContributePrf, content->transform());
        if (auto* row = made ? made->getComponent<ItemContribute>() : nullptr) row->SetData(kind);
    }
}
