#pragma once
// The box that asks before diamonds are spent: the question with the amount and the reason,
// the diamonds held, and a confirm button that runs the spend and closes the box. A screen
// that must confirm a spend holds one and closes it otherwise itself. `Instance` is the first
// living box; it is cleared when that box goes. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoxNoticeMoney : public engine::Behaviour {
public:
    static BoxNoticeMoney* Instance;

    engine::ObjRef<engine::Text> textDesc;  // rich text
    engine::ObjRef<engine::Text> txtNumberResource;
    engine::ObjRef<engine::Button> btnConfirm;
    engine::ObjRef<engine::GameObject> Container;

    /// Opens the box asking to spend `number` diamonds for `reason`; confirming runs `action`
    /// (when given) and hides the box.
    void requestDiamond(std::int32_t number, const std::string& reason,
                        std::function<void()> action);

protected:
    void Awake() override;
    void OnDestroy() override;
};
