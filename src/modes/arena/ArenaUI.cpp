/*
 * Keeps the arena screen in step with the replies it gets and the time left in the season. SetData
 * rebuilds the rank list, team, season text and own card from one reply, while the other Handle
 * methods open a popup or panel and fill it. The buttons send a request, open a popup or leave;
 * they change no arena data themselves. The last-day countdown lives in clock, which
 * showSeasonClock starts and Update runs down until endSeason closes the challenge button. Hooks
 * set in Awake reach the screen through Instance, so they do nothing once it is gone.
 */
#include "modes/arena/ArenaUI.h"

#include "connection/LoadingManager.h"
#include "connection/NotiSendUtil.h"
#include "data/C_Util.h"
#include "data/JSonConvert.h"
#include "data/M_Character.h"
#include "data/QuickFunction.h"
#include "heroes/HandleHeroInfo.h"
#include "modes/arena/ArenaReward.h"
#include "modes/arena/ArenaSendUtil.h"
#include "modes/arena/ItemArenaRank.h"
#include "modes/arena/PopupBuyTicket.h"
#include "modes/arena/PopupChallenge.h"
#include "modes/arena/PopupRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

ArenaUI* ArenaUI::Instance = nullptr;

namespace {

constexpr const char* kNotice = "arena";
constexpr const char* kSeasonOver = "ERR_3201";
constexpr const char* kRankSprites = "Sprites/Arena/ranks";
constexpr int kUnrankedFontSize = 80;

void setInteractable(const engine::ObjRef<engine::Button>& button, bool on) {
    if (engine::Button* target = button.get()) target->setInteractable(on);
}

// A normalized position of 1 is the top of the content and 0 the bottom.
void scrollToTop(const engine::ObjRef<engine::ScrollRect>& scroll) {
    if (engine::ScrollRect* target = scroll.get()) target->setVerticalNormalizedPosition(1.0f);
}

// Activates the popup before the caller fills it. Null means the popup is gone, so callers can
// show and fill it in a single if.
template <class Popup>
Popup* show(const engine::ObjRef<Popup>& popup) {
    Popup* shown = popup.get();
    if (shown) shown->gameObject()->setActive(true);
    return shown;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void ArenaUI::Awake() {
    // The first screen to wake stays the Instance. The hooks below look it up on each call and
    // capture no pointer, so they cannot reach a destroyed screen.
    if (!Instance) Instance = this;
    SetupBattlteArenaUI::arena = {
        [] { return Instance ? &Instance->dictDataHeroTeam : nullptr; },
        [](double power) {
            if (Instance) Instance->ShowMainUI(power);
        },
    };
    // A formation change that arrives while the screen is hidden is ignored here; the next showing
    // asks for the arena again and SetData refills the team.
    HandleHeroInfo::screens.arenaFormation = [](const engine::ParamObject&) {
        if (Instance && Instance->gameObject()->activeInHierarchy())
            Instance->HandleUpdateFormation();
    };
    try {
        m_RankArenas = JSonConvert::getRankArenaInfo();
    } catch (const std::exception& failure) {
        // Without tiers every point value is unranked.
        engine::log::error("arena rank tiers not read: ", failure.what());
    }
}

void ArenaUI::OnEnable() {
    ArenaSendUtil::RequestLoadSceneArena();
    // The local notice is cleared only if the manager exists; the removal request goes out either
    // way.
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {kNotice});
    NotiSendUtil::RequetsRemoveNotify({kNotice});
}

void ArenaUI::OnDisable() {
    // Stops the countdown, which would otherwise resume later without the time spent hidden. The
    // request made by OnEnable brings a fresh value through SetData.
    clock = kNoClock;
}

void ArenaUI::OnDestroy() {
    // A second screen that never became the Instance must not take away the hooks the first one
    // still uses.
    if (Instance != this) return;
    Instance = nullptr;
    SetupBattlteArenaUI::arena = {};
    HandleHeroInfo::screens.arenaFormation = nullptr;
}

void ArenaUI::Update() {
    // Zero still counts as running. With 0.01 s left and a 0.016 s frame, clock falls below zero
    // and goes back to kNoClock; isRequest then makes the next frame call endSeason.
    if (clock > kNoClock) {
        clock -= engine::Time::deltaTime();
        if (clock < 0.0f) {
            clock = kNoClock;
            isRequest = true;
            return;
        }
        // The text changes once a second; other frames leave it (and allocate nothing).
        const auto second = static_cast<std::int32_t>(clock);
        // The cast drops the fraction, so 59.9 and 59.1 both give 59 and the text is built once
        // for them.
        if (second != shownSecond_) {
            shownSecond_ = second;
            ui_build::setText(txtTime, C_Util::TimeStampRange(clock, "HH:mm:ss"));
        }
        isRequest = false;
        return;
    }
    if (isRequest) {
        // Cleared first, so each expiry ends the season once.
        isRequest = false;
        endSeason();
    }
}

// ---- Replies ------------------------------------------------------------------------------

void ArenaUI::SetData(const M_RankL& myRank, const std::vector<M_RankL>& rankList,
                      const std::vector<std::shared_ptr<M_Character>>& team,
                      std::int32_t timeLeft) {
    // Stored before anything else is shown: the points, the rank name and the own card below all
    // read this member, not the argument.
    m_myRank = myRank;
    engine::Transform* rows = contentRank.get();
    if (rows) QuickFunction::removeAllChildren(rows->gameObject());
    for (const M_RankL& record : rankList) {
        engine::GameObject* row = rows ? engine::Instantiate(rankPrefab, rows) : nullptr;
        ItemArenaRank* item = row ? row->getComponent<ItemArenaRank>() : nullptr;
        // A missing list, prefab instance or row component skips this record only; the rest of the
        // screen is still filled.
        if (!item) continue;
        item->SetData(record);
        item->m_callback = [](const M_RankL& shown) {
            if (Instance) Instance->ExtensionShowInfo(shown);
        };
    }
    fillTeam(team);
    showSeasonClock(timeLeft);
    ui_build::setText(txtPoint, C_Util::formatNumberDot(static_cast<double>(m_myRank.point)));
    showRankName();
    if (ItemArenaRank* card = myRankCard.get()) card->SetData(m_myRank);
    scrollToTop(scrollRank);
}

// Rebuilds the team tiles from nothing, both for a reply and for an edited formation. The old
// tiles go before the empty check, so an empty team leaves none behind in the hidden box.
void ArenaUI::fillTeam(const std::vector<std::shared_ptr<M_Character>>& team) {
    if (engine::Transform* cells = contentTeam.get())
        QuickFunction::removeAllChildren(cells->gameObject());
    if (team.empty()) {
        ui_build::setShown(boxTeam, false);
        return;
    }
    ui_build::setShown(boxTeam, true);
    for (const auto& hero : team) {
        engine::GameObject* cell =
            contentTeam ? engine::Instantiate(heroLHPrefab, contentTeam.get()) : nullptr;
        if (C_HeroLH* tile = cell ? cell->getComponent<C_HeroLH>() : nullptr)
            tile->SetCharacter(hero);
    }
}

// Picks one of three displays. 0 or less ends the season at once, 90000 is over a day and gets a
// fixed text, and 86400 or less starts the countdown that Update draws.
void ArenaUI::showSeasonClock(std::int32_t timeLeft) {
    if (timeLeft <= 0) {
        endSeason();
        return;
    }
    if (timeLeft > kOneDay) {
        m_time = timeLeft;
        setInteractable(btnChallenge, true);
        // endSeason may have left its term on this label, so it is cleared before plain text is
        // set.
        TermText::clear(txtTime);
        ui_build::setText(txtTime, C_Util::TextTime(TimeSpan::fromSeconds(timeLeft), false));
        return;
    }
    clock = static_cast<float>(timeLeft);
    // No running second equals -1, so the first Update after this writes the text.
    shownSecond_ = -1;
    TermText::clear(txtTime);
}

// Reached from a reply with no time left and from Update when the countdown runs out.
void ArenaUI::endSeason() {
    setInteractable(btnChallenge, false);
    TermText::show(txtTime, kSeasonOver);
}

// Shows either the tier sprite or the unranked label, never both, depending on the name
// GetRankName returns. "Legendary", for example, looks for the sprite "ar_Legendary", and the
// image takes its native size only when the sprite was found.
void ArenaUI::showRankName() {
    const std::string name = GetRankName(static_cast<std::int32_t>(m_myRank.point));
    engine::log::info("arena rank name: ", name);
    ui_build::setShown(txtRankName, true);
    ui_build::setText(txtRankName, name);
    const bool unranked = name.empty() || name == "Inactive";
    ui_build::setShown(imgRank, !unranked);
    ui_build::setShown(txtUnranked, unranked);
    if (unranked) {
        TermText::show(txtUnranked, "LB_Unranked");
        if (engine::Text* label = txtUnranked.get()) label->setFontSize(kUnrankedFontSize);
        return;
    }
    // Each tier's name is also its sprite's name.
    if (ui_build::trySpriteWithId(imgRank, kRankSprites, "ar_" + name))
        if (engine::Image* image = imgRank.get()) image->setNativeSize();
}

std::string ArenaUI::GetRankName(std::int32_t points) const {
    // Order matters: exactly 1000 is "Inactive" even if a tier covers it, and a tier's range, both
    // ends included, is tried before the 2600 limit. With a tier of 1001 to 1400, 1400 takes its
    // name and 1401 moves on to the next tier.
    for (const M_RankArena& tier : m_RankArenas) {
        if (points == kInactivePoints) return "Inactive";
        if (tier.range.size() >= 2 && tier.range[0] <= points && points <= tier.range[1])
            return tier.name;
        if (points >= kLegendaryPoints) return "Legendary";
    }
    // Points that fit no tier give an empty name, which showRankName treats as unranked.
    return {};
}

void ArenaUI::HandleGetListFighting(std::vector<M_RankL> opponents) {
    if (PopupChallenge* popup = show(popupChallenge)) popup->SetData(std::move(opponents));
}

void ArenaUI::UpdateTicket() {
    // Refreshes the popup without opening it, unlike the handlers that go through show.
    if (PopupChallenge* popup = popupChallenge.get()) popup->UpdateTicket();
}

void ArenaUI::HandleLoadSceneBattleSetup(const std::vector<std::shared_ptr<M_Character>>& heroes,
                                         const std::vector<std::string>& team) {
    // Takes down the loading icon put up by OnTouchFormation, before the panel is looked up, so
    // the icon goes even if the panel is missing.
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    ui_build::setShown(mainPanel, false);
    if (SetupBattlteArenaUI* setup = show(setupPanel)) setup->SetDataScreen(heroes, team);
}

void ArenaUI::HandleGetListRecords(const std::vector<M_ArenaRecord>& records) {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    if (PopupRecords* popup = show(popupRecords)) popup->SetData(records);
}

// Undoes the hiding done by HandleLoadSceneBattleSetup. It is called through the hook from Awake
// and updates just the power on the own card, without a new request.
void ArenaUI::ShowMainUI(double power) {
    ui_build::setShown(mainPanel, true);
    if (ItemArenaRank* card = myRankCard.get()) card->UpdatePower(power);
}

void ArenaUI::HandleUpdateFormation() {
    // An empty dictionary leaves the tiles as they are; passing it on to fillTeam would hide the
    // team box.
    if (dictDataHeroTeam.empty()) return;
    std::vector<std::shared_ptr<M_Character>> team;
    team.reserve(dictDataHeroTeam.size());
    for (const auto& [hash, hero] : dictDataHeroTeam) team.push_back(hero);
    fillTeam(team);
}

void ArenaUI::ExtensionShowInfo(const M_RankL& record) {
    if (GameManager::instance) GameManager::instance->ShowPlayerProfile(record.uid, false);
}

void ArenaUI::ShowPopupBuyTicket() {
    show(popupBuyTicket);
}

// ---- Buttons ------------------------------------------------------------------------------

void ArenaUI::OnTouchChallenge() {
    // No loading icon here: HandleGetListFighting does not hide one, so it would stay up.
    ArenaSendUtil::GetListFightingArena();
}

void ArenaUI::OnTouchFormation() {
    // The icon goes up before the request, and the reply handler takes it down.
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    ArenaSendUtil::LoadSceneFormation();
}

void ArenaUI::OnTouchRecord() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    ArenaSendUtil::GetListRecords();
}

void ArenaUI::OnTouchReward() {
    show(popupReward);
}

void ArenaUI::OnBack() {
    if (UiManager::instance) UiManager::instance->showArenaUI(false);
}
