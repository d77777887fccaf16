#pragma once
// What a fighter's status effects need of its bar panel: the status icons by effect key, the
// health frame's immortal animation and the panel's object (parent of soft-effect visuals).

#include <string>

namespace engine {
class GameObject;
}

class I_StatusBar {
public:
    virtual ~I_StatusBar() = default;
    virtual void AddEffect(const std::string& rs_effect) = 0;
    virtual void RemoveEffect(const std::string& rs_effect) = 0;
    virtual void RemoveAllEffect() = 0;
    virtual void IMMORTAL(bool isPlay) = 0;
    virtual engine::GameObject* statusParent() = 0;
};
