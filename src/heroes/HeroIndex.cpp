/*
 * Shows a hero's stat totals as a column of captions and values. build makes one row per stat and
 * binds the value labels through texts(), and show later writes to them through the same list.
 * setData picks the source of the totals from the game's status and the hero on the detail screen.
 */
#include "heroes/HeroIndex.h"

#include <cmath>

#include "data/QuickFunction.h"
#include "heroes/HeroAcademy.h"
#include "heroes/M_HeroCache.h"
#include "heroes/NumberText.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

// Must stay in the order of texts(), since build pairs the two by index; show pairs the same index
// with kTextAttribute and values.
constexpr const char* kCaptions[] = {"HP",   "STR",   "INT",  "DEX",  "ARM", "MR", "AGI",
                                     "CRIT", "CRITD", "APEN", "MPEN", "TEN", "ELU"};

}  // namespace

std::string HeroIndex::statText(int attribute, float value) {
    // Penetration and crit stats: a whole value reads as the plain number, without "%".
    const bool percent = attribute >= 10 && attribute <= 14;
    // For attribute 12, a value of 15.0 equals its truncation and goes to numberText, while 12.5
    // does not and goes to checkAttribute.
    if (percent && value == std::trunc(value)) return hero_text::numberText(value);
    return QuickFunction::checkAttribute(attribute, value);
}

// Returns the addresses of this panel's own fields, so build can assign through them. A stat added
// to Count without an entry here would leave a null pointer that show dereferences.
std::array<engine::ObjRef<engine::Text>*, HeroStatTotals::Count> HeroIndex::texts() {
    return {&health,           &strength, &intelligence, &dexterity, &armor,
            &magicResistance,  &agility,  &crit,         &critBonus, &armorPenetration,
            &magicPenetration, &tenacity, &elusivness};
}

void HeroIndex::show(const HeroStatTotals& totals) {
    const auto shown = texts();
    for (std::size_t i = 0; i < shown.size(); ++i)
        ui_build::setText(*shown[i], statText(HeroStatTotals::kTextAttribute[i], totals.values[i]));
}

void HeroIndex::getHeroIndex(const M_HeroCache& h) {
    show(HeroStatTotals::withItems(h));
}

// For the user status the totals include the hero's items; otherwise they come from the
// MaxStatHero entry for the hero's id. When a source is absent, the texts stay as they were.
void HeroIndex::setData() {
    const GameManager* manager = GameManager::instance;
    const HeroAcademy* detail = HeroAcademy::instance;
    if (!manager || !detail) return;
    if (manager->status == C_Enum::status::user) {
        if (detail->m_HeroCache) getHeroIndex(*detail->m_HeroCache);
        return;
    }
    if (!detail->m_hero) return;
    const auto* best = manager->MaxStatHero.find(detail->m_hero->id);
    // find returns a pointer to an entry that can itself be empty, hence the two checks and the
    // double dereference.
    if (best && *best) show(HeroStatTotals::of(**best));
}

engine::GameObject* HeroIndex::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("HeroIndex", {420.0f, 520.0f});
    ui_build::panel(root->transform(), "Back", {}, {0.08f, 0.08f, 0.14f, 0.96f});
    auto* panel = root->addComponent<HeroIndex>();
    const auto shown = panel->texts();
    float y = -30.0f;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        TermText::show(ui_build::label(root->transform(), "Caption",
                                       at({0.0f, 1.0f}, {100.0f, y}, {160.0f, 34.0f}), 22),
                       kCaptions[i]);
        *shown[i] = ui_build::label(root->transform(), "Value",
                                    at({0.0f, 1.0f}, {300.0f, y}, {200.0f, 34.0f}), 22);
        // Row i sits at -30 - 38 * i, so the thirteenth is at -486, still within the panel's
        // height of 520.
        y -= 38.0f;
    }
    // A tap anywhere on the panel closes it; the corner's "X" says so.
    const engine::ObjRef<engine::GameObject> self = root;
    root->addComponent<engine::Button>()->onClick().add(
        [self] { ui_build::setShown(self, false); });
    ui_build::termButton(root->transform(), "BtnClose",
                         at({1.0f, 1.0f}, {-32.0f, -32.0f}, {48.0f, 48.0f}), "LB_CloseMark")
        ->onClick()
        .add([self] { ui_build::setShown(self, false); });
    return root;
}
