/*
 * Fills one chat row with a text bubble or a sticker, and works out the height such a row needs.
 * Filling never sizes the row; a spare row runs the same text path through `measure`, and the list
 * keeps the result. A translation comes back through `OnTranslationReady`, which shows it and then
 * either hands it to `onTranslated` or resizes the row itself. Fill the row before calling
 * `showTranslation`, which builds on the stored message.
 */
#include "social/chat/ItemTextChat.h"

#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/chat/ChatRowParts.h"
#include "social/chat/ChatText.h"
#include "social/chat/ChatTranslation.h"
#include "social/chat/ChatUI.h"

engine::RectTransform& ItemTextChat::row() const {
    return *static_cast<engine::RectTransform*>(gameObject()->transform());
}

void ItemTextChat::SetDataMess(const M_MessageChat& message) {
    m_mess = message;
    // A reused row must not report to the message it showed before, so the list sets this again
    // after each fill.
    onTranslated = nullptr;
    ui_build::setText(name, m_mess.uName);
    const std::int32_t sticker = ChatText::CheckStickerMess(m_mess.message);
    if (sticker < 0)
        showText();
    else
        showSticker(sticker);
    ui_build::setText(level, std::to_string(m_mess.level));
    ChatRowParts::showPortrait(avatar, m_mess.avaId);
    ui_build::setText(txtTime, C_Util::CaculateRelativeTime(m_mess.time));
}

void ItemTextChat::showText() {
    ui_build::setShown(boxTextChat, true);
    ui_build::setShown(imgSticker, false);
    const bool longText =
        ChatText::characterCountWithoutEmoji(m_mess.message) >= ChatText::kChatLongText;
    // The constraint and the wrap mode switch together: long text wraps inside a limited width,
    // short text keeps its natural width on one line.
    if (engine::LayoutElement* constraint = textLayout.get()) constraint->setEnabled(longText);
    if (engine::Text* text = txtChat.get()) {
        text->setHorizontalOverflow(longText ? engine::Text::HorizontalWrapMode::Wrap
                                             : engine::Text::HorizontalWrapMode::Overflow);
        text->setText(ChatText::displayMarkup(m_mess.message));
    }
    if (engine::Button* translate = btnTranslate.get()) {
        // Undoes what an earlier message left on a reused row: `TestFunc` disables the button and
        // `showTranslation` hides it.
        translate->setInteractable(true);
        translate->gameObject()->setActive(true);
    }
}

float ItemTextChat::measure(const M_MessageChat& message, const std::string& translation) {
    m_mess = message;
    // A sticker's height is fixed, 110 * 1.5 = 165, so no text is laid out.
    if (ChatText::CheckStickerMess(m_mess.message) >= 0) return kTemplateHeight * kStickerScale;
    showText();
    const bool longText =
        ChatText::characterCountWithoutEmoji(m_mess.message) >= ChatText::kChatLongText;
    if (!translation.empty()) {
        showTranslation(translation);
    } else if (!longText) {
        // Short text without a translation fits the template's 110. A translation makes even a
        // short message need the layout below.
        return kTemplateHeight;
    }
    UpdateParentLayoutGroup();
    return row().sizeDelta().y;
}

void ItemTextChat::showSticker(std::int32_t sticker) {
    ui_build::setShown(btnTranslate, false);
    ui_build::setShown(boxTextChat, false);
    ui_build::setShown(imgSticker, true);
    ChatRowParts::showSticker(imgSticker, sticker);
}

void ItemTextChat::UpdateParentLayoutGroup() {
    if (const engine::Text* text = txtChat.get())
        ChatRowParts::fitRowToText(row(), *text, kTextPadding, kTemplateHeight);
}

void ItemTextChat::ShowDialogProfile() const {
    if (ChatUI::instance && m_mess.uId != 0) ChatUI::instance->ShowPlayerInfo(m_mess.uId);
}

void ItemTextChat::TestFunc() {
    // Stops a second request for the same message while one is pending; `showText` enables the
    // button again.
    if (engine::Button* translate = btnTranslate.get()) translate->setInteractable(false);
    // The row may be destroyed before the reply arrives, so the callback holds a reference and
    // checks it.
    const engine::ObjRef<ItemTextChat> self(this);
    ChatTranslation::translator().request(
        ChatText::ReplaceEmoji(m_mess.message), "", GameManager::CurrentLanguageCode(),
        [self](const std::string& translation, const std::string& error) {
            if (ItemTextChat* shown = self.get()) shown->OnTranslationReady(translation, error);
        });
}

void ItemTextChat::OnTranslationReady(const std::string& translation, const std::string& error) {
    if (!error.empty()) {
        engine::log::warn("chat translation failed: ", error);
        return;
    }
    // The translation joins rich text, so any tags in it must show literally. `showTranslation`
    // expects it already escaped.
    const std::string escaped = engine::escapeRichText(translation);
    showTranslation(escaped);
    if (onTranslated) {
        onTranslated(escaped);  // the list measures the row again
    } else {
        UpdateParentLayoutGroup();
    }
}

void ItemTextChat::showTranslation(const std::string& translation) {
    ui_build::setShown(btnTranslate, false);
    engine::Text* text = txtChat.get();
    if (!text) return;
    // The added translation needs wrapping and the constraint even if the original text was short.
    text->setHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    text->setText(
        ChatRowParts::withTranslationBelow(ChatText::displayMarkup(m_mess.message), translation));
    if (engine::LayoutElement* constraint = textLayout.get()) constraint->setEnabled(true);
}
