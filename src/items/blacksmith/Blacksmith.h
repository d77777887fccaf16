#pragma once
// The blacksmith's hub in the home town: two workshops, the armory and the gem works. The
// blacksmith music starts the first time the hub shows; leaving stops it. Main thread only.

#include "platform/core/Behaviour.h"

class Blacksmith : public engine::Behaviour {
public:
    static Blacksmith* instance;

    /// The back button: the music stops and the hub closes.
    void OnBack();
    void OpenArmory();
    void OpenGemWork();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool musicStarted_ = false;
};
