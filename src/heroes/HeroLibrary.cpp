#include "heroes/HeroLibrary.h"

#include <algorithm>

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/ListHeroSendUtil.h"
#include "items/bag/BagHandle.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/json/JsonDocument.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shop/HeroSMcard.h"

HeroLibrary* HeroLibrary::instance = nullptr;

namespace {

constexpr float kTutorialHandDelay = 0.3f;
constexpr std::int32_t kTutorialArea = 0;
constexpr std::int32_t kTutorialStation = 4;

void showSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
}

void hideSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

std::int64_t diamondBalance() {
    return CacheManager::Moneys.heldAmount(HeroLibrary::kDiamond);
}

std::int32_t intOf(const engine::JsonValue* value) {
    const auto number = value ? value->asInteger() : std::nullopt;
    return number ? static_cast<std::int32_t>(*number) : 0;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool tutorialHeroPending() {
    const TutorialManage* tutorial = TutorialManage::instance;
    return tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO);
}

}  // namespace

void HeroLibrary::Awake() {
    if (!instance) instance = this;
    bindHooks();
    setOwnedRows();
}

void HeroLibrary::setOwnedRows() {
    engine::RecyclingList* list = heroRows.get();
    if (!list) return;
    const engine::ObjRef<HeroLibrary> self = this;
    list->setRowFactory([self](engine::Transform&) -> engine::GameObject* {
        HeroLibrary* shown = self.get();
        C_HeroLH* card = shown ? shown->PO.Get() : nullptr;
        if (!card) return nullptr;  // logged by the pool
        static_cast<engine::RectTransform*>(card->transform())
            ->setSizeDelta({kOwnedCard, kOwnedCard});
        return card->gameObject();
    });
    list->setRowBinder([self](engine::GameObject& row, int index) {
        HeroLibrary* shown = self.get();
        auto* card = row.getComponent<C_HeroLH>();
        if (shown && card && index >= 0 &&
            static_cast<std::size_t>(index) < shown->ListFilter.size())
            shown->showOwnedCard(*card, shown->ListFilter[static_cast<std::size_t>(index)]);
    });
}

void HeroLibrary::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    HandleHeroInfo::screens.heroList = {};
    HandleHeroInfo::screens.bagSize = {};
    HandleHeroInfo::screens.bagSizeFailed = {};
    HandleHeroInfo::screens.unequipAll = {};
    BagHandle::screens.heroLibraryUpdateMoney = {};
}

void HeroLibrary::bindHooks() {
    const engine::ObjRef<HeroLibrary> self = this;
    HandleHeroInfo::screens.heroList = [self] {
        if (HeroLibrary* shown = self.get()) shown->handleGetHeroList();
    };
    HandleHeroInfo::screens.bagSize = [self](std::int16_t size) {
        if (HeroLibrary* shown = self.get()) shown->handleUpBagSize(size);
    };
    HandleHeroInfo::screens.bagSizeFailed = [self] {
        if (HeroLibrary* shown = self.get()) shown->handleUpBagSizeFailed();
    };
    HandleHeroInfo::screens.unequipAll = [self] {
        if (HeroLibrary* shown = self.get()) shown->HandleUnequipAll();
    };
    BagHandle::screens.heroLibraryUpdateMoney = [self] {
        if (HeroLibrary* shown = self.get()) shown->updateMoney();
    };
}

void HeroLibrary::OnEnable() {
    totalPower = 0;
    readBagTable();
    if (!TutorialManage::instance)
        if (MusicManager* music = MusicManager::Instance()) music->PlayMusicHeroList();
    const std::string balance = C_Util::formatMoneyByText(diamondBalance());
    ui_build::setText(money, balance);
    ui_build::setText(quantity, balance);
    if (!GameManager::instance || GameManager::instance->status != C_Enum::status::user) return;
    loadHeroUI();
    if (GameManager::instance->isHeroAcademyScene) {
        Filter();
    } else {
        setData();
    }
}

void HeroLibrary::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void HeroLibrary::readBagTable() {
    bagSizeCost.clear();
    const auto text = QuickFunction::getAssetJsons(kBagTable);
    std::string error;
    const auto table = text ? engine::parseJson(*text, &error) : std::nullopt;
    if (!table) {
        engine::log::error("hero bag table ", kBagTable, " unreadable: ", error);
        return;
    }
    startSize = intOf(table->member("start"));
    increaseRate = intOf(table->member("increatePer"));
    const engine::JsonValue* list = table->member("list");
    if (!list) return;
    for (const engine::JsonValue& entry : list->elements()) {
        const engine::JsonValue* price = entry.member("cost");
        bagSizeCost.emplace_back(intOf(entry.member("count")),
                                 intOf(price ? price->member("amount") : nullptr));
    }
}

// ---- Tabs and filters -------------------------------------------------------------------

void HeroLibrary::onHeroOwned() {
    if (GameManager::instance) GameManager::instance->status = C_Enum::status::user;
    showSpinner();
    setData();
}

void HeroLibrary::onHeroLibrary() {
    if (GameManager::instance) GameManager::instance->status = C_Enum::status::library;
    showSpinner();
    if (!CacheManager::Heros.Ids().empty()) {
        Filter();
        return;
    }
    QuickFunction::checkCall(this, &HeroLibrary::requestOwnedKinds);
}

void HeroLibrary::requestOwnedKinds() {
    ListHeroSendUtil::sendStartLH();
}

void HeroLibrary::handleGetHeroList() {
    Filter();
}

void HeroLibrary::KingdomFilter(const std::string& id) {
    KingdomF = id;
    Filter();
}

void HeroLibrary::ElementFilter(const std::string& id) {
    ElementF = id;
    Filter();
}

void HeroLibrary::StarFilter(std::int32_t star) {
    if (star != -1 && star == StarF) {
        const std::size_t button = star == 0   ? 0
                                   : star == 1 ? 1
                                   : star == 3 ? 2
                                               : starFilter.size();
        engine::GameObject* mark = nullptr;
        if (button < starFilter.size()) {
            if (engine::GameObject* owner = starFilter[button].get())
                if (owner->transform()->childCount() > 0)
                    mark = owner->transform()->getChild(0)->gameObject();
        } else {
            mark = starBanner.get();
        }
        if (mark) mark->setActive(false);
        star = -1;
    }
    StarF = star;
    Filter();
}

bool HeroLibrary::passesKingdom(const std::string& kingdom, bool catalogue) const {
    if (catalogue && kingdom == kExcludedKingdom) return false;
    return KingdomF.empty() ? !kingdom.empty() : kingdom == KingdomF;
}

bool HeroLibrary::passesElement(const std::string& element) const {
    return ElementF.empty() ? !element.empty() : element == ElementF;
}

bool HeroLibrary::passesStar(std::int32_t star) const {
    if (StarF == 1) return star == 1 || star == 2;
    if (StarF == -1) return star != -1;
    return star == StarF;
}

void HeroLibrary::Filter() {
    const bool owned =
        GameManager::instance && GameManager::instance->status == C_Enum::status::user;
    if (owned) {
        listOwned();
    } else {
        listCatalogue();
    }
    hideSpinner();
}

void HeroLibrary::listOwned() {
    if (!PO.IsValid()) PO.Set(heroPrf, heroTopNode ? heroTopNode->transform() : nullptr);
    listCache.clear();
    if (const auto* heroes = CacheManager::Heros.Dict())
        heroes->forEach([this](const std::string&, const std::shared_ptr<M_HeroCache>& hero) {
            listCache.push_back(hero);
            return true;
        });
    listAll = listCache;
    if (engine::ScrollRect* scroll = heroScroll.get()) scroll->setNormalizedPosition({0.0f, 1.0f});

    ListFilter.clear();
    for (const auto& hero : listCache) {
        const M_Hero* kind = hero->getBaseInfo();
        if (kind && passesKingdom(kind->kingdom, false) && passesElement(kind->element))
            ListFilter.push_back(hero);
    }
    std::stable_sort(ListFilter.begin(), ListFilter.end(), [](const auto& a, const auto& b) {
        if (a->level != b->level) return a->level > b->level;
        if (a->star != b->star) return a->star > b->star;
        return a->power > b->power;
    });
    if (engine::RecyclingList* list = heroRows.get())
        list->setItemCount(static_cast<int>(ListFilter.size()));
    if (tutorialHeroPending()) {
        TutorialManage::instance->UpdateStageTutorial();
        const engine::ObjRef<HeroLibrary> self = this;
        Extensions::StartDelayAction(this, kTutorialHandDelay, [self] {
            if (HeroLibrary* shown = self.get()) shown->pointTutorialAtFirstHero();
        });
    }
    getTotalPower();
}

void HeroLibrary::showOwnedCard(C_HeroLH& card, const std::shared_ptr<M_HeroCache>& hero) {
    card.Set(hero, true);
    card.SetCallback([](std::shared_ptr<M_HeroCache> tapped) {
        if (!GameManager::instance || !tapped) return;
        GameManager::instance->status = C_Enum::status::user;
        GameManager::instance->m_HeroCache = std::move(tapped);
        if (UiManager::instance) UiManager::instance->showHeroAcademy(true);
    });
}

void HeroLibrary::pointTutorialAtFirstHero() {
    TutorialManage* tutorial = TutorialManage::instance;
    engine::GameObject* holder = heroNode.get();
    if (!tutorial || !holder || holder->transform()->childCount() == 0) return;
    tutorial->ShowHandTut(holder->transform()->getChild(0)->gameObject(),
                          std::span<engine::GameObject* const>());
}

void HeroLibrary::listCatalogue() {
    if (engine::ScrollRect* scroll = libScroll.get()) scroll->setNormalizedPosition({0.0f, 1.0f});
    listAllLibrary.clear();
    if (GameManager::instance)
        for (const auto& [id, kind] : GameManager::instance->herosDic)
            if (kind && kind->status == 0) listAllLibrary.push_back(kind);
    std::stable_sort(listAllLibrary.begin(), listAllLibrary.end(),
                     [](const auto& a, const auto& b) { return a->star > b->star; });

    listFilterLibrary.clear();
    for (const auto& kind : listAllLibrary)
        if (passesKingdom(kind->kingdom, true) && passesElement(kind->element) &&
            passesStar(kind->star))
            listFilterLibrary.push_back(kind);
    std::stable_sort(listFilterLibrary.begin(), listFilterLibrary.end(),
                     [](const auto& a, const auto& b) {
                         if (a->star != b->star) return a->star > b->star;
                         return a->kingdom > b->kingdom;
                     });
    QuickFunction::removeAllChildren(libraryNode.get());
    const std::vector<std::string>& owned = CacheManager::Heros.Ids();
    for (const auto& kind : listFilterLibrary) showCatalogueCard(kind, owned);
}

void HeroLibrary::showCatalogueCard(const std::shared_ptr<M_Hero>& kind,
                                    const std::vector<std::string>& owned) {
    engine::GameObject* holder = libraryNode.get();
    engine::GameObject* made = holder ? engine::Instantiate(cardPrf, holder->transform()) : nullptr;
    HeroSMcard* card = made ? made->getComponent<HeroSMcard>() : nullptr;
    if (!card) return;
    made->transform()->setLocalScale({kCardScale, kCardScale, kCardScale});
    card->setData(kind->id);
    ui_build::setShown(card->hide, std::find(owned.begin(), owned.end(), kind->id) == owned.end());
    engine::Button* button = card->button.get();
    if (!button) return;
    button->onClick().removeAll();
    button->onClick().add([kind] {
        if (!GameManager::instance) return;
        GameManager::instance->status = C_Enum::status::library;
        GameManager::instance->m_Hero = kind;
        if (UiManager::instance) UiManager::instance->showHeroAcademy(true);
    });
}

void HeroLibrary::setData() {
    showBag(engine::PlayerPrefs::GetInt("heroBagSize", startSize));
    count = engine::PlayerPrefs::GetInt("upgradeBagCount", 0);
    ui_build::setText(cost, offerText());
    if (GameManager::instance) {
        GameManager& manager = *GameManager::instance;
        manager.status = C_Enum::status::user;
        // Read by the blessing screens and emptied by the header's reset.
        manager.listBlessingHr.clear();
        if (const auto* heroes = CacheManager::Heros.Dict())
            heroes->forEach(
                [&manager](const std::string&, const std::shared_ptr<M_HeroCache>& hero) {
                    if (hero->blessing) manager.listBlessingHr.push_back(hero);
                    return true;
                });
    }
    Filter();
}

void HeroLibrary::showBag(std::int32_t size) {
    bagSize = size;
    const auto* heroes = CacheManager::Heros.Dict();
    const std::size_t owned = heroes ? heroes->size() : 0;
    ui_build::setText(heroSize, std::to_string(owned) + "/" + std::to_string(bagSize));
}

std::int32_t HeroLibrary::nextUpgradeCost() const {
    if (bagSizeCost.empty()) return 0;
    for (const auto& [number, price] : bagSizeCost)
        if (number == count + 1) return price;
    return bagSizeCost.back().second;
}

std::string HeroLibrary::offerText() const {
    std::string text = GameManager::Translate("hero_bag_size");
    // Each value takes every occurrence of the first bracketed number still in the text.
    for (const std::string& value :
         {std::to_string(nextUpgradeCost()), std::to_string(increaseRate)}) {
        const auto found = Extensions::getRegexPattern(text, R"(\[\d+\])");
        if (found.empty()) {
            engine::log::error("term hero_bag_size lacks a bracketed number for ", value);
            break;
        }
        text = replaceAll(text, found.front(), value);
    }
    return text;
}

// ---- Bag, unequip-all, balances ---------------------------------------------------------

void HeroLibrary::askUpBagSize() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    if (diamondBalance() < nextUpgradeCost()) {
        manager->showNoti(GameManager::Translate("LB_NotEnoughDiamonds"), true);
        return;
    }
    manager->showNotiConfirm(
        offerText() + "?", gameObject(),
        [self = engine::ObjRef<HeroLibrary>(this)] {
            if (HeroLibrary* shown = self.get()) shown->sendUpBagSize();
        },
        GameManager::Translate("Confirm"), GameManager::Translate("Cancel"), nullptr);
}

void HeroLibrary::sendUpBagSize() {
    ListHeroSendUtil::sendUpCapLH();
    ++count;
    ui_build::setText(cost, offerText());
}

void HeroLibrary::handleUpBagSize(std::int16_t size) {
    // The server's size is the truth; a local sum would drift from it after any refusal.
    engine::PlayerPrefs::SetInt("heroBagSize", size);
    showBag(size);
    ui_build::setText(quantity, C_Util::formatMoneyByText(diamondBalance()));
}

void HeroLibrary::handleUpBagSizeFailed() {
    count = std::max(0, count - 1);
    ui_build::setText(cost, offerText());
}

void HeroLibrary::UnEquipAll() {
    ListHeroSendUtil::sendUnPackLH();
}

void HeroLibrary::HandleUnequipAll() {
    for (const auto& hero : listCache) {
        for (const auto& item : hero->getListItem()) item->unEquipFromHero(true);
        hero->listItem.clear();
    }
}

void HeroLibrary::updateMoney() {
    ui_build::setText(money, C_Util::formatMoneyByText(diamondBalance()));
}

void HeroLibrary::getTotalPower() {
    totalPower = 0;
    if (const auto* heroes = CacheManager::Heros.Dict())
        heroes->forEach([this](const std::string&, const std::shared_ptr<M_HeroCache>& hero) {
            if (hero->level > 1) totalPower += hero->power;
            return true;
        });
    ui_build::setText(power, C_Util::formatMoneyByText(totalPower));
}

// ---- Layout and leaving -----------------------------------------------------------------

void HeroLibrary::loadHeroUI() {
    for (const auto* shown : {&heroTab, &heroTabOn, &libraryTabOff, &heroTopNode})
        ui_build::setShown(*shown, true);
    for (const auto* hidden : {&heroTabOff, &libraryTab, &libraryTabOn})
        ui_build::setShown(*hidden, false);
}

void HeroLibrary::onBack() {
    if (UiManager::instance) UiManager::instance->showHeroLibrary(false);
    const TutorialManage* tutorial = TutorialManage::instance;
    const GameManager* manager = GameManager::instance;
    if (!tutorial || !manager || !tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO)) return;
    if (manager->current_area == kTutorialArea && (manager->current_station == kTutorialStation ||
                                                   manager->rebattle_station == kTutorialStation))
        if (UiManager::instance) UiManager::instance->showCampaign(true);
}

void HeroLibrary::showFilterBox(bool show) {
    if (engine::Image* box = filterBox.get()) box->setColor({1.0f, 1.0f, 1.0f, show ? 1.0f : 0.0f});
}

engine::Routine HeroLibrary::reArangeSize(engine::ObjRef<engine::GridLayoutGroup> grid) {
    co_await engine::WaitForEndOfFrame{};
    engine::GridLayoutGroup* layout = grid.get();
    if (!layout) co_return;
    std::int32_t lines = 0;
    std::int32_t perLine = 0;
    GetColumnAndRow(*layout, lines, perLine);
    layout->setChildAlignment(lines > 1 ? engine::TextAnchor::UpperCenter
                                        : engine::TextAnchor::UpperLeft);
}

void HeroLibrary::GetColumnAndRow(const engine::GridLayoutGroup& grid, std::int32_t& column,
                                  std::int32_t& row) {
    const engine::Transform* parent = grid.transform();
    column = 0;
    row = 0;
    if (parent->childCount() == 0) return;
    column = 1;
    row = 1;
    const auto xOf = [parent](int i) {
        return static_cast<const engine::RectTransform*>(parent->getChild(i))->anchoredPosition().x;
    };
    const float firstX = xOf(0);
    bool lineStarted = false;
    for (int i = 1; i < parent->childCount(); ++i) {
        if (xOf(i) == firstX) {
            ++column;
            lineStarted = true;
        } else if (!lineStarted) {
            ++row;
        }
    }
}
