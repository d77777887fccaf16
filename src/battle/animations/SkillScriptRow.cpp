/*
 * Parses a table of skill scripts into rows whose steps refer to fields by index. readRow first
 * sorts the declared field names into typed lists, then a StepReader per animation turns the names
 * in the steps into positions in those lists, so the lists must be complete before the first step
 * is read. Failed checks throw RowError, which readSkillScriptRows catches per row, so one bad
 * kind does not cost the others. needsTargets works later on a finished step, from its op and
 * placement alone.
 */
#include "battle/animations/SkillScriptRow.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"

namespace {

using engine::JsonValue;
using Op = SkillStep::Op;
using Place = SkillStep::Place;

// Carries the reason for a refusal from the nested helpers up to the loop over the rows, so the
// helpers can return plain values.
struct RowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StepName {
    std::string_view name;
    Op op;
};
// The spelling of an op in the data. An op without an entry here cannot be used by a row, so a new
// one needs its line.
constexpr StepName kSteps[] = {
    {"mirror", Op::Mirror},
    {"mirrorBefore", Op::MirrorBefore},
    {"mirrorAfter", Op::MirrorAfter},
    {"darkScreen", Op::DarkScreen},
    {"move", Op::Move},
    {"fxHit", Op::FxHit},
    {"fxHitOne", Op::FxHitOne},
    {"shoot", Op::Shoot},
    {"shootScale", Op::ShootScale},
    {"shootOne", Op::ShootOne},
    {"shootOneScale", Op::ShootOneScale},
    {"shootEach", Op::ShootEach},
    {"shootOneEach", Op::ShootOneEach},
    {"volleys", Op::Volleys},
    {"vibrate", Op::Vibrate},
    {"wait", Op::Wait},
    {"fxLater", Op::FxLater},
};

struct PlaceName {
    std::string_view name;
    Place place;
};
// Place::None has no spelling: it is what a step keeps when it leaves "to" out.
constexpr PlaceName kPlaces[] = {
    {"first", Place::First},
    {"DisX first", Place::DisXFirst},
    {"DisX centre", Place::DisXCentre},
    {"DisOffset centre", Place::DisOffsetCentre},
    {"DisOffset mid", Place::DisOffsetMid},
    {"centre", Place::Centre},
    {"line from itself", Place::LineFromSelf},
    {"line from muzzle", Place::LineFromMuzzle},
};

// The keys a step may carry. A misspelt key refuses the row instead of quietly leaving a default
// in force, so a key newly read in StepReader::read must be added here too.
constexpr std::string_view kStepKeys[] = {
    "step",          "to",      "at",      "ds",      "df",     "dm",         "flight",  "dis",
    "reactionAfter", "fx",      "bullet",  "muzzle",  "offset", "times",      "muzzles", "pos34",
    "back",          "hit",     "list",    "rotate",  "sound",  "targetList", "time",    "bullets",
    "knock",         "knockDs", "knockDf", "knockDm", "fxDead", "mirrorOf"};

std::string text(const JsonValue& value, std::string_view what) {
    const auto got = value.asString();
    if (!got) throw RowError(std::string(what) + " is not a text");
    return std::string(*got);
}

// A missing list counts as empty, but a single element that is not text refuses the row.
std::vector<std::string> texts(const JsonValue* value, std::string_view what) {
    std::vector<std::string> out;
    if (!value) return out;
    if (value->type() != JsonValue::Type::Array)
        throw RowError(std::string(what) + " is not a list");
    for (const JsonValue& element : value->elements()) out.push_back(text(element, what));
    return out;
}

/// The field name with the animation number put in for "N".
std::string forAnim(std::string name, std::int32_t anim) {
    // Replaces each capital N in the name, so "timeNdd" in animation 5 becomes "time5dd". The sum
    // gives one digit, which is enough for animations 2 to 5.
    std::replace(name.begin(), name.end(), 'N', static_cast<char>('0' + anim));
    return name;
}

class StepReader {
public:
    // Keeps a reference to the row, so the row must outlive the reader and its field lists must
    // not be reordered while steps are read.
    StepReader(const SkillScriptRow& row, std::int32_t anim) : row_(row), anim_(anim) {}

    SkillStep read(const JsonValue& json) const {
        if (json.type() != JsonValue::Type::Object) throw RowError("a step is not an object");
        for (const engine::JsonMember& member : json.members())
            if (std::find(std::begin(kStepKeys), std::end(kStepKeys), member.name) ==
                std::end(kStepKeys))
                throw RowError("unknown step key \"" + member.name + "\"");
        SkillStep step;
        const std::string name = text(need(json, "step"), "step");
        const auto found = std::find_if(std::begin(kSteps), std::end(kSteps),
                                        [&](const StepName& s) { return s.name == name; });
        if (found == std::end(kSteps)) throw RowError("unknown step \"" + name + "\"");
        step.op = found->op;
        if (const JsonValue* to = json.member("to")) {
            const std::string place = text(*to, "to");
            const auto at = std::find_if(std::begin(kPlaces), std::end(kPlaces),
                                         [&](const PlaceName& p) { return p.name == place; });
            if (at == std::end(kPlaces)) throw RowError("unknown placement \"" + place + "\"");
            step.place = at->place;
        }
        // A key left out gives kNone; a key that is present must name a field of the list given
        // here, so a float name under "fx" is refused.
        step.at = field(json, "at", row_.floats);
        step.ds = field(json, "ds", row_.floats);
        step.df = field(json, "df", row_.floats);
        step.dm = field(json, "dm", row_.floats);
        step.flight = field(json, "flight", row_.floats);
        step.dis = field(json, "dis", row_.floats);
        step.reactionAfter = field(json, "reactionAfter", row_.floats);
        // A wait keeps its duration in the slot other steps use for "at", so this overwrites
        // whatever "at" gave.
        if (step.op == Op::Wait) step.at = field(json, "time", row_.floats);
        // Effects and bullets share the object slot, and the op decides which key fills it. The
        // other key passes the key check but is not read: "bullet" on a fxHit step has no effect.
        const bool effect =
            step.op == Op::FxHit || step.op == Op::FxHitOne || step.op == Op::FxLater;
        step.object = field(json, effect ? "fx" : "bullet", row_.objects);
        step.objectDead = field(json, "fxDead", row_.objects);
        step.knock = field(json, "knock", row_.vectors);
        step.knockDs = field(json, "knockDs", row_.floats);
        step.knockDf = field(json, "knockDf", row_.floats);
        step.knockDm = field(json, "knockDm", row_.floats);
        step.mirrorOf = mirrorAnimation(json);
        step.muzzle = field(json, "muzzle", row_.muzzles);
        step.offset = field(json, "offset", row_.vectors);
        step.times = field(json, "times", row_.floatLists);
        step.muzzles = field(json, "muzzles", row_.muzzleLists);
        step.bullets = field(json, "bullets", row_.objectLists);
        // The fallback values match the member defaults of SkillStep; change both together.
        step.pos34 = flag(json, "pos34", false);
        step.comesBack = flag(json, "back", true);
        step.hit = flag(json, "hit", true);
        step.rotate = flag(json, "rotate", false);
        step.sound = flag(json, "sound", true);
        step.withTargetList = flag(json, "targetList", true);
        if (const JsonValue* list = json.member("list")) {
            const std::string which = text(*list, "list");
            if (which != "targets" && which != "targetBuffs")
                throw RowError("unknown list \"" + which + "\"");
            step.onBuffs = which == "targetBuffs";
        }
        // Runs last because the rules compare several slots, which must have been filled by then.
        checkComplete(step, name);
        return step;
    }

private:
    static const JsonValue& need(const JsonValue& json, std::string_view key) {
        const JsonValue* value = json.member(key);
        if (!value) throw RowError("a step has no \"" + std::string(key) + "\"");
        return *value;
    }

    std::int16_t field(const JsonValue& json, std::string_view key,
                       const std::vector<std::string>& names) const {
        const JsonValue* value = json.member(key);
        if (!value) return SkillStep::kNone;
        // The animation number goes in before the lookup, so the row has to declare the numbered
        // name, not the one with N.
        const std::string name = forAnim(text(*value, key), anim_);
        const std::int16_t index = SkillScriptRow::indexOf(names, name);
        if (index == SkillStep::kNone)
            throw RowError("\"" + std::string(key) + "\" names no such field \"" + name + "\"");
        return index;
    }

    static std::int8_t mirrorAnimation(const JsonValue& json) {
        const JsonValue* value = json.member("mirrorOf");
        if (!value) return 0;
        const auto anim = value->asReal();
        // The range is tested before the cast, so the cast to int8_t cannot overflow. Its
        // truncation then exposes fractions: 2.5 becomes 2, differs and is refused. Zero is not
        // accepted here, since it stands for a missing key.
        if (!anim || *anim < 2 || *anim > 5 || *anim != static_cast<std::int8_t>(*anim))
            throw RowError("\"mirrorOf\" is not an animation from 2 to 5");
        return static_cast<std::int8_t>(*anim);
    }

    static bool flag(const JsonValue& json, std::string_view key, bool otherwise) {
        const JsonValue* value = json.member(key);
        if (!value) return otherwise;
        const auto got = value->asBool();
        if (!got) throw RowError("\"" + std::string(key) + "\" is not true or false");
        return *got;
    }

    /// What a step cannot run without.
    static void checkComplete(const SkillStep& step, const std::string& name) {
        // Throws on the first rule that fails, so the log names one problem at a time.
        const auto require = [&](bool ok, std::string_view what) {
            if (!ok) throw RowError("step \"" + name + "\" needs " + std::string(what));
        };
        // The ops that fire bullets; the rules below ask them for a bullet and for a place to fire
        // from.
        const bool shot = step.op == Op::Shoot || step.op == Op::ShootScale ||
                          step.op == Op::ShootOne || step.op == Op::ShootOneScale ||
                          step.op == Op::ShootEach || step.op == Op::ShootOneEach ||
                          step.op == Op::Volleys;
        // Volleys may take one bullet for the whole step or a list of them, but the time list is
        // required, as its length sets the number of volleys.
        if (step.op == Op::Volleys)
            require((step.object != SkillStep::kNone || step.bullets != SkillStep::kNone) &&
                        step.times != SkillStep::kNone,
                    "a bullet or bullet list and its time list");
        else if (shot)
            require(step.object != SkillStep::kNone, "a bullet");
        // The two "each" ops draw a muzzle per target from a list; the remaining shots, volleys
        // included, need a single muzzle.
        if (step.op == Op::ShootEach)
            require(step.times != SkillStep::kNone && step.muzzles != SkillStep::kNone,
                    "its time and muzzle lists");
        else if (step.op == Op::ShootOneEach)
            require(step.muzzles != SkillStep::kNone, "its muzzle list");
        else if (shot)
            require(step.muzzle != SkillStep::kNone, "a muzzle");
        // These ops act at one point, so they have nowhere to go without a placement.
        if (step.op == Op::Move || step.op == Op::ShootOne || step.op == Op::ShootOneScale ||
            step.op == Op::FxHitOne)
            require(step.place != Place::None, "a placement");
        if (step.place == Place::DisOffsetCentre || step.place == Place::DisOffsetMid)
            require(step.offset != SkillStep::kNone, "an offset");
        // Comparing two conditions with != accepts exactly one of them: a placement with an effect
        // for the dead is refused, and so is a step with neither.
        if (step.op == Op::FxLater)
            require(step.object != SkillStep::kNone &&
                        (step.place != Place::None) != (step.objectDead != SkillStep::kNone),
                    "an effect and either a placement or an effect for the dead");
        if (step.knock != SkillStep::kNone)
            require(step.op == Op::FxHit, "to be a hit step to knock");
        if (step.op == Op::Wait) require(step.at != SkillStep::kNone, "a time");
    }

    const SkillScriptRow& row_;
    std::int32_t anim_;
};

// The prefix of a field's name decides its list, and its position there becomes the index that
// steps store. "time5dd" goes to floats and "posesB" names go to muzzles; an unknown prefix
// refuses the row. The names under floatLists, muzzleLists and objectLists do not pass through
// here.
void classify(SkillScriptRow& row, const std::string& field) {
    if (field.starts_with("fx") || field.starts_with("bl"))
        row.objects.push_back(field);
    else if (field.starts_with("posB") || field.starts_with("posesB"))
        row.muzzles.push_back(field);
    else if (field.starts_with("offset"))
        row.vectors.push_back(field);
    else if (field.starts_with("time") || field.starts_with("dis"))
        row.floats.push_back(field);
    else
        throw RowError("field \"" + field + "\" has no known kind");
}

SkillScriptRow readRow(const JsonValue& json) {
    if (json.type() != JsonValue::Type::Object) throw RowError("a row is not an object");
    SkillScriptRow row;
    const JsonValue* kind = json.member("kind");
    if (!kind) throw RowError("a row has no kind");
    row.kind = text(*kind, "kind");
    row.floatLists = texts(json.member("floatLists"), "floatLists");
    row.muzzleLists = texts(json.member("muzzleLists"), "muzzleLists");
    row.objectLists = texts(json.member("objectLists"), "objectLists");
    for (const std::string& field : texts(json.member("fields"), "fields")) classify(row, field);
    // Sized after the fields are sorted, so that defaults[i] belongs to floats[i]; a float without
    // a default stays 0.
    row.defaults.assign(row.floats.size(), 0.0f);
    if (const JsonValue* defaults = json.member("defaults")) {
        for (const engine::JsonMember& member : defaults->members()) {
            const std::int16_t index = SkillScriptRow::indexOf(row.floats, member.name);
            const auto value = member.value.asReal();
            if (index == SkillStep::kNone || !value)
                throw RowError("default \"" + member.name + "\" is not a float field");
            row.defaults[static_cast<std::size_t>(index)] = static_cast<float>(*value);
        }
    }
    if (const JsonValue* shield = json.member("shield")) {
        // Looked up among the objects, so the shield must also be declared under "fields".
        row.shield = SkillScriptRow::indexOf(row.objects, text(*shield, "shield"));
        if (row.shield == SkillStep::kNone) throw RowError("the shield is not an effect field");
    }
    for (std::int32_t anim = 2; anim <= 5; ++anim) {
        const JsonValue* body = json.member("anim" + std::to_string(anim));
        // One hop is followed: if the named body is itself a text, the list check below refuses
        // the row. With "anim4" set to "anim3", the steps of animation 3 are read with 4 put in
        // for N.
        if (body && body->type() == JsonValue::Type::String) {
            // "anim3": the same body with this animation's fields
            body = json.member(text(*body, "body"));
            if (!body) throw RowError("a body names no such animation");
        }
        // An animation without a body is allowed and keeps an empty step list.
        if (!body) continue;
        if (body->type() != JsonValue::Type::Array) throw RowError("a body is not a list");
        // A reader per animation, because the number changes which fields the names resolve to.
        // Steps keep their order in the data; animation 2 fills bodies[0] and animation 5 fills
        // bodies[3].
        const StepReader reader(row, anim);
        for (const JsonValue& step : body->elements())
            row.bodies[static_cast<std::size_t>(anim - 2)].push_back(reader.read(step));
    }
    return row;
}

}  // namespace

// The listed ops need targets whatever their placement; the others need them just when a placement
// is set. A move to the centre returns true, while a fxLater with an effect for the dead has no
// placement and returns false.
bool SkillStep::needsTargets() const {
    switch (op) {
        case Op::Mirror:
        case Op::MirrorBefore:
        case Op::MirrorAfter:
        case Op::ShootOne:
        case Op::ShootOneScale:
            return true;
        default:
            return place != Place::None;
    }
}

std::int16_t SkillScriptRow::indexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto at = std::find(names.begin(), names.end(), name);
    // A repeated name yields its first position. The result is 16 bits wide, so a list must stay
    // below 32768 names.
    return at == names.end() ? SkillStep::kNone : static_cast<std::int16_t>(at - names.begin());
}

std::vector<SkillScriptRow> readSkillScriptRows(std::string_view text, std::string_view source) {
    std::vector<SkillScriptRow> rows;
    std::string error;
    const auto table = engine::parseJson(text, &error);
    const JsonValue* kinds = table ? table->member("kinds") : nullptr;
    if (!kinds || kinds->type() != JsonValue::Type::Array) {
        engine::log::error("script rows ", source, ": no \"kinds\" list ", error);
        return rows;
    }
    for (const JsonValue& json : kinds->elements()) {
        const JsonValue* kind = json.member("kind");
        // Read apart from readRow so that the log can name a refused kind; "?" is used when the
        // kind is missing or not text.
        const std::string name = kind && kind->asString() ? std::string(*kind->asString()) : "?";
        try {
            // The row is added after readRow has returned, so a refusal halfway leaves no partial
            // row behind. Exceptions other than RowError pass through to the caller.
            rows.push_back(readRow(json));
        } catch (const RowError& refused) {
            engine::log::error("script rows ", source, ": kind ", name,
                               " refused: ", refused.what());
        }
    }
    return rows;
}
