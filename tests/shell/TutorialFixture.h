#pragma once
// The tutorial object as the client builds it, started over the router's small home scene for
// a player whose stage and finished list each test sets first.

#include <string>
#include <vector>

#include "shell/RouterFixture.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"

namespace shell_test {

class TutorialFixture : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        registerTutorialTemplate();
        router->tutorial = kTutorialTemplatePath;
        engine.step();  // the router's first-frame decision: no tutorial yet
    }
    /// Starts the manager for the stored progress.
    TutorialManage& startTutorial(const std::string& stage, std::vector<std::int32_t> finished,
                                  bool firstServer = true) {
        user().stage = stage;
        user().listTutSuccess = std::move(finished);
        user().first_server = firstServer;
        router->showTutorial();
        engine.step();
        EXPECT_NE(TutorialManage::instance, nullptr);
        return *TutorialManage::instance;
    }
    M_User& user() { return manager->m_User; }
    /// The object the hand was made under, or none.
    static engine::GameObject* handParent(const TutorialManage& tut) {
        const engine::GameObject* hand = tut.hand_tut.get();
        return hand ? hand->transform()->parent()->gameObject() : nullptr;
    }
};

}  // namespace shell_test
