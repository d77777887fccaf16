#pragma once
// Replies of the celestial extension ("celestial"): a beast's info (27000) and the list
// (27001) fill the celestial screen; a change (27002) tells it whether the change held.
// A non-zero "ec" is logged and shown as the error toast. Main thread only.

namespace engine {
class ParamObject;
}

class HandleCelestial {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& packet);

private:
    static void handleGetCelestialBeastInfo(const engine::ParamObject& packet);
    static void handleGetListCelestialBeast(const engine::ParamObject& packet);
    static void handleChangleCelestialBeast(const engine::ParamObject& packet);
};
