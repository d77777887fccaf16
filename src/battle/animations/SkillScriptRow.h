#pragma once
// One kind's skill-animation script as data: its fields in declaration order, its float
// defaults, its shield field, and per animation 2 to 5 the steps its body starts in order.
// Field references in steps are indices into the row's field lists.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SkillStep {
    enum class Op : std::uint8_t {
        Mirror,         // _CheckChaotic with the animation's mirror times
        MirrorBefore,   // _CheckChaotic2 with timeS, then wait until done
        MirrorAfter,    // _CheckChaotic2 with timeE
        DarkScreen,     // _DarkScreen(time5dd, time5da)
        Move,           // _MoveTo the placement
        FxHit,          // _FxHit on the list
        FxHitOne,       // _FxHitOne at the placement under the fighter
        Shoot,          // one bullet per target
        ShootScale,     // one beam per target
        ShootOne,       // one bullet at the first target, to the placement
        ShootOneScale,  // one beam at the first target, to the placement
        ShootEach,  // one bullet per target, target i with element i of the time and muzzle lists
        ShootOneEach,  // one aimed bullet per target from element i of the muzzle list, the first
                       // with sound
        Volleys,       // one volley per element of the time list, with its bullet or the list's
        Vibrate,       // screen shake
        Wait,          // the body waits a time
        FxLater,  // a routine beside the body: waits, then one effect at the placement under the
                  // fighter, or one on every target (the dead ones get the second effect)
    };
    enum class Place : std::uint8_t {
        None,
        First,            // the first target's position
        DisXFirst,        // DisX(first target, dis)
        DisXCentre,       // DisX(centre, dis)
        DisOffsetCentre,  // DisOffset(centre, offset)
        DisOffsetMid,     // DisOffset(DisMid(0), offset): the middle of the targets' side
        Centre,           // the targets' centre
        LineFromSelf,     // DisABC(centre, itself, dis + |itself - centre|)
        LineFromMuzzle,   // DisABC(centre, muzzle, dis + |muzzle - centre|)
    };
    static constexpr std::int16_t kNone = -1;

    Op op = Op::Wait;
    Place place = Place::None;
    // Indices into the row's floats (kNone reads 0).
    std::int16_t at = kNone, ds = kNone, df = kNone, dm = kNone, flight = kNone, dis = kNone,
                 reactionAfter = kNone;
    // Knock 1: the targets pushed by the knock offset (into vectors) with these times.
    std::int16_t knock = kNone, knockDs = kNone, knockDf = kNone, knockDm = kNone;
    std::int16_t object = kNone;      // effect or bullet, into objects
    std::int16_t objectDead = kNone;  // FxLater: the effect on a dead target, into objects
    std::int16_t muzzle = kNone;      // into muzzles
    std::int16_t offset = kNone;      // into vectors
    std::int16_t times = kNone;       // into floatLists (ShootEach)
    std::int16_t muzzles = kNone;     // into muzzleLists (ShootEach)
    std::int16_t bullets = kNone;     // into objectLists (Volleys)
    std::int8_t mirrorOf = 0;  // the animation whose mirror times a mirror step takes (0: its own)
    bool pos34 = false;
    bool comesBack = true;
    bool hit = true;
    bool onBuffs = false;
    bool rotate = false;
    bool sound = true;
    bool withTargetList = true;

    /// Needs the first target or the targets' centre, so it is skipped without targets.
    bool needsTargets() const;
};

struct SkillScriptRow {
    std::string kind;  // the kind id, "T1009"
    std::vector<std::string> floats, objects, muzzles, vectors, floatLists, muzzleLists,
        objectLists;
    std::vector<float> defaults;                   // parallel to floats
    std::int16_t shield = SkillStep::kNone;        // into objects
    std::array<std::vector<SkillStep>, 4> bodies;  // animations 2 to 5

    const std::vector<SkillStep>& body(std::int32_t anim) const { return bodies[anim - 2]; }
    /// Index of `name` in `names`, or kNone.
    static std::int16_t indexOf(const std::vector<std::string>& names, std::string_view name);
};

/// Reads every row of a rows table ({"kinds": [...]}); a row that names an unknown step or
/// field, or is malformed, is left out with a logged error.
std::vector<SkillScriptRow> readSkillScriptRows(std::string_view text, std::string_view source);
