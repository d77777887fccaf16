#pragma once
// The hero fixture with the sage and celestial templates registered, a small skill tree
// (configured nodes of the given columns, tags and prerequisites), a level table and the
// localisation that the screens' notices read.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "heroes/HeroStartup.h"
#include "heroes/M_SageSkill.h"
#include "heroes/SageAcademy.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "shell/CellTemplates.h"

namespace sage_fixture {

/// A configured node: its levels are the count of "desc" entries.
struct NodeDef {
    std::string id;
    int column = 1;
    int levels = 3;
    int msps = 0;
    std::vector<std::string> tag = {};
    std::vector<M_SageSkill::M_Dependent> dependent = {};
    int status = 1;
    C_Enum::SageType type = C_Enum::SageType::Passive;
};

inline std::shared_ptr<M_SageSkill> makeNode(const NodeDef& def) {
    auto node = std::make_shared<M_SageSkill>();
    node->id = def.id;
    node->column = def.column;
    node->msps = def.msps;
    node->tag = def.tag;
    node->dependent = def.dependent;
    node->status = def.status;
    node->type = def.type;
    node->name = def.id + " name";
    for (int level = 1; level <= def.levels; ++level) node->desc.emplace(level, "");
    return node;
}

class SageTest : public hero_fixture::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        registerCellTemplates();
        registerHeroFeatures();
        for (int level = 1; level <= 3; ++level)
            manager->levelMageDics.add(level, 100 * level * level);
        GameManager::setLocalization(&terms);
    }
    void TearDown() override {
        GameManager::setLocalization(nullptr);
        HeroTest::TearDown();
    }

    void configure(const std::vector<NodeDef>& nodes) {
        for (const NodeDef& def : nodes) manager->sageSkillDics.add(def.id, makeNode(def));
    }

    /// The academy screen, created once and shown (which sends 24000).
    SageAcademy& openAcademy() {
        if (!academy)
            academy = engine::Instantiate(std::string("Other/") + SageAcademy::kTemplate)
                          ->getComponent<SageAcademy>();
        academy->gameObject()->setActive(true);
        return *academy;
    }

    /// The node copy of an id in the open academy.
    M_SageSkill& node(const std::string& id) {
        M_SageSkill* found = openAcademy().node(id);
        EXPECT_NE(found, nullptr) << id;
        static M_SageSkill none;
        return found ? *found : none;
    }

    SageAcademy* academy = nullptr;
    engine::Localization terms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "heroes" /
                               "SageTerms"};
};

}  // namespace sage_fixture
