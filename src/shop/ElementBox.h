#pragma once
// One element of the tavern's element chooser. Only what the confirm box needs is here: the
// element shown and the change request it sends once confirmed. Main thread only.

#include <memory>

#include "heroes/M_Element.h"
#include "platform/core/Behaviour.h"

class ElementBox : public engine::Behaviour {
public:
    std::shared_ptr<M_Element> m_Element;

    /// Asks the server to make this box's element the summon element.
    void changeElement();
};
