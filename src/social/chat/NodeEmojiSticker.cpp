/*
 * Switches the picker between its two tabs on enabling or a tab touch, and turns a touched id into
 * text that goes out through ChatUI::instance; without that instance nothing reaches the input or
 * is sent.
 */
#include "social/chat/NodeEmojiSticker.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/UiBuild.h"
#include "social/chat/ChatSendUtil.h"
#include "social/chat/ChatUI.h"

void NodeEmojiSticker::OnEnable() {
    codeEmoji.clear();
    OnShowTab(0);
}

void NodeEmojiSticker::OnShowTab(int index) {
    // An index other than 0 or 1 hides both tabs and leaves both buttons touchable.
    for (int i = 0; i < 2; ++i) {
        const bool chosen = i == index;
        if (engine::Button* tab = arrBtn[i].get()) tab->setInteractable(!chosen);
        ui_build::setShown(arrImgActive[i], chosen);
        ui_build::setShown(arrTabs[i], chosen);
    }
}

void NodeEmojiSticker::OnTouchEmoji(const std::string& id) {
    codeEmoji = "<size=50><sprite=" + id + "></size>";
    if (ChatUI::instance) ChatUI::instance->appendToInput(codeEmoji);
}

void NodeEmojiSticker::OnTouchSticker(const std::string& id) {
    ui_build::setShown(nodeParent, false);
    if (ChatUI* screen = ChatUI::instance)
        ChatSendUtil::SendMessage(screen->curtUID, screen->curtType, prefix + "|" + id);
}
