#pragma once
// The gem socket panel: the owned gems (bag gems by power then level, then the gems of other
// items), a filter by gem type, a header previewing the tapped gem with its attribute lines,
// and the socket button, which asks ItemsInfo to socket the previewed gem. `instance` is set
// at creation and cleared at destruction. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/M_GemCache.h"
#include "heroes/M_Attribute.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/Pooling.h"

namespace engine {
class Button;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class GemPrf;
class ItemInListPrf;

class GemEquipment : public engine::Behaviour {
public:
    using Gems = std::vector<std::shared_ptr<M_GemCache>>;
    static constexpr const char* kTemplate = "Prefabs/GemEquipment";
    static constexpr const char* kGrey = "grey";
    static constexpr std::int32_t kFilters = 5;  // all, then gem types 1 to 4

    static GemEquipment* instance;

    Gems listGem;
    std::shared_ptr<M_GemCache> Cgem;
    std::shared_ptr<M_GemCache> tempGem;
    std::shared_ptr<M_GemCache> previewGem;
    engine::ObjRef<GemPrf> currentGem;
    engine::ObjRef<engine::Text> gemName;
    engine::ObjRef<engine::Text> power;
    engine::ObjRef<engine::GameObject> attrNode;
    std::string attrPrf = "Prefabs/ItemAttribute";
    Pooling<ItemInListPrf> PO;
    std::string GemBox = "Prefabs/ItemInListPrf";
    engine::ObjRef<engine::GameObject> content;
    engine::ObjRef<engine::ScrollRect> scroll;
    std::vector<engine::ObjRef<engine::GameObject>> filterBtnHL;
    engine::ObjRef<engine::Button> Confirm;

    /// Bag gems, then socketed gems other than `own`, each by power then level (highest
    /// first).
    static Gems orderedGems(const std::shared_ptr<M_GemCache>& own);

    void refresh();
    void getListGem();
    void filter(std::int32_t type);
    void setPreivew(const std::shared_ptr<M_GemCache>& gem);
    void setAttr(const std::vector<M_Attribute>& list);
    void confirmBtn();
    /// The rows in use, in list order.
    std::vector<ItemInListPrf*> rows() const;

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
