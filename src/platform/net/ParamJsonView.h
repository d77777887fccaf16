#pragma once
// A parsed JSON text read by the parameter-object typing rule without building a ParamObject
// tree: for data read once into records (the configuration tables). ParamJsonDocument owns the
// parse; ParamJsonObject and ParamJsonArray are small views into it, valid while the document
// lives. They read exactly as a ParamObject made by ParamObject::fromJson from the same text
// would: the same kinds, the same getter rule (see ParamObject.h), the same ParamReadError
// texts, and the same refusals at parse (ParamJsonDocument::parse refuses what fromJson
// refuses, with the same message).
//
// Cost: a key look-up tries the key after the one found last, then that one again, then finds
// the key's position through the object's key shape (an index made once per distinct key list
// of the document) and walks to it, so reading keys in document order (or one key twice) is
// linear in the row and an absent key costs one index probe; an array view walks on from the
// element read last, so reading elements in order is linear too. Texts are copied out only by
// getText.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamValue.h"

namespace engine {

class ParamObject;
class ParamJsonObject;
class ParamJsonArray;

namespace param_json {
class KeyShape;
class KeyShapes;
/// The parsed document's words and strings (the parser's own layout; see ParamJsonView.cpp),
/// and the key shapes its objects' look-ups use.
struct Tape {
    const std::uint64_t* words = nullptr;
    const std::uint8_t* strings = nullptr;
    KeyShapes* shapes = nullptr;
    /// False for a document read without the parse-time check: each object is then checked
    /// for what that check refuses as it is first read.
    bool checked = true;
};
}  // namespace param_json

/// What the parse-time check refuses, met in a document parsed without it
/// (ParamJsonDocument::parseBuiltIn), with the same text.
class ParamJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Any one value of the document, for readers with rules of their own (records filled by
/// member name). The kind is the one fromJson would store.
class ParamJsonValue {
public:
    ParamKind kind() const;
    bool isNull() const { return kind() == ParamKind::Null; }
    std::optional<bool> asBool() const;
    /// A number written as an integer.
    std::optional<std::int64_t> asInteger() const;
    /// A number written as a real.
    std::optional<double> asReal() const;
    /// Valid while the document lives.
    std::optional<std::string_view> asText() const;
    std::optional<ParamJsonObject> asObject() const;
    std::optional<ParamJsonArray> asArray() const;

private:
    friend class ParamJsonObject;
    friend class ParamJsonArray;
    ParamJsonValue(const param_json::Tape* tape, std::size_t index) : tape_(tape), index_(index) {}

    const param_json::Tape* tape_;
    std::size_t index_;
};

class ParamJsonObject {
public:
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    bool containsKey(std::string_view key) const { return slotOf(key).has_value(); }
    std::optional<ParamKind> kindOf(std::string_view key) const;
    /// Keys in document order; the views stay valid while the document lives.
    std::vector<std::string_view> keys() const;
    /// The key's value, or nullopt when absent.
    std::optional<ParamJsonValue> find(std::string_view key) const;
    ParamJsonValue asValue() const { return ParamJsonValue(tape_, index_); }
    /// The first key equal to `key` when ASCII letters are compared without case.
    std::optional<ParamJsonValue> findIgnoringCase(std::string_view key) const;
    /// find(key), else findIgnoringCase(key), in one scan of the keys.
    std::optional<ParamJsonValue> findPreferringExact(std::string_view key) const;

    bool getBool(std::string_view key) const;
    std::uint8_t getByte(std::string_view key) const;
    std::int16_t getShort(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    std::int64_t getLong(std::string_view key) const;
    float getFloat(std::string_view key) const;
    double getDouble(std::string_view key) const;
    std::string getText(std::string_view key) const;
    ParamJsonObject getObject(std::string_view key) const;
    ParamJsonArray getArray(std::string_view key) const;
    std::vector<bool> getBoolArray(std::string_view key) const;
    std::vector<std::uint8_t> getByteArray(std::string_view key) const;
    std::vector<std::int16_t> getShortArray(std::string_view key) const;
    std::vector<std::int32_t> getIntArray(std::string_view key) const;
    std::vector<std::int64_t> getLongArray(std::string_view key) const;
    std::vector<float> getFloatArray(std::string_view key) const;
    std::vector<double> getDoubleArray(std::string_view key) const;
    std::vector<std::string> getTextArray(std::string_view key) const;

    std::optional<bool> tryGetBool(std::string_view key) const;
    std::optional<std::int32_t> tryGetInt(std::string_view key) const;
    std::optional<std::int64_t> tryGetLong(std::string_view key) const;
    std::optional<float> tryGetFloat(std::string_view key) const;
    std::optional<double> tryGetDouble(std::string_view key) const;
    /// Valid while the document lives.
    std::optional<std::string_view> tryGetText(std::string_view key) const;
    std::optional<ParamJsonObject> tryGetObject(std::string_view key) const;
    std::optional<ParamJsonArray> tryGetArray(std::string_view key) const;

    /// The same text ParamObject::toJson writes for this object.
    std::string toJson() const;
    /// The object as a tree (for dumps and callers that keep it); costs a parse.
    ParamObject toParamObject() const;

private:
    friend class ParamJsonValue;
    friend class ParamJsonArray;
    friend class ParamJsonDocument;
    ParamJsonObject(const param_json::Tape* tape, std::size_t index)
        : tape_(tape), index_(index), hint_(index + 1), last_(index + 1) {}

    /// The tape index of the key's value, or nullopt when the key is absent.
    std::optional<std::size_t> slotOf(std::string_view key) const {
        // The index comes back in a register: an optional returned through memory and read
        // back at once stalls the look-up.
        const std::size_t slot = slotOrZero(key);
        return slot != 0 ? std::optional<std::size_t>(slot) : std::nullopt;
    }
    /// slotOf, with 0 for an absent key (no value stands at word 0, which opens the tape).
    std::size_t slotOrZero(std::string_view key) const;
    /// Matches the object to its key shape, once (which checks an unchecked document's
    /// object, throwing ParamJsonError); shape_ stays null when the document indexes no more.
    void match() const;
    /// For an unchecked document, the check of this object before its first read.
    void checkBeforeRead() const {
        if (!matched_ && !tape_->checked) match();
    }
    /// slotOrZero for a matched object, through its shape's keys.
    std::size_t slotInShape(std::string_view key) const;
    /// The key word at `position`, walking on from the hint when it is not past it; becomes the
    /// key found last.
    std::size_t keyAtPosition(std::size_t position) const;

    const param_json::Tape* tape_;
    std::size_t index_;                                    // the object's opening word
    mutable std::size_t hint_;                             // the key after the one found last
    mutable std::size_t last_;                             // the key found last
    mutable std::size_t hintPosition_ = 0;                 // the hint's position among the keys
    mutable const param_json::KeyShape* shape_ = nullptr;  // null until matched
    mutable bool matched_ = false;
};

class ParamJsonArray {
public:
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    /// The element's kind; an index out of range reads as Null.
    ParamKind kindOf(std::size_t index) const;
    bool isNull(std::size_t index) const { return kindOf(index) == ParamKind::Null; }
    /// The element; the index must be in range (asserted; reads as null otherwise).
    ParamJsonValue at(std::size_t index) const;

    // Strict reads; an index out of range throws like an element of another kind.
    bool getBool(std::size_t index) const;
    std::int32_t getInt(std::size_t index) const;
    std::int64_t getLong(std::size_t index) const;
    float getFloat(std::size_t index) const;
    double getDouble(std::size_t index) const;
    std::string getText(std::size_t index) const;
    ParamJsonObject getObject(std::size_t index) const;
    ParamJsonArray getArray(std::size_t index) const;
    std::vector<std::int32_t> getIntArray(std::size_t index) const;
    std::vector<std::string> getTextArray(std::size_t index) const;

    std::optional<std::int32_t> tryGetInt(std::size_t index) const;
    std::optional<std::string_view> tryGetText(std::size_t index) const;
    std::optional<ParamJsonObject> tryGetObject(std::size_t index) const;

    std::string toJson() const;

private:
    friend class ParamJsonValue;
    friend class ParamJsonObject;
    ParamJsonArray(const param_json::Tape* tape, std::size_t index)
        : tape_(tape), index_(index), cursorIndex_(0), cursorSlot_(index + 1) {}

    /// The tape index of the element, or nullopt out of range.
    std::optional<std::size_t> slotOf(std::size_t index) const;

    const param_json::Tape* tape_;
    std::size_t index_;                // the array's opening word
    mutable std::size_t cursorIndex_;  // an element number ...
    mutable std::size_t cursorSlot_;   // ... and where it starts
};

/// A JSON text whose buffer holds kPadding readable bytes past its end, so the parser reads
/// it where it lies instead of copying it first. The string's own spare capacity serves as the
/// padding when it is that large (files::readText leaves it when asked); otherwise the text is
/// copied as any other. The string must outlive the parse only.
class PaddedJsonText {
public:
    static constexpr std::size_t kPadding = 64;

    explicit PaddedJsonText(const std::string& text)
        : text_(text), padded_(text.capacity() - text.size() >= kPadding) {}

    std::string_view text() const { return text_; }
    bool padded() const { return padded_; }

private:
    std::string_view text_;
    bool padded_;
};

class ParamJsonDocument {
public:
    /// Parses a JSON text whose root is an object, refusing exactly what ParamObject::fromJson
    /// refuses (with the same *error text).
    static std::optional<ParamJsonDocument> parse(std::string_view text,
                                                  std::string* error = nullptr);
    static std::optional<ParamJsonDocument> parse(std::string_view text, const ParamLimits& limits,
                                                  std::string* error = nullptr);
    /// As parse, without copying a padded text.
    static std::optional<ParamJsonDocument> parse(const PaddedJsonText& text,
                                                  std::string* error = nullptr);
    /// For text that ships with the program: parsed without the walk over the whole document
    /// that checks outside input against the limits. What that walk refuses besides (a
    /// repeated key, an integer beyond the 64-bit signed range) is refused as each object is
    /// first read, by a ParamJsonError with the same text; invalid JSON still fails here.
    static std::optional<ParamJsonDocument> parseBuiltIn(const PaddedJsonText& text,
                                                         std::string* error = nullptr);

    ParamJsonDocument(ParamJsonDocument&&) noexcept;
    ParamJsonDocument& operator=(ParamJsonDocument&&) noexcept;
    ~ParamJsonDocument();

    /// Valid while the document lives.
    ParamJsonObject root() const;

    struct Parsed;  // the parser that holds the tape; private to net

private:
    explicit ParamJsonDocument(std::unique_ptr<Parsed> parsed);
    static std::optional<ParamJsonDocument> parseChecked(std::string_view text, bool padded,
                                                         const ParamLimits& limits, bool checked,
                                                         std::string* error);

    std::unique_ptr<Parsed> parsed_;  // never null but after a move
};

}  // namespace engine
