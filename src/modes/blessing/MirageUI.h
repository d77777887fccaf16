#pragma once
// The blessing garden screen: five stands with the best heroes as battle figures, 80 slot
// cells, the diamond and olive-branch balances, the occupied-over-opened counter and the
// garden's boxes. It keeps the garden's state from the replies and writes blessings into the
// hero cache. Asks for the garden each time it is shown. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedDict.h"
#include "modes/M_CostBlessing.h"
#include "modes/blessing/M_ItemBlessing.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class BoxConfirmUnlock;
class BoxRemoveCooldown;
class BoxResultBlessing;
class BoxReverseHero;
class BoxSelectHero;
class ItemAddHero;
class M_Character;
struct MirageGardenData;

class MirageUI : public engine::Behaviour {
public:
    static constexpr std::int32_t size = 5;
    static constexpr std::int32_t sizeMaxBag = 80;
    static constexpr float kRemovedCooldownSeconds = 86400.0f;
    static constexpr const char* kTemplate = "Scenes/MirageGarden";

    static MirageUI* instance;

    std::array<engine::ObjRef<engine::Transform>, size> posBL;
    engine::ObjRef<engine::Transform> contentListBlessing;
    const engine::Template* itemAddHeroPrefab = nullptr;
    std::vector<engine::ObjRef<ItemAddHero>> lstBlessingUI;
    std::vector<std::shared_ptr<M_Character>> m_lstMineHero;
    std::vector<std::shared_ptr<M_Character>> m_lstBestHero;
    std::vector<M_ItemBlessing> m_lstItemBless;
    OrderedDict<std::string, M_CostBlessing> m_costBlessing;
    std::int32_t m_currentBagHero = 0;
    std::int32_t m_countMirage = 0;
    std::int32_t m_countDiamond = 0;
    engine::ObjRef<engine::Text> txtDiamond;
    engine::ObjRef<engine::Text> txtMirageEssence;
    engine::ObjRef<engine::Text> txtCountSlot;
    engine::ObjRef<engine::ScrollRect> scroll;
    engine::ObjRef<BoxSelectHero> boxSelectHero;
    engine::ObjRef<BoxConfirmUnlock> boxConfirmUnlock;
    engine::ObjRef<BoxRemoveCooldown> boxRemoveCooldown;
    engine::ObjRef<BoxResultBlessing> boxBlessResult;
    engine::ObjRef<BoxReverseHero> boxReverseHero;
    engine::ObjRef<engine::GameObject> nodeInfo;

    // Replies (through MirageHandle).
    void SetDataGuiScene(const MirageGardenData& garden);
    void LoadHeroBlessing(const std::vector<M_ItemBlessing>& records);
    void HandleBlessing(const std::string& hashH, std::int16_t level, std::int16_t star);
    void RemoveHero(const std::string& hashH);
    void OpenSlotMirageGarden(std::int32_t countMirage, std::int32_t countDiamond);

    /// Gives a cell a kind: kinds 0, 1, 3 also get their look; kind 4 keeps the look.
    void UpdateSlotUI(std::int32_t position, std::int32_t kind);
    void ExecuseOnTouch(std::int32_t position, std::int32_t kind);
    void ShowDialogConfirmUnlock(std::int32_t olivePrice, std::int32_t diamondPrice);
    void ConfirmRemoveBlessingHero(const std::shared_ptr<M_Character>& hero);
    std::shared_ptr<M_Character> GetCharacterByHash(std::string_view hash) const;
    void InitCharacterObj(const std::shared_ptr<M_Character>& hero, std::int32_t stand);
    void updateMoney();
    void ShowBoxInfo();
    void OnBack();

    /// Entry `index` of a currency's price list, or none.
    const std::int32_t* price(std::string_view idMoney, std::int32_t index) const;
    /// A further slot is offered: both counts below their list's length minus 1.
    bool isNextSlotOffered() const;
    /// The owned olive branches reach the next olive-branch price.
    bool canPayNextWithOlive() const;
    /// Whole seconds left, in diamonds: 720 s a diamond, rounded down.
    static std::int32_t skipCooldownPrice(float secondsLeft);
    static std::int64_t balance(std::string_view idMoney);

    /// The screen's widget tree, bound (the template builder of "Scenes/MirageGarden").
    static engine::GameObject* build();
    static void registerTemplates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ItemAddHero* cell(std::int32_t position) const;
    void bindCell(ItemAddHero& slot, std::int32_t position, std::int32_t kind);
    void sortMineHeroes();
    void writeCounter();
    void emptyStands();
    void makeCells();
};
