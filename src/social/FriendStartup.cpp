/*
 * Connects the friends feature to the rest of the game: replies, row templates and the money
 * update. The templates have to be registered before a row is made from them.
 */
#include "social/FriendStartup.h"

#include "connection/GameHandleExtension.h"
#include "items/bag/BagHandle.h"
#include "platform/core/Templates.h"
#include "social/FriendHandle.h"
#include "social/FriendUI.h"
#include "social/ItemFriendList.h"
#include "social/ItemFriendSetting.h"

void registerFriendFeatures() {
    GameHandleExtension::registerHandler(ResponseHandler::FriendHandle, &FriendHandle::onMessage);
    engine::Templates::add(ItemFriendList::kTemplate, &ItemFriendList::build);
    engine::Templates::add(ItemFriendSetting::kTemplate, &ItemFriendSetting::build);
    // The screen is looked up at each call, so the hook can be set before one exists.
    BagHandle::screens.friendUpdateMoney = [] {
        if (FriendUI::instance) FriendUI::instance->updateMoney();
    };
}
