#pragma once
// A marker component that scenes still hold; it has no behaviour.

#include "platform/core/Behaviour.h"

class BackgroundTitle : public engine::Behaviour {};
