#pragma once
// The guild features' start-up part: the "guild" reply handler, the alliance screen's
// templates, and the hooks through which the chat replies and the money push reach it.

void registerGuildFeatures();
