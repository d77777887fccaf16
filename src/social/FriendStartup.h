#pragma once
// The friends feature's start-up list: the reply handler of the extension "friend", the row
XX

void registerFriendFeatures();
