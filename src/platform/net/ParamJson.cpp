// The JSON text form of parameter objects: a writer of our own and a reader over simdjson's
// DOM, which tells a real from an integer by how the number is written, as the typing rule
// needs.

#include <simdjson.h>

#include <cfloat>
#include <cmath>
#include <concepts>
#include <limits>

#include "platform/core/Log.h"
#include "platform/net/ParamDecode.h"
#include "platform/net/ParamFormat.h"
#include "platform/net/ParamJsonParser.h"
#include "platform/net/ParamJsonShapes.h"
#include "platform/net/ParamJsonTape.h"
#include "platform/net/ParamJsonView.h"
#include "platform/net/ParamObject.h"

namespace engine {
namespace {

namespace dom = simdjson::dom;

// ---------------------------------------------------------------------------------------
// Writing

void writeObject(std::string& out, const ParamObject& object);
void writeArray(std::string& out, const ParamArray& array);

// Relies on appendReal leaving the output untouched when it refuses, so that null can stand where
// the number would have been and the text stays valid JSON.
template <class Real>
void writeReal(std::string& out, Real value) {
    if (param_format::appendReal(out, value)) return;
    log::warn("param JSON: a non-finite real has no JSON form; written as null");
    out += "null";
}

// Visitor over the storage of a ParamValue. All integer kinds come out as bare digits, so the text
// does not carry the width: a byte 7 read back by the plain typing rule is a 32-bit integer.
// LongText likewise looks the same as a short string.
struct JsonValueWriter {
    std::string& out;

    void operator()(std::monostate) const { out += "null"; }
    void operator()(bool value) const { out += value ? "true" : "false"; }
    void operator()(std::uint8_t value) const { param_format::appendInteger(out, value); }
    void operator()(std::int16_t value) const { param_format::appendInteger(out, value); }
    void operator()(std::int32_t value) const { param_format::appendInteger(out, value); }
    void operator()(std::int64_t value) const { param_format::appendInteger(out, value); }
    void operator()(float value) const { writeReal(out, value); }
    void operator()(double value) const { writeReal(out, value); }
    void operator()(const std::string& value) const { param_format::appendQuoted(out, value); }
    void operator()(const LongText& value) const { param_format::appendQuoted(out, value.text); }
    void operator()(const ParamObject& value) const { writeObject(out, value); }
    void operator()(const ParamArray& value) const { writeArray(out, value); }

    // A typed vector is written as an ordinary array. Each element goes back through the scalar
    // overload for T, so a non-finite real inside a vector also becomes null.
    template <class T>
    void operator()(const ParamVector<T>& values) const {
        out += '[';
        bool first = true;
        for (const auto& value : values) {
            if (!first) out += ',';
            first = false;
            (*this)(static_cast<T>(value));  // vector<bool> yields a proxy
        }
        out += ']';
    }
};

// Closes the recursion: the visitor calls writeObject or writeArray for a nested container, and
// these come back here for each member.
void writeValue(std::string& out, const ParamValue& value) {
    std::visit(JsonValueWriter{out}, value.storage());
}

// Members keep the order of entries(), and keys are written without a kind annotation. The comma
// is written before every member but the first, so an empty object gives {}.
void writeObject(std::string& out, const ParamObject& object) {
    out += '{';
    bool first = true;
    for (const ParamEntry& entry : object.entries()) {
        if (!first) out += ',';
        first = false;
        param_format::appendQuoted(out, entry.key);
        out += ':';
        writeValue(out, entry.value);
    }
    out += '}';
}

void writeArray(std::string& out, const ParamArray& array) {
    out += '[';
    bool first = true;
    for (const ParamValue& value : array.values()) {
        if (!first) out += ',';
        first = false;
        writeValue(out, value);
    }
    out += ']';
}

// ---------------------------------------------------------------------------------------
// Reading

/// Reads a parsed document straight from simdjson's tape (ParamJsonTape.h): for the tree
/// (read) and, building nothing, for the same refusals (check).
class JsonReader {
public:
    // One reader serves one text: the path, the message and the running total are not reset
    // between calls.
    JsonReader(const ParamLimits& limits, bool annotated)
        : limits_(limits), annotated_(annotated) {}

    // The overload of fill picked by Root decides which root is accepted. The root exists before
    // it is filled, so a refusal halfway leaves a partial tree; the reset drops it and the caller
    // gets nullopt. arena_.finish runs only after the whole tree has been accepted.
    template <class Root>
    std::optional<Root> read(std::string_view text, std::string* error) {
        ParamJsonParser parser;
        std::optional<Root> root;
        if (parseText(parser.get(), text)) {
            root.emplace();
            if (fill(tapeOf(parser.get()), kRoot, arena_.adoptRoot(*root), 1))
                arena_.finish();
            else
                root.reset();
        }
        if (!root) describeFailure(error);
        return root;
    }

    /// Parses `text` with `parser` and, when `walk`, walks its tape for the same refusals as
    /// read, in the same order and with the same texts, building nothing. Without the walk only
    /// the root's kind is checked.
    bool check(dom::parser& parser, std::string_view text, bool padded, bool walk,
               std::string* error) {
        bool accepted = parseText(parser, text, padded);
        if (accepted) {
            const Tape tape = tapeOf(parser);
            accepted =
                walk ? checkRoot(tape) : (typeAt(tape, kRoot) == '{' || fail("not an object"));
        }
        if (!accepted) describeFailure(error);
        return accepted;
    }

private:
    using Tape = param_json::Tape;
    static constexpr std::size_t kRoot = 1;  // word 0 opens the tape

    // The tape only points into the parser's buffers, so it is good while that parser lives and
    // does not parse another text.
    static Tape tapeOf(const dom::parser& parser) {
        return {parser.doc.tape.get(), parser.doc.string_buf.get()};
    }
    static char typeAt(const Tape& tape, std::size_t at) { return param_json::typeAt(tape, at); }

    /// A padded text is read where it lies; any other is copied into the parser's padded buffer.
    bool parseText(dom::parser& parser, std::string_view text, bool padded = false) {
        // Both size tests come before the parser sees the text. Two characters are the least a
        // container needs, as in {} or [].
        if (text.size() < 2) return fail("text shorter than two characters");
        if (text.size() > limits_.maxInputBytes) return fail("input over the size limit");
        dom::element root;
        // The third argument asks simdjson to copy the text when needed. Passing padded as true is
        // therefore a promise that the bytes after the text, up to simdjson's padding, may be
        // read.
        if (const auto code = parser.parse(text.data(), text.size(), !padded).get(root)) {
            return fail(std::string("invalid JSON: ") + simdjson::error_message(code));
        }
        return true;
    }

    // Runs after the walk has unwound, when path_ is complete. The caller's string is written only
    // on failure and may be null.
    void describeFailure(std::string* error) const {
        if (error) *error = "JSON at " + path_.describe() + ": " + message_;
    }

    // The result is false in every case, so a refusal can be written as "return fail(...)" or
    // "condition || fail(...)". Only the message is kept here; the place is added to path_ by the
    // callers.
    [[gnu::cold, gnu::noinline]] bool fail(std::string_view message) {
        message_ = message;
        return false;
    }

    // Called on entering a container, before its children are read, so fill reserves nothing for a
    // count over the limit. The order of the tests decides which message wins. For
    // {"a":1,"b":[1,2]} the root enters at depth 1 with 2 values and the array at depth 2 with 2
    // more, a total of 4; the root itself is not counted.
    bool enter(std::uint32_t depth, std::size_t size) {
        if (depth > limits_.maxDepth) [[unlikely]]
            return fail("nested deeper than the limit");
        if (size > limits_.maxContainerSize) [[unlikely]]
            return fail("container over the size limit");
        return count(size);
    }
    bool count(std::size_t values) {
        totalValues_ += values;
        return totalValues_ <= limits_.maxTotalValues || fail("more values than the limit");
    }

    // On the tape a key is one word and its value starts at the next, so stepping past the value
    // at keyAt + 1 lands on the next key, however much the value holds. Only an annotated reader
    // looks for a kind in the key; without one the value follows the plain typing rule.
    bool fill(const Tape& tape, std::size_t at, ParamObject& out, std::uint32_t depth) {
        if (typeAt(tape, at) != '{') return fail("not an object");
        const std::size_t size = param_json::countAt(tape, at);
        if (!enter(depth, size)) return false;
        param_decode::KeySet seen;
        out.reserve(size);
        const std::size_t end = param_json::closingOf(tape, at);
        for (std::size_t keyAt = at + 1; keyAt < end;
             keyAt = param_json::afterValue(tape, keyAt + 1)) {
            std::string_view key = param_json::stringAt(tape, keyAt);
            std::optional<ParamKind> forced;
            if (annotated_ && !splitAnnotation(key, forced)) return false;
            arena_.noteKey(key);
            // The test comes after the annotation has been cut off, so two keys with the same name
            // and different kinds count as repeated.
            if (!seen.insert(key)) [[unlikely]] {
                path_.addKey(key);
                return fail("repeated key");
            }
            // The entry is added first and its value filled in place. If the value is refused, the
            // entry stays behind until read drops the whole tree.
            ParamValue& value = ParamObjectAccess::appendNew(out, key);
            const bool accepted = forced ? forcedValue(tape, keyAt + 1, *forced, value, depth)
                                         : plainValue(tape, keyAt + 1, value, depth);
            // Path parts are added while the recursion unwinds, innermost first: in
            // {"a":[1,18446744073709551615]} index 1 is added before key a. Each level must
            // therefore add its own part exactly once on failure.
            if (!accepted) [[unlikely]] {
                path_.addKey(key);
                return false;
            }
        }
        return true;
    }

    // Elements have no key to carry an annotation, so they follow the plain typing rule even in an
    // annotated text. Objects among them have their keys split again.
    bool fill(const Tape& tape, std::size_t at, ParamArray& out, std::uint32_t depth) {
        if (typeAt(tape, at) != '[') return fail("not an array");
        const std::size_t size = param_json::countAt(tape, at);
        if (!enter(depth, size)) return false;
        out.reserve(size);
        const std::size_t end = param_json::closingOf(tape, at);
        std::size_t index = 0;
        for (std::size_t child = at + 1; child < end; child = param_json::afterValue(tape, child)) {
            if (!plainValue(tape, child, ParamArrayAccess::appendNew(out), depth)) [[unlikely]] {
                path_.addIndex(index);
                return false;
            }
            ++index;
        }
        return true;
    }

    // The check-only walk, in the order of fill and plainValue.
    bool checkRoot(const Tape& tape) {
        return typeAt(tape, kRoot) == '{' ? checkObject(tape, kRoot, 1) : fail("not an object");
    }
    // Unlike fill, this does not test the type, since checkRoot and checkValue have already done
    // so. Keys are compared as written: check is run on readers made without annotations. A change
    // to the refusals in fill or plainValue has to be made here too, or the two walks drift apart.
    bool checkObject(const Tape& tape, std::size_t at, std::uint32_t depth) {
        if (!enter(depth, param_json::countAt(tape, at))) return false;
        param_decode::KeySet seen;
        const std::size_t end = param_json::closingOf(tape, at);
        for (std::size_t keyAt = at + 1; keyAt < end;
             keyAt = param_json::afterValue(tape, keyAt + 1)) {
            const std::string_view key = param_json::stringAt(tape, keyAt);
            if (!seen.insert(key)) [[unlikely]] {
                path_.addKey(key);
                return fail("repeated key");
            }
            if (!checkValue(tape, keyAt + 1, depth)) [[unlikely]] {
                path_.addKey(key);
                return false;
            }
        }
        return true;
    }
    // The depth passed in is the array's own, already raised by checkValue; its children are
    // checked with the same number and raise it themselves if they are containers.
    bool checkArray(const Tape& tape, std::size_t at, std::uint32_t depth) {
        if (!enter(depth, param_json::countAt(tape, at))) return false;
        const std::size_t end = param_json::closingOf(tape, at);
        std::size_t index = 0;
        for (std::size_t child = at + 1; child < end; child = param_json::afterValue(tape, child)) {
            if (!checkValue(tape, child, depth)) [[unlikely]] {
                path_.addIndex(index);
                return false;
            }
            ++index;
        }
        return true;
    }
    // Inlined into the container walks: most values are scalars and cost one test.
    [[gnu::always_inline]] bool checkValue(const Tape& tape, std::size_t at, std::uint32_t depth) {
        switch (typeAt(tape, at)) {
            case '{':
                return checkObject(tape, at, depth + 1);
            case '[':
                return checkArray(tape, at, depth + 1);
            // The tape uses 'u' only for integers above 9223372036854775807; a smaller positive
            // integer is an 'l'.
            case 'u':
                return fail("integer beyond the 64-bit signed range");
            default:
                return true;  // a signed integer, real, string, bool or null
        }
    }

    /// "key:kind" -> key and kind; a key without a colon is plain.
    bool splitAnnotation(std::string_view& key, std::optional<ParamKind>& forced) {
        // The last colon splits, so a name may hold colons itself: "a:b:K" gives the key "a:b" and
        // the kind name "K". In an annotated text a key with a colon must therefore end in a known
        // kind name. When it does not, the path gets the whole key, because the name has not been
        // cut yet.
        const std::size_t colon = key.rfind(':');
        if (colon == std::string_view::npos) return true;
        forced = paramKindFromName(key.substr(colon + 1));
        if (!forced) {
            path_.addKey(key);
            return fail("unknown kind annotation");
        }
        key = key.substr(0, colon);
        return true;
    }

    /// Filled where it lives.
    template <class Container>
    bool nested(const Tape& tape, std::size_t at, ParamValue& out, std::uint32_t depth) {
        // An empty container is placed in out first and then filled through the reference that
        // adopt returns, so a finished subtree is not moved up level by level. The depth grows
        // here, so fill can check the number it is given as its own.
        return fill(tape, at, arena_.adopt(ParamValueAccess::emplace<Container>(out)), depth + 1);
    }

    // Length alone picks the kind, measured in bytes and not characters: a text of exactly
    // kShortTextMaxBytes is still short, and one byte more makes it a LongText.
    void plainText(ParamValue& out, std::string_view text) {
        arena_.noteText(text);
        if (text.size() > kShortTextMaxBytes) {
            ParamValueAccess::emplace<LongText>(out, LongText{std::string(text)});
        } else {
            ParamValueAccess::emplaceText(out, text);
        }
    }

    // The plain typing rule.
    bool plainValue(const Tape& tape, std::size_t at, ParamValue& out, std::uint32_t depth) {
        // Returns from each known type; a refusal leaves only a message, and the caller adds the
        // key or index to the path.
        switch (typeAt(tape, at)) {
            case '{':
                return nested<ParamObject>(tape, at, out, depth);
            case '[':
                return nested<ParamArray>(tape, at, out, depth);
            case 'l': {
                const std::int64_t value = param_json::integerAt(tape, at);
                // The narrower kind is used whenever the value fits: 2147483647 is stored in 32
                // bits, 2147483648 in 64. The kind thus depends on the value, so readers of a
                // field may meet either.
                if (std::in_range<std::int32_t>(value)) {
                    ParamValueAccess::emplace<std::int32_t>(out, static_cast<std::int32_t>(value));
                } else {
                    ParamValueAccess::emplace<std::int64_t>(out, value);
                }
                return true;
            }
            case 'u':
                return fail("integer beyond the 64-bit signed range");
            case 'd':
                ParamValueAccess::emplace<double>(out, param_json::realAt(tape, at));
                return true;
            case '"':
                plainText(out, param_json::stringAt(tape, at));
                return true;
            case 't':
                ParamValueAccess::emplace<bool>(out, true);
                return true;
            case 'f':
                ParamValueAccess::emplace<bool>(out, false);
                return true;
            case 'n':
                out = ParamValue();
                return true;
        }
        return fail("unknown JSON value");
    }

    // Scalars of a forced kind.
    template <std::integral Integer>  // bool takes its own overload below
    bool scalar(const Tape& tape, std::size_t at, Integer& out) {
        // Only 'l' passes, so 1.0 is refused for an integer kind although its value is whole. An
        // integer above the signed 64-bit range is refused here as well, with this message.
        if (typeAt(tape, at) != 'l') return fail("not an integer of the annotated kind");
        const std::int64_t value = param_json::integerAt(tape, at);
        // The comparison is made in 64 bits before narrowing, so nothing wraps: for a byte, 255 is
        // accepted while 256 and -1 are refused.
        if (value < std::numeric_limits<Integer>::min() ||
            value > std::numeric_limits<Integer>::max()) {
            return fail("integer out of range for the annotated kind");
        }
        out = static_cast<Integer>(value);
        return true;
    }
    // A real kind also accepts a number written as an integer. Beyond 2^53 the conversion rounds:
    // 9007199254740993 becomes 9007199254740992.
    bool scalar(const Tape& tape, std::size_t at, double& out) {
        const char type = typeAt(tape, at);
        if (type == 'l') {
            out = static_cast<double>(param_json::integerAt(tape, at));
            return true;
        }
        if (type != 'd') return fail("not a number");
        out = param_json::realAt(tape, at);
        return true;
    }
    bool scalar(const Tape& tape, std::size_t at, float& out) {
        double wide = 0;
        if (!scalar(tape, at, wide)) return false;
        // This must come before the cast, because converting a double outside the float range is
        // undefined behaviour. 1e39 is refused, while a number with more digits than a float can
        // hold is simply rounded.
        if (std::fabs(wide) > FLT_MAX) return fail("number out of float range");
        out = static_cast<float>(wide);
        return true;
    }
    bool scalar(const Tape& tape, std::size_t at, bool& out) {
        const char type = typeAt(tape, at);
        if (type != 't' && type != 'f') return fail("not true or false");
        out = type == 't';
        return true;
    }
    bool scalar(const Tape& tape, std::size_t at, std::string& out) {
        if (typeAt(tape, at) != '"') return fail("not a string");
        out.assign(param_json::stringAt(tape, at));
        arena_.noteText(out);
        return true;
    }

    // Reads into a local, so out changes only when the value is accepted. Emplacing by T fixes the
    // stored kind: an annotated byte stays a byte and does not become a 32-bit integer.
    template <class T>
    bool forcedScalar(const Tape& tape, std::size_t at, ParamValue& out) {
        T value{};
        if (!scalar(tape, at, value)) return false;
        ParamValueAccess::emplace<T>(out, std::move(value));
        return true;
    }

    // Every element must pass scalar for T, so a null or a nested container is refused. The vector
    // is built apart from out and moved in once it is complete.
    template <class T>
    bool forcedArray(const Tape& tape, std::size_t at, ParamValue& out, std::uint32_t depth) {
        if (typeAt(tape, at) != '[') return fail("not an array");
        const std::size_t size = param_json::countAt(tape, at);
        // The array counts as a level of its own, hence depth + 1, the same number that nested
        // would hand to fill. This keeps the limits equal for annotated and plain arrays.
        if (!enter(depth + 1, size)) return false;
        ParamVector<T> values(arena_.borrowed<T>());
        values.reserve(size);
        const std::size_t end = param_json::closingOf(tape, at);
        std::size_t index = 0;
        for (std::size_t child = at + 1; child < end; child = param_json::afterValue(tape, child)) {
            T value{};
            if (!scalar(tape, child, value)) {
                // Only the index is added here; the fill that asked for this value adds the key
                // after it.
                path_.addIndex(index);
                return false;
            }
            values.push_back(std::move(value));
            ++index;
        }
        ParamValueAccess::emplace<ParamVector<T>>(out, std::move(values));
        return true;
    }

    // Picks the reader by the annotated kind, and that reader then demands a matching JSON type.
    // The return after the switch catches a kind value that no case lists.
    bool forcedValue(const Tape& tape, std::size_t at, ParamKind kind, ParamValue& out,
                     std::uint32_t depth) {
        switch (kind) {
            case ParamKind::Null:
                if (typeAt(tape, at) != 'n') return fail("not null");
                out = ParamValue();
                return true;
            case ParamKind::Bool:
                return forcedScalar<bool>(tape, at, out);
            case ParamKind::Byte:
                return forcedScalar<std::uint8_t>(tape, at, out);
            case ParamKind::Short:
                return forcedScalar<std::int16_t>(tape, at, out);
            case ParamKind::Int:
                return forcedScalar<std::int32_t>(tape, at, out);
            case ParamKind::Long:
                return forcedScalar<std::int64_t>(tape, at, out);
            case ParamKind::Float:
                return forcedScalar<float>(tape, at, out);
            case ParamKind::Double:
                return forcedScalar<double>(tape, at, out);
            case ParamKind::Text: {
                std::string text;
                if (!scalar(tape, at, text)) return false;
                // The plain rule would turn such a text into a LongText; here the annotation fixed
                // the kind, so it is refused.
                if (text.size() > kShortTextMaxBytes)
                    return fail("too long for the short text kind");
                ParamValueAccess::emplace<std::string>(out, std::move(text));
                return true;
            }
            case ParamKind::LongText: {
                std::string text;
                if (!scalar(tape, at, text)) return false;
                // There is no length test, so a short string can be kept as LongText, which the
                // plain rule would not do.
                ParamValueAccess::emplace<LongText>(out, LongText{std::move(text)});
                return true;
            }
            case ParamKind::BoolArray:
                return forcedArray<bool>(tape, at, out, depth);
            case ParamKind::ByteArray:
                return forcedArray<std::uint8_t>(tape, at, out, depth);
            case ParamKind::ShortArray:
                return forcedArray<std::int16_t>(tape, at, out, depth);
            case ParamKind::IntArray:
                return forcedArray<std::int32_t>(tape, at, out, depth);
            case ParamKind::LongArray:
                return forcedArray<std::int64_t>(tape, at, out, depth);
            case ParamKind::FloatArray:
                return forcedArray<float>(tape, at, out, depth);
            case ParamKind::DoubleArray:
                return forcedArray<double>(tape, at, out, depth);
            case ParamKind::TextArray:
                return forcedArray<std::string>(tape, at, out, depth);
            case ParamKind::Object:
                return nested<ParamObject>(tape, at, out, depth);
            case ParamKind::Array:
                return nested<ParamArray>(tape, at, out, depth);
        }
        return fail("unknown kind annotation");
    }

    // Held by reference, so the limits must outlive the reader. The callers in this file use the
    // reader as a temporary within one expression, which also keeps a ParamLimits{} argument alive
    // long enough.
    const ParamLimits& limits_;
    const bool annotated_;
    param_decode::TreeArena arena_;
    param_decode::FailurePath path_;
    // Sum of the sizes of the containers entered so far in the document, which enter compares with
    // maxTotalValues.
    std::uint64_t totalValues_ = 0;
    // An owned copy, because some messages are temporaries, such as the parser's error text built
    // in parseText.
    std::string message_;
};

}  // namespace

std::string ParamObject::toJson() const {
    std::string out;
    writeObject(out, *this);
    return out;
}

std::string ParamArray::toJson() const {
    std::string out;
    writeArray(out, *this);
    return out;
}

std::optional<ParamObject> ParamObject::fromJson(std::string_view text, std::string* error) {
    return fromJson(text, ParamLimits{}, error);
}
std::optional<ParamObject> ParamObject::fromJson(std::string_view text, const ParamLimits& limits,
                                                 std::string* error) {
    // Reads without annotations, so a colon in a key is an ordinary character here.
    return JsonReader(limits, false).read<ParamObject>(text, error);
}
std::optional<ParamObject> ParamObject::fromAnnotatedJson(std::string_view text,
                                                          std::string* error) {
    // With annotations on, the part after the last colon of each key is taken as a kind, at every
    // level of the tree.
    return JsonReader(ParamLimits{}, true).read<ParamObject>(text, error);
}

// A text marked as padded is parsed where it lies, and simdjson may read that many bytes past its
// end. A smaller padding would let it read outside the buffer.
static_assert(PaddedJsonText::kPadding >= simdjson::SIMDJSON_PADDING);

// Kept on the heap so that its address does not change: tape points to shapes, and the objects
// handed out point to tape. Moving the document moves only the pointer to this struct, and those
// objects stay valid.
struct ParamJsonDocument::Parsed {
    ParamJsonParser parser;
    param_json::KeyShapes shapes;
    param_json::Tape tape;
};

ParamJsonDocument::ParamJsonDocument(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}
ParamJsonDocument::ParamJsonDocument(ParamJsonDocument&&) noexcept = default;
ParamJsonDocument& ParamJsonDocument::operator=(ParamJsonDocument&&) noexcept = default;
// The destructor and the moves are defined here because deleting Parsed through unique_ptr needs
// the complete type.
ParamJsonDocument::~ParamJsonDocument() = default;

// The result points into this document, so the document has to outlive it. A moved-from document
// has no parsed data and must not be asked for its root.
ParamJsonObject ParamJsonDocument::root() const {
    return ParamJsonObject(&parsed_->tape, 1);  // word 0 opens the tape, word 1 is the root
}

std::optional<ParamJsonDocument> ParamJsonDocument::parse(std::string_view text,
                                                          std::string* error) {
    return parse(text, ParamLimits{}, error);
}
std::optional<ParamJsonDocument> ParamJsonDocument::parse(std::string_view text,
                                                          const ParamLimits& limits,
                                                          std::string* error) {
    return parseChecked(text, false, limits, true, error);
}
std::optional<ParamJsonDocument> ParamJsonDocument::parse(const PaddedJsonText& text,
                                                          std::string* error) {
    return parseChecked(text.text(), text.padded(), ParamLimits{}, true, error);
}
// Passes checked as false, which skips the walk over the values. Syntax, input size and the kind
// of the root are still checked here, but the depth, container and total limits are not. Repeated
// keys and integers beyond the signed range come up later, as a ParamJsonError thrown when the
// shape of the object holding them is worked out.
std::optional<ParamJsonDocument> ParamJsonDocument::parseBuiltIn(const PaddedJsonText& text,
                                                                 std::string* error) {
    return parseChecked(text.text(), text.padded(), ParamLimits{}, false, error);
}

std::optional<ParamJsonDocument> ParamJsonDocument::parseChecked(std::string_view text, bool padded,
                                                                 const ParamLimits& limits,
                                                                 bool checked, std::string* error) {
    auto parsed = std::make_unique<Parsed>();
    if (!JsonReader(limits, false).check(parsed->parser.get(), text, padded, checked, error)) {
        return std::nullopt;
    }
    const dom::document& document = parsed->parser.get().doc;
    // Set only after a successful parse, when the parser's buffers hold this text. The checked
    // flag travels with the tape so that later lookups know whether they still have to look for
    // refusals.
    parsed->tape = {document.tape.get(), document.string_buf.get(), &parsed->shapes, checked};
    return ParamJsonDocument(std::move(parsed));
}

std::optional<ParamArray> ParamArray::fromJson(std::string_view text, std::string* error) {
    return fromJson(text, ParamLimits{}, error);
}
std::optional<ParamArray> ParamArray::fromJson(std::string_view text, const ParamLimits& limits,
                                               std::string* error) {
    // Only an array root is accepted: {} fails with "not an array".
    return JsonReader(limits, false).read<ParamArray>(text, error);
}
std::optional<ParamArray> ParamArray::fromAnnotatedJson(std::string_view text, std::string* error) {
    // The elements of the root follow the plain rule; annotations take effect on the keys of
    // objects inside it.
    return JsonReader(ParamLimits{}, true).read<ParamArray>(text, error);
}

}  // namespace engine
