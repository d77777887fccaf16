#pragma once
// One element of the tavern's element popup: the current element with the period's countdown,
// the others greyed with a change button at their diamond cost. The change is confirmed in the
// tavern's confirm box. Main thread only.

#include <memory>
#include <string>

#include "heroes/M_Element.h"
#include "shop/SummonChoiceBox.h"

class ElementBox : public SummonChoiceBox {
public:
    static constexpr const char* kTemplate = "Prefabs/ElementBox";
    static constexpr const char* kIconOnFolder = "Sprites/Tavern/elementOn";
    static constexpr const char* kIconOffFolder = "Sprites/Tavern/elementOff";

    std::shared_ptr<M_Element> m_Element;
    engine::ObjRef<engine::Text> ElementName;

    void setData(TavernScene& tavern, std::shared_ptr<M_Element> element,
                 const std::string& currentId, double seconds);
    /// Asks the tavern to confirm the change to this element.
    void changeElementBtn();
    /// Asks the server to make this box's element the summon element.
    void changeElement();
    /// The server took the change: this box is current.
    void handleChangeElement();
    void grayout();

protected:
    const OrderedDict<std::string, std::int32_t>* cost() const override;
    engine::Text* nameText() const override { return ElementName.get(); }
};
