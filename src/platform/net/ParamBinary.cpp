// The binary wire form of parameter objects (docs/param-binary.md): a version byte, the root's
// kind tag, then each value as its kind tag and payload. Integers and reals are fixed-width
// little-endian; lengths and counts are unsigned LEB128. Decoding is strict and bounded: every
// read is checked against the end, every count against the bytes left and the limits.

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <concepts>
#include <limits>

#include "platform/core/Assert.h"
#include "platform/net/ParamDecode.h"
#include "platform/net/ParamObject.h"

namespace engine {
namespace {

constexpr std::uint8_t kFormatVersion = 1;
constexpr int kMaxVarintBytes = 5;  // counts and lengths fit 32 bits

template <class T>
using Unsigned = std::make_unsigned_t<T>;

/// Keys and most texts are short ASCII: checked inline before the general validator.
bool isUtf8(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii || simdjson::validate_utf8(text);
}

// ---------------------------------------------------------------------------------------
// Encoding

class BinaryWriter {
public:
    explicit BinaryWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void header(ParamKind root) {
        out_.push_back(kFormatVersion);
        tag(root);
    }
    void object(const ParamObject& object) {
        count(object.size());
        for (const ParamEntry& entry : object.entries()) {
            bytes(entry.key);
            value(entry.value);
        }
    }
    void array(const ParamArray& array) {
        count(array.size());
        for (const ParamValue& element : array.values()) value(element);
    }

    void operator()(std::monostate) {}
    void operator()(bool value) { out_.push_back(value ? 1 : 0); }
    void operator()(std::uint8_t value) { out_.push_back(value); }
    void operator()(std::int16_t value) { fixed(value); }
    void operator()(std::int32_t value) { fixed(value); }
    void operator()(std::int64_t value) { fixed(value); }
    void operator()(float value) { fixed(std::bit_cast<std::uint32_t>(value)); }
    void operator()(double value) { fixed(std::bit_cast<std::uint64_t>(value)); }
    void operator()(const std::string& value) { bytes(value); }
    void operator()(const LongText& value) { bytes(value.text); }
    void operator()(const ParamBox<ParamObject>& value) { object(value.get()); }
    void operator()(const ParamBox<ParamArray>& value) { array(value.get()); }
    template <class T>
    void operator()(const std::vector<T>& values) {
        count(values.size());
        for (const auto& element : values) (*this)(static_cast<T>(element));
    }

private:
    void value(const ParamValue& value) {
        tag(value.kind());
        std::visit(*this, value.storage());
    }
    void tag(ParamKind kind) { out_.push_back(static_cast<std::uint8_t>(kind)); }
    template <class T>
    void fixed(T value) {
        auto bits = static_cast<Unsigned<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            out_.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            bits = static_cast<Unsigned<T>>(bits >> 8);
        }
    }
    void count(std::size_t value) {
        ENGINE_ASSERT(value <= std::numeric_limits<std::uint32_t>::max(),
                      "parameter container or text too large for the wire form");
        auto rest = static_cast<std::uint32_t>(value);
        while (rest >= 0x80) {
            out_.push_back(static_cast<std::uint8_t>(rest | 0x80));
            rest >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(rest));
    }
    void bytes(std::string_view text) {
        count(text.size());
        out_.insert(out_.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t>& out_;
};

// ---------------------------------------------------------------------------------------
// Decoding

class BinaryReader {
public:
    BinaryReader(std::span<const std::uint8_t> bytes, const ParamLimits& limits)
        : bytes_(bytes), limits_(limits) {}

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
        if (bytes_.size() > limits_.maxInputBytes) return refuse("input over the size limit");
        std::uint8_t version = 0;
        if (!readByte(version, "the version")) return std::nullopt;
        if (version != kFormatVersion) {
            --pos_;  // report the offset of the version byte itself
            return refuse("unsupported format version");
        }
        std::uint8_t tag = 0;
        if (!readByte(tag, "the root kind")) return std::nullopt;
        if (tag != static_cast<std::uint8_t>(wanted)) {
            --pos_;
            return refuse(std::string("root is not ") + std::string(paramKindName(wanted)));
        }
        Root root;
        if (!fill(root, 1)) return std::nullopt;
        if (pos_ != bytes_.size()) return refuse("trailing bytes after the root");
        return root;
    }

    std::nullopt_t refuse(std::string_view message) {
        failedAt_ = pos_;
        message_ = message;
        return std::nullopt;
    }
    bool fail(std::string_view message) {
        refuse(message);
        return false;
    }

    std::size_t left() const { return bytes_.size() - pos_; }

    bool readByte(std::uint8_t& out, std::string_view what) {
        if (left() < 1) return fail(std::string("truncated in ") + std::string(what));
        out = bytes_[pos_++];
        return true;
    }
    template <class T>
    bool readFixed(T& out) {
        if (left() < sizeof(T)) return fail("truncated in a fixed-width value");
        Unsigned<T> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits = static_cast<Unsigned<T>>(
                bits | (static_cast<Unsigned<T>>(bytes_[pos_ + i]) << (8 * i)));
        }
        pos_ += sizeof(T);
        out = static_cast<T>(bits);
        return true;
    }
    bool readVarint(std::uint32_t& out) {
        std::uint64_t value = 0;
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            std::uint8_t byte = 0;
            if (!readByte(byte, "a length")) return false;
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) {
                if (i > 0 && byte == 0) return fail("overlong length encoding");
                if (value > std::numeric_limits<std::uint32_t>::max())
                    return fail("length beyond 32 bits");
                out = static_cast<std::uint32_t>(value);
                return true;
            }
        }
        return fail("length beyond 32 bits");
    }
    /// A count of items each taking at least `minBytesEach` bytes: refused before anything is
    /// allocated when the input cannot hold that many.
    bool readCount(std::uint32_t& out, std::size_t minBytesEach) {
        if (!readVarint(out)) return false;
        if (out > limits_.maxContainerSize) return fail("count over the limit");
        if (static_cast<std::uint64_t>(out) * minBytesEach > left())
            return fail("count beyond the input");
        return true;
    }
    bool readText(std::string_view& out, std::size_t maxBytes) {
        std::uint32_t size = 0;
        if (!readVarint(size)) return false;
        if (size > left()) return fail("truncated in a text");
        if (size > maxBytes) return fail("text too long for its kind");
        out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
        if (!isUtf8(out)) return fail("text is not UTF-8");
        pos_ += size;
        return true;
    }
    bool countValues(std::uint64_t values) {
        totalValues_ += values;
        return totalValues_ <= limits_.maxTotalValues || fail("more values than the limit");
    }
    bool enter(std::uint32_t depth) {
        return depth <= limits_.maxDepth || fail("nested deeper than the limit");
    }

    bool fill(ParamObject& out, std::uint32_t depth) {
        std::uint32_t size = 0;
        if (!enter(depth) || !readCount(size, 2) || !countValues(size))
            return false;  // key length + tag
        param_decode::KeySet seen;
        out.reserve(size);
        for (std::uint32_t i = 0; i < size; ++i) {
            std::string_view key;
            if (!readText(key, std::numeric_limits<std::uint32_t>::max())) return false;
            if (!seen.insert(key)) {
                path_.addKey(key);
                return fail("repeated key");
            }
            ParamValue& element = ParamObjectAccess::appendNew(out, std::string(key));
            if (!readValue(element, depth)) {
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
            out.add(ParamValue());
            if (!readValue(ParamArrayAccess::last(out), depth)) {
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
        if (byte > 1) {
            --pos_;
            return fail("bool that is neither 0 nor 1");
        }
        out = byte == 1;
        return true;
    }
    bool payload(std::uint8_t& out) { return readByte(out, "a byte"); }
    template <std::signed_integral T>  // short, int, long
    bool payload(T& out) {
        return readFixed(out);
    }
    bool payload(float& out) {
        std::uint32_t bits = 0;
        if (!readFixed(bits)) return false;
        out = std::bit_cast<float>(bits);
        return true;
    }
    bool payload(double& out) {
        std::uint64_t bits = 0;
        if (!readFixed(bits)) return false;
        out = std::bit_cast<double>(bits);
        return true;
    }
    /// Elements of a text array, and long text: any length the input holds.
    bool payload(std::string& out) {
        std::string_view text;
        if (!readText(text, std::numeric_limits<std::uint32_t>::max())) return false;
        out.assign(text);
        return true;
    }
    bool payload(LongText& out) { return payload(out.text); }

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
        constexpr std::size_t minBytes = std::is_same_v<T, std::string> ? 1 : sizeof(T);
        std::uint32_t size = 0;
        if (!readCount(size, minBytes)) return false;
        if (std::is_same_v<T, std::string> && !countValues(size)) return false;
        std::vector<T> values;
        values.reserve(size);
        for (std::uint32_t i = 0; i < size; ++i) {
            T value{};
            if (!payload(value)) return false;
            values.push_back(std::move(value));
        }
        ParamValueAccess::emplace<std::vector<T>>(out, std::move(values));
        return true;
    }
    template <class Container>
    bool nested(ParamValue& out, std::uint32_t depth) {
        Container container;
        if (!fill(container, depth + 1)) return false;
        ParamValueAccess::emplace<ParamBox<Container>>(out, std::move(container));
        return true;
    }

    bool readValue(ParamValue& out, std::uint32_t depth) {
        std::uint8_t tag = 0;
        if (!readByte(tag, "a kind tag")) return false;
        switch (static_cast<ParamKind>(tag)) {
            case ParamKind::Null:
                out = ParamValue();
                return true;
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
                if (!readText(text, kShortTextMaxBytes)) return false;
                ParamValueAccess::emplace<std::string>(out, text);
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
        --pos_;  // report the offset of the bad tag itself
        return fail("unknown kind tag " + std::to_string(tag));
    }

    std::span<const std::uint8_t> bytes_;
    const ParamLimits& limits_;
    std::size_t pos_ = 0;
    std::uint64_t totalValues_ = 0;
    param_decode::FailurePath path_;
    std::size_t failedAt_ = 0;
    std::string message_;
};

}  // namespace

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
    return readBinary(bytes, ParamLimits{}, error);
}
std::optional<ParamObject> ParamObject::readBinary(std::span<const std::uint8_t> bytes,
                                                   const ParamLimits& limits, std::string* error) {
    return BinaryReader(bytes, limits).read<ParamObject>(error);
}

std::optional<ParamArray> ParamArray::readBinary(std::span<const std::uint8_t> bytes,
                                                 std::string* error) {
    return readBinary(bytes, ParamLimits{}, error);
}
std::optional<ParamArray> ParamArray::readBinary(std::span<const std::uint8_t> bytes,
                                                 const ParamLimits& limits, std::string* error) {
    return BinaryReader(bytes, limits).read<ParamArray>(error);
}

}  // namespace engine
