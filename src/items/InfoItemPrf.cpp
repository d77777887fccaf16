#include "items/InfoItemPrf.h"

#include "platform/core/Templates.h"
#include "shell/DialogConfirm.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

InfoItemPrf* InfoItemPrf::Instance = nullptr;

void InfoItemPrf::Awake() {
    if (!Instance) Instance = this;
}

void InfoItemPrf::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InfoItemPrf::Show(const std::string& name, const std::string& description,
                       const M_ItemRes& shown) {
    ui_build::setText(Txt_NameItem, name);
    ui_build::setText(Txt_Description, description);
    if (rewardPrf* icon = Avatar.get()) icon->UpdateUI(shown);
    ui_build::setShown(MainContent, true);
}

void InfoItemPrf::Hide() {
    ui_build::setShown(MainContent, false);
}

InfoItemPrf* InfoItemPrf::create(engine::Transform* parent) {
    using ui_build::centred;
    engine::GameObject* root =
        ui_build::canvasRoot(parent, "InfoItemPrf", DialogConfirm::kSortingOrder, true);
    auto* popup = root->addComponent<InfoItemPrf>();
    engine::GameObject* content = ui_build::child(root->transform(), "MainContent");
    ui_build::panel(content->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::Transform* box = ui_build::panel(content->transform(), "Panel",
                                             centred({620.0f, 420.0f}), {0.15f, 0.15f, 0.2f, 1.0f})
                                 ->transform();
    popup->Txt_NameItem =
        ui_build::label(box, "Txt_NameItem", centred({560.0f, 44.0f}, {0.0f, 170.0f}), 28);
    popup->Txt_Description =
        ui_build::label(box, "Txt_Description", centred({560.0f, 140.0f}, {0.0f, -60.0f}), 22);
    engine::GameObject* icon = rewardPrf::build(engine::Template("", nullptr, ""));
    ui_build::place(*icon, box, centred({140.0f, 140.0f}, {0.0f, 70.0f}));
    popup->Avatar = icon->getComponent<rewardPrf>();
    const auto close = ui_build::button(box, "BtnClose", centred({200.0f, 60.0f}, {0.0f, -170.0f}));
    close.text->setText("OK");
    const engine::ObjRef<InfoItemPrf> self = popup;
    close.button->onClick().add([self] {
        if (InfoItemPrf* shown = self.get()) shown->Hide();
    });
    content->setActive(false);
    popup->MainContent = content;
    return popup;
}
