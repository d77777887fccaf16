// The account popup built in code: the first panel (link, switch, close), the link panel
// and the switch panel, each with one button per social network, and the two sign-in
// scripts the network buttons start.
#include "connection/AccountManage.h"
#include "connection/AccountManagementAnim.h"
#include "connection/FacebookScript.h"
#include "connection/GoogleSignInDemo.h"
#include "connection/LinkAcountManage.h"
#include "connection/switchAccountManager.h"
#include "data/QuickFunction.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

namespace {

using ui_build::at;

const engine::Vec2 kCentre{0.5f, 0.5f};

template <class T>
void onPress(engine::Button& button, T* target, void (T::*method)()) {
    button.onClick().add([target = engine::ObjRef<T>(target), method] {
        if (target) (target.get()->*method)();
    });
}

// Buttons with a coloured face: their captions stay readable where no button art is loaded.
engine::Button* networkButton(engine::GameObject& panel, const char* name, float x,
                              const char* term) {
    return ui_build::termButton(panel.transform(), name, at(kCentre, {x, 0.0f}, {300.0f, 80.0f}),
                                term);
}

engine::Button* backButton(engine::GameObject& panel) {
    return ui_build::termButton(panel.transform(), "btnBack",
                                at(kCentre, {0.0f, -150.0f}, {200.0f, 64.0f}), "Back");
}

engine::GameObject* panelNode(engine::GameObject& root, const char* name) {
    return ui_build::picture(root.transform(), name, at(kCentre, {}, {800.0f, 460.0f}),
                             "Sprites/Account/panel")
        ->gameObject();
}

engine::GameObject* buildPopup(const engine::Template&) {
    engine::GameObject* root = ui_build::screenRoot("AccountManagement");
    root->addComponent<engine::ClipPlayer>();
    auto* popup = root->addComponent<AccountManagementAnim>();
    auto* social = root->addComponent<FacebookScript>();
    auto* platform = root->addComponent<GoogleSignInDemo>();

    engine::GameObject* manage = panelNode(*root, "AccountManage");
    auto* first = manage->addComponent<AccountManage>();
    onPress(*networkButton(*manage, "btnLink", -170.0f, "Link_Account"), popup,
            &AccountManagementAnim::manageToLink);
    engine::Button* switchBtn = networkButton(*manage, "btnSwitch", 170.0f, "Switch_Account");
    onPress(*switchBtn, popup, &AccountManagementAnim::manageToSwitch);
    first->switchBtn = switchBtn;
    onPress(*backButton(*manage), popup, &AccountManagementAnim::close);

    engine::GameObject* link = panelNode(*root, "LinkAcountManage");
    auto* linking = link->addComponent<LinkAcountManage>();
    linking->FB = networkButton(*link, "FB", -170.0f, "Login_Facebook");
    linking->GG = networkButton(*link, "GG", 170.0f, "Login_Google");
    linking->FB->onClick().add([linking = engine::ObjRef<LinkAcountManage>(linking)] {
        if (linking) linking->getBtnClick("FB");
    });
    linking->GG->onClick().add([linking = engine::ObjRef<LinkAcountManage>(linking)] {
        if (linking) linking->getBtnClick("GG");
    });
    onPress(*linking->FB.get(), social, &FacebookScript::FacebookLogin);
    onPress(*linking->GG.get(), platform, &GoogleSignInDemo::SignInWithGoogle);
    onPress(*backButton(*link), popup, &AccountManagementAnim::linkToManage);

    engine::GameObject* switching = panelNode(*root, "switchAccountManager");
    auto* switcher = switching->addComponent<switchAccountManager>();
    switcher->FB = networkButton(*switching, "FB", -170.0f, "Login_Facebook");
    switcher->GG = networkButton(*switching, "GG", 170.0f, "Login_Google");
    onPress(*switcher->FB.get(), social, &FacebookScript::FacebookLogin);
    onPress(*switcher->GG.get(), platform, &GoogleSignInDemo::SignInWithGoogle);
    onPress(*backButton(*switching), popup, &AccountManagementAnim::switchToManage);

    popup->managePanel = manage;
    popup->linkPanel = link;
    popup->switchPanel = switching;
    link->setActive(false);
    switching->setActive(false);
    return root;
}

}  // namespace

void AccountManagementAnim::registerTemplates() {
    engine::Templates::add(std::string("Other/") + kTemplate, buildPopup);
}

AccountManagementAnim* AccountManagementAnim::open(engine::Transform* parent) {
    if (!instance) {
        engine::GameObject* popup =
            engine::Instantiate(QuickFunction::getObject(kTemplate), parent);
        DATA_FAIL_IF(!popup || !instance, nullptr, "the account popup could not be made");
    }
    instance->showOnly(instance->managePanel);
    if (UiManager::instance) {
        UiManager::instance->CanvasStaticsFullScenePopup(instance->gameObject(), true);
    } else {
        instance->gameObject()->setActive(true);
    }
    return instance;
}
