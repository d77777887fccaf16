// The detail screen's display: what it shows of an owned hero or a kind, the stats panel,
// stepping through the roster's lists, the skill box, the attribute-change effect, back and
// reconnection.

#include "heroes/HeroAcademy.h"

#include <algorithm>
#include <cmath>

#include "battle/C_Hero.h"
#include "connection/ConnectionHooks.h"
#include "connection/LoadingManager.h"
#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "heroes/BoxUpChiSo.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/HeroInfoSendUtil.h"
#include "heroes/HeroLibrary.h"
#include "heroes/medalPrf.h"
#include "items/ItemPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/NotiManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shop/SummonScene.h"

HeroAcademy* HeroAcademy::instance = nullptr;

namespace {

constexpr std::int32_t kTutorialLevel = 3;  // below it the hand points at level-up
constexpr std::int32_t kHeroOrder = 7;      // the model's sorting order on this screen

void showLoadingIcon() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
}

void hideLoadingIcon() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

std::string translated(const std::string& term) {
    return GameManager::Translate(term);
}

template <class Map>
std::string textIn(const Map& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

/// The sprite folder + "/" + id; a kind without that id keeps the image as it is.
void showSprite(const engine::ObjRef<engine::Image>& image, std::string_view folder,
                const std::string& id) {
    if (!id.empty()) ui_build::trySpriteWithId(image, folder, id);
}

C_Enum::status currentMode() {
    return GameManager::instance ? GameManager::instance->status : C_Enum::status::no;
}

/// The six shown stats, in the order of the panel.
struct ShownStats {
    float health = 0, strength = 0, intelligence = 0, armor = 0, magicResistance = 0, agility = 0;

    void add(const M_Attribute& attribute) {
        switch (attribute.attr) {
            case 0:
                health += attribute.param;
                break;
            case 1:
                strength += attribute.param;
                break;
            case 2:
                intelligence += attribute.param;
                break;
            case 3:
                strength += attribute.param;
                intelligence += attribute.param;
                break;
            case 4:
                armor += attribute.param;
                break;
            case 5:
                magicResistance += attribute.param;
                break;
            case 6:
                armor += attribute.param;
                magicResistance += attribute.param;
                break;
            case 8:
                agility += attribute.param;
                break;
            default:
                break;  // DEX and ids 9 and above are not on the panel
        }
    }
};

std::string shownNumber(float value) {
    return C_Util::formatMoneyByText(static_cast<std::int64_t>(std::trunc(value)));
}

}  // namespace

void HeroAcademy::Awake() {
    if (!instance) instance = this;
    bindHooks();
}

void HeroAcademy::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    auto& screens = HandleHeroInfo::screens;
    screens.heroLevelUp = {};
    screens.levelUpReleased = {};
    screens.equipped = {};
    screens.equipFailed = {};
    screens.quickEquipFailed = {};
    screens.quickEquipped = {};
    screens.unequipped = {};
    screens.unequipFailed = {};
    screens.quickUnequipFailed = {};
    screens.quickUnequipped = {};
    ConnectionHooks::heroAcademyReconnect = {};
}

void HeroAcademy::bindHooks() {
    const engine::ObjRef<HeroAcademy> self = this;
    auto& screens = HandleHeroInfo::screens;
    screens.heroLevelUp = [self](std::int16_t level) {
        if (HeroAcademy* shown = self.get()) shown->handleHeroLevelUp(level);
    };
    screens.levelUpReleased = [self] {
        if (HeroAcademy* shown = self.get()) shown->isHold = false;
    };
    screens.equipped = [self](const std::string& hash) {
        if (HeroAcademy* shown = self.get()) shown->HandleEquipment(hash);
    };
    screens.unequipped = [self](const std::string& hash) {
        if (HeroAcademy* shown = self.get()) shown->HandleUnequipment(hash);
    };
    screens.quickEquipped = [self](const std::vector<std::pair<std::string, std::string>>& map) {
        if (HeroAcademy* shown = self.get()) shown->handleQuickEquipment(map);
    };
    screens.quickUnequipped = [self] {
        if (HeroAcademy* shown = self.get()) shown->HandleQuickUnEquipment();
    };
    screens.quickEquipFailed = [self] {
        HeroAcademy* shown = self.get();
        if (!shown) return;
        if (engine::Button* button = shown->autoEquip.get()) button->setInteractable(true);
        shown->blockBtn(true);
    };
    const auto slotsBack = [self] {
        if (HeroAcademy* shown = self.get()) shown->showWornSlots();
    };
    screens.equipFailed = slotsBack;
    screens.unequipFailed = slotsBack;
    screens.quickUnequipFailed = [self] {
        HeroAcademy* shown = self.get();
        if (!shown) return;
        shown->blockBtn(true);
        shown->showWornSlots();
    };
    ConnectionHooks::heroAcademyReconnect = [self] {
        if (HeroAcademy* shown = self.get()) shown->onReconnect();
    };
}

void HeroAcademy::OnEnable() {
    showLoadingIcon();
    if (!TutorialManage::instance)
        if (MusicManager* music = MusicManager::Instance()) music->PlayMusicHeroList();
    const C_Enum::status mode = currentMode();
    if (mode == C_Enum::status::user) {
        clickAble = true;
        loadDefaultUI();
    } else if (mode == C_Enum::status::newHero || mode == C_Enum::status::showInfo) {
        clickAble = false;
        is_newhero = mode == C_Enum::status::newHero;
        loadUILibrary(mode);
    } else {
        clickAble = false;
        loadUILibrary(C_Enum::status::library);
    }
    if (GameManager::instance) {
        GameManager::instance->isHeroAcademyScene = true;
        GameManager::instance->buttonSound();
    }
}

void HeroAcademy::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    QuickFunction::removeAllChildren(hrSpine.get());
    for (const auto& slot : items) ui_build::setShown(slot, false);
    ui_build::setShown(btnPrev, true);
    ui_build::setShown(btnNext, true);
    ui_build::setShown(levelUp, true);
    ui_build::setShown(indexPanel, false);
    is_newhero = false;
    stopLevelUp();
}

// ---- Display ----------------------------------------------------------------------------

void HeroAcademy::loadDefaultUI() {
    for (const auto* shown : {&tabBar, &resourceNode, &ItemsNode}) ui_build::setShown(*shown, true);
    ui_build::setShown(skillNode, false);
    ui_build::setShown(boxSkill, false);
    ui_build::setShown(itemsTabOn, true);
    ui_build::setShown(itemsTabOff, false);
    ui_build::setShown(skillsTabOn, false);
    ui_build::setShown(skillsTabOff, true);
    if (GameManager::instance && GameManager::instance->m_HeroCache)
        setData(GameManager::instance->m_HeroCache);
    else
        engine::log::error("hero detail: no hero to show");
}

void HeroAcademy::loadUILibrary(C_Enum::status mode) {
    ui_build::setShown(btnNext, false);
    ui_build::setShown(btnPrev, false);
    ui_build::setShown(levelUp, false);
    for (const auto* hidden : {&ItemsNode, &resourceNode, &tabBar, &boxSkill})
        ui_build::setShown(*hidden, false);
    ui_build::setShown(skillNode, true);
    clickAble = false;
    greyLevelButton("MAX_LEVEL");
    if (GameManager::instance && GameManager::instance->m_Hero)
        setData(GameManager::instance->m_Hero, mode);
    else
        engine::log::error("hero detail: no hero kind to show");
}

void HeroAcademy::showIdentity(const M_Hero& kind, const std::string& id, std::int32_t star) {
    if (medalPrf* medal = heroMedal.get()) medal->setData(star, true);
    ui_build::setText(hrName, kind.name);
    ui_build::setText(hrNickName, translated(id + "_desc"));
    showModel(id);
    ui_build::setShown(heroNode, true);
    showSprite(imgKingdom, "Sprites/Kingdom/65", "65_" + kind.kingdom);
    showSprite(imgClass, "Sprites/heroClass", kind.Class);
    showSprite(imgWeapon, "Sprites/weaponClass", kind.weaponType);
    showSprite(imgElement, "Sprites/Element/65", "65_" + kind.element);
    ui_build::setText(hrKingdom, translated(kind.kingdom));
    ui_build::setText(hrElement, translated(kind.element));
    ui_build::setText(hrClass, translated(textIn(C_Params::Class_Equips, kind.Class)));
    ui_build::setText(hrWeapon, textIn(C_Params::Weapon, kind.weaponType));
}

void HeroAcademy::showModel(const std::string& id) {
    engine::GameObject* holder = hrSpine.get();
    QuickFunction::removeAllChildren(holder);
    const auto path = QuickFunction::pathWithId("Prefabs/Hero", id);
    const engine::Template* model = path ? QuickFunction::getAssetPref(*path) : nullptr;
    engine::Button* tap = heroBtn.get();
    if (!model || !holder) {
        // No model: the area stays empty and there is nothing to tap.
        if (tap) tap->gameObject()->setActive(false);
        return;
    }
    engine::GameObject* made = engine::Instantiate(model, holder->transform());
    C_Hero* fighter = made ? made->getComponentInChildren<C_Hero>() : nullptr;
    if (fighter) fighter->SetOIL(kHeroOrder);
    if (!tap) return;
    tap->gameObject()->setActive(true);
    tap->onClick().removeAll();
    const engine::ObjRef<C_Hero> shown = fighter;
    tap->onClick().add([self = engine::ObjRef<HeroAcademy>(this), shown] {
        if (HeroAcademy* screen = self.get()) screen->onHeroBtn(shown.get());
    });
    if (is_newhero && fighter) fighter->playRandomEffect();
}

void HeroAcademy::onHeroBtn(C_Hero* hero) {
    if (hero) hero->playRandomEffect();
}

void HeroAcademy::showSkillIcons(const M_Hero& kind) {
    const auto& kindSkills = *kind.skills;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const bool used = i < kindSkills.size();
        if (engine::Image* icon = skills[i].get()) {
            if (engine::Transform* frame = icon->transform()->parent())
                if (engine::Transform* slot = frame->parent()) slot->gameObject()->setActive(used);
        }
        if (used) ui_build::trySpriteWithId(skills[i], "Sprites/Skills", kindSkills[i].sId);
    }
}

void HeroAcademy::setData(const std::shared_ptr<M_HeroCache>& hero) {
    Clevel = 0;
    m_HeroCache = hero;
    if (!hero) return;
    oldLevel = hero->level;
    const M_Hero* kind = hero->getBaseInfo();
    if (!kind) {
        engine::log::error("hero detail: no kind ", hero->id, " for hero ", hero->hash);
        hideLoadingIcon();
        return;
    }
    showIdentity(*kind, hero->id, hero->star);
    if (C_HeroLH* avatar = hrAva.get()) avatar->Set(hero, false);
    ui_build::setText(power, C_Util::formatMoneyByText(hero->power));
    ui_build::setText(lv, C_Util::formatMoneyByText(hero->level));
    reCalcHeroStat();
    showLevelButton();
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        const auto worn = hero->listItem.find(static_cast<std::int32_t>(slot));
        if (worn != hero->listItem.end() && worn->second) {
            showSlot(static_cast<std::int32_t>(slot), worn->second);
        } else {
            ui_build::setShown(items[slot], false);
        }
    }
    showSkillIcons(*kind);
    updateMoney(false);
    hideLoadingIcon();
    guideHeroTutorial();
    if (currentMode() == C_Enum::status::user) bindBadges();
    hideLoadingIcon();
}

void HeroAcademy::showLevelButton() {
    const M_HeroCache& hero = *m_HeroCache;
    if (hero.level >= levelCap()) {
        clickAble = false;
        greyLevelButton("MAX_LEVEL");
    } else if (hero.blessing) {
        clickAble = false;
        greyLevelButton("Blessed");
    } else {
        clickAble = true;
        if (engine::Button* button = levelUp.get())
            if (auto* image = button->gameObject()->getComponent<engine::Image>())
                image->setMaterialName({});
        ui_build::setText(levelUpLabel, translated("Thang_cap"));
    }
}

void HeroAcademy::greyLevelButton(const char* term) {
    if (engine::Button* button = levelUp.get())
        if (auto* image = button->gameObject()->getComponent<engine::Image>())
            image->setMaterialName(kGreyMaterial);
    if (term) ui_build::setText(levelUpLabel, translated(term));
}

std::int32_t HeroAcademy::levelCap() const {
    const GameManager* manager = GameManager::instance;
    const std::int32_t* cap =
        manager && m_HeroCache ? manager->HeroMaxLevelConfig.find(m_HeroCache->star) : nullptr;
    return cap ? *cap : std::numeric_limits<std::int32_t>::max();
}

void HeroAcademy::showSlot(std::int32_t slot, const std::shared_ptr<M_ItemCache>& item) {
    engine::GameObject* object = items[static_cast<std::size_t>(slot)].get();
    if (!object) return;
    object->transform()->setLocalScale(kShownSlotScale);
    object->setActive(true);
    if (auto* cell = object->getComponent<ItemPrefab>())
        cell->setData(item, false, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    auto* tap = object->getComponent<engine::Button>();
    if (!tap) return;
    tap->onClick().removeAll();
    const engine::ObjRef<HeroAcademy> self = this;
    tap->onClick().add([self, slot] {
        HeroAcademy* shown = self.get();
        if (!shown) return;
        shown->Cpos = slot;
        ui_build::setShown(shown->ListItemBox, false);
        ui_build::setShown(shown->itemInfo, false);  // shown again: it fills itself anew
        ui_build::setShown(shown->itemInfo, true);
    });
}

void HeroAcademy::guideHeroTutorial() {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial || tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO) || !m_HeroCache) return;
    const std::span<engine::GameObject* const> none;
    if (m_HeroCache->level < kTutorialLevel) {
        if (engine::Button* button = levelUp.get())
            tutorial->ShowHandTut(button->gameObject(), none);
        return;
    }
    if (m_HeroCache->listItem.empty()) {
        if (engine::Button* button = autoEquip.get())
            tutorial->ShowHandTut(button->gameObject(), none);
        return;
    }
    const auto weapon = m_HeroCache->listItem.find(0);
    if (weapon != m_HeroCache->listItem.end() && weapon->second && weapon->second->hasGem()) {
        tutorial->UpdateListTutSuccess(static_cast<std::int32_t>(C_Enum::TUTORIAL::HERO));
    } else {
        ui_build::setShown(itemInfo, true);
    }
}

void HeroAcademy::bindBadges() {
    const std::string root = "hero_acadamy#" + m_HeroCache->hash;
    const std::string quick = root + "#hero_equip_quick";
    if (C_Node* badge = notiEquipQ.get()) badge->Init(quick, root, false);
    NotiManager* tree = NotiManager::instance;
    if (tree) tree->UpdateTree(quick, root);
    for (std::size_t n = 0; n < kSlots; ++n) {
        const std::string slot = root + "#hero_slot_" + std::to_string(n);
        if (C_Node* badge = notiEquips[n].get()) badge->Init(slot, root, false);
        if (!tree) continue;
        tree->UpdateTree(slot, root);
        tree->UpdateTree(slot + "#better_equip", quick);
        tree->UpdateTree(slot + "#better_equip", slot);
        tree->UpdateTree(slot + "#better_gem", slot);
    }
}

void HeroAcademy::setData(const std::shared_ptr<M_Hero>& kind, C_Enum::status mode) {
    m_hero = kind;
    if (!kind) return;
    showIdentity(*kind, kind->id, kind->star);
    if (C_HeroLH* avatar = hrAva.get()) avatar->Set(*kind, mode);
    const M_Hero* numbers = nullptr;
    std::int32_t level = kind->level;
    if (mode == C_Enum::status::newHero || mode == C_Enum::status::showInfo) {
        numbers = kind.get();
    } else if (mode == C_Enum::status::library && GameManager::instance) {
        const auto* best = GameManager::instance->MaxStatHero.find(kind->id);
        numbers = best ? best->get() : nullptr;
        const auto* cap = GameManager::instance->HeroMaxLevelConfig.find(kind->maxStar);
        level = cap ? *cap : level;
    }
    if (numbers) {
        ui_build::setText(power, shownNumber(static_cast<float>(numbers->power)));
        ui_build::setText(lv, shownNumber(static_cast<float>(level)));
        ui_build::setText(hp, shownNumber(numbers->health));
        ui_build::setText(str, shownNumber(numbers->strength));
        ui_build::setText(inte, shownNumber(numbers->intelligence));
        ui_build::setText(arm, shownNumber(numbers->armor));
        ui_build::setText(mr, shownNumber(numbers->magicResistance));
        ui_build::setText(agi, shownNumber(numbers->agility));
    }
    showSkillIcons(*kind);
    hideLoadingIcon();
}

void HeroAcademy::reCalcHeroPower() {
    if (!m_HeroCache) return;
    m_HeroCache->calcPower();
    ui_build::setText(power, C_Util::formatMoneyByText(m_HeroCache->power));
    reCalcHeroStat();
}

void HeroAcademy::reCalcHeroStat() {
    if (!m_HeroCache) return;
    const M_HeroCache& hero = *m_HeroCache;
    ShownStats stats{hero.health, hero.strength,        hero.intelligence,
                     hero.armor,  hero.magicResistance, hero.agility};
    for (const auto& item : hero.getListItem()) {
        for (const M_Attribute& attribute : item->getListAtrr()) stats.add(attribute);
        for (const auto& gem : *item->ListNgoc)
            for (const M_Attribute& attribute : gem->getListAttr()) stats.add(attribute);
    }
    ui_build::setText(hp, shownNumber(stats.health));
    ui_build::setText(str, shownNumber(stats.strength));
    ui_build::setText(inte, shownNumber(stats.intelligence));
    ui_build::setText(arm, shownNumber(stats.armor));
    ui_build::setText(mr, shownNumber(stats.magicResistance));
    ui_build::setText(agi, shownNumber(stats.agility));
}

// ---- Navigation and the skill box -------------------------------------------------------

namespace {

/// The neighbour of `shown` in `list` by `step` (+1 or -1), wrapping at both ends; a record
/// not in the list counts as position -1.
template <class T>
std::shared_ptr<T> neighbour(const std::vector<std::shared_ptr<T>>& list,
                             const std::shared_ptr<T>& shown, int step) {
    if (list.empty()) return {};
    const auto found = std::find(list.begin(), list.end(), shown);
    const long position = found == list.end() ? -1 : found - list.begin();
    const long size = static_cast<long>(list.size());
    long next = position + step;
    if (next >= size) next = 0;
    if (next < 0) next = size - 1;
    return list[static_cast<std::size_t>(next)];
}

}  // namespace

void HeroAcademy::destroyEffects() {
    QuickFunction::removeAllChildren(attrNode.get());
}

void HeroAcademy::nextHero() {
    destroyEffects();
    ui_build::setShown(indexPanel, false);  // it showed the hero being left
    showLoadingIcon();
    const HeroLibrary* roster = HeroLibrary::instance;
    if (!roster) {
        hideLoadingIcon();
        return;
    }
    if (currentMode() == C_Enum::status::user) {
        setData(neighbour(roster->ListFilter, m_HeroCache, +1));
        return;
    }
    setData(neighbour(roster->listFilterLibrary, m_hero, +1), C_Enum::status::library);
    ui_build::setShown(boxSkill, false);
}

void HeroAcademy::prevHero() {
    destroyEffects();
    ui_build::setShown(indexPanel, false);  // it showed the hero being left
    showLoadingIcon();
    const HeroLibrary* roster = HeroLibrary::instance;
    if (!roster) {
        hideLoadingIcon();
        return;
    }
    if (currentMode() == C_Enum::status::user) {
        setData(neighbour(roster->ListFilter, m_HeroCache, -1));
        return;
    }
    setData(neighbour(roster->listFilterLibrary, m_hero, -1), C_Enum::status::library);
    ui_build::setShown(boxSkill, false);
}

const M_Hero* HeroAcademy::shownKind() const {
    if (currentMode() == C_Enum::status::user)
        return m_HeroCache ? m_HeroCache->getBaseInfo() : nullptr;
    return m_hero.get();
}

void HeroAcademy::showSkillDesc(std::int32_t skill) {
    engine::GameObject* box = boxSkill.get();
    if (box && !box->activeSelf()) {
        box->setActive(true);
    } else if (box && skill == Cskill) {
        box->setActive(false);
        for (const auto& icon : skills)
            if (engine::Image* image = icon.get())
                if (engine::Transform* slot = image->transform()->parent()->parent())
                    if (slot->childCount() > 2) slot->getChild(2)->gameObject()->setActive(false);
        return;
    }
    setSkillText(skill);
}

void HeroAcademy::setSkillText(std::int32_t skill) {
    const M_Hero* kind = shownKind();
    if (!kind || skill < 0 || static_cast<std::size_t>(skill) >= kind->skills->size()) return;
    const auto index = static_cast<std::size_t>(skill);
    const M_Skill& shown = (*kind->skills)[index];
    std::int32_t level = shown.sLevel;
    if (currentMode() == C_Enum::status::user && m_HeroCache &&
        index < m_HeroCache->listSkill.size())
        level = m_HeroCache->listSkill[index].levels;
    ui_build::setText(skillName, shown.sName + " (Lv." + std::to_string(level) + ")");
    ui_build::setText(skillDesc, shown.sDesc.empty() ? std::string() : translated(shown.sDesc[0]));
    Cskill = skill;
    for (std::size_t i = 0; i < skills.size(); ++i)
        if (engine::Image* image = skills[i].get())
            if (engine::Transform* slot = image->transform()->parent()->parent())
                if (slot->childCount() > 2) slot->getChild(2)->gameObject()->setActive(i == index);
}

// ---- The attribute-change effect --------------------------------------------------------

void HeroAcademy::showAttrChangeEffect(std::vector<M_Attribute>& list, bool down) {
    if (down) {
        for (M_Attribute& attribute : list) attribute.param = -attribute.param;
    } else {
        if (engine::Animator* animator = powerUp.get()) animator->SetTrigger("powerUp");
        if (engine::Animator* animator = heroUp.get()) animator->SetTrigger("PowerUp");
    }
    engine::GameObject* holder = attrNode.get();
    engine::GameObject* layout =
        holder ? engine::Instantiate(attrLayoutPrf, holder->transform()) : nullptr;
    if (!layout) return;
    for (std::size_t i = 0; i < std::min(kEffectLines, list.size()); ++i) {
        engine::GameObject* line = engine::Instantiate(attrPrf, layout->transform());
        if (auto* box = line ? line->getComponent<BoxUpChiSo>() : nullptr) box->SetData(list[i]);
    }
}

std::vector<M_Attribute> HeroAcademy::getListItemAttr(
    const std::vector<std::shared_ptr<M_ItemCache>>& list) {
    std::vector<M_Attribute> merged;
    for (const auto& item : list)
        if (item) mergeAttr(merged, item->getListAtrr());
    return merged;
}

std::vector<M_Attribute>& HeroAcademy::mergeAttr(std::vector<M_Attribute>& list1,
                                                 const std::vector<M_Attribute>& list2) {
    for (const M_Attribute& attribute : list2) {
        const auto same = std::find_if(list1.begin(), list1.end(), [&](const M_Attribute& held) {
            return held.attr == attribute.attr;
        });
        if (same != list1.end()) {
            same->param += attribute.param;
        } else {
            list1.push_back(attribute);
        }
    }
    return list1;
}

// ---- Leaving and reconnection -----------------------------------------------------------

void HeroAcademy::onBack() {
    destroyEffects();
    UiManager* router = UiManager::instance;
    const C_Enum::status mode = currentMode();
    if (mode == C_Enum::status::newHero || mode == C_Enum::status::showInfo) {
        if (router) {
            router->showHeroAcademy(false);
            router->showHeroLibrary(false);
        }
        SummonScene* reveal = SummonScene::instance;
        if (reveal && reveal->gameObject()->activeInHierarchy()) {
            if (engine::Button* open = reveal->OpenBtn.get()) open->setInteractable(true);
            if (router) router->showTarven(true);
            if (mode == C_Enum::status::newHero) {
                if (!reveal->listNewHero.empty())
                    reveal->listNewHero.erase(reveal->listNewHero.begin());
                reveal->checkNewHero();
            }
        }
        return;
    }
    if (router) router->showHeroAcademy(false);
    HeroLibrary* roster = HeroLibrary::instance;
    if (mode == C_Enum::status::fragment) {
        if (router) router->showHeroLibrary(false);
    } else if (roster && roster->gameObject()->activeInHierarchy()) {
        if (mode == C_Enum::status::library) {
            roster->onHeroLibrary();
        } else {
            roster->onHeroOwned();
        }
    }
}

void HeroAcademy::onReconnect() {
    if (m_HeroCache) {
        m_HeroCache->level = oldLevel;
        reCalcHeroPower();
        reCalcHeroStat();
        setData(m_HeroCache);
    }
    CacheManager::Heros.CheckBlessingLevel();
    if (GameManager::instance)
        GameManager::instance->showNoti(translated("level_up_lost_connection"), false);
}

void HeroAcademy::blockBtn(bool block) {
    for (const auto* button : {&btnNext, &btnPrev, &backBtn})
        if (engine::Button* target = button->get()) target->setInteractable(block);
}

void HeroAcademy::viewlistItembyPos(std::int32_t slot) {
    Cpos = slot;
    ui_build::setShown(ListItemBox, true);
}

void HeroAcademy::testRequest() {
    HeroInfoSendUtil::testRequest();
}
