#pragma once
// A filter button of the setup screens: a kingdom ("KD") or element ("EL") id, or "all";
// shows the id's icon and a chosen mark, and hands its type and id to the screen when
// touched. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class M_Character;

class ItemFilterBattle : public engine::Behaviour {
public:
    using Callback = std::function<void(const std::string& type, const std::string& id)>;
    static constexpr const char* kKingdom = "KD";
    static constexpr const char* kElement = "EL";
    static constexpr const char* kAll = "all";

    std::string typeFilter = kKingdom;
    std::string idFilter = kAll;
    engine::ObjRef<engine::Image> iconFilter;
    engine::ObjRef<engine::GameObject> imgChoose;
    engine::ObjRef<engine::Text> caption;  // "ALL" on the button without an icon
    Callback callback;

    /// Stores the id; any id but "all" shows its icon.
    void SetDataItem(const std::string& id);
    void ShowIconChoose(bool show);
    void OnTouchFilter();

    /// A button with its icon, chosen mark and touch bound, under `parent`.
    static ItemFilterBattle* create(engine::Transform* parent);
};

/// The two filter rows of a setup screen: kingdoms ("all" first, without K6 and K7) and
/// elements (without E406 and E407, "all" last), each button under its id.
struct FilterRows {
    using Row = std::map<std::string, engine::ObjRef<ItemFilterBattle>>;
    using Prefab = std::function<ItemFilterBattle*(engine::Transform*)>;
    using Records = std::vector<std::shared_ptr<M_Character>>;

    Row kingdom, element;

    /// Removes the old buttons and makes both rows from the game manager's tables.
    void build(engine::Transform* kingdomRow, engine::Transform* elementRow, const Prefab& prefab,
               const ItemFilterBattle::Callback& onTouch);
    /// Exactly the button of each row's filter shows its chosen mark.
    void markChosen(const std::string& kingdomFilter, const std::string& elementFilter) const;
    /// The records matching both filters ("all" matches everything).
    static Records filtered(const Records& list, const std::string& kingdomFilter,
                            const std::string& elementFilter);
};
