#pragma once
// A single-emblem chooser with level locks: one ItemEmblem cell a record, shown one after
// another (0.2 s + 0.01 s a cell); records of level 2 or more are locked, whatever the
// guild's level (it fits a guild being founded). The choice stays in currentAvatar.
// Nothing fills lstAvatar or opens the chooser yet. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine

struct AvatarGuild {
    /// An emblem sprite id.
    std::string id;
    /// The level that unlocks it.
    std::int32_t level = 0;
    bool isLock = false;
};

struct ObjectAvatarGuild {
    std::vector<AvatarGuild> listAvatar;
};

class ItemEmblem;

class DialogChooseEmblem : public engine::Behaviour {
public:
    static constexpr float kFirstDelay = 0.2f;
    static constexpr float kDelayPerCell = 0.01f;

    const engine::Template* itemEmblem = nullptr;
    engine::ObjRef<engine::GameObject> gridEmblem;
    engine::ObjRef<engine::Text> txtlevel;
    std::vector<AvatarGuild> lstAvatar;
    AvatarGuild currentAvatar;
    std::vector<engine::ObjRef<ItemEmblem>> lstAv;
    engine::ObjRef<engine::GameObject> nodeParent;

    void LoadEmblem();
    void ReloadEmblem();
    void Hide();
    void SetDelegate(engine::GameObject* parent);
    void OnTouchConfim();

protected:
    void Awake() override;
    void Start() override;
};

class ItemEmblem : public engine::Behaviour {
public:
    /// Records below this level are free.
    static constexpr std::int32_t kFreeBelow = 2;

    engine::ObjRef<engine::Image> imgEmblem, imgChecked;
    engine::ObjRef<engine::Text> txtUnlock;
    engine::ObjRef<engine::Button> button;
    AvatarGuild avObj;
    engine::ObjRef<DialogChooseEmblem> NodeParent;

    void SetData(const AvatarGuild& record);
    void IsLocked(std::int32_t level);
    void ReLoad();
    void SetDelegate(DialogChooseEmblem* chooser);
    void OnTouchChoose();

protected:
    void Start() override;
};
