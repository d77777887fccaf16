#include "battle/ItemFilterBattle.h"

#include "battle/HeroDraggable.h"
#include "data/M_Character.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

void ItemFilterBattle::SetDataItem(const std::string& id) {
    idFilter = id;
    bool iconShown = false;
    if (id != kAll) {
        const char* folder = typeFilter == kElement ? "Sprites/Element/72" : "Sprites/Kingdom/72";
        iconShown = ui_build::trySpriteWithId(iconFilter, folder, "72_" + id);
        if (iconShown) iconFilter->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    // The "all" button has no picture to take the size of; it reads by its caption.
    if (engine::Image* icon = iconFilter.get(); icon && iconShown) icon->setNativeSize();
    ui_build::setText(caption, id == kAll ? "ALL" : "");
}

void ItemFilterBattle::ShowIconChoose(bool show) {
    ui_build::setShown(imgChoose, show);
}

void ItemFilterBattle::OnTouchFilter() {
    if (callback) callback(typeFilter, idFilter);
}

ItemFilterBattle* ItemFilterBattle::create(engine::Transform* parent) {
    engine::GameObject* root = ui_build::sizedRoot("ItemFilterBattle", {48, 48});
    root->transform()->setParent(parent, false);
    auto* filter = root->addComponent<ItemFilterBattle>();
    engine::Image* back = root->addComponent<engine::Image>();
    back->setColor({0.2f, 0.24f, 0.36f, 1.0f});
    filter->imgChoose =
        ui_build::panel(root->transform(), "imgChoose", {}, {0.95f, 0.8f, 0.3f, 0.6f})
            ->gameObject();
    filter->imgChoose->setActive(false);
    filter->iconFilter =
        ui_build::picture(root->transform(), "iconFilter", ui_build::centred({42, 42}));
    filter->iconFilter->setRaycastTarget(false);
    filter->iconFilter->setColor({1.0f, 1.0f, 1.0f, 0.0f});  // until an icon is found
    filter->caption = ui_build::label(root->transform(), "caption", {}, 16);
    filter->caption->setRaycastTarget(false);
    auto* tap = root->addComponent<engine::Button>();
    const engine::ObjRef<ItemFilterBattle> self(filter);
    tap->onClick().add([self] {
        if (ItemFilterBattle* touched = self.get()) touched->OnTouchFilter();
    });
    return filter;
}

void FilterRows::build(engine::Transform* kingdomRow, engine::Transform* elementRow,
                       const Prefab& prefab, const ItemFilterBattle::Callback& onTouch) {
    for (Row* row : {&kingdom, &element}) {
        for (const auto& [id, button] : *row)
            if (button) formation::destroyNow(button->gameObject());
        row->clear();
    }
    const GameManager* manager = GameManager::instance;
    if (!manager || !prefab) return;
    auto add = [&](engine::Transform* parent, Row& row, const char* type, const std::string& id) {
        ItemFilterBattle* button = prefab(parent);
        if (!button) return;
        button->typeFilter = type;
        button->SetDataItem(id);
        button->callback = onTouch;
        button->ShowIconChoose(id == ItemFilterBattle::kAll);
        row[id] = button;
    };
    using F = ItemFilterBattle;
    add(kingdomRow, kingdom, F::kKingdom, F::kAll);
    for (const auto& [id, record] : manager->kingdomsDic)
        if (id != "K6" && id != "K7") add(kingdomRow, kingdom, F::kKingdom, id);
    for (const auto& [id, record] : manager->elementsDic)
        if (id != "E406" && id != "E407") add(elementRow, element, F::kElement, id);
    add(elementRow, element, F::kElement, F::kAll);
}

void FilterRows::markChosen(const std::string& kingdomFilter,
                            const std::string& elementFilter) const {
    for (const auto& [id, button] : kingdom)
        if (button) button->ShowIconChoose(id == kingdomFilter);
    for (const auto& [id, button] : element)
        if (button) button->ShowIconChoose(id == elementFilter);
}

FilterRows::Records FilterRows::filtered(const Records& list, const std::string& kingdomFilter,
                                         const std::string& elementFilter) {
    const bool anyKingdom = kingdomFilter == ItemFilterBattle::kAll;
    const bool anyElement = elementFilter == ItemFilterBattle::kAll;
    Records shown;
    for (const auto& record : list)
        if ((anyKingdom || record->kingdom == kingdomFilter) &&
            (anyElement || record->element == elementFilter))
            shown.push_back(record);
    return shown;
}
