// Choosing the transposition a library question is shown in.

#include "content/topics/generic_drill_info.h"

void TGenericDrillInfo::prepareTransposition()
{
}
