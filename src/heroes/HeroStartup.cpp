#include "heroes/HeroStartup.h"

#include "heroes/HandleHeroInfo.h"

void registerHeroFeatures() {
    HandleHeroInfo::registerHandler();
}
