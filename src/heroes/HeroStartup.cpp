#include "heroes/HeroStartup.h"

#include <string>

#include "heroes/AscendProcess.h"
#include "heroes/Ascension.h"
#include "heroes/BeastPrf.h"
#include "heroes/BoxUpChiSo.h"
#include "heroes/CelestialBeastInfo.h"
#include "heroes/CelestialChoose.h"
#include "heroes/DialogActiveSageSkills.h"
#include "heroes/HandleCelestial.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/HeroAcademy.h"
#include "heroes/HeroCirclePref.h"
#include "heroes/HeroIndex.h"
#include "heroes/HeroLibrary.h"
#include "heroes/ItemAttribute.h"
#include "heroes/ItemChooseSageSkill.h"
#include "heroes/MageHandle.h"
#include "heroes/SageAcademy.h"
#include "heroes/SageSkill_Prefab.h"
#include "heroes/SkillNode.h"
#include "heroes/StoryHero.h"
#include "heroes/medalPrf.h"
#include "heroes/nodeAttrPrf.h"
#include "heroes/smartAscendPrf.h"
#include "heroes/statBoxPrf.h"
#include "platform/core/Templates.h"
#include "shop/HeroSMcard.h"

void registerHeroFeatures() {
    HandleHeroInfo::registerHandler();
    // The screen router takes screens from the "Other" resources.
    engine::Templates::add(std::string("Other/") + HeroLibrary::kTemplate, &HeroLibrary::build);
    engine::Templates::add(std::string("Other/") + HeroAcademy::kTemplate, &HeroAcademy::build);
    engine::Templates::add(std::string("Other/") + Ascension::kTemplate, &Ascension::build);
    engine::Templates::add("Prefabs/medalPrf", &medalPrf::build);
    engine::Templates::add("Prefabs/AscendProcess", &AscendProcess::build);
    engine::Templates::add(Ascension::kSmartRowTemplate, &smartAscendPrf::build);
    engine::Templates::add(HeroIndex::kTemplate, &HeroIndex::build);
    engine::Templates::add(StoryHero::kTemplate, &StoryHero::build);
    engine::Templates::add(HeroCirclePref::kTemplate, &HeroCirclePref::build);
    engine::Templates::add(BoxUpChiSo::kTemplate, &BoxUpChiSo::build);
    engine::Templates::add(nodeAttrPrf::kTemplate, &nodeAttrPrf::build);
    engine::Templates::add(statBoxPrf::kTemplate, &statBoxPrf::build);
    engine::Templates::add(ItemAttribute::kTemplate, &ItemAttribute::build);
    // Sages and celestial beasts.
    MageHandle::registerHandler();
    HandleCelestial::registerHandler();
    engine::Templates::add(std::string("Other/") + SageAcademy::kTemplate, &SageAcademy::build);
    engine::Templates::add(SageSkill_Prefab::kTemplate, &SageSkill_Prefab::build);
    engine::Templates::add(DialogActiveSageSkills::kTemplate, &DialogActiveSageSkills::build);
    engine::Templates::add(SkillNode::kTemplate, &SkillNode::build);
    engine::Templates::add(ItemChooseSageSkill::kTemplate, &ItemChooseSageSkill::build);
    engine::Templates::add(std::string("Other/") + CelestialBeastInfo::kTemplate,
                           &CelestialBeastInfo::build);
    engine::Templates::add(std::string("Other/") + CelestialChoose::kTemplate,
                           &CelestialChoose::build);
    engine::Templates::add(BeastPrf::kTemplate, &BeastPrf::build);
    // The roster is the catalogue card's first user; the tavern shares it.
    engine::Templates::add(HeroSMcard::kTemplate, &HeroSMcard::build);
}
