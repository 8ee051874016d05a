#pragma once

#include "topics/drill/drill_image.h"

// The question picture of a guitar symbol: the symbol's drawing on the content server,
// 140 x 130 and centred.
TDrill::Image guitarSymbolImage(int symbolNum);
