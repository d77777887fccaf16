#pragma once
// The language box: one row per language of the game manager's language table, the account's
// language (the profile popup's) turned on. A tapped row is only pending until the box is
// confirmed; closing the box forgets it. A confirmed language is sent with 1006, made the current
// localisation language (its sources refreshed) and taken by the profile popup. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class LanguageBox : public engine::Behaviour {
public:
    static LanguageBox* instance;

    /// The row container; it carries the toggle group.
    engine::ObjRef<engine::GameObject> content;
    /// Template path of a row.
    std::string langTogglePrf = "Prefabs/LanguageToggle";
    /// The language code chosen and not confirmed yet; empty when none is.
    std::string pendingId;

    /// Replaces the rows, in the table's order.
    void setData();
    /// Confirm: applies the pending language when there is one; the choice is then cleared.
    void updateLanguage();
    void onClose();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
