#pragma once
// The reward fly effect: copies of one or more icon templates fly from start anchors along
// quadratic Bezier paths, through a middle anchor or a random middle point, to end anchors,
// shrinking on the way; the copies of one slot leave `timeEachPrf` apart.
//
// A run: bezierAnim fires onBeginAnimation, makes a fresh container "bezierNode" under the
// effect and starts one flight routine a copy. It ends at the first frame after its last copy
// landed (or, with DestroyAtEnd false, after the first copy landed): slots added at run time
// are removed again, the container is destroyed and onEndAnimation fires. Hiding the effect
// drops a run without firing anything.
//
// Design time (no editor here: template builders and tests call OnValidate after editing):
// a changed prfTypeNum rebuilds the slots ("start_" children, templates from prfFolderPath),
// PlayTest runs the effect once, and designPaths gives the lines an editor would draw.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class Template;
}

class Bezier : public engine::Behaviour {
public:
    /// The effect created last.
    static Bezier* instance;

    std::int32_t prfTypeNum = 0;  // slots (kinds of icon) to fly
    // Per slot, at least prfTypeNum entries each: the anchors (world positions) and the
    // icon template (an empty entry is skipped).
    std::vector<engine::ObjRef<engine::GameObject>> pointStart;
    std::vector<engine::ObjRef<engine::GameObject>> pointMid;
    std::vector<engine::ObjRef<engine::GameObject>> pointEnd;
    std::string prfFolderPath;  // design time: the slot templates are this + slot number
    std::vector<const engine::Template*> prf;
    std::int32_t softness = 50;  // sample points per path, >= 1
    float timeEachPrf = 0.09f;   // seconds between the copies of one slot
    float runtime = 0.5f;        // seconds of one flight
    std::int32_t numpfr = 20;    // copies per slot
    bool FlyRandom = true;
    bool DestroyAtEnd = true;
    bool PlayTest = false;  // design time: run the effect once
    /// The designed slot count; slots beyond it were added at run time.
    std::int32_t checkPrfTypeNum = 0;
    engine::Event<> onBeginAnimation;
    engine::Event<> onEndAnimation;
    engine::Event<> onEndEach;
    bool onFinish = false;
    /// The current run's container of flying copies.
    engine::ObjRef<engine::GameObject> bezierNode;
    /// Design time: the path colour of each slot, by slot modulo 7.
    std::array<engine::Color, 7> arrCl{engine::Color::white(),
                                       engine::Color{1, 0, 0, 1},
                                       engine::Color{0, 0, 1, 1},
                                       engine::Color{0, 1, 1, 1},
                                       engine::Color{0, 1, 0, 1},
                                       engine::Color{1, 0, 1, 1},
                                       engine::Color{1, 0.92f, 0.016f, 1}};

    /// One sampled path as the editor draws it.
    struct DesignPath {
        engine::Color color;
        std::vector<engine::Vec3> points;
    };

    void bezierAnim();
    std::vector<engine::Vec3> bezier3Points(engine::Vec3 start, engine::Vec3 middle,
                                            engine::Vec3 end) const;
    static engine::Vec3 calculateBezier3PointPath(float t, engine::Vec3 start, engine::Vec3 middle,
                                                  engine::Vec3 end);

    /// The design-time hook for an edited field: a prfTypeNum that differs from
    /// checkPrfTypeNum clears the four lists, destroys the children (at the end of the frame),
    /// makes prfTypeNum empty "start_" + slot children and fills prf from prfFolderPath (a
    /// template not found leaves its slot empty); PlayTest runs the effect once and clears.
    void OnValidate();
    /// Each slot's sampled path in its colour; with FlyRandom two, through the middle anchor m
    /// and through (-m.x, m.y, m.z). Slots without their anchors are left out.
    std::vector<DesignPath> designPaths() const;
    /// Destroys the object at once, at the end of the current frame.
    static engine::Routine DestroyObj(engine::ObjRef<engine::GameObject> object);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static engine::Routine StartAnim(engine::ObjRef<Bezier> self,
                                     engine::ObjRef<engine::GameObject> copy,
                                     std::vector<engine::Vec3> path, float wait);
    void launch(std::size_t slot, std::int32_t index);
    void removeRuntimeSlots();
    void rebuildSlots();

    engine::Random random_;
};
