/*
 * Gathers the rules shared by the quest screens: points to bar fill, seconds to clock text,
 * rewards to icon tiles, and a quest keyword to the screen it leads to. Rewards pass through two
 * stages, as rewardObjects builds typed objects from plain definitions and makeRewardTiles draws
 * such a list. Navigation is split likewise: goTarget only looks up, goToScene acts on the result.
 * The managers are reached through their global instances, and where one is null its step is
 * skipped.
 */
#include "modes/quests/QuestRules.h"

#include <cmath>
#include <cstdio>
#include <regex>

#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/RepresentManager.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"

namespace quest_rules {

// Up to 80 points each point is worth 0.01 plus a fixed 0.005, and beyond that ten points are
// worth 0.05: 50 gives 0.505, 80 gives 0.805, 100 gives 0.9 and 120 gives 1. Exactly 10 is set
// apart at 0.1 instead of 0.105. The result is not limited to 1; NodePointQuest::showPoints does
// that.
float dailyBarFill(int points) {
    if (points == 10) return 0.1f;
    if (points <= 80) return static_cast<float>(points) / 100.0f + 0.005f;
    return 0.8f + (static_cast<float>(points - 80) / 10.0f) * 0.05f;
}

// Keeps one slope over the whole range, so 60 gives 0.605 and 100 gives 1.005, which the caller
// has to cut.
float weeklyBarFill(int points) {
    if (points == 10) return 0.1f;
    return static_cast<float>(points) / 100.0f + 0.005f;
}

std::string replaceFirstBracket(const std::string& text, std::string_view by) {
    // Static, so the pattern is compiled once and not on every call.
    static const std::regex bracketed(R"(\[\d+\])");
    std::smatch found;
    if (!std::regex_search(text, found, bracketed)) return text;
    // Replaces the brackets along with the number: "Win [5] fights" with "3" becomes "Win 3
    // fights". Later brackets stay. Joining the parts by hand also keeps a "$" in `by` literal,
    // which regex_replace would read as a format sign.
    return found.prefix().str() + std::string(by) + found.suffix().str();
}

// Hours and minutes are cut down to whole numbers while the seconds are rounded: 3725.4 gives
// 01:02:05. Hours are not wrapped into days, so 100000 gives 27:46:40. Negative input counts as 0.
std::string weeklyClock(double seconds) {
    const long long whole = static_cast<long long>(std::max(0.0, seconds));
    const long long hours = whole / 3600;
    const long long minutes = whole % 3600 / 60;
    const long long secs = std::llround(std::fmod(std::max(0.0, seconds), 60.0));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return shown;
}

RewardConditions::RewardList rewardObjects(const std::vector<M_ItemRes>& rewards) {
    RewardConditions::RewardList objects;
    for (const M_ItemRes& reward : rewards) {
        switch (RepresentManager::fromID(reward.id)) {
            case C_Enum::Represent::MONEY:
            case C_Enum::Represent::SPECIAL_ITEM:
            case C_Enum::Represent::FRAGMENT_HERO:
            case C_Enum::Represent::RES: {
                // A fresh object with only id and amount, so whoever changes the shown reward
                // leaves the definition alone.
                auto copy = std::make_shared<M_ItemRes>();
                copy->id = reward.id;
                copy->amount = reward.amount;
                objects.push_back(std::move(copy));
                break;
            }
            case C_Enum::Represent::HERO: {
                auto hero = std::make_shared<M_Character>();
                hero->id = reward.id;
                hero->type = C_Enum::CharacterType::Hero;
                // Needs id and type to be set already, so it stays after both.
                hero->UpdateConfig();
                objects.push_back(std::move(hero));
                break;
            }
            case C_Enum::Represent::WEAPON: {
                // Carries just the id; drawTile fills in the star when it draws the quest form.
                auto item = std::make_shared<M_ItemCache>();
                item->id = reward.id;
                objects.push_back(std::move(item));
                break;
            }
            default:
                break;  // gems and unknown kinds are not drawn
        }
    }
    return objects;
}

namespace {

void drawTile(rewardPrf& tile, const std::shared_ptr<I_ID>& object, bool questForm) {
    // The id picks the way to draw and the cast then checks the object's real type. If the two
    // disagree nothing is drawn, and the tile stays as the template made it.
    switch (RepresentManager::fromID(object->getId())) {
        case C_Enum::Represent::HERO:
            if (auto hero = std::dynamic_pointer_cast<M_Character>(object)) tile.setCharactor(hero);
            break;
        case C_Enum::Represent::FRAGMENT_HERO:
            if (auto fragment = std::dynamic_pointer_cast<M_ItemRes>(object))
                tile.SetUIFragInQuest(*fragment);
            break;
        case C_Enum::Represent::WEAPON:
            if (auto item = std::dynamic_pointer_cast<M_ItemCache>(object)) {
                if (questForm && GameManager::instance) {
                    // Writes into the shared item itself, so the caller's list sees the new star
                    // too. An item missing from the dictionary keeps the star it has.
                    if (const auto* kind = GameManager::instance->ListItemsInfoDic.find(item->id))
                        item->star = (*kind)->star;
                }
                tile.setWeapon(item, questForm);
            }
            break;
        default:
            if (auto item = std::dynamic_pointer_cast<M_ItemRes>(object)) tile.UpdateUI(*item);
            break;
    }
}

/// The item information of a tile: its id and amount (1 for a hero).
M_ItemRes infoOf(const I_ID& object) {
    M_ItemRes shown;
    shown.id = object.getId();
    // The pointer form of the cast gives null for an object without an amount, which then counts
    // as 1.
    const auto* counted = dynamic_cast<const A_DataCache*>(&object);
    const bool hero = RepresentManager::fromID(shown.id) == C_Enum::Represent::HERO;
    shown.amount = hero || !counted ? 1 : counted->amount;
    return shown;
}

}  // namespace

void makeRewardTiles(engine::Transform* container, const engine::Template* tile,
                     const RewardConditions::RewardList& objects, bool questForm, bool tappable) {
    if (!container) return;
    // Comes before the template check, so old tiles are gone even when no new ones can be made.
    QuickFunction::removeAllChildren(container->gameObject());
    if (!tile) {
        if (!objects.empty()) engine::log::error("quest reward tiles: no tile template");
        return;
    }
    for (const auto& object : objects) {
        engine::GameObject* made = engine::Instantiate(tile, container);
        rewardPrf* icon = made ? made->getComponent<rewardPrf>() : nullptr;
        if (!icon) continue;
        drawTile(*icon, object, questForm);
        if (!tappable) continue;
        // Captures its own copy of id and amount, so a tap does not depend on the reward object
        // still being there.
        icon->onClickEvent = [shown = infoOf(*object)] {
            if (GameManager::instance) GameManager::instance->ShowItem_Info(shown);
        };
        // The handler holds a reference that it checks on each tap, not a raw pointer to the tile.
        const engine::ObjRef<rewardPrf> tapped = icon;
        made->addComponent<engine::Button>()->onClick().add([tapped] {
            if (rewardPrf* shown = tapped.get()) shown->onBtnClick();
        });
    }
}

GoTarget goTarget(std::string_view keyword, bool weekly) {
    struct Row {
        std::string_view keyword;
        bool daily;
        bool weekly;
        GoBase base;
        std::string_view opens;
    };
    static constexpr Row kTable[] = {
        {"hero", true, true, GoBase::Home, "hero library"},
        {"enhandce", true, false, GoBase::Home, "hero library"},
        {"enhance", false, true, GoBase::Home, "hero library"},
        {"tavern", true, true, GoBase::Home, "tavern"},
        {"blessing", true, true, GoBase::Home, "hero circle"},
        {"store", true, true, GoBase::Home, "shop"},
        {"friend", true, true, GoBase::Home, "friends"},
        {"fast-reward", true, true, GoBase::Adventure, ""},
        {"afk", true, true, GoBase::Adventure, ""},
        {"tower", true, true, GoBase::Adventure, "tower"},
        {"hunt", true, true, GoBase::Adventure, "hunt"},
        {"arena", true, true, GoBase::Adventure, "arena"},
        {"mission", true, true, GoBase::Adventure, "mission"},
        {"dark_realm", true, false, GoBase::Adventure, "expedition"},
        {"campaign", true, true, GoBase::Adventure, "campaign"},
    };
    // A row must match the keyword exactly and be marked for the asked period. "dark_realm" gives
    // Adventure and "expedition" for a daily quest, but for a weekly one it falls through to the
    // default target, as an unknown keyword does.
    for (const Row& row : kTable) {
        if (row.keyword == keyword && (weekly ? row.weekly : row.daily))
            return {row.base, row.opens};
    }
    return {};
}

namespace {

// The names are those in the `opens` column of goTarget, so the two must change together. An empty
// name matches none of them, which leaves "fast-reward" and "afk" at their base.
void open(std::string_view screen) {
    UiManager* ui = UiManager::instance;
    if (!ui) return;
    if (screen == "hero library") ui->showHeroLibrary(true);
    if (screen == "tavern") ui->showTarven(true);
    if (screen == "hero circle") ui->showHeroCircle(true);
    if (screen == "shop") ui->showMyrtleShop(true);
    if (screen == "friends" && playerGUIPrf::instance) playerGUIPrf::instance->OnTouchFriend();
    if (screen == "tower") ui->showTowerOfTime(true);
    if (screen == "hunt") ui->showMonsterHunt(true);
    if (screen == "arena") ui->showArenaUI(true);
    // The mission board's opener comes with the board screen; until then the base is all.
    if (screen == "mission") engine::log::info("quest go: the mission board has no opener yet");
    if (screen == "expedition") ui->showExpedition(true);
    if (screen == "campaign") ui->showCampaign(true);
}

}  // namespace

void goToScene(std::string_view keyword, bool weekly) {
    // Closing a map screen shows the map: with nowhere to go, the base stays as it is.
    const GoTarget target = goTarget(keyword, weekly);
    if (target.base == GoBase::None) return;
    if (UiManager* ui = UiManager::instance) {
        // Closing has to come before opening: for "campaign" the other order would shut the screen
        // just opened.
        ui->showCampaign(false);
        ui->showMonsterHunt(false);
        ui->showTowerOfTime(false);
        ui->showTarven(false);
        ui->showHeroLibrary(false);
    }
    // Puts up the base, adventure or home, before the target screen is opened over it.
    if (playerGUIPrf::instance)
        playerGUIPrf::instance->showAdventure(target.base == GoBase::Adventure);
    open(target.opens);
}

// The id has the form kind#quest, such as "all_time#all5", and must match the one the badge was
// bound with. Without a NotiManager the change is dropped, not kept for later.
void setBadge(bool on, std::string id) {
    if (NotiManager::instance) NotiManager::instance->RecNoti(on, {std::move(id)});
}

}  // namespace quest_rules
