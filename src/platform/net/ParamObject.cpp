/*
 * Keeps a parameter object as a flat list of key and value entries in insertion order, and puts
 * typed writing and reading on top of it. Writers wrap their argument in a ParamValue and pass it
 * to put, which replaces the value of an existing key or appends a new entry, so a key never gets
 * a second entry that way. Readers look the key up with find and hand the result to a param_read
 * helper or to the value's own accessor. Look-ups scan the list from the front, so their cost
 * grows with the number of entries.
 */
#include "platform/net/ParamObject.h"

#include <algorithm>

#include "platform/net/ParamRead.h"

namespace engine {
namespace {

using param_read::Site;

// getText returns a reference, so its result for an absent key needs a string that outlives the
// call; this static one serves every such read.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

ParamValue textValue(std::string value) {
    // The limit counts bytes, not characters, and is inclusive: 32767 bytes stay ordinary text,
    // 32768 become LongText. The size has to be read before value is moved from.
    if (value.size() > kShortTextMaxBytes) return ParamValue(LongText{std::move(value)});
    return ParamValue(std::move(value));
}

}  // namespace

// Returns the first match, or null when the key is absent. A key stored with putNull is present,
// so it gives a non-null pointer. The pointer leads into the entry itself and dangles once that
// entry is removed.
const ParamValue* ParamObject::find(std::string_view key) const {
    for (const ParamEntry& entry : entries_) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

ParamValue* ParamObject::findMutable(std::string_view key) {
    // as_const selects the const find; the cast then only takes off the const added here, which is
    // sound because this method runs on a non-const object.
    return const_cast<ParamValue*>(std::as_const(*this).find(key));
}

std::optional<ParamKind> ParamObject::kindOf(std::string_view key) const {
    const ParamValue* value = find(key);
    // Tells an absent key (nullopt) from a stored null (ParamKind::Null), which a plain getter's
    // default cannot do.
    return value ? std::optional<ParamKind>(value->kind()) : std::nullopt;
}

std::vector<std::string_view> ParamObject::keys() const {
    std::vector<std::string_view> out;
    out.reserve(entries_.size());
    // The views point at the characters held by the entries. A key of up to 23 bytes lies inside
    // its entry, so a view dangles not only when the entry is erased but also when it is moved.
    for (const ParamEntry& entry : entries_) out.emplace_back(entry.key);
    return out;
}

bool ParamObject::remove(std::string_view key) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const ParamEntry& entry) { return entry.key == key; });
    if (it == entries_.end()) return false;
    // Erasing one entry is enough because put keeps keys unique, and the order of the remaining
    // entries is kept.
    entries_.erase(it);
    return true;
}

// Entry order does not matter: a, b equals b, a when the values match. Looking in one direction
// suffices, since with equal counts and unique keys no key of the other object can be left over.
// Each entry costs a scan of the other object.
bool ParamObject::operator==(const ParamObject& other) const {
    if (entries_.size() != other.entries_.size()) return false;
    return std::all_of(entries_.begin(), entries_.end(), [&other](const ParamEntry& entry) {
        const ParamValue* theirs = other.find(entry.key);
        return theirs && *theirs == entry.value;
    });
}

// Replacing keeps the entry's place and may change its kind: after putting a, then b, then a
// again, keys() still gives a, b, with the newest value under a. Every put scans for the key
// first, so filling an object with n new keys takes about n * n / 2 key compares.
void ParamObject::put(std::string_view key, ParamValue value) {
    if (ParamValue* existing = findMutable(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.push_back({ParamKey(key), std::move(value)});
}

void ParamObject::putNull(std::string_view key) {
    put(key, ParamValue());
}
void ParamObject::putBool(std::string_view key, bool value) {
    put(key, ParamValue(value));
}
void ParamObject::putByte(std::string_view key, std::uint8_t value) {
    // Only the C++ type of value tells ParamValue which kind to store, so changing a parameter
    // type in these putters changes the stored kind as well.
    put(key, ParamValue(value));
}
void ParamObject::putShort(std::string_view key, std::int16_t value) {
    put(key, ParamValue(value));
}
void ParamObject::putInt(std::string_view key, std::int32_t value) {
    put(key, ParamValue(value));
}
void ParamObject::putLong(std::string_view key, std::int64_t value) {
    put(key, ParamValue(value));
}
void ParamObject::putFloat(std::string_view key, float value) {
    put(key, ParamValue(value));
}
void ParamObject::putDouble(std::string_view key, double value) {
    put(key, ParamValue(value));
}
void ParamObject::putText(std::string_view key, std::string value) {
    // The kind follows from the length here, while putLongText stores LongText even for a short
    // text.
    put(key, textValue(std::move(value)));
}
void ParamObject::putLongText(std::string_view key, std::string value) {
    put(key, ParamValue(LongText{std::move(value)}));
}
void ParamObject::putBoolArray(std::string_view key, std::vector<bool> values) {
    // Typed arrays pass through storedArray before they are wrapped; a ParamArray, in putArray, is
    // wrapped directly.
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putByteArray(std::string_view key, std::vector<std::uint8_t> values) {
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putShortArray(std::string_view key, std::vector<std::int16_t> values) {
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putIntArray(std::string_view key, std::vector<std::int32_t> values) {
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putLongArray(std::string_view key, std::vector<std::int64_t> values) {
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putFloatArray(std::string_view key, std::vector<float> values) {
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putDoubleArray(std::string_view key, std::vector<double> values) {
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putTextArray(std::string_view key, std::vector<std::string> values) {
    put(key, ParamValue(storedArray(std::move(values))));
}
void ParamObject::putObject(std::string_view key, ParamObject value) {
    put(key, ParamValue(std::move(value)));
}
void ParamObject::putArray(std::string_view key, ParamArray value) {
    put(key, ParamValue(std::move(value)));
}

// Scalars with a default: absent reads as the default, another kind throws.
bool ParamObject::getBool(std::string_view key) const {
    // An absent key and a stored false both come back as false; use kindOf where the difference
    // matters.
    return param_read::readOrDefault<bool>(find(key), param_read::asBool, Site::ofKey(key), "bool",
                                           false);
}
std::uint8_t ParamObject::getByte(std::string_view key) const {
    // The value type, the reader function and the kind name must agree. The compiler cannot notice
    // a wrong name, so take care when copying one of these getters.
    return param_read::readOrDefault<std::uint8_t>(find(key), param_read::asByte, Site::ofKey(key),
                                                   "byte", 0);
}
std::int16_t ParamObject::getShort(std::string_view key) const {
    return param_read::readOrDefault<std::int16_t>(find(key), param_read::asShort, Site::ofKey(key),
                                                   "short", 0);
}
std::int32_t ParamObject::getInt(std::string_view key) const {
    return param_read::readOrDefault<std::int32_t>(find(key), param_read::asInt, Site::ofKey(key),
                                                   "int", 0);
}
float ParamObject::getFloat(std::string_view key) const {
    return param_read::readOrDefault<float>(find(key), param_read::asFloat, Site::ofKey(key),
                                            "float", 0.0f);
}
double ParamObject::getDouble(std::string_view key) const {
    return param_read::readOrDefault<double>(find(key), param_read::asDouble, Site::ofKey(key),
                                             "double", 0.0);
}
// Kinds that must be present: absent throws like another kind.
std::int64_t ParamObject::getLong(std::string_view key) const {
    // Unlike getInt, a missing key is not read as 0 here, so switching a caller from getInt to
    // getLong makes the key mandatory.
    return param_read::readRequired<std::int64_t>(find(key), param_read::asLong, Site::ofKey(key),
                                                  "long");
}
std::vector<bool> ParamObject::getBoolArray(std::string_view key) const {
    // The array getters return a vector by value, so a caller that loops over the elements should
    // fetch it once, before the loop.
    return param_read::readRequired<std::vector<bool>>(find(key), param_read::asBoolArray,
                                                       Site::ofKey(key), "boolArray");
}
std::vector<std::uint8_t> ParamObject::getByteArray(std::string_view key) const {
    return param_read::readRequired<std::vector<std::uint8_t>>(find(key), param_read::asByteArray,
                                                               Site::ofKey(key), "byteArray");
}
std::vector<std::int16_t> ParamObject::getShortArray(std::string_view key) const {
    return param_read::readRequired<std::vector<std::int16_t>>(find(key), param_read::asShortArray,
                                                               Site::ofKey(key), "shortArray");
}
std::vector<std::int32_t> ParamObject::getIntArray(std::string_view key) const {
    return param_read::readRequired<std::vector<std::int32_t>>(find(key), param_read::asIntArray,
                                                               Site::ofKey(key), "intArray");
}
std::vector<std::int64_t> ParamObject::getLongArray(std::string_view key) const {
    return param_read::readRequired<std::vector<std::int64_t>>(find(key), param_read::asLongArray,
                                                               Site::ofKey(key), "longArray");
}
std::vector<float> ParamObject::getFloatArray(std::string_view key) const {
    return param_read::readRequired<std::vector<float>>(find(key), param_read::asFloatArray,
                                                        Site::ofKey(key), "floatArray");
}
std::vector<double> ParamObject::getDoubleArray(std::string_view key) const {
    return param_read::readRequired<std::vector<double>>(find(key), param_read::asDoubleArray,
                                                         Site::ofKey(key), "doubleArray");
}
std::vector<std::string> ParamObject::getTextArray(std::string_view key) const {
    return param_read::readRequired<std::vector<std::string>>(find(key), param_read::asTextArray,
                                                              Site::ofKey(key), "textArray");
}
std::optional<bool> ParamObject::tryGetBool(std::string_view key) const {
    return param_read::readOptional<bool>(find(key), param_read::asBool);
}
std::optional<std::uint8_t> ParamObject::tryGetByte(std::string_view key) const {
    return param_read::readOptional<std::uint8_t>(find(key), param_read::asByte);
}
std::optional<std::int16_t> ParamObject::tryGetShort(std::string_view key) const {
    return param_read::readOptional<std::int16_t>(find(key), param_read::asShort);
}
std::optional<std::int32_t> ParamObject::tryGetInt(std::string_view key) const {
    return param_read::readOptional<std::int32_t>(find(key), param_read::asInt);
}
std::optional<std::int64_t> ParamObject::tryGetLong(std::string_view key) const {
    return param_read::readOptional<std::int64_t>(find(key), param_read::asLong);
}
std::optional<float> ParamObject::tryGetFloat(std::string_view key) const {
    return param_read::readOptional<float>(find(key), param_read::asFloat);
}
std::optional<double> ParamObject::tryGetDouble(std::string_view key) const {
    return param_read::readOptional<double>(find(key), param_read::asDouble);
}

const std::string& ParamObject::getText(std::string_view key) const {
    const ParamValue* value = find(key);
    // Absence is settled before the kind is looked at, so only a present value of another kind
    // reaches fail.
    if (!value) return emptyText();
    const std::string* text = param_read::asText(*value);
    // fail must not return: the next line dereferences text. The reference handed out belongs to
    // the stored entry, so it must not be kept past a change to that key.
    if (!text) param_read::fail(Site::ofKey(key), value, "text");
    return *text;
}

std::optional<std::string_view> ParamObject::tryGetText(std::string_view key) const {
    const ParamValue* value = find(key);
    const std::string* text = value ? param_read::asText(*value) : nullptr;
    // An absent key and a value that is not text both give nullopt, while a stored empty text
    // gives an engaged, empty view. The view refers to the stored string, without a copy.
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

const ParamObject& ParamObject::getObject(std::string_view key) const {
    const ParamObject* object = tryGetObject(key);
    // tryGetObject gives null both for an absent key and for another kind, so the key is looked up
    // again to let the error tell the two apart. The second scan is paid only on failure.
    if (!object) param_read::fail(Site::ofKey(key), find(key), "object");
    return *object;
}

const ParamArray& ParamObject::getArray(std::string_view key) const {
    const ParamArray* array = tryGetArray(key);
    // As in getObject, the repeated look-up supplies the found value, or null, for the error.
    if (!array) param_read::fail(Site::ofKey(key), find(key), "array");
    return *array;
}

const ParamObject* ParamObject::tryGetObject(std::string_view key) const {
    const ParamValue* value = find(key);
    // The pointer refers to the object held by the entry, not to a copy, and null is an ordinary
    // answer that callers have to test.
    return value ? value->object() : nullptr;
}

const ParamArray* ParamObject::tryGetArray(std::string_view key) const {
    const ParamValue* value = find(key);
    return value ? value->array() : nullptr;
}

}  // namespace engine
