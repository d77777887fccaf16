#include "platform/media/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/LogCapture.h"

namespace {

using engine::AudioMixer;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AudioMixer, VolumeAndDecibelsConvertWithAFloor) {
    struct Case {
        float volume;
        float decibels;
    };
    const Case toDb[] = {{1.0f, 0.0f},   {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0001f, -80.0f},
                         {0.0f, -80.0f}, {-1.0f, -80.0f},  {kNaN, -80.0f}, {100.0f, 20.0f}};
    for (const Case& c : toDb) {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(engine::volumeToDecibels(c.volume), c.decibels, 1e-3f);
    }
    const Case toVolume[] = {{1.0f, 0.0f},    {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, -80.0f},
                             {0.0f, -200.0f}, {0.0f, -kInf},    {0.0f, kNaN},   {10.0f, 40.0f}};
    for (const Case& c : toVolume) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(engine::decibelsToVolume(c.decibels), c.volume, 1e-4f);
    }
}

TEST(AudioMixer, GameMixerGroupsMatchByPath) {
    auto mixer = AudioMixer::create(AudioMixer::gameMixer());
    struct Case {
        const char* subPath;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"Master/Music", {"Master/Music"}},
        {"Master/Sound_Effect", {"Master/Sound_Effect"}},
        {"Master", {"Master", "Master/Music", "Master/Ambient", "Master/Sound_Effect"}},
        {"Master/Mu", {}},
        {"Music", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subPath);
        std::vector<std::string> paths;
        for (const auto& group : mixer->findMatchingGroups(c.subPath))
            paths.push_back(group->path());
        EXPECT_EQ(paths, c.paths);
    }
    EXPECT_EQ(mixer->findMatchingGroups("Master/Ambient").front()->name(), "Ambient");
}

TEST(AudioMixer, ExposedParametersAttenuateTheirGroupAndChildren) {
    auto mixer = AudioMixer::create(
        {"Mix", {"Master", "Master/Music"}, {{"Master", "Master"}, {"Music", "Master/Music"}}});
    auto music = mixer->findMatchingGroups("Master/Music").front();
    EXPECT_FLOAT_EQ(music->gain(), 1.0f);
    ASSERT_TRUE(mixer->setFloat("Music", 20.0f * std::log10(0.5f)));
    EXPECT_NEAR(music->gain(), 0.5f, 1e-5f);
    ASSERT_TRUE(mixer->setFloat("Master", -20.0f));
    EXPECT_NEAR(music->gain(), 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(*mixer->getFloat("Master"), -20.0f);

    // A muted slider: 20 log10(0) is minus infinity, which lands on the floor, silent.
    ASSERT_TRUE(mixer->setFloat("Music", 20.0f * std::log10(0.0f)));
    EXPECT_FLOAT_EQ(*mixer->getFloat("Music"), engine::kMixerFloorDecibels);
    EXPECT_EQ(music->gain(), 0.0f);
    ASSERT_TRUE(mixer->setFloat("Music", 35.0f));
    EXPECT_FLOAT_EQ(*mixer->getFloat("Music"), engine::kMixerCeilingDecibels);
}

TEST(AudioMixer, BadParametersAndDefinitionsAreLogged) {
    testing_support::ScopedLogCapture logs;
    auto mixer = AudioMixer::create({"Mix",
                                     {"Master", "Lost/Child", "Master/Music"},
                                     {{"Music", "Master/Music"}, {"Echo", "Master/Echo"}}});
    EXPECT_EQ(logs.errors(), 2);
    EXPECT_TRUE(mixer->findMatchingGroups("Lost").empty());
    EXPECT_FALSE(mixer->getFloat("Echo"));

    logs.clear();
    EXPECT_FALSE(mixer->setFloat("Volume", 0.0f));
    ASSERT_TRUE(mixer->setFloat("Music", -6.0f));
    EXPECT_FALSE(mixer->setFloat("Music", kNaN));
    EXPECT_FLOAT_EQ(*mixer->getFloat("Music"), -6.0f) << "a refused value keeps the old one";
    EXPECT_EQ(logs.errors(), 2);
}

TEST(AudioMixer, GroupHandleKeepsTheMixerAlive) {
    std::shared_ptr<engine::AudioMixerGroup> group;
    {
        auto mixer = AudioMixer::create(AudioMixer::gameMixer());
        mixer->setFloat("Ambient", -20.0f);
        group = mixer->findMatchingGroups("Master/Ambient").front();
    }
    EXPECT_NEAR(group->gain(), 0.1f, 1e-5f);
}

}  // namespace
