// Assessing the radio buttons, check boxes and drop-down lists placed in a notation.

#include "content/topics/generic_drill_info.h"

QString TGenericDrillInfo::compareNotationButtons(const QSharedPointer<TNotationScore> &,
                                                  const QSharedPointer<TNotationScore> &,
                                                  const QSharedPointer<TNotationScore> &, bool, int &, int &, int &)
{
    return QStringLiteral("compareNotationButtons: not available.");
}

QString TGenericDrillInfo::compareNotationCombos(const QSharedPointer<TNotationScore> &,
                                                 const QSharedPointer<TNotationScore> &,
                                                 const QSharedPointer<TNotationScore> &, bool, bool, int &, int &,
                                                 int &)
{
    return QStringLiteral("compareNotationCombos: not available.");
}

QString TGenericDrillInfo::assessNotationButtons()
{
    return QStringLiteral("assessNotationButtons: not available.");
}

QString TGenericDrillInfo::assessNotationCombos()
{
    return QStringLiteral("assessNotationCombos: not available.");
}
