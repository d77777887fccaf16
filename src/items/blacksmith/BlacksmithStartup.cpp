/*
 * Wires the blacksmith's two screens into the rest of the program in one call. Template builders
 * are registered under the names they are asked for by, and the hooks of BagHandle::screens,
 * GemPrf and smartGemPrf forward to BlacksmithArmory or GemWorkScene. Each hook looks the screen
 * up when it is called, so no screen is held here, and a reply that comes while there is no
 * instance is dropped.
 */
#include "items/blacksmith/BlacksmithStartup.h"

#include <string>

#include "items/GemPrf.h"
#include "items/bag/BagHandle.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/C_ItemBS.h"
#include "items/blacksmith/C_SmartItem.h"
#include "items/blacksmith/GemWorkScene.h"
#include "items/smartGemPrf.h"
#include "platform/core/Templates.h"

void registerBlacksmithFeatures() {
    // The screens open through UiManager, which finds them among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + BlacksmithArmory::kTemplate,
                           &BlacksmithArmory::build);
    // This key has to match C_BagArmory::itemPrb, "Prefabs/C_ItemBS", by which the bag panel's
    // pool is set up.
    engine::Templates::add(C_ItemBS::kTemplate, &C_ItemBS::build);
    engine::Templates::add(BlacksmithArmory::kRowTemplate, &C_SmartItem::build);
    engine::Templates::add(std::string("Other/") + GemWorkScene::kTemplate, &GemWorkScene::build);

    BagHandle::Screens& screens = BagHandle::screens;
    screens.armoryItem = [](const std::shared_ptr<M_ItemCache>& item) {
        if (BlacksmithArmory::instance) BlacksmithArmory::instance->ReceiveArmoryItem(item);
    };
    screens.armorySmartCraft = [](const BagHandle::Items& items) {
        if (BlacksmithArmory::instance) BlacksmithArmory::instance->RecSmartCrafting(items);
    };
    screens.armoryRefused = [] {
        if (BlacksmithArmory::instance) BlacksmithArmory::instance->RequestRefused();
    };
    screens.gemWorksNewGem = [](const std::string& hash) {
        if (GemWorkScene::instance) GemWorkScene::instance->addNewGem(hash);
    };
    // Despite its name, this hook is the refusal path of a single fusion: fusionRefused puts the
    // spent gems back before the list is redrawn.
    screens.gemWorksFilter = [] {
        if (GemWorkScene::instance) GemWorkScene::instance->fusionRefused();
    };
    screens.gemWorksSmartCraft = [] {
        if (GemWorkScene::instance) GemWorkScene::instance->handleSmartCraft();
    };
    GemPrf::clearChoice = [] {
        if (GemWorkScene::instance) GemWorkScene::instance->clearChoice();
    };
    GemPrf::chooseStack = [](GemPrf& tile) {
        if (GemWorkScene::instance) GemWorkScene::instance->chooseStack(tile);
    };
    smartGemPrf::listSmartChoice = [](const std::shared_ptr<M_GemCache>& stack, std::int32_t crafts,
                                      bool chosen) {
        if (GemWorkScene::instance) GemWorkScene::instance->listSmartChoice(stack, crafts, chosen);
    };
}
