#pragma once
// What the three quest rows share: the dimming cover, the ready and claimed markers, the
// progress bar and text, the collect button and the row's badge. Main thread only.

#include <memory>
#include <string>

#include "modes/M_Quest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine
class C_Node;

class ItemQuestRow : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> disableQuest;
    engine::ObjRef<engine::GameObject> txtComplete;
    engine::ObjRef<engine::GameObject> txtCompleted;
    engine::ObjRef<engine::Image> fillImage;
    engine::ObjRef<engine::Text> txtTimeLine;
    engine::ObjRef<engine::Button> btnCollect;
    std::shared_ptr<M_Quest> m_currQuest;
    /// Target reached, ready to collect.
    bool isComplete = false;
    /// Reward claimed.
    bool isCollected = false;
    engine::ObjRef<C_Node> noti;

    /// The claimed look: cover and both markers shown, buttons and progress text hidden.
    void SetDisableQuest();
    /// Sends 34001 with the row's quest id; nothing changes until the answer.
    void OnTouchCollect();
    /// Ready and not claimed.
    bool isReady() const { return isComplete && !isCollected; }

protected:
    /// The in-progress or ready look for `count` of `target`: the row moves to the top of its
    /// list; `goButton` shows while the target is not reached, collect once it is.
    void showProgress(int count, int target, engine::Button* goButton);
    /// Binds the badge to `id` under `parent`, when the row has one.
    void bindBadge(const std::string& id, const std::string& parent);
};
