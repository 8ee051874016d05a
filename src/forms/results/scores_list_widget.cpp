/*
 * Fills a column of score rows with a student's sums for a chosen period. Callers add the rows and
 * set the session; refreshScores then turns the period into two dates, runs one grouped query and
 * hands each result to the row registered for its level. setPeriod refreshes at once, while adding
 * a row does not.
 */
#include "forms/results/scores_list_widget.h"

#include "application/session/app_session.h"
#include "content/music/result_counters.h"
#include "content/users/user.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/results/scores_list_row.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtWidgets/QVBoxLayout>

Q_LOGGING_CATEGORY(lcScoresList, "kd.reports")

namespace {

// refreshScores reads the columns by position, 0 for the level up to 5 for the incorrect detailed
// items, so their order must match there. Levels without statistics in the period give no result
// row.
const char *const statsSql =
    "select LEVEL_DEF_NUM, SUM(PRAC_ATTEMPTED) as PRAC_ATTEMPTED, SUM(PRAC_CORRECT) as PRAC_CORRECT,    "
    "SUM(COMPLEX_EXPECTED) as COMPLEX_EXPECTED, SUM(COMPLEX_CORRECT) as COMPLEX_CORRECT, "
    "SUM(COMPLEX_INCORRECT) as COMPLEX_INCORRECT from G_STATS where USER_NUM = :USER_NUM   and STATS_DATE >= "
    ":DATE_START   and STATS_DATE <= :DATE_END group by LEVEL_DEF_NUM";

QDate mondayOf(const QDate &day)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 2 days and a
    // Sunday 6.
    return day.addDays(1 - day.dayOfWeek());
}

QDate monthStart(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

TScoresListWidget::TScoresListWidget(QWidget *parent)
    : QWidget(parent)
    , mLayout(new QVBoxLayout(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
}

QPair<QDate, QDate> TScoresListWidget::periodRange(Period period, const QDate &today)
{
    switch (period) {
    case AllTime:
        return {QDate(2000, 1, 1), today};
    case Today:
        return {today, today};
    case Yesterday:
        return {today.addDays(-1), today.addDays(-1)};
    case ThisWeek:
        return {mondayOf(today), mondayOf(today).addDays(6)};
    case LastWeek:
        return {mondayOf(today).addDays(-7), mondayOf(today).addDays(-1)};
    case LastSevenDays:
        return {today.addDays(-6), today};
    case ThisMonth:
        // One day before the first of the next month is the last day of this one, whatever its
        // length: 29 February in a leap year.
        return {monthStart(today), monthStart(today).addMonths(1).addDays(-1)};
    case LastMonth:
        // In January the step back lands on 1 December of the previous year.
        return {monthStart(today).addMonths(-1), monthStart(today).addDays(-1)};
    case ThisYear:
        return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    case LastYear:
        return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    }
    return {};
}

TScoresListRow *TScoresListWidget::addLevelRow(int levelDefNum, const QString &caption, bool detailed)
{
    auto *row = new TScoresListRow(caption, detailed, this);
    mLayout->addWidget(row);
    mLevelRows.insert(levelDefNum, row);
    return row;
}

TScoresListRow *TScoresListWidget::setTotalRow(const QString &caption, bool detailed)
{
    // Deleting the old row also takes it out of the layout. The new one goes to the end, so add
    // the level rows first if the total is to stand last.
    delete mTotalRow.data();
    mTotalRow = new TScoresListRow(caption, detailed, this);
    mLayout->addWidget(mTotalRow);
    return mTotalRow;
}

void TScoresListWidget::setPeriod(TScoresListWidget::Period p)
{
    mPeriod = p;
    refreshScores();
}

void TScoresListWidget::refreshScores()
{
    if (!mSession)
        return;
    const QSharedPointer<TUser> user = mSession->currentUser();
    TTaskResult result;
    TSqlQuery query(mSession->database());
    // When the query cannot be prepared or run, the rows keep what they showed before.
    if (!query.prepare(result, QString::fromLatin1(statsSql)))
        return;
    const auto [start, end] = periodRange(mPeriod, TClock::now().date());
    qCDebug(lcScoresList) << "Fetching stats for period " << start << " to " << end;
    query.bindInt(QStringLiteral(":USER_NUM"), user ? user->userNum : 0);
    query.bindDate(QStringLiteral(":DATE_START"), start, !start.isValid());
    query.bindDate(QStringLiteral(":DATE_END"), end, !end.isValid());
    if (!query.exec(result))
        return;

    // Starts with every registered level; those the query returns are removed, which leaves the
    // levels that have no statistics.
    QSet<int> unseen(mLevelRows.keyBegin(), mLevelRows.keyEnd());
    TResultCounters totals;
    while (query.next()) {
        TResultCounters counters;
        counters.att = query.valueIntAt(1);
        counters.cor = query.valueIntAt(2);
        counters.cxexp = query.valueIntAt(3);
        counters.cxcor = query.valueIntAt(4);
        counters.cxinc = query.valueIntAt(5);
        const int level = query.valueIntAt(0);
        unseen.remove(level);
        // A level without a row is skipped and left out of the totals too, so the total row
        // matches the rows on display.
        if (TScoresListRow *row = mLevelRows.value(level)) {
            row->showCounters(counters);
            totals.add(counters);
        }
    }
    // Empty counters switch these rows to the no-results text. Without this step they would still
    // show the scores of the period before.
    for (int level : std::as_const(unseen)) {
        if (TScoresListRow *row = mLevelRows.value(level))
            row->showCounters(TResultCounters());
    }
    if (mTotalRow)
        mTotalRow->showCounters(totals);
    // Comes last, when the rows have their new contents and visibility.
    if (mSizedWidget)
        mSizedWidget->adjustSize();
}
