#include "application/course_runner/course_runner_state.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_runner_question.h"
#include "application/course_runner/course_runner_state_write_p.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

// The end of an entry attempt: the course-user resume position, the attempt's result and
// run time, the entry's result row and its question rows with their automatic marks.

using namespace CourseRunnerWrite;

bool TCourseRunnerState::writeEntryResult(TCourseEnumsNS::TCourseDrillAction action, bool stampNow)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (stampNow) {
        currentEntry->updateTime(now);
    } else if (currentEntry->resultTime.isNull()) {
        taskResult.setError(QStringLiteral("writeEntryResult: entry_attempt_written is not set."),
                            TErrorTypeNS::etGeneralError);
        return false;
    }
    currentEntry->lastDrillAction = action;
    if (previewMode)
        return true;
    if (isGrading()) {
        taskResult.setError(QStringLiteral("writeEntryResult: Attempt to write when grading."),
                            TErrorTypeNS::etGeneralError);
        return false;
    }

    TSqlTransaction transaction(database);
    if (ltiTask && curEntryNum == 1 && !ltiResultWritten) {
        if (!writeLtiResult())
            return stepFailed(taskResult, "unable to record LTI result");
        transaction.addUndoAction([this] { ltiResultWritten = false; });
    }

    const TaskIdentity identity = taskIdentity(*this);
    TSqlQuery query(database);
    if (courseUserNum > 0) {
        if (!query.prepare(taskResult, QStringLiteral("SELECT LAST_ATTEMPT_NUM FROM G_COURSE_USER "
                                                      "WHERE COURSE_USER_NUM = :COURSE_USER_NUM")))
            return stepFailed(taskResult, "select last_attempt_num from course user");
        query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
        if (!query.exec(taskResult))
            return stepFailed(taskResult, "select last_attempt_num from course user");
        if (query.next()) {
            const int lastAttemptNum = query.valueIntAt(0);
            if (lastAttemptNum > 0 && lastAttemptNum != attemptNum)
                qCDebug(lcCourseRunnerBase) << "Mismatching last_attempt_num" << lastAttemptNum << "expected" << attemptNum;
        }
        if (!query.fetchEnded(taskResult))
            return stepFailed(taskResult, "select last_attempt_num from course user");
        if (!query.prepare(taskResult, QStringLiteral("UPDATE G_COURSE_USER SET LAST_ATTEMPT_NUM = :LAST_ATTEMPT_NUM, "
                                                      "LAST_ENTRY_NUM = :LAST_ENTRY_NUM, "
                                                      "LAST_ENTRY_ATTEMPT_NUM = :LAST_ENTRY_ATTEMPT_NUM, "
                                                      "LAST_ENTRY_QUESTION_INDEX = :LAST_ENTRY_QUESTION_INDEX "
                                                      "WHERE COURSE_USER_NUM = :COURSE_USER_NUM "
                                                      "AND LAST_ATTEMPT_NUM = :LAST_ATTEMPT_NUM")))
            return stepFailed(taskResult, "prepare update on course user");
    } else if (!prepareNewCourseUser(taskResult, query, database, courseUserNum, userNum, identity)) {
        return false;
    }
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":LAST_ATTEMPT_NUM"), attemptNum);
    query.bindInt(QStringLiteral(":LAST_ENTRY_NUM"), curEntryNum);
    query.bindInt(QStringLiteral(":LAST_ENTRY_ATTEMPT_NUM"), entryAttemptNum);
    query.bindInt(QStringLiteral(":LAST_ENTRY_QUESTION_INDEX"), questionIndex);
    if (!query.exec(taskResult))
        return stepFailed(taskResult, "execute insert/update on course user");

    if (!query.prepare(taskResult, QStringLiteral("update or insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, "
                                                  "COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) values (:COURSE_USER_NUM, "
                                                  ":COURSE_ATTEMPT_NUM, :ATTEMPT_RESULT)")))
        return stepFailed(taskResult, "prepare insert/update on course attempt");
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
    query.bindInt(QStringLiteral(":ATTEMPT_RESULT"), attemptResult);
    if (!query.exec(taskResult))
        return stepFailed(taskResult, "execute insert/update on course attempt");

    bool needsGrading = false;
    if (!writeAttemptTime(query, now) || !writeEntryResultStats() || !writeEntryResultQuestions(needsGrading, true))
        return false;

    if (needsGrading
        && !query.exec(taskResult, QStringLiteral("UPDATE G_COURSE_ATTEMPT_GRADING SET GRADING_STATUS = %1 "
                                                  "WHERE COURSE_USER_NUM = %2 AND COURSE_ATTEMPT_NUM = %3 "
                                                  "AND GRADING_NUM = %4 AND GRADING_STATUS = %5")
                                       .arg(QString::number(TCourseEnumsNS::cgsPending), QString::number(courseUserNum),
                                            QString::number(attemptNum), QString::number(0),
                                            QString::number(TCourseEnumsNS::cgsAuto))))
        return stepFailed(taskResult, "execute update on course attempt grading");

    const QSharedPointer<TUser> user = appSession ? appSession->currentUser() : QSharedPointer<TUser>();
    if (user && !user->updateFirstResultTime(taskResult, query, now))
        return false;

    if (!transaction.commit(taskResult))
        return stepFailed(taskResult, "commit insert/update on course result");
    return true;
}

bool TCourseRunnerState::writeAttemptTime(TSqlQuery &query, const QDateTime &latest)
{
    if (!query.prepareInsert(taskResult, QStringLiteral("G_COURSE_ATTEMPT_TIME"), TSqlQuery::uoiUpdateOrInsert))
        return stepFailed(taskResult, "prepare insert/update on course attempt time");
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
    query.bindDateTime(QStringLiteral(":ATTEMPT_STARTED"), attemptStarted);
    query.bindDateTime(QStringLiteral(":ATTEMPT_LATEST"), latest);
    const qint64 spent = attemptStarted.isValid() && latest.isValid() ? attemptStarted.msecsTo(latest) : 0;
    query.bindInt(QStringLiteral(":TIME_SPENT_MSECS"), spent > 0 ? int(spent) : 0);
    if (!query.exec(taskResult))
        return stepFailed(taskResult, "execute insert/update on course attempt time");
    return true;
}

bool TCourseRunnerState::writeEntryResultStats()
{
    TSqlQuery query(database);
    if (!query.prepareInsert(taskResult, QStringLiteral("G_COURSE_RESULT"), TSqlQuery::uoiUpdateOrInsert))
        return stepFailed(taskResult, "prepare insert/update on course result");
    const TCourseRunnerEntry &entry = *currentEntry;
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
    query.bindInt(QStringLiteral(":ENTRY_NUM"), curEntryNum);
    query.bindInt(QStringLiteral(":ENTRY_ATTEMPT_NUM"), entryAttemptNum);
    // An entry that an error ended before its questions were all asked (one that could not
    // start, or whose next question failed) is not done: it keeps no result date, so that the
    // results show it as one still to do. What it holds of answers is written as ever.
    const bool endedByError = entry.lastDrillAction == TCourseEnumsNS::cdaDrillError
                              || entry.lastDrillAction == TCourseEnumsNS::cdaTestError;
    const bool unfinished = entry.counters.att == 0 || entry.counters.att < entry.counters.drillQ;
    query.bindDateTime(QStringLiteral(":RESULT_DATE"), entry.resultTime, endedByError && unfinished);
    query.bindDateTime(QStringLiteral(":ENTRY_ATTEMPT_STARTED"), entry.startTime);
    query.bindInt(QStringLiteral(":ENTRY_ACTION"), entry.lastDrillAction);
    query.bindInt(QStringLiteral(":DRILL_ATTEMPTED"), entry.counters.att);
    query.bindInt(QStringLiteral(":DRILL_CORRECT"), entry.counters.cor);
    query.bindInt(QStringLiteral(":COMPLEX_EXPECTED"), entry.counters.cxexp);
    query.bindInt(QStringLiteral(":COMPLEX_CORRECT"), entry.counters.cxcor);
    query.bindInt(QStringLiteral(":COMPLEX_INCORRECT"), entry.counters.cxinc);
    query.bindInt(QStringLiteral(":COMPLEX_MARKS"), entry.counters.cxmarks);
    query.bindInt(QStringLiteral(":TIME_SPENT_MSECS"), entry.elapsedMs);
    if (!query.exec(taskResult))
        return stepFailed(taskResult, "execute insert/update on course result");
    return true;
}

namespace {

// A library drill has no row for a question it could not draw.
bool skipsQuestion(TCourseTypeEnumNS::TCourseEntryType type, const TCourseRunnerQuestion &record)
{
    return type == TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary && record.questionNum == 0;
}

void bindBlob(TSqlQuery &query, const QString &name, const QByteArray &bytes)
{
    query.bindValue(name, bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes));
}

} // namespace

bool TCourseRunnerState::writeEntryResultQuestions(bool &needsGrading, bool withGrades)
{
    const TCourseRunnerEntry &entry = *currentEntry;
    const TCourseTypeEnumNS::TCourseEntryType type = entry.courseEntry->ENTRY_TYPE;
    if (type != TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel
        && type != TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary)
        return true;

    TSqlQuery query(database);
    if (!query.prepareInsert(taskResult, QStringLiteral("G_COURSE_RESULT_QUESTION"), TSqlQuery::uoiUpdateOrInsert))
        return stepFailed(taskResult, "prepare insert/update on course result question");
    const auto bindKey = [&] {
        query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
        query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
        query.bindInt(QStringLiteral(":ENTRY_NUM"), curEntryNum);
        query.bindInt(QStringLiteral(":ENTRY_ATTEMPT_NUM"), entryAttemptNum);
    };
    bindKey();
    for (int position = 1; position <= entry.questions.size(); ++position) {
        const TCourseRunnerQuestion &record = *entry.questions.at(position - 1);
        if (skipsQuestion(type, record))
            continue;
        if (record.needsGrading)
            needsGrading = true;
        query.bindInt(QStringLiteral(":DRILL_QUESTION_NUM"), position);
        query.bindInt(QStringLiteral(":QUESTION_NUM"), record.questionNum, TSqlQuery::nmEmptyIsNull);
        query.bindInt(QStringLiteral(":QUESTION_ACTION"), record.state);
        query.bindInt(QStringLiteral(":PLAYS_USED"), record.playsUsed);
        query.bindInt(QStringLiteral(":PLAYS2_USED"), record.plays2Used);
        query.bindInt(QStringLiteral(":TIME_SPENT_MSECS"), record.timeSpentMs);
        query.bindDateTime(QStringLiteral(":QUESTION_ATTEMPT_STARTED"), record.startTime);
        query.bindInt(QStringLiteral(":AUTO_GRADED"), record.needsGrading ? 0 : 1);
        bindBlob(query, QStringLiteral(":ANSWER"), record.encodedAnswer());
        bindBlob(query, QStringLiteral(":QUESTION"), record.encodedQuestion());
        bindBlob(query, QStringLiteral(":ASSESSOR"), record.encodedAssessor());
        query.bindValue(QStringLiteral(":ANSWER_JSON"), QVariant());
        query.bindValue(QStringLiteral(":QUESTION_JSON"), QVariant());
        query.bindValue(QStringLiteral(":ASSESSOR_JSON"), QVariant());
        query.bindInt(QStringLiteral(":RECORDS_USED"), record.recordsUsed);
        if (!query.exec(taskResult))
            return stepFailed(taskResult, "execute insert/update on course result question");
    }

    if (!withGrades)
        return true;
    if (!query.prepareInsert(taskResult, QStringLiteral("G_COURSE_RESULT_Q_GRADE"), TSqlQuery::uoiUpdateOrInsert))
        return stepFailed(taskResult, "prepare insert/update on course result question grade");
    bindKey();
    for (int position = 1; position <= entry.questions.size(); ++position) {
        const TCourseRunnerQuestion &record = *entry.questions.at(position - 1);
        if (skipsQuestion(type, record))
            continue;
        query.bindInt(QStringLiteral(":DRILL_QUESTION_NUM"), position);
        query.bindInt(QStringLiteral(":GRADING_NUM"), 0);
        query.bindInt(QStringLiteral(":COMPLEX_EXPECTED"), record.complexExpected);
        query.bindInt(QStringLiteral(":COMPLEX_CORRECT"), record.complexCorrect);
        query.bindInt(QStringLiteral(":COMPLEX_INCORRECT"), record.complexIncorrect);
        query.bindInt(QStringLiteral(":COMPLEX_MARKS"), record.complexMarks);
        query.bindValue(QStringLiteral(":GRADING_REMARKS"), QVariant());
        query.bindValue(QStringLiteral(":PRIVATE_REMARKS"), QVariant());
        if (!query.exec(taskResult))
            return stepFailed(taskResult, "execute insert/update on course result question");
    }
    return true;
}
