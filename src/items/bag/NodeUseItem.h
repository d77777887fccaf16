#pragma once
// The bag's use-item dialog, in four forms: a special item with a count chooser (and, for
// items that turn into a currency, the amount it gives by the idle-loot rate of the player's
// station); "SPI1049" and "SPI1050", spent 60 at a time; hero fragments, combined in units of
// the kind's `need`; and a read-only box listing a gem's or an equipment's attributes. Using
// sends bag 20018 or 20019 and closes the dialog; the bag applies the reply.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "items/M_ItemPiece.h"
#include "items/M_ItemSpecial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine

class NodeUseItem : public engine::Behaviour {
public:
    /// Units of "SPI1049" and "SPI1050".
    static constexpr std::int32_t kBatch = 60;

    std::int32_t numbItemUsing = 0;
    std::int32_t numbItemUsingFrag = 0;
    engine::ObjRef<engine::GameObject> nodeUsingItem;  // count chooser
    engine::ObjRef<engine::GameObject> boxMoney;       // currency preview
    engine::ObjRef<engine::GameObject> nodeUsedFrag;   // unit chooser
    engine::ObjRef<engine::GameObject> boxDesc;        // attribute rows
    engine::ObjRef<engine::Text> txtDesc;
    engine::ObjRef<engine::Text> txtName;
    engine::ObjRef<engine::Text> txtMoney;
    engine::ObjRef<engine::Text> txtCountUsedFrag;
    engine::ObjRef<engine::InputField> inputNumbUsed;
    engine::ObjRef<engine::InputField> inputNumbFrag;
    engine::ObjRef<engine::Image> bgrBox;
    engine::ObjRef<engine::Image> imgMoney;
    std::string itSpecialPrefab = "Prefabs/ItemSpecial";
    std::string itPiecePrefab = "Prefabs/ItemPiece";
    engine::ObjRef<engine::GameObject> nodeItem;  // holds the one tile shown
    std::string gemBoxPrf = "Prefabs/GemPrf";
    std::string itemNodePrf = "Prefabs/ItemPrefab";
    M_ItemSpecial item;
    M_ItemPiece itemFrag;
    std::string idMoney;
    std::int32_t timeAfk = -1;

    void ShowBox(const M_ItemSpecial& shown);
    void ShowBoxItemPiece(const M_ItemPiece& piece);
    void ShowBoxGem(const std::shared_ptr<M_GemCache>& gem);
    void ShowBoxEquip(const std::shared_ptr<M_ItemCache>& equipment);

    // Count chooser.
    void OnTouchSubItem();
    void OnTouchAddItem();
    void OnTouchSubTenItem();
    void OnTouchAddTenItem();
    void OnTouchUsed();
    // Unit chooser.
    void OnTouchSubFrag();
    void OnTouchAddFrag();
    void OnTouchUsingFrag();
    void CloseBox();
    void EventChangeInputText() {}

    /// What n units of the shown item give in `idMoney`: by the station's idle-loot rate
    /// (each unit rounded toward zero), or n x timeAfk diamonds; 0 without a position.
    std::int64_t CaculatorAmount(std::int64_t n) const;

    /// The dialog's widget tree under `parent`, inactive, every field bound.
    static NodeUseItem* create(engine::Transform* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isBatchItem() const;
    std::int32_t maxUnits() const;
    void setCount(std::int32_t count);
    void showUnits(std::int32_t units);
    void showPreview(std::int64_t n);
    void prepareBox(bool infoForm);
    void addAttrRow(const std::string& text);
};
