#pragma once
// The avatar and frame picker of the own profile popup. Shown, it starts from the profile's
// current avatar and frame and lists the owned avatars (and, on its frame tab, the owned
// frames) of the last profile reply. Confirming sends the choice (user 1009) and shows it at
// once on the profile and the home header; a refused change puts back what they showed
// before it, once the server's refusal arrives. `instance` is the picker while it exists.
// Main thread only.

#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
}  // namespace engine

class ChangeAva : public engine::Behaviour {
public:
    static ChangeAva* instance;

    engine::ObjRef<engine::Image> previewAvatar;
    engine::ObjRef<engine::Image> previewFrame;
    engine::ObjRef<engine::GameObject> avaList;
    engine::ObjRef<engine::GameObject> frameList;
    std::string avaPrf = "Prefabs/Profile/AvaPrf";
    std::string framePrf = "Prefabs/Profile/FramePrf";

    /// The avatar and frame being chosen.
    std::string avaId;
    std::int32_t frameId = 0;

    void setListAva();
    void setListFrame();
    void updateCava(const std::string& avatarId);
    void updateCframe(std::int32_t frameNumber);
    void confirmChange();

    /// The server's answer to the oldest change still unanswered (user 1009).
    static void onChangeReply(bool accepted);

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Choice {
        std::string avaId;
        std::int32_t frameId = 0;
    };
    /// What was shown before each change in flight, oldest first.
    static std::deque<Choice>& pending();
    static Choice shownNow();
    static void show(const Choice& choice);
    void showPreview();
};
