#pragma once
// The campaign screen's entry to a fight: its battle button sets the campaign battle mode,
// prepares the station's enemy team and map bonus and asks for the battle setup ("0"). The
// map itself (chapters, stations, stars) is drawn elsewhere. `instance` is the first one
// created. Main thread only.

#include "platform/core/Behaviour.h"

class CampaignUI : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Campaign";
    static CampaignUI* instance;

    void OnTouchBattle();
    void OnTouchBack();

    static void registerTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;
};
