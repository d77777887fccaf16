#pragma once
// The reward icon: any currency, item, hero, fragment, equipment or gem with its amount. The
// look is chosen by the id's prefix; a sprite that cannot be found leaves the icon as it was.
// The shop's item cell overrides UpdateUI and setData. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/M_Character.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
class Template;
}  // namespace engine
class C_HeroLH;

class rewardPrf : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> Icon;
    engine::ObjRef<engine::Text> Value;
    /// Template paths of the richer looks: fragment, equipment, hero and gem tiles.
    std::string Fragment_hero = "Prefabs/ItemPiece";
    std::string weapon = "Prefabs/ItemPrefab";
    std::string Hero = "Prefabs/C_HeroLH";
    std::string gem = "Prefabs/GemPrf";
    engine::ObjRef<engine::GameObject> LineFx;
    /// Material name of the grey look.
    std::string GreyMaterial = "Grey";
    std::function<void()> onClickEvent;
    std::function<void(const M_ItemRes&)> m_callback;
    M_ItemRes m_itemRes;
    std::shared_ptr<M_HeroCache> hero;
    std::shared_ptr<M_ItemCache> item;
    std::shared_ptr<M_GemCache> stone;

    /// Remembers the item, then draws it (no flight).
    void UpdateUI(const M_ItemRes& shown);
    /// setData with the id's first three characters (fewer for a shorter id).
    virtual void UpdateUI(const std::string& id, std::int64_t amount, bool isAnim);
    /// Draws the look of the prefix; with isAnim what the look names flies to the header.
    virtual void setData(const std::string& prefix, const std::string& id, std::int64_t amount,
                         bool isAnim);
    void setHero(std::shared_ptr<M_HeroCache> owned);
    void setCharactor(std::shared_ptr<M_Character> shown);
    /// An equipment tile at scale 0.9, or 1.1 in the look of quest rows; the amount shows
    /// above 1.
    void setWeapon(std::shared_ptr<M_ItemCache> shown, bool isQuest);
    /// A gem tile over the hidden icon; the cell's amount stays in front.
    void setGemData(std::shared_ptr<M_GemCache> shown);
    /// A fragment tile in the look of quest rows, with the amount on the tile.
    void SetUIFragInQuest(const M_ItemRes& fragment);
    /// Shows or hides the highlight; with isSetMaterial the images go default when shown and
    /// grey when hidden.
    void showLineFx(bool show, bool isSetMaterial);
    void SetGreyMaterial();
    void SetCallback(std::function<void(const M_ItemRes&)> onClick) {
        m_callback = std::move(onClick);
    }
    /// Runs onClickEvent, then m_callback with the item, each when set.
    void onBtnClick();

    /// The icon's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    /// The amount text: shown formatted when above 1 (or always), hidden otherwise.
    void showAmount(std::int64_t amount, bool always);
    bool tryIcon(std::string_view path);
    /// tryIcon, or, for a sprite that cannot be found, the path itself: drawn as a labelled
    /// stand-in so a missing picture never leaves an empty cell.
    void showIcon(std::string_view path);
    C_HeroLH* heroCell();
    /// The tile of a richer look, made from its template under the cell on first use.
    template <class Tile>
    Tile* tileOf(engine::ObjRef<engine::GameObject>& slot, const std::string& path);
    /// Draws the fragment tile of the kind with that id; false (logged) for an unknown kind.
    bool drawFragment(const std::string& id, std::int64_t amount);
    void drawWeapon(std::shared_ptr<M_ItemCache> shown, float scale);
    void drawGem(std::shared_ptr<M_GemCache> shown);
    void hideIcon();
    /// A new icon of the currency at its native size flies to the header's slot of that
    /// currency, while the header is shown.
    void flyCurrency(const std::string& id);
    void amountToFront();
    void setImagesMaterial(const std::string& material);

    engine::ObjRef<engine::GameObject> heroCell_;  // made on first use
    engine::ObjRef<engine::GameObject> fragmentTile_;
    engine::ObjRef<engine::GameObject> weaponTile_;
    engine::ObjRef<engine::GameObject> gemTile_;
};
