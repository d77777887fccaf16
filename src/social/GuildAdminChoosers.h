#pragma once
// The administration dialog's two choosers: the level requirement (one row per level the
// template offers) and the guild language (one row per language of the table). Both rebuild
// their rows each time they open. A row's toggle on makes it the choice, off clears it; confirming
// without a choice shows a notice and keeps the chooser open. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/ListGuildLanguage.h"

namespace engine {
class GameObject;
class Template;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine
class DialogGuildAdmin;

/// One row of the level requirement chooser.
struct ListRequirement {
    std::string id;
    std::int32_t lv = 0;
};

class DialogRequirement;
class DialogGuildLanguage;

class ItemCheckedRequest : public engine::Behaviour {
public:
    engine::ObjRef<engine::Toggle> nodeCheck;
    engine::ObjRef<engine::Text> txtToggle;
    ListRequirement dataToggle;
    engine::ObjRef<DialogRequirement> parent;

    void SetData(const ListRequirement& record);
    void SetParent(DialogRequirement* chooser) { parent = chooser; }
    void MyListener(bool on);
};

class DialogRequirement : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/ItemCheckedRequest";

    const engine::Template* itemCheckedRequest = nullptr;
    engine::ObjRef<engine::GameObject> nodeContent;
    /// The levels offered, set by the template.
    std::vector<ListRequirement> lstRequire;
    std::optional<ListRequirement> reqLv;
    std::vector<engine::ObjRef<ItemCheckedRequest>> itChecked;
    engine::ObjRef<engine::ToggleGroup> toggleGroup;
    engine::ObjRef<DialogGuildAdmin> parent;

    /// Rebuilds one row per offered level; the guild's current level is checked.
    void ShowListItem();
    /// Removes the rows' toggle listeners (each hiding).
    void ResetForm();
    void OnTouchConfirm();
    void OnTouchCancel() {}
    void SetDelegate(DialogGuildAdmin* admin) { parent = admin; }

protected:
    void OnDisable() override { ResetForm(); }
};

class ItemCheckedLang : public engine::Behaviour {
public:
    engine::ObjRef<engine::Toggle> nodeCheck;
    engine::ObjRef<engine::Text> txtToggle;
    GuildLanguage dataToggle;
    engine::ObjRef<DialogGuildLanguage> parent;

    void SetData(const GuildLanguage& language);
    void SetParent(DialogGuildLanguage* chooser) { parent = chooser; }
    void MyListenerLang(bool on);
};

class DialogGuildLanguage : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/ItemCheckedLang";

    const engine::Template* itemCheckedLang = nullptr;
    engine::ObjRef<engine::GameObject> nodeContent;
    std::vector<GuildLanguage> lstLanguage;
    std::optional<GuildLanguage> lang;
    std::vector<engine::ObjRef<ItemCheckedLang>> itChecked;
    engine::ObjRef<engine::ToggleGroup> toggleGroup;
    engine::ObjRef<DialogGuildAdmin> parent;

    /// Rebuilds one row per language of the guild screen's table.
    void ShowListItem();
    void ResetForm();
    /// With a choice: 25011 with that language (the record takes it on success).
    void OnTouchConfirm();
    void OnTouchCancel() {}
    void SetDelegate(DialogGuildAdmin* admin) { parent = admin; }
};
