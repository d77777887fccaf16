#pragma once
// The player of one sage or celestial ultimate: the root of the skill's template
// "Prefabs/SS/<id>". Its energy bar, the tap that asks the server for it (23003 for a sage,
// 23005 for a celestial beast) and its showing: the skill video when videos are on, then the
// template's effect script (I_Magician) on the targets. Main thread only.

#include <string>
#include <vector>

#include "battle/I_SageSkill.h"
#include "battle/M_Prop.h"
#include "heroes/M_Magician.h"
#include "heroes/M_Sage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_UIMagician;
class I_Magician;

class C_Magician : public engine::Behaviour, public I_SageSkill {
public:
    engine::ObjRef<C_UIMagician> UIMagician;
    bool isPlayVC = true;
    std::string nameVideoClip;
    engine::ObjRef<engine::GameObject> point;  // where the board's orbs for this owner fly
    M_Magician magician;
    M_Sage sage;
    std::vector<M_Prop> propEPs;
    bool isFullMana = false;
    bool isPlay = true;

    engine::Routine _set(M_Magician slot, M_Sage owner);
    void PushChangeEp(const M_Prop& prop) { propEPs.push_back(prop); }
    void ChangeEp();
    /// The tap on the ultimate.
    void RequestSageSkill();
    bool isRequestSageSkill() const;
    void iRequestSageSkill();
    /// The part after the video: the effect script on the targets, then idle again.
    engine::Routine _DoneVideo();
    /// A test control: shows the ultimate without an extra object.
    void TestPlay();
    /// The effect script on this object, taken when it wakes.
    I_Magician* ctl() const { return ctl_; }

    bool IsPlay() override { return isPlay; }
    engine::Routine _Play(const engine::ParamObject* extra) override;
    engine::GameObject* GetGameObj() override { return gameObject(); }
    const M_Magician& Magician() const override { return magician; }

protected:
    void Awake() override;

private:
    static engine::Routine setUp(engine::ObjRef<C_Magician> self, M_Magician slot, M_Sage owner);
    static engine::Routine play(engine::ObjRef<C_Magician> self);
    static engine::Routine doneVideo(engine::ObjRef<C_Magician> self);

    I_Magician* ctl_ = nullptr;
};
