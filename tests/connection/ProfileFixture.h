/*
 * Gives the profile tests a working game manager with pictures, terms and time they can predict,
 * and helpers to read what the screens show. A test builds a screen from its template with make,
 * feeds the handler a reply parsed from JSON, and reads the result through row, liveChildren and
 * toastTexts. Most of what SetUp installs is static, so TearDown has to undo it before the base
 * fixture goes.
 */
#pragma once
// The connection fixture with the profile and honour screens registered, the badge manager,
// profile terms from tests/fixtures, a few known pictures and a fixed calendar clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConnectionFixture.h"
#include "connection/HandleUserInfo.h"
#include "connection/PlayerProfile.h"
#include "connection/ProfileScreens.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "platform/core/WallClock.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/NotiManager.h"
#include "shell/TempNoti.h"

namespace connection_test {

/// 2026-03-04 05:06:07 UTC.
inline constexpr std::int64_t kNowMicros = 1'772'600'767'000'000;

// Text that does not parse marks the test as failed and gives an empty object, so the caller still
// has something to pass on.
inline engine::ParamObject reply(const std::string& annotatedJson) {
    std::string error;
    auto params = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(params) << error;
    return params.value_or(engine::ParamObject());
}

class ProfileFixture : public ConnectionFixture {
protected:
    void SetUp() override {
        // The base fixture comes first: the lines below already use GameManager::instance.
        ConnectionFixture::SetUp();
        GameManager::setLocalization(&profileTerms);
        engine::WallClock::setOverride(kNowMicros);
        makeManager<NotiManager>("NotiManager");
        M_Node honour;
        honour.id = "honor";
        // The node is added after the NotiManager has been made, since it goes into that manager's
        // own tree.
        NotiManager::instance->tree.tryAdd("honor", honour);
        registerProfileScreens();
        auto heroKind = std::make_shared<M_Hero>();
        heroKind->id = "T1001";
        // The replies in the tests name the hero T1001, so its kind has to be known before hero
        // cells are built.
        GameManager::instance->herosDic.add("T1001", heroKind);
        // Frame 9 and unknown avatars are left out on purpose, so the fallback pictures can be
        // tested.
        for (const char* path :
             {"Sprites/Avatar/Av_profile/stA1", "Sprites/Avatar/Av_profile/stA2",
              "Sprites/Avatar/Av_profile/stT1015", "Sprites/AvatarFrame/ava_frame_0",
              "Sprites/AvatarFrame/ava_frame_1", "Sprites/ResourceBig/MON1000"})
            sprite(path);
    }

    void TearDown() override {
        // The registered screens and the chat hook are emptied so that no later test calls into
        // objects of this one.
        HandleUserInfo::screens = {};
        PlayerProfile::startPrivateChat = {};
        QuickFunction::resetGuard();
        engine::WallClock::clearOverride();
        ConnectionFixture::TearDown();
    }

    static void sprite(const std::string& path) {
        engine::SpriteInfo info;
        info.width = 8;
        info.height = 8;
        engine::SpriteCatalog::define(path, info);
    }

    template <class Screen>
    static Screen* make(const char* templatePath) {
        engine::GameObject* object = engine::Instantiate(templatePath);
        EXPECT_NE(object, nullptr) << templatePath;
        // A failed template gives null together with the failure, so callers assert on the pointer
        // before using it.
        return object ? object->getComponent<Screen>() : nullptr;
    }

    static std::vector<std::string> toastTexts() {
        std::vector<std::string> texts;
        // Toasts are found as direct children of the game manager, in the order they hang there.
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }

    /// The children not waiting for the end-of-frame destroy, in sibling order.
    static std::vector<engine::GameObject*> liveChildren(const engine::GameObject& parent) {
        std::vector<engine::GameObject*> live;
        // Destroyed objects stay among the children until the frame ends, so counting them all
        // would include rows of an earlier fill.
        for (engine::Transform* child : parent.transform()->children())
            if (!child->gameObject()->isDestroyFlagged()) live.push_back(child->gameObject());
        return live;
    }
    template <class Row>
    static Row* row(const engine::ObjRef<engine::GameObject>& list, std::size_t index) {
        const auto rows = liveChildren(*list.get());
        // The index counts live rows only, so it stays right just after a list has been rebuilt.
        return index < rows.size() ? rows[index]->getComponent<Row>() : nullptr;
    }

    // Returns a reference, so a test can set the player record directly.
    static M_User& user() { return GameManager::instance->m_User; }

    engine::Localization profileTerms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "connection" /
                                      "profile-l10n"};
};

}  // namespace connection_test
