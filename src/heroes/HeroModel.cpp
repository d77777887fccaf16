#include "heroes/HeroModel.h"

#include "battle/C_Hero.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace hero_model {

engine::GameObject* place(engine::GameObject* holder, std::string_view folder,
                          std::string_view kindId, std::int32_t sortingOrder) {
    if (!holder) return nullptr;
    QuickFunction::removeAllChildren(holder);
    const auto path = QuickFunction::pathWithId(folder, kindId);
    const engine::Template* model = path ? QuickFunction::getAssetPref(*path) : nullptr;
    if (!model) return nullptr;
    engine::GameObject* made = engine::Instantiate(model, holder->transform());
    if (C_Hero* fighter = made ? made->getComponentInChildren<C_Hero>() : nullptr)
        fighter->SetOIL(sortingOrder);
    return made;
}

}  // namespace hero_model
