// The expedition screen with its raid panel, the event card and the raid's rows.
#include <array>
#include <string>

#include "modes/C_LstItemReward.h"
#include "modes/C_TimeEvent.h"
#include "modes/dark_gate/BossRaid.h"
#include "modes/dark_gate/C_InfoBR.h"
#include "modes/dark_gate/C_LstHistory.h"
#include "modes/dark_gate/C_LstRankL.h"
#include "modes/dark_gate/C_RankL.h"
#include "modes/dark_gate/Expedition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_TextTime.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "social/GuildTemplates.h"
#include "social/ItemEmblemGuild.h"

namespace {

using namespace ui_build;
using engine::GameObject;
using engine::Transform;

constexpr engine::Color kPanel{0.1f, 0.1f, 0.18f, 0.95f};
constexpr engine::Color kRow{0.2f, 0.22f, 0.3f, 1.0f};
// Art is drawn darkened, so the texts over it stay readable.
constexpr engine::Color kArtTint{0.35f, 0.32f, 0.45f, 1.0f};

// Returns the image it was given, so a picture can be created, tinted and stored in one
// expression. The image must not be null.
engine::Image* tinted(engine::Image* image, engine::Color tint) {
    image->setColor(tint);
    return image;
}

/// A label showing a localisation term that follows the language.
engine::Text* termLabel(Transform* parent, const char* name, const Placement& where,
                        std::string_view term, int size = 22) {
    engine::Text* text = label(parent, name, where, size);
    TermText::show(text, term);
    return text;
}

/// A group holding a term label (the damage or deaths column title of a row).
GameObject* termGroup(Transform* parent, const char* name, const Placement& where,
                      std::string_view term) {
    // The group is returned rather than its text, so a row can show or hide the whole caption
    // through one object.
    GameObject* group = child(parent, name, where);
    termLabel(group->transform(), "Label", {}, term, 18);
    return group;
}

// Makes an object from a template, overrides its anchors, position and size with the given
// placement, and returns its W component. The result is null when the template makes nothing, and
// also when the made object has no W; in that second case the object still stays under the parent.
template <class W>
W* instantiated(const char* templatePath, Transform* parent, const Placement& where) {
    GameObject* made = engine::Instantiate(templatePath, parent);
    if (!made) return nullptr;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(made->transform())) {
        rect->setAnchors(where.anchorMin, where.anchorMax);
        rect->setAnchoredPosition(where.position);
        rect->setSizeDelta(where.size);
    }
    return made->getComponent<W>();
}

// The countdown component sits on the same object as the text it writes to, so the two share one
// lifetime.
C_TextTime* timeLabel(Transform* parent, const char* name, const Placement& where) {
    engine::Text* text = label(parent, name, where, 20);
    auto* time = text->gameObject()->addComponent<C_TextTime>();
    time->text = text;
    return time;
}

// The action is stored in the button's click list and outlives the builder that passed it. Callers
// therefore capture ObjRef values and test them on each press, not raw pointers or references to
// builder locals.
template <class Action>
engine::Button* touch(Transform* parent, const char* name, const Placement& where,
                      std::string_view caption, Action action) {
    engine::Button* pressed = termButton(parent, name, where, caption);
    pressed->onClick().add(action);
    return pressed;
}

// ---- rows -------------------------------------------------------------------------------

GameObject* buildRankL(const engine::Template&) {
    // One row layout serves both players and alliances. The avatar and the emblem share the spot
    // at x 170, the alliance level and the power share x 410, and the two column titles share the
    // right edge. Whoever fills the row has to leave just one of each pair visible, or they draw
    // over each other.
    GameObject* root = sizedRoot("RankL", {600, 80});
    panel(root->transform(), "Background", {}, kRow);
    auto* row = root->addComponent<C_RankL>();
    Transform* at = root->transform();
    row->txtRank = label(at, "txtRank", ui_build::at({0, 0.5f}, {70, 0}, {130, 60}), 20);
    GameObject* avatar = child(at, "flAvObj", ui_build::at({0, 0.5f}, {170, 0}, {64, 64}));
    row->flAvObj = avatar;
    row->imgAv = picture(avatar->transform(), "imgAv", {});
    row->imgFrame = picture(avatar->transform(), "imgFrame", {});
    row->itemEmblemGuild = instantiated<ItemEmblemGuild>(
        guild_templates::kEmblem, at, ui_build::at({0, 0.5f}, {170, 0}, {64, 64}));
    row->txtName = label(at, "txtName", ui_build::at({0, 0.5f}, {290, 14}, {160, 30}), 20);
    row->txtLevel = label(at, "txtLevel", ui_build::at({0, 0.5f}, {290, -16}, {160, 26}), 16);
    GameObject* level = child(at, "lvAl", ui_build::at({0, 0.5f}, {410, 0}, {90, 30}));
    row->lvAl = level;
    row->txtLevelAl = label(level->transform(), "txtLevelAl", {}, 18);
    GameObject* power = child(at, "power", ui_build::at({0, 0.5f}, {410, 0}, {90, 30}));
    row->power = power;
    row->txtPower = label(power->transform(), "txtPower", {}, 18);
    row->totalDamage = termGroup(at, "totalDamage", ui_build::at({1, 0.5f}, {-70, 16}, {130, 24}),
                                 "LB_TotalDamage");
    row->totalDeath =
        termGroup(at, "totalDeath", ui_build::at({1, 0.5f}, {-70, 16}, {130, 24}), "LB_TotalDeath");
    row->txtPoint = label(at, "txtPoint", ui_build::at({1, 0.5f}, {-70, -14}, {130, 30}), 20);
    return root;
}

GameObject* buildRankR(const engine::Template&) {
    GameObject* root = sizedRoot("RankR", {600, 140});
    panel(root->transform(), "Background", {}, kRow);
    auto* row = root->addComponent<C_RankR>();
    // This row fills its rank field with a plain label, and the rewards come from a nested
    // template. lstItemReward is therefore null if that template yields no C_LstItemReward.
    row->number =
        label(root->transform(), "number", ui_build::at({0, 0.5f}, {70, 0}, {130, 60}), 20);
    row->lstItemReward =
        instantiated<C_LstItemReward>(C_LstItemReward::kTemplate, root->transform(),
                                      ui_build::at({0, 0.5f}, {380, 0}, {440, 130}));
    return root;
}

GameObject* buildHistory(const engine::Template&) {
    GameObject* root = sizedRoot("History", {220, 120});
    panel(root->transform(), "Background", {}, kRow);
    auto* row = root->addComponent<C_History>();
    Transform* at = root->transform();
    row->txtTime = label(at, "txtTime", ui_build::at({0.5f, 1}, {0, -20}, {210, 30}), 16);
    // Both titles occupy the same place above the one value in txtPoint, so only one of them
    // should be shown for an entry.
    row->totalDamage = termGroup(at, "totalDamage", ui_build::at({0.5f, 0.5f}, {0, 0}, {210, 26}),
                                 "LB_TotalDamage");
    row->totalDeath =
        termGroup(at, "totalDeath", ui_build::at({0.5f, 0.5f}, {0, 0}, {210, 26}), "LB_TotalDeath");
    row->txtPoint = label(at, "txtPoint", ui_build::at({0.5f, 0}, {0, 24}, {210, 34}), 22);
    return root;
}

GameObject* buildCard(const engine::Template&) {
    GameObject* root = sizedRoot("TimeEvent", {420, 460});
    auto* card = root->addComponent<C_TimeEvent>();
    // The handler holds a weak handle instead of the card pointer: RecInfoEvents destroys surplus
    // cards, and a press must then find null, not a dead object.
    const engine::ObjRef<C_TimeEvent> self(card);
    engine::Button* art = imageButton(root->transform(), "image", {});
    card->image = tinted(art->gameObject()->getComponent<engine::Image>(), kArtTint);
    art->onClick().add([self] {
        if (C_TimeEvent* touched = self.get()) touched->OnCLick();
    });
    card->txtTitle =
        label(root->transform(), "txtTitle", ui_build::at({0.5f, 1}, {0, -40}, {400, 50}), 30);
    card->txtTimeE =
        timeLabel(root->transform(), "txtTimeE", ui_build::at({0.5f, 0}, {0, 40}, {400, 40}));
    // The lock shade is added last and so covers the art and both texts. It takes no raycasts,
    // which lets presses through to the art button beneath: a locked card still calls OnCLick, and
    // any refusal has to happen there.
    engine::Image* lock = panel(root->transform(), "pnlLock", {}, {0, 0, 0, 0.6f});
    lock->setRaycastTarget(false);
    card->pnlLock = lock->gameObject();
    return root;
}

// ---- the raid panel -----------------------------------------------------------------------

C_LstRankR* tierList(Transform* parent, const char* name) {
    // Both the tier and the rank lists use this same rectangle. All four lie on top of each other
    // in the popup, so switching tabs or modes means hiding one list and showing another.
    engine::ScrollRect* view =
        scrollList(parent, name, ui_build::at({0.5f, 0.5f}, {0, -10}, {620, 380}));
    auto* list = view->gameObject()->addComponent<C_LstRankR>();
    list->sc = view;
    list->content = contentOf(*view);
    // The list is given a template path, not an object; it has to match a key added in
    // registerTemplates.
    list->prb = C_RankR::kTemplate;
    return list;
}

C_LstRankL* rankList(Transform* parent, const char* name) {
    engine::ScrollRect* view =
        scrollList(parent, name, ui_build::at({0.5f, 0.5f}, {0, -10}, {620, 380}));
    auto* list = view->gameObject()->addComponent<C_LstRankL>();
    list->sc = view;
    list->content = contentOf(*view);
    list->prb = C_RankL::kTemplate;
    return list;
}

// Builds the boss panel: name, model anchor, skill icons and the skill description. The icons
// belong to the holder, while the description and its closer are children of the raid panel
// itself, so they are not bound to the holder's 460 by 520 area.
C_InfoBR* buildInfo(Transform* parent) {
    GameObject* holder = child(parent, "info", ui_build::at({0, 0.5f}, {260, 40}, {460, 520}));
    auto* info = holder->addComponent<C_InfoBR>();
    const engine::ObjRef<C_InfoBR> self(info);
    Transform* at = holder->transform();
    info->txtName = label(at, "txtName", ui_build::at({0.5f, 1}, {0, -30}, {440, 44}), 30);
    info->posMBoss =
        child(at, "posMBoss", ui_build::at({0.5f, 0.5f}, {0, 40}, {300, 300}))->transform();
    for (std::size_t i = 0; i < C_InfoBR::kSkillIcons; ++i) {
        const std::string name = "Skill" + std::to_string(i);
        // Icon centres are 110 apart and each icon is 90 wide, leaving a gap of 20. Index 0 lands
        // at -165, index 1 at -55 and index 3 would land at 165, so the row is centred for four
        // icons; another kSkillIcons needs a new start value.
        const float x = -165.0f + 110.0f * static_cast<float>(i);
        engine::Button* icon =
            imageButton(at, name.c_str(), ui_build::at({0.5f, 0}, {x, 60}, {90, 90}));
        info->skills[i] = icon->gameObject()->getComponent<engine::Image>();
        // The index is copied into each handler, so every icon reports its own position; skills[i]
        // and chooses[i] use the same numbering.
        const int index = static_cast<int>(i);
        icon->onClick().add([self, index] {
            if (C_InfoBR* panel = self.get()) panel->ShowSkillDec(index);
        });
        // The highlight lies over its icon as a child, so it must not take raycasts or it would
        // swallow the next press on that skill. It starts hidden, as no skill is chosen yet.
        engine::Image* marker = panel(icon->transform(), "choose", {}, {1.0f, 0.85f, 0.2f, 0.35f});
        marker->setRaycastTarget(false);
        marker->gameObject()->setActive(false);
        info->chooses[i] = marker->gameObject();
    }
    // An invisible-until-needed button behind the description: it is added before Desc, so Desc is
    // drawn over it and a press beside the description reaches the closer. Both start hidden and
    // the handler hides both; leaving CloseDesc active would keep catching presses meant for the
    // panel.
    engine::Button* closer = imageButton(parent, "CloseDesc", {});
    closer->gameObject()->setActive(false);
    info->CloseDesc = closer->gameObject();
    GameObject* desc =
        panel(parent, "Desc", ui_build::at({0, 0.5f}, {260, -60}, {460, 260}), kPanel)
            ->gameObject();
    desc->setActive(false);
    info->Desc = desc;
    closer->onClick().add([self] {
        if (C_InfoBR* panel = self.get()) {
            setShown(panel->Desc, false);
            setShown(panel->CloseDesc, false);
        }
    });
    info->SkillNameLv =
        label(desc->transform(), "SkillNameLv", ui_build::at({0.5f, 1}, {0, -24}, {440, 36}), 24);
    info->SkillDesc1 =
        label(desc->transform(), "SkillDesc1", ui_build::at({0.5f, 1}, {0, -90}, {440, 80}), 18);
    info->SkillDesc2 =
        label(desc->transform(), "SkillDesc2", ui_build::at({0.5f, 0}, {0, 60}, {440, 100}), 18);
    return info;
}

/// The ranking popup (returned) with the two buttons that open it.
GameObject* buildRankPopup(BossRaid& raid, Transform* parent) {
    // The handlers keep this handle rather than the raid reference, which is only good while the
    // builder runs.
    const engine::ObjRef<BossRaid> self(&raid);
    GameObject* popup =
        panel(parent, "RankPopup", ui_build::centred({700, 640}), kPanel)->gameObject();
    popup->setActive(false);
    Transform* at = popup->transform();
    // The reward and leader titles share one position, as do titleRank and titleGuild further
    // down. They are alternatives for the popup's mode and tab, not lines shown together.
    raid.titleReward =
        termLabel(at, "titleReward", ui_build::at({0.5f, 1}, {0, -30}, {400, 44}), "LB_Reward", 28)
            ->gameObject();
    raid.titleLeader =
        termLabel(at, "titleLeader", ui_build::at({0.5f, 1}, {0, -30}, {400, 44}), "LB_Leader", 28)
            ->gameObject();
    GameObject* tabs = child(at, "Tabs", ui_build::at({0.5f, 1}, {0, -84}, {400, 50}));
    // Three siblings: the selected tab is moved to index 2 and drawn on top.
    engine::Button* alliance =
        imageButton(tabs->transform(), "AllianceTab",
                    ui_build::at({0.5f, 0.5f}, {100, 0}, {190, 50}), "LB_Alliance");
    // The empty middle child makes index 2 exist; with two tabs alone the highest index would be
    // 1. As built, the alliance tab has index 0 and the solo tab index 2, so solo starts on top.
    child(tabs->transform(), "Spacer", {});
    engine::Button* solo = imageButton(tabs->transform(), "SoloTab",
                                       ui_build::at({0.5f, 0.5f}, {-100, 0}, {190, 50}), "LB_Solo");
    raid.AllianceTab = alliance->gameObject()->getComponent<engine::Image>();
    raid.SoloTab = solo->gameObject()->getComponent<engine::Image>();
    raid.TabEnable = "Sprites/Expeditions/Tab_Enable";
    raid.TabDisable = "Sprites/Expeditions/Tab_Disable";
    solo->onClick().add([self] {
        if (BossRaid* screen = self.get()) screen->Solo();
    });
    alliance->onClick().add([self] {
        if (BossRaid* screen = self.get()) screen->Alliance();
    });
    raid.titleRank =
        termLabel(at, "titleRank", ui_build::at({0.5f, 1}, {0, -130}, {300, 30}), "LB_Solo", 20)
            ->gameObject();
    raid.titleGuild = termLabel(at, "titleGuild", ui_build::at({0.5f, 1}, {0, -130}, {300, 30}),
                                "LB_Alliance", 20)
                          ->gameObject();
    raid.soloRs = tierList(at, "soloRs");
    raid.alliRs = tierList(at, "alliRs");
    raid.soloLs = rankList(at, "soloLs");
    raid.alliLs = rankList(at, "alliLs");
    // The player's and the alliance's own rows use the same C_RankL template at the same place.
    // Each has its own holder object, so a row can be hidden through posMyRank or posMyGuild
    // without touching the row itself.
    GameObject* mine = child(at, "posMyRank", ui_build::at({0.5f, 0}, {0, 56}, {600, 80}));
    raid.posMyRank = mine;
    raid.myRank = instantiated<C_RankL>(C_RankL::kTemplate, mine->transform(), {});
    GameObject* guild = child(at, "posMyGuild", ui_build::at({0.5f, 0}, {0, 56}, {600, 80}));
    raid.posMyGuild = guild;
    raid.myGuild = instantiated<C_RankL>(C_RankL::kTemplate, guild->transform(), {});
    const engine::ObjRef<GameObject> shown(popup);
    // Closing only hides the popup. Its mode, tab and rows stay as they were, and each opening
    // button sets the mode again.
    touch(at, "BtnClose", ui_build::at({1, 1}, {-40, -30}, {60, 50}), "LB_Close",
          [shown] { setShown(shown, false); });
    // Both opening buttons follow the same order: set the mode, show the popup, select the solo
    // list of that mode, then refresh. They differ in the mode value, in ShowSoloR against
    // ShowSoloL, and in the refresh: rewards call UpdateRank, leaders call UpdateRanks. Keep the
    // two handlers parallel when changing either.
    touch(parent, "BtnRewards", ui_build::at({1, 0}, {-520, 60}, {180, 70}), "LB_Reward",
          [self, shown] {
              BossRaid* screen = self.get();
              if (!screen) return;
              screen->SetRL(static_cast<int>(C_Enum::PopUpBossRaid::Reward));
              setShown(shown, true);
              screen->ShowSoloR();
              screen->UpdateRank();
          });
    touch(parent, "BtnLeader", ui_build::at({1, 0}, {-320, 60}, {180, 70}), "LB_Leader",
          [self, shown] {
              BossRaid* screen = self.get();
              if (!screen) return;
              screen->SetRL(static_cast<int>(C_Enum::PopUpBossRaid::Leader));
              setShown(shown, true);
              screen->ShowSoloL();
              screen->UpdateRanks();
          });
    return popup;
}

void buildHistoryPopup(BossRaid& raid, Transform* parent) {
    const engine::ObjRef<BossRaid> self(&raid);
    GameObject* popup =
        panel(parent, "popUpHistory", ui_build::centred({900, 320}), kPanel)->gameObject();
    popup->setActive(false);
    raid.popUpHistory = popup;
    Transform* at = popup->transform();
    // The scroll view is assembled by hand here, since entries run sideways. History rows are 220
    // wide and spaced by 10: three need 680 of the 860 available, while a fourth brings the total
    // to 910 and runs past the edge.
    GameObject* viewObject =
        child(at, "lstHistory", ui_build::at({0.5f, 0.5f}, {0, -20}, {860, 200}));
    viewObject->addComponent<engine::Image>()->setColor({0, 0, 0, 0.2f});
    auto* view = viewObject->addComponent<engine::ScrollRect>();
    GameObject* content = child(viewObject->transform(), "content", {});
    auto* layout = content->addComponent<engine::HorizontalLayoutGroup>();
    layout->setSpacing(10.0f);
    layout->setChildAlignment(engine::TextAnchor::MiddleLeft);
    // The cast is unchecked, so it relies on child() giving its objects a RectTransform.
    view->setContent(static_cast<engine::RectTransform*>(content->transform()));
    view->setVertical(false);
    auto* list = viewObject->addComponent<C_LstHistory>();
    list->content = content;
    list->sc = view;
    list->txtTitle = label(at, "txtTitle", ui_build::at({0.5f, 1}, {0, -30}, {600, 40}), 26);
    raid.lstHistory = list;
    const engine::ObjRef<GameObject> shown(popup);
    touch(at, "BtnClose", ui_build::at({1, 1}, {-40, -30}, {60, 50}), "LB_Close",
          [shown] { setShown(shown, false); });
    // The button only calls Logs and does not show the popup itself. The popup was handed over as
    // popUpHistory, so making it visible is left to the raid screen.
    touch(parent, "BtnHistory", ui_build::at({1, 0}, {-120, 160}, {180, 70}), "LB_History", [self] {
        if (BossRaid* screen = self.get()) screen->Logs();
    });
}

// Fills the raid panel in drawing order: background art first, then the info block and controls,
// then the two popups, and the back button last so that it stays above them. Moving a call changes
// what covers what.
void buildRaid(GameObject& holder) {
    Transform* at = holder.transform();
    auto* raid = holder.addComponent<BossRaid>();
    const engine::ObjRef<BossRaid> self(raid);
    raid->Bg = tinted(picture(at, "Bg", {}), kArtTint);
    // SR has the same rectangle as the info holder and is added before it, so it forms the
    // backdrop of the boss panel.
    raid->SR = tinted(picture(at, "SR", ui_build::at({0, 0.5f}, {260, 40}, {460, 520})), kArtTint);
    raid->FrL = tinted(picture(at, "FrL", ui_build::at({0, 0.5f}, {30, 0}, {60, 720})), kArtTint);
    raid->FrR = tinted(picture(at, "FrR", ui_build::at({1, 0.5f}, {-30, 0}, {60, 720})), kArtTint);
    raid->info = buildInfo(at);
    raid->txtTimeE = timeLabel(at, "txtTimeE", ui_build::at({0.5f, 1}, {0, -40}, {600, 40}));
    raid->txtTurn = label(at, "txtTurn", ui_build::at({1, 0.5f}, {-300, 120}, {400, 40}), 24);
    raid->lstItemReward = instantiated<C_LstItemReward>(
        C_LstItemReward::kTemplate, at, ui_build::at({1, 0.5f}, {-330, 10}, {600, 130}));
    engine::Button* challenge = touch(
        at, "BtnChallenge", ui_build::at({1, 0}, {-120, 60}, {200, 80}), "LB_Challenge", [self] {
            if (BossRaid* screen = self.get()) screen->OnChallenge();
        });
    // The button's image is kept in addition to its handler, giving the raid screen access to its
    // look; for the exchange button the whole object is kept, so it can be hidden.
    raid->imgChallenge = challenge->gameObject()->getComponent<engine::Image>();
    raid->btnExchange =
        touch(at, "btnExchange", ui_build::at({1, 1}, {-120, -110}, {200, 70}), "LB_Exchange",
              [self] {
                  if (BossRaid* screen = self.get()) screen->Exchange();
              })
            ->gameObject();
    buildRankPopup(*raid, at);
    buildHistoryPopup(*raid, at);
    raid->back =
        touch(at, "BtnBack", ui_build::at({0, 1}, {80, -40}, {120, 60}), "LB_Back", [self] {
            if (BossRaid* screen = self.get()) {
                // The boss model's routines stop with the screen they were drawn for.
                if (C_InfoBR* panel = screen->info.get()) panel->KillCoroutines();
                screen->OnBack();
            }
            // Returning to the card list goes through the registered instance and sits outside the
            // raid check, so the list comes back even when the raid handle is empty.
            if (Expedition* expedition = Expedition::instance) expedition->Show(true);
        });
}

GameObject* buildExpedition(const engine::Template&) {
    GameObject* root = fullScreenRoot("Expedition");
    // The root is made inactive before the component is added. OnEnable sends requests and
    // refreshes cards, so it must not run on a screen whose children and fields are not in place
    // yet.
    root->setActive(false);
    auto* screen = root->addComponent<Expedition>();
    const engine::ObjRef<Expedition> self(screen);
    GameObject* list = child(root->transform(), "CanvasEx", {});
    panel(list->transform(), "Background", {}, {0.08f, 0.06f, 0.14f, 1.0f});
    // The title and the cards sit below the home header, which stays shown over the list.
    termLabel(list->transform(), "Title", ui_build::at({0.5f, 1}, {0, -175}, {500, 50}),
              "LB_Expedition", 32);
    GameObject* cards =
        child(list->transform(), "posTimeEvent", ui_build::centred({900, 390}, {0, -50}));
    // Cards are 420 wide, so two of them with the 40 spacing take 880 of the 900 available. A
    // third card would not fit in this row.
    auto* row = cards->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(40.0f);
    row->setChildAlignment(engine::TextAnchor::MiddleCenter);
    touch(list->transform(), "BtnBack", ui_build::at({0, 0}, {280, 60}, {160, 70}), "LB_Back",
          [self] {
              if (Expedition* expedition = self.get()) expedition->Back();
          });
    screen->CanvasEx = list;
    screen->posTimeEvent = cards;
    // The raid panel starts hidden and the card list visible, the same state that Show(true)
    // produces. It is deactivated before buildRaid adds the BossRaid component, as with the root.
    GameObject* raid = child(root->transform(), "BossRaid", {});
    raid->setActive(false);
    panel(raid->transform(), "Background", {}, {0.05f, 0.04f, 0.1f, 1.0f});
    buildRaid(*raid);
    screen->BossRaid = raid;
    return root;
}

}  // namespace

// Makes the screen and its rows available by path. The screen's key becomes
// "Other/Scenes/Expedition", while the card and row keys carry no prefix, because they are
// instantiated directly by their constants. The reward list and the guild emblem used by the
// builders are not added here, so their templates have to be registered before a screen or row is
// built.
void Expedition::registerTemplates() {
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate, &buildExpedition);
    engine::Templates::add(kCardTemplate, &buildCard);
    engine::Templates::add(C_RankL::kTemplate, &buildRankL);
    engine::Templates::add(C_RankR::kTemplate, &buildRankR);
    engine::Templates::add(C_History::kTemplate, &buildHistory);
}
