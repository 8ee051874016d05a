// Assessing bar lines and beaming entered in a library question's notation.

#include "content/topics/generic_drill_info.h"

#include "notation/model/notation_score.h"
#include "topics/drill/drill_user_answer.h"

QString TGenericDrillInfo::compareBarLines(const QSharedPointer<TNotationScore> &, const QSharedPointer<TNotationScore> &,
                                           const QSharedPointer<TNotationScore> &, int &, int &, int &)
{
    return QStringLiteral("compareBarLines: not available.");
}

QString TGenericDrillInfo::compareBeaming(const QSharedPointer<TNotationScore> &, const QSharedPointer<TNotationScore> &,
                                          TNotationPartList &, const QList<QPair<QString, QString>> &,
                                          const TNotationPartList &, TDrill::UserAnswer &, int &, int &, int &)
{
    return QStringLiteral("compareBeaming: not available.");
}

QString TGenericDrillInfo::assessBeaming()
{
    return QStringLiteral("assessBeaming: not available.");
}
