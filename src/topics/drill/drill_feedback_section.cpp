/*
 * Turns a group's numeric kind into its caption and icon name. Both are worked out from the
 * group's current fields at each call, so nothing has to be refreshed after a change. Custom
 * groups bypass the tables and return their stored texts.
 */
#include "topics/drill/drill_feedback_section.h"

#include <QtCore/QCoreApplication>

QString TDrill::FeedbackSectionGroup::heading() const
{
    // Two sections give "Questions"; one gives "Question", and so does an empty list. A custom
    // heading ignores the count.
    const bool plural = sections.size() >= 2;
    switch (kind) {
    case Custom:
        return headingText;
    case QuestionKind:
        return plural ? QCoreApplication::translate("TDrill", "Questions") : QCoreApplication::translate("TDrill", "Question");
    case CorrectAnswer:
        return plural ? QCoreApplication::translate("TDrill", "Correct answers") : QCoreApplication::translate("TDrill", "Correct answer");
    case IncorrectAnswer:
        return plural ? QCoreApplication::translate("TDrill", "Incorrect answers") : QCoreApplication::translate("TDrill", "Incorrect answer");
    case YourAnswer:
        return plural ? QCoreApplication::translate("TDrill", "Your answers") : QCoreApplication::translate("TDrill", "Your answer");
    case MissedAnswer:
        return plural ? QCoreApplication::translate("TDrill", "Missed answers") : QCoreApplication::translate("TDrill", "Missed answer");
    case Original:
        return plural ? QCoreApplication::translate("TDrill", "Originals") : QCoreApplication::translate("TDrill", "Original");
    case Modified:
        return plural ? QCoreApplication::translate("TDrill", "Modifieds") : QCoreApplication::translate("TDrill", "Modified");
    default:
        // Since kind is a plain int, a value such as 8 can arrive here and yields no heading.
        return QString();
    }
}

QString TDrill::FeedbackSectionGroup::icon() const
{
    return kind == Custom ? iconText : iconName(kind);
}

QString TDrill::FeedbackSectionGroup::iconName(int kind)
{
    switch (kind) {
    case CorrectAnswer:
        return QStringLiteral("correct");
    case IncorrectAnswer:
    case YourAnswer:
        return QStringLiteral("incorrect");
    case MissedAnswer:
        return QStringLiteral("missed");
    // Question, original and modified groups have headings but end here, without an icon.
    default:
        return QString();
    }
}
