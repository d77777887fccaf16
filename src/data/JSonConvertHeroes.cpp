// Loaders of the skill texts, hero stories, hero and monster kinds and their classifications.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"
#include "data/Stat.h"
#include "heroes/M_HeroJson.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

namespace {

// A description table: each row adds a new skill whose terms `terms(sid, desc)` builds.
template <class Terms>
void addSkillDescriptions(SkillDict& skills, std::string_view tablePath, Terms terms) {
    // The callback returns nothing and its results reach the caller through skills, so several
    // tables can be poured into one dictionary in turn.
    load(tablePath, [&](const ParamJsonObject& table) {
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            auto skill = std::make_shared<M_Skill>();
            skill->sId = row.getText("sid");
            // The terms are built from the sid just stored, so sId has to be set first. sName is
            // left as M_Skill builds it until nameSkills meets the same id.
            skill->sDesc = terms(skill->sId, row.getTextArray("desc"));
            // An absent id cannot key the dictionary; an empty one can.
            if (!row.containsKey("sid")) throw TableError({}, "skill row without \"sid\"");
            // The dictionary shares this record, which is what lets nameSkills complete it in
            // place later.
            skills.add(skill->sId, skill);
        });
    });
}

// A name table: names the skills an earlier description table added; others are ignored.
void nameSkills(SkillDict& skills, std::string_view tablePath) {
    // The search covers the whole dictionary, not just the table loaded before it, so an id that
    // an earlier pair of tables also uses ends up with the name written last. sId and sDesc stay
    // as they are.
    load(tablePath, [&](const ParamJsonObject& table) {
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            if (auto* skill = skills.find(row.getText("id"))) (*skill)->sName = row.getText("name");
        });
    });
}

// Takes only the number of entries from desc and ignores their wording: the result is lookup terms
// numbered from 0. A sid "s7" with three entries gives "s7_desc_0", "s7_desc_1" and "s7_desc_2";
// an empty desc gives no terms.
std::vector<std::string> positionalTerms(const std::string& sid,
                                         const std::vector<std::string>& desc) {
    std::vector<std::string> terms;
    terms.reserve(desc.size());
    for (std::size_t i = 0; i < desc.size(); ++i)
        terms.push_back(sid + "_desc_" + std::to_string(i));
    return terms;
}

// Has the same call shape as positionalTerms so that either can be passed to addSkillDescriptions,
// but here the table's own strings are the terms. desc is taken by value so that returning it
// moves the array instead of copying it.
std::vector<std::string> termsAsWritten(const std::string&, std::vector<std::string> desc) {
    return desc;
}

// The kind's skills, texts copied from the skill dictionary; an unknown id fails.
std::vector<M_Skill> skillsOf(const std::vector<std::string>& ids, const SkillDict& skillDesc) {
    // The result follows the order of ids and keeps repeats, so a position in a kind's skill list
    // matches the position in its table row.
    std::vector<M_Skill> skills;
    skills.reserve(ids.size());
    for (const std::string& id : ids) {
        // The dictionary must be complete before this runs: a name that nameSkills adds afterwards
        // does not reach the copies made here.
        const auto* known = skillDesc.find(id);
        if (!known) throw TableError({}, "unknown skill id " + id);
        // The new element is a separate M_Skill, so changing a kind's skill leaves the
        // dictionary's record alone. Fields other than the three set below keep their defaults.
        M_Skill& skill = skills.emplace_back();
        skill.sId = id;
        skill.sName = (*known)->sName;
        skill.sDesc = (*known)->sDesc;
    }
    return skills;
}

// The 13 stats in the growth table's key order, as member pointers of M_Character.
struct GrowthKey {
    // The same key is looked up in both "enhanceLevel" and "enhanceStar", which is why one entry
    // carries two member pointers.
    std::string_view key;
    float M_Character::*byLevel;
    float M_Character::*byStar;
};
// Supporting another growth stat means adding one entry here; readGrowth needs no change. The key
// must be spelled as in the table, which differs from the member for some stats: "critDmg" fills
// the critBonus growths and "elusiveness" the elusivness ones.
constexpr GrowthKey kGrowthKeys[] = {
    {"hp", &M_Character::healthStatGrowByLevel, &M_Character::healthStatGrowByStar},
    {"strength", &M_Character::strengthStatGrowByLevel, &M_Character::strengthStatGrowByStar},
    {"intelligence", &M_Character::intelligenceStatGrowByLevel,
     &M_Character::intelligenceStatGrowByStar},
    {"armor", &M_Character::armorStatGrowByLevel, &M_Character::armorStatGrowByStar},
    {"magicResistance", &M_Character::magicResistanceStatGrowByLevel,
     &M_Character::magicResistanceStatGrowByStar},
    {"dexterity", &M_Character::dexterityStatGrowByLevel, &M_Character::dexterityStatGrowByStar},
    {"agility", &M_Character::agilityStatGrowByLevel, &M_Character::agilityStatGrowByStar},
    {"elusiveness", &M_Character::elusivnessStatGrowByLevel,
     &M_Character::elusivnessStatGrowByStar},
    {"armorPenetration", &M_Character::armorPenetrationStatGrowByLevel,
     &M_Character::armorPenetrationStatGrowByStar},
    {"magicPenetration", &M_Character::magicPenetrationStatGrowByLevel,
     &M_Character::magicPenetrationStatGrowByStar},
    {"crit", &M_Character::critStatGrowByLevel, &M_Character::critStatGrowByStar},
    {"critDmg", &M_Character::critBonusStatGrowByLevel, &M_Character::critBonusStatGrowByStar},
    {"tenacity", &M_Character::tenacityStatGrowByLevel, &M_Character::tenacityStatGrowByStar},
};

// Fills 26 fields, 13 growths by level and 13 by star. The pointers name members of M_Character
// and are applied to an M_Hero, so this relies on M_Hero deriving from it.
void readGrowth(const ParamJsonObject& row, M_Hero& hero) {
    const ParamJsonObject& byLevel = row.getObject("enhanceLevel");
    for (const GrowthKey& key : kGrowthKeys) hero.*(key.byLevel) = byLevel.getFloat(key.key);
    // A second pass over the same keys, now against the star object. Mixing up the two member
    // pointers would still compile, since both are plain floats.
    const ParamJsonObject& byStar = row.getObject("enhanceStar");
    for (const GrowthKey& key : kGrowthKeys) hero.*(key.byStar) = byStar.getFloat(key.key);
}

}  // namespace

namespace {

// Fills one hero from its row in three steps: plain columns, then the power derived from them,
// then the skills. Growths are not in this table; readGrowth adds them once GetListHero has read
// the whole hero list.
void readHeroRow(const ParamJsonObject& row, M_Hero& hero, const SkillDict& skillDesc) {
    hero.id = row.getText("id");
    hero.name = row.getText("name");
    hero.element = row.getText("element");
    hero.kingdom = row.getText("kingdom");
    hero.star = row.getInt("star");
    hero.description = row.getText("description");
    // The column is spelled "clas" in the table, so the key has to keep that spelling.
    hero.Class = row.getText("clas");
    hero.maxStar = row.getInt("maxStar");
    // These base stats are the input of Stat::getPowerHero below, so a new stat that should count
    // towards power has to be read before that call.
    hero.health = row.getFloat("health");
    hero.strength = row.getFloat("strength");
    hero.intelligence = row.getFloat("intelligence");
    hero.dexterity = row.getFloat("dexterity");
    hero.armor = row.getFloat("armor");
    hero.magicResistance = row.getFloat("magicResistance");
    hero.agility = row.getFloat("agility");
    hero.crit = row.getFloat("crit");
    // The base table says "critBonus" where the growth table says "critDmg" for the same stat, so
    // the two key sets cannot be shared.
    hero.critBonus = row.getFloat("critBonus");
    hero.armorPenetration = row.getFloat("armorPenetration");
    hero.magicPenetration = row.getFloat("magicPenetration");
    hero.tenacity = row.getFloat("tenacity");
    hero.elusivness = row.getFloat("elusiveness");
    hero.weaponType = row.getText("weaponType");
    hero.status = row.getInt("status");
    // These are ids only. skillsOf turns them into full skills at the end and throws on one that
    // skillDesc lacks, which stops the load of the hero table. The result is written through
    // hero.skills, so that pointer must already refer to a vector.
    const std::vector<std::string> skillIds = row.getTextArray("skill");
    // Power from the base stats only: growths are filled after it.
    hero.power = Stat::getPowerHero(hero);
    // The type is fixed by the loader and does not come from the row.
    hero.type = C_Enum::CharacterType::Hero;
    *hero.skills = skillsOf(skillIds, skillDesc);
}

// A kind table of {"id", "name"} rows into records of type T.
template <class T>
RecordDict<std::string, T> readNamedKinds(std::string_view tablePath, std::string_view array) {
    // load hands back what the callback returns, so the dictionary is built inside and passed
    // straight out.
    return load(tablePath, [&](const ParamJsonObject& table) {
        RecordDict<std::string, T> kinds;
        forEachRow(table, array, [&](const ParamJsonObject& row) {
            // T needs a default constructor and assignable id and name members; its other fields
            // keep their defaults.
            auto kind = std::make_shared<T>();
            kind->id = row.getText("id");
            kind->name = row.getText("name");
            kinds.add(kind->id, kind);
        });
        return kinds;
    });
}

// Turns the nested "cost" rows into amounts by id, for elements and kingdoms alike. A row with
// {"id": "x", "amount": 50} yields the entry "x" → 50, and an empty list yields an empty
// dictionary.
OrderedDict<std::string, int> readSwitchCost(const ParamJsonObject& row) {
    OrderedDict<std::string, int> cost;
    forEachRow(row, "cost", [&](const ParamJsonObject& entry) {
        // An id may occur once per cost list, because add rejects a key that is already present.
        cost.add(entry.getText("id"), entry.getInt("amount"));
    });
    return cost;
}

}  // namespace

// Builds the dictionary that GetListHero and GetConfigMBoss need as their argument, so this has to
// run before either of them.
SkillDict JSonConvert::getSkillsDesc() {
    SkillDict skills;
    // Within each pair the description table comes first, since nameSkills skips ids it cannot
    // find: swapped, the skills would stay nameless without an error. Hero skills get numbered
    // terms; the other two groups bring their terms in the table.
    addSkillDescriptions(skills, "characters/CFG_hero/hero-skill-info", positionalTerms);
    nameSkills(skills, "characters/CFG_hero/hero-skill");
    addSkillDescriptions(skills, "CFG_Celestial/celestial-skill-desc", termsAsWritten);
    nameSkills(skills, "CFG_Celestial/celestial-skill-info");
    addSkillDescriptions(skills, "characters/CFG_mboss/mboss-skill-desc", termsAsWritten);
    nameSkills(skills, "characters/CFG_mboss/mboss-skill-info");
    return skills;
}

// A list and not a dictionary, so stories keep the table's order and a repeated id is kept as a
// second entry.
RecordList<M_Story> JSonConvert::GetListStories() {
    return load("characters/CFG_hero/story_hero", [](const ParamJsonObject& table) {
        RecordList<M_Story> stories;
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            stories.push_back(std::make_shared<M_Story>(row.getText("id"), row.getText("des")));
        });
        return stories;
    });
}

// Works in two passes over two tables: the first creates the heroes, the second finds them by id
// and adds their growths. The order is fixed, as a growth row has nothing to attach to until its
// hero exists.
RecordDict<std::string, M_Hero> JSonConvert::GetListHero(const SkillDict& skillDesc) {
    auto heroes = load("characters/CFG_hero/Hero", [&](const ParamJsonObject& table) {
        RecordDict<std::string, M_Hero> kinds;
        forEachRow(table, "listHero", [&](const ParamJsonObject& row) {
            auto hero = std::make_shared<M_Hero>();
            readHeroRow(row, *hero, skillDesc);
            kinds.add(hero->id, hero);
        });
        return kinds;
    });
    // A hero that has no row here passes without an error and keeps its default growths; the check
    // runs only from growth rows to heroes.
    load("characters/CFG_hero/HeroStatsGrowConfig", [&](const ParamJsonObject& table) {
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            const std::string& id = row.getText("id");
            auto* hero = heroes.find(id);
            if (!hero) throw TableError({}, "growth row for unknown hero " + id);
            // The first star reaches the shared pointer in the dictionary and the second the hero,
            // so the growths land in the stored record.
            readGrowth(row, **hero);
        });
    });
    return heroes;
}

// Reads another key of the table that also holds the growth rows, so a change to that table's
// layout concerns GetListHero too. The key's spelling, "breakThoughtList", differs from the
// method's.
std::vector<int> JSonConvert::getListBreakthroughtStat() {
    return load("characters/CFG_hero/HeroStatsGrowConfig",
                [](const ParamJsonObject& table) { return table.getIntArray("breakThoughtList"); });
}

// Reuses M_Hero to hold maxima by hero id. This method resolves no skill ids and calls no power
// calculation, so it needs no skill dictionary and can run independently of GetListHero.
RecordDict<std::string, M_Hero> JSonConvert::MaxStatHero() {
    return load("characters/CFG_hero/maxStatHero", [](const ParamJsonObject& table) {
        RecordDict<std::string, M_Hero> maxima;
        forEachRow(table, "listHero", [&](const ParamJsonObject& row) {
            auto hero = std::make_shared<M_Hero>();
            // The row is mapped by the shared record reader instead of by readHeroRow.
            readJsonRecordRow(row, *hero);
            maxima.add(hero->id, hero);
        });
        return maxima;
    });
}

RecordList<M_Element> JSonConvert::GetListElement() {
    return load("characters/CFG_element/Element", [](const ParamJsonObject& table) {
        RecordList<M_Element> elements;
        forEachRow(table, "listElement", [&](const ParamJsonObject& row) {
            auto element = std::make_shared<M_Element>();
            element->id = row.getText("id");
            element->name = row.getText("name");
            // The cost is a nested list inside the element's own row, so the whole row is passed
            // on.
            element->costChange = readSwitchCost(row);
            elements.push_back(element);
        });
        return elements;
    });
}

RecordList<M_StatusEffect> JSonConvert::GetListStatusEffect() {
    return load("characters/CFG_hero/StatusEffect", [](const ParamJsonObject& table) {
        RecordList<M_StatusEffect> effects;
        forEachRow(table, "ses", [&](const ParamJsonObject& row) {
            auto effect = std::make_shared<M_StatusEffect>();
            effect->id = row.getText("id");
            effect->rs = row.getText("rs");
            effects.push_back(effect);
        });
        return effects;
    });
}

// Follows GetListElement, with a status in addition; both share readSwitchCost, so a change to the
// cost format affects the two tables together.
RecordList<M_Kingdom> JSonConvert::GetListKingdom() {
    return load("characters/CFG_kingdom/Kingdom", [](const ParamJsonObject& table) {
        RecordList<M_Kingdom> kingdoms;
        forEachRow(table, "listKingdom", [&](const ParamJsonObject& row) {
            auto kingdom = std::make_shared<M_Kingdom>();
            kingdom->id = row.getText("id");
            kingdom->name = row.getText("name");
            kingdom->status = row.getInt("status");
            kingdom->costChange = readSwitchCost(row);
            kingdoms.push_back(kingdom);
        });
        return kingdoms;
    });
}

RecordList<M_Class> JSonConvert::GetListClass() {
    return load("characters/CFG_class/Class", [](const ParamJsonObject& table) {
        RecordList<M_Class> classes;
        forEachRow(table, "listClass", [&](const ParamJsonObject& row) {
            // Both arguments are strings, so swapping id and name would compile and go unnoticed.
            classes.push_back(std::make_shared<M_Class>(row.getText("id"), row.getText("name")));
        });
        return classes;
    });
}

RecordList<M_Role> JSonConvert::GetListRole() {
    return load("characters/CFG_role/Role", [](const ParamJsonObject& table) {
        RecordList<M_Role> roles;
        forEachRow(table, "listRole", [&](const ParamJsonObject& row) {
            roles.push_back(std::make_shared<M_Role>(row.getText("id"), row.getText("name"),
                                                     row.getText("description")));
        });
        return roles;
    });
}

// The creep and boss tables differ only in path, array key and record type, so both go through
// readNamedKinds.
RecordDict<std::string, M_Creep> JSonConvert::GetConfigCreep() {
    return readNamedKinds<M_Creep>("characters/CFG_creep/Creep", "listCreep");
}

RecordDict<std::string, M_Boss> JSonConvert::GetConfigBoss() {
    return readNamedKinds<M_Boss>("characters/CFG_boss/Boss", "listBoss");
}

// Needs the dictionary from getSkillsDesc with its mboss tables loaded, because skillsOf throws on
// an unknown id. The column is "skills" here but "skill" in the hero table.
RecordDict<std::string, M_MBoss> JSonConvert::GetConfigMBoss(const SkillDict& skillDesc) {
    return load("characters/CFG_mboss/MBoss", [&](const ParamJsonObject& table) {
        RecordDict<std::string, M_MBoss> bosses;
        forEachRow(table, "listMBoss", [&](const ParamJsonObject& row) {
            auto boss = std::make_shared<M_MBoss>();
            boss->id = row.getText("id");
            boss->name = row.getText("name");
            *boss->skills = skillsOf(row.getTextArray("skills"), skillDesc);
            bosses.add(boss->id, boss);
        });
        return bosses;
    });
}

// The whole table becomes a single object, so there is no row loop here.
ObjectTeamBonus JSonConvert::GetInfoBonusTeam() {
    return table_read::readWholeCatching<ObjectTeamBonus>("characters/CFG_hero/team-effect");
}
