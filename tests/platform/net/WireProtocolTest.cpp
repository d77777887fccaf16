#include <gtest/gtest.h>

#include "platform/net/WireProtocol.h"

namespace wire = engine::wire;

namespace {

wire::Bytes frameOf(const wire::Message& message) {
    wire::Bytes out;
    std::string error;
    EXPECT_TRUE(wire::encode(message, out, &error)) << error;
    return out;
}

// One of every kind, with non-trivial field values (negative numbers, empty and long texts).
std::vector<wire::Message> everyKind() {
    return {
        wire::Hello{"zone-a"},
        wire::LoginRequest{"", "secret", "Main", {1, 2, 3}},
        wire::LogoutRequest{},
        wire::ExtensionRequest{"chat", 17, {9, 8}},
        wire::PingRequest{0xFFFFFFFFu},
        wire::HelloAck{},
        wire::LoginOk{-5, "player", "Main", {0, 255}},
        wire::LoginError{-2, "bad token"},
        wire::LogoutOk{},
        wire::ExtensionResponse{"friend", wire::kNoRoom, wire::Bytes(300, 7)},
        wire::Pong{42},
        wire::RoomJoin{3, "chat-2", "chat", {4}},
        wire::RoomJoinError{12, "full"},
        wire::UserExitRoom{77, "other", 3},
        wire::Disconnect{"kick"},
    };
}

void patchLength(wire::Bytes& frame, std::uint32_t length) {
    frame[4] = static_cast<std::uint8_t>(length >> 24);
    frame[5] = static_cast<std::uint8_t>(length >> 16);
    frame[6] = static_cast<std::uint8_t>(length >> 8);
    frame[7] = static_cast<std::uint8_t>(length);
}

}  // namespace

TEST(WireProtocol, EveryMessageKindRoundTripsThroughTheReader) {
    const auto messages = everyKind();
    ASSERT_EQ(messages.size(), std::variant_size_v<wire::Message>);
    wire::Bytes stream;
    for (const auto& m : messages) {
        const auto frame = frameOf(m);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    wire::FrameReader reader;
    reader.feed(stream);
    for (const auto& expected : messages) {
        auto got = reader.next();
        ASSERT_TRUE(got) << wire::describe(expected) << ": " << reader.error();
        EXPECT_EQ(*got, expected) << wire::describe(expected);
    }
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.buffered(), 0u);
}

TEST(WireProtocol, HeaderIsMagicVersionTypeAndBigEndianLength) {
    const auto frame = frameOf(wire::Disconnect{"idle"});
    // text "idle": u16 count then the bytes
    const wire::Bytes expected = {0x51, 0x57, wire::kWireVersion, 73, 0, 0, 0, 6, 0, 4, 'i', 'd',
                                  'l',  'e'};
    EXPECT_EQ(frame, expected);
}

TEST(WireProtocol, FramesSplitAtEveryByteReassemble) {
    const auto frame = frameOf(wire::ExtensionResponse{"hero", 2, {1, 2, 3, 4, 5}});
    wire::FrameReader reader;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        reader.feed(std::span(frame).subspan(i, 1));
        EXPECT_FALSE(reader.next()) << "complete after " << i + 1 << " bytes";
    }
    reader.feed(std::span(frame).subspan(frame.size() - 1));
    auto got = reader.next();
    ASSERT_TRUE(got);
    EXPECT_EQ(std::get<wire::ExtensionResponse>(*got).cmd, "hero");
}

TEST(WireProtocol, MalformedFramesFailWithAReason) {
    struct Case {
        const char* name;
        wire::Bytes frame;
        const char* reasonFragment;
    };
    auto withByte = [](wire::Bytes f, std::size_t at, std::uint8_t v) {
        f[at] = v;
        return f;
    };
    const auto good = frameOf(wire::LoginError{5, "x"});
    auto longer = good;
    longer.push_back(0);
    auto lengthPastEnd = frameOf(wire::Disconnect{"ab"});
    lengthPastEnd[9] = 200;  // text claims 200 bytes inside a 4-byte payload
    auto trailing = longer;
    patchLength(trailing, static_cast<std::uint32_t>(trailing.size() - wire::kHeaderSize));
    auto huge = good;
    patchLength(huge, wire::kMaxPayload + 1);

    const Case cases[] = {
        {"bad magic", withByte(good, 0, 0x00), "magic"},
        {"other version", withByte(good, 2, 9), "version 9"},
        {"unknown type", withByte(good, 3, 200), "unknown message type 200"},
        {"field past end", lengthPastEnd, "runs past"},
        {"trailing bytes", trailing, "left after"},
        {"length over limit", huge, "over the limit"},
    };
    for (const auto& c : cases) {
        wire::FrameReader reader;
        reader.feed(c.frame);
        EXPECT_FALSE(reader.next()) << c.name;
        ASSERT_TRUE(reader.failed()) << c.name;
        EXPECT_NE(reader.error().find(c.reasonFragment), std::string::npos)
            << c.name << ": " << reader.error();
        // A failed stream stays failed even when good frames follow.
        reader.feed(good);
        EXPECT_FALSE(reader.next()) << c.name;
    }
}

TEST(WireProtocol, OversizedLengthFailsBeforeThePayloadArrives) {
    auto header = frameOf(wire::HelloAck{});
    patchLength(header, 4096);
    wire::FrameReader reader(1024);
    reader.feed(header);
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.failed());
}

TEST(WireProtocol, EncodeRefusesOversizedFieldsAndAppendsNothing) {
    wire::Bytes out = {0xAB};
    std::string error;
    EXPECT_FALSE(
        wire::encode(wire::Disconnect{std::string(wire::kMaxTextBytes + 1, 'x')}, out, &error));
    EXPECT_NE(error.find("text"), std::string::npos) << error;
    EXPECT_FALSE(
        wire::encode(wire::ExtensionRequest{"a", 0, wire::Bytes(2000)}, out, &error, 1000));
    EXPECT_NE(error.find("payload"), std::string::npos) << error;
    EXPECT_EQ(out, wire::Bytes{0xAB});
    EXPECT_TRUE(wire::encode(wire::Disconnect{std::string(wire::kMaxTextBytes, 'x')}, out, &error));
}

TEST(WireProtocol, DescribeNeverShowsThePasswordOrParameterBytes) {
    const std::string line =
        wire::describe(wire::LoginRequest{"name", "hunter2", "Main", {'t', 'k', '!', '7'}});
    EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    EXPECT_EQ(line.find("tk!7"), std::string::npos) << line;
    EXPECT_NE(line.find("***"), std::string::npos) << line;
}
