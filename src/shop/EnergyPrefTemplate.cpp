/*
 * Builds the energy box and its flying icon as widget trees and registers a builder for each. The
 * box builder creates the Energy_Pref component and binds its views as they are made, then wires
 * the claim buttons to BuyEnergy. The component later decides what is visible and what the texts
 * say; the tree only gives places, static captions and click actions.
 */
#include "shop/EnergyPrefTemplate.h"

#include "platform/core/Templates.h"
#include "shell/Bezier.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shop/Energy_Pref.h"

namespace shop_templates {
namespace {

using ui_build::at;
using ui_build::centred;
using ui_build::child;
using ui_build::label;
using ui_build::panel;

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kBox{0.15f, 0.2f, 0.28f, 1.0f};
constexpr engine::Color kRow{0.22f, 0.28f, 0.38f, 1.0f};
constexpr engine::Color kBarBack{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color kBarFill{0.3f, 0.85f, 0.35f, 1.0f};
constexpr engine::Color kEnergy{1.0f, 0.85f, 0.2f, 1.0f};
/// The three claims, top to bottom: offer id, caption term and the box's two views.
const struct {
    const char* id;
    const char* term;
    // Pointers to members let one loop bind the views of all three rows. The ids have to match
    // those that BuyEnergy compares with, since an unknown id does nothing there.
    engine::ObjRef<engine::GameObject> Energy_Pref::*button;
    engine::ObjRef<engine::Text> Energy_Pref::*claimed;
} kOffers[] = {{"free", "Energy_Free", &Energy_Pref::btnFree, &Energy_Pref::textFree},
               {"0", "Energy_Vip1_Offer", &Energy_Pref::btnVip1, &Energy_Pref::textVip1},
               {"1", "Energy_Vip2_Offer", &Energy_Pref::btnVip2, &Energy_Pref::textVip2}};

engine::GameObject* buildIcon() {
    engine::GameObject* root = ui_build::sizedRoot("EnergyIcon", {28.0f, 28.0f});
    root->addComponent<engine::Image>()->setColor(kEnergy);
    return root;
}

// Sets up one curve: from near the box's middle, by way of a point above its top edge and to the
// left, to a point between the energy text (-86) and the bar (-126). The number of icons is left
// to Energy_Pref::CloseBox, which sets it before each flight.
void buildFlight(engine::Transform* box, Energy_Pref& energy) {
    auto* flight = child(box, "Bezier")->addComponent<Bezier>();
    flight->prfTypeNum = 1;
    flight->checkPrfTypeNum = 1;
    flight->pointStart.emplace_back(child(box, "Start", at({0.5f, 0.5f}, {0, -40}, {})));
    flight->pointMid.emplace_back(child(box, "Mid", at({0.5f, 1.0f}, {-120, 40}, {})));
    flight->pointEnd.emplace_back(child(box, "End", at({0.5f, 1.0f}, {0, -110}, {})));
    // Looked up while the box is being built, so the icon template has to be registered by then.
    flight->prf.push_back(engine::Templates::find(kEnergyIcon));
    flight->timeEachPrf = 0.02f;
    energy.bezier = flight;
}

engine::GameObject* buildBox() {
    engine::GameObject* root = ui_build::sizedRoot("EnergyPref", {});
    auto* area = static_cast<engine::RectTransform*>(root->transform());
    area->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel(root->transform(), "Dimmer", {}, kDim)->gameObject()->addComponent<engine::Button>();
    engine::Transform* box =
        panel(root->transform(), "Box", centred({660, 480}), kBox)->transform();
    auto* energy = root->addComponent<Energy_Pref>();
    TermText::show(label(box, "Title", at({0.5f, 1}, {0, -36}, {400, 44}), 30), "LB_Energy");
    energy->textPoint = label(box, "TextPoint", at({0.5f, 1}, {0, -86}, {300, 40}), 28);
    panel(box, "BarBack", at({0.5f, 1}, {0, -126}, {520, 26}), kBarBack);
    // Same rectangle as BarBack and added after it, so the unfilled part shows the dark back. The
    // filled type makes the fill amount act as the energy ratio.
    engine::Image* bar = panel(box, "ImgBar", at({0.5f, 1}, {0, -126}, {520, 26}), kBarFill);
    bar->setType(engine::Image::Type::Filled);
    bar->setFillMethod(engine::Image::FillMethod::Horizontal);
    energy->imgBar = bar;
    energy->textClock = label(box, "TextClock", at({0.5f, 1}, {0, -164}, {520, 32}), 20);
    // Offset of the first row from the box's top; with 80 per step the rows sit at -220, -300 and
    // -380.
    float y = -220.0f;
    for (const auto& offer : kOffers) {
        engine::Transform* row =
            panel(box, "Offer", at({0.5f, 1}, {0, y}, {600, 70}), kRow)->transform();
        TermText::show(label(row, "Caption", at({0, 0.5f}, {170, 0}, {320, 60}), 22), offer.term);
        engine::Button* claim =
            ui_build::termButton(row, "BtnClaim", at({1, 0.5f}, {-110, 0}, {190, 56}), "LB_Claim");
        // The weak reference turns a press after the component is gone into nothing. The id is a
        // pointer to a string literal, which lasts as long as the program.
        claim->onClick().add([self = engine::ObjRef<Energy_Pref>(energy), id = offer.id] {
            if (Energy_Pref* shown = self.get()) shown->BuyEnergy(id);
        });
        energy->*offer.button = claim->gameObject();
        // Shares the button's place in the row, as only one of the two is meant to show. It starts
        // hidden.
        engine::Text* claimed = label(row, "Claimed", at({1, 0.5f}, {-110, 0}, {200, 64}), 18);
        claimed->gameObject()->setActive(false);
        energy->*offer.claimed = claimed;
        y -= 80.0f;
    }
    const auto close = ui_build::button(box, "BtnClose", at({1, 1}, {-36, -36}, {52, 52}));
    close.text->setText("X");
    // Closing hides the box and does not destroy it, so its clock keeps running.
    close.button->onClick().add([self = engine::ObjRef<engine::GameObject>(root)] {
        if (engine::GameObject* shown = self.get()) shown->setActive(false);
    });
    buildFlight(box, *energy);
    return root;
}

}  // namespace

void registerEnergyTemplates() {
    engine::Templates::add(kEnergyIcon, [](const engine::Template&) { return buildIcon(); });
    engine::Templates::add(kEnergyBox, [](const engine::Template&) { return buildBox(); });
}

}  // namespace shop_templates
