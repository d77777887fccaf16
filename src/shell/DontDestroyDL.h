#pragma once
// Keeps its object across scene changes; one at a time.

#include "shell/KeepAcrossScenes.h"

class DontDestroyDL : public KeepAcrossScenes<DontDestroyDL> {};
