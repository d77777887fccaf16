// The server-switch panel and its three row kinds, built in code.
#include "connection/AllSvPrf.h"
#include "connection/RecommendedSvPrf.h"
#include "connection/SelectServer.h"
#include "connection/SvGroupPrf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;
using ui_build::Placement;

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
    engine::GameObject* root = ui_build::sizedRoot("ServerRow", {560.0f, 96.0f});
    root->addComponent<engine::Image>()->setSprite("Sprites/SelectServer/row");
    auto* row = root->addComponent<Row>();
    auto* pressable = root->addComponent<engine::Button>();
    pressable->onClick().add([row = engine::ObjRef<Row>(row)] {
        if (row) row->onClick();
    });
    row->SvName =
        ui_build::label(root->transform(), "SvName", at(kLeft, {70.0f, 0.0f}, {120.0f, 40.0f}), 26);
    row->newSvNoti =
        ui_build::picture(root->transform(), "newSvNoti",
                          at(kLeft, {150.0f, 20.0f}, {48.0f, 24.0f}), "Sprites/SelectServer/new")
            ->gameObject();
    row->status =
        ui_build::picture(root->transform(), "status", at(kLeft, {20.0f, 0.0f}, {24.0f, 24.0f}),
                          "Sprites/SelectServer/current")
            ->gameObject();
    engine::GameObject* block = ui_build::child(root->transform(), "userNode",
                                                at(kRight, {-170.0f, 0.0f}, {320.0f, 90.0f}));
    row->userNode = block;
    row->userAva =
        ui_build::picture(block->transform(), "userAva", at(kLeft, {45.0f, 0.0f}, {80.0f, 80.0f}));
    row->avaFrame =
        ui_build::picture(block->transform(), "avaFrame", at(kLeft, {45.0f, 0.0f}, {90.0f, 90.0f}));
    row->userName = ui_build::label(block->transform(), "userName",
                                    at(kLeft, {190.0f, 16.0f}, {200.0f, 32.0f}), 22);
    row->userLV = ui_build::label(block->transform(), "userLV",
                                  at(kLeft, {190.0f, -18.0f}, {200.0f, 28.0f}), 18);
    row->status->setActive(false);
    row->newSvNoti->setActive(false);
    block->setActive(false);
    return root;
}

engine::GameObject* buildGroupRow(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("SvGroupPrf", {220.0f, 72.0f});
    auto* row = root->addComponent<SvGroupPrf>();
    row->N = "Sprites/SelectServer/group";
    row->HL = "Sprites/SelectServer/group_hl";
    row->background = root->addComponent<engine::Image>();
    root->addComponent<engine::Button>()->onClick().add([row = engine::ObjRef<SvGroupPrf>(row)] {
        if (row) row->onClick();
    });
    row->GroupName = ui_build::label(root->transform(), "GroupName", {}, 22);
    row->imgActived =
        ui_build::picture(root->transform(), "imgActived", at(kLeft, {10.0f, 0.0f}, {8.0f, 60.0f}),
                          "Sprites/SelectServer/group_marker")
            ->gameObject();
    row->imgActived->setActive(false);
    return root;
}

/// A tab button and its highlighted form at the same place.
void tab(engine::GameObject& parent, const std::string& name, float x, const char* caption,
         engine::ObjRef<engine::GameObject>& normal,
         engine::ObjRef<engine::GameObject>& highlighted, std::function<void()> onPress) {
    const Placement place = at(kTop, {x, -110.0f}, {240.0f, 64.0f});
    engine::Button* pressable =
        ui_build::imageButton(parent.transform(), name.c_str(), place, caption);
    pressable->onClick().add(std::move(onPress));
    normal = pressable->gameObject();
    engine::Image* lit = ui_build::picture(parent.transform(), (name + "HL").c_str(), place,
                                           "Sprites/SelectServer/tab_hl");
    TermText::show(ui_build::label(lit->gameObject()->transform(), "Text", {}, 22), caption);
    highlighted = lit->gameObject();
}

engine::GameObject* buildConfirmBox(engine::GameObject& parent,
                                    const engine::ObjRef<SelectServer>& panel) {
    engine::GameObject* box =
        ui_build::picture(parent.transform(), "confirmBox", at(kCentre, {}, {560.0f, 300.0f}),
                          "Sprites/SelectServer/confirm")
            ->gameObject();
    TermText::show(
        ui_build::label(box->transform(), "Text", at(kCentre, {0.0f, 50.0f}, {500.0f, 120.0f}), 22),
        "Change_Server_Confirm");
    ui_build::imageButton(box->transform(), "btnOK",
                          at(kCentre, {-120.0f, -90.0f}, {200.0f, 64.0f}), "Confirm")
        ->onClick()
        .add([panel] {
            if (panel) panel->onConfirm();
        });
    engine::ObjRef<engine::GameObject> self(box);
    ui_build::imageButton(box->transform(), "btnCancel",
                          at(kCentre, {120.0f, -90.0f}, {200.0f, 64.0f}), "Cancel")
        ->onClick()
        .add([self] {
            if (self) self->setActive(false);
        });
    box->setActive(false);
    return box;
}

engine::GameObject* buildPanel(const engine::Template&) {
    engine::GameObject* root = ui_build::screenRoot("SelectServer");
    ui_build::picture(root->transform(), "Background", {}, "Sprites/SelectServer/background");
    auto* panel = root->addComponent<SelectServer>();
    const engine::ObjRef<SelectServer> self(panel);
    panel->svGroupPrf = engine::Templates::find(kGroupRow);
    panel->AllSvPrf = engine::Templates::find(kAllRow);
    panel->RecommededSvPrf = engine::Templates::find(kRecommendedRow);
    panel->title =
        ui_build::label(root->transform(), "title", at(kTop, {0.0f, -40.0f}, {600.0f, 50.0f}), 30);

    tab(*root, "allTab", -140.0f, "All_Servers", panel->allTab, panel->allTabHL, [self] {
        if (self) self->onAllTab();
    });
    tab(*root, "recTab", 140.0f, "Recommend_Server", panel->recTab, panel->recTabHL, [self] {
        if (self) self->onRecommendTab();
    });

    const Placement pageArea{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -80.0f}, {-80.0f, -240.0f}};
    engine::GameObject* allPage = ui_build::child(root->transform(), "allNode", pageArea);
    panel->allNode = allPage;
    engine::ScrollRect* groups = ui_build::scrollList(allPage->transform(), "svGroupScrl",
                                                      {{0.0f, 0.0f}, {0.25f, 1.0f}, {}, {}});
    engine::ScrollRect* all = ui_build::scrollList(allPage->transform(), "allSvScrl",
                                                   {{0.27f, 0.0f}, {1.0f, 1.0f}, {}, {}});
    panel->svGroupScrl = groups;
    panel->allSvScrl = all;
    panel->svGroupLayout = ui_build::contentOf(*groups);
    panel->AllSvLayout = ui_build::contentOf(*all);

    engine::GameObject* recommendedPage = ui_build::child(root->transform(), "recNode", pageArea);
    panel->recNode = recommendedPage;
    engine::ScrollRect* recommended =
        ui_build::scrollList(recommendedPage->transform(), "rcmSvScrl", {});
    panel->rcmSvScrl = recommended;
    panel->RecommendedSvLayout = ui_build::contentOf(*recommended);

    ui_build::imageButton(root->transform(), "btnClose",
                          at({1.0f, 1.0f}, {-50.0f, -50.0f}, {64.0f, 64.0f}))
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
