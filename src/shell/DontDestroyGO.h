#pragma once
// Keeps its object across scene changes; one at a time, apart from DontDestroyDL's.

#include "shell/KeepAcrossScenes.h"

class DontDestroyGO : public KeepAcrossScenes<DontDestroyGO> {};
