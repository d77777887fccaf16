/*
 * Builds and fills the team bonus panel. TeamBonusUI::create lays out a hidden panel with an empty
 * vertical list and two closing texts. Awake copies the game manager's bonus table into the panel,
 * and Start turns the kingdom entries of that copy into rows, so the copy and the list must both
 * be in place before Start runs. ItemKingdomBonus::create makes a row without data, and SetData
 * fills in its translated term, two effect texts and icon.
 */
#include "battle/TeamBonusUI.h"

#include <string>

#include "battle/ItemIconTeamBonus.h"
#include "platform/core/Log.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

std::string effectText(const BuffBonus& effect) {
    return effect.attr + ": " + std::to_string(effect.rate) + "%";
}

// Only the first term is replaced; further ones stay as they are. An empty list gains the term, so
// the entry then passes SetData's check for a description.
void setDescriptionTerm(KingdomBonus& entry, const std::string& term) {
    if (entry.desc.empty())
        entry.desc.push_back(term);
    else
        entry.desc.front() = term;
}

constexpr engine::Color kShade{0.05f, 0.05f, 0.1f, 0.92f};

}  // namespace

void ItemKingdomBonus::SetData(const KingdomBonus& entry) {
    // Tested before anything is written, because desc.front(), bonus[0] and bonus[1] are read
    // below without further checks. A refused row keeps its labels and icon as create left them.
    if (entry.desc.empty() || entry.bonus.size() < 2) {
        engine::log::error("team bonus ", entry.id, " lacks a description or two effects");
        return;
    }
    ui_build::setText(descBonus, GameManager::Translate(entry.desc.front()));
    ui_build::setText(txtDamage, effectText(entry.bonus[0]));
    ui_build::setText(txtHp, effectText(entry.bonus[1]));
    if (ItemIconTeamBonus* icon = ic.get()) icon->SetData(entry.id);
}

ItemKingdomBonus* ItemKingdomBonus::create(engine::Transform* parent) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("ItemKingdomBonus", {760, 90});
    root->transform()->setParent(parent, false);
    auto* row = root->addComponent<ItemKingdomBonus>();
    row->ic = ItemIconTeamBonus::create(root->transform(), "ic");
    static_cast<engine::RectTransform*>(row->ic->transform())->setAnchoredPosition({-330, 0});
    row->descBonus =
        ui_build::label(root->transform(), "descBonus", at({0.5f, 0.5f}, {-60, 20}, {460, 40}), 22);
    row->txtDamage = ui_build::label(root->transform(), "txtDamage",
                                     at({0.5f, 0.5f}, {-140, -22}, {300, 36}), 20);
    row->txtHp =
        ui_build::label(root->transform(), "txtHp", at({0.5f, 0.5f}, {160, -22}, {300, 36}), 20);
    row->line = ui_build::panel(root->transform(), "line", at({0.5f, 0.0f}, {0, 1}, {740, 2}),
                                {1, 1, 1, 0.3f})
                    ->gameObject();
    return row;
}

void TeamBonusUI::Awake() {
    // This is a copy, not a view of the manager's table, which is why Start writes the terms to
    // both. Without a manager the panel's own table stays as constructed.
    if (const GameManager* manager = GameManager::instance) objBonus = manager->ObjBonusTeam;
}

void TeamBonusUI::Start() {
    engine::Transform* rows = content.get();
    // Without a list object no rows are made, but the two closing texts below are still set.
    for (std::size_t i = 0; rows && i < objBonus.kingdom.size(); ++i) {
        KingdomBonus& entry = objBonus.kingdom[i];
        ItemKingdomBonus* row = ItemKingdomBonus::create(rows);
        // Ties the order on screen to the order of the table.
        row->transform()->setSiblingIndex(static_cast<int>(i));
        // The rows show the panel's own terms, whatever the table held; the shared table
        // takes them too.
        const std::string term = "txt_bonus_team_" + std::to_string(i + 1);
        // Must come before SetData, which translates desc.front(). The term follows the position,
        // not the id: entry 0 gets "txt_bonus_team_1", entry 3 gets "txt_bonus_team_4".
        setDescriptionTerm(entry, term);
        // The shared table is looked up again and its size checked, since i is only known to fit
        // the panel's copy.
        if (GameManager* manager = GameManager::instance;
            manager && i < manager->ObjBonusTeam.kingdom.size())
            setDescriptionTerm(manager->ObjBonusTeam.kingdom[i], term);
        row->SetData(entry);
    }
    ui_build::setText(txt5, GameManager::Translate("txt_bonus_team_5"));
    ui_build::setText(txt6, GameManager::Translate("txt_bonus_team_6"));
}

TeamBonusUI* TeamBonusUI::create(engine::Transform* parent) {
    using ui_build::at;
    engine::Image* back = ui_build::panel(parent, "CanvasEffectBonus", {}, kShade);
    engine::GameObject* root = back->gameObject();
    auto* panel = root->addComponent<TeamBonusUI>();
    engine::GameObject* list =
        ui_build::child(root->transform(), "content", ui_build::centred({760, 400}, {0, 60}));
    auto* layout = list->addComponent<engine::VerticalLayoutGroup>();
    layout->setSpacing(6.0f);
    panel->content = list->transform();
    panel->txt5 =
        ui_build::label(root->transform(), "txt5", at({0.5f, 0.0f}, {0, 130}, {900, 36}), 20);
    panel->txt6 =
        ui_build::label(root->transform(), "txt6", at({0.5f, 0.0f}, {0, 90}, {900, 36}), 20);
    // A touch anywhere on the panel closes it.
    auto* close = root->addComponent<engine::Button>();
    const engine::ObjRef<engine::GameObject> self(root);
    // Closing only hides the panel. Its rows stay built and are there when it is shown again.
    close->onClick().add([self] { ui_build::setShown(self, false); });
    root->setActive(false);
    return panel;
}
