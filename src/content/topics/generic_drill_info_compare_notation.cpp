// Assessing the notes and rhythms of an updated notation, with its chord symbols.

#include "content/topics/generic_drill_info.h"

QString TGenericDrillInfo::compareNotation(bool, bool, const TNotationCompareContext &,
                                           const QSharedPointer<TNotationScore> &,
                                           const QSharedPointer<TNotationScore> &, int &, int &, int &)
{
    return QStringLiteral("compareNotation: not available.");
}

QString TGenericDrillInfo::assessUpdateNotation()
{
    return QStringLiteral("assessUpdateNotation: not available.");
}
