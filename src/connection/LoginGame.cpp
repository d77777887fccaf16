#include "connection/LoginGame.h"

#include "connection/AnalyticsManager.h"
#include "connection/FacebookScript.h"
#include "connection/GoogleSignInDemo.h"
#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/C_Enum.h"
#include "shell/ScenesManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

void LoginGame::Awake() {
    CacheManager::enterScene(C_Enum::ScenceName::LoginGame);
}

void LoginGame::OnLoginGuest() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    if (ServersManager::instance) ServersManager::instance->LoginDeviceID();
    if (btnGuest) btnGuest->setInteractable(false);
    if (AnalyticsManager::Instance)
        AnalyticsManager::Instance->SignInOnFirebase({}, AnalyticsManager::LoginType::Anonymous);
}

namespace {

using ui_build::at;

template <class Script>
void bind(engine::Button& button, Script* script, void (Script::*method)()) {
    button.onClick().add([script = engine::ObjRef<Script>(script), method] {
        if (script) (script.get()->*method)();
    });
}

}  // namespace

void LoginGame::buildScene() {
    engine::GameObject::create("ScenesManager")->addComponent<ScenesManager>();
    engine::GameObject* root = ui_build::screenRoot("LoginScreen");
    engine::GameObject* defaultSplash =
        ui_build::picture(root->transform(), "splash_default", {}, "Sprites/Splash/splash_default")
            ->gameObject();
    engine::GameObject* xmasSplash =
        ui_build::picture(root->transform(), "splash_xmas", {}, "Sprites/Splash/splash_xmas")
            ->gameObject();
    xmasSplash->setActive(false);
    const engine::Vec2 bottom{0.5f, 0.0f};
    engine::Button* guest = ui_build::imageButton(
        root->transform(), "btnGuest", at(bottom, {0.0f, 220.0f}, {360.0f, 72.0f}), "Login_Guest");
    engine::Button* social =
        ui_build::imageButton(root->transform(), "btnFB",
                              at(bottom, {-190.0f, 120.0f}, {340.0f, 72.0f}), "Login_Facebook");
    engine::Button* platform =
        ui_build::imageButton(root->transform(), "btnGoogle",
                              at(bottom, {190.0f, 120.0f}, {340.0f, 72.0f}), "Login_Google");

    auto* controller = root->addComponent<LoginGame>();
    controller->splash_default = defaultSplash;
    controller->splash_xmas = xmasSplash;
    controller->btnGuest = guest;
    controller->btnFB = social;
    controller->btnGoogle = platform;
    bind(*guest, controller, &LoginGame::OnLoginGuest);
    bind(*social, root->addComponent<FacebookScript>(), &FacebookScript::FacebookLogin);
    bind(*platform, root->addComponent<GoogleSignInDemo>(), &GoogleSignInDemo::SignInWithGoogle);
}
