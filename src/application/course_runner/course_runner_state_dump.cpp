/*
 * Writes the attempt, its entries and their library questions to the debug log, one line each,
 * without changing any state. An entry number of 0 lists all entries, another number only the
 * entry that carries it.
 */
#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_runner_state.h"

#include <QtCore/QMetaEnum>

namespace {

// Puts a space between date and time instead of the ISO T; an invalid time gives an empty text.
QString resultTimeText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs).replace(QLatin1Char('T'), QLatin1Char(' '));
}

} // namespace

void TCourseRunnerState::dumpState(const QString &label, int entryNum) const
{
    // Leaves early when the category is off, which spares the walk through entries and questions.
    if (!lcCourseRunnerBase().isDebugEnabled())
        return;
    qCDebug(lcCourseRunnerBase).noquote() << "Task" << course->COURSE_NUM << course->COURSE_NAME.source() << label
                                          << "couUsr" << courseUserNum << "attNum" << attemptNum << "entry"
                                          << curEntryNum << "highwater" << highwater << "use stored marks"
                                          << useStoredMarks;
    const QMetaEnum actions = QMetaEnum::fromType<TCourseEnumsNS::TCourseDrillAction>();
    const QMetaEnum states = QMetaEnum::fromType<TDrill::ContentInfo::QuestionState>();
    for (int n = 1; n <= entryCount; ++n) {
        const TCourseRunnerEntry &entry = *entries.at(n - 1);
        // Matches the stored entry number, not the loop position, so an entry without a course
        // record shows up only in a full dump.
        if (entryNum != 0 && !(entry.courseEntry && entry.courseEntry->ENTRY_NUM == entryNum))
            continue;
        qCDebug(lcCourseRunnerBase).noquote() << "Entry" << n << "entAttNum" << entry.entryAttemptNum
                                              << resultTimeText(entry.resultTime) << entry.counters.debugText()
                                              << actions.valueToKey(entry.lastDrillAction);
        for (const TCourseRunnerQuestionPtr &question : entry.questions) {
            // Questions the topic generated itself have number 0 and are left out, as there is no
            // library number to print.
            if (question->questionNum <= 0)
                continue;
            qCDebug(lcCourseRunnerBase).noquote() << "   Question" << question->questionNum << "state"
                                                  << states.valueToKey(question->state);
        }
    }
}
