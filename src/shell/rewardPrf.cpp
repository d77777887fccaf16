/*
 * Draws one reward into a cell and, when asked, sends its picture flying. UpdateUI cuts the id
 * down to a prefix, and setData picks the look from it: a plain sprite on Icon, or a hero,
 * fragment, equipment or gem tile instantiated under the cell. The tiles are kept in the cell's
 * slots and reused by later draws, and the set... methods feed those same slots from ready
 * records. Flights go through fly to the home header and the campaign node, whichever exist. The
 * build function makes the bare cell that all of this draws into.
 */
#include "shell/rewardPrf.h"

#include <vector>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "modes/campaign/NodeStaticCampaign.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"

namespace {

constexpr float kWeaponScale = 0.9f;
constexpr engine::Vec2 kCellSize{140.0f, 140.0f};
constexpr int kAmountFontSize = 24;
/// The header's flight slots: 1 to 3 for gold, diamonds and the third main currency, 4 for
/// everything else.
constexpr std::int32_t kOtherFlight = 4;

// The slot decides which flight icon takes over the object's look. For example, MON1000 gives slot
// 2, while another MON id falls through to slot 4.
std::int32_t currencyFlight(const std::string& id) {
    if (id == "MON1001") return 1;
    if (id == "MON1000") return 2;
    if (id == "MON1002") return 3;
    return kOtherFlight;
}

// The instance stays set while the header is merely hidden, so its presence alone does not mean
// that it is on show; the activity check settles that.
playerGUIPrf* activeHeader() {
    playerGUIPrf* header = playerGUIPrf::instance;
    return header && header->gameObject()->activeInHierarchy() ? header : nullptr;
}

NodeStaticCampaign* activeCampaignNode() {
    NodeStaticCampaign* node = NodeStaticCampaign::instance;
    return node && node->gameObject()->activeInHierarchy() ? node : nullptr;
}

/// The home header and the campaign map's corner both fly rewards out.
void fly(engine::GameObject* object, std::int32_t slot) {
    // Looks without a flying object, such as heroes, arrive here as null and end the flight
    // quietly.
    if (!object) return;
    if (playerGUIPrf::instance) playerGUIPrf::instance->setBezierObj(object, slot);
    if (NodeStaticCampaign::instance) NodeStaticCampaign::instance->setBezierObj(object, slot);
}
constexpr float kQuestWeaponScale = 1.1f;

}  // namespace

// Storing the item first matters because onBtnClick hands m_itemRes to the callback. The overload
// that takes an id and amount does not store anything, so after it the callback still gets the
// earlier item. The call below is virtual, so a derived cell draws in its own way.
void rewardPrf::UpdateUI(const M_ItemRes& shown) {
    m_itemRes = shown;
    UpdateUI(shown.id, shown.amount, false);
}

void rewardPrf::UpdateUI(const std::string& id, std::int64_t amount, bool isAnim) {
    setData(id.substr(0, 3), id, amount, isAnim);
}

// Each branch leaves in flying the object that represents its look: the whole cell for sprites and
// gems, the tile alone for fragments and equipment. It stays null for heroes, for ids drawn by the
// last branch, and for currencies, which send their own coin through flyCurrency.
void rewardPrf::setData(const std::string& prefix, const std::string& id, std::int64_t amount,
                        bool isAnim) {
    engine::GameObject* flying = nullptr;  // what flies to the header when isAnim
    if (prefix == "SPI") {
        showAmount(amount, false);
        showIcon("Sprites/ResourceBig/" + id);
        flying = gameObject();
    } else if (prefix == "MON") {
        showAmount(amount, false);
        showIcon("Sprites/ResourceBig/" + id);
        if (isAnim) flyCurrency(id);
    } else if (prefix == "RES") {
        // Here the amount shows even at 1 or 0, whereas an SPI or MON reward of 1 shows no number.
        showAmount(amount, true);
        showIcon("Sprites/ResourceBig/" + id);
        flying = gameObject();
    } else if (prefix == "QST") {
        showAmount(amount, true);
        showIcon("Sprites/moneys/" + id);
        flying = gameObject();
    } else if (prefix == "T") {
        // A hero record already held by the cell wins over the id; without one, a fresh record
        // carrying just the id is drawn.
        auto owned = hero;
        if (!owned) {
            owned = std::make_shared<M_HeroCache>();
            owned->id = id;
        }
        if (C_HeroLH* cell = heroCell()) cell->Set(owned, false);
    } else if (prefix == "FRA") {
        // The fragment tile receives the amount itself, so the cell's own text is hidden to avoid
        // showing it twice.
        if (engine::Text* text = Value.get()) text->gameObject()->setActive(false);
        hideIcon();
        if (drawFragment(id, amount)) flying = fragmentTile_.get();
    } else if (prefix == "GEM") {
        showAmount(amount, false);
        hideIcon();
        auto shown = std::make_shared<M_GemCache>();
        shown->id = id;
        drawGem(std::move(shown));
        flying = gameObject();
    } else if (prefix == "EQU") {
        showAmount(amount, false);
        hideIcon();
        // As with heroes, a held equipment record takes precedence and the id is used only when
        // there is none.
        auto shown = item;
        if (!shown) {
            shown = std::make_shared<M_ItemCache>();
            shown->id = id;
        }
        drawWeapon(std::move(shown), kWeaponScale);
        // The slot may be empty if the tile could not be made; fly accepts that null.
        flying = weaponTile_.get();
    } else if (tryIcon("Sprites/ResourceBig/" + id)) {
        // For an unknown prefix the amount changes only once a picture was found, so a missing
        // sprite leaves both picture and number as they were.
        showAmount(amount, false);
    }
    if (isAnim) fly(flying, kOtherFlight);
}

// The coin is a new object under the cell, so it is made only when the header or the campaign node
// is on show. If its sprite is not found, the coin still flies, without the sprite and native size
// set here.
void rewardPrf::flyCurrency(const std::string& id) {
    if (!activeHeader() && !activeCampaignNode()) return;
    auto* coin = ui_build::widget<engine::Image>(gameObject()->transform(), "FlyingCurrency",
                                                 ui_build::centred({}));
    if (const auto sprite = QuickFunction::getAssetImages("Sprites/moneys/" + id)) {
        coin->setSprite(*sprite);
        coin->setNativeSize();
    }
    fly(coin->gameObject(), currencyFlight(id));
}

// Without always, an amount of 1, 0 or below hides the text and leaves its old string in place; 2
// is the first value shown.
void rewardPrf::showAmount(std::int64_t amount, bool always) {
    engine::Text* text = Value.get();
    if (!text) return;
    const bool shown = always || amount > 1;
    text->gameObject()->setActive(shown);
    if (shown) text->setText(C_Util::formatMoneyByText(amount));
}

// False means either that no Icon is bound or that the sprite was not found; in both cases nothing
// has been changed.
bool rewardPrf::tryIcon(std::string_view path) {
    engine::Image* icon = Icon.get();
    if (!icon) return false;
    const auto found = QuickFunction::getAssetImages(path);
    if (!found) return false;
    icon->setSprite(*found);
    return true;
}

void rewardPrf::showIcon(std::string_view path) {
    if (tryIcon(path)) return;
    // The Icon is checked again because tryIcon also fails when there is no Icon at all.
    if (engine::Image* icon = Icon.get()) icon->setSprite(std::string(path));
}

C_HeroLH* rewardPrf::heroCell() {
    // The slot is tested with alive, so a cell destroyed in the meantime is made anew instead of
    // being used again.
    if (!heroCell_.alive()) heroCell_ = engine::Instantiate(Hero, transform());
    engine::GameObject* cell = heroCell_.get();
    DATA_FAIL_IF(!cell, nullptr, "reward icon: hero template ", Hero, " not made");
    return cell->getComponent<C_HeroLH>();
}

void rewardPrf::setHero(std::shared_ptr<M_HeroCache> owned) {
    // The record is copied into hero before it is moved on, so a later setData for a hero draws
    // this same one.
    hero = owned;
    if (C_HeroLH* cell = heroCell()) cell->Set(std::move(owned), false);
}

void rewardPrf::setCharactor(std::shared_ptr<M_Character> shown) {
    if (C_HeroLH* cell = heroCell()) cell->SetCharacter(std::move(shown));
}

// The path counts only when the slot is empty or its tile is gone; changing a template path later
// does not replace a living tile.
template <class Tile>
Tile* rewardPrf::tileOf(engine::ObjRef<engine::GameObject>& slot, const std::string& path) {
    if (!slot.alive()) slot = engine::Instantiate(path, transform());
    engine::GameObject* made = slot.get();
    DATA_FAIL_IF(!made, nullptr, "reward icon: template ", path, " not made");
    made->setActive(true);
    return made->getComponent<Tile>();
}

void rewardPrf::hideIcon() {
    if (engine::Image* icon = Icon.get()) icon->gameObject()->setActive(false);
}

void rewardPrf::amountToFront() {
    // A tile made after Value becomes a later sibling and would draw over the number, so the text
    // is moved to the end after each tile draw.
    if (engine::Text* text = Value.get()) text->transform()->setAsLastSibling();
}

bool rewardPrf::drawFragment(const std::string& id, std::int64_t amount) {
    // The kind is looked up before the tile is touched, so an unknown id creates no tile. Both a
    // missing entry and an empty one count as unknown, as does a missing GameManager.
    const auto* kind =
        GameManager::instance ? GameManager::instance->ListItemPieceDic.find(id) : nullptr;
    DATA_FAIL_IF(!kind || !*kind, false, "reward icon: unknown fragment kind ", id);
    ItemPiece* tile = tileOf<ItemPiece>(fragmentTile_, Fragment_hero);
    if (!tile) return false;
    tile->SetDataItem(**kind, amount, false);
    return true;
}

void rewardPrf::drawWeapon(std::shared_ptr<M_ItemCache> shown, float scale) {
    ItemPrefab* tile = tileOf<ItemPrefab>(weaponTile_, weapon);
    if (!tile) return;
    // The scale is set on each draw because one tile serves both uses: after a quest draw at 1.1,
    // a normal draw must bring it back to 0.9.
    tile->transform()->setLocalScale({scale, scale, scale});
    tile->setData(std::move(shown), false, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    amountToFront();
}

void rewardPrf::drawGem(std::shared_ptr<M_GemCache> shown) {
    GemPrf* tile = tileOf<GemPrf>(gemTile_, gem);
    if (!tile) return;
    tile->setData(std::move(shown), static_cast<std::int32_t>(C_Enum::NotiType::Default));
    amountToFront();
}

void rewardPrf::setWeapon(std::shared_ptr<M_ItemCache> shown, bool isQuest) {
    DATA_FAIL_IF_VOID(!shown, "reward icon given no equipment");
    showAmount(shown->amount, false);
    // Keeping the record here makes a later setData for equipment draw it again instead of
    // building one from the id.
    item = shown;
    drawWeapon(shown, isQuest ? kQuestWeaponScale : kWeaponScale);
    if (!isQuest) return;
    // The quest look is applied after drawWeapon has filled the tile, and is skipped if no tile
    // could be made.
    if (engine::GameObject* tile = weaponTile_.get())
        tile->getComponent<ItemPrefab>()->ShowUIItemInQuest();
}

void rewardPrf::setGemData(std::shared_ptr<M_GemCache> shown) {
    DATA_FAIL_IF_VOID(!shown, "reward icon given no gem");
    stone = shown;
    hideIcon();
    drawGem(std::move(shown));
}

void rewardPrf::SetUIFragInQuest(const M_ItemRes& fragment) {
    if (engine::Text* text = Value.get()) text->gameObject()->setActive(false);
    hideIcon();
    if (!drawFragment(fragment.id, fragment.amount)) return;
    // No null check is needed: drawFragment returns true only after it found the ItemPiece on a
    // living tile.
    fragmentTile_.get()->getComponent<ItemPiece>()->UIInQuest();
}

void rewardPrf::showLineFx(bool show, bool isSetMaterial) {
    if (engine::GameObject* line = LineFx.get()) {
        line->setActive(show);
        line->transform()->setAsLastSibling();
    }
    // An empty material name stands for the default look.
    if (isSetMaterial) setImagesMaterial(show ? "" : GreyMaterial);
}

void rewardPrf::SetGreyMaterial() {
    setImagesMaterial(GreyMaterial);
}

// Walks the tree below the cell with an explicit stack, so tiles already made under it are visited
// too. A tile made after the call is not touched by it.
void rewardPrf::setImagesMaterial(const std::string& material) {
    std::vector<engine::Image*> images;
    std::vector<engine::Transform*> pending{transform()};
    while (!pending.empty()) {
        engine::Transform* at = pending.back();
        pending.pop_back();
        at->gameObject()->getComponents(images);
        for (engine::Transform* child : at->children()) pending.push_back(child);
    }
    for (engine::Image* image : images) image->setMaterialName(material);
}

void rewardPrf::onBtnClick() {
    if (onClickEvent) onClickEvent();
    if (m_callback) m_callback(m_itemRes);
}

engine::GameObject* rewardPrf::build(const engine::Template&) {
    // A cell of its own size that a parent may resize: the picture and glow fill it, the
    // amount sits along its bottom edge.
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("rewardPrf");
    static_cast<engine::RectTransform*>(root->transform())->setSizeDelta(kCellSize);
    auto* icon = root->addComponent<rewardPrf>();
    // Against the 140 by 140 cell, the negative sizes leave a picture of 124 by 108, which keeps
    // room for the amount along the bottom.
    const ui_build::Placement picture{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 8.0f}, {-16.0f, -32.0f}};
    const ui_build::Placement bottomEdge{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 16.0f}, {0.0f, 32.0f}};
    icon->Icon = ui_build::widget<engine::Image>(root->transform(), "Icon", picture);
    icon->Value = ui_build::label(root->transform(), "Value", bottomEdge, kAmountFontSize);
    engine::GameObject* line =
        ui_build::widget<engine::Image>(root->transform(), "LineFx")->gameObject();
    // The highlight starts hidden and appears only through showLineFx, which also moves it in
    // front.
    line->setActive(false);
    icon->LineFx = line;
    return root;
}
