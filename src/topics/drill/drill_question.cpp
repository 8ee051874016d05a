#include "topics/drill/drill_question.h"

#include <QtCore/QCoreApplication>

TDrill::Question::Question()
    : submitLabel(QCoreApplication::translate("Question", "Submit"))
    , replayLabel(QCoreApplication::translate("Question", "Replay"))
{
}
