#pragma once
// The emoji and sticker picker of the chat screen: tab 0 stickers, tab 1 emoji. An emoji is
// written into the chat screen's input (it goes with the next send); a sticker is sent at once
// to the conversation or kind on screen.

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class NodeEmojiSticker : public engine::Behaviour {
public:
    static constexpr int kStickerCount = 8;

    std::array<engine::ObjRef<engine::GameObject>, 2> arrTabs;
    std::array<engine::ObjRef<engine::Button>, 2> arrBtn;
    std::array<engine::ObjRef<engine::GameObject>, 2> arrImgActive;
    engine::ObjRef<engine::GameObject> nodeParent;
    std::string prefix = "vjrstk";
    std::string codeEmoji;

    void OnShowTab(int index);
    void OnTouchTabSticker() { OnShowTab(0); }
    void OnTouchTabEmoji() { OnShowTab(1); }
    void OnTouchEmoji(const std::string& id);
    void OnTouchSticker(const std::string& id);

protected:
    void OnEnable() override;
};
