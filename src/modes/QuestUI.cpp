#include "modes/QuestUI.h"

#include "platform/ui/Button.h"
#include "shell/DialogConfirm.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"

QuestUI* QuestUI::instance = nullptr;

void QuestUI::Awake() {
    instance = this;
}

void QuestUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void QuestUI::OnEnable() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->curPopup = kPopupId;
    OnTouchDaily();
}

void QuestUI::OnDisable() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->curPopup = -1;
}

void QuestUI::ControlBtn(std::int32_t kind) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(ArrayButton.size()); ++i) {
        if (engine::Button* button = ArrayButton[static_cast<std::size_t>(i)].get())
            button->setInteractable(i != kind);
    }
    currType = kind;
}

void QuestUI::showTab(std::int32_t kind) {
    ControlBtn(kind);
    ui_build::setShown(NodeDailyQuest, kind == kDaily);
    ui_build::setShown(NodeWeeklyQuest, kind == kWeekly);
    ui_build::setShown(NodeAllTimeQuest, kind == kAllTime);
}

void QuestUI::OnTouchDaily() {
    showTab(kDaily);
}

void QuestUI::OnTouchWeekly() {
    showTab(kWeekly);
}

void QuestUI::OnTouchAllTime() {
    showTab(kAllTime);
}

void QuestUI::CloseBox() {
    gameObject()->setActive(false);
}

QuestUI* QuestUI::create(engine::Transform* parent) {
    using ui_build::centred;
    engine::GameObject* root =
        ui_build::canvasRoot(parent, "QuestUI", DialogConfirm::kSortingOrder - 10, true);
    root->setActive(false);
    auto* screen = root->addComponent<QuestUI>();
    const engine::ObjRef<QuestUI> self = screen;
    ui_build::panel(root->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", centred({1000.0f, 600.0f}),
                                             {0.15f, 0.15f, 0.2f, 1.0f})
                                 ->transform();
    const char* tabs[] = {"BtnDaily", "BtnWeekly", "BtnAllTime"};
    using Touch = void (QuestUI::*)();
    const Touch touches[] = {&QuestUI::OnTouchDaily, &QuestUI::OnTouchWeekly,
                             &QuestUI::OnTouchAllTime};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto tab = ui_build::button(
            box, tabs[i],
            centred({220.0f, 60.0f}, {-240.0f + 240.0f * static_cast<float>(i), 250.0f}));
        tab.button->onClick().add([self, touch = touches[i]] {
            if (QuestUI* shown = self.get()) (shown->*touch)();
        });
        screen->ArrayButton[i] = tab.button;
    }
    const auto close = ui_build::button(
        box, "BtnClose", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {60.0f, 60.0f}});
    close.text->setText("X");
    close.button->onClick().add([self] {
        if (QuestUI* shown = self.get()) shown->CloseBox();
    });
    const ui_build::Placement panelArea{
        {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -40.0f}, {-40.0f, -120.0f}};
    screen->NodeDailyQuest = ui_build::child(box, "NodeDailyQuest", panelArea);
    screen->NodeWeeklyQuest = ui_build::child(box, "NodeWeeklyQuest", panelArea);
    screen->NodeAllTimeQuest = ui_build::child(box, "NodeAllTimeQuest", panelArea);
    return screen;
}
