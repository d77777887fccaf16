#pragma once
// A message row of the chat screen (the player's own rows and other players' rows come from
// two templates carrying it): a text bubble with emoji, or a sticker picture; the author's
// name, level, portrait and the relative time; a translate button on text rows. Another
// player's markup shows literally (only the emoji form stays a picture). The list that shows
// the row measures each message once, through a spare row's `measure`; filling never does.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/M_MessageChat.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine

class ItemTextChat : public engine::Behaviour {
public:
    /// The row's height when it holds one line, and what the text adds to around it.
    static constexpr float kTemplateHeight = 110.0f;
    static constexpr float kTextPadding = 60.0f;
    static constexpr float kStickerScale = 1.5f;

    engine::ObjRef<engine::GameObject> boxTextChat;
    engine::ObjRef<engine::Text> name;
    engine::ObjRef<engine::Text> level;
    engine::ObjRef<engine::Text> txtTime;
    engine::ObjRef<engine::Image> avatar;
    engine::ObjRef<engine::Image> imgSticker;
    M_MessageChat m_mess;
    engine::ObjRef<engine::Button> btnTranslate;  // a template may lack it
    engine::ObjRef<engine::Text> txtChat;
    /// The text's size constraint, enabled for long texts.
    engine::ObjRef<engine::LayoutElement> textLayout;

    /// Told the escaped translation when one lands (the list keeps it with its message).
    std::function<void(const std::string& translation)> onTranslated;

    /// Fills the row from a message, untranslated.
    void SetDataMess(const M_MessageChat& message);
    /// Shows an escaped translation under the text.
    void showTranslation(const std::string& translation);
    /// The height of a row showing `message` (and a translation when not empty), measured
    /// with this row's text.
    float measure(const M_MessageChat& message, const std::string& translation);
    /// The avatar's action: the author's profile, through the chat screen.
    void ShowDialogProfile() const;
    /// The translate button's action: asks for the text without emoji in the current language.
    void TestFunc();
    void OnTranslationReady(const std::string& translation, const std::string& error);

    /// The row's own rectangle.
    engine::RectTransform& row() const;

private:
    void showText();
    void showSticker(std::int32_t sticker);
    /// Sizes the row to what its text needs.
    void UpdateParentLayoutGroup();
};
