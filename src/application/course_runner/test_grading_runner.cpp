/*
 * Rebuilds a stored attempt and reports on its questions as text and values. loadForGrading comes
 * first: it fills the entries, makes the first entry and question current and prepares questions
 * and media. gotoGradingEntry then moves that position and questionDescription describes it, while
 * questionInfo takes its own entry and question and leaves the position alone. Entry numbers count
 * from 1 and questionIndex from 0. Errors stay in taskResult, which questionDescription quotes.
 */
#include "application/course_runner/test_grading_runner.h"

#include "application/course_runner/question_grading_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/topics/level.h"
#include "content/topics/registered_topic.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_content_info.h"

#include <QtCore/QTime>

using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// The characters of an error that the description quotes.
constexpr int ErrorQuoteLength = 40;

// The record's marks out of marksPerQuestion; -1 when they are not known.
int recordMarks(const TCourseRunnerQuestion &record, int marksPerQuestion, bool useStoredMarks)
{
    // Tested before the stored marks, so a question that was not attempted reports -1 whatever
    // marks its record holds.
    if (record.state == TDrill::ContentInfo::qsNotAttempted)
        return -1;
    if (useStoredMarks)
        return record.complexMarks;
    // Integer division rounds down: 3 correct and 1 incorrect at 10 marks give 3 * 10 / 4 = 7.
    // With nothing judged the result is -1, which also avoids dividing by zero.
    const int judged = record.complexCorrect + record.complexIncorrect;
    return judged > 0 ? record.complexCorrect * marksPerQuestion / judged : -1;
}

// "correct/total", or "later" while nothing was judged, in the drill's own words.
QString rawScoreText(const TCourseRunnerQuestion &record)
{
    TDrill::ContentInfo info;
    info.state = record.state;
    info.correctItems = record.complexCorrect;
    info.incorrectItems = record.complexIncorrect;
    return info.scoreText();
}

} // namespace

TTestGradingRunner::TTestGradingRunner(TAppSession *session, TQuestionGradingRunner *gradingRunner, QWidget *editor)
    : TTestRunnerBase(session, gradingRunner, editor, editor, nullptr, TLtiTaskPtr(), true)
{
    // Moves ownership here, whatever parent the question runner was built with, so it is deleted
    // along with this object.
    if (gradingRunner)
        gradingRunner->setParent(this);
}

TTestGradingRunner::~TTestGradingRunner() = default;

bool TTestGradingRunner::loadForGrading(int userNum, int courseNum, int attemptNum)
{
    // Emptied before loading so that entries of an earlier attempt cannot mix with the new ones.
    entries.clear();
    previewMode = false;
    this->userNum = userNum;
    clearCourseTimer();
    if (!loadTest(courseNum, attemptNum, 0, 0, QString(), false))
        return false;
    // An attempt without entries still gets entry number 1 but a null currentEntry, which is why
    // later code tests the pointer as well as the number.
    curEntryNum = 1;
    currentEntry = entries.isEmpty() ? TCourseRunnerEntryPtr() : entries.first();
    questionIndex = 0;
    prepareUsedQuestions(course->TEST_TELLANSWER);
    // Problems found while preparing the questions are read from taskResult; wrapping adds the
    // test's name to the error.
    if (!taskResult.isOk()) {
        taskResult.wrapError(tr("Test %1 uses a library question that has a problem.").arg(course->COURSE_NAME.text()));
        return false;
    }
    return fetchTestMedia(0, false);
}

void TTestGradingRunner::gotoGradingEntry(int entryNum, int questionNum)
{
    // Converts the 1-based number to the 0-based index: question 3 becomes index 2.
    questionIndex = questionNum - 1;
    mDrillResult = 0;
    // Within the current entry only the question moves; another entry starts its drill again.
    if (entryNum == curEntryNum && currentEntry) {
        // Reached only with a current entry; with a null one, the same entry number goes through
        // startEntry instead.
        copyFromEntry();
        return;
    }
    curEntryNum = entryNum;
    startEntry();
}

QString TTestGradingRunner::questionDescription() const
{
    // Built up piece by piece, for example "Entry 2/5, question 3/4, id 17, time spent 00:01:05,
    // marks 7/10, raw score 3/4", where the time comes from 65000 ms.
    QString text = tr("Entry %1/%2, question %3").arg(curEntryNum).arg(entryCount).arg(questionIndex + 1);
    if (curEntryNum <= entryCount && currentEntry) {
        text += tr("/%1").arg(currentEntry->questions.size());
        // An index outside the entry's records adds nothing more, so the line then ends after the
        // question count.
        if (questionIndex >= 0 && questionIndex < currentEntry->questions.size()) {
            const TCourseRunnerQuestion &record = *currentEntry->questions.at(questionIndex);
            const bool answered = record.state != TDrill::ContentInfo::qsNotAttempted;
            text += tr(", id %1").arg(record.questionNum);
            if (!answered)
                text += tr(", unanswered");
            if (record.timeSpentMs > 0)
                text += tr(", time spent %1")
                            .arg(QTime(0, 0).addMSecs(record.timeSpentMs).toString(QStringLiteral("hh:mm:ss")));
            const TCourseEntryDrillPtr drill = currentEntry->courseEntry->drill();
            // An entry without a drill counts 0 marks per question, so an unattempted question
            // there reads "marks -/0".
            const int marksPerQuestion = drill ? drill->MARKS_PER_QUESTION : 0;
            const int marks = recordMarks(record, marksPerQuestion, useStoredMarks);
            if (marks >= 0)
                text += tr(", marks %1/%2").arg(marks).arg(marksPerQuestion);
            else
                text += tr(", marks -/%1").arg(marksPerQuestion);
            if (answered)
                text += tr(", raw score %1").arg(rawScoreText(record));
        }
    } else {
        text += tr(", end of test");
    }
    if (!taskResult.isOk())
        text += tr(", error %1 ...").arg(taskResult.fullMessage().left(ErrorQuoteLength));
    return text;
}

void TTestGradingRunner::questionInfo(int entryNum, int questionIndex, QString &hints, QString &title,
                                      int &gradingMode, int &answerState) const
{
    // entryCount and the list's size are separate values, so both limit the number before entryNum
    // - 1 is used as an index.
    if (entryNum < 1 || entryNum > entryCount || entryNum > entries.size())
        return;
    const TCourseRunnerEntry &entry = *entries.at(entryNum - 1);
    if (questionIndex < 0 || questionIndex >= entry.questions.size())
        return;
    const TCourseRunnerQuestion &record = *entry.questions.at(questionIndex);
    // Set before the lookups below, so the caller gets the answer state even when the question or
    // its level cannot be found.
    answerState = int(record.state);

    // Number 0 means there is no library question to look up, so the title is put together from
    // the drill's level. Entries of other types leave the remaining outputs as they were.
    if (record.questionNum == 0) {
        if (entry.courseEntry->ENTRY_TYPE != TCourseEntryType::cetDrillLevel)
            return;
        gradingMode = TContentQuestion::AssessAuto;
        hints.clear();
        // Each name falls back separately: a level whose syllabus is not found still shows its own
        // name, after "Unknown" in first place.
        const QString unknown = tr("Unknown");
        QString syllabusName = unknown;
        QString topicName = unknown;
        QString levelName = unknown;
        const TCourseEntryDrillPtr drill = entry.courseEntry->drill();
        const QSharedPointer<TSyllabusList> syllabi = appSession ? appSession->syllabi() : nullptr;
        const TLevelPtr level = drill && syllabi ? syllabi->findLevel(drill->LEVEL_DEF_NUM) : TLevelPtr();
        if (level) {
            levelName = level->name.text();
            if (const TSyllabusPtr syllabus = syllabi->findSyllabus(level->syllabusNum))
                syllabusName = syllabus->name.text();
            // appSession needs no new test, because a level can be found only through the syllabi
            // of a session.
            const QSharedPointer<TTopicManager> topics = appSession->topicManager();
            if (const TRegisteredTopicPtr topic = topics ? topics->findRegisteredTopic(level->topicNum)
                                                         : TRegisteredTopicPtr())
                topicName = topic->name.text().trimmed();
        }
        title = tr("%1 - %2 - %3").arg(syllabusName, topicName, levelName);
        return;
    }

    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(record.questionNum);
    if (!question)
        return;
    title = question->name.text();
    gradingMode = question->assessType;
    const TQuestionExtract::TExtractUsage usage =
        question->questionType == 1 ? TQuestionExtract::NotationBlank : TQuestionExtract::NotationUpdate;
    // Title and grading mode are already set by now, so a question without this extract lacks only
    // its hints.
    const TQuestionExtractPtr link = question->questionExtract(usage);
    if (!link)
        return;
    TNotationContentOptions options;
    // An empty string returned by fromString is taken as success; otherwise the caller's hints
    // stay unchanged.
    if (options.fromString(link->optionsText).isEmpty())
        hints = options.gradingHints;
}
