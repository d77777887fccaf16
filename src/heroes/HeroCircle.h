#pragma once
// The hero menu (screen id 22), a panel of the home scene: the blessing garden's panel and
// the ascension's, each with a button that opens its screen, an information box and back.
// Showing the menu hides both panels. Opening it goes through UiManager::showHeroCircle
// (refused during the first campaign's tutorial and while packs are missing).
// `instance` is the first menu made; cleared when it is destroyed. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
}

class HeroCircle : public engine::Behaviour {
public:
    static HeroCircle* instance;

    engine::ObjRef<engine::GameObject> MirageGarden;
    engine::ObjRef<engine::GameObject> Ascension;
    engine::ObjRef<engine::GameObject> BoxInfo;

    void OnTouchMirage();
    void OnTouchAscension();
    void OnTouchInfo();
    void OnTouchBack();
    /// The panels' buttons: the blessing garden and the ascension screen.
    void OnEnterMirage();
    void OnEnterAscension();

    /// Gives the scene's menu placeholder this component, its buttons, panels and box.
    static HeroCircle* attach(engine::GameObject& menu);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
