// Captions given as terms follow the language: at once, after a change of the localisation,
// on inactive objects too, until the caption is no term any more.
#include "shell/TermText.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

namespace {

class TermTextTest : public testing_support::EngineTest {
protected:
    TermTextTest() {
        std::ofstream(folder / "en.json")
            << R"({"name": "English", "terms": {"LB_Shop": "Shop", "LB_Arena": "Arena"}})";
        std::ofstream(folder / "vi.json")
            << R"({"name": "Tiếng Việt", "terms": {"LB_Shop": "Cửa hàng"}})";
        terms.emplace(folder.path());
        GameManager::setLocalization(&*terms);
        refresh = terms->changed().add(&TermText::refreshAll);
    }
    ~TermTextTest() override {
        terms->changed().remove(refresh);
        GameManager::setLocalization(nullptr);
    }

    static engine::Text* text(const char* name) {
        return engine::GameObject::create(name)->addComponent<engine::Text>();
    }

    testing_support::ScopedTempFolder folder;
    std::optional<engine::Localization> terms;
    engine::Event<>::ListenerId refresh = 0;
};

TEST_F(TermTextTest, ACaptionShowsItsTermNowAndAfterEveryLanguageChange) {
    engine::Text* shop = text("Shop");
    engine::Text* hidden = text("Hidden");
    engine::Text* arena = text("Arena");
    TermText::show(shop, "LB_Shop");
    TermText::show(hidden, "LB_Shop");
    TermText::show(arena, "LB_Arena");
    hidden->gameObject()->setActive(false);
    EXPECT_EQ(shop->text(), "Shop");

    ASSERT_TRUE(terms->setCurrentLanguage("vi"));
    EXPECT_EQ(shop->text(), "Cửa hàng");
    EXPECT_EQ(hidden->text(), "Cửa hàng");
    EXPECT_EQ(arena->text(), "Arena");  // Vietnamese lacks it: the fallback

    ASSERT_TRUE(terms->setCurrentLanguage("en"));
    EXPECT_EQ(shop->text(), "Shop");
    EXPECT_EQ(hidden->text(), "Shop");
}

TEST_F(TermTextTest, ShowingAgainReplacesTheTermAndClearLetsALiteralStay) {
    engine::Text* caption = text("Caption");
    TermText::show(caption, "LB_Shop");
    TermText::show(caption, "LB_Arena");
    EXPECT_EQ(caption->gameObject()->getComponent<TermText>()->term(), "LB_Arena");
    std::vector<TermText*> captions;
    engine::findObjectsOfType(captions, true);
    EXPECT_EQ(captions.size(), 1u);

    TermText::clear(engine::ObjRef<engine::Text>(caption));
    caption->setText("12:00");
    ASSERT_TRUE(terms->setCurrentLanguage("vi"));
    EXPECT_EQ(caption->text(), "12:00");

    TermText::show(caption, "LB_Shop");
    EXPECT_EQ(caption->text(), "Cửa hàng");
}

TEST_F(TermTextTest, AMissingTextChangesNothing) {
    TermText::show(nullptr, "LB_Shop");
    engine::Text* gone = text("Gone");
    const engine::ObjRef<engine::Text> handle(gone);
    engine::Destroy(gone->gameObject());
    engine.step();
    TermText::show(handle, "LB_Shop");
    TermText::clear(handle);
    std::vector<TermText*> captions;
    engine::findObjectsOfType(captions, true);
    EXPECT_TRUE(captions.empty());
}

}  // namespace
