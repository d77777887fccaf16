// A typed gift code reaches the local server as it was typed, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/SmartFoxConnection.h"
#include "connection/StartupFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "shop/GiftCode.h"

namespace {

// Runs the real start-up until home is loaded and the login is through, sends a one-character gift
// code from a GiftCode panel and compares it with what the local server recorded. giftCodes()
// picks those requests by extension and command number, in the order the server kept them.
class GiftCodeRequestTest : public connection_test::StartupFixture {
protected:
    std::vector<std::string> giftCodes() const {
        std::vector<std::string> codes;
        for (const auto& request : server->requests())
            if (request.extension == "user" && request.cmdid == 1015)
                codes.push_back(request.params.getText("code"));
        return codes;
    }
};

TEST_F(GiftCodeRequestTest, AOneCharacterCodeIsSentAsTyped) {
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    ASSERT_TRUE(frameUntil([] { return SmartFoxConnection::Instance->isLoggedIn; }));
    engine::GameObject* holder = engine::GameObject::create<engine::RectTransform>("Holder");
    GiftCode* panel = GiftCode::build(*holder);
    panel->ipf.get()->setText("x");
    panel->sendGiftCode();
    ASSERT_TRUE(frameUntil([this] { return !giftCodes().empty(); }));
    // Five more frames give a second request time to arrive; the comparison with a one-element
    // list would then fail.
    engine.step(5);
    EXPECT_EQ(giftCodes(), std::vector<std::string>{"x"});
}

}  // namespace
