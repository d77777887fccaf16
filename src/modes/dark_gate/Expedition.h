#pragma once
// The expedition screen: the hub of the two dark-gate events, one card per event the server
// lists, with the raid panel it switches to. Created once from "Scenes/Expedition" and kept;
// replies reach it through `instance` while it is hidden. Main thread only.

#include <map>
#include <vector>

#include "modes/M_TimeEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/C_Enum.h"

class C_TimeEvent;

class Expedition : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Expedition";
    static constexpr const char* kCardTemplate = "Prefabs/Expedition/TimeEvent";
    static Expedition* instance;

    engine::ObjRef<engine::GameObject> CanvasEx;
    engine::ObjRef<engine::GameObject> BossRaid;
    engine::ObjRef<engine::GameObject> posTimeEvent;
    const char* TimeEPrb = kCardTemplate;
    /// The kind of the raid last opened; None until one is.
    C_Enum::ID_DarkGate idAc = C_Enum::ID_DarkGate::None;
    std::map<C_Enum::ID_DarkGate, engine::ObjRef<C_TimeEvent>> dicCtimeE;

    /// Cards reused in order for the list's records, extra cards destroyed, missing ones made.
    void RecInfoEvents(std::vector<M_TimeEvent> events);
    void OpenBossRaid(C_Enum::ID_DarkGate id);
    /// isEx true shows the card list, false the raid panel.
    void Show(bool isEx);
    /// The back button: every countdown stops, the screen closes.
    void Back();
    /// The card of that kind, or null.
    C_TimeEvent* cardOf(C_Enum::ID_DarkGate id) const;

    static void registerTemplates();
    /// The battle setup reads the attempts left of the current event's card.
    static void registerHooks();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// The cards in the order they were added.
    std::vector<engine::ObjRef<C_TimeEvent>> cards_;
};
