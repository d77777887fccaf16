#pragma once
// The game-server wire protocol: one frame codec shared by the client (GameClient) and the
// local server (tools/devserver). docs/protocol.md is the prose form of this header.
//
// A frame is an 8-byte header followed by a payload:
//   magic u16 (0x5157) | version u8 (kWireVersion) | type u8 (MessageType) | length u32
// All integers are big-endian. Payload fields, in the order each message lists them:
//   i16/i32/u32  fixed width, big-endian
//   text         u16 byte count, then UTF-8 bytes
//   blob         u32 byte count, then bytes (a parameter object in its binary form)
// Decoding is strict: a bad magic, another version, an unknown type, a length over the limit,
// a field that runs past the payload or bytes left over after the last field is an error, and
// the connection that produced it is closed with that error as its reason.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine::wire {

inline constexpr std::uint16_t kMagic = 0x5157;
inline constexpr std::uint8_t kWireVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
/// Default payload limit per frame; both ends may be configured lower.
inline constexpr std::uint32_t kMaxPayload = 1u << 20;
inline constexpr std::size_t kMaxTextBytes = 0xFFFF;
/// Room id meaning "no room" in requests and replies.
inline constexpr std::int32_t kNoRoom = -1;

enum class MessageType : std::uint8_t {
    // client -> server
    Hello = 1,
    LoginRequest = 2,
    LogoutRequest = 3,
    ExtensionRequest = 4,
    PingRequest = 5,
    // server -> client
    HelloAck = 64,
    LoginOk = 65,
    LoginError = 66,
    LogoutOk = 67,
    ExtensionResponse = 68,
    Pong = 69,
    RoomJoin = 70,
    RoomJoinError = 71,
    UserExitRoom = 72,
    Disconnect = 73,
};

using Bytes = std::vector<std::uint8_t>;

// client -> server

/// First frame after the TCP connect; the header's version is the offer.
struct Hello {
    static constexpr MessageType kType = MessageType::Hello;
    static constexpr const char* kName = "Hello";
    std::string zone;
    bool operator==(const Hello&) const = default;
};
struct LoginRequest {
    static constexpr MessageType kType = MessageType::LoginRequest;
    static constexpr const char* kName = "LoginRequest";
    std::string userName;
    std::string password;  // never logged: describe() masks it
    std::string zone;
    Bytes params;  // parameter object, binary form
    bool operator==(const LoginRequest&) const = default;
};
struct LogoutRequest {
    static constexpr MessageType kType = MessageType::LogoutRequest;
    static constexpr const char* kName = "LogoutRequest";
    bool operator==(const LogoutRequest&) const = default;
};
struct ExtensionRequest {
    static constexpr MessageType kType = MessageType::ExtensionRequest;
    static constexpr const char* kName = "ExtensionRequest";
    std::string name;
    std::int32_t roomId = kNoRoom;
    Bytes params;
    bool operator==(const ExtensionRequest&) const = default;
};
/// Lag probe; the server echoes the sequence in a Pong.
struct PingRequest {
    static constexpr MessageType kType = MessageType::PingRequest;
    static constexpr const char* kName = "PingRequest";
    std::uint32_t sequence = 0;
    bool operator==(const PingRequest&) const = default;
};

// server -> client

struct HelloAck {
    static constexpr MessageType kType = MessageType::HelloAck;
    static constexpr const char* kName = "HelloAck";
    bool operator==(const HelloAck&) const = default;
};
struct LoginOk {
    static constexpr MessageType kType = MessageType::LoginOk;
    static constexpr const char* kName = "LoginOk";
    std::int32_t userId = 0;
    std::string userName;
    std::string zone;
    Bytes data;  // parameter object: the login reply
    bool operator==(const LoginOk&) const = default;
};
struct LoginError {
    static constexpr MessageType kType = MessageType::LoginError;
    static constexpr const char* kName = "LoginError";
    std::int16_t errorCode = 0;
    std::string errorMessage;
    bool operator==(const LoginError&) const = default;
};
struct LogoutOk {
    static constexpr MessageType kType = MessageType::LogoutOk;
    static constexpr const char* kName = "LogoutOk";
    bool operator==(const LogoutOk&) const = default;
};
/// A reply or a push: "cmd" is the extension name.
struct ExtensionResponse {
    static constexpr MessageType kType = MessageType::ExtensionResponse;
    static constexpr const char* kName = "ExtensionResponse";
    std::string cmd;
    std::int32_t roomId = kNoRoom;
    Bytes params;
    bool operator==(const ExtensionResponse&) const = default;
};
struct Pong {
    static constexpr MessageType kType = MessageType::Pong;
    static constexpr const char* kName = "Pong";
    std::uint32_t sequence = 0;
    bool operator==(const Pong&) const = default;
};
/// The user joined a room; variables is a parameter object ("type", "name", ...).
struct RoomJoin {
    static constexpr MessageType kType = MessageType::RoomJoin;
    static constexpr const char* kName = "RoomJoin";
    std::int32_t roomId = 0;
    std::string name;
    std::string groupId;
    Bytes variables;
    bool operator==(const RoomJoin&) const = default;
};
struct RoomJoinError {
    static constexpr MessageType kType = MessageType::RoomJoinError;
    static constexpr const char* kName = "RoomJoinError";
    std::int16_t errorCode = 0;
    std::string errorMessage;
    bool operator==(const RoomJoinError&) const = default;
};
struct UserExitRoom {
    static constexpr MessageType kType = MessageType::UserExitRoom;
    static constexpr const char* kName = "UserExitRoom";
    std::int32_t userId = 0;
    std::string userName;
    std::int32_t roomId = 0;
    bool operator==(const UserExitRoom&) const = default;
};
/// Sent by the server before it closes: "idle", "kick", "ban" or another reason text.
struct Disconnect {
    static constexpr MessageType kType = MessageType::Disconnect;
    static constexpr const char* kName = "Disconnect";
    std::string reason;
    bool operator==(const Disconnect&) const = default;
};

using Message = std::variant<Hello, LoginRequest, LogoutRequest, ExtensionRequest, PingRequest,
                             HelloAck, LoginOk, LoginError, LogoutOk, ExtensionResponse, Pong,
                             RoomJoin, RoomJoinError, UserExitRoom, Disconnect>;

MessageType typeOf(const Message& message);
const char* typeName(MessageType type);

/// Appends one frame to out. Fails (appending nothing, *error set) when a text is longer than
/// kMaxTextBytes or the payload is longer than maxPayload.
bool encode(const Message& message, Bytes& out, std::string* error = nullptr,
            std::uint32_t maxPayload = kMaxPayload);

struct FrameHeader {
    std::uint8_t version = 0;
    std::uint8_t type = 0;
    std::uint32_t length = 0;
};

/// Reads and checks a header from the first kHeaderSize bytes; nullopt with *error on a bad
/// magic, version or a length over maxPayload. The type is checked by decodePayload.
std::optional<FrameHeader> decodeHeader(std::span<const std::uint8_t> bytes, std::string* error,
                                        std::uint32_t maxPayload = kMaxPayload);

/// Decodes a payload of the given type strictly; nullopt with *error when it does not parse.
std::optional<Message> decodePayload(std::uint8_t type, std::span<const std::uint8_t> payload,
                                     std::string* error);

/// Reassembles frames from a byte stream. After the first error it stays failed and yields
/// nothing more: the caller closes the connection with error() as the reason.
class FrameReader {
public:
    explicit FrameReader(std::uint32_t maxPayload = kMaxPayload) : maxPayload_(maxPayload) {}

    void feed(std::span<const std::uint8_t> bytes);
    /// The next complete message, or nullopt when more bytes are needed or the stream failed.
    std::optional<Message> next();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t buffered() const { return buffer_.size() - readOffset_; }

private:
    std::uint32_t maxPayload_;
    Bytes buffer_;
    std::size_t readOffset_ = 0;
    std::string error_;
};

/// One line for debug logs: the type and sizes, never a password or parameter values.
std::string describe(const Message& message);

}  // namespace engine::wire
