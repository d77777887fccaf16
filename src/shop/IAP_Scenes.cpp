/*
 * Runs the store screen, whose sub-tabs 36 to 45 are grouped into three sections. Opening a
 * sub-tab shows its panel and may ask the server for its contents. The reply enters through an
 * OnHandle method, which merges the local configuration into it, fills the panel, sets currentTab
 * and hides the spinner. Tab 40 is instead built locally from the VIP rows that Start loads.
 * Purchases pass through listPackage: a clicked card adds itself, and the credit takes one entry
 * out, counts the purchase and shows the reward.
 */
#include "shop/IAP_Scenes.h"

#include <algorithm>

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/JSonConvert.h"
#include "data/QuickFunction.h"
#include "data/TableError.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/AdsManager.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAPTint.h"
#include "shop/IAP_ContentPacket.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_InforVip.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"

// Set in Awake and reset in OnDestroy, so it is null while no store exists and has to be tested
// before use.
IAP_Scenes* IAP_Scenes::Instance = nullptr;

namespace {

using ui_build::setShown;

constexpr float kTabTintSeconds = 0.3f;

/// Sub-tabs that ask the server at every visit; the others only at the first.
bool asksEveryVisit(int tab) {
    // Tab 40 also gives true here but is not affected, because openSubTab hands it to
    // onClickHOM_40 before asking.
    return tab != 39 && tab != 41 && tab != 42;
}

std::string tabId(int tab) {
    return "tab" + std::to_string(tab);
}

void showSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
}

void hideSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

void setAnimation(engine::Button* button, bool on) {
    auto* animation =
        button ? button->gameObject()->getComponentInChildren<engine::SkeletonAnimation>(true)
               : nullptr;
    if (animation) animation->setEnabled(on);
}

// A button that is not active in the hierarchy is skipped and keeps its tint; whiten has no such
// test and also treats hidden buttons.
void grey(engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return;
    iap_tint::to(button->gameObject(), iap_tint::kGrey, kTabTintSeconds);
    setAnimation(button, false);
}

void whiten(engine::Button* button) {
    if (!button) return;
    iap_tint::to(button->gameObject(), iap_tint::kWhite, kTabTintSeconds);
    setAnimation(button, true);
}

template <class T>
T* inPanel(engine::GameObject* panel) {
    // A null panel gives null, so the result of panelOf can be passed in unchecked.
    return panel ? panel->getComponentInChildren<T>(true) : nullptr;
}

/// The balance of a currency, or nothing when the cache does not hold it.
std::optional<std::int64_t> balanceOf(std::string_view currency) {
    // A missing dictionary and a missing currency give the same empty answer, while a balance of
    // zero is returned as a value.
    const auto* balances = CacheManager::Moneys.Dict();
    const auto held = balances ? balances->find(currency) : nullptr;
    if (!held) return std::nullopt;
    return held->amount;
}

void setBoxText(const engine::ObjRef<engine::GameObject>& box, std::int64_t amount) {
    engine::GameObject* shown = box.get();
    if (auto* text = shown ? shown->getComponentInChildren<engine::Text>(true) : nullptr)
        text->setText(C_Util::formatMoneyByText(amount));
}

}  // namespace

void IAP_Scenes::Awake() {
    Instance = this;
}

void IAP_Scenes::OnDestroy() {
    // Another store may have taken over Instance by now; the test keeps this one from wiping the
    // newer pointer.
    if (Instance == this) Instance = nullptr;
}

void IAP_Scenes::OnEnable() {
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicIAP();
    // The sections are hidden before the opener runs, so that it starts from a screen with none of
    // them showing.
    for (const auto* section : {&_36_40, &_40_42, &_43_45}) setShown(*section, false);
    if (ActionGoScenes) ActionGoScenes();
}

void IAP_Scenes::Start() {
    LoadAdsIAP();
    updateMoney(MType::Diamond);
    // A broken table costs just the VIP rows: the error is logged, dicsInfovip keeps what it held
    // and the rest of Start still runs.
    try {
        dicsInfovip = JSonConvert::IAP_ListDescriptionVip();
    } catch (const TableError& error) {
        engine::log::error("the store's VIP rows stay empty: ", error.what());
    }
    if (auto* list = inPanel<IAP_ContentPacket>(_36.get())) list->ScrollToTop();
    // The first opening runs the opener again, now with the VIP rows loaded.
    if (ActionGoScenes) ActionGoScenes();
}

void IAP_Scenes::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    // An empty currentTab also makes the test in the reward window's close callback fail, so the
    // next-available notice does not appear after the store has been left.
    currentTab.clear();
}

engine::GameObject* IAP_Scenes::panelOf(int tab) const {
    // The order must follow the tab numbers, because the index is the tab's distance from
    // kFirstTab. Pointers are stored, so no reference object is copied.
    const std::array<const engine::ObjRef<engine::GameObject>*, 10> panels = {
        &_36, &_37, &_38, &_39, &_40, &_41, &_42, &_43, &_44, &_45};
    if (tab < kFirstTab || tab > kLastTab) return nullptr;
    return panels[static_cast<std::size_t>(tab - kFirstTab)]->get();
}

engine::Button* IAP_Scenes::buttonOf(int tab) const {
    const std::array<const engine::ObjRef<engine::Button>*, 10> buttons = {
        &TR_36, &TR_37, &TR_38, &TR_39, &TR_40, &TR_41, &TR_42, &TR_43, &TR_44, &TR_45};
    if (tab < kFirstTab || tab > kLastTab) return nullptr;
    return buttons[static_cast<std::size_t>(tab - kFirstTab)]->get();
}

// Returns a reference so that openSubTab can both read and set the flag. Having no null to return,
// it clamps a tab outside the range to the first or last flag, where panelOf and buttonOf answer
// null.
bool& IAP_Scenes::sentFlag(int tab) {
    const std::array<bool*, 10> flags = {&isSend36, &isSend37, &isSend38, &isSend39, &isSend40,
                                         &isSend41, &isSend42, &isSend43, &isSend44, &isSend45};
    return *flags[static_cast<std::size_t>(std::clamp(tab, kFirstTab, kLastTab) - kFirstTab)];
}

// Tabs 43 and 44 show point currencies of their own; the other tabs, 45 included, show diamonds.
IAP_Scenes::MType IAP_Scenes::moneyOf(int tab) {
    if (tab == 43) return MType::Res1017;
    if (tab == 44) return MType::Res1018;
    return MType::Diamond;
}

void IAP_Scenes::openSection(const engine::ObjRef<engine::GameObject>& section,
                             const engine::ObjRef<engine::Button>& topButton) {
    // The chosen button and section are recognised by address, so callers must pass the member
    // objects themselves. A copy would match none of them, and the chosen button would be greyed
    // along with the rest.
    for (const auto* button : {&TL_SkyMarket, &TL_HallofMagic, &TL_VoyageroOFLeague})
        if (button != &topButton) grey(button->get());
    whiten(topButton.get());
    for (const auto* other : {&_36_40, &_40_42, &_43_45})
        if (other != &section) setShown(*other, false);
    setShown(section, true);
}

void IAP_Scenes::onClickSkyMarket() {
    setShown(BlockUI, false);
    openSection(_36_40, TL_SkyMarket);
    openSubTab(36);
}

void IAP_Scenes::onClickHall_Of_Magic() {
    openSection(_40_42, TL_HallofMagic);
    onClickHOM_40();
}

void IAP_Scenes::onClickVoyagerofLeague() {
    openSection(_43_45, TL_VoyageroOFLeague);
    openSubTab(43);
}

// Goes through the whole tab range instead of remembering the previous tab, so it gives the right
// state whatever was open before, including a panel of another section.
void IAP_Scenes::showPanel(int tab) {
    for (int other = kFirstTab; other <= kLastTab; ++other) {
        if (other == tab) continue;
        engine::GameObject* panel = panelOf(other);
        if (panel && panel->activeSelf()) panel->setActive(false);
        grey(buttonOf(other));
    }
    if (engine::GameObject* panel = panelOf(tab)) panel->setActive(true);
    whiten(buttonOf(tab));
}

// On a first visit the spinner is shown and the request sent; the reply then sets currentTab. On
// later visits currentTab is set here at once and the list scrolls to its top, while
// asksEveryVisit decides whether the contents are requested again.
void IAP_Scenes::openSubTab(int tab) {
    if (tab == 40) {
        onClickHOM_40();
        return;
    }
    showPanel(tab);
    if (tab <= 39) {
        setAnimation(TL_SkyMarket.get(), false);
        setAnimation(TL_SkyMarket.get(), true);
    }
    // Tab 45 gets its diamond box here at each visit, because OnHandlePass leaves the money boxes
    // alone for that tab.
    if (tab == 45) updateMoney(MType::Diamond);
    bool& sent = sentFlag(tab);
    // Must be read before the branch below sets the flag through the reference. Testing the flag
    // afterwards would make a first visit look like a later one, and tabs 39, 41 and 42 would not
    // be requested at all.
    const bool firstVisit = !sent;
    if (sent) {
        engine::GameObject* panel = panelOf(tab);
        if (auto* list = inPanel<IAP_ContentPacket>(panel)) list->ScrollToTop();
        if (auto* page = inPanel<IAP_Dungeon>(panel)) page->ScrollToTop();
        currentTab = tabId(tab);
        if (tab != 45) updateMoney(moneyOf(tab));
    } else {
        showSpinner();
        sent = true;
    }
    if (firstVisit || asksEveryVisit(tab)) IAPSendUtil::SendGetInfo(tabId(tab));
}

// Needs no server reply, so the rows, currentTab and the money box are set in one go.
void IAP_Scenes::onClickHOM_40() {
    showPanel(40);
    if (engine::ScrollRect* rows = ScrollVip.get()) rows->setVerticalNormalizedPosition(1.0f);
    buildVipRows();
    currentTab = tabId(40);
    updateMoney(MType::Diamond);
}

// Rebuilds the table from scratch at each visit. Index 0 becomes row number 1, and an empty
// dicsInfovip leaves the table empty.
void IAP_Scenes::buildVipRows() {
    showSpinner();
    engine::GameObject* holder = ContainerVipPrefab.get();
    if (holder) {
        QuickFunction::removeAllChildren(holder);
        for (std::size_t i = 0; i < dicsInfovip.size() && InfoVipPrefab; ++i) {
            engine::GameObject* made = engine::Instantiate(InfoVipPrefab, holder->transform());
            if (auto* row = made ? made->getComponent<IAP_InforVip>() : nullptr)
                row->UpdateUI(static_cast<int>(i) + 1, dicsInfovip[i]);
        }
    }
    hideSpinner();
}

// Keeps one of the three money boxes visible. The diamond case leaves before touching the boxes
// when the balance is missing, so the former box stays up. The two point cases switch boxes first
// and, without a balance, leave the text as it was.
void IAP_Scenes::updateMoney(MType type) {
    switch (type) {
        case MType::Diamond: {
            const auto diamonds = balanceOf("MON1000");
            DATA_FAIL_IF_VOID(!diamonds, "the store's diamond box: MON1000 is not in the cache");
            setShown(boxDiamond, true);
            setShown(boxRes_1017, false);
            setShown(boxRes_1018, false);
            setBoxText(boxDiamond, *diamonds);
            return;
        }
        case MType::Res1017:
        case MType::Res1018: {
            const bool first = type == MType::Res1017;
            setShown(boxDiamond, false);
            setShown(boxRes_1017, first);
            setShown(boxRes_1018, !first);
            if (const auto points = balanceOf(first ? "RES1017" : "RES1018"))
                setBoxText(first ? boxRes_1017 : boxRes_1018, *points);
            return;
        }
    }
}

void IAP_Scenes::OnHandlePackages(int tab, std::vector<M_IAPPackage> packages) {
    // Must come before the list is filled, since it supplies the rewards, cost and free type that
    // the cards read.
    UpdatePacketConfig(packages);
    if (auto* list = inPanel<IAP_ContentPacket>(panelOf(tab))) {
        list->UpdateUI(tabId(tab), packages);
    } else {
        // A missing list is logged without returning, so the spinner is still hidden below.
        engine::log::error("store sub-tab ", tab, " has no package list");
    }
    currentTab = tabId(tab);
    updateMoney(MType::Diamond);
    hideSpinner();
}

// Common path of tabs 43 to 45. Tab 45 uses its own fill method and leaves the money boxes alone;
// 43 and 44 switch to their point currency once the page is filled.
void IAP_Scenes::OnHandlePass(int tab, M_IAPDungeon pass) {
    UpdateDungeonConfig(pass);
    auto* page = inPanel<IAP_Dungeon>(panelOf(tab));
    if (!page) engine::log::error("store sub-tab ", tab, " has no pass page");
    if (tab == 45) {
        if (page) page->updateUI_45(pass);
    } else {
        if (page) page->updateUI(pass);
        updateMoney(moneyOf(tab));
    }
    currentTab = tabId(tab);
    hideSpinner();
}

void IAP_Scenes::OnHandle43(M_IAPDungeon pass) {
    OnHandlePass(43, std::move(pass));
}

void IAP_Scenes::OnHandle44(M_IAPDungeon pass) {
    OnHandlePass(44, std::move(pass));
}

void IAP_Scenes::OnHandle45(M_IAPDungeon pass) {
    OnHandlePass(45, std::move(pass));
}

void IAP_Scenes::OnHandleGetReward(int tab, std::int32_t position,
                                   IAP_DungeonItem::ClaimType type) {
    auto* page = inPanel<IAP_Dungeon>(panelOf(tab));
    DATA_FAIL_IF_VOID(!page, "store sub-tab ", tab, " has no pass page");
    if (tab == 45) {
        page->HandleGetReward45(position, type);
    } else {
        page->HandleGetReward(position, type);
    }
}

void IAP_Scenes::addToListPackage(IAP_PacketPrefabs* card) {
    // Entries of destroyed cards are dropped at each click, so dead references do not pile up.
    std::erase_if(listPackage,
                  [](const engine::ObjRef<IAP_PacketPrefabs>& kept) { return !kept.alive(); });
    // Once per click: each credit that answers a click takes one entry and shows its reward.
    listPackage.emplace_back(card);
}

// Removes the card's entries however many clicks they stand for, so a later credit can no longer
// be matched to this card.
void IAP_Scenes::forgetClicks(const IAP_PacketPrefabs& card) {
    std::erase_if(listPackage, [&card](const engine::ObjRef<IAP_PacketPrefabs>& kept) {
        return !kept.alive() || kept.get() == &card;
    });
}

// 90000 seconds is one day and one hour, so the text is "1." followed by the clock; 3600 seconds
// gives the clock alone.
std::string IAP_Scenes::nextAvailableText(std::int32_t seconds) {
    const TimeSpan span = TimeSpan::fromSeconds(seconds);
    const std::string clock = C_Util::ConvertTimeSpanToClock(span);
    return span.days() >= 1 ? std::to_string(span.days()) + "." + clock : clock;
}

void IAP_Scenes::OnHandleGetRewardPackage(const std::string& productId, std::int32_t seconds) {
    // Clicks are appended and the search starts at the front, so the oldest click on a card with
    // this package id is answered first.
    const auto found = std::find_if(listPackage.begin(), listPackage.end(),
                                    [&productId](const engine::ObjRef<IAP_PacketPrefabs>& held) {
                                        const IAP_PacketPrefabs* card = held.get();
                                        return card && card->package.id == productId;
                                    });
    if (found == listPackage.end()) {
        engine::log::error("store purchase of ", productId, " answered for no clicked card");
        return;
    }
    IAP_PacketPrefabs* card = found->get();
    // The card pointer is taken before the erase, which invalidates found. One entry goes per
    // credit, so two clicks on a card can answer two credits.
    listPackage.erase(found);
    // Leaves out packages without a limit, whose count is negative, and those at 0, which
    // HandleBuy would push below zero and so turn into unlimited ones.
    if (card->package.maxBuy >= 1) {
        card->HandleBuy();
        if (auto* list = card->gameObject()->getComponentInParent<IAP_ContentPacket>())
            list->keepShown(*card);
    }
    const bool claim = card->package.freeType != M_IAPPackage::FreeType::NONE;
    const engine::ObjRef<IAP_Scenes> self = this;
    auto onClose = [self, claim, seconds] {
        const IAP_Scenes* store = self.get();
        // Tested when the reward window closes, not when the credit arrives: by then the store may
        // be gone or showing another tab. The notice needs a free or ad package and tab 36 still
        // open.
        if (!store || store->currentTab != "tab36" || !claim || !GameManager::instance) return;
        GameManager::instance->showNoti(
            Extensions::ReplaceRegexPattern(GameManager::Translate("IAP_NextAvailable"),
                                            {nextAvailableText(seconds)}),
            true);
    };
    if (GameManager::instance)
        GameManager::instance->showRewardPrf(card->package.listItem, nullptr, std::move(onClose),
                                             true);
    updateMoney(MType::Diamond);
}

// The handler calls this method again when a video opens, which installs the handler anew and
// requests both daily units for the next time.
void IAP_Scenes::LoadAdsIAP() {
    AdsManager::EventOnAdOpening = [] {
        engine::log::info("store video opened: preparing the next");
        LoadAdsIAP();
    };
    AdsManager::Show(ADS_UNIT_NAME::Merchants_Daily_Ad_01, AdsManager::Advertisers::GoogleAdmob);
    AdsManager::Show(ADS_UNIT_NAME::Merchants_Daily_Ad_02, AdsManager::Advertisers::GoogleAdmob);
}

void IAP_Scenes::onClickPurchase() {
    if (action_Purchase) {
        const auto purchase = std::move(action_Purchase);
        // Cleared before the call, so that a further click finds nothing to run and an action set
        // during the purchase is not wiped afterwards. The explicit reset is needed because a
        // moved-from callable need not be empty.
        action_Purchase = {};
        purchase();
    }
    setShown(BoxUp_Purchase, false);
}

void IAP_Scenes::OnBackScene() {
    if (UiManager::instance) UiManager::instance->showIAP(false);
    // The flag works for one closing: it is reset here whether or not the candy exchange could be
    // shown, so the next closing just hides the store.
    if (CacheManager::isEventXmas) {
        if (playerGUIPrf::instance) playerGUIPrf::instance->showExchangeCandy(true);
        CacheManager::isEventXmas = false;
    }
}

// Edits the packages in place. Rewards, cost and Desc come from the configuration, while fields
// such as maxBuy stay as received. A package without configuration is logged and remains in the
// list unchanged.
void IAP_Scenes::UpdatePacketConfig(std::vector<M_IAPPackage>& item) {
    DATA_FAIL_IF_VOID(!GameManager::instance, "store packages completed without a game manager");
    for (M_IAPPackage& package : item) {
        const auto* config = GameManager::instance->dicsInfoPacket.find(package.id);
        if (!config || !*config) {
            engine::log::warn("store package ", package.id, " is not in the package configuration");
            continue;
        }
        package.listItem = (*config)->listItem;
        package.cost = (*config)->cost;
        package.Desc = (*config)->Desc;
        // The configured cost decides the kind: 0 makes a package free and -1 makes it an ad
        // package, while 4.99 keeps the type it came with.
        if (package.cost == 0) package.freeType = M_IAPPackage::FreeType::Free;
        if (package.cost < 0) package.freeType = M_IAPPackage::FreeType::Ads;
    }
}

// Looks the pass up by idPacket. The fields are copied after both tests have passed, so a pass
// without configuration is left as it was received.
void IAP_Scenes::UpdateDungeonConfig(M_IAPDungeon& item) {
    DATA_FAIL_IF_VOID(!GameManager::instance, "store pass completed without a game manager");
    const auto* config = GameManager::instance->dicsDungeon.find(item.idPacket);
    DATA_FAIL_IF_VOID(!config || !*config, "store pass ", item.idPacket,
                      " is not in the pass configuration");
    item.cost = (*config)->cost;
    item.listAchievment = (*config)->listAchievment;
    item.listSpecialItem = (*config)->listSpecialItem;
}
