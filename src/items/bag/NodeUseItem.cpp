#include "items/bag/NodeUseItem.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "items/BagSendUtil.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/ItemSpecial.h"
#include "items/M_Item.h"
#include "items/M_Ngoc.h"
#include "modes/M_Area.h"
#include "modes/M_Station.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"

namespace {

constexpr std::string_view kDiamonds = "MON1000";
constexpr std::string_view kBatchItems[] = {"SPI1049", "SPI1050"};

struct CurrencyItem {
    std::string_view item;
    std::string_view money;
    std::int32_t timeAfk;  // idle-loot hours a unit is worth; diamonds per unit for MON1000
};

constexpr std::array<CurrencyItem, 16> kCurrencyItems{{
    {"SPI1003", "MON1001", 2},
    {"SPI1004", "MON1001", 6},
    {"SPI1005", "MON1001", 12},
    {"SPI1006", "MON1001", 24},
    {"SPI1009", "MON1002", 2},
    {"SPI1010", "MON1002", 6},
    {"SPI1011", "MON1002", 12},
    {"SPI1012", "MON1002", 24},
    {"SPI1015", "MON1003", 2},
    {"SPI1016", "MON1003", 6},
    {"SPI1017", "MON1003", 12},
    {"SPI1018", "MON1003", 24},
    {"SPI1020", "MON1000", 20},
    {"SPI1021", "MON1000", 50},
    {"SPI1022", "MON1000", 100},
    {"SPI1023", "MON1000", 250},
}};

std::string label(std::int32_t attribute) {
    const auto found = C_Params::AttrParams.find(attribute);
    return found != C_Params::AttrParams.end() ? found->second : std::to_string(attribute);
}

/// The station of the player's campaign position, or none.
const M_Station* currentStation(const GameManager& manager) {
    const auto* area = manager.AreaDict.find(manager.current_area);
    if (!area || !*area) return nullptr;
    const auto* station = (*area)->listStation.find(manager.current_station);
    return station && *station ? station->get() : nullptr;
}

std::int32_t unitsOf(std::int64_t held, std::int64_t per) {
    return per > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(held / per, INT32_MAX)) : 0;
}

}  // namespace

// ---- Showing ----------------------------------------------------------------------------

void NodeUseItem::OnEnable() {
    for (const auto* field : {&inputNumbUsed, &inputNumbFrag})
        if (engine::InputField* input = field->get()) input->setInteractable(false);
}

void NodeUseItem::OnDisable() {
    item = M_ItemSpecial{};
    itemFrag = M_ItemPiece{};
}

void NodeUseItem::CloseBox() {
    gameObject()->setActive(false);
}

void NodeUseItem::prepareBox(bool infoForm) {
    ui_build::setShown(boxDesc, infoForm);
    ui_build::setShown(txtDesc, !infoForm);
    QuickFunction::removeAllChildren(nodeItem.get());
}

bool NodeUseItem::isBatchItem() const {
    return std::find(std::begin(kBatchItems), std::end(kBatchItems), item.id) !=
           std::end(kBatchItems);
}

void NodeUseItem::ShowBox(const M_ItemSpecial& shown) {
    prepareBox(false);
    ui_build::setShown(nodeUsedFrag, false);
    item = shown;
    idMoney.clear();
    timeAfk = -1;
    for (const CurrencyItem& currency : kCurrencyItems) {
        if (currency.item != shown.id) continue;
        idMoney = currency.money;
        timeAfk = currency.timeAfk;
    }
    gameObject()->setActive(true);
    if (engine::GameObject* holder = nodeItem.get()) {
        engine::GameObject* tile = engine::Instantiate(itSpecialPrefab, holder->transform());
        if (auto* drawn = tile ? tile->getComponent<ItemSpecial>() : nullptr)
            drawn->SetDataItem(item, false);
    }

    if (!item.isUsing) {
        ui_build::setShown(nodeUsingItem, false);
    } else if (isBatchItem()) {
        ui_build::setShown(nodeUsingItem, false);
        ui_build::setShown(nodeUsedFrag, true);
        ui_build::setText(txtCountUsedFrag,
                          std::to_string(item.amount) + "/" + std::to_string(kBatch));
        showUnits(unitsOf(item.amount, kBatch));
    } else {
        ui_build::setShown(nodeUsingItem, true);
        setCount(static_cast<std::int32_t>(std::min<std::int64_t>(item.amount, INT32_MAX)));
    }

    ui_build::setText(txtName, item.name);
    const GameManager* manager = GameManager::instance;
    const auto* definition = manager ? manager->ConfigItemSpecialDic.find(item.id) : nullptr;
    ui_build::setText(txtDesc, definition && *definition
                                   ? GameManager::Translate((*definition)->desc)
                                   : std::string());
    const bool preview = !idMoney.empty() && timeAfk != -1;
    ui_build::setShown(boxMoney, preview);
    if (preview) {
        ui_build::trySpriteWithId(imgMoney, "Sprites/moneys", idMoney);
        showPreview(item.amount);
    }
}

void NodeUseItem::ShowBoxItemPiece(const M_ItemPiece& piece) {
    prepareBox(false);
    gameObject()->setActive(true);
    itemFrag = piece;
    ui_build::setShown(nodeUsingItem, false);
    ui_build::setShown(nodeUsedFrag, true);
    if (engine::GameObject* holder = nodeItem.get()) {
        engine::GameObject* tile = engine::Instantiate(itPiecePrefab, holder->transform());
        if (auto* drawn = tile ? tile->getComponent<ItemPiece>() : nullptr)
            drawn->SetDataItem(itemFrag, 0, false);
    }
    ui_build::setText(txtName, itemFrag.name);
    const GameManager* manager = GameManager::instance;
    const auto* kind = manager ? manager->ListItemPieceDic.find(itemFrag.id) : nullptr;
    ui_build::setText(txtDesc, kind && *kind ? (*kind)->desc : std::string());
    ui_build::setText(txtCountUsedFrag,
                      std::to_string(itemFrag.count_piece) + "/" + std::to_string(itemFrag.need));
    showUnits(unitsOf(itemFrag.count_piece, itemFrag.need));
}

void NodeUseItem::ShowBoxGem(const std::shared_ptr<M_GemCache>& gem) {
    if (!gem) return;
    prepareBox(true);
    gameObject()->setActive(true);
    ui_build::setShown(nodeUsingItem, false);
    ui_build::setShown(nodeUsedFrag, false);
    if (engine::GameObject* holder = nodeItem.get()) {
        engine::GameObject* tile = engine::Instantiate(gemBoxPrf, holder->transform());
        if (auto* drawn = tile ? tile->getComponent<GemPrf>() : nullptr) {
            drawn->transform()->setLocalScale({0.9f, 0.9f, 0.9f});
            drawn->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::Default));
        }
    }
    const M_Ngoc* kind = gem->getBaseInfo();
    ui_build::setText(txtName, kind ? kind->name : std::string());
    QuickFunction::removeAllChildren(boxDesc.get());
    for (const M_Attribute& attribute : gem->getListAttr())
        addAttrRow(label(attribute.attr) + " : <color=#FFFF00>+" +
                   QuickFunction::checkAttribute(attribute.attr, attribute.param) + "</color>");
}

void NodeUseItem::ShowBoxEquip(const std::shared_ptr<M_ItemCache>& equipment) {
    if (!equipment) return;
    prepareBox(true);
    gameObject()->setActive(true);
    ui_build::setShown(nodeUsingItem, false);
    ui_build::setShown(nodeUsedFrag, false);
    if (engine::GameObject* holder = nodeItem.get()) {
        engine::GameObject* tile = engine::Instantiate(itemNodePrf, holder->transform());
        if (auto* drawn = tile ? tile->getComponent<ItemPrefab>() : nullptr) {
            drawn->transform()->setLocalScale({0.9f, 0.9f, 0.9f});
            drawn->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
            drawn->setData(equipment, false, static_cast<std::int32_t>(C_Enum::NotiType::Default));
        }
    }
    ui_build::setText(txtName, GameManager::Translate(equipment->id + "_name"));
    QuickFunction::removeAllChildren(boxDesc.get());
    const GameManager* manager = GameManager::instance;
    const auto* kind = manager ? manager->ListItemLvDic.find(equipment->id) : nullptr;
    const M_ItemLv* atLevel = kind && *kind ? (*kind)->ExpNeedByLv.find(equipment->lv) : nullptr;
    if (!atLevel) return;
    for (const auto& [attribute, value] : atLevel->AttrValueById) {
        std::string text =
            label(attribute) + " : " + QuickFunction::checkAttribute(attribute, value);
        for (const auto& gem : *equipment->ListNgoc) {
            const std::vector<M_Attribute> gemAttributes = gem->getListAttr();
            const auto same =
                std::find_if(gemAttributes.begin(), gemAttributes.end(),
                             [&key = attribute](const M_Attribute& a) { return a.attr == key; });
            text = label(attribute) + " : " +
                   QuickFunction::checkAttribute(
                       attribute, same != gemAttributes.end() ? value + same->param : value);
        }
        addAttrRow(text);
    }
}

void NodeUseItem::addAttrRow(const std::string& text) {
    engine::GameObject* rows = boxDesc.get();
    if (!rows) return;
    engine::Text* row =
        ui_build::label(rows->transform(), "nameAttr", {{}, {}, {}, {0.0f, 34.0f}}, 22);
    row->setText(text);
}

// ---- Count chooser ----------------------------------------------------------------------

void NodeUseItem::setCount(std::int32_t count) {
    numbItemUsing = count;
    if (engine::InputField* input = inputNumbUsed.get())
        input->setTextWithoutNotify(std::to_string(count) + "/" + std::to_string(item.amount));
    if (!idMoney.empty() && timeAfk != -1) showPreview(count);
}

void NodeUseItem::OnTouchSubItem() {
    setCount(numbItemUsing < 2 ? 1 : numbItemUsing - 1);
}

void NodeUseItem::OnTouchAddItem() {
    const auto held = static_cast<std::int32_t>(std::min<std::int64_t>(item.amount, INT32_MAX));
    setCount(numbItemUsing < held ? numbItemUsing + 1 : held);
}

void NodeUseItem::OnTouchSubTenItem() {
    setCount(numbItemUsing <= 10 ? 1 : numbItemUsing - 10);
}

void NodeUseItem::OnTouchAddTenItem() {
    const auto held = static_cast<std::int32_t>(std::min<std::int64_t>(item.amount, INT32_MAX));
    setCount(std::min(numbItemUsing + 10, held));
}

void NodeUseItem::OnTouchUsed() {
    BagSendUtil::RequestUsedItemSpecial(numbItemUsing, item.id);
    CloseBox();
    if (!idMoney.empty() && timeAfk != -1 && playerGUIPrf::instance) {
        if (engine::Image* icon = imgMoney.get())
            icon->transform()->setLocalScale({1.5f, 1.5f, 1.5f});
    }
}

void NodeUseItem::showPreview(std::int64_t n) {
    ui_build::setText(txtMoney, C_Util::formatMoneyByText(CaculatorAmount(n)));
}

std::int64_t NodeUseItem::CaculatorAmount(std::int64_t n) const {
    const GameManager* manager = GameManager::instance;
    if (!manager) return 0;
    const M_Station* station = currentStation(*manager);
    if (!station) return 0;
    if (idMoney == kDiamonds) return n * timeAfk;
    const auto rate = std::find_if(station->AFKloot.begin(), station->AFKloot.end(),
                                   [&](const auto& entry) { return entry.second.id == idMoney; });
    if (rate == station->AFKloot.end() || rate->second.perminute == 0) return 0;
    const std::int64_t unit = rate->second.amount * timeAfk * 60 / rate->second.perminute;
    return unit * n;
}

// ---- Unit chooser -----------------------------------------------------------------------

std::int32_t NodeUseItem::maxUnits() const {
    return isBatchItem() ? unitsOf(item.amount, kBatch)
                         : unitsOf(itemFrag.count_piece, itemFrag.need);
}

void NodeUseItem::showUnits(std::int32_t units) {
    numbItemUsingFrag = units;
    if (engine::InputField* input = inputNumbFrag.get())
        input->setTextWithoutNotify(std::to_string(units));
}

void NodeUseItem::OnTouchAddFrag() {
    if (numbItemUsingFrag < maxUnits()) showUnits(numbItemUsingFrag + 1);
}

void NodeUseItem::OnTouchSubFrag() {
    if (numbItemUsingFrag > 1) showUnits(numbItemUsingFrag - 1);
}

void NodeUseItem::OnTouchUsingFrag() {
    const auto refuse = [] {
        if (GameManager::instance) GameManager::instance->showNoti("1602", false);
    };
    if (isBatchItem()) {
        numbItemUsingFrag *= kBatch;
        if (numbItemUsingFrag <= 0) {
            refuse();
        } else {
            BagSendUtil::RequestUsedItemSpecial(numbItemUsingFrag, item.id);
        }
    } else if (numbItemUsingFrag <= 0) {
        refuse();
    } else {
        BagSendUtil::RequestUsedFragment(numbItemUsingFrag, itemFrag.id);
    }
    CloseBox();
}

// ---- Layout -----------------------------------------------------------------------------

NodeUseItem* NodeUseItem::create(engine::Transform* parent) {
    using ui_build::at;
    using ui_build::centred;
    engine::GameObject* root = ui_build::child(parent, "NodeUseItem");
    root->setActive(false);
    auto* dialog = root->addComponent<NodeUseItem>();
    const engine::ObjRef<NodeUseItem> self = dialog;
    const auto press = [self](void (NodeUseItem::*action)()) {
        return [self, action] {
            if (NodeUseItem* shown = self.get()) (shown->*action)();
        };
    };
    ui_build::panel(root->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    dialog->bgrBox = ui_build::panel(root->transform(), "bgrBox", centred({720.0f, 560.0f}),
                                     {0.18f, 0.17f, 0.25f, 1.0f});
    engine::Transform* box = dialog->bgrBox->transform();
    dialog->nodeItem =
        ui_build::child(box, "nodeItem", centred({150.0f, 150.0f}, {-230.0f, 170.0f}));
    dialog->txtName =
        ui_build::label(box, "txtName", centred({420.0f, 44.0f}, {90.0f, 210.0f}), 28);
    dialog->txtDesc =
        ui_build::label(box, "txtDesc", centred({420.0f, 120.0f}, {90.0f, 120.0f}), 20);
    engine::GameObject* rows =
        ui_build::child(box, "boxDesc", centred({640.0f, 220.0f}, {0.0f, -20.0f}));
    auto* rowLayout = rows->addComponent<engine::VerticalLayoutGroup>();
    rowLayout->setChildControlHeight(false);
    rowLayout->setChildForceExpandHeight(false);
    dialog->boxDesc = rows;

    // The count chooser of a special item.
    engine::GameObject* counts =
        ui_build::child(box, "nodeUsingItem", centred({640.0f, 80.0f}, {0.0f, -130.0f}));
    const struct {
        const char* name;
        const char* caption;
        float x;
        void (NodeUseItem::*action)();
    } countButtons[] = {
        {"BtnSubTen", "-10", -270.0f, &NodeUseItem::OnTouchSubTenItem},
        {"BtnSub", "-1", -170.0f, &NodeUseItem::OnTouchSubItem},
        {"BtnAdd", "+1", 170.0f, &NodeUseItem::OnTouchAddItem},
        {"BtnAddTen", "+10", 270.0f, &NodeUseItem::OnTouchAddTenItem},
    };
    for (const auto& entry : countButtons) {
        const auto made = ui_build::button(counts->transform(), entry.name,
                                           centred({84.0f, 60.0f}, {entry.x, 0.0f}));
        made.text->setText(entry.caption);
        made.button->onClick().add(press(entry.action));
    }
    auto* used = ui_build::widget<engine::InputField>(counts->transform(), "inputNumbUsed",
                                                      centred({200.0f, 56.0f}));
    used->setTextComponent(ui_build::label(used->transform(), "Text", {}, 24));
    dialog->inputNumbUsed = used;
    dialog->nodeUsingItem = counts;

    // The unit chooser of fragments and of SPI1049 / SPI1050.
    engine::GameObject* units =
        ui_build::child(box, "nodeUsedFrag", centred({640.0f, 80.0f}, {0.0f, -130.0f}));
    const auto sub = ui_build::button(units->transform(), "BtnSubFrag",
                                      centred({84.0f, 60.0f}, {-170.0f, 0.0f}));
    sub.text->setText("-1");
    sub.button->onClick().add(press(&NodeUseItem::OnTouchSubFrag));
    const auto add =
        ui_build::button(units->transform(), "BtnAddFrag", centred({84.0f, 60.0f}, {170.0f, 0.0f}));
    add.text->setText("+1");
    add.button->onClick().add(press(&NodeUseItem::OnTouchAddFrag));
    auto* frag = ui_build::widget<engine::InputField>(units->transform(), "inputNumbFrag",
                                                      centred({200.0f, 56.0f}));
    frag->setTextComponent(ui_build::label(frag->transform(), "Text", {}, 24));
    dialog->inputNumbFrag = frag;
    dialog->txtCountUsedFrag = ui_build::label(units->transform(), "txtCountUsedFrag",
                                               centred({200.0f, 30.0f}, {0.0f, 50.0f}), 20);
    const auto useUnits = ui_build::button(units->transform(), "BtnUsingFrag",
                                           centred({200.0f, 64.0f}, {0.0f, -90.0f}));
    useUnits.text->setText(GameManager::Translate("Use"));
    useUnits.button->onClick().add(press(&NodeUseItem::OnTouchUsingFrag));
    dialog->nodeUsedFrag = units;
    const auto use =
        ui_build::button(counts->transform(), "BtnUsed", centred({200.0f, 64.0f}, {0.0f, -90.0f}));
    use.text->setText(GameManager::Translate("Use"));
    use.button->onClick().add(press(&NodeUseItem::OnTouchUsed));

    // The currency preview.
    engine::GameObject* money =
        ui_build::child(box, "boxMoney", centred({300.0f, 50.0f}, {90.0f, 50.0f}));
    dialog->imgMoney = ui_build::picture(money->transform(), "imgMoney",
                                         at({0.0f, 0.5f}, {25.0f, 0.0f}, {44.0f, 44.0f}));
    dialog->txtMoney = ui_build::label(money->transform(), "txtMoney",
                                       centred({200.0f, 44.0f}, {40.0f, 0.0f}), 24);
    dialog->boxMoney = money;

    const auto close =
        ui_build::button(box, "BtnClose", at({1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}));
    close.text->setText("X");
    close.button->onClick().add(press(&NodeUseItem::CloseBox));
    return dialog;
}
