/*
 * Declares the cottage screen as one component that carries the widget references, the working
 * state and the handlers for both tabs. The static build() makes the widget tree and fills the
 * references, and registerTemplates() makes that tree available by name. Button taps enter through
 * the On... methods, and server answers enter through the handle... methods by way of
 * HandleZirariCottage. Widgets are held as ObjRef, so fetch them with get() and test for null
 * before use.
 */
#pragma once
// The retirement cottage: the reset tab (a hero back to level 1, its items off, for the
// resources its reset gives back) and the retire tab (up to 10 heroes selected by hand or
// automatically, their summed money and equipment previewed, retired in one request), the
// auto-retire switch sent on leaving when changed, and the cottage tutorial. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/cottage/HandleZirariCottage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class A_DataCache;
class C_HeroLH;
class ChangeTab;
class HeroAvatar_InGrid;
class M_HeroCache;
class M_ItemCache;
class rewardPrf;

class ZirariCottage : public engine::Behaviour {
public:
    static constexpr std::int32_t kMaxSelected = 10;
    // build() places the switch knob at x = -50, so a shift of 100 would bring it to +50, the
    // mirrored place on the other side of the centre.
    static constexpr float kSwitchShift = 100.0f;
    // registerTemplates() puts "Other/" in front of this, so the registered name is
    // "Other/Scenes/ZirariCottage".
    static constexpr const char* kTemplate = "Scenes/ZirariCottage";
    static ZirariCottage* Instance;

    engine::ObjRef<engine::GameObject> PanelResetHero, PanelRetireHero;
    engine::ObjRef<ChangeTab> BtnLoadResetHero, BtnLoadRetireHero;  // the tabs' ChangeTab
    engine::ObjRef<engine::GameObject> BtnBackScene, BtnAutoRetire, BtnConfirmNoticeRefresh;
    // Both template pointers are plain pointers that build() fills by lookup, and they are null
    // until then.
    const engine::Template* ItemPref = nullptr;
    const engine::Template* HeroGridPref = nullptr;
    engine::ObjRef<engine::Transform> ContainerResetHero, ContainerRewardResetHero;
    // Stays empty when build() can't instantiate the hero tile.
    engine::ObjRef<C_HeroLH> HeroReset;
    engine::ObjRef<engine::GameObject> ContentResetHero;
    engine::ObjRef<engine::Button> BtnReset;
    engine::ObjRef<engine::Transform> ContainerRetireHero, ContainerRewardRetiretHero;
    engine::ObjRef<engine::GameObject> ContentRetireHero;
    engine::ObjRef<engine::ScrollRect> scrollReset, scrollRetire, scrollRetirePreview;
    // The ChangeTab on the switch's knob. The tap handler made in build() works on it and does not
    // write isAutoRetire, so the flag and the knob are separate pieces of state.
    engine::ObjRef<ChangeTab> scriptActiveAuto;
    engine::ObjRef<engine::Button> BtnAutoSelect, BtnRetire;
    engine::ObjRef<engine::Text> TextNumberHero;
    engine::ObjRef<engine::GameObject> NoticeReset;

    bool isAutoRetire = false;
    CottageResources listRewardResetCache;
    std::vector<engine::ObjRef<HeroAvatar_InGrid>> listHeroResetGrid, listHeroRetireGrid;
    std::shared_ptr<M_HeroCache> HeroResetCache;
    bool isSendReset = false;
    bool isSendRetire = false;
    std::map<std::string, std::shared_ptr<A_DataCache>> dicsRewardRetireCache;
    std::map<std::string, engine::ObjRef<rewardPrf>> dicsPrefabRetireCache;
    std::vector<std::string> listRetireHeroCache;
    std::vector<std::string> listTmp;
    std::int32_t countHero = 0;
    std::int32_t numberSelectHeroRetire = 0;

    bool isTutorial() const;

    // Replies (through HandleZirariCottage).
    void handleLoadSceneReset(const CottageHeroList& list);
    void HandleResetHero();
    // Takes the three parts of the answer to SendLoadSceneRetire(): the auto-retire state, the
    // hero count and the heroes that can be retired.
    void HandleLoadSceneRetire(bool isAuto, std::int32_t count, const CottageHeroList& list);
    void HandleRetireHero(const CottageResources& rewards,
                          const std::vector<std::shared_ptr<M_ItemCache>>& equipment);

    /// The reset in the hero cache: items off, level 1 (own level for a blessed hero).
    static void cacheModified_Reset(const std::shared_ptr<M_HeroCache>& hero);
    void TuTResetHero();

    void OnConfirmResetNotice();
    void OnCloseResetNotice();
    void OnGoToStore();
    void OnBackScene();
    void OnResetTab();
    void OnRetireTab();
    void OnAutoSelect();
    void OnRetire();

    // Returns a new root that is still inactive, with its ZirariCottage component already attached
    // and filled.
    static engine::GameObject* build();
    // Has to run before the screen is built, because build() looks up the hero cell by the
    // template name registered here.
    static void registerTemplates();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    HeroAvatar_InGrid* addCell(engine::Transform* list, const std::shared_ptr<M_HeroCache>& hero);
    void showResetPreview(const std::shared_ptr<M_HeroCache>& hero,
                          const CottageResources& resources);
    void toggleRetire(const std::shared_ptr<M_HeroCache>& hero, const CottageResources& resources,
                      const engine::ObjRef<HeroAvatar_InGrid>& cell);
    void addToPreview(const CottageResources& resources);
    void dropFromPreview(const CottageResources& resources);
    void clearRetirePreview();
    // Takes the list as a parameter so that the same code can serve the reset cells and the retire
    // cells.
    void clearCells(std::vector<engine::ObjRef<HeroAvatar_InGrid>>& cells);
    void clickFirst(const std::vector<engine::ObjRef<HeroAvatar_InGrid>>& cells);
    void writeHeroCount();
    void setRetireEnabled(bool enabled);
    void moveSwitch(float dx);
    void showTutorialDialogue(std::int32_t index);
    void pointHand(engine::GameObject* at);
    void hideHand();
    void onRewardClosedAfterReset();
    void onRewardClosedAfterRetire();
};
