#pragma once
// The social features' start-up list: reply handlers and templates. Called once by the client
// before the first scene loads.

void registerSocialFeatures();
