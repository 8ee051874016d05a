// Assessing highlighted bars, measures, parts and notes, and entered key signatures.

#include "content/topics/generic_drill_info.h"

#include "core/task_result.h"

bool TGenericDrillInfo::compareHighlightMeasures(TTaskResult &result, const QSharedPointer<TNotationScore> &,
                                                 const QSharedPointer<TNotationScore> &, int, Tapping::TapCounts &,
                                                 CompareVerdict &, int &, int &, int &)
{
    result.setError(QStringLiteral("compareHighlightMeasures: not available."), TErrorTypeNS::etGeneralError);
    return false;
}

bool TGenericDrillInfo::compareHighlightNotes(TTaskResult &result, const QSharedPointer<TNotationScore> &,
                                              const QSharedPointer<TNotationScore> &, Tapping::TapCounts &,
                                              CompareVerdict &, int &, int &, int &)
{
    result.setError(QStringLiteral("compareHighlightNotes: not available."), TErrorTypeNS::etGeneralError);
    return false;
}

QString TGenericDrillInfo::assessHighlightMeasures()
{
    return QStringLiteral("assessHighlightMeasures: not available.");
}

QString TGenericDrillInfo::assessHighlightNotes()
{
    return QStringLiteral("assessHighlightNotes: not available.");
}

QString TGenericDrillInfo::compareKeySig()
{
    return QStringLiteral("compareKeySig: not available.");
}
