// The binary wire form of parameter objects (docs/param-binary.md): a version byte, the root's
// kind tag, then each value as its kind tag and payload. Integers and reals are fixed-width
// little-endian; lengths and counts are unsigned LEB128. Decoding is strict and bounded: every
// read is checked against the end, every count against the bytes left and the limits.

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>
#include <limits>

#include "platform/core/Assert.h"
#include "platform/net/ParamDecode.h"
#include "platform/net/ParamObject.h"

namespace engine {
namespace {

// Turns parameter trees into bytes and back. On the way out, writeBinary makes a BinaryWriter over
// the caller's vector, writes the header and recurses through the tree, with std::visit picking
// the overload for each stored alternative. On the way in, readBinary runs one BinaryReader per
// call: decode checks the size limit, version and root tag, then fill and readValue call each
// other down the tree. The cursor, running value total, arena and failure details belong to that
// one decode. Writer and reader must agree on tags, widths and order, so a change to one needs the
// matching change in the other.
constexpr std::uint8_t kFormatVersion = 1;
// Each byte carries seven bits, so four bytes reach only 28 bits and a fifth is needed for 32.
constexpr int kMaxVarintBytes = 5;  // counts and lengths fit 32 bits

template <class T>
using Unsigned = std::make_unsigned_t<T>;

/// Keys and most texts are short ASCII: checked a word at a time (the last word overlapping
/// the one before) before the general validator. Inlined: it runs for every key.
[[gnu::always_inline]] inline bool isAscii(std::string_view text) {
    // The top bit of each byte in a word. A byte is ASCII exactly when that bit is clear, so
    // OR-ing words together and testing once covers them all.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const char* at = text.data();
    std::size_t left = text.size();
    if (left >= 8) {
        std::uint64_t seen = 0;
        std::uint64_t word = 0;
        // Stops with 1 to 8 bytes left, not 0, so the load after the loop can end exactly at the
        // text's end. For 13 bytes the loop reads bytes 0-7, and the last load reads bytes 5-12.
        for (; left > 8; at += 8, left -= 8) {
            std::memcpy(&word, at, 8);
            seen |= word;
        }
        // Steps back into bytes already seen when fewer than 8 are left. This stays inside the
        // text because its full size is at least 8.
        std::memcpy(&word, at + left - 8, 8);
        return ((seen | word) & kHighBits) == 0;
    }
    // Four to seven bytes are covered by two loads that may overlap: for 6 bytes, bytes 0-3 and
    // 2-5.
    if (left >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, at, 4);
        std::memcpy(&tail, at + left - 4, 4);
        return ((head | tail) & static_cast<std::uint32_t>(kHighBits)) == 0;
    }
    // At most three bytes are left here. Empty text leaves `seen` at zero and counts as ASCII.
    unsigned seen = 0;
    for (; left > 0; ++at, --left) seen |= static_cast<unsigned char>(*at);
    return (seen & 0x80) == 0;
}

// ASCII is already valid UTF-8, so the general validator runs only when some byte has its top bit
// set.
[[gnu::always_inline]] inline bool isUtf8(std::string_view text) {
    return isAscii(text) || simdjson::validate_utf8(text);
}

/// Little-endian bytes of a fixed-width value.
template <class T>
void storeFixed(std::uint8_t* to, T value) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &value, sizeof(T));  // one store
        return;
    }
    // On other byte orders the low byte is written first by shifting the unsigned form: a 16-bit
    // 0x1234 becomes 34 12.
    auto bits = static_cast<Unsigned<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        to[i] = static_cast<std::uint8_t>(bits & 0xFF);
        bits = static_cast<Unsigned<T>>(bits >> 8);
    }
}

// The inverse of storeFixed. It checks no bounds: the caller must know that sizeof(T) bytes can be
// read at `from`, which need not be aligned.
template <class T>
T loadFixed(const std::uint8_t* from) {
    if constexpr (std::endian::native == std::endian::little) {
        T value;
        std::memcpy(&value, from, sizeof(T));  // one load
        return value;
    }
    Unsigned<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<Unsigned<T>>(bits | (static_cast<Unsigned<T>>(from[i]) << (8 * i)));
    return static_cast<T>(bits);
}

/// The integer whose bits a real's payload carries.
template <class T>
using WireBits =
    std::conditional_t<std::is_same_v<T, float>, std::uint32_t,
                       std::conditional_t<std::is_same_v<T, double>, std::uint64_t, T>>;

// A real crosses as its exact bit pattern, so 1.0f becomes 0x3F800000 and -0.0 stays distinct from
// 0.0. Integers pass through unchanged.
template <class T>
WireBits<T> toWire(T value) {
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<WireBits<T>>(value);
    else
        return static_cast<WireBits<T>>(value);
}

template <class T>
T fromWire(WireBits<T> bits) {
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<T>(bits);
    else
        return static_cast<T>(bits);
}

// ---------------------------------------------------------------------------------------
// Encoding

/// Writes through a cursor into room made ahead in `out`, so each value is a few stores rather
/// than a checked insert; the bytes past the cursor are cut off when the writer ends.
class BinaryWriter {
public:
    // The cursor starts at the vector's present end, so bytes the caller already holds are kept
    // and the new form is appended after them.
    explicit BinaryWriter(std::vector<std::uint8_t>& out) : out_(out), used_(out.size()) {}
    // A copy would share the vector but keep its own cursor, and each destructor would then cut
    // the vector to a different length.
    BinaryWriter(const BinaryWriter&) = delete;
    BinaryWriter& operator=(const BinaryWriter&) = delete;
    // Until this runs, the vector's size includes spare room, so it must not be read while the
    // writer is alive. If an allocation throws midway, the bytes written up to then stay in the
    // vector.
    ~BinaryWriter() { out_.resize(used_); }

    // The root's tag is written here because object and array write none themselves; a nested
    // container gets its tag from value.
    void header(ParamKind root) {
        std::uint8_t* to = room(2);
        to[0] = kFormatVersion;
        to[1] = static_cast<std::uint8_t>(root);
        used_ += 2;
    }
    void object(const ParamObject& object) {
        count(object.size());
        for (const ParamEntry& entry : object.entries()) {
            key(entry.key);
            value(entry.value);
        }
    }
    void array(const ParamArray& array) {
        count(array.size());
        for (const ParamValue& element : array.values()) value(element);
    }

    // Null has no payload; its tag says everything.
    void operator()(std::monostate) {}
    void operator()(bool value) { byte(value ? 1 : 0); }
    void operator()(std::uint8_t value) { byte(value); }
    void operator()(std::int16_t value) { fixed(value); }
    void operator()(std::int32_t value) { fixed(value); }
    void operator()(std::int64_t value) { fixed(value); }
    void operator()(float value) { fixed(toWire(value)); }
    void operator()(double value) { fixed(toWire(value)); }
    void operator()(const std::string& value) { bytes(value); }
    // Long text has the same payload as ordinary text. Only the tag written before it tells them
    // apart.
    void operator()(const LongText& value) { bytes(value.text); }
    void operator()(const ParamObject& value) { object(value); }
    void operator()(const ParamArray& value) { array(value); }
    void operator()(const ParamVector<bool>& values) {
        count(values.size());
        std::uint8_t* to = room(values.size());
        for (const bool element : values) *to++ = element ? 1 : 0;
        used_ += values.size();
    }
    // Elements carry a length but no tag each, since the array's own kind already fixes their
    // type.
    void operator()(const ParamVector<std::string>& values) {
        count(values.size());
        for (const std::string& element : values) bytes(element);
    }
    /// Numbers packed in one pass over room made once.
    template <class T>
    void operator()(const ParamVector<T>& values) {
        count(values.size());
        constexpr std::size_t width = sizeof(WireBits<T>);
        // Taken after count, because count may grow the vector and move its storage. Three doubles
        // ask for 24 bytes at once.
        std::uint8_t* to = room(values.size() * width);
        for (const T element : values) {
            storeFixed(to, toWire(element));
            to += width;
        }
        used_ += values.size() * width;
    }

private:
    // The tag comes from kind() and the payload from the stored alternative, so the two must
    // correspond or the reader will misread everything that follows.
    void value(const ParamValue& value) {
        byte(static_cast<std::uint8_t>(value.kind()));
        std::visit(*this, value.storage());
    }
    /// At least `size` writable bytes at the cursor; the pointer is valid until the next call.
    std::uint8_t* room(std::size_t size) {
        if (out_.size() - used_ < size) [[unlikely]]
            grow(size);
        return out_.data() + used_;
    }
    [[gnu::noinline]] void grow(std::size_t size) {
        // Doubling keeps the appends amortised. The room is zero-filled a slice at a time, so
        // the fill is still in cache when the values overwrite it.
        constexpr std::size_t kRoomSlice = 16 * 1024;
        const std::size_t needed = used_ + size;
        // Writing two bytes into an empty vector with no capacity reserves 256, the floor that
        // spares small outputs a run of tiny reallocations.
        if (needed > out_.capacity())
            out_.reserve(std::max({needed, out_.capacity() * 2, std::size_t{256}}));
        // Capping at the capacity means this resize never reallocates, and since the capacity is
        // now at least `needed`, the result always has the room asked for.
        out_.resize(std::min(out_.capacity(), std::max(needed, out_.size() + kRoomSlice)));
    }
    void byte(std::uint8_t value) {
        *room(1) = value;
        ++used_;
    }
    template <class T>
    void fixed(T value) {
        storeFixed(room(sizeof(T)), value);
        used_ += sizeof(T);
    }
    void count(std::size_t value) {
        // The cast below keeps only the low 32 bits, and the reader accepts no length beyond them.
        ENGINE_ASSERT(value <= std::numeric_limits<std::uint32_t>::max(),
                      "parameter container or text too large for the wire form");
        auto rest = static_cast<std::uint32_t>(value);
        // Room for the longest encoding is taken once, so the loop can store without checking.
        // Bytes it leaves unused stay beyond the cursor.
        std::uint8_t* to = room(kMaxVarintBytes);
        std::size_t used = 0;
        // Low seven bits go first, with the top bit set while more follow. For 300 the first byte
        // is 0xAC, the rest shifts down to 2, and the output is AC 02.
        while (rest >= 0x80) {
            to[used++] = static_cast<std::uint8_t>(rest | 0x80);
            rest >>= 7;
        }
        to[used++] = static_cast<std::uint8_t>(rest);
        used_ += used;
    }
    /// An inline key is copied at its storage's fixed width, not by a call sized at run time:
    /// the bytes past its text land in the room beyond the cursor.
    void key(const ParamKey& key) {
        // A null pointer means the key is not held inline, so it is written like any other text.
        const char* storage = key.inlineStorage();
        if (storage == nullptr) [[unlikely]]
            return bytes(key);
        const std::size_t size = key.size();
        count(size);
        // Room is asked for at the full storage width, since that much is written even for a
        // 3-byte key. The cursor then moves by 3 and the next write covers the surplus, or the
        // destructor cuts it off.
        std::memcpy(room(ParamKey::kStorageBytes), storage, ParamKey::kStorageBytes);
        used_ += size;
    }
    void bytes(std::string_view text) {
        count(text.size());
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (text.empty()) return;
        std::memcpy(room(text.size()), text.data(), text.size());
        used_ += text.size();
    }

    std::vector<std::uint8_t>& out_;
    std::size_t used_;  // bytes written; out_ beyond them is room
};

// ---------------------------------------------------------------------------------------
// Decoding

/// Reads forward through the input. The success path only compares and copies: every error
/// text is built in a cold function, once, when decoding fails.
class BinaryReader {
public:
    // Keeps pointers into `bytes` and a reference to `limits`, so both must outlive the reader.
    BinaryReader(std::span<const std::uint8_t> bytes, const ParamLimits& limits)
        : begin_(bytes.data()),
          at_(bytes.data()),
          end_(bytes.data() + bytes.size()),
          limits_(limits) {}

    // Touches `error` only on failure, and accepts null for callers who don't want the text. A
    // wrong version byte gives "param binary at byte 0 (/): unsupported format version". Meant to
    // be called once, as the cursor is never rewound.
    template <class Root>
    std::optional<Root> read(std::string* error) {
        std::optional<Root> root = decode<Root>();
        if (!root && error) {
            *error = "param binary at byte " + std::to_string(failedAt_) + " (" + path_.describe() +
                     "): " + message_;
        }
        return root;
    }

private:
    template <class Root>
    std::optional<Root> decode() {
        constexpr ParamKind wanted =
            std::is_same_v<Root, ParamObject> ? ParamKind::Object : ParamKind::Array;
        // Checked before the first read, so oversized input costs nothing and is reported at byte
        // 0.
        if (static_cast<std::size_t>(end_ - begin_) > limits_.maxInputBytes)
            return refuse("input over the size limit");
        std::uint8_t version = 0;
        if (!readByte(version, "the version")) return std::nullopt;
        if (version != kFormatVersion) {
            --at_;  // report the offset of the version byte itself
            return refuse("unsupported format version");
        }
        std::uint8_t tag = 0;
        if (!readByte(tag, "the root kind")) return std::nullopt;
        if (tag != static_cast<std::uint8_t>(wanted)) {
            // Moves back onto the tag, so the reported offset is 1 and not 2.
            --at_;
            return refuse(std::string("root is not ") + std::string(paramKindName(wanted)));
        }
        Root root;
        // The root is given the arena while still empty, since adopting replaces its storage. The
        // root is depth 1, so a maxDepth of 1 allows no nested containers.
        if (!fill(arena_.adoptRoot(root), 1)) return std::nullopt;
        if (at_ != end_) return refuse("trailing bytes after the root");
        // Must come after the whole tree is read: only then have all long keys and texts been
        // noted, which decides whether the arena can be marked free of heap-owning parts.
        arena_.finish();
        return root;
    }

    // Records the cursor as the failure offset, so callers must leave or put it on the offending
    // byte first. The message is copied because some callers pass a temporary string.
    [[gnu::cold, gnu::noinline]] std::nullopt_t refuse(std::string_view message) {
        failedAt_ = static_cast<std::size_t>(at_ - begin_);
        message_ = message;
        return std::nullopt;
    }
    // The same as refuse, for the readers that report failure as false.
    [[gnu::cold, gnu::noinline]] bool fail(std::string_view message) {
        refuse(message);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool truncated(std::string_view what) {
        return fail(std::string("truncated in ") + std::string(what));
    }

    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }

    bool readByte(std::uint8_t& out, std::string_view what) {
        if (at_ == end_) [[unlikely]]
            return truncated(what);
        out = *at_++;
        return true;
    }
    template <class T>
    bool readFixed(T& out) {
        if (left() < sizeof(T)) [[unlikely]]
            return fail("truncated in a fixed-width value");
        out = loadFixed<T>(at_);
        at_ += sizeof(T);
        return true;
    }
    bool readVarint(std::uint32_t& out) {
        if (at_ != end_ && *at_ < 0x80) [[likely]] {  // one byte: every short length
            out = *at_++;
            return true;
        }
        // Five bytes can carry 35 bits, so the sum is kept in 64 and checked against 32 at the
        // end. AC 02 gives 0x2C + (2 << 7) = 300.
        std::uint64_t value = 0;
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            std::uint8_t byte = 0;
            if (!readByte(byte, "a length")) return false;
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) {
                // A final zero byte adds nothing: 80 00 would be a second spelling of 0. Refusing
                // it leaves each length exactly one encoding.
                if (i > 0 && byte == 0) return fail("overlong length encoding");
                if (value > std::numeric_limits<std::uint32_t>::max())
                    return fail("length beyond 32 bits");
                out = static_cast<std::uint32_t>(value);
                return true;
            }
        }
        // Reached when the fifth byte still says that more follow.
        return fail("length beyond 32 bits");
    }
    /// A count of items each taking at least `minBytesEach` bytes: refused before anything is
    /// allocated when the input cannot hold that many.
    bool readCount(std::uint32_t& out, std::size_t minBytesEach) {
        if (!readVarint(out)) return false;
        if (out > limits_.maxContainerSize) [[unlikely]]
            return fail("count over the limit");
        // The product is taken in 64 bits so it cannot wrap. A count of 1000 object entries needs
        // at least 2000 bytes, so it is refused with 500 left.
        if (static_cast<std::uint64_t>(out) * minBytesEach > left()) [[unlikely]]
            return fail("count beyond the input");
        return true;
    }
    // Inlined: a view handed back through memory and reloaded at once stalls the key loop.
    [[gnu::always_inline]] bool readText(std::string_view& out, std::size_t maxBytes) {
        std::uint32_t size = 0;
        if (!readVarint(size)) return false;
        if (size > left()) [[unlikely]]
            return fail("truncated in a text");
        if (size > maxBytes) [[unlikely]]
            return fail("text too long for its kind");
        // The view points into the input, not at a copy, so it is good only while the caller's
        // bytes are.
        out = std::string_view(reinterpret_cast<const char*>(at_), size);
        if (!isUtf8(out)) [[unlikely]]
            return fail("text is not UTF-8");
        // The cursor moves only after the text has passed, so a bad text is reported at its first
        // byte.
        at_ += size;
        return true;
    }
    // The total runs over the whole tree, which stops many containers, each within its own limit,
    // from adding up to too much.
    bool countValues(std::uint64_t values) {
        totalValues_ += values;
        return totalValues_ <= limits_.maxTotalValues || fail("more values than the limit");
    }
    bool enter(std::uint32_t depth) {
        return depth <= limits_.maxDepth || fail("nested deeper than the limit");
    }

    bool fill(ParamObject& out, std::uint32_t depth) {
        std::uint32_t size = 0;
        // Depth, count and total are all checked before reserve, so a false count cannot cause a
        // large allocation. The smallest entry is two bytes: the length of an empty key and a null
        // tag.
        if (!enter(depth) || !readCount(size, 2) || !countValues(size))
            return false;  // key length + tag
        // One set per object, so the same key may appear again in a nested or sibling object.
        param_decode::KeySet seen;
        out.reserve(size);
        for (std::uint32_t i = 0; i < size; ++i) {
            std::string_view key;
            if (!readText(key, std::numeric_limits<std::uint32_t>::max())) return false;
            arena_.noteKey(key);
            if (!seen.insert(key)) [[unlikely]] {
                path_.addKey(key);
                return fail("repeated key");
            }
            // The reference stays good through readValue, because nothing is appended to `out`
            // until the next turn of the loop.
            ParamValue& element = ParamObjectAccess::appendNew(out, key);
            if (!readValue(element, depth)) [[unlikely]] {
                path_.addKey(key);
                return false;
            }
        }
        return true;
    }

    bool fill(ParamArray& out, std::uint32_t depth) {
        std::uint32_t size = 0;
        if (!enter(depth) || !readCount(size, 1) || !countValues(size)) return false;  // tag
        out.reserve(size);
        for (std::uint32_t i = 0; i < size; ++i) {
            if (!readValue(ParamArrayAccess::appendNew(out), depth)) [[unlikely]] {
                path_.addIndex(i);
                return false;
            }
        }
        return true;
    }

    // Payload readers, one per stored alternative.
    bool payload(bool& out) {
        std::uint8_t byte = 0;
        if (!readByte(byte, "a bool")) return false;
        if (byte > 1) [[unlikely]] {
            // Puts the offset back on the bad byte, which readByte has already passed.
            --at_;
            return fail("bool that is neither 0 nor 1");
        }
        out = byte == 1;
        return true;
    }
    bool payload(std::uint8_t& out) { return readByte(out, "a byte"); }
    // Bool and std::uint8_t go to their own overloads above, since a non-template wins over a
    // template on an equal match.
    template <class T>
    requires std::is_arithmetic_v<T>  // short, int, long, float, double
    bool payload(T& out) {
        WireBits<T> bits{};
        if (!readFixed(bits)) return false;
        out = fromWire<T>(bits);
        return true;
    }
    /// Long text: any length the input holds.
    bool payload(std::string& out) {
        std::string_view text;
        if (!readText(text, std::numeric_limits<std::uint32_t>::max())) return false;
        arena_.noteText(text);
        out = std::string(text);
        return true;
    }
    bool payload(LongText& out) { return payload(out.text); }

    // The payload is read in full before it is stored, so a failed read leaves the slot null.
    template <class T>
    bool scalar(ParamValue& out) {
        T value{};
        if (!payload(value)) return false;
        ParamValueAccess::emplace<T>(out, std::move(value));
        return true;
    }
    template <class T>
    bool typedArray(ParamValue& out) {
        // Texts take at least their length byte; numbers their width (bools and bytes one).
        constexpr bool isText = std::is_same_v<T, std::string>;
        constexpr std::size_t minBytes = isText ? 1 : sizeof(T);
        std::uint32_t size = 0;
        // An int array claiming 10 elements needs 40 bytes left, or it is refused before the
        // vector is made.
        if (!readCount(size, minBytes)) return false;
        // Only texts add to the tree's total. Packed numbers are held by the container limit and
        // by the bytes they take up in the input.
        if (isText && !countValues(size)) return false;
        auto& values = arena_.emplaceVector<T>(out);
        // Numbers, bytes included, can take any bit pattern, so they are loaded with no check per
        // element. Bools fall to the last branch, where payload refuses a byte other than 0 or 1.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            // readCount checked that the input holds every element.
            values.resize(size);
            for (T& value : values) {
                value = fromWire<T>(loadFixed<WireBits<T>>(at_));
                at_ += sizeof(T);
            }
        } else if constexpr (isText) {
            values.reserve(size);
            for (std::uint32_t i = 0; i < size; ++i) {
                std::string_view text;
                if (!readText(text, std::numeric_limits<std::uint32_t>::max())) return false;
                arena_.noteText(text);
                values.emplace_back(text);
            }
        } else {
            values.reserve(size);
            for (std::uint32_t i = 0; i < size; ++i) {
                T value{};
                if (!payload(value)) return false;
                values.push_back(std::move(value));
            }
        }
        return true;
    }
    /// Filled where it lives.
    template <class Container>
    bool nested(ParamValue& out, std::uint32_t depth) {
        // The order matters: the container is made in its parent's slot, given the arena while
        // empty, and only then filled. Adopting it after filling would throw its contents away.
        return fill(arena_.adopt(ParamValueAccess::emplace<Container>(out)), depth + 1);
    }

    // `depth` is that of the container holding this value; nested adds one for its contents. A tag
    // that matches no case leaves the switch and fails below.
    bool readValue(ParamValue& out, std::uint32_t depth) {
        std::uint8_t tag = 0;
        if (!readByte(tag, "a kind tag")) return false;
        switch (static_cast<ParamKind>(tag)) {
            case ParamKind::Null:
                return true;  // the slot is new, so already null
            case ParamKind::Bool:
                return scalar<bool>(out);
            case ParamKind::Byte:
                return scalar<std::uint8_t>(out);
            case ParamKind::Short:
                return scalar<std::int16_t>(out);
            case ParamKind::Int:
                return scalar<std::int32_t>(out);
            case ParamKind::Long:
                return scalar<std::int64_t>(out);
            case ParamKind::Float:
                return scalar<float>(out);
            case ParamKind::Double:
                return scalar<double>(out);
            case ParamKind::Text: {
                std::string_view text;
                // Text over the short limit under this tag is refused, not turned into long text,
                // so a value's kind always matches its tag.
                if (!readText(text, kShortTextMaxBytes)) return false;
                arena_.noteText(text);
                ParamValueAccess::emplaceText(out, text);
                return true;
            }
            case ParamKind::LongText:
                return scalar<LongText>(out);
            case ParamKind::BoolArray:
                return typedArray<bool>(out);
            case ParamKind::ByteArray:
                return typedArray<std::uint8_t>(out);
            case ParamKind::ShortArray:
                return typedArray<std::int16_t>(out);
            case ParamKind::IntArray:
                return typedArray<std::int32_t>(out);
            case ParamKind::LongArray:
                return typedArray<std::int64_t>(out);
            case ParamKind::FloatArray:
                return typedArray<float>(out);
            case ParamKind::DoubleArray:
                return typedArray<double>(out);
            case ParamKind::TextArray:
                return typedArray<std::string>(out);
            case ParamKind::Object:
                return nested<ParamObject>(out, depth);
            case ParamKind::Array:
                return nested<ParamArray>(out, depth);
        }
        --at_;  // report the offset of the bad tag itself
        return fail("unknown kind tag " + std::to_string(tag));
    }

    const std::uint8_t* begin_;
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    const ParamLimits& limits_;
    param_decode::TreeArena arena_;
    // Object entries, array elements and text array elements read so far; the root itself is not
    // counted.
    std::uint64_t totalValues_ = 0;
    param_decode::FailurePath path_;
    // This and the message are set by refuse, and mean something only after a failed decode.
    std::size_t failedAt_ = 0;
    std::string message_;
};

}  // namespace

// Appends to `out` without clearing it. The vector reaches its true length when the writer is
// destroyed at the end of the function.
void ParamObject::writeBinary(std::vector<std::uint8_t>& out) const {
    BinaryWriter writer(out);
    writer.header(ParamKind::Object);
    writer.object(*this);
}

void ParamArray::writeBinary(std::vector<std::uint8_t>& out) const {
    BinaryWriter writer(out);
    writer.header(ParamKind::Array);
    writer.array(*this);
}

std::optional<ParamObject> ParamObject::readBinary(std::span<const std::uint8_t> bytes,
                                                   std::string* error) {
    // The default limits are a temporary, which lives until this full expression ends and so
    // outlasts the reader that refers to it.
    return readBinary(bytes, ParamLimits{}, error);
}
std::optional<ParamObject> ParamObject::readBinary(std::span<const std::uint8_t> bytes,
                                                   const ParamLimits& limits, std::string* error) {
    // Each call gets a fresh reader, because its cursor, total and arena are never reset.
    return BinaryReader(bytes, limits).read<ParamObject>(error);
}

std::optional<ParamArray> ParamArray::readBinary(std::span<const std::uint8_t> bytes,
                                                 std::string* error) {
    return readBinary(bytes, ParamLimits{}, error);
}
std::optional<ParamArray> ParamArray::readBinary(std::span<const std::uint8_t> bytes,
                                                 const ParamLimits& limits, std::string* error) {
    // The wanted root kind comes from the template argument, so bytes written from an object are
    // refused here with "root is not" and the array kind's name.
    return BinaryReader(bytes, limits).read<ParamArray>(error);
}

}  // namespace engine
