/*
 * Checks the SQL that TReportParams builds for the reports: its text, the rows it gives on a
 * prepared school database, and the captions, report parameters and column hints that go with it.
 * initTestCase opens one shared database from the fixture's statements, while tests that add or
 * change rows append to those statements and open a database of their own. A typical test resets
 * the shared parameter object, sets its choices, calls buildQuery and runs the sql left there,
 * often through column or builtRows. Some tests query the stored procedures or system tables
 * directly. Choices stay in the shared object until the next reset.
 */
#include "content/course/course_enums.h"
#include "content/topics/syllabus_list.h"
#include "packaged_test_database.h"
#include "report_query_cases.h"

#include <QtTest/QTest>

#include <tuple>

using namespace TReportFixture;

// Qt Test runs initTestCase first and then the private slots in the order declared. A slot whose
// name ends in _data fills a table once, and the test of the same name without that ending is then
// called for each row, fetching the row's values by column name and type. A QFETCH type or name
// that differs from its addColumn stops the test at run time, not at compile time.
class TstReportQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failed check in here makes Qt Test skip the test functions, so a broken fixture gives one
    // message instead of a failure in each test.
    void initTestCase();
    void statementsRun_data();
    void statementsRun();
    void statementText_data();
    void statementText();
    void userListNames();
    void testAttempts_data();
    void testAttempts();
    void practiceResults_data();
    void practiceResults();
    void practiceFromLevels_data();
    void practiceFromLevels();
    void practiceTable();
    void latestActivityRows_data();
    void latestActivityRows();
    void inactiveStudents_data();
    void inactiveStudents();
    void listings_data();
    void listings();
    void listedTimeSlots_data();
    void listedTimeSlots();
    void outputs_data();
    void outputs();
    void testAttemptCaption_data();
    void testAttemptCaption();
    void testResultsCaption_data();
    void testResultsCaption();
    void testDetailedArguments_data();
    void testDetailedArguments();
    void testEntryLastTries_data();
    void testEntryLastTries();
    void testEntryGradingStatus_data();
    void testEntryGradingStatus();
    void detailedTotalsCountTheGradedItems_data();
    void detailedTotalsCountTheGradedItems();
    void notAttemptedHaveNoScore();
    void detailedTotalsCountAsTheDrills_data();
    void detailedTotalsCountAsTheDrills();
    void courseEntryLastTries_data();
    void courseEntryLastTries();
    void testEntryNames_data();
    void testEntryNames();
    void testEntryAttemptPercentage_data();
    void testEntryAttemptPercentage();
    void attemptTotals_data();
    void attemptTotals();
    void attemptTimeIsTheTotalOfItsEntries();

private:
    // The values of one column of the built statement's rows, in their order.
    QStringList column(const QString &name);
    // The rows of a statement, each as its values joined by blanks (date-times as ISO texts).
    QStringList rows(const QString &sql);
    // The rows of the built statement on a database of its own, each as the values of the
    // columns joined by blanks.
    QStringList builtRows(const QSqlDatabase &database, const QStringList &columns);
    // Returns the fixture's statements with extra rows appended, for a test to open as its own
    // database. An empty list means the fixture gave none; the reason is then in error.
    static QStringList lastTriesSchool(QString *error);

    // Declared before mDatabase, so it is destroyed after it: the connection handle goes first,
    // then the object that opened it.
    TPackagedTestDatabase mDatabases{QStringLiteral("report_queries")};
    // Shared by the tests that leave the fixture as it is. Rows added here would change the counts
    // and lists that other tests expect.
    QSqlDatabase mDatabase;
    // One object serves nearly every test, so a test starts with resetDefaults and then sets what
    // it needs. The database version 760 is given here, in the constructor; statementText makes
    // its own objects to vary it.
    TReportParams mParams{QSharedPointer<TSyllabusList>(), QStringLiteral("US"), 760};
};

// Opens the shared database from the fixture and then loads the report data from it, so the order
// of the steps matters: readDB needs an open connection.
void TstReportQueries::initTestCase()
{
    QString error;
    const QStringList fixture = TReportFixture::statements(&error);
    QVERIFY2(!fixture.isEmpty(), qPrintable(error));
    // The definitions statement is appended last, after the statements of the fixture.
    mDatabase = mDatabases.open(fixture + QStringList{TReportQueryCases::definitionsStatement()});
    QVERIFY(mDatabase.isValid());
    TTaskResult result;
    QVERIFY2(TReportData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

// A failed build or a failed statement comes back as a single text with the message, not as an
// empty list. A test that expects no rows therefore fails on an error, and the comparison prints
// the reason.
QStringList TstReportQueries::column(const QString &name)
{
    TTaskResult result;
    // buildQuery writes its statement to mParams.sql. Calling it here, on each call, makes a
    // change of mParams between two calls of column take effect.
    if (!mParams.buildQuery(result))
        return {QStringLiteral("build failed: ") + result.fullMessage()};
    QSqlQuery query(mDatabase);
    if (!query.exec(mParams.sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList values;
    while (query.next())
        values.append(query.value(name).toString());
    return values;
}

// Works like column, but for several columns and for a database the caller opened. A null value
// becomes an empty text and still gets its joining blank, so a row of a name and three nulls ends
// in three blanks.
QStringList TstReportQueries::builtRows(const QSqlDatabase &database, const QStringList &columns)
{
    TTaskResult result;
    if (!mParams.buildQuery(result))
        return {QStringLiteral("build failed: ") + result.fullMessage()};
    QSqlQuery query(database);
    if (!query.exec(mParams.sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        // Values are read by name in the order the caller asked for, so the order of the columns
        // in the statement does not matter.
        for (const QString &name : columns)
            values << query.value(name).toString();
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

// Runs the given text as it is, without mParams, and reads the values by position. The SELECT list
// of the caller therefore decides the order of the texts.
QStringList TstReportQueries::rows(const QString &sql)
{
    QSqlQuery query(mDatabase);
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i) {
            // Plain toString of a date-time adds milliseconds, as in 2024-03-04T00:00:00.000.
            // Formatting it apart gives 2024-03-04T00:00:00, which the expected lists use.
            const QVariant value = query.value(i);
            values.append(value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODate)
                                                                 : value.toString());
        }
        rows.append(values.join(QLatin1Char(' ')));
    }
    return rows;
}

// The table holds only an index into the list of cases, and the test fetches the list again by
// that index. TReportQueryCases::cases must therefore give the same cases in the same order on
// each call.
void TstReportQueries::statementsRun_data()
{
    QTest::addColumn<int>("index");
    const QList<TReportQueryCases::Case> cases = TReportQueryCases::cases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

// Every builder's statement runs on the school, gives the rows the fixture holds and has
// every column that its hints and readers name.
void TstReportQueries::statementsRun()
{
    QFETCH(int, index);
    const TReportQueryCases::Case c = TReportQueryCases::cases().at(index);
    QStringList missing;
    QString error;
    // A negative result means that the case could not be run, with the reason in error. It is
    // checked first, because the list of absent columns and the row count tell nothing after a
    // failure.
    const int rows = TReportQueryCases::run(mParams, c, mDatabase, missing, &error);
    QVERIFY2(rows >= 0, qPrintable(error));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QCOMPARE(rows, c.rows);
}

// The mode numbers are those of setAttemptsMode: 0 the last attempt, 1 all, 2 combined and 3 the
// one attempt whose number is passed. The expected texts hold user 12, course 5 and application 2,
// which the test sets.
void TstReportQueries::statementText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dbVersion");
    QTest::addColumn<int>("attemptMode");
    QTest::addColumn<QString>("expected");

    // The two markers are the fourth and fifth arguments: a flag for the last attempt and an
    // attempt number. The last attempt gives 1 and 0, attempt 3 gives 0 and 3, and both all and
    // combined give 0 and 0.
    const QString detailed = QStringLiteral(
        "select * from res_course_entry( 12, 5, 0, %1, %2, 2, 0, '< First Name >', '< Last Name >', 0 ) ");
    // Entry types 1 and 3 are lessons and displays. The test sets no hiding option, so the
    // expected filter also shows that hiding them is the default.
    const QString hidden = QStringLiteral(" where ENTRY_TYPE not in (1,3) ");
    QTest::newRow("course detailed, last attempt") << int(Reports::CourseDetailed) << 760 << 0
                                                   << detailed.arg(1).arg(0) + hidden;
    QTest::newRow("course detailed, attempt 3") << int(Reports::CourseDetailed) << 760 << 3
                                                << detailed.arg(0).arg(3) + hidden;
    QTest::newRow("course detailed, all attempts") << int(Reports::CourseDetailed) << 760 << 1
                                                   << detailed.arg(0).arg(0) + hidden;
    QTest::newRow("course detailed, combined") << int(Reports::CourseDetailed) << 760 << 2
                                               << detailed.arg(0).arg(0) + hidden;
    // The arguments are the student, the application and the number of rows wanted, so 20 rows are
    // the default.
    QTest::newRow("latest activity")
        << int(Reports::OverallSummaryScreen) << 760 << 0
        << QStringLiteral("SELECT * FROM RES_USER_LATEST_ACTIVITY( 12, 2, 20 ) ORDER BY STATS_DATE DESC, ACTIVITY_TYPE DESC");
    // Only the last sort term differs between database versions. The rows for 749 and 750 stand on
    // both sides of the change from the level's name to its sequence number.
    const QString log = QStringLiteral(
        "SELECT * FROM RES_USER_ACTIVITY_BY_DATE( 12, 2, NULL, NULL, 0, '< First Name >', '< Last Name >' ) ORDER BY "
        "UPPER(USER_REPORT_NAME), STATS_DATE DESC, ACTIVITY_TYPE ASC, STATS_TIMESTAMP ASC, UPPER(TOPIC_NAME), %1");
    QTest::newRow("activity log, database 749") << int(Reports::OverallLog) << 749 << 0
                                                << log.arg(QStringLiteral("UPPER(LEVEL_NAME)"));
    QTest::newRow("activity log, database 750") << int(Reports::OverallLog) << 750 << 0
                                                << log.arg(QStringLiteral("LEVEL_SEQ_NUM"));
    // The eighth argument is the kind of inactivity. Kind 0 still gives a full statement, with
    // NULL for both dates because none are set.
    QTest::newRow("inactive students, kind 0")
        << int(Reports::ListNoActivity) << 760 << 0
        << QStringLiteral("SELECT * FROM REP_INACTIVE_STUDENTS( 2, NULL, NULL, 0, 0, '< First Name >', "
                          "'< Last Name >', 0, 0 )");
    // With no test chosen the number passed is 0. The condition (1 = 1) is what is left once the
    // visibility terms that follow it are cut off.
    QTest::newRow("test entries of test 0")
        << int(Reports::ListTestEntries) << 760 << 0
        << QStringLiteral("SELECT * FROM PROC_TEST_ENTRIES_VIEW(0) v WHERE (1 = 1)");
}

// The statements the Parts spell out for given choices (the visibility terms, which the
// course area builds and tests, are cut off).
void TstReportQueries::statementText()
{
    QFETCH(int, type);
    QFETCH(int, dbVersion);
    QFETCH(int, attemptMode);
    QFETCH(QString, expected);
    // The database version can only be given to the constructor here, so each row needs an object
    // of its own in place of mParams.
    TReportParams params(QSharedPointer<TSyllabusList>(), QStringLiteral("US"), dbVersion);
    params.appNum = 2;
    params.userNum = 12;
    params.courseNum = 5;
    params.type = type;
    // The attempt number 3 is passed for every row, but only the row of mode 3 expects to find it
    // in the text. The other modes have to drop it.
    params.setAttemptsMode(attemptMode, 3);
    TTaskResult result;
    QVERIFY2(params.buildQuery(result), qPrintable(result.fullMessage()));
    QString sql = params.sql;
    // The cut starts at the first visibility term and takes the rest of the statement with it.
    // indexOf gives -1 when there is no such term, and the whole text is then compared.
    const int visibility = sql.indexOf(QStringLiteral(" and (v.test_num not between"));
    if (visibility >= 0)
        sql.truncate(visibility);
    QCOMPARE(sql, expected);
}

// The user list never returns a stored password, and a placeholder holding a quote, a "%"
// and a marker reaches the database as its own text.
void TstReportQueries::userListNames()
{
    // The same parameters are built three times below, with only the name order changed before the
    // last, since column builds the statement anew on each call.
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::ListUser;
    mParams.classNum = ClassA;
    // The quote would end an SQL text early if it were not doubled, and the %1 would be replaced
    // by a later value if the text went through another arg call. The name must come back with
    // both in place.
    mParams.firstNamePlaceholder = QStringLiteral("<d'Artagnan 100% %1>");
    const QStringList passwords = column(QStringLiteral("PASS_WORD"));
    // Class A has three users, so three masked values are expected. The exact count also catches a
    // row listed twice or left out.
    QCOMPARE(passwords, QStringList(3, QStringLiteral("*****")));
    const QStringList names = column(QStringLiteral("USER_REPORT_NAME"));
    // Ben has no first name stored, so his name shows the placeholder in its place. The names are
    // joined into the failure text to show what came back.
    QVERIFY2(names.contains(QStringLiteral("Baker, <d'Artagnan 100% %1>")), qPrintable(names.join(QLatin1Char('|'))));
    QVERIFY(names.contains(QStringLiteral("Archer, Ann")));
    // With this order the name column holds login names instead of full names. The list is
    // compared unsorted, so the alphabetical order has to come from the statement.
    mParams.nameOrder = 1;
    QCOMPARE(column(QStringLiteral("USER_REPORT_NAME")),
             (QStringList{QStringLiteral("ann"), QStringLiteral("ben"), QStringLiteral("tess")}));
}

// The attempt number matters for the single mode; the other rows pass 0. The detailed flag makes
// best and worst compare marks instead of questions.
void TstReportQueries::testAttempts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<bool>("completedOnly");
    QTest::addColumn<QString>("attempts");

    // Ann's runs of the keys test on its own: attempt 1 earned 9 of 11 marks (6 of 7
    // questions), attempt 2 10 of 11 (6 of 7).
    QTest::newRow("last") << int(Reports::AttemptType::Last) << 0 << true << false << QStringLiteral("2");
    // Attempt 1 is not the last one, so a builder that ignored the number and took the last
    // attempt would give 2 and fail.
    QTest::newRow("single 1") << int(Reports::AttemptType::Single) << 1 << true << false << QStringLiteral("1");
    // Both attempts have 6 of 7 questions right, so questions alone cannot tell them apart. By
    // marks, 10 of 11 beats 9 of 11, which makes attempt 2 the best and attempt 1 the worst.
    QTest::newRow("best by marks") << int(Reports::AttemptType::BestScore) << 0 << true << false << QStringLiteral("2");
    QTest::newRow("worst by marks") << int(Reports::AttemptType::WorstScore) << 0 << true << false
                                    << QStringLiteral("1");
    // Attempt numbers are joined after sorting as texts, so the expected value does not depend on
    // the order of the report's rows.
    QTest::newRow("all") << int(Reports::AttemptType::All) << 0 << true << false << QStringLiteral("1,2");
    // Ben's first attempt is incomplete: completed only keeps the second.
    QTest::newRow("all completed") << int(Reports::AttemptType::All) << 0 << true << true << QStringLiteral("1,2");
}

// Which attempts of a test the overall test results count, for ann (and ben's incomplete one).
void TstReportQueries::testAttempts()
{
    QFETCH(int, mode);
    QFETCH(int, attempt);
    QFETCH(bool, detailed);
    QFETCH(bool, completedOnly);
    QFETCH(QString, attempts);
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::TestOverall;
    mParams.testNum = TestKeys;
    mParams.userNum = UserAnn;
    // Sets which attempts count and whether the score is detailed. Whether only completed attempts
    // count is a separate field, set next.
    mParams.setCompletedMode(mode, attempt, detailed);
    mParams.testResultsCompletedOnly = completedOnly;
    QStringList got = column(QStringLiteral("COURSE_ATTEMPT_NUM"));
    got.sort();
    QCOMPARE(got.join(QLatin1Char(',')), attempts);

    // Only the user changes; the other choices stay as set for Ann, and column builds a new
    // statement from them. Ben is checked exactly when only completed attempts count, which must
    // drop his attempt 1 and keep 2.
    mParams.userNum = UserBen;
    got = column(QStringLiteral("COURSE_ATTEMPT_NUM"));
    got.sort();
    if (completedOnly)
        QCOMPARE(got, QStringList{QStringLiteral("2")});
    else
        QVERIFY(!got.isEmpty());
}

// A positive percentage keeps the students above it, a negative one those below its absolute
// value, and 0 filters nothing. The names are listed in sorted order, because the test sorts what
// it gets.
void TstReportQueries::practiceResults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("classNum");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("hideWithoutResults");
    QTest::addColumn<QStringList>("names");

    // By questions: ann 11 of 16 (68.75%), ben 1 of 4, cleo 5 of 5.
    QTest::newRow("above 70%") << int(Reports::PractiseOverall) << 0 << 70 << false
                               << QStringList{QStringLiteral("Clark, Cleo")};
    // Ben's 1 of 4 is 25%, below 30. The others, at 68.75% and 100%, are left out.
    QTest::newRow("below 30%") << int(Reports::PractiseOverall) << 0 << -30 << false
                               << QStringList{QStringLiteral("Baker, < First Name >")};
    // The bounds 68 and 70 lie on both sides of Ann's 68.75%: she is listed here and left out of
    // the row for 70, while Cleo's 100% passes both.
    QTest::newRow("above 68%") << int(Reports::PractiseOverall) << 0 << 68 << false
                               << QStringList{QStringLiteral("Archer, Ann"), QStringLiteral("Clark, Cleo")};
    // Class A's active topics 111 and 112: ann practised both, ben only 111, tess neither.
    QTest::newRow("topics with results") << int(Reports::PractiseByTopic) << ClassA << 0 << true
                                         << QStringList{QStringLiteral("Archer, Ann"), QStringLiteral("Archer, Ann"),
                                                        QStringLiteral("Baker, < First Name >")};
    // Three students by two active topics give six rows, against the three that hold results in
    // the row before. Tess appears only when empty topics are shown.
    QTest::newRow("topics without results")
        << int(Reports::PractiseByTopic) << ClassA << 0 << false
        << QStringList{QStringLiteral("Archer, Ann"), QStringLiteral("Archer, Ann"),
                       QStringLiteral("Baker, < First Name >"), QStringLiteral("Baker, < First Name >"),
                       QStringLiteral("Teach, Tess"), QStringLiteral("Teach, Tess")};
}

void TstReportQueries::practiceResults()
{
    QFETCH(int, type);
    QFETCH(int, classNum);
    QFETCH(int, percent);
    QFETCH(bool, hideWithoutResults);
    QFETCH(QStringList, names);
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = type;
    mParams.classNum = classNum;
    mParams.percent = percent;
    // The percentage filter then compares questions answered right, not detailed items, which is
    // what the worked percentages of the table assume.
    mParams.percentDetailed = false;
    mParams.hideTopicsWithoutResults = hideWithoutResults;
    QStringList got = column(QStringLiteral("USER_REPORT_NAME"));
    // Sorting removes the order but keeps repeated names, so the number of topic rows for each
    // student is still checked.
    got.sort();
    QCOMPARE(got, names);
}

// Each row is a complete SELECT on a report procedure with the rows expected from it. The texts
// hold user, level and other numbers as the fixture stores them.
void TstReportQueries::practiceFromLevels_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");

    // The markers are the application, the topic and the syllabus, in that order, with 0 for no
    // restriction. arg fills the lowest marker left, so the order of the arg calls has to match.
    const QString practice = QStringLiteral(
        "SELECT USER_NUM, LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, STATS_TIMESTAMP FROM REP_PRAC_ROWS( %1, NULL, NULL, "
        "0, 0, %2, %3, 0, '', '' ) ORDER BY USER_NUM, LEVEL_DEF_NUM");
    // User, level, syllabus, topic and time. The time is midnight, since a practice row knows only
    // its day.
    const QString ann1 = QStringLiteral("1100011 1100201 1100101 111 2024-03-04T00:00:00");
    const QString ann2 = QStringLiteral("1100011 1100202 1100101 112 2024-03-05T00:00:00");
    const QString ben = QStringLiteral("1100012 1100201 1100101 111 2024-03-05T00:00:00");
    // Cleo practised topic 111 at a level of another syllabus than Ann and Ben. The topic alone
    // cannot give the syllabus; only the level tells 1100102 from 1100101.
    const QString cleo = QStringLiteral("1100013 1100203 1100102 111 2024-03-06T00:00:00");
    // The fixture's topics 111 and 112 are in groups of application 2 only.
    QTest::newRow("syllabus, topic and day from the level")
        << practice.arg(AppNum).arg(0).arg(0) << QStringList{ann1, ann2, ben, cleo};
    // Application 0 means no restriction, so the rows are the same as for the one application that
    // has these topics.
    QTest::newRow("every application") << practice.arg(0).arg(0).arg(0) << QStringList{ann1, ann2, ben, cleo};
    // The practice rows are there but their topics belong to no group of application 1, so none of
    // them may be listed.
    QTest::newRow("another application's topics") << practice.arg(1).arg(0).arg(0) << QStringList();
    QTest::newRow("the level's syllabus") << practice.arg(AppNum).arg(0).arg(SyllabusUk) << QStringList{cleo};
    QTest::newRow("the level's topic") << practice.arg(AppNum).arg(112).arg(0) << QStringList{ann2};
    // The practice in the fixture counts for application 2. For application 1, kind 1 (no
    // practice) must therefore list Ann, Ben and Cleo beside Dan, although they did practise.
    QTest::newRow("no practice in another application")
        << QStringLiteral("SELECT LOGIN_NAME FROM REP_INACTIVE_STUDENTS( 1, NULL, NULL, 0, 0, '', '', 1, 0 ) "
                          "ORDER BY LOGIN_NAME")
        << QStringList{QStringLiteral("ann"), QStringLiteral("ben"), QStringLiteral("cleo"), QStringLiteral("dan")};
    // Ben's 4 and Cleo's 5 questions are listed beside a row with 0 for Dan, who practised
    // nothing. Ben is a member of both classes and so turns up for class A as well.
    QTest::newRow("a topic practised by nobody of class B")
        << QStringLiteral("SELECT USER_NUM, TOPIC_NUM, PRAC_ATTEMPTED FROM RES_PRAC_TOPIC( 2, NULL, NULL, 0, %1, 0, 0, "
                          "0, 0, '', '', 0, 0 ) ORDER BY USER_NUM, TOPIC_NUM")
               .arg(ClassB)
        << QStringList{QStringLiteral("1100012 111 4"), QStringLiteral("1100013 111 5"),
                       QStringLiteral("1100014 111 0")};
    // The statement has no ORDER BY, so the order checked is the one the procedure itself gives.
    // Ann's 10 and 6 questions are the 16 that the practice percentages count.
    QTest::newRow("levels in the order of names, syllabi, topics and levels")
        << QStringLiteral("SELECT USER_NUM, LEVEL_DEF_NUM, TOPIC_NUM, PRAC_ATTEMPTED, TIME_SPENT_SECONDS FROM "
                          "RES_PRAC_DETAILED( 2, NULL, NULL, 0, %1, 0, 0, 0, '', '', 0, 0 )")
               .arg(ClassA)
        << QStringList{QStringLiteral("1100011 1100201 111 10 300"), QStringLiteral("1100011 1100202 112 6 120"),
                       QStringLiteral("1100012 1100201 111 4 60")};
}

// A practice row has only its level, user and day: the report procedures take its syllabus
// and topic from the level, its application from the topic's groups and its time from the day.
void TstReportQueries::practiceFromLevels()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    QCOMPARE(rows(sql), expected);
}

// The practice statistics hold what the practice writer inserts, keyed by level, user and day.
void TstReportQueries::practiceTable()
{
    // The system tables pad names with blanks, hence TRIM. The full list of columns is compared in
    // order of name, so an added or dropped column fails while a moved one does not.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                 "WHERE RDB$RELATION_NAME = 'G_STATS' ORDER BY RDB$FIELD_NAME")),
             (QStringList{"COMPLEX_CORRECT", "COMPLEX_EXPECTED", "COMPLEX_INCORRECT", "LEVEL_DEF_NUM", "PRAC_ATTEMPTED",
                          "PRAC_CORRECT", "STATS_DATE", "STATS_TIMESTAMP", "TIME_SPENT_MSECS", "USER_NUM"}));
    // The constraint leads to its index and the index to its segments. Ordering by position checks
    // the order of the key's columns as well as which they are.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                                 "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                 "WHERE c.RDB$RELATION_NAME = 'G_STATS' AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                 "ORDER BY s.RDB$FIELD_POSITION")),
             (QStringList{"LEVEL_DEF_NUM", "USER_NUM", "STATS_DATE"}));
}

// The columns are kind, date, course or test, attempt, topic, milliseconds, lowest and highest
// entry, and highest grading status. Kind 1 is practice, 2 a test and 3 a course.
void TstReportQueries::latestActivityRows_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("rowsWanted");
    QTest::addColumn<QStringList>("expected");

    // ann's history, latest first (empty numbers read as 0): the test taken inside the course,
    // the course, the test's second and first attempts, and practice of topics 112 and 111.
    const QStringList history{
        QStringLiteral("2 2024-03-07T10:20:00 1100311 1 0 100000 1 2 0"),
        QStringLiteral("3 2024-03-07T09:40:00 1100301 1 0 250000 1 2 0"),
        QStringLiteral("2 2024-03-06T10:20:00 1100311 2 0 100000 1 2 1"),
        QStringLiteral("1 2024-03-05T00:00:00 0 0 112 120000 0 0 0"),
        QStringLiteral("2 2024-03-04T10:30:00 1100311 1 0 125000 1 3 4"),
        QStringLiteral("1 2024-03-04T00:00:00 0 0 111 300000 0 0 0")};
    // Each limit has to give the beginning of the same history, so the expected rows are its first
    // n.
    QTest::newRow("the latest row") << AppNum << 1 << history.mid(0, 1);
    QTest::newRow("attempts of two enrolments") << AppNum << 3 << history.mid(0, 3);
    // Practice days carry midnight as their time. The practice of 5 March therefore falls after
    // the attempt of 6 March at 10:20 and before the one of 4 March at 10:30.
    QTest::newRow("practice after the attempts") << AppNum << 4 << history.mid(0, 4);
    // On 4 March the test ended at 10:30 and the practice counts as midnight, so the attempt is
    // the later of the two and takes the fifth place.
    QTest::newRow("an attempt between practice days") << AppNum << 5 << history.mid(0, 5);
    QTest::newRow("more wanted than there are") << AppNum << 20 << history;
    // The limit of 6 is exactly the length of the history, so nothing may be cut off or added at
    // the end.
    QTest::newRow("every application") << 0 << 6 << history;
    QTest::newRow("another application") << 1 << 20 << QStringList();
    // A limit of 0 means no rows, not an unlimited list.
    QTest::newRow("none wanted") << AppNum << 0 << QStringList();
}

// The latest activity holds the wanted number of the student's latest practice days and
// attempts, whichever kind is later, with each attempt's totals.
void TstReportQueries::latestActivityRows()
{
    QFETCH(int, appNum);
    QFETCH(int, rowsWanted);
    QFETCH(QStringList, expected);
    // No ORDER BY is given: the procedure has to return the rows with the latest first by itself,
    // and they are compared in that order.
    QCOMPARE(rows(QStringLiteral("SELECT ACTIVITY_TYPE, STATS_DATE, COURSE_NUM, COURSE_ATTEMPT_NUM, TOPIC_NUM, "
                                 "TIME_SPENT_MSECS, ENTRY_NUM_MIN, ENTRY_NUM_MAX, GRADING_STATUS_MAX "
                                 "FROM RES_USER_LATEST_ACTIVITY( %1, %2, %3 )")
                      .arg(UserAnn)
                      .arg(appNum)
                      .arg(rowsWanted)),
             expected);
}

// Kinds 1 to 4 ask for students without practice, tests, courses or a sign-in. An empty date text
// stands for no date range.
void TstReportQueries::inactiveStudents_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dateFrom");
    QTest::addColumn<QStringList>("logins");
    QTest::addColumn<QString>("reportName");

    QTest::newRow("no practice") << 1 << QString() << QStringList{QStringLiteral("dan")}
                                 << QStringLiteral("Students with no practice results");
    // Ann's and Ben's last practice was on 5 March, so both are inactive from the 6th on. Cleo
    // practised on the 6th itself, which counts as inside the range, and stays off the list.
    QTest::newRow("no practice since 6 March") << 1 << QStringLiteral("2024-03-06")
                                               << QStringList{QStringLiteral("ann"), QStringLiteral("ben"),
                                                              QStringLiteral("dan")}
                                               << QStringLiteral("Students with no practice results");
    QTest::newRow("no tests") << 2 << QString() << QStringList{QStringLiteral("dan")}
                              << QStringLiteral("Students with no test results");
    // Ann is the only student with a course attempt, which leaves Ben, Cleo and Dan.
    QTest::newRow("no courses") << 3 << QString()
                                << QStringList{QStringLiteral("ben"), QStringLiteral("cleo"), QStringLiteral("dan")}
                                << QStringLiteral("Students with no course results");
    QTest::newRow("never signed in") << 4 << QString() << QStringList{QStringLiteral("dan")}
                                     << QStringLiteral("Students that have not logged in");
    // A kind outside 1 to 4 lists nobody and gives an empty report name, not the whole school.
    QTest::newRow("kind 0") << 0 << QString() << QStringList() << QString();
}

void TstReportQueries::inactiveStudents()
{
    QFETCH(int, kind);
    QFETCH(QString, dateFrom);
    QFETCH(QStringList, logins);
    QFETCH(QString, reportName);
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::ListNoActivity;
    mParams.inactiveKind = kind;
    // An empty text gives an invalid date, which the report takes as no lower bound.
    mParams.dateFrom = QDate::fromString(dateFrom, Qt::ISODate);
    // The end of the range is set only together with its start, so the rows without a date run
    // with neither bound.
    mParams.dateTo = mParams.dateFrom.isValid() ? QDate(2024, 3, 31) : QDate();
    QStringList got = column(QStringLiteral("LOGIN_NAME"));
    got.sort();
    QCOMPARE(got, logins);
    QCOMPARE(mParams.reportParameters.value(QStringLiteral("reportName")), reportName);
    // value gives an empty text for a name that is not there, so the comparison before this would
    // pass for kind 0 either way. This check makes sure that the parameter is present even when it
    // is empty.
    QVERIFY(mParams.reportParameters.contains(QStringLiteral("reportName")));
}

// The number is a syllabus, course, test or, when negative, a user, depending on the report type;
// the test sorts that out. The option stands for the two flags that hide lessons and pages. The
// values are compared in the order of the rows.
void TstReportQueries::listings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("hidden syllabus by number") << int(Reports::ListSyllabus) << SyllabusHidden << false
                                               << QStringLiteral("SYLLABUS_NAME") << QStringList();
    // Number 0 names no syllabus in particular. The listed syllabi give three flags in row order,
    // and the second is the one without American rhythm names.
    QTest::newRow("American and British syllabi") << int(Reports::ListSyllabus) << 0 << false
                                                  << QStringLiteral("RHYTHM_US")
                                                  << QStringList{QStringLiteral("1"), QStringLiteral("0"),
                                                                 QStringLiteral("1")};
    // Asking for the one syllabus gives one row, whose British flag is set where the American flag
    // in the list before is 0.
    QTest::newRow("British rhythm flag") << int(Reports::ListSyllabus) << SyllabusUk << false
                                         << QStringLiteral("RHYTHM_UK") << QStringList{QStringLiteral("1")};
    QTest::newRow("reserved course never listed") << int(Reports::ListCourse) << CourseReserved << false
                                                  << QStringLiteral("COURSE_NAME") << QStringList();
    QTest::newRow("hidden test left out") << int(Reports::ListTest) << TestHidden << false
                                          << QStringLiteral("TEST_NAME") << QStringList();
    // The course holds entry types 0, 1, 3 and 2 in that order. Hiding drops the lesson (1) and
    // the display (3) and leaves 0 and 2.
    QTest::newRow("course results without lessons and pages")
        << int(Reports::CourseDetailed) << CourseRhythm << true << QStringLiteral("ENTRY_TYPE")
        << QStringList{QStringLiteral("0"), QStringLiteral("2")};
    QTest::newRow("course results with every entry")
        << int(Reports::CourseDetailed) << CourseRhythm << false << QStringLiteral("ENTRY_TYPE")
        << QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")};
    QTest::newRow("test results without pages") << int(Reports::TestDetailed) << TestKeys << true
                                                << QStringLiteral("ENTRY_NUM")
                                                << QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // Entry 3 of the test is a page of text, so it is the one that the option adds or removes.
    QTest::newRow("test results with pages") << int(Reports::TestDetailed) << TestKeys << false
                                             << QStringLiteral("ENTRY_NUM")
                                             << QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                                            QStringLiteral("3")};
    // Ann's last attempt is pending (1); it stored no questions (an older version's), so its
    // entries carry the attempt's status; the page of text carries none.
    QTest::newRow("grading status of the last attempt")
        << int(Reports::TestDetailed) << TestKeys << false << QStringLiteral("GRADING_STATUS_MAX")
        << QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")};
    // The marks 8 and 2 add up to the 10 of 11 that make this attempt Ann's best by marks.
    QTest::newRow("marks of the last attempt") << int(Reports::TestDetailed) << TestKeys << true
                                               << QStringLiteral("COMPLEX_MARKS")
                                               << QStringList{QStringLiteral("8"), QStringLiteral("2")};
    // The marks that can be earned, 8 and 3, give the total of 11 for this test.
    QTest::newRow("marks available") << int(Reports::TestDetailed) << TestKeys << true << QStringLiteral("MARKS")
                                     << QStringList{QStringLiteral("8"), QStringLiteral("3")};
    // A course's entries in entry order, with what each drills or runs; only a test entry
    // counts the entries of its test.
    QTest::newRow("course entries in order") << int(Reports::ListCourseEntries) << CourseRhythm << false
                                             << QStringLiteral("ENTRY_TYPE_DESC")
                                             << QStringList{QStringLiteral("Drill"), QStringLiteral("Lesson"),
                                                            QStringLiteral("Display"), QStringLiteral("Test")};
    // Three of the four entries run no test and give an empty name, not a name left over from
    // another row.
    QTest::newRow("course entry test names") << int(Reports::ListCourseEntries) << CourseRhythm << false
                                             << QStringLiteral("TEST_NAME")
                                             << QStringList{QString(), QString(), QString(),
                                                            QStringLiteral("Keys Test")};
    // The count of 3 includes the page of text, so it is the number of entries in the test and not
    // the number of those that are graded.
    QTest::newRow("course entry test sizes") << int(Reports::ListCourseEntries) << CourseRhythm << false
                                             << QStringLiteral("TEST_NUM_ENTRIES")
                                             << QStringList{QStringLiteral("0"), QStringLiteral("0"),
                                                            QStringLiteral("0"), QStringLiteral("3")};
    // Only the drill entry has questions of its own. The others read as 0, including the test
    // entry, whose questions belong to its test.
    QTest::newRow("course entry questions") << int(Reports::ListCourseEntries) << CourseRhythm << false
                                            << QStringLiteral("ENTRY_QUESTIONS")
                                            << QStringList{QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"),
                                                           QStringLiteral("0")};
    // The list of what a student may take, through the visibility terms.
    QTest::newRow("course entries a student may take")
        << int(Reports::ListCourseEntries) << -UserAnn << false << QStringLiteral("COURSE_NUM")
        << QStringList(4, QString::number(CourseRhythm));
    // Tests are stored in the same table as courses. The number of a test must still find no
    // course entries.
    QTest::newRow("course entries of no course") << int(Reports::ListCourseEntries) << TestKeys << false
                                                 << QStringLiteral("ENTRY_NUM") << QStringList();
}

// What the listings leave out and the values the grids and definitions read.
void TstReportQueries::listings()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(bool, option);
    QFETCH(QString, columnName);
    QFETCH(QStringList, values);
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = type;
    // The table has one number column, so the report type decides which parameter receives it. The
    // check for a negative number has to come before the branch for courses, or -UserAnn would be
    // taken as a course number.
    if (type == Reports::ListSyllabus)
        mParams.syllabusNum = number;
    else if (type == Reports::ListCourseEntries && number < 0)
        mParams.userNum = -number;
    else if (type == Reports::ListCourse || type == Reports::CourseDetailed || type == Reports::ListCourseEntries)
        mParams.courseNum = number;
    else
        mParams.testNum = number;
    // Both flags take the same value; rows that do not test hiding pass false.
    mParams.courseEntriesHideLessons = option;
    mParams.testEntriesHideDisplays = option;
    // The two detailed reports list the results of a student and need one chosen. The lists keep
    // the user from the branches above, or none.
    if (type == Reports::CourseDetailed || type == Reports::TestDetailed)
        mParams.userNum = UserAnn;
    QCOMPARE(column(columnName), values);
}

// The course and test lists give each class on the rows of its time slots: its own, or else
// those of its course or test; a course or test without classes keeps its own rows.
void TstReportQueries::listedTimeSlots_data()
{
    // The columns differ only in the name they start with, since both reports use the same names
    // for class and times.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("expected");

    const QStringList course{QStringLiteral("COURSE_NAME"), QStringLiteral("CLASS_NAME"), QStringLiteral("START_TIME"),
                             QStringLiteral("END_TIME")};
    const QStringList test{QStringLiteral("TEST_NAME"), QStringLiteral("CLASS_NAME"), QStringLiteral("START_TIME"),
                           QStringLiteral("END_TIME")};
    // The class has no slot of its own here, so it shows the course's start and end. The
    // milliseconds come from the plain text conversion in builtRows.
    QTest::newRow("class in its course's time slot")
        << int(Reports::ListCourse) << CourseRhythm << AppNum << course
        << QStringList{QStringLiteral("Rhythm Course Theory A 2024-03-01T08:00:00.000 2024-03-31T18:00:00.000")};
    // Class A ends in two blanks: neither it nor the test has a time slot, and each empty time
    // still gets its joining blank. Class B shows its own slot.
    QTest::newRow("class with a slot of its own and one without")
        << int(Reports::ListTest) << TestKeys << AppNum << test
        << QStringList{QStringLiteral("Keys Test Theory A  "),
                       QStringLiteral("Keys Test Theory B 2024-03-02T08:30:00.000 2024-03-09T17:30:00.000")};
    // Hidden tests are listed for an application other than 1, 2 and 5.
    QTest::newRow("test of no class") << int(Reports::ListTest) << TestHidden << 0 << test
                                      << QStringList{QStringLiteral("Hidden Test   ")};
}

void TstReportQueries::listedTimeSlots()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(int, appNum);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, expected);
    mParams.resetDefaults();
    mParams.appNum = appNum;
    mParams.type = type;
    // The number goes to the course or to the test by report type, and the other parameter keeps
    // its default.
    if (type == Reports::ListCourse)
        mParams.courseNum = number;
    else
        mParams.testNum = number;
    QCOMPARE(builtRows(mDatabase, columns), expected);
}

// The CSV exclusions and flag columns are compared as lists, so their order counts. A column such
// as HIDDEN can be in both, as one list concerns the export and the other how a value is shown.
void TstReportQueries::outputs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QStringList>("csvExcluded");
    QTest::addColumn<QStringList>("booleans");
    QTest::addColumn<QStringList>("dateColumns");

    const QStringList none;
    // Listed in alphabetical order, because the test compares them with the keys of a map, which
    // come sorted.
    const QStringList startEnd{QStringLiteral("END_DATE"), QStringLiteral("END_TIME"), QStringLiteral("START_DATE"),
                               QStringLiteral("START_TIME")};
    QTest::newRow("user list") << int(Reports::ListUser)
                               << QStringList{QStringLiteral("LOGIN_ACCESS"), QStringLiteral("className")}
                               << QStringList{QStringLiteral("USER_NUM"), QStringLiteral("USER_ACCESS"),
                                              QStringLiteral("CLASS_NUM")}
                               << none << none;
    QTest::newRow("course list") << int(Reports::ListCourse) << QStringList{QStringLiteral("courseName")}
                                 << QStringList{QStringLiteral("COURSE_NUM"), QStringLiteral("APP_NUM"),
                                                QStringLiteral("CLASS_NUM"), QStringLiteral("COURSE_SORT_KEY"),
                                                QStringLiteral("SUB_RECORD_TYPE"), QStringLiteral("HIDDEN")}
                                 << QStringList{QStringLiteral("RESUME"), QStringLiteral("RESULTS_USER_VIEW"),
                                                QStringLiteral("RESULTS_SHOW_END"), QStringLiteral("HIDDEN")}
                                 << startEnd;
    QTest::newRow("test status") << int(Reports::TestStatus)
                                 << QStringList{QStringLiteral("className"), QStringLiteral("dateRange"),
                                                QStringLiteral("testName")}
                                 << QStringList{QStringLiteral("TEST_NUM"), QStringLiteral("USER_NUM"),
                                                QStringLiteral("CLASS_NUM"), QStringLiteral("HIDDEN"),
                                                QStringLiteral("APP_NUM")}
                                 << QStringList{QStringLiteral("ATTEMPTED"), QStringLiteral("HIDDEN")} << none;
    QTest::newRow("test overall")
        << int(Reports::TestOverall)
        << QStringList{QStringLiteral("className"), QStringLiteral("dateRange"), QStringLiteral("loginName"),
                       QStringLiteral("percentageCutoff"), QStringLiteral("percentageWarning"),
                       QStringLiteral("testAttempt"), QStringLiteral("testName"), QStringLiteral("testResults")}
        << QStringList{QStringLiteral("TEST_NUM"), QStringLiteral("USER_NUM"), QStringLiteral("CLASS_NUM"),
                       QStringLiteral("COURSE_NUM"), QStringLiteral("COURSE_ENTRY_NUM"),
                       QStringLiteral("COURSE_USER_NUM"), QStringLiteral("HIDDEN"), QStringLiteral("APP_NUM")}
        << QStringList{QStringLiteral("HIDDEN")}
        << QStringList{QStringLiteral("STATS_DATE"), QStringLiteral("STATS_DATE_START")};
    QTest::newRow("practice by topic")
        << int(Reports::PractiseByTopic)
        << QStringList{QStringLiteral("className"), QStringLiteral("dateRange"), QStringLiteral("loginName"),
                       QStringLiteral("percentageCutoff"), QStringLiteral("percentageWarning"),
                       QStringLiteral("syllabusName"), QStringLiteral("topicName")}
        << QStringList{QStringLiteral("TOPIC_NUM")} << none << none;
    // The user chosen by the test leaves no loginName among the parameters of this report, while
    // the class and the date range are passed on.
    QTest::newRow("activity summary of a class")
        << int(Reports::OverallSummary) << QStringList{QStringLiteral("className"), QStringLiteral("dateRange")}
        << QStringList{QStringLiteral("CLASS_NUM"), QStringLiteral("USER_NUM"), QStringLiteral("SYLLABUS_NUM"),
                       QStringLiteral("TOPIC_NUM"), QStringLiteral("LEVEL_DEF_NUM"), QStringLiteral("COURSE_NUM")}
        << none << none;
    // Neither the class nor the user chosen by the test becomes a parameter here; only the date
    // range does.
    QTest::newRow("latest activity") << int(Reports::OverallSummaryScreen) << QStringList{QStringLiteral("dateRange")}
                                     << QStringList{QStringLiteral("CLASS_NUM"), QStringLiteral("USER_NUM"),
                                                    QStringLiteral("SYLLABUS_NUM"), QStringLiteral("TOPIC_NUM"),
                                                    QStringLiteral("LEVEL_DEF_NUM"), QStringLiteral("COURSE_NUM")}
                                     << none << none;
}

// The report parameters (names; the map orders them), CSV exclusions, flag columns and
// date formats of a run with a class and a user chosen.
void TstReportQueries::outputs()
{
    QFETCH(int, type);
    QFETCH(QStringList, parameters);
    QFETCH(QStringList, csvExcluded);
    QFETCH(QStringList, booleans);
    QFETCH(QStringList, dateColumns);
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = type;
    mParams.classNum = ClassA;
    mParams.userNum = UserAnn;
    mParams.viewerAccess = 3; // a teacher, stored as 1
    TTaskResult result;
    QVERIFY2(mParams.buildQuery(result), qPrintable(result.fullMessage()));
    // An exact list of keys is compared, so a parameter too many fails as well as one too few.
    QCOMPARE(mParams.reportParameters.keys(), parameters);
    QCOMPARE(mParams.csvExcludedColumns, csvExcluded);
    QCOMPARE(mParams.booleanColumns, booleans);
    QCOMPARE(mParams.dateFormats.keys(), dateColumns);
    if (type == Reports::ListUser)
        QCOMPARE(mParams.reportParameters.value(QStringLiteral("LOGIN_ACCESS")), QStringLiteral("1"));

    // Without date formatting the lists add no formats.
    mParams.resetDefaults();
    mParams.type = type;
    // The flag stays false in the shared object after this test. The next row counts on
    // resetDefaults to bring the date formats back.
    mParams.formatDateColumns = false;
    QVERIFY(mParams.buildQuery(result));
    QVERIFY(mParams.dateFormats.isEmpty());
}

// The words follow one order: the choice, then Completed, then Detailed, then Score. All, combined
// and latest take Completed but never Detailed.
void TstReportQueries::testAttemptCaption_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("completedOnly");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("caption");

    // One attempt chosen by number is shown as that number alone, even though completed only and
    // detailed are both set.
    QTest::newRow("single") << int(Reports::AttemptType::Single) << true << true << QStringLiteral("#3");
    QTest::newRow("all") << int(Reports::AttemptType::All) << false << true << QStringLiteral("All");
    QTest::newRow("all completed") << int(Reports::AttemptType::All) << true << true
                                   << QStringLiteral("All Completed");
    QTest::newRow("combined") << int(Reports::AttemptType::Combined) << false << false
                              << QStringLiteral("Combined (average)");
    QTest::newRow("combined completed") << int(Reports::AttemptType::Combined) << true << false
                                        << QStringLiteral("Combined Completed (average)");
    QTest::newRow("latest") << int(Reports::AttemptType::Last) << false << true << QStringLiteral("Latest");
    QTest::newRow("latest completed") << int(Reports::AttemptType::Last) << true << true
                                      << QStringLiteral("Latest Completed");
    QTest::newRow("best completed detailed") << int(Reports::AttemptType::BestScore) << true << true
                                             << QStringLiteral("Best Completed Detailed Score");
    QTest::newRow("best completed") << int(Reports::AttemptType::BestScore) << true << false
                                    << QStringLiteral("Best Completed Score");
    QTest::newRow("best detailed") << int(Reports::AttemptType::BestScore) << false << true
                                   << QStringLiteral("Best Detailed Score");
    QTest::newRow("best") << int(Reports::AttemptType::BestScore) << false << false << QStringLiteral("Best Score");
    QTest::newRow("worst completed detailed") << int(Reports::AttemptType::WorstScore) << true << true
                                              << QStringLiteral("Worst Completed Detailed Score");
    QTest::newRow("worst") << int(Reports::AttemptType::WorstScore) << false << false << QStringLiteral("Worst Score");
    // Number 9 is no attempt mode, and the test also clears the last-attempt flag, so no choice is
    // left to name.
    QTest::newRow("no choice") << 9 << false << false << QStringLiteral("Unknown");
}

void TstReportQueries::testAttemptCaption()
{
    QFETCH(int, mode);
    QFETCH(bool, completedOnly);
    QFETCH(bool, detailed);
    QFETCH(QString, caption);
    mParams.resetDefaults();
    // The number 3 is passed for each mode, but it shows only in the caption of the single
    // attempt.
    mParams.setCompletedMode(mode, 3, detailed);
    // After a reset the last attempt is the choice, and a mode past the known ones would leave it
    // on. Clearing the flag here gives the state without a choice.
    if (mode > int(Reports::AttemptType::WorstScore))
        mParams.testAttemptLast = false;
    // Set after setCompletedMode, so that the value of the row is the one the caption reads.
    mParams.testResultsCompletedOnly = completedOnly;
    QCOMPARE(mParams.testAttemptCaption(), caption);
}

void TstReportQueries::testResultsCaption_data()
{
    QTest::addColumn<bool>("regular");
    QTest::addColumn<bool>("course");
    QTest::addColumn<QString>("caption");

    QTest::newRow("both") << true << true << QStringLiteral("Regular and Course");
    QTest::newRow("regular") << true << false << QStringLiteral("Regular only");
    QTest::newRow("course") << false << true << QStringLiteral("Course only");
    QTest::newRow("neither") << false << false << QStringLiteral("Unknown");
}

// The caption, and the two flags as the detailed test results pass them (places 8 and 9).
void TstReportQueries::testResultsCaption()
{
    QFETCH(bool, regular);
    QFETCH(bool, course);
    QFETCH(QString, caption);
    mParams.resetDefaults();
    mParams.type = Reports::TestDetailed;
    mParams.testResultsRegular = regular;
    mParams.testResultsCourse = course;
    QCOMPARE(mParams.testResultsCaption(), caption);
    TTaskResult result;
    QVERIFY(mParams.buildQuery(result));
    // Takes the text between the first opening and the first closing parenthesis. This holds as
    // long as the argument list is the first thing in parentheses and no argument contains a
    // parenthesis or a comma.
    const QStringList arguments = mParams.sql.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0)
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The indexes count from zero. value gives an empty text past the end of the list, so a
    // shorter argument list fails the comparison instead of reading out of range.
    QCOMPARE(arguments.value(6).trimmed(), QString::number(int(regular)));
    QCOMPARE(arguments.value(7).trimmed(), QString::number(int(course)));
    QCOMPARE(mParams.reportParameters.value(QStringLiteral("testResults")), caption);
}

// The attempt number is passed only for a single attempt; best and combined give 0. The last
// argument repeats the choice for incomplete attempts, 1 for the total and 0 for what was
// attempted.
void TstReportQueries::testDetailedArguments_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("incompleteUse");
    QTest::addColumn<QString>("attemptNumber");
    QTest::addColumn<QString>("lastArgument");
    QTest::addColumn<bool>("combined");

    QTest::newRow("attempt 3, graded by total") << int(Reports::AttemptType::Single) << 1 << QStringLiteral("3")
                                               << QStringLiteral("1") << false;
    QTest::newRow("best, graded by attempted") << int(Reports::AttemptType::BestScore) << 0 << QStringLiteral("0")
                                              << QStringLiteral("0") << false;
    QTest::newRow("combined") << int(Reports::AttemptType::Combined) << 1 << QStringLiteral("0") << QStringLiteral("1")
                              << true;
}

// The attempt number (place 7) and the incomplete-total flag (the last place) of the
// detailed test results, and the combined flag handed to the report.
void TstReportQueries::testDetailedArguments()
{
    QFETCH(int, mode);
    QFETCH(int, incompleteUse);
    QFETCH(QString, attemptNumber);
    QFETCH(QString, lastArgument);
    QFETCH(bool, combined);
    mParams.resetDefaults();
    mParams.type = Reports::TestDetailed;
    mParams.setCompletedMode(mode, 3, true);
    mParams.testIncompleteUse = incompleteUse;
    TTaskResult result;
    QVERIFY(mParams.buildQuery(result));
    const QStringList arguments = mParams.sql.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0)
                                      .split(QLatin1Char(','));
    // The number of arguments is checked first, which also keeps the index of the next check in
    // range.
    QCOMPARE(arguments.size(), 24);
    QCOMPARE(arguments.at(5).trimmed(), attemptNumber);
    QCOMPARE(arguments.constLast().trimmed(), lastArgument);
    QCOMPARE(mParams.reportParameters.value(QStringLiteral("testAttemptCombined")),
             combined ? QStringLiteral("Y") : QString());
    // The comparison before this gets an empty text both for an empty parameter and for none at
    // all. Here the name itself must be absent unless the attempts are combined.
    QCOMPARE(mParams.reportParameters.contains(QStringLiteral("testAttemptCombined")), combined);
    // The combined caption depends on other flags and has its own cases in testAttemptCaption, so
    // only the two other modes are compared here.
    if (!combined)
        QCOMPARE(mParams.reportParameters.value(QStringLiteral("testAttempt")),
                 mode == int(Reports::AttemptType::Single) ? QStringLiteral("#3") : QStringLiteral("Best Detailed Score"));
}

// The school with Ann's two attempts at a test of four entries: attempt 1 with entry 1 tried
// three times (stored out of order), entry 2 never, entry 3 once without a result, entry 4
// twice, its first try ending two days after its second, and tries of entries 0 and 9,
// which the test does not have; attempt 2, incomplete, without tries.
QStringList TstReportQueries::lastTriesSchool(QString *error)
{
    QStringList statements = TReportFixture::statements(error);
    // Without the fixture's statements the added rows would have no school to refer to, so the
    // failure is passed on as an empty list.
    if (statements.isEmpty())
        return {};
    // Each use fills in one try of attempt 1: entry, try number, date, questions attempted and
    // right, then items expected and right, marks and milliseconds. The enrolment 1100498 is the
    // same for all of them.
    const QString result = QStringLiteral(
        "INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE, "
        "DRILL_ATTEMPTED, DRILL_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, TIME_SPENT_MSECS) "
        "VALUES (1100498, 1, %1)");
    // Each of the four entries has 4 questions at 2 marks, so 8 marks can be earned for each.
    // Entry 4's first try is dated two days after its second, which tells a choice by try number
    // from a choice by date.
    statements << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) "
                                 "VALUES (1100398, 1, 2, 'Tries')")
               << QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 4) DO BEGIN "
                                 "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) "
                                 "VALUES (1100398, :N, 'Entry', 0); INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, "
                                 "ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION, LEVEL_DEF_NUM) "
                                 "VALUES (1100398, :N, 4, 2, 1100201); N = N + 1; END END")
               << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) "
                                 "VALUES (1100498, 1100011, 1100398)")
               << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                                 "TEST_SUBMITTED) VALUES (1100498, 1, 1, '2024-03-05 09:30:00')")
               << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                                 "VALUES (1100498, 2, 0)")
               << result.arg(QStringLiteral("1, 1, '2024-03-05 09:00:00', 4, 1, 8, 1, 1, 1500"))
               << result.arg(QStringLiteral("1, 3, '2024-03-05 09:10:00', 4, 3, 8, 6, 6, 2999"))
               << result.arg(QStringLiteral("1, 2, '2024-03-05 09:05:00', 4, 2, 8, 2, 2, 999"))
               << result.arg(QStringLiteral("3, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL"))
               << result.arg(QStringLiteral("4, 2, '2024-03-05 09:20:00', 4, 4, 8, 8, 8, 100"))
               << result.arg(QStringLiteral("4, 1, '2024-03-07 09:00:00', 4, 1, 8, 2, 2, 700"))
               << result.arg(QStringLiteral("0, 1, '2024-03-05 08:50:00', 9, 9, 9, 9, 9, 9000"))
               << result.arg(QStringLiteral("9, 1, '2024-03-05 09:25:00', 9, 9, 9, 9, 9, 9000"));
    // A course of the same four entries with the same tries in its first attempt.
    statements << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) "
                                 "VALUES (1100399, 0, 2, 'Course tries')")
               << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) "
                                 "SELECT 1100399, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE FROM G_COURSE_ENTRY "
                                 "WHERE COURSE_NUM = 1100398")
               << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, "
                                 "MARKS_PER_QUESTION, LEVEL_DEF_NUM) SELECT 1100399, ENTRY_NUM, QUESTIONS, "
                                 "MARKS_PER_QUESTION, LEVEL_DEF_NUM FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = 1100398")
               << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) "
                                 "VALUES (1100499, 1100011, 1100399)")
               << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                                 "SELECT 1100499, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT "
                                 "WHERE COURSE_USER_NUM = 1100498")
               << QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                 "ENTRY_ATTEMPT_NUM, RESULT_DATE, DRILL_ATTEMPTED, DRILL_CORRECT, COMPLEX_EXPECTED, "
                                 "COMPLEX_CORRECT, COMPLEX_MARKS, TIME_SPENT_MSECS) SELECT 1100499, "
                                 "COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE, DRILL_ATTEMPTED, "
                                 "DRILL_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, TIME_SPENT_MSECS "
                                 "FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = 1100498");
    // The statements run in list order. Those for course 1100399 copy the rows that the ones for
    // test 1100398 have just inserted, so they have to stay behind them. Callers append their own
    // rows after both.
    return statements;
}

// Each text is one entry as the report lists it. For entry 1, try 3 counts: 3 questions right at 2
// marks give 6 marks, and 2999 ms give 3 seconds. A text that ends in a blank has no date.
void TstReportQueries::testEntryLastTries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<bool>("completedOnly");
    QTest::addColumn<QStringList>("entries");

    // ENTRY_NUM COURSE_ATTEMPT_NUM ATTEMPTED CORRECT COMPLEX_CORRECT COMPLEX_TOTAL COMPLEX_MARKS MARKS
    // CORRECT_MARKS ENTRY_TIME_SPENT_SECONDS ENTRY_COMPLETED STATS_DATE
    // Times in whole seconds rounded up: entry 1's last try took 2999 ms, entry 4's 100 ms.
    const QStringList first{"1 1 4 3 6 8 6 8 6 3 1 2024-03-05T09:10:00", "2 1 0 0 0 0 0 8 0 0 0 ",
                            "3 1 0 0 0 0 0 8 0 0 0 ", "4 1 4 4 8 8 8 8 8 1 1 2024-03-05T09:20:00"};
    // The attempt holds no tries, yet its four entries are listed with zeros, and the 8 marks that
    // each could earn are still given.
    const QStringList second{"1 2 0 0 0 0 0 8 0 0 0 ", "2 2 0 0 0 0 0 8 0 0 0 ", "3 2 0 0 0 0 0 8 0 0 0 ",
                             "4 2 0 0 0 0 0 8 0 0 0 "};
    // Attempt 1: entry 1 tried three times (stored out of order), entry 2 never, entry 3 once
    // without a result, entry 4 twice; tries of entries 0 and 9, which the test does not
    // have, are not listed. Attempt 2, incomplete, has no tries.
    QTest::newRow("last tries of attempt 1") << int(Reports::AttemptType::Single) << 1 << false << first;
    QTest::newRow("attempt without tries") << int(Reports::AttemptType::Single) << 2 << false << second;
    // Attempt 2 is the last one although it is incomplete and has no tries.
    QTest::newRow("last attempt") << int(Reports::AttemptType::Last) << 0 << false << second;
    // With completed only, attempt 2 is passed over and the last of the completed ones, attempt 1,
    // is taken.
    QTest::newRow("last completed attempt") << int(Reports::AttemptType::Last) << 0 << true << first;
    QTest::newRow("best attempt") << int(Reports::AttemptType::BestScore) << 0 << false << first;
    // An attempt without tries scores nothing and so counts as the worst.
    QTest::newRow("worst attempt") << int(Reports::AttemptType::WorstScore) << 0 << false << second;
    // The order is checked too: all the entries of attempt 1 come before those of attempt 2.
    QTest::newRow("every attempt") << int(Reports::AttemptType::All) << 0 << false << first + second;
}

// Each entry of a test-entry report takes the last try of its entry in the chosen attempt.
void TstReportQueries::testEntryLastTries()
{
    QFETCH(int, mode);
    QFETCH(int, attempt);
    QFETCH(bool, completedOnly);
    QFETCH(QStringList, entries);

    QString error;
    const QStringList statements = lastTriesSchool(&error);
    QVERIFY2(!statements.isEmpty(), qPrintable(error));
    // The added rows go into a database of this test's own, so the shared one keeps the plain
    // fixture. The object is declared before the handle it opens and is destroyed after it.
    TPackagedTestDatabase copies(QStringLiteral("report_queries_tries"));
    const QSqlDatabase database = copies.open(statements);
    QVERIFY(database.isValid());

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::TestDetailed;
    mParams.userNum = UserAnn;
    mParams.testNum = 1100398;
    // The detailed flag is set for every row, so best and worst go by marks.
    mParams.setCompletedMode(mode, attempt, true);
    mParams.testResultsCompletedOnly = completedOnly;
    TTaskResult built;
    QVERIFY(mParams.buildQuery(built));
    QSqlQuery query(database);
    QVERIFY2(query.exec(mParams.sql), qPrintable(query.lastError().text()));
    // The names are in the order of the expected texts; the date is left out here and added last.
    const QStringList columns{"ENTRY_NUM",     "COURSE_ATTEMPT_NUM", "ATTEMPTED",     "CORRECT",
                              "COMPLEX_CORRECT", "COMPLEX_TOTAL",    "COMPLEX_MARKS", "MARKS",
                              "CORRECT_MARKS", "ENTRY_TIME_SPENT_SECONDS", "ENTRY_COMPLETED"};
    QStringList got;
    while (query.next()) {
        QStringList values;
        for (const QString &column : columns)
            values << query.value(column).toString();
        // The date is formatted apart because its plain text would carry milliseconds. A null date
        // gives an invalid date-time and so an empty text after the last blank.
        values << query.value(QStringLiteral("STATS_DATE")).toDateTime().toString(Qt::ISODate);
        got << values.join(QLatin1Char(' '));
    }
    QCOMPARE(got, entries);
}

namespace {

// A question of Ann's try of the Keys Test, answered (action 2) or not (0), and a grade of it.
QString questionRow(int attempt, int entry, int entryTry, int question, int action)
{
    // Enrolment 1100401 is Ann's run of the test on its own. The values are numbers, so they can
    // go straight into the text, and each arg call fills the next marker.
    return QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                          "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) "
                          "VALUES (1100401, %1, %2, %3, %4, %5)")
        .arg(attempt)
        .arg(entry)
        .arg(entryTry)
        .arg(question)
        .arg(action);
}

// Grading 0 is the automatic one and higher numbers are later gradings. In the cases below a grade
// with nothing correct and nothing incorrect stands for an answer that has not been marked yet.
QString gradeRow(int attempt, int entry, int entryTry, int question, int grading, int correct, int incorrect)
{
    return QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                          "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, COMPLEX_INCORRECT) "
                          "VALUES (1100401, %1, %2, %3, %4, %5, %6, %7)")
        .arg(attempt)
        .arg(entry)
        .arg(entryTry)
        .arg(question)
        .arg(grading)
        .arg(correct)
        .arg(incorrect);
}

} // namespace

void TstReportQueries::testEntryGradingStatus_data()
{
    // The statements are added to the plain fixture for one row only. The statuses are those of
    // entries 1, 2 and 3 in that order; the page of text is automatic in every row.
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("statuses");

    // Ann's attempt 2 of the Keys Test waits for a teacher (its automatic grading is
    // pending), attempt 1 is graded. Entry 3 is a page of text.
    const QString pending = QString::number(int(TCourseEnumsNS::cgsPending));
    const QString graded = QString::number(int(TCourseEnumsNS::cgsGraded));
    const QString automatic = QString::number(int(TCourseEnumsNS::cgsAuto));
    // The answer in entry 1 has 2 items marked right, so it needs nobody. The answer in entry 2
    // has neither right nor wrong items and waits, without making entry 1 wait with it.
    QTest::newRow("marked entry beside one that waits")
        << 2
        << QStringList{questionRow(2, 1, 1, 1, 2), gradeRow(2, 1, 1, 1, 0, 2, 0), questionRow(2, 2, 1, 1, 2),
                       gradeRow(2, 2, 1, 1, 0, 0, 0)}
        << QStringList{automatic, pending, automatic};
    // Both entries have the same empty grade. Only the answered question (action 2) waits; the one
    // left unanswered (action 0) has nothing to mark.
    QTest::newRow("unanswered question waits for nobody")
        << 2
        << QStringList{questionRow(2, 1, 1, 1, 2), gradeRow(2, 1, 1, 1, 0, 0, 0), questionRow(2, 2, 1, 1, 0),
                       gradeRow(2, 2, 1, 1, 0, 0, 0)}
        << QStringList{pending, automatic, automatic};
    // The automatic grade of entry 2 is empty, but grading 1 gives it 1 item right, so the entry
    // is graded. Entry 1 was marked automatically and the teacher's grading does not change its
    // status.
    QTest::newRow("teacher's grade of the waiting question")
        << 1
        << QStringList{QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                      "GRADING_NUM, GRADING_STATUS) VALUES (1100401, 1, 1, 4)"),
                       questionRow(1, 1, 1, 1, 2), gradeRow(1, 1, 1, 1, 0, 1, 1), questionRow(1, 2, 1, 1, 2),
                       gradeRow(1, 2, 1, 1, 0, 0, 0), gradeRow(1, 2, 1, 1, 1, 1, 0)}
        << QStringList{automatic, graded, automatic};
    // The grade belongs to grading 5, for which the attempt has no grading row. It does not count,
    // and the answer still waits.
    QTest::newRow("grade of a grading never stored")
        << 1
        << QStringList{questionRow(1, 2, 1, 1, 2), gradeRow(1, 2, 1, 1, 0, 0, 0), gradeRow(1, 2, 1, 1, 5, 1, 0)}
        << QStringList{automatic, pending, automatic};
    // An appeal concerns the attempt: both drills show it, even entry 1, whose answer is marked,
    // while the page stays automatic.
    QTest::newRow("appealed attempt, as a whole")
        << 2
        << QStringList{QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                      "GRADING_NUM, GRADING_STATUS) VALUES (1100401, 2, 1, 3)"),
                       questionRow(2, 1, 1, 1, 2), gradeRow(2, 1, 1, 1, 0, 2, 0)}
        << QStringList{QString::number(int(TCourseEnumsNS::cgsAppealed)),
                       QString::number(int(TCourseEnumsNS::cgsAppealed)), automatic};
    // The first try of entry 2 would wait, but its second try is marked and replaces it. Entry 1
    // has no stored question here; as the attempt does have some, it does not take over the
    // attempt's own status.
    QTest::newRow("only the last try of an entry")
        << 2
        << QStringList{QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                      "ENTRY_ATTEMPT_NUM, RESULT_DATE, DRILL_ATTEMPTED, DRILL_CORRECT) "
                                      "VALUES (1100401, 2, 2, 2, '2024-03-06 10:25:00', 3, 3)"),
                       questionRow(2, 2, 1, 1, 2), gradeRow(2, 2, 1, 1, 0, 0, 0), questionRow(2, 2, 2, 1, 2),
                       gradeRow(2, 2, 2, 1, 0, 1, 0)}
        << QStringList{automatic, automatic, automatic};
}

// Each entry of a test-entry report carries its own grading status, found over the grades
// of its last try's questions, not the status of the whole attempt.
void TstReportQueries::testEntryGradingStatus()
{
    QFETCH(int, attempt);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, statuses);

    QString error;
    QStringList school = TReportFixture::statements(&error);
    QVERIFY2(!school.isEmpty(), qPrintable(error));
    TPackagedTestDatabase copies(QStringLiteral("report_queries_grading"));
    // The added statements come after the fixture's, since they refer to an enrolment and attempts
    // that the fixture inserts.
    const QSqlDatabase database = copies.open(school + statements);
    QVERIFY(database.isValid());

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::TestDetailed;
    mParams.userNum = UserAnn;
    mParams.testNum = TestKeys;
    // Three statuses are expected for each row, which needs the page of text in the list.
    mParams.testEntriesHideDisplays = false;
    mParams.setCompletedMode(int(Reports::AttemptType::Single), attempt, true);
    QCOMPARE(builtRows(database, {QStringLiteral("GRADING_STATUS_MAX")}), statuses);
}

// The total of an entry is the larger of its expected items and its right and wrong items
// together. The texts hold the items right and the total.
void TstReportQueries::detailedTotalsCountTheGradedItems_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("totals");

    // Entry 2 of Ann's last attempt of the Keys Test (entry 1 expects 8 items, all right).
    // A teacher gives the answer in words 7 of 10 marks: 7 correct and 3 incorrect items
    // where the question expected none.
    const QString graded = QStringLiteral("COMPLEX_EXPECTED = 0, COMPLEX_CORRECT = 7, COMPLEX_INCORRECT = 3");
    // Nothing was expected, but 7 right and 3 wrong items were given, so the total is 10 and not
    // 0.
    QTest::newRow("graded entry, by entry") << int(Reports::TestDetailed) << graded
                                            << QStringList{QStringLiteral("8 8"), QStringLiteral("7 10")};
    // The attempt adds up its entries: 8 + 7 right of 8 + 10.
    QTest::newRow("graded entry, overall") << int(Reports::TestOverall) << graded
                                           << QStringList{QStringLiteral("15 18")};
    // Items not answered count as expected.
    const QString missed = QStringLiteral("COMPLEX_EXPECTED = 3, COMPLEX_CORRECT = 1, COMPLEX_INCORRECT = 0");
    // One item right and none wrong make 1, fewer than the 3 expected, so the total stays 3.
    QTest::newRow("items not answered, by entry") << int(Reports::TestDetailed) << missed
                                                  << QStringList{QStringLiteral("8 8"), QStringLiteral("1 3")};
    // Here the sums are 8 + 1 right of 8 + 3.
    QTest::newRow("items not answered, overall") << int(Reports::TestOverall) << missed
                                                 << QStringList{QStringLiteral("9 11")};
}

// The detailed total of a test's results never falls below the items marked correct or
// incorrect, by entry and over the attempt.
void TstReportQueries::detailedTotalsCountTheGradedItems()
{
    QFETCH(int, type);
    QFETCH(QString, change);
    QFETCH(QStringList, totals);

    QString error;
    const QStringList school = TReportFixture::statements(&error);
    QVERIFY2(!school.isEmpty(), qPrintable(error));
    TPackagedTestDatabase copies(QStringLiteral("report_queries_totals"));
    // The change replaces the SET list of one UPDATE, limited to entry 2 of attempt 2. Entry 1
    // keeps its 8 of 8, so a change in its row would show a total taken from the wrong entry.
    const QSqlDatabase database =
        copies.open(school + QStringList{QStringLiteral("UPDATE G_COURSE_RESULT SET %1 WHERE COURSE_USER_NUM = 1100401 "
                                                        "AND COURSE_ATTEMPT_NUM = 2 AND ENTRY_NUM = 2")
                                             .arg(change)});
    QVERIFY(database.isValid());

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = type;
    mParams.userNum = UserAnn;
    mParams.testNum = TestKeys;
    // Attempt 2 is asked for by number, as it is the one changed. Pages are hidden by default, so
    // the report by entry gives two rows.
    mParams.setCompletedMode(int(Reports::AttemptType::Single), 2, true);
    QCOMPARE(builtRows(database, {QStringLiteral("COMPLEX_CORRECT"), QStringLiteral("COMPLEX_TOTAL")}), totals);
}

// A student listed because the overall results show those who have not attempted the test
// has no grading, score or time, where an attempt scored 0 has them.
void TstReportQueries::notAttemptedHaveNoScore()
{
    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::TestOverall;
    mParams.classNum = ClassB;
    mParams.testNum = TestKeys;
    // Without this flag the report holds only students with an attempt, and Dan would not be
    // listed.
    mParams.includeNotAttempted = true;
    mParams.setCompletedMode(int(Reports::AttemptType::Last), 0, true);
    TTaskResult built;
    QVERIFY(mParams.buildQuery(built));
    QSqlQuery query(mDatabase);
    QVERIFY2(query.exec(mParams.sql), qPrintable(query.lastError().text()));
    // Dan's rows are kept apart from those of the rest of the class, because the two groups have
    // opposite expectations.
    QStringList dan;
    QStringList others;
    while (query.next()) {
        QStringList values;
        // The values are read by name and joined in this order: first the two counts, then nine
        // columns that exist only with an attempt.
        for (const char *name : {"ATTEMPTS", "ATTEMPT_COMPLETED", "GRADING_STATUS_MAX", "ATTEMPTED", "CORRECT",
                                 "COMPLEX_CORRECT", "COMPLEX_TOTAL", "MARKS", "COMPLEX_MARKS", "TIME_SPENT_SECONDS",
                                 "PERCENTAGE"}) {
            // toString alone gives an empty text for a null, and a later toInt would give 0. The
            // marker keeps a null apart from a score of 0.
            const QVariant value = query.value(QLatin1String(name));
            values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        (query.value(QStringLiteral("USER_NUM")).toInt() == UserDan ? dan : others) << values.join(QLatin1Char(' '));
    }
    // The number of attempts and the completed flag are real zeros for a student who never tried;
    // the other nine columns are null.
    QCOMPARE(dan, QStringList{QStringLiteral("0 0 <null> <null> <null> <null> <null> <null> <null> <null> <null>")});
    // The list must not be empty, as the search for nulls would then succeed without having looked
    // at a row.
    QVERIFY2(!others.isEmpty() && !others.join(QLatin1Char(' ')).contains(QStringLiteral("<null>")),
             qPrintable(others.join(QLatin1Char('\n'))));
}

// As for tests, the total of a practice row is the larger of expected items and right plus wrong
// ones: 1 + 3 = 4 against 3 expected on the first day, and 3 against 1 + 0 on the second.
void TstReportQueries::detailedTotalsCountAsTheDrills_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("totals");

    // Dan's practice of the keys: one day a metre-like answer with a bar line out of place
    // (1 item right, 3 wrong where 3 were expected), the next day a row stored before the
    // wrong items were kept (1 right of 3 expected, none wrong). "correct total" per row, in
    // text order.
    QTest::newRow("practice by level") << int(Reports::PractiseDetailed)
                                       << QStringList{QStringLiteral("1 3"), QStringLiteral("1 4")};
    // The total is found for each practice row and then added, 4 + 3 = 7. Taken over the sums it
    // would be the larger of 6 expected and 2 + 3 marked, which is 6. Both levels drill the same
    // topic, hence the single row.
    QTest::newRow("practice by topic") << int(Reports::PractiseByTopic) << QStringList{QStringLiteral("2 7")};
    QTest::newRow("practice overall") << int(Reports::PractiseOverall) << QStringList{QStringLiteral("2 7")};
    // The log keeps the two days as separate rows, so each shows its own total.
    QTest::newRow("activity log") << int(Reports::OverallLog)
                                  << QStringList{QStringLiteral("1 3"), QStringLiteral("1 4")};
    // Ann's course: the last try of its drill entry answered with 3 wrong items of 2 expected.
    QTest::newRow("course entries") << int(Reports::CourseDetailed)
                                    << QStringList{QStringLiteral("0 0"), QStringLiteral("0 3")};
}

// The detailed totals of practice, activity and course results are never below the items
// the drill marked right or wrong, as the drill counts its detailed score; rows without
// wrong items keep their expected items.
void TstReportQueries::detailedTotalsCountAsTheDrills()
{
    QFETCH(int, type);
    QFETCH(QStringList, totals);

    QString error;
    const QStringList school = TReportFixture::statements(&error);
    QVERIFY2(!school.isEmpty(), qPrintable(error));
    // The values are level, user, day, questions attempted and right, items expected, right and
    // wrong, and milliseconds. The day is part of the key, so the two rows need different levels,
    // users or days.
    const QString stats = QStringLiteral(
        "INSERT INTO G_STATS (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT, COMPLEX_EXPECTED, "
        "COMPLEX_CORRECT, COMPLEX_INCORRECT, TIME_SPENT_MSECS) VALUES (%1)");
    TPackagedTestDatabase copies(QStringLiteral("report_queries_drill_totals"));
    // Dan has no practice in the fixture, so the two added rows are all his reports count. The
    // UPDATE concerns Ann's course: 3 wrong items against 2 expected give her drill entry a total
    // of 3.
    const QSqlDatabase database = copies.open(
        school
        + QStringList{stats.arg(QStringLiteral("1100201, 1100014, '2024-03-06', 2, 1, 3, 1, 3, 20000")),
                      stats.arg(QStringLiteral("1100203, 1100014, '2024-03-07', 1, 0, 3, 1, 0, 10000")),
                      QStringLiteral("UPDATE G_COURSE_RESULT SET COMPLEX_EXPECTED = 2, COMPLEX_CORRECT = 0, "
                                     "COMPLEX_INCORRECT = 3 WHERE COURSE_USER_NUM = 1100404 AND ENTRY_NUM = 1 "
                                     "AND ENTRY_ATTEMPT_NUM = 2")});
    QVERIFY(database.isValid());

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = type;
    // The course results need a course and the student who took it; the other reports run for Dan
    // alone.
    if (type == Reports::CourseDetailed) {
        mParams.userNum = UserAnn;
        mParams.courseNum = CourseRhythm;
    } else {
        mParams.userNum = UserDan;
    }
    QStringList got = builtRows(database, {QStringLiteral("COMPLEX_CORRECT"), QStringLiteral("COMPLEX_TOTAL")});
    // The reports order their rows differently, so the texts are sorted, which puts "1 3" before
    // "1 4".
    got.sort();
    QCOMPARE(got, totals);
}

// The column more holds statements that are run after those of lastTriesSchool, so a row can add
// tries to the course 1100399 that it makes.
void TstReportQueries::courseEntryLastTries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QStringList>("entries");

    // ENTRY_NUM COURSE_ATTEMPT_NUM ATTEMPTED CORRECT COMPLEX_CORRECT COMPLEX_TOTAL TIME_SPENT_SECONDS
    // ENTRY_COMPLETED STATS_DATE
    // Times in whole seconds rounded up, as in the test-entry case.
    const QStringList first{"1 1 4 3 6 8 3 1 2024-03-05T09:10:00", "2 1 0 0 0 0 0 0 ", "3 1 0 0 0 0 0 0 ",
                            "4 1 4 4 8 8 1 1 2024-03-05T09:20:00"};
    // An attempt taken without tries still lists the four entries, with zeros and no date.
    const QStringList second{"1 2 0 0 0 0 0 0 ", "2 2 0 0 0 0 0 0 ", "3 2 0 0 0 0 0 0 ", "4 2 0 0 0 0 0 0 "};
    // The tries of the test-entry case: entry 1 tried three times, entry 2 never, entry 3 once
    // without a result, entry 4 twice; attempt 2 has none.
    QTest::newRow("last tries of attempt 1") << int(Reports::AttemptType::Single) << 1 << QStringList() << first;
    QTest::newRow("attempt without tries") << int(Reports::AttemptType::Single) << 2 << QStringList() << second;
    // Attempt 3 does not exist and gives no rows at all, unlike attempt 2, which exists without
    // tries and gives four rows of zeros.
    QTest::newRow("attempt not taken") << int(Reports::AttemptType::Single) << 3 << QStringList() << QStringList();
    QTest::newRow("last attempt") << int(Reports::AttemptType::Last) << 0 << QStringList() << second;
    QTest::newRow("every attempt, in order") << int(Reports::AttemptType::All) << 0 << QStringList()
                                             << first + second;

    // Unlike the text in lastTriesSchool, this one leaves the enrolment and the attempt to its
    // values, so it can add tries anywhere.
    const QString result = QStringLiteral(
        "INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE, "
        "DRILL_ATTEMPTED, DRILL_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, TIME_SPENT_MSECS) "
        "VALUES (%1)");
    // Attempt 2 with two tries of entry 2 and one of entry 9, which the course does not have,
    // after the tries of entry 9 in attempt 1.
    const QStringList secondTried{"1 2 0 0 0 0 0 0 ", "2 2 4 2 4 8 6 1 2024-03-06T09:10:00", "3 2 0 0 0 0 0 0 ",
                                  "4 2 0 0 0 0 0 0 "};
    // The second try of entry 2 is stored before its first, and still it is the one that counts: 2
    // questions right, and 5500 ms rounded up to 6 seconds. The try of entry 9 adds no row and
    // must not shift the tries of the entries after it.
    QTest::newRow("tries in both attempts")
        << int(Reports::AttemptType::All) << 0
        << QStringList{result.arg(QStringLiteral("1100499, 2, 2, 2, '2024-03-06 09:10:00', 4, 2, 8, 4, 4, 5500")),
                       result.arg(QStringLiteral("1100499, 2, 2, 1, '2024-03-06 09:00:00', 4, 1, 8, 2, 2, 4000")),
                       result.arg(QStringLiteral("1100499, 2, 9, 1, '2024-03-06 09:20:00', 9, 9, 9, 9, 9, 9000"))}
        << first + secondTried;
    // A second enrolment of the student in the course, after the first, with its own try.
    const QStringList enrolledAgain{"1 1 0 0 0 0 0 0 ", "2 1 0 0 0 0 0 0 ", "3 1 4 4 8 8 7 1 2024-03-07T09:00:00",
                                    "4 1 0 0 0 0 0 0 "};
    // Attempt numbers start again with each enrolment, so attempt 1 is listed for both, the
    // earlier enrolment first. The try of entry 3 belongs to the second one only and shows its 7
    // seconds there.
    QTest::newRow("second enrolment")
        << int(Reports::AttemptType::Single) << 1
        << QStringList{QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) "
                                      "VALUES (1100500, 1100011, 1100399)"),
                       QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                      "ATTEMPT_RESULT) VALUES (1100500, 1, 0)"),
                       result.arg(QStringLiteral("1100500, 1, 3, 1, '2024-03-07 09:00:00', 4, 4, 8, 8, 8, 7000"))}
        << first + enrolledAgain;
}

// Each entry of a course-entry report takes the last try of its entry in each chosen attempt.
void TstReportQueries::courseEntryLastTries()
{
    QFETCH(int, mode);
    QFETCH(int, attempt);
    QFETCH(QStringList, more);
    QFETCH(QStringList, entries);

    QString error;
    const QStringList statements = lastTriesSchool(&error);
    QVERIFY2(!statements.isEmpty(), qPrintable(error));
    TPackagedTestDatabase copies(QStringLiteral("report_queries_course_tries"));
    // The row's own statements come last, because they refer to the enrolment 1100499 or the
    // course that the others insert.
    const QSqlDatabase database = copies.open(statements + more);
    QVERIFY(database.isValid());

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::CourseDetailed;
    mParams.userNum = UserAnn;
    mParams.courseNum = 1100399;
    // Course reports take their choice of attempts through this call, where the test reports use
    // setCompletedMode.
    mParams.setAttemptsMode(mode, attempt);
    mParams.courseEntriesHideLessons = false;
    TTaskResult built;
    QVERIFY(mParams.buildQuery(built));
    QSqlQuery query(database);
    QVERIFY2(query.exec(mParams.sql), qPrintable(query.lastError().text()));
    const QStringList columns{"ENTRY_NUM",       "COURSE_ATTEMPT_NUM", "ATTEMPTED",         "CORRECT",
                              "COMPLEX_CORRECT", "COMPLEX_TOTAL",      "TIME_SPENT_SECONDS", "ENTRY_COMPLETED"};
    QStringList got;
    while (query.next()) {
        QStringList values;
        for (const QString &column : columns)
            values << query.value(column).toString();
        values << query.value(QStringLiteral("STATS_DATE")).toDateTime().toString(Qt::ISODate);
        got << values.join(QLatin1Char(' '));
    }
    QCOMPARE(got, entries);
}

// The second number tells how many attempts the report has to list, and so how often the whole
// list of entries is expected.
void TstReportQueries::testEntryNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("attempts");

    QTest::newRow("one attempt") << int(Reports::AttemptType::Single) << 1;
    QTest::newRow("every attempt") << int(Reports::AttemptType::All) << 2;
}

// Each entry of a test-entry report names its own entry type, level, syllabus and topic, as
// the tables hold them, whichever entry comes before it: entries at two levels of different
// topics in turn, lessons and displays without drill settings, a library drill without a
// level and an entry of a type that is not listed. A library drill whose row still holds the
// level of the level drill it was made from names none.
void TstReportQueries::testEntryNames()
{
    QFETCH(int, mode);
    QFETCH(int, attempts);

    QString error;
    QStringList statements = TReportFixture::statements(&error);
    QVERIFY2(!statements.isEmpty(), qPrintable(error));
    // Picks a level that differs from 1100201 in both topic and syllabus, so a name carried over
    // from the entry before shows at once. MIN makes it one value, and the parentheses let it
    // stand among the VALUES.
    const QString other = QStringLiteral(
        "(SELECT MIN(o.LEVEL_DEF_NUM) FROM G_LEVEL o JOIN G_LEVEL f ON f.LEVEL_DEF_NUM = 1100201 "
        "WHERE o.TOPIC_NUM <> f.TOPIC_NUM AND o.SYLLABUS_NUM <> f.SYLLABUS_NUM)");
    const QString entry = QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) "
                                         "VALUES (1100397, %1, 'Entry', %2)");
    // The level is put in as text, so it can be a number, NULL or the subquery above.
    const QString drill = QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, "
                                         "MARKS_PER_QUESTION, LEVEL_DEF_NUM) VALUES (1100397, %1, 4, 2, %2)");
    statements << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) "
                                 "VALUES (1100397, 1, 2, 'Names')");
    // Entry number, type and level; no level: no drill settings.
    const QList<std::tuple<int, int, QString>> entries{
        {1, 0, QStringLiteral("1100201")}, {2, 0, QStringLiteral("1100201")}, {3, 3, QString()},
        {4, 0, other},                     {5, 0, QStringLiteral("1100201")}, {6, 1, QString()},
        {7, 4, QStringLiteral("NULL")},    {8, 0, other},                     {9, 9, QString()},
        {10, 0, other},                    {11, 4, QStringLiteral("1100201")}};
    // The statements go in pairs, the entry first and then its drill settings, if it has some.
    for (const auto &[number, type, level] : entries) {
        statements << entry.arg(number).arg(type);
        // An empty text means no drill row at all, while the text NULL makes a drill row without a
        // level. Both have to give no names, by different ways.
        if (!level.isEmpty())
            statements << drill.arg(number).arg(level);
    }
    // Attempt 1 is complete and attempt 2 is not. Neither has tries, so the entries have to be
    // listed from the test itself.
    statements << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) "
                                 "VALUES (1100497, 1100011, 1100397)")
               << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                                 "VALUES (1100497, 1, 1)")
               << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                                 "VALUES (1100497, 2, 0)");
    TPackagedTestDatabase copies(QStringLiteral("report_queries_names"));
    const QSqlDatabase database = copies.open(statements);
    QVERIFY(database.isValid());

    const QStringList columns{"ENTRY_NUM",     "ENTRY_TYPE", "ENTRY_TYPE_DESC", "SYLLABUS_NUM",
                              "SYLLABUS_NAME", "TOPIC_NUM",  "TOPIC_NAME",      "LEVEL_NAME"};
    // Serves the query on the tables and the report alike, so both give comparable texts. Names
    // contain blanks, hence the bar as separator, and a null gets a marker of its own. The query
    // is passed by reference, since reading moves it on.
    const auto read = [&columns](QSqlQuery &query) {
        QStringList got;
        while (query.next()) {
            QStringList values;
            for (const QString &column : columns)
                values << (query.isNull(column) ? QStringLiteral("<null>") : query.value(column).toString());
            got << values.join(QLatin1Char('|'));
        }
        return got;
    };
    // Reads the names straight from the tables, under the same column names as the report. The
    // LEFT JOINs keep entries that have no drill settings, no level or no known type.
    QSqlQuery tables(database);
    QVERIFY2(tables.exec(QStringLiteral(
                 "SELECT e.ENTRY_NUM, e.ENTRY_TYPE, et.ENTRY_DESC AS ENTRY_TYPE_DESC, l.SYLLABUS_NUM, "
                 "s.SYLLABUS_NAME, l.TOPIC_NUM, t.TOPIC_NAME, l.LEVEL_NAME FROM G_COURSE_ENTRY e "
                 "LEFT JOIN G_COURSE_ENTRY_TYPE et ON et.ENTRY_TYPE = e.ENTRY_TYPE "
                 "LEFT JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = e.COURSE_NUM AND d.ENTRY_NUM = e.ENTRY_NUM "
                 "LEFT JOIN G_LEVEL l ON l.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM "
                 "LEFT JOIN G_SYLLABUS s ON s.SYLLABUS_NUM = l.SYLLABUS_NUM "
                 "LEFT JOIN G_TOPICS t ON t.TOPIC_NUM = l.TOPIC_NUM "
                 "WHERE e.COURSE_NUM = 1100397 ORDER BY e.ENTRY_NUM")),
             qPrintable(tables.lastError().text()));
    QStringList named = read(tables);
    // One row for each of the eleven entries; a join that repeated or dropped one would spoil the
    // indexes used below.
    QCOMPARE(named.size(), entries.size());
    // Two different topics and entries without any: the fixture tells the names apart.
    QVERIFY(named.at(0).section(QLatin1Char('|'), 6, 6) != named.at(3).section(QLatin1Char('|'), 6, 6));
    // Entry 3 has no drill settings, so its five columns for syllabus, topic and level are null.
    QVERIFY(named.at(2).endsWith(QStringLiteral("<null>|<null>|<null>|<null>|<null>")));
    // Entry 9 has type 9, which the table of types does not hold, so its description is null.
    QVERIFY(named.at(8).section(QLatin1Char('|'), 2, 2) == QStringLiteral("<null>"));
    // The library drill with a level in its row: the tables name the level, the report not.
    QVERIFY(named.at(10).section(QLatin1Char('|'), 6, 6) != QStringLiteral("<null>"));
    // Keeps the number, type and description of entry 11 and replaces the five columns after them
    // with nulls, which turns the row of the tables into the one expected from the report.
    named[10] = named.at(10).section(QLatin1Char('|'), 0, 2) + QStringLiteral("|<null>|<null>|<null>|<null>|<null>");
    QStringList expected;
    // The names do not depend on the attempt, so the list is repeated once for each attempt.
    for (int attempt = 0; attempt < attempts; ++attempt)
        expected << named;

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::TestDetailed;
    mParams.userNum = UserAnn;
    mParams.testNum = 1100397;
    mParams.setCompletedMode(mode, 1, true);
    // The entries include a lesson and a display, which would be left out by default.
    mParams.testEntriesHideDisplays = false;
    TTaskResult built;
    QVERIFY(mParams.buildQuery(built));
    QSqlQuery report(database);
    QVERIFY2(report.exec(mParams.sql), qPrintable(report.lastError().text()));
    QCOMPARE(read(report), expected);
}

// A percentage of 0 filters nothing, a positive one keeps the attempts above it and a negative one
// those below its absolute value. useTotal decides whether an incomplete attempt is measured
// against every entry or only those it reached.
void TstReportQueries::testEntryAttemptPercentage_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<int>("test");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<bool>("useTotal");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QDate>("dateFrom");
    QTest::addColumn<QDate>("dateTo");
    QTest::addColumn<QList<int>>("attempts");
    QTest::addColumn<QList<double>>("percentages");

    // An invalid date, which stands for no bound on that side.
    const QDate all;
    // Ann's attempt 1 at the test of four entries: the last tries of entries 1 and 4 and of
    // the unlisted entries 0 and 9 earned 6 + 8 + 9 + 9 marks of the 3 x 8 of the listed
    // entries tried (entry 3's try holds nothing), and 3 + 4 + 9 + 9 of 4 + 4 + 9 + 9
    // questions; attempt 2 has no tries.
    QTest::newRow("unlisted tries count, by marks") << int(UserAnn) << 1100398 << true << false << 0 << all << all
                                                    << QList<int>{1, 2} << QList<double>{3200.0 / 24, 0};
    // By questions the unlisted entries add their 9 to both sides, giving 25 of 26, about 96%. By
    // marks they add only to the marks earned, so the row before this comes to 32 of 24, about
    // 133%.
    QTest::newRow("unlisted tries count, by questions") << int(UserAnn) << 1100398 << false << false << 0 << all << all
                                                        << QList<int>{1, 2} << QList<double>{2500.0 / 26, 0};
    // Ben's keys test (8 + 3 marks): incomplete attempt 1 earned 2 of the 8 marks of the
    // entry it reached, complete attempt 2 earned 4 + 1.
    QTest::newRow("incomplete attempt by the entries reached")
        << int(UserBen) << int(TestKeys) << true << false << 0 << all << all << QList<int>{1, 2}
        << QList<double>{25, 500.0 / 11};
    // Attempt 1 now counts 2 marks of all 11, about 18%, instead of 2 of 8. Attempt 2 is complete
    // and keeps its 5 of 11, about 45%, with either choice.
    QTest::newRow("incomplete attempt by every entry") << int(UserBen) << int(TestKeys) << true << true << 0 << all
                                                       << all << QList<int>{1, 2}
                                                       << QList<double>{200.0 / 11, 500.0 / 11};
    // Only the 45% of attempt 2 is above 30.
    QTest::newRow("above 30%") << int(UserBen) << int(TestKeys) << true << true << 30 << all << all << QList<int>{2}
                               << QList<double>{500.0 / 11};
    // The 18% of attempt 1 is below 20 only because the entries not reached count.
    QTest::newRow("below 20% by every entry") << int(UserBen) << int(TestKeys) << true << true << -20 << all << all
                                              << QList<int>{1} << QList<double>{200.0 / 11};
    // Measured by the entry it reached, attempt 1 has 25% and is no longer below 20, so nothing is
    // left. The filter has to use the same percentage as the column.
    QTest::newRow("below 20% by the entries reached") << int(UserBen) << int(TestKeys) << true << false << -20 << all
                                                      << all << QList<int>{} << QList<double>{};
    // Ann's runs of the keys test on its own ended on 4 and 6 March.
    QTest::newRow("from a day") << int(UserAnn) << int(TestKeys) << true << false << 0 << QDate(2024, 3, 5) << all
                                << QList<int>{2} << QList<double>{1000.0 / 11};
    // Of the attempts of 4 and 6 March only the first ended by the 5th, with 9 of 11 marks.
    QTest::newRow("up to a day") << int(UserAnn) << int(TestKeys) << true << false << 0 << all << QDate(2024, 3, 5)
                                 << QList<int>{1} << QList<double>{900.0 / 11};
    // Ann's attempt 1 at the test of four entries ended on 5 March with its last tries; the
    // first try of entry 4, two days later, does not count.
    QTest::newRow("from a day after the last tries") << int(UserAnn) << 1100398 << true << false << 0
                                                     << QDate(2024, 3, 6) << all << QList<int>{} << QList<double>{};
    // Attempt 2 has no tries and so no day on which it ended. Any date bound drops it, while
    // without one it is listed with 0%.
    QTest::newRow("up to the day of the last tries") << int(UserAnn) << 1100398 << true << false << 0 << all
                                                     << QDate(2024, 3, 5) << QList<int>{1}
                                                     << QList<double>{3200.0 / 24};
}

// The percentage of each attempt a test-entry report lists, which the percentage filter
// reads, and the attempts the percentage and the date range keep.
void TstReportQueries::testEntryAttemptPercentage()
{
    QFETCH(int, user);
    QFETCH(int, test);
    QFETCH(bool, detailed);
    QFETCH(bool, useTotal);
    QFETCH(int, percent);
    QFETCH(QDate, dateFrom);
    QFETCH(QDate, dateTo);
    QFETCH(QList<int>, attempts);
    QFETCH(QList<double>, percentages);

    QString error;
    const QStringList statements = lastTriesSchool(&error);
    QVERIFY2(!statements.isEmpty(), qPrintable(error));
    TPackagedTestDatabase copies(QStringLiteral("report_queries_percentage"));
    const QSqlDatabase database = copies.open(statements);
    QVERIFY(database.isValid());

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::TestDetailed;
    mParams.userNum = user;
    mParams.testNum = test;
    mParams.setCompletedMode(int(Reports::AttemptType::All), 0, detailed);
    // The field is an int, so the enum value is converted. It matters for incomplete attempts
    // only, as the rows for Ben show.
    mParams.testIncompleteUse =
        int(useTotal ? Reports::IncompleteTotal::UseTotal : Reports::IncompleteTotal::UseAttempted);
    mParams.percent = percent;
    mParams.dateFrom = dateFrom;
    mParams.dateTo = dateTo;
    // Pages are shown as well, so their rows too must carry the percentage of the attempt.
    mParams.testEntriesHideDisplays = false;
    TTaskResult built;
    QVERIFY(mParams.buildQuery(built));
    QSqlQuery query(database);
    QVERIFY2(query.exec(mParams.sql), qPrintable(query.lastError().text()));
    QList<int> gotAttempts;
    QList<double> gotPercentages;
    while (query.next()) {
        const int attempt = query.value(QStringLiteral("COURSE_ATTEMPT_NUM")).toInt();
        const double percentage = query.value(QStringLiteral("ATTEMPT_PERCENTAGE")).toDouble();
        // The report has a row for each entry, so the rows of one attempt follow each other and
        // must repeat the same percentage. An attempt that came back after another one would be
        // added a second time and fail the comparison.
        if (!gotAttempts.isEmpty() && gotAttempts.constLast() == attempt) {
            QCOMPARE(percentage, gotPercentages.constLast());
            continue;
        }
        gotAttempts << attempt;
        gotPercentages << percentage;
    }
    QCOMPARE(gotAttempts, attempts);
    // The lengths are compared first, so that the loop stays in range in both lists.
    QCOMPARE(gotPercentages.size(), percentages.size());
    // Compared one by one, because QCOMPARE allows two doubles a tiny difference, which values
    // such as 500 / 11 may need.
    for (qsizetype i = 0; i < percentages.size(); ++i)
        QCOMPARE(gotPercentages.at(i), percentages.at(i));
}

// Kind 1 reads the task as a test and kind 0 as a course; the same number is passed to
// REP_ATTEMPTS as its first argument.
void TstReportQueries::attemptTotals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("user");
    QTest::addColumn<int>("task");

    // The last tries of attempt 1 give 26 questions attempted, 32 marks earned and, from 9 + 3 + 1
    // + 9, 22 seconds. The unlisted entries 0 and 9 are part of this, but bring no marks to be
    // earned, as they have no drill settings.
    QTest::newRow("retried, unlisted and missing tries") << 1 << UserAnn << 1100398;
    QTest::newRow("test run on its own and in a course") << 1 << UserAnn << TestKeys;
    QTest::newRow("incomplete attempt") << 1 << UserBen << TestKeys;
    // The grouped statement leaves out enrolments that also name a test, so runs of a test inside
    // the course do not add to the course's own attempts.
    QTest::newRow("course") << 0 << UserAnn << CourseRhythm;
}

// Every attempt's totals are those of the last try of each of its entries, as a grouped
// statement over those tries gives them.
void TstReportQueries::attemptTotals()
{
    QFETCH(int, kind);
    QFETCH(int, user);
    QFETCH(int, task);

    QString error;
    const QStringList statements = lastTriesSchool(&error);
    QVERIFY2(!statements.isEmpty(), qPrintable(error));
    TPackagedTestDatabase copies(QStringLiteral("report_queries_totals"));
    const QSqlDatabase database = copies.open(statements);
    QVERIFY(database.isValid());

    // The column is put into the text as a name in two places: the join to the drill settings and
    // the filter by task.
    const QString taskColumn = kind == 1 ? QStringLiteral("cu.TEST_NUM") : QStringLiteral("cu.COURSE_NUM");
    // An independent way to the same totals. The subquery keeps the try with the highest number
    // for each entry, and the LEFT JOINs keep attempts without tries and tries without drill
    // settings. Adding 999 before the whole-number division rounds each try up to seconds before
    // the sum.
    const QString grouped =
        QStringLiteral(
            "SELECT cu.COURSE_USER_NUM, a.COURSE_ATTEMPT_NUM, MIN(COALESCE(r.ENTRY_ATTEMPT_STARTED, r.RESULT_DATE)), "
            "MAX(r.RESULT_DATE), COUNT(r.ENTRY_NUM), SUM(IIF(r.ENTRY_ACTION > 0 OR r.RESULT_DATE IS NOT NULL, 1, 0)), "
            "SUM(r.DRILL_ATTEMPTED), SUM(r.DRILL_CORRECT), SUM(r.COMPLEX_CORRECT), SUM(r.COMPLEX_EXPECTED), "
            "SUM(COALESCE(d.QUESTIONS, 0) * COALESCE(d.MARKS_PER_QUESTION, 0)), SUM(r.COMPLEX_MARKS), "
            "SUM(r.DRILL_CORRECT * COALESCE(d.MARKS_PER_QUESTION, 0)), SUM((r.TIME_SPENT_MSECS + 999) / 1000) "
            "FROM G_COURSE_USER cu JOIN G_COURSE_ATTEMPT a ON a.COURSE_USER_NUM = cu.COURSE_USER_NUM "
            "LEFT JOIN G_COURSE_RESULT r ON r.COURSE_USER_NUM = a.COURSE_USER_NUM "
            "AND r.COURSE_ATTEMPT_NUM = a.COURSE_ATTEMPT_NUM AND r.ENTRY_ATTEMPT_NUM = "
            "(SELECT MAX(r2.ENTRY_ATTEMPT_NUM) FROM G_COURSE_RESULT r2 WHERE r2.COURSE_USER_NUM = r.COURSE_USER_NUM "
            "AND r2.COURSE_ATTEMPT_NUM = r.COURSE_ATTEMPT_NUM AND r2.ENTRY_NUM = r.ENTRY_NUM) "
            "LEFT JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = %1 AND d.ENTRY_NUM = r.ENTRY_NUM "
            "WHERE cu.USER_NUM = %2 AND %1 = %3 AND (%4 = 1 OR cu.TEST_NUM IS NULL) "
            "GROUP BY cu.COURSE_USER_NUM, a.COURSE_ATTEMPT_NUM ORDER BY 1, 2")
            .arg(taskColumn)
            .arg(user)
            .arg(task)
            .arg(kind);
    // The columns stand in the order of the grouped statement, since both results are read by
    // position. Both are ordered by enrolment and attempt.
    const QString totals =
        QStringLiteral(
            "SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, STATS_DATE_START, STATS_DATE, ENTRIES, ENTRIES_COMPLETED, "
            "ATTEMPTED, CORRECT, COMPLEX_CORRECT, COMPLEX_TOTAL, MARKS, COMPLEX_MARKS, CORRECT_MARKS, "
            "TIME_SPENT_SECONDS FROM REP_ATTEMPTS(%1, %2, %3, 0, 0, 0, 1, 1, 0, 0, 0, NULL, NULL, 0, '', '', 0, 0, 0, "
            "0, 0) ORDER BY 1, 2")
            .arg(kind)
            .arg(user)
            .arg(task);
    // Reads by position and marks nulls, so a sum over no tries (null) is told apart from 0. The
    // error is returned as an explicit QStringList, because a lambda without a stated return type
    // needs the same type from each return.
    const auto read = [&database](const QString &sql) {
        QSqlQuery query(database);
        if (!query.exec(sql))
            return QStringList{QStringLiteral("error: ") + query.lastError().text()};
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows << values.join(QLatin1Char(' '));
        }
        return rows;
    };
    const QStringList expected = read(grouped);
    // Two empty results would be equal, so the grouped statement has to find at least one attempt.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(read(totals), expected);
}

// Ben's attempt at the test of four entries, 57.4 and 59.7 seconds in its first two: its
// entries list 58 and 60 seconds, as the test runner counts them (rounded up), and the
// overall results list the attempt's time as their total, 118 (not 57 + 59, nor 117).
void TstReportQueries::attemptTimeIsTheTotalOfItsEntries()
{
    QString error;
    QStringList statements = lastTriesSchool(&error);
    QVERIFY2(!statements.isEmpty(), qPrintable(error));
    // Gives Ben a first enrolment of his own in the test of four entries. Only entries 1 and 2 get
    // a try.
    statements << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) "
                                 "VALUES (1100510, %1, 1100398)")
                      .arg(UserBen)
               << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                                 "TEST_SUBMITTED) VALUES (1100510, 1, 1, '2024-03-05 10:30:00')");
    // ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE, the drill counts and TIME_SPENT_MSECS.
    for (const char *values : {"1, 1, '2024-03-05 10:01:00', 4, 2, 8, 4, 4, 57400",
                               "2, 1, '2024-03-05 10:02:00', 4, 2, 8, 4, 4, 59700"})
        statements << QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                     "ENTRY_ATTEMPT_NUM, RESULT_DATE, DRILL_ATTEMPTED, DRILL_CORRECT, "
                                     "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, TIME_SPENT_MSECS) "
                                     "VALUES (1100510, 1, %1)")
                          .arg(QLatin1String(values));
    TPackagedTestDatabase copies(QStringLiteral("report_queries_time"));
    const QSqlDatabase database = copies.open(statements);
    QVERIFY(database.isValid());

    mParams.resetDefaults();
    mParams.appNum = AppNum;
    mParams.type = Reports::TestDetailed;
    mParams.userNum = UserBen;
    mParams.testNum = 1100398;
    // The detailed report lists the seconds of each entry of attempt 1, which the second query
    // below then compares as a sum.
    mParams.setCompletedMode(int(Reports::AttemptType::Single), 1, true);
    TTaskResult built;
    QVERIFY(mParams.buildQuery(built));
    QSqlQuery entries(database);
    QVERIFY2(entries.exec(mParams.sql), qPrintable(entries.lastError().text()));
    QStringList listed;
    while (entries.next())
        listed << entries.value(QStringLiteral("ENTRY_TIME_SPENT_SECONDS")).toString();
    // (57400 + 999) / 1000 is 58 and (59700 + 999) / 1000 is 60 in whole numbers. Entries 3 and 4
    // have no try and give 0.
    QCOMPARE(listed, (QStringList{"58", "60", "0", "0"}));

    QSqlQuery attempt(database);
    // Asks the procedure for the attempts of this student at this test, so the total can be read
    // without the other columns of an overall report.
    QVERIFY2(attempt.exec(QStringLiteral("SELECT TIME_SPENT_SECONDS FROM REP_ATTEMPTS(1, %1, 1100398, 0, 0, 0, 1, 1, "
                                         "0, 0, 0, NULL, NULL, 0, '', '', 0, 0, 0, 0, 0)")
                              .arg(UserBen)),
             qPrintable(attempt.lastError().text()));
    QVERIFY(attempt.next());
    // 58 + 60: the seconds are rounded for each entry and then added.
    QCOMPARE(attempt.value(0).toInt(), 118);
    // Ben has one attempt here, so a second row would mean that the entries were not gathered into
    // one.
    QVERIFY(!attempt.next());
}

// Makes a main function with a QCoreApplication, enough for tests that need no window. The moc
// output is included after it because a class with Q_OBJECT declared in a .cpp file has its
// meta-object code compiled in that same file.
QTEST_GUILESS_MAIN(TstReportQueries)
#include "tst_report_queries.moc"
