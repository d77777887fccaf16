/*
 * Fills the guild's celestial page from the guild screen's current guild and the game's celestial
 * beast table. Start writes the card, while each enable rewrites the currencies and rebuilds the
 * cells. The cells are kept in celUIDict by beast id, so that a later unlock can change one cell
 * without a rebuild.
 */
#include "social/NodeCelestial.h"

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "heroes/BeastPrf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/GuildUI.h"

namespace {

// Shared by SetData and UpdateMoneyGuild so both write the same form: an amount of 12 gives "12
// Celestial Soul".
std::string soulText(const M_Guild& guild) {
    return std::to_string(guild.guild_soul.amount) + " Celestial Soul";
}

}  // namespace

void NodeCelestial::Start() {
    showCard();
}

void NodeCelestial::OnEnable() {
    SetData();
}

void NodeCelestial::showCard() {
    GuildUI* screen = GuildUI::instance;
    if (!screen) return;
    const M_Guild& guild = screen->m_curtGuild;
    ui_build::setText(id, guild.dId);
    ui_build::setText(name, guild.name);
    ui_build::setText(actPoint, C_Util::formatNumberDot(static_cast<double>(guild.point)));
    ui_build::setText(exp, std::to_string(guild.exp) + "Exp");
    ui_build::setText(level, std::to_string(guild.level));
    ui_build::setText(members,
                      std::to_string(guild.members.size()) + "/" + std::to_string(guild.max));
    // With an empty avarId the logo keeps the sprite it already has.
    if (!guild.avarId.empty()) ui_build::trySpriteWithId(logoGuild, kEmblemFolder, guild.avarId);
}

// Dereferences GuildUI::instance without a test, so callers must check it first, as both do.
void NodeCelestial::showBook() {
    const M_Guild& guild = GuildUI::instance->m_curtGuild;
    ui_build::setShown(boxBookGuild, guild.haP);
    if (guild.haP) ui_build::setText(txtBook, std::to_string(guild.guild_book.amount));
}

void NodeCelestial::SetData() {
    if (GuildUI::instance) {
        showBook();
        ui_build::setText(txtSoul, soulText(GuildUI::instance->m_curtGuild));
    }
    // The old cells and their dictionary entries go together, before the early return below, so
    // without a manager the page is left empty rather than stale.
    QuickFunction::removeAllChildren(nodeContent.get());
    celUIDict.clear();
    GameManager* manager = GameManager::instance;
    engine::GameObject* content = nodeContent.get();
    if (!manager || !content) return;
    for (const auto& [beastId, beast] : manager->celestialBeastDict) {
        if (!beast) continue;
        engine::GameObject* made = engine::Instantiate(itemCelstial, content->transform());
        auto* cell = made ? made->getComponent<BeastPrf>() : nullptr;
        if (!cell) continue;
        cell->setData(beast);
        // True means available, despite the method's name; UnlockCelestialUI passes true for the
        // same reason.
        cell->SetLock(beast->is_available);
        // Keyed by the beast's own id, not the table's key. Were two beasts to share an id, both
        // cells would stay in the grid but only the later one could be found.
        celUIDict.insert_or_assign(beast->id, engine::ObjRef<BeastPrf>(cell));
    }
}

void NodeCelestial::UpdateMoneyGuild() {
    GuildUI* screen = GuildUI::instance;
    if (!screen) return;
    const M_Guild& guild = screen->m_curtGuild;
    ui_build::setText(txtSoul, soulText(guild));
    ui_build::setText(actPoint,
                      C_Util::formatNumberDot(static_cast<double>(guild.guild_glory.amount)));
    showBook();
}

// An id without a live cell skips only the cell part; the book count is rewritten either way.
void NodeCelestial::UnlockCelestialUI(const std::string& beastId) {
    const auto found = celUIDict.find(beastId);
    if (BeastPrf* cell = found == celUIDict.end() ? nullptr : found->second.get()) {
        cell->SetLock(true);
        ui_build::setShown(cell->select, false);
    }
    if (GuildUI::instance)
        ui_build::setText(txtBook,
                          std::to_string(GuildUI::instance->m_curtGuild.guild_book.amount));
}

void NodeCelestial::OnTouchContributions() {
    ui_build::setShown(dialogContribute, true);
}
