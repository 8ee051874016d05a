#pragma once

#include "packaged_time_signatures.h"

// Bars in metres other than 4/4 need the supplied time signatures.
using TBarMetres = TPackagedTimeSignatures;
