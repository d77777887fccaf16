#pragma once
// A message row of the guild screen's alliance panel: a text bubble (rule at 60 characters)
// or a sticker twice the template's height, the author's avatar widget with its level, and
// the time as "HH:mm:ss MM/dd/yyyy" (UTC). The translate button translates into Vietnamese,
// whatever the player's language, and appends it after " | ".

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/M_MessageChat.h"

namespace engine {
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine
class AvaPrf;

class ItemTextChatGuild : public engine::Behaviour {
public:
    static constexpr float kTemplateHeight = 110.0f;
    static constexpr float kTextPadding = 50.0f;
    static constexpr float kStickerScale = 2.0f;
    /// The language code the alliance rows translate into.
    static constexpr const char* kTranslationTarget = "vi";

    engine::ObjRef<AvaPrf> avarPrefab;
    engine::ObjRef<engine::GameObject> boxTextChat;
    engine::ObjRef<engine::Text> name;
    engine::ObjRef<engine::Text> txtTime;
    M_MessageChat m_mess;
    engine::ObjRef<engine::Text> txtChat;
    engine::ObjRef<engine::Image> imgSticker;
    engine::ObjRef<engine::LayoutElement> textLayout;

    /// Fills the row with its time.
    void _set(const M_MessageChat& message);
    /// The same without the time; the rule counts the markup too.
    void SetDataMess(const M_MessageChat& message);
    void ShowDialogProfile() const;
    void TestFunc();
    void OnTranslationReady(const std::string& translation, const std::string& error);

private:
    void fill(const M_MessageChat& message, bool countMarkup);
    void UpdateParentLayoutGroup();
    engine::RectTransform& row() const;
};
