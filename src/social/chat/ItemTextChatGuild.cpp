/*
 * Fills an alliance chat row and sizes it on the spot, with no list keeping its height. Both
 * public fill methods go through `fill`, which stores the message, chooses bubble or sticker and
 * sets the avatar; they differ in how they count length and in whether they write the time. A
 * translation is appended to the text already on the row, which is then fitted again.
 */
#include "social/chat/ItemTextChatGuild.h"

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "social/chat/ChatRowParts.h"
#include "social/chat/ChatText.h"
#include "social/chat/ChatTranslation.h"

engine::RectTransform& ItemTextChatGuild::row() const {
    return *static_cast<engine::RectTransform*>(gameObject()->transform());
}

void ItemTextChatGuild::_set(const M_MessageChat& message) {
    // Emoji markup is left out of the length here, while `SetDataMess` counts it.
    fill(message, false);
    ui_build::setText(txtTime, C_Util::ConvertFromTimestamp(message.time, "HH:mm:ss MM/dd/yyyy"));
}

void ItemTextChatGuild::SetDataMess(const M_MessageChat& message) {
    fill(message, true);
}

void ItemTextChatGuild::fill(const M_MessageChat& message, bool countMarkup) {
    m_mess = message;
    ui_build::setText(name, m_mess.uName);
    const std::int32_t sticker = ChatText::CheckStickerMess(m_mess.message);
    if (sticker < 0) {
        ui_build::setShown(boxTextChat, true);
        ui_build::setShown(imgSticker, false);
        // The count decides only the layout, not the text shown. With the limit at 60, 55 letters
        // plus 10 characters of emoji markup count as 65 and wrap through `SetDataMess`, but count
        // as 55 and stay on one line through `_set`.
        const std::size_t length = countMarkup
                                       ? ChatText::characterCount(m_mess.message)
                                       : ChatText::characterCountWithoutEmoji(m_mess.message);
        const bool longText = length >= ChatText::kGuildLongText;
        if (engine::LayoutElement* constraint = textLayout.get()) constraint->setEnabled(longText);
        if (engine::Text* text = txtChat.get()) {
            text->setHorizontalOverflow(longText ? engine::Text::HorizontalWrapMode::Wrap
                                                 : engine::Text::HorizontalWrapMode::Overflow);
            text->setText(ChatText::displayMarkup(m_mess.message));
        }
        // Runs after the text and wrap mode are set, because the fit reads them. Short text leaves
        // the row's height as it is.
        if (longText) UpdateParentLayoutGroup();
    } else {
        ui_build::setShown(boxTextChat, false);
        ui_build::setShown(imgSticker, true);
        ChatRowParts::showSticker(imgSticker, sticker);
        // The width is kept and the height becomes 110 * 2 = 220.
        row().setSizeDelta({row().sizeDelta().x, kTemplateHeight * kStickerScale});
    }
    if (AvaPrf* avatar = avarPrefab.get()) {
        avatar->setData(m_mess.avaId);
        avatar->SetLevelGuild(m_mess.level);
    }
}

void ItemTextChatGuild::UpdateParentLayoutGroup() {
    if (const engine::Text* text = txtChat.get())
        ChatRowParts::fitRowToText(row(), *text, kTextPadding, kTemplateHeight);
}

void ItemTextChatGuild::ShowDialogProfile() const {
    // An id of 0 means there is no author to show.
    if (m_mess.uId != 0) ChatRowParts::showProfile(m_mess.uId);
}

void ItemTextChatGuild::TestFunc() {
    // The reply can come after the row is destroyed; the reference then yields null and the reply
    // is dropped.
    const engine::ObjRef<ItemTextChatGuild> self(this);
    ChatTranslation::translator().request(
        m_mess.message, "", kTranslationTarget,
        [self](const std::string& translation, const std::string& error) {
            if (ItemTextChatGuild* shown = self.get())
                shown->OnTranslationReady(translation, error);
        });
}

void ItemTextChatGuild::OnTranslationReady(const std::string& translation,
                                           const std::string& error) {
    if (!error.empty()) {
        engine::log::warn("alliance chat translation failed: ", error);
        // On failure the row keeps its text and size.
        return;
    }
    engine::Text* text = txtChat.get();
    if (!text) return;
    // The text on the row is already display markup, so only the new part is escaped; escaping the
    // whole would break the emoji.
    text->setText(text->text() + " | " + engine::escapeRichText(translation));
    // Measured again, so the longer text is not cut by its row.
    UpdateParentLayoutGroup();
}
