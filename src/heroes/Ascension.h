#pragma once
// The ascension screen: one owned hero (the target, the first hero tapped) gains a star by
// consuming the heroes its next star requires (the materials, tapped after it). The
// requirements of a hero of star s are GameManager::ascendCondition under s + 1; a hero at
// its kind's maxStar has none that can be met.
//   - Listing (filterByKingdom) marks which heroes qualify for the current target and which
//     could be ascended at all (their badge); it runs on every tap, so its availability test
//     goes through AscensionCounts (one pass over the list, then a lookup per hero).
//   - The ascend button sends 16012 once and stays off until the reply. A success keeps the
//     returned items in listItemReturn and shows the result panel (AscendProcess); the
//     result is applied (onAscended) when the panel's sequence ends or the screen closes,
//     whichever comes first.
//   - Smart ascension plans every ascension of heroes of star 1 or 3 at once and sends the
//     ticked plan as 16033 (AscensionSmart.cpp).
// `instance` is set at creation and cleared at destruction; the 16012 and 16033 replies reach
// the screen through their hooks while it exists. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/I_ID.h"
#include "heroes/M_Ascension.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/Pooling_C_HeroLH.h"

namespace engine {
class Button;
class GameObject;
class ParamObject;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class AscendProcess;
class AscensionCounts;
class medalPrf;

class Ascension : public engine::Behaviour {
public:
    using HeroPtr = std::shared_ptr<M_HeroCache>;
    using CardRef = engine::ObjRef<C_HeroLH>;
    /// One planned ascension of the smart pass.
    struct SmartEntry {
        HeroPtr target;
        std::vector<HeroPtr> materials;
    };

    static constexpr const char* kTemplate = "Scenes/Ascension";
    static constexpr const char* kSmartRowTemplate = "Prefabs/smartAscendPrf";
    static constexpr const char* kHeroModelFolder = "Prefabs/Hero";
    static constexpr const char* kBadgeAscend = "hero_ascension#btn_ascen";
    static constexpr const char* kBadgeSmart = "hero_ascension#btn_smart_ascen";
    static constexpr const char* kNoPlanCode = "C1202";
    static constexpr std::int32_t kTopStar = 9;  // no slots, never completes
    static constexpr std::int32_t kModelSortingOrder = 5;
    static constexpr float kListCardScale = 0.8f;
    static constexpr float kTargetCardScale = 1.2f;

    static Ascension* instance;

    std::vector<HeroPtr> m_Heroes;           // owned heroes of star 1 to 9
    std::vector<std::string> hashHeros;      // [0] the target, then materials in tap order
    std::vector<CardRef> listPending;        // [0] the target's card, then the slots
    std::vector<CardRef> listFilter;         // the list's cards
    std::vector<CardRef> listAvailableHero;  // chosen or choosable for the target
    std::vector<std::shared_ptr<I_ID>> listItemReturn;  // for the reward popup
    std::vector<SmartEntry> listSmart;                  // the smart plan, in planning order
    std::string currentKingdom;                         // "" = every kingdom
    Pooling_C_HeroLH PO;
    std::string HeroPrf = "Prefabs/C_HeroLH";
    /// True from a successful 16012 reply until onAscended applies it.
    bool resultPending = false;

    // Widgets (bound by the template).
    engine::ObjRef<engine::Text> heroName;
    engine::ObjRef<engine::Text> nickname;
    engine::ObjRef<engine::GameObject> HeroSpine;
    engine::ObjRef<engine::GameObject> pendingHero;
    engine::ObjRef<engine::GameObject> HeroNode;
    engine::ObjRef<engine::ScrollRect> scroll;
    engine::ObjRef<engine::Button> AscendBtn;
    engine::ObjRef<medalPrf> medal;
    engine::ObjRef<AscendProcess> resultPanel;
    engine::ObjRef<engine::GameObject> smartAscendPopup;
    engine::ObjRef<engine::ScrollRect> smartAscendScroll;
    engine::ObjRef<engine::Button> smartAscendBtn;
    std::string smartAscendPrf = kSmartRowTemplate;

    // Requirement rules (need the hero kinds and ascendCondition of GameManager).
    /// The requirements of a hero's next star; empty (logged) when the table has none.
    static const std::vector<M_Ascension>& requirementsOf(const M_HeroCache& hero);
    /// Whether `compare` may be consumed for the target's next star.
    static bool checkCondition(const M_HeroCache& target, const M_HeroCache& compare);
    /// The sum of the amounts of the hero's requirements.
    static std::int32_t getAmount(const M_HeroCache& m_Hero);
    /// Whether the choice is complete: the target and as many materials as its amount.
    bool checkEnoughAmount() const;

    // Listing and choosing.
    void setData();
    void filterByKingdom(const std::string& id);
    void checkHash(const HeroPtr& m_Hero);
    void onChooseHero(const HeroPtr& m_Hero);
    void onRejectHero(const HeroPtr& m_Hero);
    void reset();
    void OnBack();

    // Single ascension.
    void onAscendBtn();
    /// The 16012 hook: the returned items, then the result panel.
    void handleAscension(const engine::ParamObject& reply);
    /// The refused 16012: the button answers again.
    void handleAscensionFailed();
    /// Appends the reply's currencies and equipment (with their gems) to listItemReturn.
    void getReturnItem(const engine::ParamObject& reply);
    /// Applies a finished single ascension to the list and the owned-hero cache, once.
    void onAscended();
    void showReturnItem();

    // Smart ascension (AscensionSmart.cpp).
    void onSmartAscendBtn();
    void smartAscend(std::vector<HeroPtr> listHr, bool is_show);
    void showListSmart();
    void listSmartChoice(const SmartEntry& entry, bool isChoose);
    void onSmartAscendConfirm();
    void handleSmartAscend(const engine::ParamObject& reply);
    /// The refused 16033: the confirm button answers again.
    void handleSmartAscendFailed();
    /// The heroes of star 1 or 3 of a list, in its order.
    static std::vector<HeroPtr> smartCandidates(const std::vector<HeroPtr>& heroes);

    /// Drops a consumed hero: its worn items (and their socketed gems) leave the caches, then
    /// the hero leaves m_Heroes and the owned-hero cache.
    void consumeHero(HeroPtr hero);
    /// The hero of a card, or none.
    static HeroPtr heroOf(const CardRef& card);

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void bindHooks();
    void sortHeroes();
    C_HeroLH* listCard(const HeroPtr& hero);
    void listWithoutKingdom(const AscensionCounts& counts, const HeroPtr& target,
                            CardRef& targetCard);
    void listKingdom(const std::string& id, const AscensionCounts& counts, const HeroPtr& target,
                     CardRef& targetCard);
    void placeCard(C_HeroLH& card, const HeroPtr& hero, const AscensionCounts& counts,
                   const HeroPtr& target, bool locked, int& availableCount, CardRef& targetCard);
    void chooseTarget(const HeroPtr& target);
    void chooseMaterial(const HeroPtr& material);
    void rejectTarget(const HeroPtr& target);
    void rejectMaterial(const HeroPtr& material);
    void addSlots(const HeroPtr& target);
    void showSlot(C_HeroLH& slot, const HeroPtr& placeholder, bool placeholderPortrait);
    void placeModel(const std::string& kindId);
    void refreshBadge(const AscensionCounts& counts);
    void finishSmartPass(bool is_show);
    void rebuildAfterAscension();
    bool isChosen(const std::string& hash) const;
    /// Fills a list card with its hero unless it already shows that hero as it is now.
    void fillCard(C_HeroLH& card, const HeroPtr& hero);

    HeroPtr target() const;
    void scrollToTop();

    /// What each list card was last filled with, by hero hash.
    struct ShownCard {
        engine::ObjectId card;
        std::int32_t star = 0;
        std::int32_t level = 0;
        bool blessing = false;
    };
    std::unordered_map<std::string, ShownCard> shownCards_;
    int listed_ = 0;  // cards handed out by the current listing
};
