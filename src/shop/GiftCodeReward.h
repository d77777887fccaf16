#pragma once
// The gift-code reward view: one icon per reward of a gift-code answer, every kind included.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ParamObject;
class Template;
}  // namespace engine

class GiftCodeReward : public engine::Behaviour {
public:
    static GiftCodeReward* instance;
    static constexpr const char* kIconTemplate = "Prefabs/rewardPrf";

    engine::ObjRef<engine::GameObject> content;   // the icons' holder
    const engine::Template* rewardPrf = nullptr;  // the icon template

    /// Replaces the icons by the answer's "gift" elements, in order.
    void setData(const engine::ParamObject& answer);

    /// The view (with the gift-code panel) inside the header's gift-code popup.
    static GiftCodeReward* build(engine::GameObject& popup);

protected:
    void Awake() override;
    void OnDestroy() override;
};
