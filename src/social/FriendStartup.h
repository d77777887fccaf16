#pragma once
// The friends feature's start-up list: the reply handler of the extension "friend", the row
// templates and the money push's heart counter. Part of the social start-up list.

void registerFriendFeatures();
