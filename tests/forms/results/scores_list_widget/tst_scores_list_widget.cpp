/*
 * Checks which dates a period covers and which figures the rows of a TScoresListWidget show for
 * it. periodRange is called with a given date, while the two row tests go the whole way: SQL
 * statements fill a packaged database, a TAppSession carries that database and user 7 to the list,
 * and setPeriod fills the rows that rowText turns into text. These two tests get today's date
 * through TClock, whose source reads gToday, so they set gToday before they call setPeriod. The
 * failure test drops the table between two setPeriod calls and expects the first result to stay.
 */
#include "application/session/app_session.h"
#include "content/users/user.h"
#include "core/clock.h"
#include "forms/results/score_bar_widget.h"
#include "forms/results/scores_list_row.h"
#include "forms/results/scores_list_widget.h"

#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

namespace {

// The day fixedNow reports, read anew at each call. It is a null date until a test sets it;
// periodBounds does without it, as it passes its own date.
QDate gToday;

QDateTime fixedNow()
{
    return QDateTime(gToday, QTime(10, 30));
}

using Range = QPair<QDate, QDate>;

// What a row shows: "none" for its no-results text, else the question percent and count
// and, when shown, the detailed ones.
QString rowText(const TScoresListRow *row)
{
    // isHidden() tells whether the row has hidden the text itself. isVisible() would be no use
    // here, as the list is never shown on screen and it would report false for everything.
    if (!row->noResults()->isHidden()) {
        const bool groupsHidden = row->questionGroup()->isHidden() && row->detailedGroup()->isHidden();
        return groupsHidden ? QStringLiteral("none") : QStringLiteral("none with groups");
    }
    // The two-string arg() fills %1 and %2 in one pass, and the percent sign in a text such as
    // "75% 3/4" is followed by a blank, so the next arg() finds just %3.
    QString text = QStringLiteral("%1 %2 bar %3").arg(row->questionPercent()->text(), row->questionCount()->text())
                       .arg(row->questionBar()->percent());
    if (!row->detailedGroup()->isHidden())
        text += QStringLiteral(" | %1 %2 bar %3").arg(row->detailedPercent()->text(), row->detailedCount()->text())
                    .arg(row->detailedBar()->percent());
    return text;
}

} // namespace

Q_DECLARE_METATYPE(TScoresListWidget::Period)

class TstScoresListWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void periodBounds_data();
    void periodBounds();
    void rowsShowThePeriodsTotals_data();
    void rowsShowThePeriodsTotals();
    void failedQueryKeepsTheRows();

private:
    // The expected totals count each inserted row once, so they need every open() to give a
    // database without the rows of an earlier one.
    TPackagedTestDatabase mDatabases{QStringLiteral("scores")};
};

void TstScoresListWidget::initTestCase()
{
    TClock::setSource(&fixedNow);
}

void TstScoresListWidget::cleanupTestCase()
{
    TClock::setSource(nullptr);
}

// Both ends of a range are inclusive and a week runs from Monday to Sunday. The current week,
// month and year reach to their last day even when it lies ahead, while all time and the last
// seven days end today.
void TstScoresListWidget::periodBounds_data()
{
    using P = TScoresListWidget;
    QTest::addColumn<TScoresListWidget::Period>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Range>("range");

    const QDate sunday(2024, 3, 17);
    const QDate monday(2024, 3, 18);
    QTest::newRow("all time") << P::AllTime << sunday << Range(QDate(2000, 1, 1), sunday);
    QTest::newRow("today") << P::Today << sunday << Range(sunday, sunday);
    QTest::newRow("yesterday across a month") << P::Yesterday << QDate(2024, 3, 1)
                                              << Range(QDate(2024, 2, 29), QDate(2024, 2, 29));
    // A week that began on Sunday would give 17 to 23 March here; this one began six days earlier,
    // on the 11th.
    QTest::newRow("this week on a Sunday") << P::ThisWeek << sunday << Range(QDate(2024, 3, 11), sunday);
    QTest::newRow("this week on a Monday") << P::ThisWeek << monday << Range(monday, QDate(2024, 3, 24));
    QTest::newRow("last week on a Monday") << P::LastWeek << monday << Range(QDate(2024, 3, 11), sunday);
    QTest::newRow("last week across a year") << P::LastWeek << QDate(2025, 1, 2)
                                             << Range(QDate(2024, 12, 23), QDate(2024, 12, 29));
    // Today counts as one of the seven: 3 March less six days is 26 February, because the 29th
    // exists in 2024.
    QTest::newRow("last seven days") << P::LastSevenDays << QDate(2024, 3, 3) << Range(QDate(2024, 2, 26), QDate(2024, 3, 3));
    QTest::newRow("this month, February of a leap year") << P::ThisMonth << QDate(2024, 2, 10)
                                                         << Range(QDate(2024, 2, 1), QDate(2024, 2, 29));
    QTest::newRow("this month, February of another year") << P::ThisMonth << QDate(2023, 2, 28)
                                                          << Range(QDate(2023, 2, 1), QDate(2023, 2, 28));
    QTest::newRow("last month in January") << P::LastMonth << QDate(2024, 1, 31)
                                           << Range(QDate(2023, 12, 1), QDate(2023, 12, 31));
    // February has no 31st, so the month has to be found without carrying over the day of today's
    // date.
    QTest::newRow("last month in March of a leap year") << P::LastMonth << QDate(2024, 3, 31)
                                                        << Range(QDate(2024, 2, 1), QDate(2024, 2, 29));
    QTest::newRow("this year") << P::ThisYear << QDate(2024, 2, 29) << Range(QDate(2024, 1, 1), QDate(2024, 12, 31));
    QTest::newRow("last year") << P::LastYear << QDate(2024, 1, 1) << Range(QDate(2023, 1, 1), QDate(2023, 12, 31));
}

void TstScoresListWidget::periodBounds()
{
    QFETCH(TScoresListWidget::Period, period);
    QFETCH(QDate, today);
    QFETCH(Range, range);
    QCOMPARE(TScoresListWidget::periodRange(period, today), range);
}

// The texts are those of rowText: practice correct/attempted first, then complex correct/expected
// after the upright bar, for rows created with their last argument true.
void TstScoresListWidget::rowsShowThePeriodsTotals_data()
{
    using P = TScoresListWidget;
    QTest::addColumn<TScoresListWidget::Period>("period");
    QTest::addColumn<QStringList>("rows"); // levels 101, 102, 104, 105, then the total

    // Today is Wednesday 13 March 2024.
    QTest::newRow("today") << P::Today
                           << QStringList{"75% 3/4 bar 75 | 60% 3/5 bar 60", "none", "none", "none",
                                          "75% 3/4 bar 75 | 60% 3/5 bar 60"};
    // Level 105 has five attempts and none correct, which is a result and not "none". The total is
    // 1/2 plus 0/5, so 1/7 or 14%, and its detailed 0/0 shows 0%.
    QTest::newRow("yesterday") << P::Yesterday
                               << QStringList{"none", "50% 1/2 bar 50", "none", "0% 0/5 bar 0", "14% 1/7 bar 14 | 0% 0/0 bar 0"};
    // 3/4, 1/2 and 0/5 add up to 4/11, and 36.4 rounds to 36. The percentage is taken from the
    // sums, not averaged over the levels.
    QTest::newRow("this week") << P::ThisWeek
                               << QStringList{"75% 3/4 bar 75 | 60% 3/5 bar 60", "50% 1/2 bar 50", "none", "0% 0/5 bar 0",
                                              "36% 4/11 bar 36 | 60% 3/5 bar 60"};
    // The two rows lie on 4 and 10 March, the Monday and the Sunday, so 2/2 needs both ends of the
    // week counted.
    QTest::newRow("last week") << P::LastWeek
                               << QStringList{"100% 2/2 bar 100 | 100% 4/4 bar 100", "none", "none", "none",
                                              "100% 2/2 bar 100 | 100% 4/4 bar 100"};
    QTest::newRow("last month, its leap day") << P::LastMonth
                                              << QStringList{"10% 1/10 bar 10 | 25% 1/4 bar 25", "none", "none", "none",
                                                             "10% 1/10 bar 10 | 25% 1/4 bar 25"};
    // Level 101 sums to 3+1+1+1 of 4+1+1+10, that is 6/16 or 37.5%, rounded up to 38. The 50 of
    // 1999 are older than the range's start on 1 January 2000.
    QTest::newRow("all time leaves out 1999") << P::AllTime
                                              << QStringList{"38% 6/16 bar 38 | 62% 8/13 bar 62", "50% 1/2 bar 50", "none",
                                                             "0% 0/5 bar 0", "30% 7/23 bar 30 | 62% 8/13 bar 62"};
}

void TstScoresListWidget::rowsShowThePeriodsTotals()
{
    QFETCH(TScoresListWidget::Period, period);
    QFETCH(QStringList, rows);
    const auto statsRow = [](int level, int user, const char *date, int attempted, int correct, int expected,
                             int complexCorrect, int complexIncorrect) {
        return QStringLiteral("INSERT INTO G_STATS (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT, "
                              "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, TIME_SPENT_MSECS) "
                              "VALUES (%1, %2, '%3', %4, %5, %6, %7, %8, 1000)")
            .arg(level).arg(user).arg(QLatin1String(date)).arg(attempted).arg(correct).arg(expected)
            .arg(complexCorrect).arg(complexIncorrect);
    };
    QSqlDatabase database = mDatabases.open({
        statsRow(101, 7, "2024-03-13", 4, 3, 5, 3, 2),
        statsRow(102, 7, "2024-03-12", 2, 1, 0, 0, 0),
        statsRow(105, 7, "2024-03-12", 5, 0, 0, 0, 0),
        statsRow(101, 7, "2024-03-04", 1, 1, 2, 2, 0),
        statsRow(101, 7, "2024-03-10", 1, 1, 2, 2, 0),
        statsRow(101, 7, "2024-02-29", 10, 1, 4, 1, 3),
        statsRow(101, 7, "1999-12-31", 50, 50, 0, 0, 0),
        // Another user's practice, and a level the list has no row for.
        statsRow(101, 8, "2024-03-13", 9, 9, 9, 9, 0),
        statsRow(103, 7, "2024-03-13", 6, 6, 0, 0, 0),
    });
    QVERIFY(database.isValid());
    gToday = QDate(2024, 3, 13);
    TAppSession session(false);
    session.setDatabase(database);
    TUser user;
    user.userNum = 7;
    session.setCurrentUser(user, false, false);

    TScoresListWidget list;
    list.setSession(&session);
    QLabel sized(QStringLiteral("Practice scores of the period"));
    // One pixel differs from the label's size hint, so the last check holds just if the list has
    // resized the label.
    sized.resize(1, 1);
    list.setSizedWidget(&sized);
    // The order is that of the rows column. 104 has no statistics, and 103 has statistics but no
    // row, so its 6/6 must not turn up in the total.
    const QList<TScoresListRow *> levelRows{list.addLevelRow(101, QStringLiteral("Level 1"), true),
                                            list.addLevelRow(102, QStringLiteral("Level 2"), false),
                                            list.addLevelRow(104, QStringLiteral("Level 4"), true),
                                            list.addLevelRow(105, QStringLiteral("Level 5"), false)};
    TScoresListRow *total = list.setTotalRow(QStringLiteral("Total"), true);

    list.setPeriod(period);

    QCOMPARE(list.period(), period);
    QStringList shown;
    for (const TScoresListRow *row : levelRows)
        shown << rowText(row);
    shown << rowText(total);
    QCOMPARE(shown, rows);
    QCOMPARE(sized.size(), sized.sizeHint());
}

// A statement that cannot be prepared changes nothing: the rows keep what they showed.
void TstScoresListWidget::failedQueryKeepsTheRows()
{
    QSqlDatabase database = mDatabases.open({QStringLiteral(
        "INSERT INTO G_STATS (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT) "
        "VALUES (101, 7, '2024-03-13', 4, 1)")});
    QVERIFY(database.isValid());
    gToday = QDate(2024, 3, 13);
    TAppSession session(false);
    session.setDatabase(database);
    TUser user;
    user.userNum = 7;
    session.setCurrentUser(user, false, false);
    TScoresListWidget list;
    list.setSession(&session);
    TScoresListRow *row = list.addLevelRow(101, QStringLiteral("Level 1"), false);
    list.setPeriod(TScoresListWidget::Today);
    // Puts figures in the row first; without them the last check could not tell kept text from a
    // row never filled.
    QCOMPARE(rowText(row), QStringLiteral("25% 1/4 bar 25"));

    // The report procedures read the table, so they go first.
    for (const QString &drop : TReportFixture::dropReportObjects())
        QVERIFY2(TPackagedTestDatabase::run(database, drop), qPrintable(drop));
    // So does the import's syllabus replace, which moves results to the new levels.
    for (const QString &drop : {QStringLiteral("DROP PROCEDURE PROC_REPLACE_SYLLABUS"),
                                QStringLiteral("DROP PROCEDURE LEVEL_IS_USED")})
        QVERIFY2(TPackagedTestDatabase::run(database, drop), qPrintable(drop));
    // The rows a user delete takes along are deleted by a trigger on the users, which reads it too.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TRIGGER G_USER_AD_OWN_ROWS")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE G_STATS")));
    // Yesterday has no practice, so a query that worked would turn the row to "none". The old text
    // shows that the failure left it alone.
    list.setPeriod(TScoresListWidget::Yesterday);
    QCOMPARE(rowText(row), QStringLiteral("25% 1/4 bar 25"));
}

QTEST_MAIN(TstScoresListWidget)
#include "tst_scores_list_widget.moc"
