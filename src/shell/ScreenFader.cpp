#include "shell/ScreenFader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/UiBuild.h"

ScreenFader* ScreenFader::s_Instance = nullptr;

namespace {

constexpr int kOverlaySortingOrder = 30000;  // above every screen and popup

/// Equal within the engine's float tolerance.
bool approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

engine::CanvasGroup* overlayGroup(engine::Transform* parent, const char* name,
                                  engine::Color color) {
    engine::Image* image = ui_build::panel(parent, name, {}, color);
    auto* group = image->gameObject()->addComponent<engine::CanvasGroup>();
    group->setAlpha(0.0f);
    group->setBlocksRaycasts(false);
    image->gameObject()->setActive(false);
    return group;
}

engine::GameObject* buildOverlay(const engine::Template&) {
    engine::GameObject* root =
        ui_build::canvasRoot(nullptr, ScreenFader::kTemplate, kOverlaySortingOrder, true);
    auto* fader = root->addComponent<ScreenFader>();
    fader->faderCanvasGroup = overlayGroup(root->transform(), "Fader", engine::Color::black());
    fader->loadingCanvasGroup =
        overlayGroup(root->transform(), "Loading", {0.05f, 0.04f, 0.08f, 1.0f});
    return root;
}

void setShown(const engine::ObjRef<engine::CanvasGroup>& group, bool shown) {
    if (engine::CanvasGroup* found = group.get()) found->gameObject()->setActive(shown);
}

}  // namespace

void ScreenFader::registerTemplate() {
    engine::Templates::add(kTemplate, buildOverlay);
}

ScreenFader* ScreenFader::Instance() {
    if (s_Instance && !s_Instance->isDestroyFlagged()) return s_Instance;
    s_Instance = engine::findObjectOfType<ScreenFader>(true);
    if (s_Instance) return s_Instance;
    // The overlay is built in: a start-up that skipped the shell's list still gets it.
    if (!engine::Templates::has(kTemplate)) registerTemplate();
    engine::GameObject* made = engine::Instantiate(engine::Templates::find(kTemplate));
    s_Instance = made ? made->getComponent<ScreenFader>() : nullptr;
    if (!s_Instance) engine::log::error("ScreenFader: the overlay could not be built");
    return s_Instance;
}

void ScreenFader::Awake() {
    listCanvas = {faderCanvasGroup, loadingCanvasGroup};
    if (Instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
}

void ScreenFader::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

bool ScreenFader::IsFading() {
    const ScreenFader* fader = Instance();
    return fader && fader->m_IsFading;
}

void ScreenFader::SetAlpha(float alpha) {
    const ScreenFader* fader = Instance();
    if (!fader) return;
    if (engine::CanvasGroup* group = fader->faderCanvasGroup.get()) group->setAlpha(alpha);
}

engine::Routine ScreenFader::Fade(float finalAlpha,
                                  engine::ObjRef<engine::CanvasGroup> canvasGroup) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) co_return;
    m_IsFading = true;
    group->setBlocksRaycasts(true);
    const float speed = std::fabs(group->alpha() - finalAlpha) / fadeDuration;
    while (!approximately(group->alpha(), finalAlpha)) {
        const float step = speed * engine::Time::deltaTime();
        group->setAlpha(moveTowards(group->alpha(), finalAlpha, std::isnan(step) ? 0.0f : step));
        co_await engine::NextFrame();
        group = canvasGroup.get();
        if (!group) {
            m_IsFading = false;
            co_return;
        }
    }
    group->setAlpha(finalAlpha);
    m_IsFading = false;
    group->setBlocksRaycasts(false);
}

engine::Routine ScreenFader::FadeSceneOut(FadeType fadeType) {
    ScreenFader* fader = Instance();
    if (!fader) co_return;
    const engine::ObjRef<engine::CanvasGroup> group =
        fadeType == FadeType::Black ? fader->faderCanvasGroup : fader->loadingCanvasGroup;
    setShown(group, true);
    co_await fader->StartCoroutine(fader->Fade(1.0f, group));
}

engine::ObjRef<engine::CanvasGroup> ScreenFader::coveringGroup() const {
    const engine::CanvasGroup* fader = faderCanvasGroup.get();
    return fader && fader->alpha() > kFaderShownAlpha ? faderCanvasGroup : loadingCanvasGroup;
}

engine::Routine ScreenFader::FadeSceneIn() {
    ScreenFader* fader = Instance();
    if (!fader) co_return;
    const engine::ObjRef<engine::CanvasGroup> group = fader->coveringGroup();
    co_await fader->StartCoroutine(fader->Fade(0.0f, group));
    setShown(group, false);
}

engine::Task ScreenFader::FadeSceneInAsync(float finalAlpha, float duration) {
    return fadeEachAsync(this, finalAlpha, duration);
}

engine::Task ScreenFader::fadeEachAsync(engine::ObjRef<ScreenFader> self, float finalAlpha,
                                        float duration) {
    const std::size_t entries = self ? self->listCanvas.size() : 0;
    for (std::size_t entry = 0; entry < entries; ++entry) {
        ScreenFader* fader = self.get();
        if (!fader) co_return;
        const engine::ObjRef<engine::CanvasGroup> group = fader->coveringGroup();
        if (!group) continue;
        fader->m_IsFading = true;
        group->setBlocksRaycasts(true);
        for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
            group->setAlpha(1.0f + (finalAlpha - 1.0f) * (elapsed / duration));
            co_await engine::yieldFrame();
            if (!group || !self) co_return;
        }
        group->setAlpha(finalAlpha);
        self->m_IsFading = false;
        group->setBlocksRaycasts(false);
        setShown(group, false);
    }
}
