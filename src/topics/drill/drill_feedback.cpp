#include "topics/drill/drill_feedback.h"

#include <QtCore/QCoreApplication>

TDrill::Feedback::Feedback()
    : continueLabel(QCoreApplication::translate("TDrill", "Continue"))
{
}
