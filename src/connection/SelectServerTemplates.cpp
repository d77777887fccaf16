// The server-switch panel and its three row kinds, built in code.
#include "connection/AllSvPrf.h"
#include "connection/RecommendedSvPrf.h"
#include "connection/ScreenParts.h"
#include "connection/SelectServer.h"
#include "connection/SvGroupPrf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

namespace {

using screen_parts::at;
using screen_parts::Placement;

constexpr const char* kGroupRow = "Prefabs/SelectServer/SvGroupPrf";
constexpr const char* kAllRow = "Prefabs/SelectServer/AllSvPrf";
constexpr const char* kRecommendedRow = "Prefabs/SelectServer/RecommendedSvPrf";

const engine::Vec2 kTop{0.5f, 1.0f};
const engine::Vec2 kCentre{0.5f, 0.5f};
const engine::Vec2 kLeft{0.0f, 0.5f};
const engine::Vec2 kRight{1.0f, 0.5f};

/// Fills the fields every server row has, on a 560 x 96 row.
template <class Row>
engine::GameObject* buildServerRow(const engine::Template&) {
    engine::GameObject* root = screen_parts::rowRoot("ServerRow", {560.0f, 96.0f});
    root->addComponent<engine::Image>()->setSprite("Sprites/SelectServer/row");
    auto* row = root->addComponent<Row>();
    auto* pressable = root->addComponent<engine::Button>();
    pressable->onClick().add([row = engine::ObjRef<Row>(row)] {
        if (row) row->onClick();
    });
    row->SvName =
        screen_parts::label(*root, "SvName", at(kLeft, {70.0f, 0.0f}, {120.0f, 40.0f}), 26);
    row->newSvNoti =
        screen_parts::picture(*root, "newSvNoti", at(kLeft, {150.0f, 20.0f}, {48.0f, 24.0f}),
                              "Sprites/SelectServer/new")
            ->gameObject();
    row->status = screen_parts::picture(*root, "status", at(kLeft, {20.0f, 0.0f}, {24.0f, 24.0f}),
                                        "Sprites/SelectServer/current")
                      ->gameObject();
    engine::GameObject* block =
        screen_parts::node(*root, "userNode", at(kRight, {-170.0f, 0.0f}, {320.0f, 90.0f}));
    row->userNode = block;
    row->userAva =
        screen_parts::picture(*block, "userAva", at(kLeft, {45.0f, 0.0f}, {80.0f, 80.0f}));
    row->avaFrame =
        screen_parts::picture(*block, "avaFrame", at(kLeft, {45.0f, 0.0f}, {90.0f, 90.0f}));
    row->userName =
        screen_parts::label(*block, "userName", at(kLeft, {190.0f, 16.0f}, {200.0f, 32.0f}));
    row->userLV =
        screen_parts::label(*block, "userLV", at(kLeft, {190.0f, -18.0f}, {200.0f, 28.0f}), 18);
    row->status->setActive(false);
    row->newSvNoti->setActive(false);
    block->setActive(false);
    return root;
}

engine::GameObject* buildGroupRow(const engine::Template&) {
    engine::GameObject* root = screen_parts::rowRoot("SvGroupPrf", {220.0f, 72.0f});
    auto* row = root->addComponent<SvGroupPrf>();
    row->N = "Sprites/SelectServer/group";
    row->HL = "Sprites/SelectServer/group_hl";
    row->background = root->addComponent<engine::Image>();
    root->addComponent<engine::Button>()->onClick().add([row = engine::ObjRef<SvGroupPrf>(row)] {
        if (row) row->onClick();
    });
    row->GroupName = screen_parts::label(*root, "GroupName", {});
    row->imgActived =
        screen_parts::picture(*root, "imgActived", at(kLeft, {10.0f, 0.0f}, {8.0f, 60.0f}),
                              "Sprites/SelectServer/group_marker")
            ->gameObject();
    row->imgActived->setActive(false);
    return root;
}

/// A tab button and its highlighted form at the same place.
void tab(engine::GameObject& parent, const std::string& name, float x, const std::string& caption,
         engine::ObjRef<engine::GameObject>& normal,
         engine::ObjRef<engine::GameObject>& highlighted, std::function<void()> onPress) {
    const Placement place = at(kTop, {x, -110.0f}, {240.0f, 64.0f});
    engine::Button* pressable = screen_parts::button(parent, name, place, caption);
    pressable->onClick().add(std::move(onPress));
    normal = pressable->gameObject();
    engine::Image* lit =
        screen_parts::picture(parent, name + "HL", place, "Sprites/SelectServer/tab_hl");
    screen_parts::label(*lit->gameObject(), "Text", {})->setText(caption);
    highlighted = lit->gameObject();
}

engine::GameObject* buildConfirmBox(engine::GameObject& parent,
                                    const engine::ObjRef<SelectServer>& panel) {
    engine::GameObject* box =
        screen_parts::picture(parent, "confirmBox", at(kCentre, {}, {560.0f, 300.0f}),
                              "Sprites/SelectServer/confirm")
            ->gameObject();
    screen_parts::label(*box, "Text", at(kCentre, {0.0f, 50.0f}, {500.0f, 120.0f}))
        ->setText(GameManager::Translate("Change_Server_Confirm"));
    screen_parts::button(*box, "btnOK", at(kCentre, {-120.0f, -90.0f}, {200.0f, 64.0f}),
                         GameManager::Translate("Confirm"))
        ->onClick()
        .add([panel] {
            if (panel) panel->onConfirm();
        });
    engine::ObjRef<engine::GameObject> self(box);
    screen_parts::button(*box, "btnCancel", at(kCentre, {120.0f, -90.0f}, {200.0f, 64.0f}),
                         GameManager::Translate("Cancel"))
        ->onClick()
        .add([self] {
            if (self) self->setActive(false);
        });
    box->setActive(false);
    return box;
}

engine::GameObject* buildPanel(const engine::Template&) {
    engine::GameObject* root = screen_parts::canvasRoot("SelectServer");
    screen_parts::picture(*root, "Background", {}, "Sprites/SelectServer/background");
    auto* panel = root->addComponent<SelectServer>();
    const engine::ObjRef<SelectServer> self(panel);
    panel->svGroupPrf = engine::Templates::find(kGroupRow);
    panel->AllSvPrf = engine::Templates::find(kAllRow);
    panel->RecommededSvPrf = engine::Templates::find(kRecommendedRow);
    panel->title =
        screen_parts::label(*root, "title", at(kTop, {0.0f, -40.0f}, {600.0f, 50.0f}), 30);

    tab(*root, "allTab", -140.0f, GameManager::Translate("All_Servers"), panel->allTab,
        panel->allTabHL, [self] {
            if (self) self->onAllTab();
        });
    tab(*root, "recTab", 140.0f, GameManager::Translate("Recommend_Server"), panel->recTab,
        panel->recTabHL, [self] {
            if (self) self->onRecommendTab();
        });

    const Placement pageArea{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -80.0f}, {-80.0f, -240.0f}};
    engine::GameObject* allPage = screen_parts::node(*root, "allNode", pageArea);
    panel->allNode = allPage;
    engine::ScrollRect* groups =
        screen_parts::scrollList(*allPage, "svGroupScrl", {{0.0f, 0.0f}, {0.25f, 1.0f}, {}, {}});
    engine::ScrollRect* all =
        screen_parts::scrollList(*allPage, "allSvScrl", {{0.27f, 0.0f}, {1.0f, 1.0f}, {}, {}});
    panel->svGroupScrl = groups;
    panel->allSvScrl = all;
    panel->svGroupLayout = screen_parts::contentOf(*groups);
    panel->AllSvLayout = screen_parts::contentOf(*all);

    engine::GameObject* recommendedPage = screen_parts::node(*root, "recNode", pageArea);
    panel->recNode = recommendedPage;
    engine::ScrollRect* recommended = screen_parts::scrollList(*recommendedPage, "rcmSvScrl", {});
    panel->rcmSvScrl = recommended;
    panel->RecommendedSvLayout = screen_parts::contentOf(*recommended);

    screen_parts::button(*root, "btnClose", at({1.0f, 1.0f}, {-50.0f, -50.0f}, {64.0f, 64.0f}))
        ->onClick()
        .add([self] {
            if (self) self->close();
        });
    panel->confirmBox = buildConfirmBox(*root, self);
    return root;
}

}  // namespace

void SelectServer::registerTemplates() {
    engine::Templates::add(kGroupRow, buildGroupRow);
    engine::Templates::add(kAllRow, buildServerRow<::AllSvPrf>);
    engine::Templates::add(kRecommendedRow, buildServerRow<RecommendedSvPrf>);
    engine::Templates::add(std::string("Other/") + kTemplate, buildPanel);
}
