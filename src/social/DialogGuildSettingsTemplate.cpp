// The guild create and update dialogs' widget trees, built into the alliance screen's dialog
// objects, and the emblem carousels' panels.

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "social/DialogGuildSettings.h"
#include "social/GuildTemplates.h"
#include "social/GuildUI.h"
#include "social/ItemEmblemGuild.h"
#include "social/NodeGuildInfo.h"

namespace {

using namespace ui_build;

// The handler keeps a reference instead of the raw pointer, so a tap after the target is gone does
// nothing. The method may belong to a base class of the target, as with OnTouchCancel.
template <class Target, class Method>
void bindTap(engine::Button* button, Target* target, Method method) {
    const engine::ObjRef<Target> self(target);
    button->onClick().add([self, method] {
        if (Target* shown = self.get()) (shown->*method)();
    });
}

// The picture field is passed as a pointer to member, so one builder serves both panel classes
// although their fields have different names.
template <class Panel>
engine::GameObject* buildPanel(const char* name, engine::ObjRef<engine::Image> Panel::*image) {
    engine::GameObject* root = sizedRoot(name, {100, 100});
    auto* panel = root->addComponent<Panel>();
    panel->*image = picture(root->transform(), "img", {});
    return root;
}

engine::InputField* field(engine::Transform* parent, const char* name, const Placement& where,
                          const char* hintTerm) {
    auto* input = widget<engine::InputField>(parent, name, where);
    input->gameObject()->addComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.28f, 1.0f});
    // Anchored to all four corners and 20 narrower than the field, so the text follows the field's
    // size: the 560 wide name field leaves 540 for it.
    engine::Text* typed = label(input->transform(), "Text", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}}, 24);
    typed->setAlignment(engine::TextAnchor::MiddleLeft);
    // Tags typed by a player show as plain characters instead of formatting the text.
    typed->setSupportRichText(false);
    input->setTextComponent(typed);
    // Uses the same placement, size and alignment as the typed text, so the hint sits where the
    // typing will appear.
    engine::Text* hint =
        label(input->transform(), "Placeholder", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}}, 24);
    hint->setAlignment(engine::TextAnchor::MiddleLeft);
    hint->setColor({1.0f, 1.0f, 1.0f, 0.4f});
    TermText::show(hint, hintTerm);
    input->setPlaceholder(hint);
    return input;
}

/// A carousel row: the snapping scroll view and its content.
engine::ScrollSnap* carousel(engine::Transform* parent, const char* name, const Placement& where,
                             engine::ObjRef<engine::GameObject>& content) {
    engine::GameObject* view = child(parent, name, where);
    view->addComponent<engine::Image>()->setColor({0, 0, 0, 0.3f});
    view->addComponent<engine::Mask>();  // panels beyond the view stay hidden
    auto* scroll = view->addComponent<engine::ScrollRect>();
    // The row moves sideways only.
    scroll->setVertical(false);
    engine::GameObject* row = child(view->transform(), "Content", {});
    scroll->setContent(static_cast<engine::RectTransform*>(row->transform()));
    // The row goes out through the reference parameter, since the return value is the snap
    // component.
    content = row;
    auto* snap = view->addComponent<engine::ScrollSnap>();
    snap->setSpacing(20);
    return snap;
}

// Builds one row at height y with its parts 140 apart: caption at 110, previous button at 250,
// value at 390, next button at 530. The term serves both as the caption's object name and as its
// translation key.
void stepper(DialogGuildSettings& dialog, engine::Transform* parent, float y, const char* term,
             engine::ObjRef<engine::Text>& value, void (DialogGuildSettings::*prev)(),
             void (DialogGuildSettings::*next)()) {
    TermText::show(label(parent, term, at({0, 1}, {110, y}, {200, 40}), 22), term);
    bindTap(termButton(parent, "Prev", at({0, 1}, {250, y}, {50, 44}), "<"), &dialog, prev);
    // Written straight into the dialog's own field, where showValues finds it.
    value = label(parent, "Value", at({0, 1}, {390, y}, {220, 40}), 22);
    bindTap(termButton(parent, "Next", at({0, 1}, {530, y}, {50, 44}), ">"), &dialog, next);
}

template <class Dialog>
Dialog* buildDialog(engine::GameObject& object) {
    auto* dialog = object.addComponent<Dialog>();
    engine::Transform* at0 = object.transform();
    // Offsets run down from the top left corner, so y gets more negative with every row.
    float y = -50;
    // Holds only for a dialog type that has a txtName member, which is the create dialog. Its name
    // row pushes the rest down by 70: the carousels stand at -60 and -180 in the update dialog,
    // and at -130 and -250 in the create dialog.
    if constexpr (requires { dialog->txtName; }) {
        dialog->txtName = field(at0, "txtName", at({0, 1}, {400, y}, {560, 56}), "LB_GuildName");
        y -= 70;
    }
    dialog->scrollPattern = carousel(at0, "scrollPattern", at({0, 1}, {250, y - 10}, {400, 110}),
                                     dialog->contentPattern);
    dialog->scrollSymbol = carousel(at0, "scrollSymbol", at({0, 1}, {250, y - 130}, {400, 110}),
                                    dialog->contentSymbol);
    // The panel number in the event is ignored, because OnSelectedPattern asks the carousel for
    // its target panel.
    dialog->scrollPattern->onPanelSelected().add([self = engine::ObjRef<Dialog>(dialog)](int) {
        if (Dialog* shown = self.get()) shown->OnSelectedPattern();
    });
    dialog->scrollSymbol->onPanelSelected().add([self = engine::ObjRef<Dialog>(dialog)](int) {
        if (Dialog* shown = self.get()) shown->OnSelectedSymbol();
    });
    // Both names are added by registerFeature, so it has to run before a dialog is built. Without
    // a template fillCarousel adds no panels.
    dialog->itemPattern = engine::Templates::find(DialogGuildSettings::kPatternPanel);
    dialog->itemSymbol = engine::Templates::find(DialogGuildSettings::kSymbolPanel);
    // The emblem preview stands to the right of the carousels, halfway between them: y - 70 lies
    // midway between y - 10 and y - 130.
    if (engine::GameObject* emblem = engine::Instantiate(guild_templates::kEmblem, at0)) {
        place(*emblem, at0, at({0, 1}, {505, y - 70}, {100, 100}));
        dialog->itemEmblem = emblem->getComponent<ItemEmblemGuild>();
    }
    // Moves past both carousels. The steppers then stand at -310, -360 and -410 in the update
    // dialog, and at -380, -430 and -480 in the create dialog.
    y -= 260;
    stepper(*dialog, at0, y, "LB_type", dialog->typeGuild, &DialogGuildSettings::PrevType,
            &DialogGuildSettings::NextType);
    stepper(*dialog, at0, y - 50, "Required_Power", dialog->txtRequirePower,
            &DialogGuildSettings::PrevRequirePW, &DialogGuildSettings::NextRequirePW);
    stepper(*dialog, at0, y - 100, "Language", dialog->txtLanguage, &DialogGuildSettings::PrevLang,
            &DialogGuildSettings::NextLang);
    dialog->txtDesc = field(at0, "txtDesc", at({1, 1}, {-130, -120}, {220, 200}), "LB_Description");
    // Anchored to the bottom right corner like the confirm button. Their positions are 160 apart
    // and both are 140 wide, which leaves a gap of 20.
    bindTap(termButton(at0, "btnCancel", at({1, 0}, {-250, 45}, {140, 56}), "No"), dialog,
            &DialogGuildSettings::OnTouchCancel);
    return dialog;
}

void buildCreate(engine::GameObject& object) {
    auto* dialog = buildDialog<DialogCreateGuild>(object);
    engine::Button* confirm =
        termButton(object.transform(), "btnCreate", at({1, 0}, {-90, 45}, {140, 56}), "Yes");
    bindTap(confirm, dialog, &DialogCreateGuild::OnTouchCreate);
    // The base class reaches the button through this field to keep it disabled until LoadUI has
    // filled the carousels.
    dialog->btnConfirm = confirm;
}

void buildUpdate(engine::GameObject& object) {
    auto* dialog = buildDialog<DialogUpdateGuild>(object);
    engine::Button* confirm =
        termButton(object.transform(), "btnUpdate", at({1, 0}, {-90, 45}, {140, 56}), "Yes");
    bindTap(confirm, dialog, &DialogUpdateGuild::OnTouchUpdate);
    dialog->btnConfirm = confirm;
}

}  // namespace

void DialogGuildSettings::registerFeature() {
    engine::Templates::add(kPatternPanel, [](const engine::Template&) {
        return buildPanel<ItemPattern>("ItemPattern", &ItemPattern::imgPattern);
    });
    engine::Templates::add(kSymbolPanel, [](const engine::Template&) {
        return buildPanel<ItemSymbol>("ItemSymbol", &ItemSymbol::imgSymbol);
    });
    // The dialog is looked up at each call rather than captured, so the hook can be set before the
    // screen exists and does nothing while there is none.
    GuildUI::panels.updateSettings = [] {
        NodeGuildInfo* info = GuildUI::instance ? GuildUI::instance->nodeGuildInfo.get() : nullptr;
        // This DialogUpdateGuild is a field that holds the dialog's object; it shares its name
        // with the component class fetched from that object next.
        engine::GameObject* object = info ? info->DialogUpdateGuild.get() : nullptr;
        if (auto* dialog = object ? object->getComponent<DialogUpdateGuild>() : nullptr)
            dialog->UpdateUIDialog();
    };
}

// Meant to run once for a screen: a second call would add another component, widget tree and tap
// handler to the same objects. The create dialog is built even when the update dialog's object is
// missing.
void DialogGuildSettings::buildInto(GuildUI& screen) {
    if (engine::GameObject* create = screen.dialogCreate.get()) buildCreate(*create);
    NodeGuildInfo* info = screen.nodeGuildInfo.get();
    engine::GameObject* update = info ? info->DialogUpdateGuild.get() : nullptr;
    if (!update) return;
    buildUpdate(*update);
    engine::GameObject* settings = info->BoxSettings.get();
    engine::Transform* open = settings ? settings->transform()->find("btnUpdate") : nullptr;
    if (!open) return;
    // The tap handler outlives this call, so it holds references to both objects instead of
    // pointers.
    const engine::ObjRef<engine::GameObject> dialog(update), box(settings);
    open->gameObject()->getComponent<engine::Button>()->onClick().add([dialog, box] {
        ui_build::setShown(box, false);
        ui_build::setShown(dialog, true);
    });
}
