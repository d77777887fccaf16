#pragma once
// A marker on package card objects; it has no behaviour.

#include "platform/core/Behaviour.h"

class M_ItemPacket : public engine::Behaviour {};
