/*
 * Builds, resets and releases the run-time state of one course entry. The constructor and the
 * resets take the question count from the same helper, so the counters follow the drill's
 * settings, or a single step for other entries. One reset clears the attempt and replaces the
 * question records; a lighter one touches only the counters and keeps what was drawn. The counters
 * can also be rebuilt from the question records.
 */
#include "application/course_runner/course_runner_entry.h"

#include "application/course_runner/course_runner_entry_logging_p.h"
#include "application/course_runner/test_runner.h"
#include "content/topics/topic_level.h"

Q_LOGGING_CATEGORY(lcCourseRunnerEntry, "kd.course_runner_entry")

namespace {

// The question count every reset leaves: the drill's questions, or the one step of any
// other entry.
int drillQuestionCount(const TCourseEntry &entry)
{
    const TCourseEntryDrillPtr settings = entry.drill();
    return settings ? settings->QUESTIONS : 1;
}

} // namespace

TCourseRunnerEntry::TCourseRunnerEntry(const TCourseEntryPtr &entry)
    : courseEntry(entry)
{
    counters.drillQ = drillQuestionCount(*courseEntry);
    resetQuestions();
}

TCourseRunnerEntry::~TCourseRunnerEntry()
{
    clear();
}

// Pointers are nulled as they are released, so the destructor can run this again after an explicit
// call.
void TCourseRunnerEntry::clear()
{
    syllabus.reset();
    topic.reset();
    lesson.reset();
    if (testRunner) {
        // The test runner may be on the call stack of the event that ends the course.
        testRunner->deleteLater();
        testRunner = nullptr;
    }
    delete level;
    level = nullptr;
}

// Replaces the records, so question numbers drawn earlier are lost. Records are numbered from 1;
// an entry without drill settings has none.
void TCourseRunnerEntry::resetQuestions()
{
    questions.clear();
    const TCourseEntryDrillPtr settings = courseEntry->drill();
    if (!settings)
        return;
    questions.reserve(qMax(0, settings->QUESTIONS));
    for (int num = 1; num <= settings->QUESTIONS; ++num) {
        auto question = TCourseRunnerQuestionPtr::create();
        question->drillQuestionNum = num;
        questions.append(question);
    }
}

// What the entry resolved to, such as its level, lesson or test runner, is kept for the next
// attempt.
void TCourseRunnerEntry::resetEntry()
{
    lastDrillAction = 0;
    entryAttemptNum = 0;
    elapsedMs = 0;
    usedMs = 0;
    counters = TResultCounters();
    counters.drillQ = drillQuestionCount(*courseEntry);
    resetQuestions();
}

void TCourseRunnerEntry::resetQuestionCount()
{
    counters.resetAfterDrillQuestions();
    counters.drillQ = drillQuestionCount(*courseEntry);
}

void TCourseRunnerEntry::setResetOnStart(bool value)
{
    resetOnStart = value;
}

void TCourseRunnerEntry::recountFromQuestions()
{
    counters = TResultCounters();
    counters.drillQ = drillQuestionCount(*courseEntry);
    for (const TCourseRunnerQuestionPtr &question : std::as_const(questions)) {
        if (question->state == TDrill::ContentInfo::qsNotAttempted)
            continue;
        ++counters.que;
        ++counters.att;
        counters.cxexp += question->complexExpected;
        counters.cxcor += question->complexCorrect;
        counters.cxinc += question->complexIncorrect;
        counters.cxmarks += question->complexMarks;
        // A question is correct only with no wrong part and at least one right one: 3 right and 0
        // wrong counts, 3 and 1 does not, nor does 0 and 0.
        if (question->complexIncorrect == 0 && question->complexCorrect > 0)
            ++counters.cor;
    }
}
