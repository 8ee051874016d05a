#include "notation/model/notation_score.h"

void TNotationScore::ChordKeysUpdate(bool)
{
}

void TNotationScore::FiguredSystemApply()
{
}
