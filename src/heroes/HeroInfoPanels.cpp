#include "heroes/HeroInfoPanels.h"

#include "heroes/HeroIndex.h"
#include "heroes/StoryHero.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"

namespace hero_info_panels {

namespace {

using ui_build::at;

const ui_build::Placement kPanelPlace = ui_build::centred({560.0f, 560.0f}, {120.0f, -20.0f});

}  // namespace

engine::GameObject* build(engine::Transform* box) {
    engine::GameObject* index = engine::Instantiate(HeroIndex::kTemplate, box);
    if (index) {
        ui_build::place(*index, box, kPanelPlace);
        index->setActive(false);
    }
    const engine::ObjRef<engine::GameObject> indexPanel = index;
    ui_build::termButton(box, "BtnIndex", at({0.0f, 1.0f}, {175.0f, -40.0f}, {110.0f, 56.0f}),
                         "LB_Index")
        ->onClick()
        .add([indexPanel] {
            if (engine::GameObject* panel = indexPanel.get()) {
                panel->setActive(false);  // shown again: refreshed
                panel->setActive(true);
                panel->transform()->setAsLastSibling();
            }
        });
    const engine::ObjRef<engine::Transform> parent = box;
    const auto story = std::make_shared<engine::ObjRef<engine::GameObject>>();
    ui_build::termButton(box, "BtnStory", at({0.0f, 1.0f}, {295.0f, -40.0f}, {110.0f, 56.0f}),
                         "LB_Story")
        ->onClick()
        .add([parent, story] {
            engine::Transform* holder = parent.get();
            if (!holder) return;
            if (engine::GameObject* old = story->get()) engine::Destroy(old);
            engine::GameObject* made = engine::Instantiate(StoryHero::kTemplate, holder);
            if (made) ui_build::place(*made, holder, kPanelPlace);
            *story = made;
        });
    return index;
}

}  // namespace hero_info_panels
