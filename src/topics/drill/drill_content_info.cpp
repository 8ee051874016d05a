#include "topics/drill/drill_content_info.h"

#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>

bool TDrill::ContentInfo::setUserAnswer(const QSharedPointer<UserAnswer> &newAnswer, bool setState, bool completed)
{
    bool changed = false;
    if (answer && newAnswer)
        changed = newAnswer->differsFrom(*answer);
    else
        changed = bool(answer) != bool(newAnswer);
    answer = newAnswer;
    if (setState)
        state = completed ? qsCompleted : qsAttempted;
    else if (state == qsCompleted && !completed)
        state = qsAttempted;
    return changed;
}

QString TDrill::ContentInfo::scoreText() const
{
    if (state == qsNotAttempted)
        return QString();
    if (correctItems > 0 || incorrectItems > 0)
        return QCoreApplication::translate("TDrill", "%1/%2").arg(correctItems).arg(correctItems + incorrectItems);
    return QCoreApplication::translate("TDrill", "later");
}
