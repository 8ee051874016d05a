/*
 * Runs a real TAppSession against databases filled from SQL lists and checks how it reads, keeps,
 * refreshes and writes back its lists. A typical test opens a database, hands it to a new session,
 * attaches a TSignalLog, calls the session, then compares the held lists, the signals and
 * sometimes the stored rows. The log records from the moment it is attached, so a test attaches it
 * after any set-up whose signals should not count, or clears it. Program settings are a shared
 * instance that init() replaces before every test, so a change made by one test does not reach the
 * next. Warnings expected from a failing call are announced just before that call.
 */
#include "app_session_school.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "core/user_access_level.h"
#include "database/database/database.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

namespace {

using TAppSessionSchool::School;
using TAppSessionSchool::refusingWhileFlagged;

// The session's signals in the order they came, each with its arguments.
class TSignalLog : public QObject
{
public:
    // The log itself is the context object of every connection, so the connections end with it.
    // Tests declare it after the session, so it is destroyed first.
    explicit TSignalLog(TAppSession &session)
    {
        // Each connected lambda takes its own copy of this helper, because the local variable is
        // gone when the constructor returns. The copy holds only the pointer to the log.
        const auto add = [this](const QString &line) { lines.append(line); };
        connect(&session, &TAppSession::classesReloaded, this, [add] { add(QStringLiteral("classes")); });
        connect(&session, &TAppSession::coursesReloaded, this, [add] { add(QStringLiteral("courses")); });
        connect(&session, &TAppSession::syllabiReloaded, this, [add] { add(QStringLiteral("syllabi")); });
        connect(&session, &TAppSession::chordsChanged, this, [add] { add(QStringLiteral("chords")); });
        connect(&session, &TAppSession::currentClassChanged, this, [add] { add(QStringLiteral("currentClass")); });
        // The number is part of the line, so a test can tell "users 1000002" from "users -1" and
        // see which user the session asked its listeners to select.
        connect(&session, &TAppSession::usersReloaded, this,
                [add](int selectNum) { add(QStringLiteral("users %1").arg(selectNum)); });
        // The flag is written as a number: false gives "currentUser 0" and true "currentUser 1".
        connect(&session, &TAppSession::currentUserChanged, this,
                [add](bool after) { add(QStringLiteral("currentUser %1").arg(after)); });
        connect(&session, &TAppSession::questionsChanged, this, [add](int question, int file, int extract) {
            add(QStringLiteral("questions %1 %2 %3").arg(question).arg(file).arg(extract));
        });
    }

    QStringList lines;
};

// Keeps the order of the list, so a comparison with the result checks the sorting as well as the
// contents.
QList<int> classNums(const TClassList &list)
{
    QList<int> nums;
    for (const TClassPtr &item : list)
        nums << item->classNum;
    return nums;
}

// Like classNums, this keeps the list's order. The users of the school come out by login name,
// which here is also the order of their numbers.
QList<int> userNums(const TUserList &list)
{
    QList<int> nums;
    for (const TUserPtr &item : list)
        nums << item->userNum;
    return nums;
}

// A QSet has no dependable iteration order, so its numbers are sorted before they are compared
// with a fixed list.
QList<int> sorted(QSet<int> set)
{
    QList<int> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

// Sets only the number and leaves the other fields as they are created, which is enough for
// look-ups by number. newCourse() adds drill options to the result itself.
TSyllabusPtr syllabus(int syllabusNum)
{
    auto item = TSyllabusPtr::create();
    item->syllabusNum = syllabusNum;
    return item;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order of declaration. A
// slot ending in _data supplies the rows for the slot of the same name, which then runs once for
// each row.
class TstAppSessionCaches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void listsReadWhenForcedOrEmpty();
    void studentSeesOwnClasses_data();
    void studentSeesOwnClasses();
    void syllabiReadThenChordMapRebuilt();
    void syllabiReadLocallyTakeHiddenFlagsFromMain();
    void failedReloadsWrapTheirLabel_data();
    void failedReloadsWrapTheirLabel();
    void courseExtraFields();
    void favouriteQuestions();

    void syllabusOrDefault_data();
    void syllabusOrDefault();
    void defaultTerminologyWithoutSyllabus();

    void refreshSignInWithoutUser();
    void refreshSignedInUser();
    void refreshFallsBackToDefaultClass();
    void refreshFailsWithoutDefaultClass();
    void refreshSignals_data();
    void refreshSignals();

    void writeClassesRetriesAfterRollback();
    void writeUsersRetriesAfterRollback();

    void newCourse_data();
    void newCourse();

private:
    // Shared by all the tests, but every open() gives a separate database with its own SQL
    // applied, so rows that one test adds or tables that it drops are not seen by another.
    TPackagedTestDatabase mDatabases;
};

// A failure here makes Qt Test skip all the test functions, so a missing database is reported once
// and not by each test.
void TstAppSessionCaches::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// Qt Test calls this before every test function and again before each data row. Tests that need
// other settings change the new instance afterwards.
void TstAppSessionCaches::init()
{
    // A school database of its own, not the cloud.
    TProgramSettings settings;
    // Application 2 is also the APP_NUM of the school's courses and of the questions that
    // favouriteQuestions() expects to see.
    settings.mAppNum = 2;
    settings.mDatabaseCloud = false;
    TProgramSettings::setInstance(settings);
}

void TstAppSessionCaches::listsReadWhenForcedOrEmpty()
{
    const QSqlDatabase database = mDatabases.open(School);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    TSignalLog emitted(session);
    QStringList &log = emitted.lines;

    // The lists of a new session are empty, so even these unforced calls must go to the database.
    QVERIFY2(session.reloadCourses(false), qPrintable(session.taskResult().fullMessage()));
    QVERIFY2(session.reloadClasses(false), qPrintable(session.taskResult().fullMessage()));
    QVERIFY2(session.reloadUsers(false, 1000002), qPrintable(session.taskResult().fullMessage()));
    // One signal for each read, in the order of the calls. The number passed to reloadUsers comes
    // back unchanged as the signal's argument.
    QCOMPARE(log, (QStringList{"courses", "classes", "users 1000002"}));
    QCOMPARE(classNums(*session.classes()), (QList<int>{1, 5, 6}));
    QCOMPARE(userNums(session.users()), (QList<int>{1000001, 1000002, 1000003}));
    QCOMPARE(session.courses()->size(), 2);
    QCOMPARE(sorted(session.courses()->findCourse(1000010)->classNums), (QList<int>{5, 6}));
    // The exam has no row in G_COURSE_CLASS, so its set of classes is empty rather than filled
    // with every class.
    QVERIFY(session.courses()->findCourse(1000011)->classNums.isEmpty());

    // The rows are added behind the session's back. A list that still has three entries afterwards
    // was kept, and one that has four was read again.
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (7, 'Strings', 47)")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_COURSE_CLASS VALUES (1000011, 7)")));
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (1000004, 'dora', 7)")));
    // Held lists are kept: only the courses say so again.
    log.clear();
    QVERIFY(session.reloadClasses(false));
    QVERIFY(session.reloadUsers(false, 3));
    QVERIFY(session.reloadCourses(false));
    QCOMPARE(log, QStringList{"courses"});
    QCOMPARE(session.classes()->size(), 3);
    QCOMPARE(session.users().size(), 3);

    // A forced class read also refreshes the class links of the held courses.
    log.clear();
    QVERIFY(session.reloadClasses(true));
    QVERIFY(session.reloadUsers(true, -1));
    // The courses' links are refreshed without a "courses" line: a forced class read announces
    // only the classes.
    QCOMPARE(log, (QStringList{"classes", "users -1"}));
    QCOMPARE(classNums(*session.classes()), (QList<int>{1, 5, 6, 7}));
    QCOMPARE(session.users().size(), 4);
    QCOMPARE(sorted(session.courses()->findCourse(1000011)->classNums), QList<int>{7});

    // The supplied presets and rule sets, read once unforced.
    QVERIFY2(session.reloadHarmonyData(false), qPrintable(session.taskResult().fullMessage()));
    QVERIFY2(session.reloadPartWritingRulesets(false), qPrintable(session.taskResult().fullMessage()));
    const qsizetype presets = session.harmonyData()->presets.size();
    const qsizetype rulesets = session.partWritingRulesets()->size();
    // The counts of supplied rows are not fixed here, only that there are some. With none, the
    // comparisons after the deletion would pass whether the lists were kept or read again.
    QVERIFY(presets > 0 && rulesets > 0);
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM C_CHOPRO_PRESET")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM C_PARWRI_RULESET")));
    QVERIFY(session.reloadHarmonyData(false));
    QVERIFY(session.reloadPartWritingRulesets(false));
    QCOMPARE(session.harmonyData()->presets.size(), presets);
    QCOMPARE(session.partWritingRulesets()->size(), rulesets);
    // Only the forced read notices that the tables are empty now. It replaces the held data, so
    // the presets and rule sets disappear from the session too.
    QVERIFY(session.reloadHarmonyData(true));
    QVERIFY(session.reloadPartWritingRulesets(true));
    QVERIFY(session.harmonyData()->presets.isEmpty());
    QVERIFY(session.partWritingRulesets()->isEmpty());

    // Emptied lists are read again unforced.
    session.classes()->clear();
    // users() gives access to the session's own list, so clearing it here empties what the session
    // holds, and the next unforced read counts it as not yet read.
    session.users().clear();
    session.courses()->clear();
    QVERIFY(session.reloadClasses(false));
    QVERIFY(session.reloadUsers(false, 0));
    QVERIFY(session.reloadCourses(false));
    // Three classes of the school and the one added above make four; users are counted the same
    // way, with dora as the fourth. No course was added, so there are still two.
    QCOMPARE(session.classes()->size(), 4);
    QCOMPARE(session.users().size(), 4);
    QCOMPARE(session.courses()->size(), 2);
}

// The access level travels as an int and is cast back in the test. The expected lists are in the
// order of the class numbers.
void TstAppSessionCaches::studentSeesOwnClasses_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QList<int>>("ownClasses");
    QTest::addColumn<QList<int>>("expected");

    // A teacher's own class links do not narrow the list: linked to class 5 alone, he still gets
    // 1, 5 and 6.
    QTest::newRow("teacher sees every class") << int(TUserAccessLevel::Teacher) << QList<int>{5} << QList<int>{1, 5, 6};
    QTest::newRow("student sees his class links") << int(TUserAccessLevel::Student) << QList<int>{5, 6}
                                                  << QList<int>{5, 6};
    // Without links a student sees his own class, not every class.
    QTest::newRow("student without links") << int(TUserAccessLevel::Student) << QList<int>{} << QList<int>{6};
}

// The user is set up by hand, and before the read, because the read picks the classes by the
// access and links that the session's user has at that moment. Class 6 is his own class in all
// rows, which is where the {6} of the row without links comes from.
void TstAppSessionCaches::studentSeesOwnClasses()
{
    QFETCH(int, access);
    QFETCH(QList<int>, ownClasses);
    QFETCH(QList<int>, expected);

    const QSqlDatabase database = mDatabases.open(School);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    session.currentUser()->userNum = 1000003;
    session.currentUser()->access = TUserAccessLevel(access);
    session.currentUser()->classNum = 6;
    session.currentUser()->classes = QSet<int>(ownClasses.begin(), ownClasses.end());
    QVERIFY2(session.reloadClasses(true), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(classNums(*session.classes()), expected);
}

// Checks the chord symbol map against the chords and the standard syllabus instead of against a
// fixed list, so it holds for whatever symbols the packaged database supplies.
void TstAppSessionCaches::syllabiReadThenChordMapRebuilt()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    // TChordData is one shared instance and is not filled by the session here. It has to be read
    // before the syllabi, since the loop below looks up every chord of the map in it.
    QVERIFY2(TChordData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    TAppSession session;
    session.setDatabase(database);
    TSignalLog emitted(session);
    // Nothing is held yet, so the unforced call reads. The second argument chooses the main
    // connection; false would choose the local one.
    QVERIFY2(session.reloadSyllabi(false, true), qPrintable(session.taskResult().fullMessage()));
    // The chords are announced after the syllabi, because the symbol map is built from the syllabi
    // just read.
    QCOMPARE(emitted.lines, (QStringList{"syllabi", "chords"}));
    const TSyllabusPtr standard = session.syllabi()->findSyllabus(47);
    QVERIFY(standard);
    QVERIFY(!standard->drillOptions.jazzSymbols.isEmpty());

    // Every symbol maps to a chord that has it among the syllabus's enabled symbols.
    const QMap<QString, int> map = session.chordSymbolMap();
    // An empty map would pass the loop below without a single check.
    QVERIFY(!map.isEmpty());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const auto chord = std::find_if(TChordData::instance()->chords.cbegin(), TChordData::instance()->chords.cend(),
                                        [&it](const auto &item) { return item->chordNum == it.value(); });
        QVERIFY(chord != TChordData::instance()->chords.cend());
        bool found = false;
        // A chord can have several symbols. One of them must have the text of the map's key and
        // also be enabled in the syllabus; a match of the text alone is not enough.
        for (const auto &symbol : (*chord)->symbols)
            found = found || (symbol->symbol == it.key() && standard->drillOptions.isSymbolEnabled(symbol->symbolNum, false));
        QVERIFY2(found, qPrintable(it.key()));
    }

    // Held syllabi are kept unforced; the local read is the main one without a local connection.
    emitted.lines.clear();
    QVERIFY(session.reloadSyllabi(false, false));
    QVERIFY(emitted.lines.isEmpty());
    // No local connection was given to this session, so the read falls back to the main one and
    // still succeeds, with the same two signals.
    QVERIFY(session.reloadSyllabi(true, false));
    QCOMPARE(emitted.lines, (QStringList{"syllabi", "chords"}));
    QVERIFY(session.syllabi()->findSyllabus(47));
}

// Read through the local connection, the syllabi take the administration-hidden flags of
// the main database.
void TstAppSessionCaches::syllabiReadLocallyTakeHiddenFlagsFromMain()
{
    // The same syllabus gets a different name in each database, and only the main one is marked as
    // hidden by this SQL. The name therefore shows which database a row came from.
    const QSqlDatabase main = mDatabases.open(
        {QStringLiteral("UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Main copy', ADMIN_HIDDEN = 1 WHERE SYLLABUS_NUM = 47")});
    const QSqlDatabase local = mDatabases.open({QStringLiteral("UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Local copy' "
                                                               "WHERE SYLLABUS_NUM = 47")});
    QVERIFY(main.isOpen() && local.isOpen());
    TAppSession session;
    session.setDatabase(main);
    // localDatabaseRef() is assigned through, which sets the session's local connection beside the
    // main one.
    session.localDatabaseRef() = local;
    QVERIFY2(session.reloadSyllabi(true, false), qPrintable(session.taskResult().fullMessage()));
    // The name from the local row and the flag from the main row must meet in one syllabus: only
    // the hidden flag is taken over, not the rest of the main row.
    QCOMPARE(session.syllabi()->findSyllabus(47)->name.text(), QStringLiteral("Local copy"));
    QVERIFY(session.syllabi()->findSyllabus(47)->adminHidden);

    // From the main connection the main database's own rows are read.
    QVERIFY(session.reloadSyllabi(true, true));
    QCOMPARE(session.syllabi()->findSyllabus(47)->name.text(), QStringLiteral("Main copy"));
}

// Each row gives the SQL that breaks the database, the reload to call, the label expected as the
// message, and a table name expected in the detail. The statements run in order, so views and
// procedures that use a table are dropped before the table itself.
void TstAppSessionCaches::failedReloadsWrapTheirLabel_data()
{
    QTest::addColumn<QStringList>("breaking");
    QTest::addColumn<QString>("reload");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");

    // Shared by the rows that drop G_COURSE_CLASS or G_USER_CLASS, as the view has to go before
    // either table can.
    const QString dropView = QStringLiteral("DROP VIEW VIEW_USERS_DISTINCT_COURSES");
    // The report procedures and views read these tables too.
    const QStringList dropReports = TReportFixture::dropReportObjects();
    // The import's replace procedure moves a course's class links.
    const QStringList dropCourseClass = dropReports + QStringList{dropView, QStringLiteral("DROP PROCEDURE PROC_REPLACE_COURSE"),
                                                                  QStringLiteral("DROP TABLE G_COURSE_CLASS")};
    QTest::newRow("classes") << dropReports + QStringList{"DROP PROCEDURE PROC_CLASS_COPY", "DROP TABLE G_CLASSTOPIC"}
                             << "classes" << "Reading classes" << "G_CLASSTOPIC";
    // The class read refreshes the links of the courses held.
    QTest::newRow("class courses") << dropCourseClass << "classes" << "Reading class courses" << "G_COURSE_CLASS";
    // The same damage as in the row above, but met from the other side: reading the courses
    // reports "Reading course classes", while reading the classes reports "Reading class courses".
    QTest::newRow("course classes") << dropCourseClass << "courses" << "Reading course classes" << "G_COURSE_CLASS";
    QTest::newRow("users") << dropReports + QStringList{dropView, "DROP TABLE G_USER_CLASS"} << "users" << "Reading users"
                           << "G_USER_CLASS";
    // The syllabus table itself is intact. A failure in one of its option tables must still fail
    // the whole read, under the label of the syllabi.
    QTest::newRow("syllabus options") << QStringList{"DROP PROCEDURE PROC_SYLLABUS_COPY",
                                                     "DROP TABLE G_DRILL_TIME_SIG_GROUPING"}
                                      << "syllabi" << "Reading syllabi" << "G_DRILL_TIME_SIG_GROUPING";
    QTest::newRow("rule sets") << QStringList{"DROP TABLE C_PARWRI_RULESET"} << "rulesets"
                               << "Reading part writing rulesets" << "C_PARWRI_RULESET";
    QTest::newRow("harmony data") << QStringList{"DROP PROCEDURE PROC_HARMONY_PRESET_COPY", "DROP TABLE C_CHOPRO_PRESET_CHORD",
                                               "DROP TABLE C_CHOPRO_PRESET"}
                                  << "harmony" << "Reading harmony data"
                                  << "C_CHOPRO_PRESET";
}

void TstAppSessionCaches::failedReloadsWrapTheirLabel()
{
    QFETCH(QStringList, breaking);
    QFETCH(QString, reload);
    QFETCH(QString, message);
    QFETCH(QString, detail);

    const QSqlDatabase database = mDatabases.open(School);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    // The courses are read while the database is still whole. The "class courses" row needs them,
    // because the class read refreshes links only for courses that are held.
    QVERIFY2(session.reloadCourses(true), qPrintable(session.taskResult().fullMessage()));
    for (const QString &sql : breaking)
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    // Attached only now, so that the signal of the course read above is not in the log.
    TSignalLog emitted(session);

    // The table name also serves as the pattern for the warning. Qt Test fails the test if no such
    // warning comes, so this checks that the failure is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(detail));
    // The name in the row picks the reload. "rulesets" has no branch of its own and is handled by
    // the last else.
    bool ok = true;
    if (reload == QLatin1String("classes"))
        ok = session.reloadClasses(true);
    else if (reload == QLatin1String("courses"))
        ok = session.reloadCourses(true);
    else if (reload == QLatin1String("users"))
        ok = session.reloadUsers(true, 1);
    else if (reload == QLatin1String("syllabi"))
        ok = session.reloadSyllabi(true, true);
    else if (reload == QLatin1String("harmony"))
        ok = session.reloadHarmonyData(true);
    else
        ok = session.reloadPartWritingRulesets(true);
    QVERIFY(!ok);
    // The label is the message, and the database's own error goes into the detail, where the
    // dropped table is named.
    QCOMPARE(session.taskResult().message(), message);
    QVERIFY2(session.taskResult().detail().contains(detail), qPrintable(session.taskResult().detail()));
    // A failed reload announces nothing, so listeners do not refresh themselves from a list that
    // was not read.
    QVERIFY(emitted.lines.isEmpty());
}

void TstAppSessionCaches::courseExtraFields()
{
    const QSqlDatabase database = mDatabases.open(School);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    TSignalLog emitted(session);
    // A null course is accepted: the call reports success, reads nothing and sends no signal.
    QVERIFY(session.reloadCourseExtraFields(QSharedPointer<TCourse>()));
    QVERIFY(emitted.lines.isEmpty());

    auto course = QSharedPointer<TCourse>::create();
    // The number is all that the read needs to find the course's entries, so the other fields stay
    // unset.
    course->COURSE_NUM = 1000010;
    QVERIFY2(session.reloadCourseExtraFields(course), qPrintable(session.taskResult().fullMessage()));
    // The school stores a single entry for this course, number 3 with a limit of 90 seconds. The
    // expected count of 3 is therefore the entry number and not the number of rows, which is one.
    QCOMPARE(course->initialEntryCount, 3);
    QCOMPARE(course->totalEntryTime, 90);
    QCOMPARE(emitted.lines, QStringList{"courses"});
}

void TstAppSessionCaches::favouriteQuestions()
{
    // User 7 has favourites 1 and 2, and user 8 has 3. Question 1 belongs to application 1 and the
    // settings say 2, so only question 2 is left for user 7: one filter removes 1, the other
    // removes 3.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM) VALUES (1, 1)"),
         QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM) VALUES (2, 2)"),
         QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM) VALUES (3, 2)"),
         QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (7, 1)"),
         QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (7, 2)"),
         QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (8, 3)")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    TSignalLog emitted(session);
    session.currentUser()->userNum = 7;
    // The signed-in user's favourites of this application.
    QVERIFY2(session.reloadUserData(), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(sorted(session.favouriteQuestionNums()), QList<int>{2});

    // A saved question reads them again before the pages hear of it.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (7, 3)")));
    // No reload is called between the insert and the check below, so question 3 can only appear in
    // the favourites if this call reads them again. Its three arguments are passed on in the same
    // order.
    session.signalQuestionsChanged(3, 11, 12);
    QCOMPARE(emitted.lines, QStringList{"questions 3 11 12"});
    QCOMPARE(sorted(session.favouriteQuestionNums()), (QList<int>{2, 3}));

    // Without a signed-in user there are none.
    session.currentUser()->userNum = 0;
    // User number 0 means that nobody is signed in. That is a success with an empty result, and
    // the favourites held before are dropped.
    QVERIFY(session.reloadFavouriteQuestions());
    QVERIFY(session.favouriteQuestionNums().isEmpty());
}

// A 0 stands for "not given": no current class, no syllabus asked for, or no class asked for. In
// the expected column it means that no syllabus is found. The search tries the number asked for,
// then 47, then 15.
void TstAppSessionCaches::syllabusOrDefault_data()
{
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<int>("currentClassSyllabus");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<int>("classNum");
    QTest::addColumn<int>("expected");

    QTest::newRow("asked and held") << QList<int>{47, 900} << 0 << 900 << 0 << 900;
    QTest::newRow("missing: the default") << QList<int>{15, 47} << 0 << 901 << 0 << 47;
    // With only 15 held, asking for 47 fails at once, and the search goes on to 15.
    QTest::newRow("missing default: 15") << QList<int>{15} << 0 << 47 << 0 << 15;
    // 15 is the end of the search: when it is asked for and missing, 47 is not tried although it
    // is held.
    QTest::newRow("15 missing: no other") << QList<int>{47} << 0 << 15 << 0 << 0;
    QTest::newRow("nothing held") << QList<int>{} << 0 << 900 << 0 << 0;
    // Without any class to take a syllabus from, the search starts at the default 47, which is not
    // held, and ends at 15.
    QTest::newRow("no current class, no default") << QList<int>{15} << 0 << 0 << 0 << 15;
    QTest::newRow("current class's syllabus") << QList<int>{47, 900} << 900 << 0 << 0 << 900;
    // Class 6 is in the list with syllabus 901, and a class asked for goes before the current one.
    // Had the current class's 900 been used, which is not held, the result would have been 47.
    QTest::newRow("listed class's syllabus") << QList<int>{47, 901} << 900 << 0 << 6 << 901;
    QTest::newRow("unknown class: the default") << QList<int>{47, 901} << 0 << 0 << 8 << 47;
}

// Needs no database: the look-up works only on lists held by the session, which are filled by hand
// here.
void TstAppSessionCaches::syllabusOrDefault()
{
    QFETCH(QList<int>, held);
    QFETCH(int, currentClassSyllabus);
    QFETCH(int, syllabusNum);
    QFETCH(int, classNum);
    QFETCH(int, expected);

    TAppSession session;
    for (const int num : held)
        session.syllabi()->append(syllabus(num));
    auto listed = TClassPtr::create();
    // Class 6 is listed in every row, and the current class 5 never is, so a syllabus taken from
    // the current class cannot have come from the list.
    listed->classNum = 6;
    listed->syllabusNum = 901;
    session.classes()->append(listed);
    if (currentClassSyllabus > 0) {
        session.currentClass()->classNum = 5;
        session.currentClass()->syllabusNum = currentClassSyllabus;
    }
    const TSyllabusPtr found = session.syllabusOrDefault(syllabusNum, classNum);
    // A null result is turned into 0 so that it can be compared with the expected column.
    QCOMPARE(found ? found->syllabusNum : 0, expected);
}

void TstAppSessionCaches::defaultTerminologyWithoutSyllabus()
{
    // With this setting on and no syllabus held, the options must still come out as the plain
    // values below.
    TProgramSettings::instance()->mLangChopro = true;
    TAppSession session;
    const TChordLabelOptions options = session.defaultTerminology();
    QCOMPARE(options.labelKind, 0);
    QCOMPARE(options.terminology, 0);
    QCOMPARE(options.figuredSystem, FiguredSystemNS::FiguredSystem::I64);
    QCOMPARE(options.germanInversionNames, false);
    QCOMPARE(options.figuredBass, false);
}

// Covers a refresh for form 10 when no user number is set: the session builds a user from the
// settings and the default class instead of reading one.
void TstAppSessionCaches::refreshSignInWithoutUser()
{
    const QSqlDatabase database = mDatabases.open(School);
    QVERIFY(database.isOpen());
    // Values chosen to be recognised again: they must turn up below as the user's voiceType and
    // showCorrectFeedback.
    TProgramSettings::instance()->mUserSingleVoice = 4;
    TProgramSettings::instance()->mUserSingleShowCorrect = false;
    TAppSession session;
    session.setDatabase(database);
    TSignalLog emitted(session);
    QVERIFY2(session.refreshCurrentUser(10, true), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(emitted.lines, QStringList{"users -1"});
    const TUserPtr user = session.currentUser();
    QCOMPARE(user->userNum, 0);
    // With user number 0, the session's user gets SysAdmin access and class 1.
    QCOMPARE(user->access, TUserAccessLevel::SysAdmin);
    QCOMPARE(user->classNum, 1);
    QVERIFY(!user->showFirstLoginScreen);
    QCOMPARE(user->voiceType, 4);
    QVERIFY(!user->showCorrectFeedback);
    QCOMPARE(session.currentClass()->classNum, 1);
    QCOMPARE(session.currentClass()->name.text(), QStringLiteral("Default Class"));
    QCOMPARE(session.currentSyllabusNum(), 47);
}

void TstAppSessionCaches::refreshSignedInUser()
{
    // The new class name contains a comma, which must come through the read as part of the name.
    const QSqlDatabase database = mDatabases.open(School + QStringList{QStringLiteral(
        "UPDATE G_CLASS SET SYLLABUS_NUM = 47, CLASS_NAME = 'Choir, Senior' WHERE CLASS_NUM = 5")});
    QVERIFY(database.isOpen());
    // The settings learn that a student is signed in.
    TProgramSettings::instance()->mDatabaseCloud = true;
    TProgramSettings::instance()->mCloudCanChangeSounds = true;
    TAppSession session;
    session.setDatabase(database);
    // Only the number and the login name are set by hand. The first name, the class and the class
    // links checked below must come from the database.
    session.currentUser()->userNum = 1000001;
    session.currentUser()->loginName = QStringLiteral("amy");
    QVERIFY2(session.refreshCurrentUser(10, false), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(session.currentUser()->firstName, QStringLiteral("Amy"));
    QCOMPARE(session.currentUser()->classNum, 5);
    QCOMPARE(sorted(session.currentUser()->classes), QList<int>{5});
    QCOMPARE(session.currentClass()->classNum, 5);
    QCOMPARE(session.currentClass()->name.text(), QStringLiteral("Choir, Senior"));
    QVERIFY(TProgramSettings::instance()->studentCanChangeSounds());

    // A failed read of the user stops the refresh.
    session.setDatabase(QSqlDatabase());
    // The connection was just replaced by an invalid one, so the read of the user fails. The
    // warning and the session's message carry the same text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to read current user details")));
    QVERIFY(!session.refreshCurrentUser(10, false));
    QCOMPARE(session.taskResult().message(), QStringLiteral("Unable to read current user details."));
}

// When the user's class cannot be found, the refresh moves him to class 1 and succeeds.
void TstAppSessionCaches::refreshFallsBackToDefaultClass()
{
    const QSqlDatabase database = mDatabases.open(School);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    session.currentUser()->userNum = 1000003;
    // A class that no longer exists.
    session.currentUser()->classNum = 77;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Class 77 is not on file")));
    // Form 0 does not read the user himself again: carl's stored class is 6, and reading it would
    // have replaced the 77 before it was looked up.
    QVERIFY2(session.refreshCurrentUser(0, false), qPrintable(session.taskResult().fullMessage()));
    // The failed look-up of class 77 is logged, but it must not stay behind as an error in the
    // session's result.
    QVERIFY(session.taskResult().isOk());
    QCOMPARE(session.currentUser()->classNum, 1);
    QCOMPARE(session.currentClass()->classNum, 1);
    QCOMPARE(session.currentSyllabusNum(), 47);

    // The class unchanged: nothing is read for other forms.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("UPDATE G_CLASS SET CLASS_NAME = 'Main' WHERE CLASS_NUM = 1")));
    // Both the user and the current class are at 1 now, so form 11 keeps the class it has, with
    // the old name. Form 13 below reads the class again even when the number is the same.
    QVERIFY(session.refreshCurrentUser(11, false));
    QCOMPARE(session.currentClass()->name.text(), QStringLiteral("Default Class"));
    QVERIFY(session.refreshCurrentUser(13, false));
    QCOMPARE(session.currentClass()->name.text(), QStringLiteral("Main"));
}

void TstAppSessionCaches::refreshFailsWithoutDefaultClass()
{
    // The syllabus link goes first because it refers to the class. The school is not added here,
    // so class 6 is not on file either.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DELETE FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 1"),
                                                   QStringLiteral("DELETE FROM G_CLASS WHERE CLASS_NUM = 1")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    session.currentUser()->classNum = 6;
    // Two look-ups fail, so two warnings are expected: first for the user's class 6, then for the
    // default class 1.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Class 6 is not on file")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Class 1 is not on file")));
    QVERIFY(!session.refreshCurrentUser(13, false));
    QCOMPARE(session.taskResult().message(), QStringLiteral("Unable to read default class details."));
    // The user has already been moved to class 1 when the second look-up fails, and the failed
    // refresh does not move him back.
    QCOMPARE(session.currentUser()->classNum, 1);
}

// The form number decides which signal follows a refresh, if any: 22, 23 and 24 all announce the
// courses. The "silent" row repeats form 23 with signals switched off.
void TstAppSessionCaches::refreshSignals_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("emitSignals");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("classes") << 13 << true << QStringList{"classes"};
    QTest::newRow("syllabus") << 15 << true << QStringList{"syllabi"};
    QTest::newRow("full course") << 22 << true << QStringList{"courses"};
    QTest::newRow("course") << 23 << true << QStringList{"courses"};
    QTest::newRow("test") << 24 << true << QStringList{"courses"};
    QTest::newRow("silent") << 23 << false << QStringList{};
    QTest::newRow("security") << 11 << true << QStringList{};
    // init() turns the cloud setting off, and outside the cloud the language form announces
    // nothing.
    QTest::newRow("language outside the cloud") << 16 << true << QStringList{};
    QTest::newRow("other") << 40 << true << QStringList{};
}

void TstAppSessionCaches::refreshSignals()
{
    QFETCH(int, formId);
    QFETCH(bool, emitSignals);
    QFETCH(QStringList, expected);

    const QSqlDatabase database = mDatabases.open(School);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    // The current class of the new session is not 5 yet. That difference makes every row read the
    // class again, even those where no signal is expected.
    session.currentUser()->classNum = 5;
    TSignalLog emitted(session);
    QVERIFY2(session.refreshCurrentUser(formId, emitSignals), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(emitted.lines, expected);
    // Every form's refresh re-reads a class that differs from the user's.
    QCOMPARE(session.currentClass()->classNum, 5);
    QCOMPARE(session.currentClass()->name.text(), QStringLiteral("Choir"));
}

// A refused write rolls back: the deleted class is back in the list and every record keeps
// its flags, so that writing again stores all of it.
void TstAppSessionCaches::writeClassesRetriesAfterRollback()
{
    // The trigger comes last in the list. It is limited to updates of class 6, so class 5 can be
    // written and class 8 deleted before the refusal comes.
    const QSqlDatabase database = mDatabases.open(
        School
        + QStringList{QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (8, 'Old', 47)")}
        + refusingWhileFlagged(QStringLiteral("G_CLASS"), QStringLiteral("UPDATE"), QStringLiteral("NEW.CLASS_NUM = 6")));
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    QVERIFY2(session.reloadClasses(true), qPrintable(session.taskResult().fullMessage()));
    QVERIFY(session.writeClasses()); // nothing to write
    // Class 5 is changed below, so the write that succeeds has to announce a change of the current
    // class.
    session.currentClass()->classNum = 5;
    TSignalLog emitted(session);

    // Deleted first, then the changes in list order: class 6 is refused after class 5.
    TClassList &reread = *session.classes();
    reread.findByNum(8)->setDeleted();
    reread.findByNum(5)->name.setText(QStringLiteral("Choir, Senior"));
    reread.findByNum(5)->setModified();
    reread.findByNum(6)->name.setText(QStringLiteral("Brass band"));
    reread.findByNum(6)->setModified();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused by the test")));
    QVERIFY(!session.writeClasses());
    QVERIFY(session.taskResult().fullMessage().contains(QStringLiteral("refused by the test")));
    // The list has 8 again in its place, still marked as deleted, so the next write deletes it
    // once more.
    QCOMPARE(classNums(reread), (QList<int>{1, 5, 6, 8}));
    QVERIFY(reread.findByNum(8)->deletedFlag());
    // The update of class 5 had gone through before class 6 was refused, but the rollback undid
    // it. Had its flag been cleared, the retry would skip it and the new name would be lost.
    QVERIFY(reread.findByNum(5)->modified());
    QVERIFY(reread.findByNum(6)->modified());
    QVERIFY(emitted.lines.isEmpty());
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CLASS_NUM, CLASS_NAME FROM G_CLASS ORDER BY 1")),
             (QStringList{"1|Default Class", "5|Choir", "6|Band", "8|Old"}));

    // Emptying the table switches the trigger off. Nothing else changes between the two writes, so
    // the second one works from the flags that the first left behind.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM T_TEST_FAIL")));
    QVERIFY2(session.writeClasses(), qPrintable(session.taskResult().fullMessage()));
    // Only after the successful write does the deleted class leave the list for good.
    QCOMPARE(classNums(reread), (QList<int>{1, 5, 6}));
    QVERIFY(!reread.isModified());
    QCOMPARE(emitted.lines, QStringList{"currentClass"});
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CLASS_NUM, CLASS_NAME FROM G_CLASS ORDER BY 1")),
             (QStringList{"1|Default Class", "5|Choir, Senior", "6|Brass band"}));
}

// The same for users: the deleted user comes back, and the signed-in user keeps the new
// password that the write had taken, so that the retry stores it.
void TstAppSessionCaches::writeUsersRetriesAfterRollback()
{
    // Only updates of carl are refused. He is written last, so amy's deletion and Bob's changes
    // have already been carried out when the write fails.
    const QSqlDatabase database = mDatabases.open(
        School + refusingWhileFlagged(QStringLiteral("G_USER"), QStringLiteral("UPDATE"),
                                      QStringLiteral("NEW.USER_NUM = 1000003")));
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    QVERIFY2(session.reloadUsers(true, 0), qPrintable(session.taskResult().fullMessage()));
    *session.currentUser() = *session.users().findUser(1000002);
    TSignalLog emitted(session);

    TUserList &users = session.users();
    // amy is removed in the same write, which checks that deletions are undone together with
    // updates.
    users.findUser(1000001)->setDeleted();
    const TUserPtr bob = users.findUser(1000002);
    bob->lastName = QStringLiteral("Baker");
    bob->setModified();
    const QString password = QStringLiteral("Sunflower-73!");
    // The new password waits in the user record until a write has stored it. The test keeps its
    // own copy to compare with later.
    bob->setNewPassword(password);
    // Written after Bob (in login-name order), and refused while the flag is set.
    users.findUser(1000003)->firstName = QStringLiteral("Carlos");
    users.findUser(1000003)->setModified();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused by the test")));
    QVERIFY(!session.writeUsers());
    QCOMPARE(userNums(users), (QList<int>{1000001, 1000002, 1000003}));
    QVERIFY(users.findUser(1000001)->deletedFlag());
    QVERIFY(bob->modified());
    // If the failed write had cleared the password, the retry would store Bob's name without it,
    // and nobody would notice.
    QCOMPARE(bob->newPassword(), password);
    QVERIFY(users.findUser(1000003)->modified());
    // The session's user is a copy of Bob made by value before the changes. It shows whether the
    // write has carried them over, which must not happen when the write is refused.
    QVERIFY(session.currentUser()->lastName.isEmpty());
    QVERIFY(emitted.lines.isEmpty());
    // The columns of a row are joined by a bar and an empty one gives no text, so "1000002||"
    // means that neither Bob's last name nor his password was stored.
    QCOMPARE(TPackagedTestDatabase::rows(database,
                                         QStringLiteral("SELECT USER_NUM, LAST_NAME, PASS_WORD FROM G_USER ORDER BY 1")),
             (QStringList{"1000001||", "1000002||", "1000003||"}));

    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM T_TEST_FAIL")));
    QVERIFY2(session.writeUsers(), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(userNums(users), (QList<int>{1000002, 1000003}));
    QVERIFY(!users.isModified());
    // Once stored, the password is removed from the record, so a later write has none to store
    // again.
    QVERIFY(bob->newPassword().isEmpty());
    // After the successful write, the signed-in copy takes over Bob's new name and the change is
    // announced once.
    QCOMPARE(session.currentUser()->lastName, QStringLiteral("Baker"));
    QCOMPARE(emitted.lines, QStringList{"currentUser 0"});
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT USER_NUM, LAST_NAME, FIRST_NAME FROM G_USER "
                                                                  "ORDER BY 1")),
             (QStringList{"1000002|Baker|Bob", "1000003||Carlos"}));
    TTaskResult check;
    // Proves that the password was stored by having TDatabase check it by login name, rather than
    // by looking at the PASS_WORD column.
    QCOMPARE(TDatabase::passwordCheckName(check, database, true, QStringLiteral("Bob"), password, 0).result, 1);
}

// The rows vary the course type, the assignment to all classes, the application number and the
// syllabus that is held. In these rows application 2 is stored as it is, while 3 and 4 are stored
// as 0.
void TstAppSessionCaches::newCourse_data()
{
    QTest::addColumn<int>("courseType");
    QTest::addColumn<bool>("assignAll");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("with47");
    QTest::addColumn<QList<int>>("classes");
    QTest::addColumn<int>("storedAppNum");

    QTest::newRow("course for every class") << int(TCourseTypeEnumNS::TCourseType::ctCourse) << true << 2 << true
                                            << QList<int>{1, 5} << 2;
    QTest::newRow("test, application 3") << int(TCourseTypeEnumNS::TCourseType::ctTest) << false << 3 << true
                                         << QList<int>{} << 0;
    QTest::newRow("without the default syllabus") << int(TCourseTypeEnumNS::TCourseType::ctCourse) << false << 4
                                                  << false << QList<int>{} << 0;
    // Lessons are created with the assignment switched on, yet they get no classes.
    QTest::newRow("lessons") << int(TCourseTypeEnumNS::TCourseType::ctLessons) << true << 2 << true << QList<int>{}
                             << 2;
}

void TstAppSessionCaches::newCourse()
{
    QFETCH(int, courseType);
    QFETCH(bool, assignAll);
    QFETCH(int, appNum);
    QFETCH(bool, with47);
    QFETCH(QList<int>, classes);
    QFETCH(int, storedAppNum);

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The settings are changed before the course is created, because the new course takes its
    // application number and rhythm choice from them.
    TProgramSettings::instance()->mAppNum = appNum;
    // The value 0 here is what makes the options of the new course come out with rhythmUK set.
    TProgramSettings::instance()->mLangRhythm = 0;
    TAppSession session;
    session.setDatabase(database);
    // The choices of the default syllabus, or of the fall-back when it is missing.
    const TSyllabusPtr source = syllabus(with47 ? 47 : 15);
    // One symbol is on and one is off, so a copy that kept only the enabled ones would differ from
    // the source.
    source->drillOptions.jazzSymbols = {{3, true}, {4, false}};
    source->drillOptions.groupings.insert(2, 7);
    session.syllabi()->append(source);
    // Two classes in the session's list, so assigning to all gives {1, 5}.
    for (const int num : {1, 5}) {
        auto item = TClassPtr::create();
        item->classNum = num;
        session.classes()->append(item);
    }
    TSignalLog emitted(session);

    const auto type = TCourseTypeEnumNS::TCourseType(courseType);
    const QSharedPointer<TCourse> course = session.newCourse(type, QStringLiteral("Ear & eye"),
                                                             QStringLiteral("Term 1"), assignAll);
    QVERIFY2(course, qPrintable(session.taskResult().fullMessage()));
    QVERIFY(course->COURSE_NUM > 0);
    // The course has its number already but is still flagged as inserted.
    QVERIFY(course->insertedFlag());
    QCOMPARE(course->COURSE_TYPE, type);
    QCOMPARE(course->COURSE_NAME.text(), QStringLiteral("Ear & eye"));
    QCOMPARE(course->GROUP_NAME.text(), QStringLiteral("Term 1"));
    QCOMPARE(course->APP_NUM, storedAppNum);
    QCOMPARE(sorted(course->classNums), classes);
    // The links are marked as changed only if the course was given some, so a course without
    // classes has no links to write.
    QCOMPARE(course->classesModified, !classes.isEmpty());
    // The session holds the very object that it returned, not a copy, so changes made through the
    // returned pointer are seen in the list.
    QCOMPARE(session.courses()->findCourse(course->COURSE_NUM), course);
    // Creating a course sends no signal, although the list of courses has grown.
    QVERIFY(emitted.lines.isEmpty());
    const TDrillOptions &options = course->drillOptions;
    // Lessons take no drill options from the syllabus. They are left empty, unchanged and not
    // loaded, and the remaining checks do not apply to them.
    if (type == TCourseTypeEnumNS::TCourseType::ctLessons) {
        QVERIFY(options.jazzSymbols.isEmpty());
        QVERIFY(!options.optionsChanged && !options.symbolsChanged && !options.groupingsChanged);
        QVERIFY(!course->drillOptionsLoaded);
        return;
    }
    QCOMPARE(options.jazzSymbols, source->drillOptions.jazzSymbols);
    QCOMPARE(options.groupings, source->drillOptions.groupings);
    // All three parts are marked as changed although they were only copied, since nothing is
    // stored for the new course yet.
    QVERIFY(options.optionsChanged && options.symbolsChanged && options.groupingsChanged);
    QCOMPARE(options.parwriRulesetNum, 1);
    QVERIFY(options.rhythmUK);
    QVERIFY(course->drillOptionsLoaded);
    QCOMPARE(course->TARGET_PLATFORM, TCourseTypeEnumNS::TCoursePlatform::Desktop);

    // A second course takes another number.
    const QSharedPointer<TCourse> next = session.newCourse(type, QStringLiteral("Next"), QString(), false);
    // The number must differ from that of the first course, as the courses are found by number.
    QVERIFY(next && next->COURSE_NUM != course->COURSE_NUM);
    // The courses were never read from the database here, so the list holds just the two created
    // in this test.
    QCOMPARE(session.courses()->size(), 2);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstAppSessionCaches)
#include "tst_app_session_caches.moc"
