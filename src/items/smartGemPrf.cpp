#include "items/smartGemPrf.h"

#include "items/GemPrf.h"
#include "platform/core/Templates.h"
#include "shell/C_Enum.h"
#include "shell/UiBuild.h"

namespace {

/// A copy of the stack's kind, level and power (no hash) with `amount`, `levels` up.
std::shared_ptr<M_GemCache> planGem(const M_GemCache& stack, std::int32_t amount,
                                    std::int32_t levels) {
    auto shown = std::make_shared<M_GemCache>();
    shown->id = stack.id;
    shown->level = stack.level + levels;
    shown->power = stack.power;
    shown->amount = amount;
    return shown;
}

void show(const engine::ObjRef<GemPrf>& tile, const std::shared_ptr<M_GemCache>& gem,
          bool showAmount) {
    GemPrf* drawn = tile.get();
    if (!drawn) return;
    drawn->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    if (drawn && !showAmount) ui_build::setShown(drawn->amount, false);
}

}  // namespace

void smartGemPrf::setData(const std::shared_ptr<M_GemCache>& stack, std::int32_t crafts) {
    gem = {stack, crafts};
    if (!stack) return;
    const bool several = crafts > 1;
    for (const auto* tile : {&gem1, &gem2, &gem3}) show(*tile, planGem(*stack, crafts, 0), several);
    show(gem4, planGem(*stack, crafts, 1), several);
}

void smartGemPrf::choose() {
    isChoose = !isChoose;
    ui_build::setShown(checkMark, isChoose);
    if (listSmartChoice) listSmartChoice(gem.first, gem.second, isChoose);
}

engine::GameObject* smartGemPrf::build(const engine::Template& source) {
    engine::GameObject* root = ui_build::sizedRoot("smartGemPrf", {720.0f, 180.0f});
    auto* line = root->addComponent<smartGemPrf>();
    engine::ObjRef<GemPrf>* slots[] = {&line->gem1, &line->gem2, &line->gem3, &line->gem4};
    float x = -270.0f;
    for (engine::ObjRef<GemPrf>* slot : slots) {
        engine::GameObject* tile = GemPrf::build(source);
        ui_build::place(*tile, root->transform(), ui_build::centred({150.0f, 150.0f}, {x, 0.0f}));
        *slot = tile->getComponent<GemPrf>();
        x += 170.0f;
    }
    line->checkMark = ui_build::panel(root->transform(), "checkMark",
                                      ui_build::at({1.0f, 0.5f}, {-20.0f, 0.0f}, {30.0f, 30.0f}),
                                      {0.3f, 0.9f, 0.4f, 1.0f})
                          ->gameObject();
    const engine::ObjRef<smartGemPrf> self = line;
    root->addComponent<engine::Button>()->onClick().add([self] {
        if (smartGemPrf* shown = self.get()) shown->choose();
    });
    return root;
}
