#pragma once
// One kingdom of the tavern's kingdom chooser. Only what the confirm box needs is here: the
// kingdom shown and the change request it sends once confirmed. Main thread only.

#include <memory>

#include "heroes/M_Kingdom.h"
#include "platform/core/Behaviour.h"

class KingdomBox : public engine::Behaviour {
public:
    std::shared_ptr<M_Kingdom> m_Kingdom;

    /// Asks the server to make this box's kingdom the summon kingdom.
    void changeKingdom();
};
