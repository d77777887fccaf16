// The widget trees of the event screens: the event list and the Christmas exchange (built
// into header popups), the exchange's row and dialogs, and the Christmas event board.
#include <string>

#include "data/C_Params.h"
#include "modes/events/DialogAddCandyCanes.h"
#include "modes/events/DialogExchangeHeroes.h"
#include "modes/events/ExchangeChristmas.h"
#include "modes/events/GameEvent.h"
#include "modes/events/ItemExchangeChristmas.h"
#include "modes/events/PopupEventXmas.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/TermText.h"
#include "shell/UiBind.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

namespace {

using namespace ui_build;

// Shared by the hidden dialogs and the event board's box, so a change here recolours them all.
const engine::Color kDialog{0.12f, 0.14f, 0.22f, 0.97f};

/// A button captioned by a localisation term ("LB_…"), or by a symbol shown as it is.
engine::Button* labelled(engine::Transform* parent, const char* name, const Placement& place,
                         std::string_view caption) {
    // The prefix alone decides: "LB_Max" goes through termButton, while "+" or "X" is set as plain
    // text and is not looked up as a term.
    if (caption.starts_with("LB_")) return termButton(parent, name, place, caption);
    const LabelledButton made = button(parent, name, place);
    made.text->setText(std::string(caption));
    return made.button;
}

/// A button running `method` on the component while it exists.
template <class Owner>
engine::Button* bound(engine::Transform* parent, const char* name, const Placement& place,
                      std::string_view caption, Owner* owner, void (Owner::*method)()) {
    // Owner is deduced from both the pointer and the method, so the method must be declared in
    // that very class and take no arguments; an inherited one would not compile. The button is
    // handed back for callers that keep it.
    return bindTap(labelled(parent, name, place, caption), owner, method);
}

/// A vertical list of rows over a dim backdrop.
engine::ScrollRect* rowList(engine::Transform* parent, const char* name, const Placement& place,
                            float spacing) {
    engine::ScrollRect* list = scrollList(parent, name, place, spacing);
    // The Image is used without a null check, so scrollList has to put one on the list's own
    // object.
    list->gameObject()->getComponent<engine::Image>()->setColor({0, 0, 0, 0.25f});
    return list;
}

/// A reward cell from the shared template, placed in `parent`.
rewardPrf* rewardCell(engine::Transform* parent, const Placement& place) {
    // Looked up by name, so the reward template must be registered before a row is built;
    // otherwise there is no cell and the caller gets null.
    engine::GameObject* cell = engine::Instantiate("Prefabs/rewardPrf", parent);
    if (!cell) return nullptr;
    // The namespace is spelled out because the parameter place hides the function of that name.
    ui_build::place(*cell, parent, place);
    return cell->getComponent<rewardPrf>();
}

// Returns the panel already switched off; the caller then adds the dialog's component to it, and
// it appears only when something switches it on.
engine::GameObject* hiddenPanel(engine::Transform* parent, const char* name,
                                const Placement& place) {
    engine::GameObject* object = panel(parent, name, place, kDialog)->gameObject();
    object->setActive(false);
    return object;
}

}  // namespace

// Fills the popup it is given and adds the screen component to that same object, so gameObject()
// in OnBack means the whole popup.
void ExchangeChristmas::build(engine::GameObject& root) {
    auto* screen = root.addComponent<ExchangeChristmas>();
    engine::Transform* at0 = root.transform();
    picture(at0, "CandyIcon", at({0.0f, 1.0f}, {40, -90}, {40, 40}), "Sprites/moneys/MON1022");
    screen->txtCurCandy = label(at0, "Candy", at({0.0f, 1.0f}, {130, -90}, {120, 40}), 24);
    bound(at0, "BtnAdd", at({0.0f, 1.0f}, {230, -90}, {60, 44}), "+", screen,
          &ExchangeChristmas::OnTouchAdd);
    screen->txtTimeEnd = label(at0, "TimeEnd", at({1.0f, 1.0f}, {-200, -90}, {360, 40}), 22);
    // Two rows of 120 with one gap of 8 come to 248, just inside the 250 height; further offers
    // need scrolling.
    engine::ScrollRect* offers =
        rowList(at0, "Offers", at({0.5f, 0.0f}, {0, 175}, {720, 250}), 8.0f);
    screen->scroll = offers;
    screen->boxContent = contentOf(*offers)->transform();
    bound(at0, "BtnBack", at({1.0f, 1.0f}, {-50, -40}, {80, 50}), "LB_Back", screen,
          &ExchangeChristmas::OnBack);
    // The dialog's component sits on the very object stored here, which lets ShowDialogExChange
    // find DialogExchangeHeroes with getComponent.
    engine::GameObject* exchange = hiddenPanel(at0, "DialogExchange", centred({560, 400}));
    DialogExchangeHeroes::build(*exchange);
    screen->DialogExchange = exchange;
    engine::GameObject* help = hiddenPanel(at0, "DialogAddCandy", centred({560, 360}));
    DialogAddCandyCanes::build(*help);
    screen->DialogAddCandy = help;
}

// Builds the row that registerFeature puts under kRowTemplate. The component must be on the root,
// because ExchangeChristmas::SetData looks for it on the instantiated object. The template
// argument is not needed.
engine::GameObject* ItemExchangeChristmas::build(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemExchangeChristmas", {700, 120});
    root->addComponent<engine::Image>()->setColor({0.22f, 0.1f, 0.12f, 1.0f});
    auto* row = root->addComponent<ItemExchangeChristmas>();
    engine::Transform* at0 = root->transform();
    row->itemRWHero = rewardCell(at0, at({0.0f, 0.5f}, {70, 0}, {100, 100}));
    label(at0, "Arrow", at({0.0f, 0.5f}, {150, 0}, {40, 40}), 28)->setText("<");
    row->itemRewardPrf = rewardCell(at0, at({0.0f, 0.5f}, {230, 0}, {100, 100}));
    row->txtExchange = label(at0, "Remaining", at({0.0f, 0.5f}, {420, 0}, {220, 40}), 22);
    // Kept in the row so that ExchangeChristmas::SetData can disable it once the event is over.
    row->btnExchange = bound(at0, "BtnExchange", at({1.0f, 0.5f}, {-90, 0}, {150, 60}),
                             "LB_Exchange", row, &ItemExchangeChristmas::OnTouchExchange);
    return root;
}

void DialogExchangeHeroes::build(engine::GameObject& root) {
    auto* dialog = root.addComponent<DialogExchangeHeroes>();
    engine::Transform* at0 = root.transform();
    TermText::show(label(at0, "Title", at({0.5f, 1.0f}, {0, -36}, {500, 44}), 28), "LB_Exchange");
    dialog->boxItemReward =
        child(at0, "BoxReward", at({0.5f, 1.0f}, {0, -130}, {110, 110}))->transform();
    // Minus, count, plus and max hang under one node, so SetData can hide them together for a
    // fragment; price and confirm are children of the dialog and stay.
    engine::GameObject* control = child(at0, "ControlNumber", centred({420, 60}, {0, -10}));
    engine::Transform* at1 = control->transform();
    bound(at1, "BtnSub", at({0.0f, 0.5f}, {40, 0}, {70, 54}), "-", dialog,
          &DialogExchangeHeroes::OnTouchSub);
    dialog->txtCount = label(at1, "Count", centred({100, 50}, {-40, 0}), 28);
    bound(at1, "BtnAdd", at({0.5f, 0.5f}, {40, 0}, {70, 54}), "+", dialog,
          &DialogExchangeHeroes::OnTouchAddOne);
    bound(at1, "BtnMax", at({1.0f, 0.5f}, {-50, 0}, {90, 54}), "LB_Max", dialog,
          &DialogExchangeHeroes::OnTouchMax);
    dialog->boxControlNumber = control;
    dialog->txtPrice = label(at0, "Price", centred({400, 44}, {0, -80}), 24);
    dialog->btnConfirm = bound(at0, "BtnConfirm", at({0.5f, 0.0f}, {90, 50}, {160, 60}),
                               "LB_Confirm", dialog, &DialogExchangeHeroes::OnTouchConfirm);
    engine::GameObject* self = &root;
    // Closing only hides the dialog and sends nothing. The handler holds an ObjRef rather than a
    // raw pointer because it is stored and runs later.
    termButton(at0, "BtnClose", at({0.5f, 0.0f}, {-90, 50}, {160, 60}), "LB_Close")
        ->onClick()
        .add([object = engine::ObjRef<engine::GameObject>(self)] { setShown(object, false); });
}

void DialogAddCandyCanes::build(engine::GameObject& root) {
    auto* dialog = root.addComponent<DialogAddCandyCanes>();
    engine::Transform* at0 = root.transform();
    TermText::show(label(at0, "Title", at({0.5f, 1.0f}, {0, -36}, {500, 44}), 28),
                   "LB_AddCandyCanes");
    // Buttons 60 high at 70, 0 and -70 leave a gap of 10 between neighbours.
    bound(at0, "BtnDaily", centred({300, 60}, {0, 70}), "LB_DailyQuest", dialog,
          &DialogAddCandyCanes::OnTouchDaily);
    bound(at0, "BtnExpeditions", centred({300, 60}, {0, 0}), "LB_Expedition", dialog,
          &DialogAddCandyCanes::OnTouchExpeditions);
    bound(at0, "BtnMerchants", centred({300, 60}, {0, -70}), "LB_Merchants", dialog,
          &DialogAddCandyCanes::OnTouchMerchants);
    engine::GameObject* self = &root;
    labelled(at0, "BtnClose", at({1.0f, 1.0f}, {-40, -36}, {60, 50}), "X")
        ->onClick()
        .add([object = engine::ObjRef<engine::GameObject>(self)] { setShown(object, false); });
}

GameEvent* GameEvent::build(engine::GameObject& root) {
    auto* list = root.addComponent<GameEvent>();
    engine::ScrollRect* banners =
        rowList(root.transform(), "Banners", at({0.5f, 0.0f}, {0, 200}, {720, 340}), 10.0f);
    // Must be set before a reply comes, since setData makes no banners without a holder.
    list->content = contentOf(*banners)->transform();
    // OnShowListEvent takes an argument, which bound() cannot pass, so the handler is written out
    // and supplies false.
    labelled(root.transform(), "BtnClose", at({1.0f, 1.0f}, {-50, -40}, {80, 50}), "X")
        ->onClick()
        .add([self = engine::ObjRef<GameEvent>(list)] {
            if (GameEvent* shown = self.get()) shown->OnShowListEvent(false);
        });
    return list;
}

engine::GameObject* PopupEventXmas::build(const engine::Template&) {
    engine::GameObject* root = fullScreenRoot("PopupEventXmas");
    // The board is a full-screen root with its own canvas, so this number decides what it covers:
    // canvases with a lower order are drawn beneath it.
    root->getComponent<engine::Canvas>()->setSortingOrder(20);
    panel(root->transform(), "Shade", {}, {0, 0, 0, 0.6f});
    engine::Transform* box =
        panel(root->transform(), "Box", centred({640, 460}), kDialog)->gameObject()->transform();
    auto* popup = root->addComponent<PopupEventXmas>();
    TermText::show(label(box, "Title", at({0.5f, 1.0f}, {0, -40}, {560, 50}), 30),
                   "LB_CandyExchange");
    popup->txtTimeEnd = label(box, "TimeEnd", at({0.5f, 1.0f}, {0, -100}, {560, 40}), 24);
    bound(box, "BtnJoin", centred({260, 64}, {0, 60}), "LB_JoinEvent", popup,
          &PopupEventXmas::OnTouchJoinEvent);
    bound(box, "BtnDaily", centred({180, 56}, {-200, -60}), "LB_DailyQuest", popup,
          &PopupEventXmas::OnTouchDaily);
    bound(box, "BtnExpeditions", centred({180, 56}, {0, -60}), "LB_Expedition", popup,
          &PopupEventXmas::OnTouchExpeditions);
    bound(box, "BtnMerchants", centred({180, 56}, {200, -60}), "LB_Merchants", popup,
          &PopupEventXmas::OnTouchMerchants);
    engine::Button* close = bound(box, "BtnClose", at({1.0f, 1.0f}, {-40, -36}, {60, 50}), "X",
                                  popup, &PopupEventXmas::OnTouchClose);
    // Added beside OnTouchClose; it hides the root, so the shade goes away together with the box.
    close->onClick().add(
        [object = engine::ObjRef<engine::GameObject>(root)] { setShown(object, false); });
    return root;
}
