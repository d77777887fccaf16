#include "heroes/nodeAttrPrf.h"

#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/UiBuild.h"

void nodeAttrPrf::selfDestroy() {
    engine::Destroy(gameObject());
}

engine::GameObject* nodeAttrPrf::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("nodeAttrPrf", {260.0f, 160.0f});
    root->addComponent<nodeAttrPrf>();
    root->addComponent<engine::VerticalLayoutGroup>();
    return root;
}
