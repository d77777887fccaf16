#include "heroes/smartAscendPrf.h"

#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "shell/C_HeroLH.h"
#include "shell/UiBuild.h"

void smartAscendPrf::setData(const Ascension::SmartEntry& shown) {
    entry = shown;
    if (!entry.target) return;
    if (C_HeroLH* before = BfAscend.get()) before->Set(entry.target, false);
    if (C_HeroLH* after = AfAscend.get()) {
        auto ascended = std::make_shared<M_HeroCache>();
        ascended->id = entry.target->id;
        ascended->level = entry.target->level;
        ascended->star = entry.target->star + 1;
        after->Set(ascended, false);
    }
    engine::GameObject* holder = content.get();
    for (const auto& material : entry.materials) {
        engine::GameObject* made =
            engine::Instantiate(hrPrf, holder ? holder->transform() : nullptr);
        C_HeroLH* card = made ? made->getComponent<C_HeroLH>() : nullptr;
        if (!card) continue;
        card->transform()->setLocalScale({kMaterialScale, kMaterialScale, 1.0f});
        card->Set(material, false);
    }
    ui_build::setShown(checkMark, isChoose);
}

void smartAscendPrf::choose() {
    isChoose = !isChoose;
    ui_build::setShown(checkMark, isChoose);
    if (Ascension::instance) Ascension::instance->listSmartChoice(entry, isChoose);
}

engine::GameObject* smartAscendPrf::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("smartAscendPrf", {1000.0f, 130.0f});
    ui_build::panel(root->transform(), "Back", {}, {0.2f, 0.2f, 0.3f, 1.0f});
    auto* row = root->addComponent<smartAscendPrf>();
    engine::Transform* area = root->transform();
    const auto card = [area](const char* name, float x) -> engine::ObjRef<C_HeroLH> {
        engine::GameObject* made = engine::Instantiate("Prefabs/C_HeroLH", area);
        if (!made) return {};
        made->setName(name);
        ui_build::place(*made, area, at({0.0f, 0.5f}, {x, 0.0f}, {110.0f, 110.0f}));
        return made->getComponent<C_HeroLH>();
    };
    row->BfAscend = card("BfAscend", 70.0f);
    ui_build::label(area, "Arrow", at({0.0f, 0.5f}, {160.0f, 0.0f}, {50.0f, 40.0f}), 30)
        ->setText(">");
    row->AfAscend = card("AfAscend", 250.0f);
    engine::GameObject* materials =
        ui_build::child(area, "Content", at({0.0f, 0.5f}, {580.0f, 0.0f}, {520.0f, 110.0f}));
    auto* grid = materials->addComponent<engine::GridLayoutGroup>();
    grid->setCellSize({110.0f, 110.0f});
    grid->setSpacing({6.0f, 0.0f});
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    grid->setConstraintCount(1);
    row->content = materials;
    engine::Button* tick =
        ui_build::imageButton(area, "Tick", at({1.0f, 0.5f}, {-70.0f, 0.0f}, {70.0f, 70.0f}));
    tick->gameObject()->getComponent<engine::Image>()->setColor({0.9f, 0.9f, 0.9f, 1.0f});
    row->checkMark = ui_build::panel(tick->transform(), "CheckMark",
                                     ui_build::centred({46.0f, 46.0f}), {0.2f, 0.8f, 0.3f, 1.0f})
                         ->gameObject();
    const engine::ObjRef<smartAscendPrf> self = row;
    tick->onClick().add([self] {
        if (smartAscendPrf* shown = self.get()) shown->choose();
    });
    return root;
}
