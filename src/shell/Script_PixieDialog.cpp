#include "shell/Script_PixieDialog.h"

#include <utility>

#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

Script_PixieDialog* Script_PixieDialog::Instance = nullptr;

void Script_PixieDialog::Awake() {
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Script_PixieDialog::OnDestroy() {
    shown_.kill();
    if (Instance == this) Instance = nullptr;
}

void Script_PixieDialog::showText_InDuration(const std::string& str, int second,
                                             std::function<void()> actionAfterDuration) {
    ui_build::setShown(content, true);
    ui_build::setText(text, str);
    shown_.kill();
    shown_ = engine::scheduler().start(
        hideAfter(this, static_cast<float>(second), std::move(actionAfterDuration)));
}

engine::Routine Script_PixieDialog::hideAfter(engine::ObjRef<Script_PixieDialog> self,
                                              float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    Script_PixieDialog* me = self.get();
    if (!me) co_return;
    ui_build::setShown(me->content, false);
    if (action) action();
}

namespace {

engine::GameObject* buildPixieDialog(const engine::Template&) {
    engine::GameObject* root = ui_build::canvasRoot(nullptr, "PixieDialog", 90, true);
    auto* pixie = root->addComponent<Script_PixieDialog>();
    engine::Image* bubble = ui_build::panel(root->transform(), "content",
                                            {{0.0f, 0.0f}, {0.0f, 0.0f}, {330, 200}, {560, 150}},
                                            {0.98f, 0.95f, 0.85f, 0.95f});
    bubble->setRaycastTarget(false);
    engine::Text* line = ui_build::label(bubble->gameObject()->transform(), "text",
                                         {{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-30, -20}}, 22);
    line->setColor({0.15f, 0.05f, 0.0f, 1.0f});
    line->setRaycastTarget(false);
    pixie->content = bubble->gameObject();
    pixie->text = line;
    bubble->gameObject()->setActive(false);
    return root;
}

}  // namespace

void Script_PixieDialog::registerTemplate() {
    engine::Templates::add(kTemplatePath, buildPixieDialog);
}

Script_PixieDialog* Script_PixieDialog::ensure() {
    if (Instance) return Instance;
    const engine::Template* source = engine::Templates::find(kTemplatePath);
    if (source) engine::Instantiate(source);
    return Instance;
}
