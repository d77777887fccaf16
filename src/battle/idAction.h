#pragma once
// The kinds of a server action node: the shared enumeration's (5 is not a value).

#include "shell/C_Enum.h"

using idAction = C_Enum::idAction;
