#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ParamObject.h"
#include "support/AllocationCounter.h"

using engine::ParamAllocator;
using engine::ParamArena;
using engine::ParamArray;
using engine::ParamObject;
using engine::ParamValue;

namespace {

// A reply shaped like the owned-hero list: many small objects, each with typed arrays. With
// `heapParts`, one hero also holds texts and a key too long to live inside their objects.
ParamObject heroReply(int heroes, bool heapParts = false) {
    ParamArray list;
    for (int i = 0; i < heroes; ++i) {
        ParamObject hero;
        hero.putText("id", "hero_" + std::to_string(i));
        hero.putInt("level", i % 120);  // JSON reads integers back as ints
        hero.putIntArray("skills", {i, i + 1, i + 2});
        hero.putTextArray("tags", {"fire", "tank"});
        ParamObject gear;
        gear.putInt("slot", i % 6);
        hero.putObject("gear", std::move(gear));
        if (heapParts && i == heroes / 2) {
            hero.putText("motto", std::string(40, 'm'));
            hero.putBool("a key longer than any key kept inline", true);
            hero.putTextArray("lines", {std::string(50, 'l'), "short"});
        }
        list.addObject(std::move(hero));
    }
    ParamObject reply;
    reply.putInt("cmdid", 16000);
    reply.putArray("listHero", std::move(list));
    return reply;
}

struct Decoder {
    const char* name;
    std::function<std::optional<ParamObject>(const ParamObject&)> roundTrip;
};

const std::vector<Decoder>& decoders() {
    static const std::vector<Decoder> all = {
        {"binary",
         [](const ParamObject& tree) {
             std::vector<std::uint8_t> bytes;
             tree.writeBinary(bytes);
             return ParamObject::readBinary(bytes);
         }},
        {"json", [](const ParamObject& tree) { return ParamObject::fromJson(tree.toJson()); }},
    };
    return all;
}

}  // namespace

TEST(ParamArenaTest, CarvesAlignedPiecesThatNeverOverlapWhateverTheirSize) {
    const ParamAllocator<std::byte> holder(ParamArena::create());
    ParamArena& arena = *holder.arena();
    std::vector<std::pair<const std::byte*, std::size_t>> pieces;
    for (const std::size_t bytes : {1, 3, 8, 24, 1000, 5000, 40000, 200000, 7}) {
        for (const std::size_t align : {1, 8, 16}) {
            auto* piece = static_cast<std::byte*>(arena.allocate(bytes, align));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % align, 0u) << bytes;
            std::memset(piece, 0x5A, bytes);  // the sanitizer flags a piece past its block
            pieces.emplace_back(piece, bytes);
        }
    }
    std::sort(pieces.begin(), pieces.end());
    for (std::size_t i = 1; i < pieces.size(); ++i)
        EXPECT_LE(pieces[i - 1].first + pieces[i - 1].second, pieces[i].first);
}

TEST(ParamArenaTest, ADecodedTreeTakesAHandfulOfAllocationsNotOnePerContainer) {
    const ParamObject reply = heroReply(2000);  // 8,000 containers
    for (const Decoder& decoder : decoders()) {
        SCOPED_TRACE(decoder.name);
        std::vector<std::uint8_t> bytes;
        reply.writeBinary(bytes);
        const std::string text = reply.toJson();
        ASSERT_TRUE(decoder.roundTrip(reply));  // the JSON parser's buffers are made once
        testing_support::AllocationScope scope;
        std::optional<ParamObject> decoded = decoder.name == std::string("binary")
                                                 ? ParamObject::readBinary(bytes)
                                                 : ParamObject::fromJson(text);
        const std::int64_t made = scope.count();
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->toJson(), reply.toJson());  // JSON reads typed arrays as mixed ones
        EXPECT_LT(made, 100);
    }
}

// Under the sanitizers a part read after its tree is gone, or heap a part held and nobody freed,
// fails the run.
TEST(ParamArenaTest, PartsOfADecodedTreeStayValidAfterTheTreeIsGone) {
    for (const bool heapParts : {false, true})
        for (const Decoder& decoder : decoders()) {
            SCOPED_TRACE(std::string(decoder.name) + (heapParts ? " with heap parts" : ""));
            const ParamObject reply = heroReply(300, heapParts);
            std::optional<ParamObject> decoded = decoder.roundTrip(reply);
            ASSERT_TRUE(decoded);

            // Kept the ways game state keeps them: copies of parts, the root moved on.
            ParamArray list = decoded->getArray("listHero");
            ParamObject hero = list.getObject(150);
            ParamObject gear;
            gear = hero.getObject("gear");
            ParamValue held(std::move(*decoded));
            decoded.reset();
            ParamObject root = std::move(*held.object());
            held = ParamValue();

            // A decoded tree grows like any other; its copy lives on after it.
            root.putIntArray("extra", {1, 2, 3});
            for (int i = 0; i < 40; ++i) root.putInt("k" + std::to_string(i), i);
            root.remove("cmdid");
            root.putObject("hero", hero);
            root.putText("note", std::string(60, 'n'));
            const ParamObject copy = root;
            root = ParamObject();

            EXPECT_EQ(list.toJson(), reply.getArray("listHero").toJson());
            EXPECT_EQ(hero.getText("id"), "hero_150");
            EXPECT_EQ(hero.getIntArray("skills"), (std::vector<std::int32_t>{150, 151, 152}));
            EXPECT_EQ(hero.getTextArray("tags"), (std::vector<std::string>{"fire", "tank"}));
            EXPECT_EQ(gear.getInt("slot"), 0);
            EXPECT_EQ(hero.getText("motto"), heapParts ? std::string(40, 'm') : "");
            EXPECT_EQ(copy.getArray("listHero").toJson(), reply.getArray("listHero").toJson());
            EXPECT_EQ(copy.getObject("hero"), hero);
            EXPECT_EQ(copy.getIntArray("extra"), (std::vector<std::int32_t>{1, 2, 3}));
            EXPECT_EQ(copy.getInt("k39"), 39);
            EXPECT_EQ(copy.getText("note"), std::string(60, 'n'));
            EXPECT_FALSE(copy.containsKey("cmdid"));
        }
}
