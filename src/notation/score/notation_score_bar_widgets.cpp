#include "notation/model/notation_score.h"

void TNotationScore::BarWidgetsLoaded()
{
}
