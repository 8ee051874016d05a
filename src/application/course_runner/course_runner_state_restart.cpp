/*
 * Rebuilds the runner's state for one user and task from the database. loadUserRestart resets the
 * members, picks the attempt, reads the course-user row and the attempt row, then the entry rows
 * and last the question rows. The order matters: courseUserNum and attemptNum are the keys for the
 * later selects, and the entry attempt numbers decide which question rows are kept. The steps
 * share one query object, so a result is finished before the next statement is prepared. Failures
 * travel up as false, with the cause in taskResult.
 */
#include "application/course_runner/course_runner_state.h"

#include "application/course_runner/course_runner_log.h"
#include "application/session/app_session.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/topic_manager.h"
#include "content/course/course_type_enums.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "topics/drill/drill_question.h"

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCoursePlatform;
using TCourseTypeEnumNS::TCourseType;

// Reading back where the user stands with a task: the course-user row, the attempt, the
// entry results and the questions already asked. Every value is bound; the attempt is
// either a number or the course-user row's own latest attempt, each with its own statement.

namespace {

// Adds the step to an error that result already holds, and gives false so that a caller can report
// and leave in one statement.
bool failed(TTaskResult &result, const QString &step)
{
    result.wrapError(step);
    return false;
}

int intOrZero(const QVariant &value)
{
    return value.isNull() ? 0 : value.toInt();
}

// Rebuilds the stored question, assessor and answer of a restored record; a NULL column
// leaves its object as it is.
bool restoreObjects(TTaskResult &taskResult, const TAppSession *appSession, TCourseRunnerQuestion &record,
                    int entryNum, const QVariant &question, const QVariant &assessor, const QVariant &answer)
{
    // The caller must have set drillQuestionNum and questionNum on the record, since both are used
    // for the assessor below.
    if (!question.isNull()) {
        if (!record.decodeQuestion(taskResult, question.toByteArray())) {
            taskResult.setError(QStringLiteral("Could not load question data"), TErrorTypeNS::etDatabaseError);
            return false;
        }
        record.question->resetMouseModes();
    }
    if (!assessor.isNull()) {
        const int topicNum = TCourseRunnerQuestion::storedAssessorTopicNum(assessor.toByteArray());
        QSharedPointer<TDrillAssessor> built;
        // The topic's own assessor is built only for a topic number of 1 or more on a record
        // without a question number. Topic 12 with questionNum 0 goes to the topic manager; topic
        // 12 with questionNum 7 gets a generic assessor.
        if (topicNum < 1 || record.questionNum > 0) {
            built.reset(new TGenericDrillAssessor);
        } else {
            const QSharedPointer<TTopicManager> manager = appSession ? appSession->topicManager() : nullptr;
            if (manager)
                built.reset(manager->createAssessor(topicNum));
        }
        if (!built) {
            taskResult.setError(QStringLiteral("Topic not available"), topicNum < 1000000
                                                                          ? TErrorTypeNS::etInvalidContent
                                                                          : TErrorTypeNS::etInvalidUserContent);
            return false;
        }
        // Decoding fills the separate object, and the record receives it only at the end, so a
        // failed decode leaves the record's assessor as it was.
        if (!TCourseRunnerQuestion::decodeAssessor(taskResult, assessor.toByteArray(), built.get())) {
            taskResult.setError(QStringLiteral("Could not load assessor data"), TErrorTypeNS::etDatabaseError);
            return false;
        }
        built->resetAttachedNotations();
        // A position missing from the stored data is taken from the row being restored; one that
        // is present is kept.
        if (built->drillQuestionNum() == 0)
            built->setDrillQuestionNum(record.drillQuestionNum);
        if (built->taskEntryNum() < 1)
            built->setTaskEntryNum(entryNum);
        record.assessor = built;
    }
    if (!answer.isNull()) {
        // The decoded answer takes the record's play and recording counts.
        if (!record.decodeAnswer(taskResult, answer.toByteArray())) {
            taskResult.setError(QStringLiteral("Could not load answer data"), TErrorTypeNS::etDatabaseError);
            return false;
        }
    }
    return true;
}

} // namespace

// A requestedAttemptNum of 1 or more loads that attempt, and fails with etResourceNotFound if the
// user has no course-user row for the task. Below 1 the attempt is chosen here: the latest one
// recorded for the LTI link if there is an ltiTask, else the row's last attempt. Having no row is
// then a normal first start and returns true with the defaults. ldAttemptOnly reads no entries or
// questions; ldNoObjects reads questions without decoding their objects.
bool TCourseRunnerState::loadUserRestart(int requestedAttemptNum, Load load)
{
    if (previewMode)
        return true;

    // The reset has to come first, because several columns below are assigned only when they are
    // not null. Without it a second load would keep values of the attempt loaded before.
    nextAttemptNum = 1;
    attemptsMade = 0;
    attemptNum = 0;
    curEntryNum = 1;
    entryAttemptNum = 1;
    questionIndex = 0;
    timeSpentMs = 0;
    ltiResultReplace = false;
    attemptResult = carNotAttempted;
    useStoredMarks = true;
    resetEntries();
    highwater = 1;
    allowanceChecks = 1.0f;
    allowancePlays = 1.0f;
    allowanceTimeLimits = 1.0f;
    maxAttemptsOverride.reset();

    TSqlQuery query(database);
    std::optional<int> selected;
    int ltiMax = 0;
    int ltiCount = 0;
    if (requestedAttemptNum >= 1) {
        selected = requestedAttemptNum;
    } else if (ltiTask) {
        // max and count can differ: results for attempts 2 and 5 give ltiMax 5 and ltiCount 2.
        // With no results both end as 0, and selected is then 0 rather than empty, so the join
        // below looks for attempt 0 and not for the last attempt.
        if (!query.prepare(taskResult, QStringLiteral("select max(ATTEMPT_NUM), count(ATTEMPT_NUM) from G_LTI_RESULT "
                                                      "where USER_NUM = :user_num and LTI_RESOURCE_LINK_ID = :link_id")))
            return failed(taskResult, QStringLiteral("loadUserRestart: Unable to prepare select on lti result."));
        query.bindInt(QStringLiteral(":user_num"), userNum);
        query.bindString(QStringLiteral(":link_id"), ltiTask->ltiResourceLinkId);
        if (!query.exec(taskResult))
            return failed(taskResult, QStringLiteral("loadUserRestart: Unable to execute select on lti result."));
        if (query.next()) {
            ltiMax = intOrZero(query.value(0));
            ltiCount = intOrZero(query.value(1));
        }
        query.finish();
        selected = ltiMax;
    }

    // The attempt's time rows are joined on the chosen attempt: a bound number, or the
    // latest attempt as the course-user row names it.
    QString sql = QStringLiteral(
        "select cu.COURSE_USER_NUM, cu.LAST_ATTEMPT_NUM, cu.LAST_ENTRY_NUM, cu.LAST_ENTRY_ATTEMPT_NUM, "
        "sum(cat.TIME_SPENT_MSECS), cu.LAST_ENTRY_QUESTION_INDEX "
        "from G_COURSE_USER cu "
        "left join G_COURSE_ATTEMPT_TIME cat on cat.COURSE_USER_NUM = cu.COURSE_USER_NUM and cat.COURSE_ATTEMPT_NUM = %1 "
        "where cu.USER_NUM = :USER_NUM and %2 "
        "group by cu.COURSE_USER_NUM, cu.LAST_ATTEMPT_NUM, cu.LAST_ENTRY_NUM, cu.LAST_ENTRY_ATTEMPT_NUM, "
        "cu.LAST_ENTRY_QUESTION_INDEX");
    // QString::arg fills the lowest-numbered marker left, so this call fills %1 in the join and
    // the one in the branches below fills %2. The two can't change places.
    sql = sql.arg(selected ? QStringLiteral(":ATTEMPT_NUM") : QStringLiteral("cu.LAST_ATTEMPT_NUM"));
    int courseNum = 0;
    int entryNum = 0;
    int testNum = 0;
    // The row has three shapes: a course has only COURSE_NUM, a test inside a course has all three
    // numbers, and a test on its own has only TEST_NUM. The null tests keep a course from picking
    // up the row of a test inside it. taskIdentity builds the same shapes for writing.
    if (course->COURSE_TYPE != TCourseType::ctTest) {
        sql = sql.arg(QStringLiteral("cu.COURSE_NUM = :COURSE_NUM and cu.COURSE_ENTRY_NUM is null and cu.TEST_NUM is null"));
        courseNum = course->COURSE_NUM;
    } else if (parentCourseNum > 0) {
        sql = sql.arg(QStringLiteral("cu.COURSE_NUM = :COURSE_NUM and cu.COURSE_ENTRY_NUM = :COURSE_ENTRY_NUM "
                                     "and cu.TEST_NUM = :TEST_NUM"));
        courseNum = parentCourseNum;
        entryNum = parentEntryNum;
        testNum = course->COURSE_NUM;
    } else {
        sql = sql.arg(QStringLiteral("cu.COURSE_NUM is null and cu.COURSE_ENTRY_NUM is null and cu.TEST_NUM = :TEST_NUM"));
        testNum = course->COURSE_NUM;
    }
    const QString execFailure = QStringLiteral("loadUserRestart: Unable to exec select on course user");
    if (!query.prepare(taskResult, sql))
        return failed(taskResult, execFailure);
    // A name is bound only if the text built above contains it, so these conditions must stay in
    // step with the branches that built it.
    if (selected)
        query.bindInt(QStringLiteral(":ATTEMPT_NUM"), *selected);
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (course->COURSE_TYPE != TCourseType::ctTest || parentCourseNum > 0)
        query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
    if (course->COURSE_TYPE == TCourseType::ctTest && parentCourseNum > 0)
        query.bindInt(QStringLiteral(":COURSE_ENTRY_NUM"), entryNum);
    if (course->COURSE_TYPE == TCourseType::ctTest)
        query.bindInt(QStringLiteral(":TEST_NUM"), testNum);
    if (!query.exec(taskResult))
        return failed(taskResult, execFailure);

    // The position columns describe the row's last attempt, while the time sum belongs to the
    // attempt in the join. The sum is null if that attempt has no time rows, which leaves
    // timeSpentMs at 0.
    if (query.next()) {
        courseUserNum = query.value(0).toInt();
        const int lastAttemptNum = intOrZero(query.value(1));
        if (!query.value(1).isNull())
            attemptNum = lastAttemptNum;
        if (!query.value(2).isNull())
            curEntryNum = query.value(2).toInt();
        if (!query.value(3).isNull())
            entryAttemptNum = query.value(3).toInt();
        if (!query.value(4).isNull())
            timeSpentMs = query.value(4).toInt();
        if (!query.value(5).isNull())
            questionIndex = query.value(5).toInt();
        query.finish();

        if (!loadCourseAttempt(query, selected))
            return false;

        bool fromHighwater = false;
        const auto positionToStart = [this, &fromHighwater] {
            curEntryNum = 1;
            entryAttemptNum = 1;
            questionIndex = 0;
            fromHighwater = true;
        };
        // The stored position holds only for the last attempt. If attempt 2 is requested and the
        // last is 4, the position is dropped and later taken from highwater; attemptNum becomes 2
        // and nextAttemptNum 3.
        if (requestedAttemptNum >= 1) {
            if (requestedAttemptNum != lastAttemptNum)
                positionToStart();
            attemptNum = requestedAttemptNum;
            attemptsMade = requestedAttemptNum;
            nextAttemptNum = requestedAttemptNum + 1;
        } else if (ltiTask) {
            // Counts the attempts recorded for this link, not those made on the task overall.
            attemptsMade = ltiCount;
            // The link's latest attempt need not be the row's last one. With ltiMax 3 and a last
            // attempt of 5 the stored position belongs to attempt 5, so attemptNum becomes 3 and
            // the position is worked out from that attempt's entries.
            if (ltiMax < 1 || ltiMax != lastAttemptNum) {
                attemptNum = qMax(ltiMax, 0);
                positionToStart();
            }
            fromHighwater = true;
            // A new attempt must not take a number that already has result rows, whichever link
            // they came from: with ltiMax 3 and a highest stored attempt of 5, nextAttemptNum is
            // 6.
            if (!query.prepare(taskResult, QStringLiteral("select max(COURSE_ATTEMPT_NUM) from G_COURSE_RESULT "
                                                          "where COURSE_USER_NUM = :course_user_num")))
                return failed(taskResult, QStringLiteral("getUserRestart: Unable to prepare select on max attempt_num."));
            query.bindInt(QStringLiteral(":course_user_num"), courseUserNum);
            if (!query.exec(taskResult))
                return failed(taskResult, QStringLiteral("getUserRestart: Unable to execute select on max attempt_num."));
            nextAttemptNum = 1 + (query.next() ? intOrZero(query.value(0)) : 0);
            query.finish();
        } else {
            attemptsMade = attemptNum;
            nextAttemptNum = attemptNum + 1;
        }

        // Has to follow the branches above, because the rows are selected by attemptNum and move
        // highwater on.
        if (load != ldAttemptOnly && !loadEntriesRestart(query, 0))
            return false;

        // The entries now hold the attempt numbers of the loaded rows, so the entry attempt comes
        // from there. With ldAttemptOnly no rows were read and highwater is still 1.
        if (fromHighwater) {
            curEntryNum = highwater;
            entryAttemptNum = highwater >= 1 && highwater <= entryCount ? entries.at(highwater - 1)->entryAttemptNum : 1;
            questionIndex = 0;
        }
    } else {
        query.finish();
        // The link has results but the user has no course-user row; the flag makes writeLtiResult
        // delete those results before it inserts a new one.
        if (ltiMax > 0)
            ltiResultReplace = true;
        if (requestedAttemptNum >= 1) {
            taskResult.setError(QStringLiteral("loadUserRestart: Attempt not found"), TErrorTypeNS::etResourceNotFound);
            return false;
        }
    }

    // highwater must not lie behind the current entry: a last attempted entry of 2 with
    // curEntryNum 3 gives 3.
    highwater = qMax(highwater, curEntryNum);

    // Comes after the entries, since only questions of an entry's loaded attempt are kept. It also
    // runs when no course-user row was found, then with attemptNum 0.
    if (load != ldAttemptOnly && !loadQuestionsRestart(query, 0, 0, load != ldNoObjects))
        return false;

    if (lcCourseRunnerBase().isDebugEnabled())
        dumpState(QStringLiteral("user restart"), 0);
    return true;
}

// The parameter hides the member attemptNum: empty means the row's own last attempt, a number
// means exactly that one. courseUserNum must be set before the call.
bool TCourseRunnerState::loadCourseAttempt(TSqlQuery &query, std::optional<int> attemptNum)
{
    // The allowance columns are named only if the schema has them, since a missing column would
    // make the statement fail. In the short form the defaults of 1.0 from loadUserRestart stay.
    const bool longForm = course->TARGET_PLATFORM == TCoursePlatform::Browser
                          && TSqlSchema::hasField(database, QStringLiteral("G_COURSE_ATTEMPT"),
                                                  QStringLiteral("ALLOWANCE_CHECKS"));
    QString sql = longForm ? QStringLiteral("select ca.ATTEMPT_RESULT, ca.USE_STORED_MARKS, ca.ALLOWANCE_CHECKS, "
                                            "ca.ALLOWANCE_PLAYS, ca.ALLOWANCE_TIME_LIMITS, ca.MAX_ATTEMPTS_OVERRIDE ")
                           : QStringLiteral("select ca.ATTEMPT_RESULT, ca.USE_STORED_MARKS ");
    sql += QStringLiteral("from G_COURSE_USER cu "
                          "left join G_COURSE_ATTEMPT ca on ca.COURSE_USER_NUM = cu.COURSE_USER_NUM "
                          "and ca.COURSE_ATTEMPT_NUM = %1 where cu.COURSE_USER_NUM = :COURSE_USER_NUM")
               .arg(attemptNum ? QStringLiteral(":COURSE_ATTEMPT_NUM") : QStringLiteral("cu.LAST_ATTEMPT_NUM"));
    const QString failure = QStringLiteral("loadUserRestart: Unable to exec select on course attempt");
    if (!query.prepare(taskResult, sql))
        return failed(taskResult, failure);
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    if (attemptNum)
        query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), *attemptNum);
    if (!query.exec(taskResult))
        return failed(taskResult, failure);
    if (query.next()) {
        if (!query.value(0).isNull())
            attemptResult = static_cast<TCourseAttemptResult>(query.value(0).toInt());
        // The left join gives nulls for an attempt without a row, and null counts as 0 here, so
        // useStoredMarks ends false although loadUserRestart started it at true.
        useStoredMarks = intOrZero(query.value(1)) != 0;
        // ALLOWANCE_CHECKS decides for the whole group. If it is null, the defaults stay; if it is
        // set, a null in one of the other two allowances reads as 0, and an override of 0 or null
        // means that there is none.
        if (longForm && !query.value(2).isNull()) {
            allowanceChecks = query.value(2).toFloat();
            allowancePlays = query.value(3).isNull() ? 0.0f : query.value(3).toFloat();
            allowanceTimeLimits = query.value(4).isNull() ? 0.0f : query.value(4).toFloat();
            const int overrideValue = intOrZero(query.value(5));
            if (overrideValue != 0)
                maxAttemptsOverride = overrideValue;
            else
                maxAttemptsOverride.reset();
        }
    }
    query.finish();
    return true;
}

// With entryNum 0 this loads all entries of the attempt and moves highwater; a number above 0
// reads one entry and leaves highwater alone.
bool TCourseRunnerState::loadEntriesRestart(TSqlQuery &query, int entryNum)
{
    QString sql = QStringLiteral("select * from G_COURSE_RESULT where COURSE_USER_NUM = :COURSE_USER_NUM "
                                 "and COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM");
    if (entryNum > 0)
        sql += QStringLiteral(" and ENTRY_NUM = :ENTRY_NUM");
    // The order decides the outcome: rows of later entry attempts overwrite earlier ones, so an
    // entry ends with its latest attempt.
    sql += QStringLiteral(" order by COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM");
    if (!query.prepare(taskResult, sql))
        return failed(taskResult, QStringLiteral("loadEntriesRestart: prepare select on course result"));
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
    if (entryNum > 0)
        query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
    if (!query.exec(taskResult))
        return failed(taskResult, QStringLiteral("loadEntriesRestart: execute select on course result"));
    const bool isTest = course->COURSE_TYPE == TCourseType::ctTest;
    while (query.next()) {
        const int rowEntryNum = query.valueInt(QStringLiteral("ENTRY_NUM"));
        if (rowEntryNum < 1 || rowEntryNum > entryCount)
            continue;
        TCourseRunnerEntry &entry = *entries.at(rowEntryNum - 1);
        entry.entryAttemptNum = query.valueInt(QStringLiteral("ENTRY_ATTEMPT_NUM"));
        const int attempted = query.valueInt(QStringLiteral("DRILL_ATTEMPTED"));
        entry.counters.cor = query.valueInt(QStringLiteral("DRILL_CORRECT"));
        entry.counters.att = attempted;
        entry.counters.que = attempted;
        entry.counters.cxexp = query.valueInt(QStringLiteral("COMPLEX_EXPECTED"));
        entry.counters.cxcor = query.valueInt(QStringLiteral("COMPLEX_CORRECT"));
        entry.counters.cxinc = query.valueInt(QStringLiteral("COMPLEX_INCORRECT"));
        entry.counters.cxmarks = query.valueInt(QStringLiteral("COMPLEX_MARKS"));
        entry.startTime = query.valueDateTimeUtc(QStringLiteral("ENTRY_ATTEMPT_STARTED"));
        entry.resultTime = query.valueDateTimeUtc(QStringLiteral("RESULT_DATE"));
        const int spent = query.valueInt(QStringLiteral("TIME_SPENT_MSECS"));
        entry.elapsedMs = spent;
        // In a test the time adds up over the entry's attempts, so rows of 4000 and 6000 ms add
        // 10000, while a course entry ends with the latest row's 6000. elapsedMs is the latest
        // row's time in both.
        entry.usedMs = isTest ? entry.usedMs + spent : spent;
        const int action = query.valueInt(QStringLiteral("ENTRY_ACTION"));
        entry.lastDrillAction = action;
        // An entry counts as reached if a question was attempted or the time ran out. Rows come in
        // entry order, so the last match is the highest: entries 1 and 3 attempted and 4 untouched
        // give 3.
        if (entryNum == 0 && (attempted > 0 || action == cdaCourseExpired || action == cdaEntryExpired))
            highwater = rowEntryNum;
    }
    // The loop also stops when a fetch fails; this check keeps a broken read from passing as a
    // short list.
    if (!query.fetchEnded(taskResult))
        return failed(taskResult, QStringLiteral("loadEntriesRestart: execute select on course result"));
    query.finish();
    return true;
}

// entryAttemptNum matters only with an entryNum above 0; with 0 all entries of the attempt are
// read. loadEntriesRestart must have run before, because rows are compared with the entry attempt
// it stored.
bool TCourseRunnerState::loadQuestionsRestart(TSqlQuery &query, int entryNum, int entryAttemptNum, bool withObjects)
{
    // Values are read by position below, so this list and the indexes must change together: 13 to
    // 15 are the stored objects, 17 to 20 the grading figures.
    QString sql = QStringLiteral(
        "select Q.COURSE_USER_NUM, Q.COURSE_ATTEMPT_NUM, Q.ENTRY_NUM, Q.ENTRY_ATTEMPT_NUM, Q.DRILL_QUESTION_NUM, "
        "Q.QUESTION_NUM, Q.QUESTION_ACTION, Q.QUESTION_ATTEMPT_STARTED, Q.TIME_SPENT_MSECS, Q.PLAYS_USED, "
        "Q.PLAYS2_USED, Q.RECORDS_USED, Q.AUTO_GRADED, Q.QUESTION, Q.ASSESSOR, Q.ANSWER, QG.GRADING_NUM, "
        "QG.COMPLEX_EXPECTED, QG.COMPLEX_CORRECT, QG.COMPLEX_INCORRECT, QG.COMPLEX_MARKS "
        "from G_COURSE_RESULT_QUESTION Q "
        "left join G_COURSE_RESULT_Q_GRADE QG on QG.COURSE_USER_NUM = Q.COURSE_USER_NUM "
        "and QG.COURSE_ATTEMPT_NUM = Q.COURSE_ATTEMPT_NUM and QG.ENTRY_NUM = Q.ENTRY_NUM "
        "and QG.ENTRY_ATTEMPT_NUM = Q.ENTRY_ATTEMPT_NUM and QG.DRILL_QUESTION_NUM = Q.DRILL_QUESTION_NUM "
        "where Q.COURSE_USER_NUM = :COURSE_USER_NUM and Q.COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM");
    if (entryNum > 0)
        sql += QStringLiteral(" and Q.ENTRY_NUM = :ENTRY_NUM and Q.ENTRY_ATTEMPT_NUM = :ENTRY_ATTEMPT_NUM");
    // Keeps grading 0 and the questions that have no grading row; further gradings would return
    // the same question again.
    sql += QStringLiteral(" and (QG.GRADING_NUM = 0 OR QG.GRADING_NUM IS NULL)"
                          " order by Q.ENTRY_NUM, Q.ENTRY_ATTEMPT_NUM, Q.DRILL_QUESTION_NUM, QG.GRADING_NUM");
    if (!query.prepare(taskResult, sql))
        return failed(taskResult,
                      QStringLiteral("loadQuestionsRestart: Unable to prepare select on course result question"));
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
    if (entryNum > 0) {
        query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
        query.bindInt(QStringLiteral(":ENTRY_ATTEMPT_NUM"), entryAttemptNum);
    }
    const QString execFailure = QStringLiteral("loadQuestionsRestart: Unable to exec select on course result question");
    if (!query.exec(taskResult))
        return failed(taskResult, execFailure);
    while (query.next()) {
        const int rowEntryNum = query.value(2).toInt();
        if (rowEntryNum < 1 || rowEntryNum > entryCount)
            continue;
        TCourseRunnerEntry &entry = *entries.at(rowEntryNum - 1);
        if (query.value(3).toInt() != entry.entryAttemptNum)
            continue;
        // A position below 1 is never written; such a row has no place in the list.
        const int drillQuestionNum = query.value(4).toInt();
        if (drillQuestionNum < 1)
            continue;
        // Fills gaps so that position n sits at index n - 1. If the first row has position 3,
        // records 1 to 3 are created and the row goes to index 2, while records 1 and 2 stay as
        // placeholders.
        while (entry.questions.size() < drillQuestionNum) {
            auto record = TCourseRunnerQuestionPtr::create();
            record->drillQuestionNum = int(entry.questions.size()) + 1;
            entry.questions.append(record);
        }
        TCourseRunnerQuestion &record = *entry.questions.at(drillQuestionNum - 1);
        record.drillQuestionNum = drillQuestionNum;
        record.questionNum = intOrZero(query.value(5));
        if (!query.value(6).isNull())
            record.state = static_cast<TDrill::ContentInfo::QuestionState>(query.value(6).toInt());
        if (!query.value(17).isNull())
            record.complexExpected = query.value(17).toInt();
        if (!query.value(18).isNull())
            record.complexCorrect = query.value(18).toInt();
        if (!query.value(19).isNull())
            record.complexIncorrect = query.value(19).toInt();
        if (!query.value(20).isNull())
            record.complexMarks = query.value(20).toInt();
        record.startTime = query.value(7).isNull() ? QDateTime() : query.valueDateTimeUtcAt(7);
        if (!query.value(8).isNull())
            record.timeSpentMs = query.value(8).toInt();
        if (!query.value(9).isNull())
            record.playsUsed = query.value(9).toInt();
        if (!query.value(10).isNull())
            record.plays2Used = query.value(10).toInt();
        if (!query.value(11).isNull())
            record.recordsUsed = query.value(11).toInt();
        // A null AUTO_GRADED counts as 0 and so marks the question as needing grading.
        record.needsGrading = intOrZero(query.value(12)) == 0;
        if (withObjects && !restoreObjects(taskResult, appSession, record, rowEntryNum, query.value(13),
                                           query.value(14), query.value(15)))
            return false;
    }
    if (!query.fetchEnded(taskResult))
        return failed(taskResult, execFailure);
    query.finish();
    questionsRestored = withObjects;
    return true;
}
