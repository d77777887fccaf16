#pragma once
// A marker component that screens place on clickable objects; it has no fields or behaviour.

#include "platform/core/Behaviour.h"

class Script_OnClick : public engine::Behaviour {};
