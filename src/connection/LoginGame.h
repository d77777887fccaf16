#pragma once
// The login scene's controller ("LoginScene"), shown when no login token is stored: the
// device-id login button, and the two social buttons, which the scene binds to the social
// sign-in scripts beside this component. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class LoginGame : public engine::Behaviour {
public:
    static constexpr const char* kScene = "LoginScene";

    engine::ObjRef<engine::GameObject> splash_default;
    engine::ObjRef<engine::GameObject> splash_xmas;
    engine::ObjRef<engine::Button> btnGuest;
    engine::ObjRef<engine::Button> btnFB;
    engine::ObjRef<engine::Button> btnGoogle;

    /// Logs in with the device id; the button stays unusable for the rest of the scene.
    void OnLoginGuest();

    /// Builds the scene's object tree.
    static void buildScene();

protected:
    void Awake() override;
};
