// Assessing chord symbols of a library question: chord boxes below the staff and jazz
// chord symbols above it.

#include "content/topics/generic_drill_info.h"

#include "core/task_result.h"

bool TGenericDrillInfo::compareChordSymbols(TTaskResult &result, TChordSymbolCompare &)
{
    result.setError(QStringLiteral("compareChordSymbols: not available."), TErrorTypeNS::etGeneralError);
    return false;
}

bool TGenericDrillInfo::compareChordSymbolBoxes(TTaskResult &result, TChordSymbolCompare &compare)
{
    return compareChordSymbols(result, compare);
}

bool TGenericDrillInfo::compareChordSymbolsJazz(TTaskResult &result, TChordSymbolCompare &compare)
{
    return compareChordSymbols(result, compare);
}

QString TGenericDrillInfo::assessChordSymbols()
{
    return QStringLiteral("assessChordSymbols: not available.");
}
