/*
 * Ends the tool now active by calling its Stop.
 */
#include "notation/delegates/notation_delegate.h"
#include "notation/model/notation_score.h"

void TNotationScore::DelegateFinish()
{
    if (activeDelegate)
        activeDelegate->Stop();
}
