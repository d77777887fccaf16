#pragma once
// The item info popup: an item's icon with its name and description. The first one made is
// the static Instance until it is destroyed. Main thread only.

#include <string>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class rewardPrf;

class InfoItemPrf : public engine::Behaviour {
public:
    static InfoItemPrf* Instance;

    engine::ObjRef<engine::Text> Txt_NameItem;
    engine::ObjRef<engine::Text> Txt_Description;
    engine::ObjRef<rewardPrf> Avatar;
    /// The popup's panel, hidden until Show.
    engine::ObjRef<engine::GameObject> MainContent;

    /// Fills the texts and the icon, and shows the panel.
    void Show(const std::string& name, const std::string& description, const M_ItemRes& shown);
    /// Hides the panel (the popup's close button).
    void Hide();

    /// The popup's widget tree under `parent` on a canvas of its own, bound, panel hidden.
    static InfoItemPrf* create(engine::Transform* parent);

protected:
    void Awake() override;
    void OnDestroy() override;
};
