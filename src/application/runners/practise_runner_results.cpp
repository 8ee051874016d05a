// The end of a level run: the practice statistics of the level (G_STATS, one row per level,
// user and day adding up every run of that day, and G_STATS_QUESTION, one row per library
// question asked) and the user's progress, written in one transaction; then the score box.

#include "application/runners/practise_runner.h"

#include "application/course_runner/question_runner.h"
#include "application/session/app_session.h"
#include "content/topics/topic_level.h"
#include "content/users/user.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/message_routines.h"

// Closes a level run: finishLevel decides whether anything is to be stored, has
// writePractiseResults store it, and then shows the score. The figures come from the drill's
// counters, the level's asked questions and levelStartTime, so it must be called while the drill
// still stands on the level that was practised. On true the caller goes on or emits taskFinished
// itself; on false it has been emitted here, and the caller must not emit it again.
bool TPractiseRunner::finishLevel()
{
    const QSharedPointer<TUser> user = appSession->currentUser();
    // When one of these conditions fails, skipping the write is not an error and the method still
    // returns true.
    const bool write = drill && !drill->fixedLevel && user && user->userNum >= 1 && !mPreviewMode;
    if (write && !writePractiseResults()) {
        QWidget *form = questionRunner->currentForm();
        // The box gets a copy with a general text, so taskResult keeps the message of the step
        // that failed.
        TTaskResult shown = taskResult;
        shown.setError(tr("An error has occurred while saving your practice score."), taskResult.errorType(),
                       taskResult.message());
        IMessageRoutines::showErrorBox(form ? form : parentWidget, tr("Write practice results"), shown.message(),
                                       shown, false);
        Q_EMIT taskFinished();
        return false;
    }
    // The forms are hidden only after a successful write, as the error box above uses the current
    // one as its parent.
    questionRunner->hideForms();
    // A custom level gets its score box too, although nothing was stored for it.
    if (drill && drill->counters.att > 0 && !mPreviewMode)
        IMessageRoutines::informationBox(parentWidget, tr("Practice Score"), drill->resultsSummaryHtml());
    return true;
}

bool TPractiseRunner::writePractiseResults()
{
    // The first step that fails returns false with its error in taskResult; the commit is reached
    // only when all of them succeeded.
    taskResult.clear();
    TTopicLevel *level = drill->currentLevel();
    const QSharedPointer<TUser> user = appSession->currentUser();
    if (!level || !user) {
        taskResult.setError(QStringLiteral("writePractiseResults: no level or user"), TErrorTypeNS::etClientLogic);
        return false;
    }
    const QSqlDatabase database = appSession->database();
    const int levelDefNum = level->levelNum;
    const int syllabusNum = drill->syllabusNum;
    const int topicNum = mTopicNum;
    // One reading of the clock serves the date, the elapsed time and the timestamp, so they agree
    // around midnight: a run from 23:50 to 00:10 is filed whole under the new day.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate statsDate = now.date();
    const qint64 elapsed = levelStartTime.isValid() ? levelStartTime.msecsTo(now) : 0;
    const TResultCounters &counters = drill->counters;

    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    // The level, user and date are the same for the read, the statistics row and the question
    // rows; they are bound again after each prepare.
    const auto bindKey = [&]() {
        query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelDefNum);
        query.bindInt(QStringLiteral(":USER_NUM"), user->userNum);
        query.bindDate(QStringLiteral(":STATS_DATE"), statsDate);
    };
    // A run without an attempt leaves no statistics, but the progress below is still updated.
    if (counters.att >= 1) {
        // The read comes before every write: through the cloud service the writes of a
        // transaction wait for its commit, and a read after them would not see them.
        if (!query.prepare(taskResult,
                           QStringLiteral("select PRAC_ATTEMPTED, PRAC_CORRECT,    COMPLEX_EXPECTED, COMPLEX_CORRECT, "
                                          "COMPLEX_INCORRECT, TIME_SPENT_MSECS from G_STATS where LEVEL_DEF_NUM = "
                                          ":LEVEL_DEF_NUM and USER_NUM = :USER_NUM and STATS_DATE = :STATS_DATE")))
            return false;
        bindKey();
        if (!query.exec(taskResult))
            return false;
        // The order follows the columns of the select, and the additions below rely on it. Without
        // a row for the day the zeros remain, so the same sums serve the insert.
        int values[6] = {0, 0, 0, 0, 0, 0};
        const bool exists = query.next();
        if (exists) {
            for (int i = 0; i < 6; ++i)
                values[i] = query.valueIntAt(i);
        }
        // Checked before exists is acted on, so that a read that ended in an error is not taken
        // for a day without a row.
        if (!query.fetchEnded(taskResult))
            return false;
        if (exists ? !query.prepareUpdateFields(taskResult, QStringLiteral("G_STATS"))
                   : !query.prepareInsert(taskResult, QStringLiteral("G_STATS")))
            return false;
        bindKey();
        // Adds this run to the day's totals: after a run with 10 attempted and 8 correct, one with
        // 5 and 4 leaves 15 and 12.
        query.bindInt(QStringLiteral(":PRAC_ATTEMPTED"), values[0] + counters.att);
        query.bindInt(QStringLiteral(":PRAC_CORRECT"), values[1] + counters.cor);
        query.bindInt(QStringLiteral(":COMPLEX_EXPECTED"), values[2] + counters.cxexp);
        query.bindInt(QStringLiteral(":COMPLEX_CORRECT"), values[3] + counters.cxcor);
        query.bindInt(QStringLiteral(":COMPLEX_INCORRECT"), values[4] + counters.cxinc);
        // A clock set back during the run gives a negative time, which counts as 0; 90 seconds add
        // 90000.
        query.bindInt(QStringLiteral(":TIME_SPENT_MSECS"), values[5] + (elapsed >= 1 ? int(elapsed) : 0));
        // The day's latest run of the level: the reports' time of the practice.
        query.bindDateTime(QStringLiteral(":STATS_TIMESTAMP"), now);
        if (!query.exec(taskResult))
            return false;
        if (!user->updateFirstResultTime(taskResult, query, now))
            return false;

        if (!level->askedQuestions.isEmpty()) {
            // A question asked in an earlier run of the same day can have its row already, hence
            // update or insert.
            if (!query.prepareInsert(taskResult, QStringLiteral("G_STATS_QUESTION"), TSqlQuery::uoiUpdateOrInsert))
                return false;
            // Bound once before the loop, in which only the question number changes.
            bindKey();
            for (const int questionNum : std::as_const(level->askedQuestions)) {
                query.bindInt(QStringLiteral(":QUESTION_NUM"), questionNum);
                if (!query.exec(taskResult))
                    return false;
            }
        }
    }
    // Part of the same transaction, so progress and statistics are committed together.
    if (!user->progressUpdate(taskResult, query, syllabusNum, topicNum, levelDefNum))
        return false;
    if (!transaction.commit(taskResult)) {
        taskResult.wrapError(tr("Unable to commit changes to stats and progress"));
        return false;
    }
    // Set only after the commit, so statsTopicNum never names a topic whose statistics were not
    // stored.
    if (counters.att >= 1)
        mStatsTopicNum = topicNum;
    return true;
}
