/*
 * Turns attempt results and grading states into report texts. Both functions map an enumerator to
 * a literal in the translation context "TReportJS" and look it up at the time of the call, so a
 * change of translator shows in the next text. Neither keeps any state, and a value that matches
 * no case falls out of the switch to an empty string.
 */
#include "content/course/status_texts.h"

#include <QtCore/QCoreApplication>

QString courseAttemptResultText(TCourseEnumsNS::TCourseAttemptResult result)
{
    using namespace TCourseEnumsNS;
    // The switch has no default label, so that compilers which warn about unhandled enumerators
    // can report a newly added one.
    switch (result) {
    case carIncomplete:
        return QCoreApplication::translate("TReportJS", "Incomplete");
    case carComplete:
        return QCoreApplication::translate("TReportJS", "Completed");
    // The wording does not follow the constants throughout: an expired course reads "Timed out",
    // and a complete submission just "Submitted".
    case carCourseExpired:
        return QCoreApplication::translate("TReportJS", "Timed out");
    case carNotAttempted:
        return QCoreApplication::translate("TReportJS", "Not attempted");
    case carWaitingSubmit:
        return QCoreApplication::translate("TReportJS", "Waiting to be submitted");
    case carSubmittedIncomplete:
        return QCoreApplication::translate("TReportJS", "Submitted incomplete");
    case carSubmittedComplete:
        return QCoreApplication::translate("TReportJS", "Submitted");
    }
    // Values read from the database may lie outside the enumeration.
    return {};
}

QString gradingStatusText(TCourseEnumsNS::TCourseGradingStatus status, bool upperCase)
{
    using namespace TCourseEnumsNS;
    // Both forms are separate source texts: translations need not upper-case the same way.
    switch (status) {
    case cgsAuto:
        return upperCase ? QCoreApplication::translate("TReportJS", "AUTO")
                         : QCoreApplication::translate("TReportJS", "Auto");
    case cgsPending:
        return upperCase ? QCoreApplication::translate("TReportJS", "PENDING")
                         : QCoreApplication::translate("TReportJS", "Pending");
    case cgsIgnore:
        return upperCase ? QCoreApplication::translate("TReportJS", "IGNORE")
                         : QCoreApplication::translate("TReportJS", "Ignore");
    case cgsAppealed:
        return upperCase ? QCoreApplication::translate("TReportJS", "APPEALED")
                         : QCoreApplication::translate("TReportJS", "Appealed");
    case cgsGraded:
        return upperCase ? QCoreApplication::translate("TReportJS", "GRADED")
                         : QCoreApplication::translate("TReportJS", "Graded");
    }
    // Reached by a status outside the enumeration, whichever form upperCase asks for.
    return {};
}
