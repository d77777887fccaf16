#include "heroes/HeroStartup.h"

#include <string>

#include "heroes/BoxUpChiSo.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/HeroAcademy.h"
#include "heroes/HeroLibrary.h"
#include "heroes/ItemAttribute.h"
#include "heroes/medalPrf.h"
#include "heroes/nodeAttrPrf.h"
#include "heroes/statBoxPrf.h"
#include "platform/core/Templates.h"
#include "shop/HeroSMcard.h"

void registerHeroFeatures() {
    HandleHeroInfo::registerHandler();
    // The screen router takes screens from the "Other" resources.
    engine::Templates::add(std::string("Other/") + HeroLibrary::kTemplate, &HeroLibrary::build);
    engine::Templates::add(std::string("Other/") + HeroAcademy::kTemplate, &HeroAcademy::build);
    engine::Templates::add("Prefabs/medalPrf", &medalPrf::build);
    engine::Templates::add(BoxUpChiSo::kTemplate, &BoxUpChiSo::build);
    engine::Templates::add(nodeAttrPrf::kTemplate, &nodeAttrPrf::build);
    engine::Templates::add(statBoxPrf::kTemplate, &statBoxPrf::build);
    engine::Templates::add(ItemAttribute::kTemplate, &ItemAttribute::build);
    // The roster is the catalogue card's first user; the tavern shares it.
    engine::Templates::add(HeroSMcard::kTemplate, &HeroSMcard::build);
}
