#include "shop/Item_DungeonPrefScript.h"

#include "platform/ui/Image.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

void Item_DungeonPrefScript::UpdateUI(bool received, bool unlocked) {
    ui_build::setShown(ImageLocked, !unlocked);
    if (engine::Image* icon = Avatar.get()) icon->setMaterialName(received ? Grey_material : "");
    if (auto* reward = gameObject()->getComponent<rewardPrf>())
        reward->showLineFx(unlocked && !received, false);
}
