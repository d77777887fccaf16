/*
 * Keeps a cell's selected flag and its highlight in step, and builds the cell's object tree in
 * code. A press on the button does not change the selection by itself: it runs the tile's
 * callback, and the screen that owns the list then calls OnClick(), ChangeSelected() or
 * ChangeUnSelected().
 */
#include "modes/cottage/HeroAvatar_InGrid.h"

#include "platform/core/Templates.h"
#include "shell/C_HeroLH.h"
#include "shell/UiBuild.h"

// Every change of the selection goes through here, so the flag and the highlight cannot disagree.
void HeroAvatar_InGrid::select(bool selected) {
    isSelected = selected;
    ui_build::setShown(BGChoose, selected);
}

void HeroAvatar_InGrid::OnClick() {
    select(!isSelected);
}

void HeroAvatar_InGrid::ChangeSelected() {
    select(true);
}

void HeroAvatar_InGrid::ChangeUnSelected() {
    select(false);
}

engine::GameObject* HeroAvatar_InGrid::build() {
    using namespace ui_build;
    engine::GameObject* root = sizedRoot("HeroAvatar_InGrid", {150, 150});
    auto* cell = root->addComponent<HeroAvatar_InGrid>();
    engine::Image* highlight = panel(root->transform(), "BGChoose", {}, {1.0f, 0.85f, 0.2f, 1.0f});
    cell->BGChoose = highlight->gameObject();
    // Starts hidden to match isSelected, which starts false.
    highlight->gameObject()->setActive(false);
    if (engine::GameObject* made = engine::Instantiate(
            QuickFunction::getAssetPref("Prefabs/C_HeroLH"), root->transform())) {
        place(*made, root->transform(), centred({140, 140}));
        cell->tile = made->getComponent<C_HeroLH>();
    }
    // Added after the tile, as a later sibling, and made fully transparent below so that the tile
    // stays visible.
    engine::Button* press = imageButton(root->transform(), "Button", {});
    press->gameObject()->getComponent<engine::Image>()->setColor({0, 0, 0, 0});
    const engine::ObjRef<HeroAvatar_InGrid> self = cell;
    // The cell's button runs its tile's click, which calls the tile's callback.
    press->onClick().add([self] {
        if (HeroAvatar_InGrid* shown = self.get())
            if (C_HeroLH* heroTile = shown->tile.get()) heroTile->OnClick();
    });
    cell->button = press;
    return root;
}
