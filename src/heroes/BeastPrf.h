#pragma once
// A beast cell (the guild's celestial page, the beast-choice screen): name, portrait, the
// selected mark, the lock cover and a badge. A tap on an available beast shows it on the open
// celestial screen (or runs the cell's callback); on an unavailable one it offers the guild's
// unlock.

#include <functional>
#include <memory>

#include "heroes/M_CelestialBeast.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine
class C_Node;

class BeastPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/BeastPrf";
    static constexpr const char* kImageFolder = "Sprites/CelestialBeast";
    static constexpr const char* kGreyMaterial = "UI/Grey";

    engine::ObjRef<engine::GameObject> select, bgLock;
    engine::ObjRef<engine::Text> BeastName;
    engine::ObjRef<engine::Image> BeastImage;
    std::string grey = kGreyMaterial;
    std::shared_ptr<M_CelestialBeast> m_CelestialBeast;
    bool isChange = false;
    engine::ObjRef<C_Node> noti;
    std::function<void(const std::shared_ptr<M_CelestialBeast>&)> m_callback;

    void setData(std::shared_ptr<M_CelestialBeast> beastRecord);
    void onClick();
    void SetCallback(std::function<void(const std::shared_ptr<M_CelestialBeast>&)> action) {
        m_callback = std::move(action);
    }
    /// The lock cover shows exactly when `available` is false.
    void SetLock(bool available);

    /// The guild's unlock offer for an unavailable beast; the guild screen sets it while it is
    /// open (it offers the unlock to a guild master, a notice to others).
    static std::function<void(const std::shared_ptr<M_CelestialBeast>&)> guildUnlock;

    static engine::GameObject* build(const engine::Template& source);
};
