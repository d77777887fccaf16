/*
 * Appends and reads the elements of a mixed-kind array. Each add method here appends one
 * ParamValue to values_, its constructor picked by the static type passed in. Reads start at find,
 * which turns an index into a pointer or null; strict getters hand that to param_read with the
 * index and expected kind, while tryGet forms report absence. References, pointers and views
 * returned by getters borrow from the array, so a later add may leave them dangling.
 */
#include "platform/net/ParamArray.h"

#include "platform/core/Assert.h"
#include "platform/net/ParamObject.h"
#include "platform/net/ParamRead.h"

namespace engine {
namespace {

using param_read::Site;

}  // namespace

// The bounds check behind the reads below. The index is unsigned, so a caller's -1 arrives as the
// largest size_t and gives nullptr like any other index past the end.
const ParamValue* ParamArray::find(std::size_t index) const {
    return index < values_.size() ? &values_[index] : nullptr;
}

ParamKind ParamArray::kindOf(std::size_t index) const {
    ENGINE_ASSERT(index < values_.size(), "ParamArray::kindOf index out of range");
    // Where the assertion lets execution go on, a missing element reads like a stored null, so
    // isNull alone cannot tell them apart; compare with size() for that.
    const ParamValue* value = find(index);
    return value ? value->kind() : ParamKind::Null;
}

const ParamValue& ParamArray::at(std::size_t index) const {
    const ParamValue* value = find(index);
    // fail must not return, since the next line dereferences value. It gets nullptr because there
    // is no element to describe.
    if (!value) param_read::fail(Site::ofIndex(index), nullptr, "any value");
    return *value;
}

void ParamArray::addNull() {
    values_.emplace_back();
}
void ParamArray::addBool(bool value) {
    values_.emplace_back(value);
}
void ParamArray::addByte(std::uint8_t value) {
    values_.emplace_back(value);
}
void ParamArray::addShort(std::int16_t value) {
    values_.emplace_back(value);
}
void ParamArray::addInt(std::int32_t value) {
    values_.emplace_back(value);
}
void ParamArray::addLong(std::int64_t value) {
    values_.emplace_back(value);
}
void ParamArray::addFloat(float value) {
    values_.emplace_back(value);
}
void ParamArray::addDouble(double value) {
    values_.emplace_back(value);
}
void ParamArray::addText(std::string value) {
    // The size is in bytes, not characters, and the limit itself still fits: a text of
    // kShortTextMaxBytes stays short, one byte more goes to addLongText. The return keeps the
    // moved-from value from being added as a second element.
    if (value.size() > kShortTextMaxBytes) {
        addLongText(std::move(value));
        return;
    }
    values_.emplace_back(std::move(value));
}
void ParamArray::addLongText(std::string value) {
    // The LongText wrapper sets this apart from the plain string that addText stores. Length is
    // not checked, so even a short text can be stored as long.
    values_.emplace_back(LongText{std::move(value)});
}
void ParamArray::addBoolArray(std::vector<bool> values) {
    // An empty vector still adds one element, so later indexes do not shift. The parameter is
    // taken by value and moved on, so a caller done with its vector can move it in.
    values_.emplace_back(storedArray(std::move(values)));
}
void ParamArray::addByteArray(std::vector<std::uint8_t> values) {
    values_.emplace_back(storedArray(std::move(values)));
}
void ParamArray::addShortArray(std::vector<std::int16_t> values) {
    values_.emplace_back(storedArray(std::move(values)));
}
void ParamArray::addIntArray(std::vector<std::int32_t> values) {
    values_.emplace_back(storedArray(std::move(values)));
}
void ParamArray::addLongArray(std::vector<std::int64_t> values) {
    values_.emplace_back(storedArray(std::move(values)));
}
void ParamArray::addFloatArray(std::vector<float> values) {
    values_.emplace_back(storedArray(std::move(values)));
}
void ParamArray::addDoubleArray(std::vector<double> values) {
    values_.emplace_back(storedArray(std::move(values)));
}
void ParamArray::addTextArray(std::vector<std::string> values) {
    values_.emplace_back(storedArray(std::move(values)));
}
// The argument is complete before values_ grows, so an object read from this same array may be
// passed: it is copied first.
void ParamArray::addObject(ParamObject value) {
    values_.emplace_back(std::move(value));
}
// Taken by value, so adding an array to itself stores a copy and makes no cycle. That copy's
// values_ lives on the heap, while an array moved in brings its allocator along.
void ParamArray::addArray(ParamArray value) {
    values_.emplace_back(std::move(value));
}

// Every element read must exist and be of an accepted kind.
bool ParamArray::getBool(std::size_t index) const {
    // find yields nullptr past the end, so a missing element and one of the wrong kind take the
    // same route into readRequired.
    return param_read::readRequired<bool>(find(index), param_read::asBool, Site::ofIndex(index),
                                          "bool");
}
std::uint8_t ParamArray::getByte(std::size_t index) const {
    return param_read::readRequired<std::uint8_t>(find(index), param_read::asByte,
                                                  Site::ofIndex(index), "byte");
}
std::int16_t ParamArray::getShort(std::size_t index) const {
    return param_read::readRequired<std::int16_t>(find(index), param_read::asShort,
                                                  Site::ofIndex(index), "short");
}
std::int32_t ParamArray::getInt(std::size_t index) const {
    return param_read::readRequired<std::int32_t>(find(index), param_read::asInt,
                                                  Site::ofIndex(index), "int");
}
float ParamArray::getFloat(std::size_t index) const {
    return param_read::readRequired<float>(find(index), param_read::asFloat, Site::ofIndex(index),
                                           "float");
}
double ParamArray::getDouble(std::size_t index) const {
    return param_read::readRequired<double>(find(index), param_read::asDouble, Site::ofIndex(index),
                                            "double");
}
std::int64_t ParamArray::getLong(std::size_t index) const {
    return param_read::readRequired<std::int64_t>(find(index), param_read::asLong,
                                                  Site::ofIndex(index), "long");
}
// The array getters return a vector of the caller's own, which may outlive this array. Each call
// builds another, so read it once before a loop.
std::vector<bool> ParamArray::getBoolArray(std::size_t index) const {
    return param_read::readRequired<std::vector<bool>>(find(index), param_read::asBoolArray,
                                                       Site::ofIndex(index), "boolArray");
}
std::vector<std::uint8_t> ParamArray::getByteArray(std::size_t index) const {
    return param_read::readRequired<std::vector<std::uint8_t>>(find(index), param_read::asByteArray,
                                                               Site::ofIndex(index), "byteArray");
}
std::vector<std::int16_t> ParamArray::getShortArray(std::size_t index) const {
    return param_read::readRequired<std::vector<std::int16_t>>(
        find(index), param_read::asShortArray, Site::ofIndex(index), "shortArray");
}
std::vector<std::int32_t> ParamArray::getIntArray(std::size_t index) const {
    return param_read::readRequired<std::vector<std::int32_t>>(find(index), param_read::asIntArray,
                                                               Site::ofIndex(index), "intArray");
}
std::vector<std::int64_t> ParamArray::getLongArray(std::size_t index) const {
    return param_read::readRequired<std::vector<std::int64_t>>(find(index), param_read::asLongArray,
                                                               Site::ofIndex(index), "longArray");
}
std::vector<float> ParamArray::getFloatArray(std::size_t index) const {
    return param_read::readRequired<std::vector<float>>(find(index), param_read::asFloatArray,
                                                        Site::ofIndex(index), "floatArray");
}
std::vector<double> ParamArray::getDoubleArray(std::size_t index) const {
    return param_read::readRequired<std::vector<double>>(find(index), param_read::asDoubleArray,
                                                         Site::ofIndex(index), "doubleArray");
}
std::vector<std::string> ParamArray::getTextArray(std::size_t index) const {
    return param_read::readRequired<std::vector<std::string>>(find(index), param_read::asTextArray,
                                                              Site::ofIndex(index), "textArray");
}
// No Site is passed, as there is no error to word: an index past the end gives nullopt, as does an
// element of a kind not accepted.
std::optional<bool> ParamArray::tryGetBool(std::size_t index) const {
    return param_read::readOptional<bool>(find(index), param_read::asBool);
}
std::optional<std::uint8_t> ParamArray::tryGetByte(std::size_t index) const {
    return param_read::readOptional<std::uint8_t>(find(index), param_read::asByte);
}
std::optional<std::int16_t> ParamArray::tryGetShort(std::size_t index) const {
    return param_read::readOptional<std::int16_t>(find(index), param_read::asShort);
}
std::optional<std::int32_t> ParamArray::tryGetInt(std::size_t index) const {
    return param_read::readOptional<std::int32_t>(find(index), param_read::asInt);
}
std::optional<std::int64_t> ParamArray::tryGetLong(std::size_t index) const {
    return param_read::readOptional<std::int64_t>(find(index), param_read::asLong);
}
std::optional<float> ParamArray::tryGetFloat(std::size_t index) const {
    return param_read::readOptional<float>(find(index), param_read::asFloat);
}
std::optional<double> ParamArray::tryGetDouble(std::size_t index) const {
    return param_read::readOptional<double>(find(index), param_read::asDouble);
}

const std::string& ParamArray::getText(std::size_t index) const {
    const ParamValue* value = find(index);
    const std::string* text = value ? param_read::asText(*value) : nullptr;
    // value is null for a missing element and set for one of another kind, so fail can tell the
    // two cases apart.
    if (!text) param_read::fail(Site::ofIndex(index), value, "text");
    return *text;
}

std::optional<std::string_view> ParamArray::tryGetText(std::size_t index) const {
    const ParamValue* value = find(index);
    const std::string* text = value ? param_read::asText(*value) : nullptr;
    // An empty text gives a present view of length zero; nullopt is left for a missing element or
    // another kind.
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

const ParamObject& ParamArray::getObject(std::size_t index) const {
    const ParamObject* object = tryGetObject(index);
    // find runs a second time only on this failing path, to give fail the element that was there,
    // or nullptr.
    if (!object) param_read::fail(Site::ofIndex(index), find(index), "object");
    return *object;
}

const ParamArray& ParamArray::getArray(std::size_t index) const {
    const ParamArray* array = tryGetArray(index);
    if (!array) param_read::fail(Site::ofIndex(index), find(index), "array");
    return *array;
}

const ParamObject* ParamArray::tryGetObject(std::size_t index) const {
    const ParamValue* value = find(index);
    // nullptr has two sources, an index past the end or an element that is no object, and
    // getObject turns either into an error.
    return value ? value->object() : nullptr;
}

const ParamArray* ParamArray::tryGetArray(std::size_t index) const {
    const ParamValue* value = find(index);
    return value ? value->array() : nullptr;
}

}  // namespace engine
