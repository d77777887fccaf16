// The cottage's widget trees: the screen "Scenes/ZirariCottage" and its hero cell.
#include <string>

#include "modes/cottage/HeroAvatar_InGrid.h"
#include "modes/cottage/ZirariCottage.h"
#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_HeroLH.h"
#include "shell/ChangeTab.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

// The cast is unchecked, so pass only objects whose transform really is a RectTransform.
engine::RectTransform* rectOf(engine::GameObject& object) {
    return static_cast<engine::RectTransform*>(object.transform());
}

/// A scroll view whose content lays its children out in a grid (or a row).
engine::ScrollRect* gridView(engine::Transform* parent, const char* name, const Placement& place,
                             bool horizontal, engine::Transform*& content) {
    // The tree is view (image and ScrollRect), then Viewport (mask), then Content (layout group).
    // The ScrollRect is returned and Content comes out through the reference parameter, because
    // callers put their cells under the one and scroll with the other.
    engine::GameObject* view = child(parent, name, place);
    view->addComponent<engine::Image>()->setColor({0, 0, 0, 0.25f});
    auto* scroll = view->addComponent<engine::ScrollRect>();
    engine::GameObject* viewport = child(view->transform(), "Viewport");
    viewport->addComponent<engine::Mask>();
    engine::GameObject* holder = child(viewport->transform(), "Content");
    // With the pivot in the top left corner, Content grows to the right and downwards, so the
    // first cell keeps its place as more are added.
    rectOf(*holder)->setPivot({0.0f, 1.0f});
    if (horizontal) {
        // A row of icons at their own size.
        auto* row = holder->addComponent<engine::HorizontalLayoutGroup>();
        row->setSpacing(8.0f);
        row->setChildControlWidth(false);
        row->setChildControlHeight(false);
        row->setChildForceExpandWidth(false);
        row->setChildForceExpandHeight(false);
    } else {
        auto* grid = holder->addComponent<engine::GridLayoutGroup>();
        // Each cell takes 162 units with its gap; four columns, for example, need 4 * 150 + 3 * 12
        // = 636.
        grid->setCellSize({150, 150});
        grid->setSpacing({12, 12});
    }
    scroll->setViewport(rectOf(*viewport));
    scroll->setContent(rectOf(*holder));
    // Exactly one axis scrolls: sideways for a row, up and down for a grid.
    scroll->setHorizontal(horizontal);
    scroll->setVertical(!horizontal);
    content = holder->transform();
    return scroll;
}

// Makes a button whose tap activates its own ChangeTab. Turning the other tab off is not done
// here, since the other one may not exist yet; build() adds that once it has both.
ChangeTab* tab(engine::Transform* parent, const char* name, const char* caption,
               const Placement& place) {
    const LabelledButton made = button(parent, name, place);
    made.text->setText(caption);
    auto* state = made.button->gameObject()->addComponent<ChangeTab>();
    const engine::ObjRef<ChangeTab> self = state;
    made.button->onClick().add([self] {
        if (ChangeTab* shown = self.get()) shown->OnClickActive();
    });
    return state;
}

// The action is a pointer to a ZirariCottage method. A null one, passed as Run{}, gives a button
// without a listener. The listener holds an ObjRef and not the raw screen pointer, so it can test
// whether the screen still exists when the tap comes.
template <class Action>
engine::Button* action(engine::Transform* parent, const char* name, const char* caption,
                       const Placement& place, ZirariCottage* screen, Action run) {
    const LabelledButton made = button(parent, name, place);
    made.text->setText(caption);
    const engine::ObjRef<ZirariCottage> self = screen;
    if (run)
        made.button->onClick().add([self, run] {
            if (ZirariCottage* shown = self.get()) (shown->*run)();
        });
    return made.button;
}

using Run = void (ZirariCottage::*)();

}  // namespace

engine::GameObject* ZirariCottage::build() {
    engine::GameObject* root = fullScreenRoot("ZirariCottage");
    // Switched off before anything is added, so the screen isn't shown while its references are
    // still being filled.
    root->setActive(false);
    panel(root->transform(), "Background", {}, {0.2f, 0.16f, 0.1f, 1.0f});
    auto* screen = root->addComponent<ZirariCottage>();
    screen->ItemPref = QuickFunction::getAssetPref("Prefabs/rewardPrf");
    screen->HeroGridPref = QuickFunction::getAssetPref(HeroAvatar_InGrid::kTemplate);
    engine::Transform* top = root->transform();
    screen->BtnBackScene = action(top, "BtnBackScene", "<", at({0, 1}, {80, -40}, {120, 60}),
                                  screen, Run{&ZirariCottage::OnBackScene})
                               ->gameObject();
    // Made without action() because its caption comes from TermText by key and not from a fixed
    // string.
    const LabelledButton store = button(top, "BtnGoToStore", at({1, 1}, {-100, -40}, {160, 60}));
    TermText::show(store.text, "LB_Shop");
    store.button->onClick().add([self = engine::ObjRef<ZirariCottage>(screen)] {
        if (ZirariCottage* shown = self.get()) shown->OnGoToStore();
    });
    ChangeTab* resetTab =
        tab(top, "BtnLoadResetHero", "Reset", at({0.5f, 1}, {-130, -40}, {240, 60}));
    ChangeTab* retireTab =
        tab(top, "BtnLoadRetireHero", "Retire", at({0.5f, 1}, {130, -40}, {240, 60}));
    screen->BtnLoadResetHero = resetTab;
    screen->BtnLoadRetireHero = retireTab;
    // Each tab turns the other off.
    const engine::ObjRef<ChangeTab> resetRef = resetTab, retireRef = retireTab;
    // This is a second listener on the same button, next to the one tab() bound for its own
    // activation. It captures the other tab, which is why both must be created first.
    resetTab->gameObject()->getComponent<engine::Button>()->onClick().add([retireRef] {
        if (ChangeTab* other = retireRef.get()) other->OnClickDisable();
    });
    retireTab->gameObject()->getComponent<engine::Button>()->onClick().add([resetRef] {
        if (ChangeTab* other = resetRef.get()) other->OnClickDisable();
    });

    // Both panels take the lower 88% of the screen and leave the top 12% to the back, store and
    // tab buttons. They cover the same area, so one has to be hidden while the other is in use.
    engine::GameObject* resetPanel = child(top, "PanelResetHero", {{0, 0}, {1, 0.88f}, {}, {}});
    screen->PanelResetHero = resetPanel;
    engine::Transform* list = nullptr;
    screen->scrollReset = gridView(resetPanel->transform(), "ScrollReset",
                                   {{0.02f, 0.05f}, {0.5f, 0.95f}, {}, {}}, false, list);
    // Store the result at once: list is passed again for the retire grid below and is overwritten
    // there, as icons is for the second reward row.
    screen->ContainerResetHero = list;
    engine::GameObject* content = child(resetPanel->transform(), "ContentResetHero",
                                        {{0.52f, 0.05f}, {0.98f, 0.95f}, {}, {}});
    screen->ContentResetHero = content;
    // The tile comes from another template. If it can't be made, HeroReset stays empty and the
    // rest of the panel is still built.
    if (engine::GameObject* tile = engine::Instantiate(
            QuickFunction::getAssetPref("Prefabs/C_HeroLH"), content->transform())) {
        place(*tile, content->transform(), at({0.5f, 1}, {0, -100}, {150, 150}));
        screen->HeroReset = tile->getComponent<C_HeroLH>();
    }
    engine::Transform* icons = nullptr;
    gridView(content->transform(), "RewardReset", {{0.05f, 0.3f}, {0.95f, 0.6f}, {}, {}}, true,
             icons);
    screen->ContainerRewardResetHero = icons;
    // Run{} means that no handler is bound here, and the same goes for BtnAutoSelect and BtnRetire
    // below. Their taps do nothing until a listener is added to the stored button.
    screen->BtnReset = action(content->transform(), "BtnReset", "Reset",
                              at({0.5f, 0}, {0, 60}, {220, 64}), screen, Run{});

    engine::GameObject* retirePanel = child(top, "PanelRetireHero", {{0, 0}, {1, 0.88f}, {}, {}});
    screen->PanelRetireHero = retirePanel;
    screen->scrollRetire = gridView(retirePanel->transform(), "ScrollRetire",
                                    {{0.02f, 0.3f}, {0.98f, 0.95f}, {}, {}}, false, list);
    screen->ContainerRetireHero = list;
    engine::GameObject* retireContent = child(retirePanel->transform(), "ContentRetireHero",
                                              {{0.02f, 0.02f}, {0.98f, 0.28f}, {}, {}});
    screen->ContentRetireHero = retireContent;
    // The preview takes the left 60% of this strip; the count, the buttons and the switch are
    // anchored at 70% and 88% of its width, to the right of it.
    screen->scrollRetirePreview = gridView(retireContent->transform(), "RewardRetire",
                                           {{0, 0}, {0.6f, 1}, {}, {}}, true, icons);
    screen->ContainerRewardRetiretHero = icons;
    screen->TextNumberHero =
        label(retireContent->transform(), "TextNumberHero", at({0.7f, 0.8f}, {}, {200, 40}), 26);
    screen->BtnAutoSelect = action(retireContent->transform(), "BtnAutoSelect", "Auto",
                                   at({0.7f, 0.3f}, {}, {180, 64}), screen, Run{});
    screen->BtnRetire = action(retireContent->transform(), "BtnRetire", "Retire",
                               at({0.88f, 0.3f}, {}, {180, 64}), screen, Run{});
    // The switch is a button with a knob laid over it, both under one root. The knob starts 50
    // left of the centre.
    engine::GameObject* switchRoot =
        child(retireContent->transform(), "AutoRetire", at({0.88f, 0.8f}, {}, {240, 50}));
    engine::Button* switchButton = imageButton(switchRoot->transform(), "BtnAutoRetire", {});
    screen->BtnAutoRetire = switchButton->gameObject();
    engine::Image* knob =
        panel(switchRoot->transform(), "Knob", centred({50, 50}, {-50, 0}), {0.9f, 0.9f, 0.9f, 1});
    knob->setRaycastTarget(false);  // a tap on the knob is a tap on the switch
    // The ChangeTab sits on the knob and not on the button, so the tap handler below has to reach
    // it through its own reference.
    auto* toggle = knob->gameObject()->addComponent<ChangeTab>();
    screen->scriptActiveAuto = toggle;
    const engine::ObjRef<ChangeTab> toggleRef = toggle;
    // A tap changes the knob's phase and sends no request from this handler.
    switchButton->onClick().add([toggleRef] {
        if (ChangeTab* shown = toggleRef.get()) shown->ChangePhase();
    });

    // Created last under the root, so it is drawn over both panels, and its full-size dimmer
    // covers them. It starts hidden.
    engine::GameObject* notice = child(top, "NoticeReset");
    notice->setActive(false);
    panel(notice->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    engine::Transform* body =
        panel(notice->transform(), "Panel", centred({700, 380}), {0.15f, 0.15f, 0.2f, 1})
            ->transform();
    label(body, "Question", centred({640, 120}, {0, 60}), 28)->setText("?");
    screen->BtnConfirmNoticeRefresh =
        action(body, "BtnConfirmNoticeRefresh", "OK", centred({200, 64}, {-130, -120}), screen,
               Run{&ZirariCottage::OnConfirmResetNotice})
            ->gameObject();
    action(body, "BtnCloseNotice", "X", centred({200, 64}, {130, -120}), screen,
           Run{&ZirariCottage::OnCloseResetNotice});
    screen->NoticeReset = notice;
    return root;
}

void ZirariCottage::registerTemplates() {
    // Both factories ignore the template they are given and build a fresh tree on each call.
    engine::Templates::add(HeroAvatar_InGrid::kTemplate,
                           [](const engine::Template&) { return HeroAvatar_InGrid::build(); });
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate,
                           [](const engine::Template&) { return build(); });
}
