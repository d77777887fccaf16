#pragma once
// The rows of the daily and weekly tabs: a one-step quest with its description, points and
// progress, and a collect button once its target is reached or a go button that leads to the
// screen where it is done. The two kinds differ in their badge and description. Main thread
// only.

#include <string>

#include "modes/quests/ItemQuestRow.h"

class ItemPointQuest : public ItemQuestRow {
public:
    engine::ObjRef<engine::Text> txtDes;
    /// The amount of the quest's first reward.
    engine::ObjRef<engine::Text> txtPoint;
    engine::ObjRef<engine::Button> btnAdvance;

    void SetDataQuest(std::shared_ptr<M_Quest> quest);
    /// The claimed look: dimmed, bar full, no buttons.
    void ShowClaimed();
    /// Closes the quest screen and follows the keyword, unless a tutorial runs.
    void OnTouchGoToScene();
    /// The step's target (`condition` first entry; 0 without one).
    int target() const;

    static engine::GameObject* build(const engine::Template& source, bool weekly);

protected:
    virtual bool weekly() const = 0;
    std::string badgeKind() const { return weekly() ? "weekly" : "daily"; }
};

class ItemDailyQuest : public ItemPointQuest {
protected:
    bool weekly() const override { return false; }
};

class ItemWeeklyQuest : public ItemPointQuest {
protected:
    bool weekly() const override { return true; }
};
