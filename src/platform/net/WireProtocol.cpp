/*
 * Turns messages into frames and back through one field list per message type: fieldsOf yields
 * references to the members in wire order, and the put and get overloads choose the encoding from
 * the C++ type of the member. encode() reserves header space at the end of the buffer, writes the
 * payload behind it and fills in the header once the length is known, or rolls the buffer back on
 * failure. FrameReader collects stream bytes; its next() checks the header, waits for the whole
 * payload and passes it to readByType, which finds the message struct by its kType. Errors are
 * kept as text, and a non-empty text is itself the failure flag.
 */
#include "platform/net/WireProtocol.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "platform/core/Log.h"

namespace engine::wire {
namespace {

// Field writer over a payload under construction. Oversized texts poison it instead of
// truncating, so encode() can refuse the whole frame.
class Writer {
public:
    // Appends to the caller's buffer, which may already hold other frames and must outlive the
    // writer.
    explicit Writer(Bytes& out) : out_(out) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    // High byte first, whatever the byte order of the machine: 0x1234 is written as 0x12, 0x34.
    // u32 builds on this, so its high half goes first too.
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v >> 8));
        u8(static_cast<std::uint8_t>(v));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v >> 16));
        u16(static_cast<std::uint16_t>(v));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // A refused text writes neither count nor bytes, yet later fields are still appended. The
    // payload is then out of step with its field list, so the caller must check error() and drop
    // it. When several fields are refused, the last message is the one kept.
    void text(const std::string& s) {
        if (s.size() > kMaxTextBytes) {
            error_ = log::concat("text of ", s.size(), " bytes over the limit of ", kMaxTextBytes);
            return;
        }
        // The cast loses nothing: the limit above is the largest value a u16 can hold.
        u16(static_cast<std::uint16_t>(s.size()));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Only the range of the u32 count is checked here. The frame's own limit is applied by
    // encode() after all fields have been copied.
    void blob(const Bytes& b) {
        if (b.size() > UINT32_MAX) {
            error_ = "blob over 4 GiB";
            return;
        }
        u32(static_cast<std::uint32_t>(b.size()));
        out_.insert(out_.end(), b.begin(), b.end());
    }
    const std::string& error() const { return error_; }

private:
    Bytes& out_;
    std::string error_;
};

// Strict field reader: the first short read sets the error and every later read yields zero.
class Reader {
public:
    // Keeps a view, so the payload must outlive the reader. text() and blob() return copies, which
    // lets a decoded message outlive both.
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

    std::uint8_t u8() {
        if (!need(1, "u8")) return 0;
        return in_[pos_++];
    }
    std::uint16_t u16() {
        if (!need(2, "u16")) return 0;
        const auto v = static_cast<std::uint16_t>((in_[pos_] << 8) | in_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    std::uint32_t u32() {
        if (!need(4, "u32")) return 0;
        // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a first byte
        // of 0x80 or more would be shifted into the sign bit.
        const std::uint32_t v = (std::uint32_t{in_[pos_]} << 24) |
                                (std::uint32_t{in_[pos_ + 1]} << 16) |
                                (std::uint32_t{in_[pos_ + 2]} << 8) | std::uint32_t{in_[pos_ + 3]};
        pos_ += 4;
        return v;
    }
    // The bit pattern is kept, so 0xFFFF reads as -1. In the same way kNoRoom travels as four 0xFF
    // bytes and comes back as -1 through i32().
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // If the count itself ran short, u16() gives 0, but need() still refuses because the error is
    // set, so the result is empty.
    std::string text() {
        const std::size_t n = u16();
        if (!need(n, "text")) return {};
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    Bytes blob() {
        // The count comes from the wire and is compared with the bytes really present before
        // anything is allocated, so a huge count in a short payload costs no memory.
        const std::size_t n = u32();
        if (!need(n, "blob")) return {};
        Bytes b(in_.begin() + static_cast<std::ptrdiff_t>(pos_),
                in_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return b;
    }

    /// True when every byte was read and nothing ran short; otherwise *error says why.
    bool finish(std::string* error) {
        // Leftover bytes are reported only when no read failed, since after a short read the
        // position says nothing new and the first cause should stay.
        if (error_.empty() && pos_ != in_.size()) {
            error_ = log::concat(in_.size() - pos_, " bytes left after the last field");
        }
        if (!error_.empty() && error) *error = error_;
        return error_.empty();
    }

private:
    // Guards each read and moves nothing itself. pos_ never passes the size, so the subtraction
    // cannot wrap, while pos_ + n could where size_t is 32 bits. With 10 bytes and pos_ at 7, a
    // u32 fails because only 3 are left, and pos_ stays at 7.
    bool need(std::size_t n, const char* what) {
        if (!error_.empty()) return false;
        if (in_.size() - pos_ < n) {
            error_ = log::concat(what, " of ", n, " bytes runs past the payload end at ", pos_,
                                 " of ", in_.size());
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::string error_;
};

// One field list per message, shared by the writer and the reader so they cannot drift apart.
template <class M>
auto fieldsOf(M& m) {
    using T = std::remove_const_t<M>;
    // The order inside each tie is the wire order, so changing it changes the format for both
    // ends. A const message gives const references for put, a mutable one gives references get can
    // assign through. Messages without members need no branch and have a zero-length payload; a
    // message with members but no branch stops the build at the static_assert.
    if constexpr (std::is_empty_v<T>)
        return std::tuple<>{};
    else if constexpr (std::is_same_v<T, Hello>)
        return std::tie(m.zone);
    else if constexpr (std::is_same_v<T, LoginRequest>)
        return std::tie(m.userName, m.password, m.zone, m.params);
    else if constexpr (std::is_same_v<T, ExtensionRequest>)
        return std::tie(m.name, m.roomId, m.params);
    else if constexpr (std::is_same_v<T, PingRequest>)
        return std::tie(m.sequence);
    else if constexpr (std::is_same_v<T, LoginOk>)
        return std::tie(m.userId, m.userName, m.zone, m.data);
    else if constexpr (std::is_same_v<T, LoginError>)
        return std::tie(m.errorCode, m.errorMessage);
    else if constexpr (std::is_same_v<T, ExtensionResponse>)
        return std::tie(m.cmd, m.roomId, m.params);
    else if constexpr (std::is_same_v<T, Pong>)
        return std::tie(m.sequence);
    else if constexpr (std::is_same_v<T, RoomJoin>)
        return std::tie(m.roomId, m.name, m.groupId, m.variables);
    else if constexpr (std::is_same_v<T, RoomJoinError>)
        return std::tie(m.errorCode, m.errorMessage);
    else if constexpr (std::is_same_v<T, UserExitRoom>)
        return std::tie(m.userId, m.userName, m.roomId);
    else if constexpr (std::is_same_v<T, Disconnect>)
        return std::tie(m.reason);
    else
        static_assert(sizeof(T) == 0, "message without a field list");
}

// The put and get overloads must stay in pairs that use the same width, or a frame would not read
// back as it was written.
void put(Writer& w, const std::string& v) {
    w.text(v);
}
void put(Writer& w, const Bytes& v) {
    w.blob(v);
}
void put(Writer& w, std::int16_t v) {
    w.i16(v);
}
void put(Writer& w, std::int32_t v) {
    w.i32(v);
}
void put(Writer& w, std::uint32_t v) {
    w.u32(v);
}

// Taking the field by non-const reference keeps the pairs honest: a std::uint8_t member would
// silently widen to 32 bits in put, but it binds to none of these references and so fails to
// compile.
void get(Reader& r, std::string& v) {
    v = r.text();
}
void get(Reader& r, Bytes& v) {
    v = r.blob();
}
void get(Reader& r, std::int16_t& v) {
    v = r.i16();
}
void get(Reader& r, std::int32_t& v) {
    v = r.i32();
}
void get(Reader& r, std::uint32_t& v) {
    v = r.u32();
}

template <class M>
std::optional<Message> read(std::span<const std::uint8_t> payload, std::string* error) {
    Reader reader(payload);
    M message;
    // A comma fold runs left to right, which the reader's single position depends on. After a
    // short read the remaining fields are still visited and get zeros or empty values; finish()
    // then rejects the whole message, so a half-filled one never gets out.
    std::apply([&](auto&... field) { (get(reader, field), ...); }, fieldsOf(message));
    if (!reader.finish(error)) return std::nullopt;
    return Message{std::move(message)};
}

// Walks the variant's alternatives to find the one whose kType matches.
template <std::size_t I = 0>
std::optional<Message> readByType(std::uint8_t type, std::span<const std::uint8_t> payload,
                                  std::string* error) {
    // The recursion is over types, and this branch ends it once all alternatives have been tried.
    // Type 64, for example, passes the five client messages and stops at HelloAck. The first match
    // wins, so kType values must be unique.
    if constexpr (I == std::variant_size_v<Message>) {
        if (error) *error = log::concat("unknown message type ", int{type});
        return std::nullopt;
    } else {
        using M = std::variant_alternative_t<I, Message>;
        if (type != static_cast<std::uint8_t>(M::kType))
            return readByType<I + 1>(type, payload, error);
        // Collected locally so that the message name can be put in front, and so that the caller
        // may pass a null error.
        std::string why;
        auto message = read<M>(payload, &why);
        if (!message && error) *error = log::concat(M::kName, ": ", why);
        return message;
    }
}

// The same walk as readByType, but ending in a fixed text, so the result is never null and can go
// straight into an error message.
template <std::size_t I = 0>
const char* nameByType(MessageType type) {
    if constexpr (I == std::variant_size_v<Message>) {
        return "unknown";
    } else {
        using M = std::variant_alternative_t<I, Message>;
        return type == M::kType ? M::kName : nameByType<I + 1>(type);
    }
}

// Overwrites bytes that must already exist at this offset; it does not insert. A HelloAck, which
// has no payload, gives 51 57 01 40 00 00 00 00, and a length of 300 would end in 01 2C.
void putHeader(Bytes& out, std::size_t at, MessageType type, std::uint32_t length) {
    const std::uint8_t header[kHeaderSize] = {static_cast<std::uint8_t>(kMagic >> 8),
                                              static_cast<std::uint8_t>(kMagic & 0xFF),
                                              kWireVersion,
                                              static_cast<std::uint8_t>(type),
                                              static_cast<std::uint8_t>(length >> 24),
                                              static_cast<std::uint8_t>(length >> 16),
                                              static_cast<std::uint8_t>(length >> 8),
                                              static_cast<std::uint8_t>(length)};
    std::copy(std::begin(header), std::end(header), out.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

MessageType typeOf(const Message& message) {
    return std::visit([](const auto& m) { return m.kType; }, message);
}

const char* typeName(MessageType type) {
    return nameByType(type);
}

bool encode(const Message& message, Bytes& out, std::string* error, std::uint32_t maxPayload) {
    const std::size_t start = out.size();
    // Placeholder for the header, since the length is known only after the fields are written.
    // Offsets are used rather than pointers because appending may move the buffer.
    out.resize(start + kHeaderSize);
    Writer writer(out);
    std::visit(
        [&](const auto& m) {
            std::apply([&](const auto&... field) { (put(writer, field), ...); }, fieldsOf(m));
        },
        message);
    std::string failure = writer.error();
    // Counts only this frame's payload: with 20 bytes already in out, a Pong makes the size 32,
    // and 32 - 20 - 8 leaves 4.
    const std::size_t length = out.size() - start - kHeaderSize;
    if (failure.empty() && length > maxPayload) {
        failure = log::concat("payload of ", length, " bytes over the limit of ", maxPayload);
    }
    if (!failure.empty()) {
        // Removes the header space and any fields written, so frames encoded earlier into the same
        // buffer stay intact and can still be sent.
        out.resize(start);
        if (error) *error = log::concat(typeName(typeOf(message)), ": ", failure);
        return false;
    }
    // The length has passed the maxPayload check, itself a u32, so the cast cannot cut it.
    putHeader(out, start, typeOf(message), static_cast<std::uint32_t>(length));
    return true;
}

std::optional<FrameHeader> decodeHeader(std::span<const std::uint8_t> bytes, std::string* error,
                                        std::uint32_t maxPayload) {
    auto fail = [&](std::string why) -> std::optional<FrameHeader> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Must come before any indexing. More than 8 bytes is fine: next() passes everything it has
    // pending, and only the header part is read.
    if (bytes.size() < kHeaderSize) return fail("frame header shorter than 8 bytes");
    const auto magic = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    if (magic != kMagic) return fail(log::concat("bad frame magic 0x", std::hex, magic));
    FrameHeader header;
    header.version = bytes[2];
    header.type = bytes[3];
    header.length = (std::uint32_t{bytes[4]} << 24) | (std::uint32_t{bytes[5]} << 16) |
                    (std::uint32_t{bytes[6]} << 8) | std::uint32_t{bytes[7]};
    if (header.version != kWireVersion) {
        return fail(log::concat("unsupported protocol version ", int{header.version},
                                " (this end speaks ", int{kWireVersion}, ")"));
    }
    // A length equal to the limit is still accepted.
    if (header.length > maxPayload) {
        return fail(
            log::concat("frame of ", header.length, " bytes over the limit of ", maxPayload));
    }
    return header;
}

// The payload must already be cut to the header's length, because the strict reader would reject
// the first bytes of a following frame as leftovers.
std::optional<Message> decodePayload(std::uint8_t type, std::span<const std::uint8_t> payload,
                                     std::string* error) {
    return readByType(type, payload, error);
}

void FrameReader::feed(std::span<const std::uint8_t> bytes) {
    // Bytes arriving after a failure are dropped, so the buffer stops growing even if the caller
    // keeps feeding.
    if (failed()) return;
    // Drop what was consumed before growing, so the buffer stays near one frame in size.
    if (readOffset_ > 0 && readOffset_ * 2 >= buffer_.size()) {
        // Waiting until at least half is consumed means the move never copies more bytes than it
        // frees: at offset 600 of 1000 it shifts 400 bytes, while at 400 of 1000 it waits.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readOffset_));
        readOffset_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

// Hands out one message per call, so the caller repeats it after each feed() until it gets
// nullopt, then asks failed() to tell a broken stream from one that needs more bytes.
std::optional<Message> FrameReader::next() {
    if (failed()) return std::nullopt;
    // A view into buffer_, valid only until the next feed(), which may move or erase the bytes.
    const std::span<const std::uint8_t> pending(buffer_.data() + readOffset_, buffered());
    if (pending.size() < kHeaderSize) return std::nullopt;
    // The header is checked before the payload arrives, so an oversized length is refused
    // without buffering it.
    const auto header = decodeHeader(pending, &error_, maxPayload_);
    if (!header) return std::nullopt;
    // Not an error: readOffset_ is unchanged, so the next call parses the same header again with
    // more bytes behind it.
    if (pending.size() - kHeaderSize < header->length) return std::nullopt;
    auto message =
        decodePayload(header->type, pending.subspan(kHeaderSize, header->length), &error_);
    if (!message) return std::nullopt;
    // Advances only after a successful decode, past header and payload together: 12 bytes for a
    // Pong.
    readOffset_ += kHeaderSize + header->length;
    return message;
}

std::string describe(const Message& message) {
    // One overload per alternative: std::visit does not compile if a message type in the variant
    // is left without one.
    struct Describe {
        std::string operator()(const Hello& m) const { return "Hello zone=" + m.zone; }
        // A set password shows as three stars whatever its length, so the log reveals only whether
        // one was given.
        std::string operator()(const LoginRequest& m) const {
            return log::concat("LoginRequest zone=", m.zone, " user=", m.userName,
                               " password=", m.password.empty() ? "" : "***",
                               " params=", m.params.size(), "B");
        }
        std::string operator()(const ExtensionRequest& m) const {
            return log::concat("ExtensionRequest ", m.name, " room=", m.roomId,
                               " params=", m.params.size(), "B");
        }
        std::string operator()(const LoginOk& m) const {
            return log::concat("LoginOk user=", m.userId, " zone=", m.zone, " data=", m.data.size(),
                               "B");
        }
        std::string operator()(const LoginError& m) const {
            return log::concat("LoginError ", m.errorCode, " ", m.errorMessage);
        }
        std::string operator()(const ExtensionResponse& m) const {
            return log::concat("ExtensionResponse ", m.cmd, " room=", m.roomId,
                               " params=", m.params.size(), "B");
        }
        std::string operator()(const RoomJoin& m) const {
            return log::concat("RoomJoin ", m.roomId, " ", m.name, " group=", m.groupId);
        }
        std::string operator()(const RoomJoinError& m) const {
            return log::concat("RoomJoinError ", m.errorCode, " ", m.errorMessage);
        }
        std::string operator()(const UserExitRoom& m) const {
            return log::concat("UserExitRoom user=", m.userId, " room=", m.roomId);
        }
        std::string operator()(const Disconnect& m) const { return "Disconnect " + m.reason; }
        std::string operator()(const PingRequest& m) const {
            return log::concat("PingRequest ", m.sequence);
        }
        std::string operator()(const Pong& m) const { return log::concat("Pong ", m.sequence); }
        std::string operator()(const LogoutRequest&) const { return "LogoutRequest"; }
        std::string operator()(const HelloAck&) const { return "HelloAck"; }
        std::string operator()(const LogoutOk&) const { return "LogoutOk"; }
    };
    return std::visit(Describe{}, message);
}

}  // namespace engine::wire
