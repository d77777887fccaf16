#pragma once
// The hero detail screen: one owned hero (GameManager::status user) with its level-up button,
// eight equipment slots and skills, or a hero kind (catalogue, just summoned, shown for
// information, from a fragment). The roster and the summoning screens set
// GameManager::m_HeroCache or m_Hero and the mode, then open it through UiManager.
//
// Sections, one file each: the display, navigation, skills, stats and back/reconnection
// (HeroAcademy.cpp); level-up by holding or tapping, one 16003 per burst
// (HeroAcademyLevelUp.cpp); equipping, quick equip and quick unequip
// (HeroAcademyEquipment.cpp); the widget tree (HeroAcademyTemplate.cpp).
//
// The shown hero is the cache's own record, so a level or an item changed here is the
// cache's. `instance` is set at creation and cleared at destruction; the hero replies reach
// the screen through HandleHeroInfo::screens while it exists. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/M_ItemCache.h"
#include "heroes/M_Attribute.h"
#include "heroes/M_Hero.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"
#include "shell/C_Enum.h"

namespace engine {
class Animator;
class Button;
class Image;
class Template;
class Text;
}  // namespace engine
class C_Hero;
class C_HeroLH;
class C_Node;
class medalPrf;

class HeroAcademy : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/HeroAcademy";
    static constexpr const char* kGold = "MON1001";
    static constexpr const char* kMerit = "MON1002";
    static constexpr const char* kElixir = "MON1003";
    static constexpr const char* kGreyMaterial = "Grey";
    static constexpr float kFirstStepSeconds = 0.5f;  // hold time of the first step
    static constexpr float kStepSeconds = 0.15f;      // hold time between later steps
    static constexpr float kTapSeconds = 0.25f;       // a shorter press is a tap
    static constexpr float kBurstSeconds = 0.5f;      // a tap burst is sent this long after
    static constexpr float kUnequipHideSeconds = 0.5f;
    static constexpr std::size_t kSlots = 8;
    static constexpr std::size_t kEffectLines = 4;
    /// A shown slot's scale; a flat z would make the slot's touch area degenerate.
    static constexpr engine::Vec3 kShownSlotScale{1.0f, 1.0f, 1.0f};

    static HeroAcademy* instance;

    // Screen objects (bound by the template).
    engine::ObjRef<engine::GameObject> hrSpine;  // the model holder
    engine::ObjRef<engine::GameObject> itemInfo;
    engine::ObjRef<engine::GameObject> attrNode;
    std::string attrLayoutPrf = "Prefabs/nodeAttrPrf";
    std::string attrPrf = "Prefabs/BoxUpChiSo";
    engine::ObjRef<engine::GameObject> ItemsNode;
    engine::ObjRef<engine::GameObject> skillNode;
    engine::ObjRef<engine::GameObject> tabBar;
    engine::ObjRef<engine::GameObject> itemsTabOn;
    engine::ObjRef<engine::GameObject> itemsTabOff;
    engine::ObjRef<engine::GameObject> skillsTabOn;
    engine::ObjRef<engine::GameObject> skillsTabOff;
    engine::ObjRef<engine::GameObject> boxSkill;
    /// The stats index: closed when another hero is shown or the screen closes, so it never
    /// opens by itself over the next hero.
    engine::ObjRef<engine::GameObject> indexPanel;
    engine::ObjRef<engine::GameObject> skillContent;
    engine::ObjRef<engine::GameObject> heroNode;
    engine::ObjRef<engine::GameObject> resourceNode;
    engine::ObjRef<engine::Button> autoEquip;
    engine::ObjRef<engine::Button> heroBtn;
    engine::ObjRef<engine::Button> levelUp;
    engine::ObjRef<engine::Text> levelUpLabel;
    engine::ObjRef<engine::Button> backBtn;
    engine::ObjRef<engine::Button> btnPrev;
    engine::ObjRef<engine::Button> btnNext;
    engine::ObjRef<engine::Image> imgKingdom;
    engine::ObjRef<engine::Image> imgClass;
    engine::ObjRef<engine::Image> imgWeapon;
    engine::ObjRef<engine::Image> imgElement;
    engine::ObjRef<C_HeroLH> hrAva;
    engine::ObjRef<engine::Text> hrName;
    engine::ObjRef<engine::Text> hrNickName;
    engine::ObjRef<engine::Text> power;
    engine::ObjRef<engine::Text> hrKingdom;
    engine::ObjRef<engine::Text> hrElement;
    engine::ObjRef<engine::Text> hrClass;
    engine::ObjRef<engine::Text> hrWeapon;
    engine::ObjRef<engine::Text> lv;
    engine::ObjRef<engine::Text> hp;
    engine::ObjRef<engine::Text> str;
    engine::ObjRef<engine::Text> inte;
    engine::ObjRef<engine::Text> arm;
    engine::ObjRef<engine::Text> mr;
    engine::ObjRef<engine::Text> agi;
    engine::ObjRef<engine::Text> coin;
    engine::ObjRef<engine::Text> deed;
    engine::ObjRef<engine::Text> breakthrough;
    engine::ObjRef<engine::Text> skillName;
    engine::ObjRef<engine::Text> skillDesc;
    std::array<engine::ObjRef<engine::GameObject>, kSlots> items;  // index = slot
    std::vector<engine::ObjRef<engine::Image>> skills;             // skill icons
    engine::ObjRef<engine::Animator> powerUp;
    engine::ObjRef<engine::Animator> heroUp;
    engine::ObjRef<medalPrf> heroMedal;
    engine::ObjRef<engine::GameObject> ListItemBox;

    // State.
    std::shared_ptr<M_HeroCache> m_HeroCache;  // the owned hero shown
    std::shared_ptr<M_Hero> m_hero;            // the kind shown
    std::int32_t Cpos = 0;                     // the selected slot
    bool isHold = false;
    bool checkAttr = false;  // read by nothing
    bool clickAble = true;   // the level-up button reacts
    bool is_newhero = false;
    bool is_fastClick = false;
    bool isWaitHold = false;  // read by nothing
    float timehold = 0.0f;
    float timeCheck = kFirstStepSeconds;
    float fastClickWait = 0.0f;
    std::int32_t Cskill = 0;
    std::int32_t TUTcount = 0;  // read by nothing
    std::int32_t oldLevel = 0;  // the last level the server confirmed
    std::int32_t Clevel = 0;    // the last level sent
    std::int64_t gold = 0;
    std::int64_t merit = 0;
    std::int64_t elixir = 0;
    std::shared_ptr<M_ItemCache> tempItem;  // the bag item being equipped
    std::array<engine::ObjRef<C_Node>, kSlots> notiEquips;
    engine::ObjRef<C_Node> notiEquipQ;
    std::vector<std::shared_ptr<M_ItemCache>> listQuickEquip;

    // Display.
    void loadDefaultUI();
    void loadUILibrary(C_Enum::status mode);
    void setData(const std::shared_ptr<M_HeroCache>& hero);
    void setData(const std::shared_ptr<M_Hero>& kind, C_Enum::status mode);
    void reCalcHeroPower();
    void reCalcHeroStat();
    void nextHero();
    void prevHero();
    void showSkillDesc(std::int32_t skill);
    void setSkillText(std::int32_t skill);
    void onBack();
    void onReconnect();
    void blockBtn(bool block);
    /// A tap on the model: its next showcase skill.
    void onHeroBtn(C_Hero* hero);
    void viewlistItembyPos(std::int32_t slot);
    void showAttrChangeEffect(std::vector<M_Attribute>& list, bool down);
    static std::vector<M_Attribute> getListItemAttr(
        const std::vector<std::shared_ptr<M_ItemCache>>& list);
    static std::vector<M_Attribute>& mergeAttr(std::vector<M_Attribute>& list1,
                                               const std::vector<M_Attribute>& list2);
    /// The developer's test command (123456789); nothing calls it.
    void testRequest();

    // Level-up.
    void Btndown();
    void BtnUp();
    void heroLevelUp();
    void updateHeroAttr(const std::vector<M_Attribute>& list);
    static std::vector<M_Attribute> getListAttrAfterChange(const M_HeroCache& before,
                                                           const M_HeroCache& after);
    void updateMoneyCache();
    void updateMoney(bool isSend);
    void cutlevelUpHolding();
    void sendHeroLevelUp();
    void handleHeroLevelUp(std::int16_t level);

    // Equipment.
    void Equipment(const std::shared_ptr<M_ItemCache>& item);
    void HandleEquipment(const std::string& hash);
    void UnEquipment(const std::shared_ptr<M_ItemCache>& item);
    void HandleUnequipment(const std::string& hash);
    std::vector<std::shared_ptr<M_ItemCache>> getListQuickEquipment() const;
    void sendQuickEquipment();
    void handleQuickEquipment(const std::vector<std::pair<std::string, std::string>>& equipped);
    void QuickUnEquipment();
    void HandleQuickUnEquipment();
    /// After a refused 16005, 16007 or 16008: the slots the removal animation hid come back.
    void showWornSlots();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void bindHooks();
    void showIdentity(const M_Hero& kind, const std::string& id, std::int32_t star);
    void showModel(const std::string& id);
    void showSkillIcons(const M_Hero& kind);
    void showLevelButton();
    void greyLevelButton(const char* term);
    void showSlot(std::int32_t slot, const std::shared_ptr<M_ItemCache>& item);
    void playUnequip(std::int32_t slot);
    void bindBadges();
    void guideHeroTutorial();
    void stopLevelUp();
    std::int32_t levelCap() const;
    const M_Hero* shownKind() const;
    void destroyEffects();
};
