#pragma once
// The pool of hero cells (ascension, hero library).

#include "shell/C_HeroLH.h"
#include "shell/Pooling.h"

using Pooling_C_HeroLH = Pooling<C_HeroLH>;
