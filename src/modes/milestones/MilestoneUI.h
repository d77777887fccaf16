#pragma once
// The milestone monument: one panel per area in a carousel (the tower area in a box of its
// own), each with a row per stage; a row opens the stage dialog. Every showing asks 63000;
// hiding removes the carousel's panels. The static instance is kept once made. Main thread.

#include <memory>
#include <string>
#include <vector>

#include "data/JSonConvert.h"
#include "data/M_ItemRes.h"
#include "modes/M_WoL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ScrollSnap;
}  // namespace engine
class DialogMilestoneInfo;

class MilestoneUI : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Milestone";
    static constexpr const char* kBadge = "milestones_monument";
    static constexpr const char* kPrevBadge = "milestones_monument#prev";
    static constexpr const char* kNextBadge = "milestones_monument#next";
    static MilestoneUI* instance;

    engine::ObjRef<engine::ScrollSnap> scroll;
    engine::ObjRef<engine::GameObject> NodeContentA;
    engine::ObjRef<engine::GameObject> NodeContentB;
    std::string boxMilestonePrf = "Prefabs/Milestone/BoxMilestone";
    engine::ObjRef<engine::GameObject> boxInfo;
    engine::ObjRef<::DialogMilestoneInfo> DialogMilestoneInfo;
    RecordDict<int, M_WoL> dictWol;
    engine::ObjRef<engine::GameObject> zoneA;
    engine::ObjRef<engine::GameObject> zoneB;

    /// Panels 0, 1, 2 … show areas 0, 2, 3 …; the tower area goes to its own box.
    void SetData(const RecordDict<int, M_WoL>& areas);
    void OnSelected(int selected);
    /// Lights the arrows when a panel on that side has something to collect.
    void CheckNotiChange(int panel);
    void ShowDialogMilestonInfo(const std::shared_ptr<M_WoL>& area, int stage);
    void SetDataDialogMilestone(const std::vector<M_UserMilestone>& players, int area, int stage);
    void GetReward(const std::vector<M_ItemRes>& rewards);
    void ShowBoxInfo();
    void OnTouchBack();

    /// The area panel p shows.
    static int areaOfPanel(int panel) { return panel == 0 ? 0 : panel + 1; }

    static engine::GameObject* build();
    static void registerTemplates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void removePanels();
    void checkNearestPanel();
};
