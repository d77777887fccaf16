#pragma once
// One row of the equipment choice list (item mode) or of the gem socket list (gem mode):
// the tile, the name in the colour of the item's star, the power, the wearer's avatar and
// the action button. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine
class C_HeroLH;
class GemPrf;
class ItemPrefab;

class ItemInListPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/ItemInListPrf";
    static constexpr const char* kBtnChange = "BtnChange";
    static constexpr const char* kBtnUse = "BtnUse";
    static constexpr const char* kTutorialGem = "GEM101";
    /// Name colour by item star, index star - 1.
    static constexpr std::array<const char*, 9> star2color{
        "838383", "00FF00", "2BDDAC", "1CAFF0", "CE8FE4", "FFFF00", "F39441", "FF0000", "F4DFFD"};

    engine::ObjRef<ItemPrefab> itembox;
    engine::ObjRef<GemPrf> gemBox;
    engine::ObjRef<ItemPrefab> itemOwn;
    engine::ObjRef<C_HeroLH> avaHero;
    engine::ObjRef<engine::Image> button;
    engine::ObjRef<engine::Text> buttonText;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Text> power;
    std::shared_ptr<M_ItemCache> m_Item;
    std::shared_ptr<M_GemCache> m_Ngoc;

    /// The colour tag of a star; stars outside 1 to 9 take the nearest end.
    static const char* colorOfStar(std::int32_t star);

    /// Item mode.
    void setItemData(const std::shared_ptr<M_ItemCache>& item);
    /// Gem mode.
    void _set(const std::shared_ptr<M_GemCache>& gem);
    /// The row button: previews the row's record in its panel.
    void chooseItem();

    static engine::GameObject* build(const engine::Template& source);

private:
    void setButton(bool change);
    bool isTutorialGem() const;
};
