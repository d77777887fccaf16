/*
 * Runs the garden screen: it shows the server's garden answer, offers the next slot and applies
 * blessing and removal replies. OnEnable() sends the load request, and the answer returns through
 * MirageHandle::screen to SetDataGuiScene(), which fills the stands, cells and counter. A tap
 * travels from a cell to ExecuseOnTouch(), which opens a box whose confirm sends a request. Lists
 * and cells change only when the reply comes: a hero then moves between m_lstMineHero and
 * m_lstItemBless, and CacheManager::Heros is told. Awake() makes the cells first, because
 * everything else finds them by position.
 */
#include "modes/blessing/MirageUI.h"

#include <algorithm>

#include "battle/C_Hero.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/M_Character.h"
#include "data/QuickFunction.h"
#include "modes/blessing/BoxSelectHero.h"
#include "modes/blessing/ItemAddHero.h"
#include "modes/blessing/MirageBoxes.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/UiManager.h"

MirageUI* MirageUI::instance = nullptr;

namespace {

constexpr std::string_view kOlive = "MON1019";
constexpr std::string_view kDiamond = "MON1000";
constexpr int kStandOrderInLayer = 6;

// Returns null when the box is gone, so callers can show and fill it in one `if`. The box is
// already active when its data is set.
template <class Box>
Box* showBox(const engine::ObjRef<Box>& box) {
    Box* shown = box.get();
    if (shown) shown->gameObject()->setActive(true);
    return shown;
}

// The level is a separate argument because the callers differ: an occupied cell shows the blessed
// level, while a hero returning to the owned list gets its own.
std::shared_ptr<M_Character> heroOf(const M_ItemBlessing& record, std::int32_t level) {
    auto hero = std::make_shared<M_Character>();
    hero->type = C_Enum::CharacterType::Hero;
    hero->id = record.id;
    hero->star = record.star;
    hero->level = level;
    hero->oldLevel = record.old_level;
    hero->hash = record.hashHero;
    hero->UpdateConfig();
    return hero;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void MirageUI::Awake() {
    if (!instance) instance = this;
    // The hooks capture nothing and look up `instance` at each call, so a reply that comes after
    // the screen is gone is dropped instead of reaching a dead object. Their order must match the
    // members of Screen.
    MirageHandle::screen = {
        [](const MirageGardenData& data) {
            if (instance) instance->SetDataGuiScene(data);
        },
        [](const std::string& hash, std::int16_t level, std::int16_t star) {
            if (instance) instance->HandleBlessing(hash, level, star);
        },
        [](const std::string& hash) {
            if (instance) instance->RemoveHero(hash);
        },
        [](std::int16_t position, std::int32_t kind) {
            if (instance) instance->UpdateSlotUI(position, kind);
        },
        [](std::int32_t mirage, std::int32_t diamond) {
            if (instance) instance->OpenSlotMirageGarden(mirage, diamond);
        },
    };
    makeCells();
    if (GameManager::instance) {
        updateMoney();
        // Without this the price lists stay empty, and the code that offers a slot checks for that
        // before it reads a price.
        m_costBlessing = GameManager::instance->dictCostBlessing;
    }
}

// Asks for fresh data each time the screen is shown. The stands are emptied at once so that
// figures from the last visit do not remain while the answer is on its way.
void MirageUI::OnEnable() {
    MirageSendUtil::RequestLoadSceneBlessing();
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicMirage();
    emptyStands();
    if (engine::ScrollRect* grid = scroll.get()) grid->setVerticalNormalizedPosition(1.0f);
}

void MirageUI::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void MirageUI::OnDestroy() {
    // Only the registered screen may clear the hooks; destroying a second one must not cut off the
    // first from its replies.
    if (instance != this) return;
    instance = nullptr;
    MirageHandle::screen = {};
}

void MirageUI::makeCells() {
    for (const auto& old : lstBlessingUI)
        if (ItemAddHero* slot = old.get()) engine::Destroy(slot->gameObject());
    lstBlessingUI.clear();
    lstBlessingUI.reserve(sizeMaxBag);
    for (std::int32_t i = 0; i < sizeMaxBag; ++i) {
        engine::GameObject* made =
            itemAddHeroPrefab ? engine::Instantiate(itemAddHeroPrefab, contentListBlessing.get())
                              : nullptr;
        // A failed cell still takes its place as an empty reference, since the list index is the
        // slot position. Skipping it would shift all later cells by one.
        lstBlessingUI.emplace_back(made ? made->getComponent<ItemAddHero>() : nullptr);
    }
}

// ---- Prices and money -------------------------------------------------------------------

std::int64_t MirageUI::balance(std::string_view idMoney) {
    return CacheManager::Moneys.heldAmount(idMoney);
}

// The pointer leads into m_costBlessing and holds only while that list is unchanged. An unknown
// currency or an index outside the list gives null.
const std::int32_t* MirageUI::price(std::string_view idMoney, std::int32_t index) const {
    const M_CostBlessing* list = m_costBlessing.find(idMoney);
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->cost.size())) return nullptr;
    return &list->cost[static_cast<std::size_t>(index)];
}

// Both lists must have a price left, whichever currency will pay. With 5 olive prices, counts 0 to
// 3 pass and 4 does not. The signed cast matters for an empty list: its limit becomes -1, where an
// unsigned size would wrap to a huge number.
bool MirageUI::isNextSlotOffered() const {
    const M_CostBlessing* olive = m_costBlessing.find(kOlive);
    const M_CostBlessing* diamond = m_costBlessing.find(kDiamond);
    if (!olive || !diamond) return false;
    // A list of n prices offers its first n - 1.
    return m_countMirage < static_cast<std::int32_t>(olive->cost.size()) - 1 &&
           m_countDiamond < static_cast<std::int32_t>(diamond->cost.size()) - 1;
}

bool MirageUI::canPayNextWithOlive() const {
    const std::int32_t* olivePrice = price(kOlive, m_countMirage);
    return olivePrice && balance(kOlive) >= *olivePrice;
}

// Rounds down twice: 59.9 seconds count as 59, and the division then drops an unfinished price
// step. Less than one whole step costs 0.
std::int32_t MirageUI::skipCooldownPrice(float secondsLeft) {
    return static_cast<std::int32_t>(secondsLeft) / C_Params::TIME_PER_COST_COOLDOWN;
}

void MirageUI::updateMoney() {
    if (engine::Text* text = txtDiamond.get())
        text->setText(C_Util::formatMoneyByText(balance(kDiamond)));
    if (engine::Text* text = txtMirageEssence.get())
        text->setText(C_Util::formatMoneyByText(balance(kOlive)));
}

// ---- The garden answer ------------------------------------------------------------------

void MirageUI::sortMineHeroes() {
    // Level decides first, then star, then power: level 200 with 5 stars comes before level 180
    // with 9. The sort is stable, so heroes equal in all three keep their order. Entries must not
    // be null.
    std::stable_sort(m_lstMineHero.begin(), m_lstMineHero.end(), [](const auto& a, const auto& b) {
        if (a->level != b->level) return a->level > b->level;
        if (a->star != b->star) return a->star > b->star;
        return a->power > b->power;
    });
}

void MirageUI::emptyStands() {
    for (const auto& stand : posBL) {
        engine::Transform* place = stand.get();
        if (!place) continue;
        // At once: a second answer in the same frame must not add a second figure.
        while (!place->children().empty())
            engine::DestroyImmediate(place->children().front()->gameObject());
    }
}

// The stand index is not checked here, so the caller must keep it below the size of posBL. A hero
// whose figure cannot be found gets the T1011 figure, and only if that is missing too does the
// stand stay empty.
void MirageUI::InitCharacterObj(const std::shared_ptr<M_Character>& hero, std::int32_t stand) {
    engine::Transform* place = posBL[static_cast<std::size_t>(stand)].get();
    if (!place || !hero) return;
    const auto path = QuickFunction::pathWithId("Prefabs/Hero", hero->id);
    const engine::Template* figure = path ? QuickFunction::getAssetPref(*path) : nullptr;
    if (!figure) figure = QuickFunction::getAssetPref("Prefabs/Hero/T1011");
    if (!figure) {
        engine::log::error("garden: no figure for hero ", hero->id);
        return;
    }
    engine::GameObject* made = engine::Instantiate(figure, place);
    if (C_Hero* fighter = made ? made->getComponent<C_Hero>() : nullptr) {
        fighter->SetCharater(*hero, false, false);
        fighter->SetOIL(kStandOrderInLayer);
    }
}

void MirageUI::SetDataGuiScene(const MirageGardenData& garden) {
    m_lstBestHero = garden.bestHeroes;
    m_lstMineHero = garden.mineHeroes;
    sortMineHeroes();
    m_currentBagHero = garden.currentBagHero;
    m_countMirage = garden.countMirage;
    m_countDiamond = garden.countDiamond;

    // The price may be dereferenced because canPayNextWithOlive() is true only when it exists. The
    // 0 means no diamond price, so the box asks for olive branches alone.
    if (!m_costBlessing.empty() && isNextSlotOffered() && canPayNextWithOlive())
        ShowDialogConfirmUnlock(*price(kOlive, m_countMirage), 0);

    emptyStands();
    const std::size_t stands = std::min<std::size_t>(m_lstBestHero.size(), size);
    for (std::size_t i = 0; i < stands; ++i)
        InitCharacterObj(m_lstBestHero[i], static_cast<std::int32_t>(i));

    const std::int32_t slots = std::min(garden.maxBagHero, sizeMaxBag);
    for (std::int32_t position = 0; position < slots; ++position) {
        // With 3 open slots of 6, positions 0 to 2 become free, 3 is the next to unlock, and 4 and
        // 5 are locked.
        const std::int32_t kind = position < m_currentBagHero    ? ItemAddHero::kFree
                                  : position == m_currentBagHero ? ItemAddHero::kNext
                                                                 : ItemAddHero::kLocked;
        UpdateSlotUI(position, kind);
    }
    // Has to come after the loop, which marks all open slots free; the records then turn some of
    // those into occupied or cooling cells.
    LoadHeroBlessing(garden.slots);
}

// Replaces the list of blessed heroes. A cooling slot sets up its cell but is not added, so the
// counter leaves it out: 2 heroes and 1 cooldown in 5 open slots read "2/5".
void MirageUI::LoadHeroBlessing(const std::vector<M_ItemBlessing>& records) {
    m_lstItemBless.clear();
    for (const M_ItemBlessing& record : records) {
        ItemAddHero* slot = cell(record.position);
        if (record.time > 0) {
            if (slot) {
                bindCell(*slot, record.position, ItemAddHero::kCooling);
                slot->ItemRemoveHero(static_cast<float>(record.time));
            }
            continue;
        }
        if (slot) {
            slot->SetDataItem(record, heroOf(record, record.level));
            bindCell(*slot, record.position, ItemAddHero::kOccupied);
        }
        m_lstItemBless.push_back(record);
    }
    writeCounter();
}

// Has to be called after each change to m_lstItemBless or m_currentBagHero, as the text does not
// follow them by itself.
void MirageUI::writeCounter() {
    if (engine::Text* text = txtCountSlot.get())
        text->setText(std::to_string(m_lstItemBless.size()) + "/" +
                      std::to_string(m_currentBagHero));
}

// ---- Cells ------------------------------------------------------------------------------

ItemAddHero* MirageUI::cell(std::int32_t position) const {
    if (position < 0 || position >= static_cast<std::int32_t>(lstBlessingUI.size())) return nullptr;
    return lstBlessingUI[static_cast<std::size_t>(position)].get();
}

void MirageUI::bindCell(ItemAddHero& slot, std::int32_t position, std::int32_t kind) {
    slot.SetPosition(position, kind);
    slot.SetCallback([](std::int32_t at, std::int32_t type) {
        if (instance) instance->ExecuseOnTouch(at, type);
    });
}

// Changes the look only for the free, next and locked kinds. For cooling it merely rebinds the
// tap, and the caller starts the cooldown itself.
void MirageUI::UpdateSlotUI(std::int32_t position, std::int32_t kind) {
    ItemAddHero* slot = cell(position);
    if (!slot) return;
    if (kind == ItemAddHero::kFree) slot->SetItemReadyBless();
    if (kind == ItemAddHero::kNext) slot->SetItemReadyUnlock();
    if (kind == ItemAddHero::kLocked) slot->SetLockItem();
    bindCell(*slot, position, kind);
}

// Chooses the answer to a tap by the kind bound to the cell, so a cell must be rebound whenever
// its state changes. An occupied cell falls to the default and does nothing here.
void MirageUI::ExecuseOnTouch(std::int32_t position, std::int32_t kind) {
    ENGINE_LOG_DEV("garden slot ", position, " tapped, kind ", kind);
    switch (kind) {
        case ItemAddHero::kFree:
            if (BoxSelectHero* picker = boxSelectHero.get()) {
                picker->SetPosition(position);
                showBox(boxSelectHero);
            }
            return;
        case ItemAddHero::kNext: {
            if (m_costBlessing.empty()) return;
            if (!isNextSlotOffered()) {
                if (GameManager::instance) GameManager::instance->showNoti("5000", false);
                return;
            }
            const std::int32_t olivePrice = *price(kOlive, m_countMirage);
            const bool short_ = balance(kOlive) < olivePrice;
            // isNextSlotOffered() has just confirmed that both counts are below their list ends,
            // which is why neither price is tested for null. Diamonds are quoted only when the
            // olive balance falls short: with a price of 30, a balance of 30 passes 0 and 29
            // passes the diamond price.
            ShowDialogConfirmUnlock(olivePrice, short_ ? *price(kDiamond, m_countDiamond) : 0);
            return;
        }
        case ItemAddHero::kLocked:
            if (GameManager::instance)
                GameManager::instance->showNoti(GameManager::Translate("ERR_S1014"), true);
            return;
        case ItemAddHero::kCooling: {
            ItemAddHero* slot = cell(position);
            // The cooldown may have run out since the cell was bound; there is nothing left to
            // skip then.
            if (!slot || slot->clock <= 0.0f) return;
            if (BoxRemoveCooldown* box = showBox(boxRemoveCooldown))
                box->SetTextNotice(skipCooldownPrice(slot->clock), position);
            return;
        }
        default:
            return;
    }
}

void MirageUI::ShowDialogConfirmUnlock(std::int32_t olivePrice, std::int32_t diamondPrice) {
    if (BoxConfirmUnlock* box = showBox(boxConfirmUnlock))
        box->SetTextNotice(olivePrice, diamondPrice, m_currentBagHero);
}

// ---- Replies ----------------------------------------------------------------------------

void MirageUI::OpenSlotMirageGarden(std::int32_t countMirage, std::int32_t countDiamond) {
    m_countMirage = countMirage;
    m_countDiamond = countDiamond;
    // m_currentBagHero is still the old count here, which is also the position of the slot just
    // opened. With 3 open, cell 3 becomes free, cell 4 becomes the next one, and the count then
    // rises to 4. Raising it earlier would shift both cells.
    UpdateSlotUI(m_currentBagHero, ItemAddHero::kFree);
    if (m_currentBagHero + 1 < static_cast<std::int32_t>(lstBlessingUI.size()))
        UpdateSlotUI(m_currentBagHero + 1, ItemAddHero::kNext);
    ++m_currentBagHero;
    writeCounter();
}

// Searches only the heroes that can still be blessed; one that is already in a slot has left this
// list and gives null.
std::shared_ptr<M_Character> MirageUI::GetCharacterByHash(std::string_view hash) const {
    const auto found = std::find_if(m_lstMineHero.begin(), m_lstMineHero.end(),
                                    [hash](const auto& hero) { return hero->hash == hash; });
    return found == m_lstMineHero.end() ? nullptr : *found;
}

void MirageUI::HandleBlessing(const std::string& hashH, std::int16_t level, std::int16_t star) {
    BoxSelectHero* picker = boxSelectHero.get();
    // The slot position is taken from the picker because the hook passes only hash, level and
    // star. Without a picker it is -1, for which cell() finds nothing.
    const std::int32_t position = picker ? picker->GetPosition() : -1;
    if (picker) picker->gameObject()->setActive(false);
    const std::shared_ptr<M_Character> hero = GetCharacterByHash(hashH);
    if (!hero) return;

    M_ItemBlessing record;
    record.id = hero->id;
    record.hashHero = hero->hash;
    record.position = static_cast<std::int16_t>(position);
    record.star = star;
    record.level = level;
    // Must be read before hero->level is overwritten below. With own level 120 and blessed level
    // 240, the record keeps 240 and 120, the hero ends with level 240 and oldLevel 120, and the
    // result box shows 120 to 240.
    record.old_level = static_cast<std::int16_t>(hero->level);
    m_lstItemBless.push_back(record);
    // Compares pointers, so exactly this entry goes; the local `hero` keeps the object alive for
    // the cell and the result box.
    std::erase(m_lstMineHero, hero);

    const std::int32_t ownLevel = hero->level;
    hero->oldLevel = ownLevel;
    writeCounter();
    hero->level = level;
    CacheManager::Heros.SetBlessingHero(hashH, true, level);

    if (ItemAddHero* slot = cell(position)) {
        slot->SetDataItem(record, hero);
        bindCell(*slot, position, ItemAddHero::kOccupied);
    }
    if (BoxResultBlessing* result = showBox(boxBlessResult))
        result->SetDataBox(hero, ownLevel, level);
}

void MirageUI::ConfirmRemoveBlessingHero(const std::shared_ptr<M_Character>& hero) {
    ENGINE_LOG_DEV("garden: remove blessing of ", hero->hash, " (", hero->id, " Lv.", hero->level,
                   ", own Lv.", hero->oldLevel, ")");
    if (BoxReverseHero* box = showBox(boxReverseHero)) box->SetDataBox(hero);
}

void MirageUI::RemoveHero(const std::string& hashH) {
    const auto found = std::find_if(m_lstItemBless.begin(), m_lstItemBless.end(),
                                    [&](const M_ItemBlessing& r) { return r.hashHero == hashH; });
    // An unknown or repeated removal stops here, before a cell or the cache is touched.
    if (found == m_lstItemBless.end()) return;
    // A copy, because erase() below invalidates `found` while the record is still needed to
    // rebuild the hero.
    const M_ItemBlessing record = *found;
    UpdateSlotUI(record.position, ItemAddHero::kCooling);
    if (ItemAddHero* slot = cell(record.position)) slot->ItemRemoveHero(kRemovedCooldownSeconds);
    m_lstItemBless.erase(found);

    const auto owned = CacheManager::Heros.Get(hashH);
    // The cached hero is preferred as the source of the own level, and the record serves when the
    // hero is not cached. It is read before SetBlessingHero() updates the cache at the end.
    const std::int32_t ownLevel = owned ? owned->oldLevel : record.old_level;
    auto hero = heroOf(record, ownLevel);
    hero->oldLevel = ownLevel;
    // The record holds no power, so the returning hero sorts behind others of equal level and star
    // that have some, until the next garden answer replaces the list.
    hero->power = 0;
    m_lstMineHero.push_back(std::move(hero));
    sortMineHeroes();
    writeCounter();
    CacheManager::Heros.SetBlessingHero(hashH, false, ownLevel);
}

// ---- Buttons ----------------------------------------------------------------------------

void MirageUI::ShowBoxInfo() {
    if (engine::GameObject* info = nodeInfo.get()) info->setActive(true);
}

// Leaves the closing to UiManager instead of hiding this object directly.
void MirageUI::OnBack() {
    if (UiManager::instance) UiManager::instance->showMirageGarden(false);
}
