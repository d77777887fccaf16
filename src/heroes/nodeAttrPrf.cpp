#include "heroes/nodeAttrPrf.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/UiBuild.h"

void nodeAttrPrf::selfDestroy() {
    engine::Destroy(gameObject());
}

void nodeAttrPrf::Start() {
    StartCoroutine(showThenFade(this));
}

engine::Routine nodeAttrPrf::showThenFade(nodeAttrPrf* self) {
    co_await engine::WaitForSeconds(kHoldSeconds);
    engine::CanvasGroup* group = self->gameObject()->getComponent<engine::CanvasGroup>();
    for (float faded = 0.0f; faded < kFadeSeconds; faded += engine::Time::deltaTime()) {
        if (group) group->setAlpha(1.0f - std::clamp(faded / kFadeSeconds, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    self->selfDestroy();
}

engine::GameObject* nodeAttrPrf::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("nodeAttrPrf", {260.0f, 160.0f});
    root->addComponent<nodeAttrPrf>();
    root->addComponent<engine::VerticalLayoutGroup>();
    root->addComponent<engine::CanvasGroup>();
    return root;
}
