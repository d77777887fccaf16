// Reads of ParamJsonObject and ParamJsonArray straight from simdjson's tape (its layout in
// ParamJsonTape.h). The document was checked at parse, so every word is well formed and no
// integer is beyond the signed 64-bit range.

#include "platform/net/ParamJsonView.h"

#include <cstring>
#include <utility>

#include "platform/core/Assert.h"
#include "platform/net/ParamFormat.h"
#include "platform/net/ParamJsonShapes.h"
#include "platform/net/ParamJsonTape.h"
#include "platform/net/ParamObject.h"
#include "platform/net/ParamRead.h"

namespace engine {
namespace {

using param_json::afterValue;
using param_json::closingOf;
using param_json::countAt;
using param_json::integerAt;
using param_json::KeyProbe;
using param_json::realAt;
using param_json::stringAt;
using param_json::Tape;
using param_json::typeAt;
using param_read::Site;

/// The kind fromJson would store for the value at `at`.
ParamKind kindAt(const Tape& tape, std::size_t at) {
    switch (typeAt(tape, at)) {
        case '{':
            return ParamKind::Object;
        case '[':
            return ParamKind::Array;
        case 'l':
            // The range test splits one tape type into two kinds: 2147483647 is an Int, 2147483648
            // a Long.
            return std::in_range<std::int32_t>(integerAt(tape, at)) ? ParamKind::Int
                                                                    : ParamKind::Long;
        // A real stays a Double even when its value is whole, so 3.0 and 3 have different kinds.
        case 'd':
            return ParamKind::Double;
        case '"':
            // The limit counts bytes, not characters, and a text of exactly kShortTextMaxBytes is
            // still Text.
            return stringAt(tape, at).size() > kShortTextMaxBytes ? ParamKind::LongText
                                                                  : ParamKind::Text;
        case 't':
        case 'f':
            return ParamKind::Bool;
        // Besides a JSON null this takes a closing word, which ParamJsonArray::at hands over for
        // an index out of range.
        default:
            return ParamKind::Null;
    }
}

// Readers: the value at a tape index through the strict rule (ParamRead.h) as it applies to
// the kinds fromJson stores, or nullopt when refused. JSON gives no byte, short or float
// kind, so the byte and short getters refuse every value and the float getter takes reals.
std::optional<bool> boolAt(const Tape& tape, std::size_t at) {
    const char type = typeAt(tape, at);
    if (type == 't') return true;
    if (type == 'f') return false;
    return std::nullopt;
}
// It has the signature of the other readers, so byte and short reads take the same paths as the
// rest: an absent key still gets its default, and a present value fails with its kind named.
template <class T>
std::optional<T> refused(const Tape&, std::size_t) {
    return std::nullopt;
}
// The range is checked before the cast so that a wide integer is refused, not cut short:
// 3000000000 gives nullopt here and is read by longAt.
std::optional<std::int32_t> intAt(const Tape& tape, std::size_t at) {
    if (typeAt(tape, at) != 'l') return std::nullopt;
    const std::int64_t value = integerAt(tape, at);
    if (!std::in_range<std::int32_t>(value)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
// Takes integers of both kinds, so a 5 that kindAt calls Int reads as a long too.
std::optional<std::int64_t> longAt(const Tape& tape, std::size_t at) {
    if (typeAt(tape, at) != 'l') return std::nullopt;
    return integerAt(tape, at);
}
// Reads only the real type: 2.5 passes, while the integer 2 is refused, not converted.
std::optional<float> floatAt(const Tape& tape, std::size_t at) {
    if (typeAt(tape, at) != 'd') return std::nullopt;
    return static_cast<float>(realAt(tape, at));
}
std::optional<double> doubleAt(const Tape& tape, std::size_t at) {
    if (typeAt(tape, at) != 'd') return std::nullopt;
    return realAt(tape, at);
}
// The string is built in place from the view, so the result owns its bytes and does not depend on
// the document.
std::optional<std::string> textAt(const Tape& tape, std::size_t at) {
    if (typeAt(tape, at) != '"') return std::nullopt;
    return std::optional<std::string>(std::in_place, stringAt(tape, at));
}

// A plain function pointer type, so a reader can be a template argument of elements and a call
// argument of required. An instance of elements is itself a Reader of a vector, which lets
// required serve whole arrays.
template <class T>
using Reader = std::optional<T> (*)(const Tape&, std::size_t);

/// A JSON array is a mixed array: every element must pass the element reader.
template <class T, Reader<T> element>
std::optional<std::vector<T>> elements(const Tape& tape, std::size_t at) {
    if (typeAt(tape, at) != '[') return std::nullopt;
    std::vector<T> out;
    // The count only sizes the reservation. It has 24 bits and simdjson caps it at 16777215, so
    // the loop goes by the closing word instead.
    out.reserve(countAt(tape, at));
    const std::size_t end = closingOf(tape, at);
    // Elements differ in width, so each step asks afterValue. For [7,8] opened at word 10, 7 is at
    // 11, 8 at 13 and the closing word at 15, where the loop ends.
    for (std::size_t i = at + 1; i < end; i = afterValue(tape, i)) {
        std::optional<T> value = element(tape, i);
        // One refused element refuses the whole array; no partial vector is returned. An empty
        // array never gets here and gives an empty vector whatever the reader.
        if (!value) return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

// These are constant expressions because elements takes its reader as a template argument; the
// single-value getters pass the same constants as call arguments.
constexpr Reader<bool> kBool = boolAt;
constexpr Reader<std::uint8_t> kByte = refused<std::uint8_t>;
constexpr Reader<std::int16_t> kShort = refused<std::int16_t>;
constexpr Reader<std::int32_t> kInt = intAt;
constexpr Reader<std::int64_t> kLong = longAt;
constexpr Reader<float> kFloat = floatAt;
constexpr Reader<double> kDouble = doubleAt;
constexpr Reader<std::string> kText = textAt;

// Gives the value or fails through failKind, with no return after it, so this code relies on
// failKind not coming back.
template <class T>
T required(const Tape& tape, std::optional<std::size_t> slot, Reader<T> reader, Site site,
           std::string_view wanted) {
    if (slot) {
        if (std::optional<T> value = reader(tape, *slot)) return std::move(*value);
        // A value is there but was refused, so the failure carries the kind found. For an array
        // with a bad element that kind is Array, not the kind of the element.
        param_read::failKind(site, kindAt(tape, *slot), wanted);
    }
    // With no slot there is no kind to report; nullopt marks the key or index as absent.
    param_read::failKind(site, std::nullopt, wanted);
}

// The default covers absence only. For an int getter, a missing key gives 0, but a key holding "7"
// or null still fails through required.
template <class T>
T orDefault(const Tape& tape, std::optional<std::size_t> slot, Reader<T> reader, Site site,
            std::string_view wanted, T absent) {
    return slot ? required(tape, slot, reader, site, wanted) : std::move(absent);
}

// Absent and refused both come back as nullopt, so a caller that must tell them apart needs
// kindOf.
template <class T>
std::optional<T> optional(const Tape& tape, std::optional<std::size_t> slot, Reader<T> reader) {
    return slot ? reader(tape, *slot) : std::nullopt;
}

/// The container at the slot, or throws naming what was found.
std::size_t requiredContainer(const Tape& tape, std::optional<std::size_t> slot, char type,
                              Site site, std::string_view wanted) {
    // Only the type character is looked at; the contents are left for the view built on the
    // returned index.
    if (slot && typeAt(tape, *slot) == type) return *slot;
    param_read::failKind(site, slot ? std::optional<ParamKind>(kindAt(tape, *slot)) : std::nullopt,
                         wanted);
}

// Appends the value at the index as compact JSON, calling itself once per nested value, so the
// call depth follows the nesting of the document. It walks the tape alone and keeps the document's
// key order.
void writeJson(std::string& out, const Tape& tape, std::size_t at) {
    switch (typeAt(tape, at)) {
        case '{': {
            out += '{';
            const std::size_t end = closingOf(tape, at);
            // A key is one word, so its value stands at key + 1 and the next key just after that
            // value. For {"a":5,"b":true} opened at 20, the keys are at 21 and 24, the values at
            // 22 and 25, and the closing word at 26.
            for (std::size_t key = at + 1; key < end; key = afterValue(tape, key + 1)) {
                // Comparing with the first key's index puts commas between members only, so an
                // empty object gives {}.
                if (key != at + 1) out += ',';
                param_format::appendQuoted(out, stringAt(tape, key));
                out += ':';
                writeJson(out, tape, key + 1);
            }
            out += '}';
            return;
        }
        case '[': {
            out += '[';
            const std::size_t end = closingOf(tape, at);
            for (std::size_t i = at + 1; i < end; i = afterValue(tape, i)) {
                if (i != at + 1) out += ',';
                writeJson(out, tape, i);
            }
            out += ']';
            return;
        }
        case 'l':
            param_format::appendInteger(out, integerAt(tape, at));
            return;
        case 'd':
            // A parsed real is always finite.
            if (!param_format::appendReal(out, realAt(tape, at))) out += "null";
            return;
        case '"':
            param_format::appendQuoted(out, stringAt(tape, at));
            return;
        case 't':
            out += "true";
            return;
        case 'f':
            out += "false";
            return;
        default:
            out += "null";
            return;
    }
}

/// The key word among an object's keys [first, end) holding the probe's key, or `end`: from
/// `hint` on (keys read in order, some skipped), then from the first key up to it, for objects
/// of a document with too many key shapes to index. Keys are unique (checked), so the first
/// match is the only one.
[[gnu::noinline]] std::size_t keyAmong(const Tape& tape, const KeyProbe& probe, std::size_t first,
                                       std::size_t hint, std::size_t end) {
    // A hint equal to the end skips this loop, and the second one then covers every key.
    for (std::size_t at = hint; at < end; at = afterValue(tape, at + 1)) {
        if (probe.matches(tape, at)) return at;
    }
    // The hint stands on a key word or on the closing word, so this walk lands on it exactly. With
    // keys a, b, c, d and the hint on c, the order tried is c, d, a, b.
    for (std::size_t at = first; at < hint; at = afterValue(tape, at + 1)) {
        if (probe.matches(tape, at)) return at;
    }
    return end;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Values

ParamKind ParamJsonValue::kind() const {
    return kindAt(*tape_, index_);
}
std::optional<bool> ParamJsonValue::asBool() const {
    const char type = typeAt(*tape_, index_);
    if (type == 't') return true;
    if (type == 'f') return false;
    return std::nullopt;
}
// Covers the whole signed 64-bit range with no Int or Long split, and a real is not converted,
// even 3.0.
std::optional<std::int64_t> ParamJsonValue::asInteger() const {
    if (typeAt(*tape_, index_) != 'l') return std::nullopt;
    return integerAt(*tape_, index_);
}
std::optional<double> ParamJsonValue::asReal() const {
    if (typeAt(*tape_, index_) != 'd') return std::nullopt;
    return realAt(*tape_, index_);
}
// The view points into the document's string buffer, so it must not outlive that buffer.
std::optional<std::string_view> ParamJsonValue::asText() const {
    if (typeAt(*tape_, index_) != '"') return std::nullopt;
    return stringAt(*tape_, index_);
}
std::optional<ParamJsonObject> ParamJsonValue::asObject() const {
    if (typeAt(*tape_, index_) != '{') return std::nullopt;
    return ParamJsonObject(tape_, index_);
}
std::optional<ParamJsonArray> ParamJsonValue::asArray() const {
    if (typeAt(*tape_, index_) != '[') return std::nullopt;
    return ParamJsonArray(tape_, index_);
}

// ---------------------------------------------------------------------------------------
// Objects

std::optional<ParamJsonValue> ParamJsonObject::find(std::string_view key) const {
    // The slot is the index of the value, not of its key, so it can go straight into a
    // ParamJsonValue.
    const auto slot = slotOf(key);
    return slot ? std::optional<ParamJsonValue>(ParamJsonValue(tape_, *slot)) : std::nullopt;
}

std::optional<ParamJsonValue> ParamJsonObject::findIgnoringCase(std::string_view key) const {
    checkBeforeRead();
    // Both ways give the first match in document order, since shape positions follow that order.
    // With "ID" before "id", looking for "Id" finds "ID".
    if (shape_) {
        const std::size_t position = shape_->findIgnoringCase(key);
        if (position == param_json::KeyShape::npos) return std::nullopt;
        // keyAtPosition also moves the read position, so a following read in order goes on from
        // here. The scan below leaves it alone.
        return ParamJsonValue(tape_, keyAtPosition(position) + 1);
    }
    const std::size_t end = closingOf(*tape_, index_);
    for (std::size_t at = index_ + 1; at < end; at = afterValue(*tape_, at + 1)) {
        if (param_json::equalIgnoringCase(stringAt(*tape_, at), key))
            return ParamJsonValue(tape_, at + 1);
    }
    return std::nullopt;
}

// An exact key wins even when a differently cased one comes first: for {"ID":1,"id":2} and the key
// "id" this gives 2, where findIgnoringCase gives 1.
std::optional<ParamJsonValue> ParamJsonObject::findPreferringExact(std::string_view key) const {
    if (const auto slot = slotOf(key)) return ParamJsonValue(tape_, *slot);
    return findIgnoringCase(key);
}

// The shape may come back null when the document has too many; matched_ is set all the same, so
// slotOrZero does not ask again on each miss. If shapeOf throws, matched_ stays false and a later
// call tries again.
void ParamJsonObject::match() const {
    shape_ = tape_->shapes->shapeOf(*tape_, index_);
    matched_ = true;
}

// Turns a position in the shape into this object's own key word. Values differ in width from row
// to row, so the shape can't hold word indexes and the values between must be stepped over. The
// position must be below the shape's size.
std::size_t ParamJsonObject::keyAtPosition(std::size_t position) const {
    std::size_t at = hint_;
    std::size_t from = hintPosition_;
    // The tape is walked forwards only, so a key before the hint is reached from the first key.
    // With hintPosition_ at 5, position 7 takes two steps from the hint and position 2 takes two
    // from the start.
    if (position < from) {
        at = index_ + 1;
        from = 0;
    }
    for (; from < position; ++from) at = afterValue(*tape_, at + 1);
    // These three fields move together: last_ is the key just found, hint_ the word after its
    // value, and hintPosition_ the position of hint_. After the last key, hint_ is the closing
    // word and hintPosition_ equals the number of keys.
    last_ = at;
    hint_ = afterValue(*tape_, at + 1);
    hintPosition_ = position + 1;
    return at;
}

// Returns the index of the value, or 0 when the key is absent. 0 can't be a real answer, as a
// value stands at least two words past its object's opening word. Needs shape_ to be set.
std::size_t ParamJsonObject::slotInShape(std::string_view key) const {
    const param_json::KeyShape& shape = *shape_;
    // The shape holds this object's keys: the compares read the shape's copy, which every row
    // of the table shares, instead of each row's own text.
    if (hintPosition_ < shape.size() && shape.keyIs(hintPosition_, key)) {
        // last_ must take the old hint before the hint moves on, since the result is counted from
        // last_.
        last_ = hint_;
        hint_ = afterValue(*tape_, hint_ + 1);
        ++hintPosition_;
        return last_ + 1;
    }
    // last_ stands just before the hint, or on the first key when nothing was read yet.
    const std::size_t lastPosition = hintPosition_ == 0 ? 0 : hintPosition_ - 1;
    // The size test keeps an empty object from reading position 0 of an empty key list.
    if (shape.size() > 0 && shape.keyIs(lastPosition, key)) return last_ + 1;
    // Reached when the key is neither the next one nor the last one read. An absent key leaves the
    // read position where it was.
    const std::size_t position = shape.find(key);
    if (position == param_json::KeyShape::npos) return 0;
    return keyAtPosition(position) + 1;
}

// The look-up behind the keyed getters. It tries the next key, then the last one read, and only
// then turns to the shape, with a plain scan when there is none. Though const, it moves the view's
// read position, so the order of reads changes the cost but not the result.
std::size_t ParamJsonObject::slotOrZero(std::string_view key) const {
    checkBeforeRead();
    // With the shape known, no probe is built; the compares use the shape's keys.
    if (shape_) return slotInShape(key);
    const Tape& tape = *tape_;
    const KeyProbe probe(key);
    const std::size_t end = closingOf(tape, index_);
    // Keys are mostly read in document order, or one key twice: one compare settles those.
    if (hint_ < end && probe.matches(tape, hint_)) {
        // hint_ < end was tested first because after the last key the hint is the closing word,
        // whose payload is not a string offset.
        last_ = hint_;
        hint_ = afterValue(tape, hint_ + 1);
        // Kept in step with hint_ even before there is a shape, so that once match finds one,
        // slotInShape can start from this place.
        ++hintPosition_;
        return last_ + 1;
    }
    // In an empty object the first key's place is the closing word, so this bound keeps the probe
    // off it too.
    if (last_ < end && probe.matches(tape, last_)) return last_ + 1;
    // Matching waits until both guesses have missed, so reads in document order don't bring it
    // about here.
    if (!matched_) match();
    if (!shape_) [[unlikely]] {
        const std::size_t at = keyAmong(tape, probe, index_ + 1, hint_, end);
        if (at == end) return 0;
        // hintPosition_ is not updated: only the shape paths read it, and this object has no
        // shape.
        last_ = at;
        hint_ = afterValue(tape, at + 1);
        return at + 1;
    }
    return slotInShape(key);
}

std::size_t ParamJsonObject::size() const {
    return countAt(*tape_, index_);
}

// An absent key gives nullopt, while a key holding null gives ParamKind::Null.
std::optional<ParamKind> ParamJsonObject::kindOf(std::string_view key) const {
    const auto slot = slotOf(key);
    return slot ? std::optional<ParamKind>(kindAt(*tape_, *slot)) : std::nullopt;
}

// The keys come in document order as views into the document's string buffer; only the vector is
// new.
std::vector<std::string_view> ParamJsonObject::keys() const {
    checkBeforeRead();
    std::vector<std::string_view> out;
    out.reserve(size());
    const std::size_t end = closingOf(*tape_, index_);
    for (std::size_t at = index_ + 1; at < end; at = afterValue(*tape_, at + 1))
        out.push_back(stringAt(*tape_, at));
    return out;
}

bool ParamJsonObject::getBool(std::string_view key) const {
    return orDefault(*tape_, slotOf(key), kBool, Site::ofKey(key), "bool", false);
}
std::uint8_t ParamJsonObject::getByte(std::string_view key) const {
    // The type is spelled out because the literal 0 is an int and would not agree with the type
    // taken from the reader.
    return orDefault<std::uint8_t>(*tape_, slotOf(key), kByte, Site::ofKey(key), "byte", 0);
}
std::int16_t ParamJsonObject::getShort(std::string_view key) const {
    return orDefault<std::int16_t>(*tape_, slotOf(key), kShort, Site::ofKey(key), "short", 0);
}
std::int32_t ParamJsonObject::getInt(std::string_view key) const {
    return orDefault<std::int32_t>(*tape_, slotOf(key), kInt, Site::ofKey(key), "int", 0);
}
// Unlike getInt, there is no default: a missing key fails here, where getInt gives 0.
std::int64_t ParamJsonObject::getLong(std::string_view key) const {
    return required(*tape_, slotOf(key), kLong, Site::ofKey(key), "long");
}
float ParamJsonObject::getFloat(std::string_view key) const {
    return orDefault(*tape_, slotOf(key), kFloat, Site::ofKey(key), "float", 0.0f);
}
double ParamJsonObject::getDouble(std::string_view key) const {
    return orDefault(*tape_, slotOf(key), kDouble, Site::ofKey(key), "double", 0.0);
}
std::string ParamJsonObject::getText(std::string_view key) const {
    // As orDefault with kText, but the text is made once, in the returned string.
    const auto slot = slotOf(key);
    // Only a missing key gives the empty string; a key holding null fails below like any other
    // kind.
    if (!slot) return std::string();
    if (typeAt(*tape_, *slot) != '"')
        param_read::failKind(Site::ofKey(key), kindAt(*tape_, *slot), "text");
    return std::string(stringAt(*tape_, *slot));
}

// A missing key fails too, as there is no empty object to fall back on. The returned view shares
// this one's tape.
ParamJsonObject ParamJsonObject::getObject(std::string_view key) const {
    return {tape_, requiredContainer(*tape_, slotOf(key), '{', Site::ofKey(key), "object")};
}
ParamJsonArray ParamJsonObject::getArray(std::string_view key) const {
    return {tape_, requiredContainer(*tape_, slotOf(key), '[', Site::ofKey(key), "array")};
}

// The array getters go through required, so a missing key fails and does not read as an empty
// array.
std::vector<bool> ParamJsonObject::getBoolArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<bool, kBool>, Site::ofKey(key), "boolArray");
}
// Since kByte refuses every element, only an empty array succeeds: [] gives an empty vector and
// [1] fails. getShortArray behaves the same way.
std::vector<std::uint8_t> ParamJsonObject::getByteArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<std::uint8_t, kByte>, Site::ofKey(key),
                    "byteArray");
}
std::vector<std::int16_t> ParamJsonObject::getShortArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<std::int16_t, kShort>, Site::ofKey(key),
                    "shortArray");
}
// Each element must fit 32 bits: [1,3000000000] fails here and is read by getLongArray.
std::vector<std::int32_t> ParamJsonObject::getIntArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<std::int32_t, kInt>, Site::ofKey(key),
                    "intArray");
}
std::vector<std::int64_t> ParamJsonObject::getLongArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<std::int64_t, kLong>, Site::ofKey(key),
                    "longArray");
}
// Every element must be written as a real: [1.0,2.5] passes, but [1,2.5] fails on its first
// element. getDoubleArray has the same rule.
std::vector<float> ParamJsonObject::getFloatArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<float, kFloat>, Site::ofKey(key), "floatArray");
}
std::vector<double> ParamJsonObject::getDoubleArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<double, kDouble>, Site::ofKey(key),
                    "doubleArray");
}
std::vector<std::string> ParamJsonObject::getTextArray(std::string_view key) const {
    return required(*tape_, slotOf(key), elements<std::string, kText>, Site::ofKey(key),
                    "textArray");
}

std::optional<bool> ParamJsonObject::tryGetBool(std::string_view key) const {
    return optional(*tape_, slotOf(key), kBool);
}
// An integer too wide for 32 bits gives nullopt, just as a missing key does; tryGetLong reads it.
std::optional<std::int32_t> ParamJsonObject::tryGetInt(std::string_view key) const {
    return optional(*tape_, slotOf(key), kInt);
}
std::optional<std::int64_t> ParamJsonObject::tryGetLong(std::string_view key) const {
    return optional(*tape_, slotOf(key), kLong);
}
std::optional<float> ParamJsonObject::tryGetFloat(std::string_view key) const {
    return optional(*tape_, slotOf(key), kFloat);
}
std::optional<double> ParamJsonObject::tryGetDouble(std::string_view key) const {
    return optional(*tape_, slotOf(key), kDouble);
}
// Checks the type itself and does not use kText, which would copy; the view is tied to the
// document's string buffer.
std::optional<std::string_view> ParamJsonObject::tryGetText(std::string_view key) const {
    const auto slot = slotOf(key);
    if (!slot || typeAt(*tape_, *slot) != '"') return std::nullopt;
    return stringAt(*tape_, *slot);
}
std::optional<ParamJsonObject> ParamJsonObject::tryGetObject(std::string_view key) const {
    const auto slot = slotOf(key);
    if (!slot || typeAt(*tape_, *slot) != '{') return std::nullopt;
    return ParamJsonObject(tape_, *slot);
}
std::optional<ParamJsonArray> ParamJsonObject::tryGetArray(std::string_view key) const {
    const auto slot = slotOf(key);
    if (!slot || typeAt(*tape_, *slot) != '[') return std::nullopt;
    return ParamJsonArray(tape_, *slot);
}

// Starts at the object's opening word and leaves the read position alone. The cost grows with
// everything nested below.
std::string ParamJsonObject::toJson() const {
    std::string out;
    writeJson(out, *tape_, index_);
    return out;
}

// Goes through JSON text, so the kinds are those fromJson stores. If fromJson gives nothing, the
// result is an empty ParamObject.
ParamObject ParamJsonObject::toParamObject() const {
    // The text writes every value so that it reads back to the same kind.
    return ParamObject::fromJson(toJson()).value_or(ParamObject());
}

// ---------------------------------------------------------------------------------------
// Arrays

std::optional<std::size_t> ParamJsonArray::slotOf(std::size_t index) const {
    if (index >= size()) return std::nullopt;
    // The cursor only steps forwards, so an earlier index starts again from the first element:
    // after index 9, asking for 4 walks four values from the start.
    if (index < cursorIndex_) {
        cursorIndex_ = 0;
        cursorSlot_ = index_ + 1;
    }
    // cursorIndex_ and cursorSlot_ must advance together. Reading 0, 1, 2 and so on steps over one
    // value a time, which keeps a loop over the array linear.
    for (; cursorIndex_ < index; ++cursorIndex_) cursorSlot_ = afterValue(*tape_, cursorSlot_);
    return cursorSlot_;
}

std::size_t ParamJsonArray::size() const {
    return countAt(*tape_, index_);
}

// An index out of range and an element holding null both give Null; compare with size() to tell
// them apart.
ParamKind ParamJsonArray::kindOf(std::size_t index) const {
    const auto slot = slotOf(index);
    return slot ? kindAt(*tape_, *slot) : ParamKind::Null;
}

// The fallback to the closing word keeps the view inside the tape. Its type character fits none of
// the as-methods, so each of them gives nullopt.
ParamJsonValue ParamJsonArray::at(std::size_t index) const {
    const auto slot = slotOf(index);
    ENGINE_ASSERT(slot.has_value(), "ParamJsonArray::at index out of range");
    // Out of range reads as the array's closing word, which reads as null.
    return ParamJsonValue(tape_, slot.value_or(closingOf(*tape_, index_)));
}

// Array getters have no defaults: an index out of range fails, where the object's getBool gives
// false for a missing key.
bool ParamJsonArray::getBool(std::size_t index) const {
    return required(*tape_, slotOf(index), kBool, Site::ofIndex(index), "bool");
}
std::int32_t ParamJsonArray::getInt(std::size_t index) const {
    return required(*tape_, slotOf(index), kInt, Site::ofIndex(index), "int");
}
std::int64_t ParamJsonArray::getLong(std::size_t index) const {
    return required(*tape_, slotOf(index), kLong, Site::ofIndex(index), "long");
}
float ParamJsonArray::getFloat(std::size_t index) const {
    return required(*tape_, slotOf(index), kFloat, Site::ofIndex(index), "float");
}
double ParamJsonArray::getDouble(std::size_t index) const {
    return required(*tape_, slotOf(index), kDouble, Site::ofIndex(index), "double");
}
std::string ParamJsonArray::getText(std::size_t index) const {
    return required(*tape_, slotOf(index), kText, Site::ofIndex(index), "text");
}
ParamJsonObject ParamJsonArray::getObject(std::size_t index) const {
    return {tape_, requiredContainer(*tape_, slotOf(index), '{', Site::ofIndex(index), "object")};
}
ParamJsonArray ParamJsonArray::getArray(std::size_t index) const {
    return {tape_, requiredContainer(*tape_, slotOf(index), '[', Site::ofIndex(index), "array")};
}
// Reads an element that is itself an array: for [[1,2],[3]], index 1 gives a vector holding 3.
std::vector<std::int32_t> ParamJsonArray::getIntArray(std::size_t index) const {
    return required(*tape_, slotOf(index), elements<std::int32_t, kInt>, Site::ofIndex(index),
                    "intArray");
}
std::vector<std::string> ParamJsonArray::getTextArray(std::size_t index) const {
    return required(*tape_, slotOf(index), elements<std::string, kText>, Site::ofIndex(index),
                    "textArray");
}

// Out of range, not an integer and too wide for 32 bits all give nullopt.
std::optional<std::int32_t> ParamJsonArray::tryGetInt(std::size_t index) const {
    return optional(*tape_, slotOf(index), kInt);
}
std::optional<std::string_view> ParamJsonArray::tryGetText(std::size_t index) const {
    const auto slot = slotOf(index);
    if (!slot || typeAt(*tape_, *slot) != '"') return std::nullopt;
    return stringAt(*tape_, *slot);
}
// The new view shares the tape and starts at the element's opening word, so its reads don't move
// this array's cursor.
std::optional<ParamJsonObject> ParamJsonArray::tryGetObject(std::size_t index) const {
    const auto slot = slotOf(index);
    if (!slot || typeAt(*tape_, *slot) != '{') return std::nullopt;
    return ParamJsonObject(tape_, *slot);
}

std::string ParamJsonArray::toJson() const {
    std::string out;
    writeJson(out, *tape_, index_);
    return out;
}

}  // namespace engine
