// The quest screen's widget trees: the screen with its three tabs, the rows and the chest.
#include "data/QuickFunction.h"
#include "modes/QuestUI.h"
#include "modes/quests/ItemAllTimeQuest.h"
#include "modes/quests/ItemChest.h"
#include "modes/quests/ItemPointQuest.h"
#include "modes/quests/NodeAllTimeQuest.h"
#include "modes/quests/NodePointQuest.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

// The all-time row and the chest both fill their reward strips from this one tile template.
constexpr const char* kRewardTile = "Prefabs/rewardPrf";
constexpr engine::Color kPanelColour{0.15f, 0.15f, 0.2f, 1.0f};
constexpr engine::Color kRowColour{0.2f, 0.22f, 0.3f, 1.0f};
constexpr engine::Color kBadgeColour{0.9f, 0.1f, 0.1f, 1.0f};
constexpr engine::Vec2 kRowSize{900.0f, 100.0f};

/// A button showing the term `caption` that calls `action` on `owner` while it lives.
template <class Owner, class Action>
engine::Button* tapButton(engine::Transform* parent, const char* name, const char* caption,
                          const Placement& where, Owner* owner, Action action) {
    engine::Button* made = termButton(parent, name, where, caption);
    // The button keeps an ObjRef instead of `owner` itself, so a tap that arrives after the owner
    // is destroyed finds null and does nothing.
    const engine::ObjRef<Owner> self = owner;
    made->onClick().add([self, action] {
        if (Owner* shown = self.get()) (shown->*action)();
    });
    return made;
}

/// A bar that fills from the left.
engine::Image* bar(engine::Transform* parent, const char* name, const Placement& where) {
    // The dark track and the fill are siblings with the same placement. Only the fill is returned,
    // because it is the part whose amount changes later; the track carries `name` and stays as
    // built.
    panel(parent, name, where, {0.1f, 0.1f, 0.1f, 1.0f});
    engine::Image* fill = panel(parent, "Fill", where, {0.3f, 0.8f, 0.3f, 1.0f});
    // The fill amount is a share of the width only for a Filled image with the horizontal method:
    // 0.1 on a bar 300 wide colours 30. The bar starts empty until its row or tab sets a total.
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    fill->setFillAmount(0.0f);
    return fill;
}

/// The list's view in the panel's colour.
void shadeBackground(engine::ScrollRect& list) {
    // The result of getComponent is used directly, so this relies on scrollList putting an Image
    // on the same object as the ScrollRect.
    list.gameObject()->getComponent<engine::Image>()->setColor(kPanelColour);
}

/// The widgets every row has.
void buildRowCommon(engine::Transform* root, ItemQuestRow& row) {
    // The bar sits at y -25 and the progress text at y 5 in the same column, so the text stands
    // above its bar. The row must already be a component of `root`, since the widgets are stored
    // in its fields.
    row.fillImage = bar(root, "Progress", at({0.0f, 0.5f}, {480.0f, -25.0f}, {300.0f, 20.0f}));
    row.txtTimeLine =
        label(root, "TxtTimeLine", at({0.0f, 0.5f}, {480.0f, 5.0f}, {300.0f, 30.0f}), 22);
    // `&row` is an ItemQuestRow, so collecting goes through the shared base for point rows and
    // all-time rows alike.
    row.btnCollect = tapButton(root, "BtnCollect", "LB_Collect",
                               at({1.0f, 0.5f}, {-90.0f, 0.0f}, {150.0f, 60.0f}), &row,
                               &ItemQuestRow::OnTouchCollect);
    // The ready text has the same placement as TxtTimeLine, so showing both at once would print
    // one over the other.
    engine::Text* ready =
        label(root, "TxtComplete", at({0.0f, 0.5f}, {480.0f, 5.0f}, {300.0f, 30.0f}), 22);
    TermText::show(ready, "LB_Quest_Ready");
    row.txtComplete = ready->gameObject();
    // The claimed text takes the same 150 by 60 place at the right edge as the collect button and
    // the row's go button. Whoever changes the row's state has to show one of the three at a time.
    engine::Text* claimed =
        label(root, "TxtCompleted", at({1.0f, 0.5f}, {-90.0f, 0.0f}, {150.0f, 60.0f}), 22);
    TermText::show(claimed, "LB_Quest_Claimed");
    row.txtCompleted = claimed->gameObject();
    engine::Image* cover = panel(root, "DisableQuest", {}, {0.0f, 0.0f, 0.0f, 0.4f});
    // The cover lies over the whole row's widgets for looks only. As a raycast target it would
    // take the taps meant for the buttons beneath it.
    cover->setRaycastTarget(false);
    row.disableQuest = cover->gameObject();
    row.noti =
        badge(root, "Noti", at({1.0f, 1.0f}, {-12.0f, -12.0f}, {20.0f, 20.0f}), kBadgeColour);
    // A new row starts without its ready and claimed texts and without the cover; the row's state
    // brings them in later.
    for (const auto& hidden : {row.txtComplete, row.txtCompleted, row.disableQuest})
        hidden.get()->setActive(false);
}

// Row is the concrete daily or weekly component and `weekly` only picks the object's name, so the
// two have to agree; ItemPointQuest::build is where they are paired.
template <class Row>
engine::GameObject* buildPointRow(bool weekly) {
    engine::GameObject* root = sizedRoot(weekly ? "ItemWeeklyQuest" : "ItemDailyQuest", kRowSize);
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* row = root->addComponent<Row>();
    engine::Transform* at_ = root->transform();
    row->txtDes = label(at_, "TxtDes", at({0.0f, 0.5f}, {170.0f, 0.0f}, {320.0f, 80.0f}), 22);
    row->txtPoint = label(at_, "TxtPoint", at({0.0f, 0.5f}, {680.0f, 0.0f}, {80.0f, 40.0f}), 24);
    // The cast gives tapButton the common base as owner, which matches the member pointer and lets
    // both row kinds share one instantiation. The button shares its place with the collect button
    // from buildRowCommon.
    row->btnAdvance = tapButton(
        at_, "BtnAdvance", "LB_Quest_Go", at({1.0f, 0.5f}, {-90.0f, 0.0f}, {150.0f, 60.0f}),
        static_cast<ItemPointQuest*>(row), &ItemPointQuest::OnTouchGoToScene);
    buildRowCommon(at_, *row);
    return root;
}

/// The daily or weekly tab: total, points bar, chests and countdown above the rows.
template <class Node>
Node* buildPointPanel(engine::Transform* parent, const char* name, const char* rowTemplate) {
    // The tab stretches with its parent, less 40 in width and 120 in height. In the 1000 by 600
    // panel that is 960 by 480, and the shift of -40 leaves the upper 100 free for the tab
    // buttons.
    engine::GameObject* root = child(parent, name, {{0, 0}, {1, 1}, {0, -40}, {-40, -120}});
    auto* node = root->addComponent<Node>();
    engine::Transform* top = root->transform();
    engine::GameObject* timeline = child(top, "BoxTimeline", {{0, 1}, {1, 1}, {0, -60}, {0, 120}});
    node->boxTimeline = timeline;
    node->txtCurrentPoint =
        label(timeline->transform(), "TxtCurrentPoint", at({0, 0.5f}, {50, 0}, {80, 60}), 32);
    node->fillImage = bar(timeline->transform(), "Points", at({0, 0.5f}, {450, -30}, {700, 20}));
    engine::GameObject* chests =
        child(timeline->transform(), "NodeChestContent", at({0, 0.5f}, {450, 20}, {700, 80}));
    // The group places the chests as they are added. At 90 wide each with gaps of 40, five chests
    // take 5 * 90 + 4 * 40 = 610 of the 700 available, while six would need 740.
    auto* row = chests->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(40.0f);
    row->setChildAlignment(engine::TextAnchor::MiddleCenter);
    node->nodeChestContent = chests;
    engine::GameObject* refresh =
        child(timeline->transform(), "BoxTimeRefresh", at({1, 0.5f}, {-80, 0}, {150, 60}));
    node->boxTimeRefresh = refresh;
    node->txtTimeRefresh = label(refresh->transform(), "TxtTimeRefresh", {}, 26);
    // The list gives up 140 at the top: 120 for the timeline box and a gap of 20. A change to the
    // timeline's height has to be matched here.
    engine::ScrollRect* list =
        scrollList(top, "ScrollQuest", {{0, 0}, {1, 1}, {0, -70}, {0, -140}});
    shadeBackground(*list);
    node->scrollQuest = list;
    node->NodeContentQuest = contentOf(*list);
    // `rowTemplate` is one of the names registerTemplates adds. The node keeps the template and
    // makes its rows from it later, so no row exists yet when the tab is built.
    node->itemQuestPrf = QuickFunction::getAssetPref(rowTemplate);
    node->itemChest = QuickFunction::getAssetPref(QuestUI::kChest);
    return node;
}

// The all-time tab has no points or chests, so only a countdown 40 high sits above the list, which
// gives up 50 at the top instead of the 140 of the point tabs.
NodeAllTimeQuest* buildAllTimePanel(engine::Transform* parent) {
    engine::GameObject* root =
        child(parent, "NodeAllTimeQuest", {{0, 0}, {1, 1}, {0, -40}, {-40, -120}});
    auto* node = root->addComponent<NodeAllTimeQuest>();
    node->txtTimeRefresh =
        label(root->transform(), "TxtTimeRefresh", at({1, 1}, {-80, -20}, {150, 40}), 24);
    engine::ScrollRect* list =
        scrollList(root->transform(), "ScrollQuest", {{0, 0}, {1, 1}, {0, -25}, {0, -50}});
    shadeBackground(*list);
    node->scrollQuest = list;
    node->NodeContentQuest = contentOf(*list);
    node->itemQuestPrf = QuickFunction::getAssetPref(QuestUI::kAllTimeRow);
    return node;
}

}  // namespace

// The flag picks the row type and the matching name together, so a caller cannot get a weekly name
// on a daily component.
engine::GameObject* ItemPointQuest::build(const engine::Template&, bool weekly) {
    return weekly ? buildPointRow<ItemWeeklyQuest>(true) : buildPointRow<ItemDailyQuest>(false);
}

engine::GameObject* ItemAllTimeQuest::build(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemAllTimeQuest", kRowSize);
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* row = root->addComponent<ItemAllTimeQuest>();
    engine::Transform* at_ = root->transform();
    row->txtDesc = label(at_, "TxtDesc", at({0.0f, 0.5f}, {170.0f, 0.0f}, {320.0f, 80.0f}), 22);
    // Where a point row shows its points, this row has a strip for reward tiles. It starts empty,
    // and the row fills it from `itemReward`.
    engine::GameObject* tiles =
        child(at_, "NodeContentReward", at({0.0f, 0.5f}, {700.0f, 0.0f}, {120.0f, 90.0f}));
    auto* strip = tiles->addComponent<engine::HorizontalLayoutGroup>();
    strip->setSpacing(4.0f);
    row->nodeContentReward = tiles;
    row->itemReward = QuickFunction::getAssetPref(kRewardTile);
    row->btnInComplete = tapButton(at_, "BtnInComplete", "LB_Quest_Go",
                                   at({1.0f, 0.5f}, {-90.0f, 0.0f}, {150.0f, 60.0f}), row,
                                   &ItemAllTimeQuest::OnTouchImComplete);
    buildRowCommon(at_, *row);
    return root;
}

engine::GameObject* ItemChest::build(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemChest", {90.0f, 80.0f});
    auto* chest = root->addComponent<ItemChest>();
    engine::Transform* at_ = root->transform();
    // The closed, opened and claimable buttons share this one placement and cover each other
    // exactly. None is hidden here, so the chest has to choose the one to show when it takes on
    // its state.
    const Placement look = centred({70.0f, 60.0f}, {0.0f, 10.0f});
    chest->btnChestClose = tapButton(at_, "BtnChestClose", "LB_Quest_Chest", look, chest,
                                     &ItemChest::OnTouchChestClose);
    chest->btnChestOpen = tapButton(at_, "BtnChestOpen", "LB_Quest_Opened", look, chest,
                                    &ItemChest::OnTouchChestOpen);
    chest->btnChestNotice =
        tapButton(at_, "BtnChestNotice", "Claim", look, chest, &ItemChest::OnTouchChestNotice);
    chest->txtPoint = label(at_, "TxtPoint", at({0.5f, 0.0f}, {0.0f, 10.0f}, {80.0f, 24.0f}), 20);
    chest->noti =
        badge(at_, "Noti", at({1.0f, 1.0f}, {-8.0f, -8.0f}, {16.0f, 16.0f}), kBadgeColour);
    // The box hangs below the chest: centred 70 under its lower edge and 120 high, it leaves a gap
    // of 10. It is far wider than the chest's 90, so it reaches over the neighbours when shown.
    engine::Image* box =
        panel(at_, "box-reward-chest", at({0.5f, 0.0f}, {0.0f, -70.0f}, {400.0f, 120.0f}),
              {0.05f, 0.05f, 0.1f, 0.95f});
    auto* strip = box->gameObject()->addComponent<engine::HorizontalLayoutGroup>();
    strip->setSpacing(6.0f);
    strip->setChildAlignment(engine::TextAnchor::MiddleCenter);
    // The reward box stays hidden until the chest opens it; its layout group already stands ready
    // to line up the tiles.
    box->gameObject()->setActive(false);
    chest->boxRewardChest = box->gameObject();
    chest->itemReward = QuickFunction::getAssetPref(kRewardTile);
    return root;
}

void QuestUI::registerTemplates() {
    // A registered builder takes only the template, so the lambdas supply the daily or weekly flag
    // that ItemPointQuest::build needs. The other two builders already have the right signature.
    engine::Templates::add(kDailyRow, [](const engine::Template& source) {
        return ItemPointQuest::build(source, false);
    });
    engine::Templates::add(kWeeklyRow, [](const engine::Template& source) {
        return ItemPointQuest::build(source, true);
    });
    engine::Templates::add(kAllTimeRow, &ItemAllTimeQuest::build);
    engine::Templates::add(kChest, &ItemChest::build);
}

QuestUI* QuestUI::create(engine::Transform* parent) {
    engine::GameObject* root = canvasRoot(parent, "QuestUI", QuestUI::kSortingOrder, true);
    // The root is switched off before the component is added, so the fields below are filled while
    // the screen is hidden. It is returned inactive, and the caller has to show it.
    root->setActive(false);
    auto* screen = root->addComponent<QuestUI>();
    panel(root->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::Transform* box =
        panel(root->transform(), "Panel", centred({1000.0f, 600.0f}), kPanelColour)->transform();
    // `tabs`, `captions` and `touches` run in parallel, and the same index goes into ArrayButton
    // and ImgIconBtn. A tab moved in one array has to move in all of them.
    const char* tabs[] = {"BtnDaily", "BtnWeekly", "BtnAllTime"};
    const char* captions[] = {"LB_Quest_Daily", "LB_Quest_Weekly", "LB_Quest_AllTime"};
    using Touch = void (QuestUI::*)();
    const Touch touches[] = {&QuestUI::OnTouchDaily, &QuestUI::OnTouchWeekly,
                             &QuestUI::OnTouchAllTime};
    for (std::size_t i = 0; i < 3; ++i) {
        // The centres fall at x -240, 0 and 240, which leaves 20 between buttons 220 wide.
        const Placement where =
            centred({220.0f, 60.0f}, {-240.0f + 240.0f * static_cast<float>(i), 250.0f});
        screen->ArrayButton[i] = tapButton(box, tabs[i], captions[i], where, screen, touches[i]);
        screen->ImgIconBtn[i] = picture(screen->ArrayButton[i].get()->transform(), "Icon",
                                        at({0.0f, 0.5f}, {25.0f, 0.0f}, {40.0f, 40.0f}));
    }
    // The close mark is a plain letter, not a translated term, so tapButton does not fit and the
    // click handler repeats its ObjRef check by hand.
    const LabelledButton close =
        button(box, "BtnClose", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {60.0f, 60.0f}});
    close.text->setText("X");
    const engine::ObjRef<QuestUI> self = screen;
    close.button->onClick().add([self] {
        if (QuestUI* shown = self.get()) shown->OnBack();
    });
    // Inside QuestUI the members NodeDailyQuest and NodeWeeklyQuest hide the classes of the same
    // names, so the leading `::` is needed to name the types. All tabs are built in the same area
    // and left as made; choosing the visible one is up to the screen.
    screen->NodeDailyQuest = buildPointPanel<::NodeDailyQuest>(box, "NodeDailyQuest", kDailyRow);
    screen->NodeWeeklyQuest =
        buildPointPanel<::NodeWeeklyQuest>(box, "NodeWeeklyQuest", kWeeklyRow);
    screen->NodeAllTimeQuest = buildAllTimePanel(box);
    return screen;
}
