/*
 * Tests what the student's home page reads from its database, on copies of a packaged database
 * filled by the fixture's script. Each test begins with openPage, which opens a copy, reads the
 * report types and topics and then makes the page, which does a full read as it is constructed.
 * After that the tests look at the lists, call a reload method or change the choices in the page's
 * form, and compare the outcome with text dumps and the fixture's counts. The practice statements
 * are caught from the debug log of the reports category. The settings, the report types and the
 * scripted answers are shared by the process, so init and cleanup renew them around each row.
 */
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reports/report_type_list.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/main/main_page_student_home.h"
#include "home_data_dumps.h"
#include "packaged_test_database.h"
#include "stub_topic.h"
#include "student_home_fixture.h"
#include "ui_main_page_student_home.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <memory>

using namespace TStudentHomeFixture;

namespace {

// The program's two topics of the fixture; the retired topic has no class.
using TTestTopic = TStubTopic;

// Objects at namespace scope, so they exist before main and therefore before any test has the
// topic manager read its topics.
TTestTopic keySignatures(TopicKeys, "TEST_KEYS");
TTestTopic scales(TopicScales, "TEST_SCALES");

// The statements the report parameters built while the handler was installed.
QStringList builtStatements;

// In place only while the helper in practiceChoices runs something. Other messages are not passed
// on, so nothing is printed during that time.
void collectStatements(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category may be null, and it is a plain character pointer, so it is wrapped to compare
    // the text and not the address.
    if (type == QtDebugMsg && context.category && QByteArray(context.category) == "kd.reports")
        builtStatements << message;
}

// The report parameters log each statement they build at debug level.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Qt calls an installed filter for each known category and later for each new one. The former
// filter goes first so that the other categories keep its choice, and only then is the one
// category switched on.
void reportsDebugOn(QLoggingCategory *category)
{
    // Still null during the first installation: installFilter already runs the new filter before
    // it returns the old one, so the variable has not been assigned yet.
    if (previousFilter)
        previousFilter(category);
    if (QByteArray(category->categoryName()) == "kd.reports")
        category->setEnabled(QtDebugMsg, true);
}

// Installed for a moment after a run. A category keeps the state that was set last, so taking
// reportsDebugOn away would not by itself switch the messages off.
void reportsDebugOff(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (QByteArray(category->categoryName()) == "kd.reports")
        category->setEnabled(QtDebugMsg, false);
}

// The last statement built for the procedure.
QString statementOf(const QString &procedure)
{
    // Goes backwards to find the newest match. With no match the result is a null string, on which
    // the callers' checks for the procedure's name fail.
    for (qsizetype i = builtStatements.size() - 1; i >= 0; --i) {
        if (builtStatements.at(i).contains(procedure))
            return builtStatements.at(i);
    }
    return QString();
}

// The first cells of a grid's body, with the number each holds.
QStringList gridRows(const TTestEntryGrid *grid)
{
    // A row reads as number=text, such as "111=Key Signatures", with the number taken from the
    // user role of the first cell. A row without an item gives an empty string instead of being
    // skipped, so the number of rows still counts in a comparison.
    QStringList rows;
    const TTableWidget *body = grid->bodyTable();
    for (int row = 0; row < body->rowCount(); ++row) {
        const QTableWidgetItem *item = body->item(row, 0);
        rows << (item ? QStringLiteral("%1=%2").arg(item->data(Qt::UserRole).toInt()).arg(item->text()) : QString());
    }
    // Sorted as text, so the expected lists do not depend on the order in which the grid shows its
    // rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// The home page's reads on copies of the packaged database with the seeded student: the
// lists they fill, the latest activity, the courses read on demand, the practice grids'
// choices and the failures with their messages.
class TstMainPageStudentHomeData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fullReadOfTheSeededStudent();
    void latestActivity();
    void activityRowLimitAndOrder();
    void activityNamesComeFromTheLists();
    void onDemandTasks_data();
    void onDemandTasks();
    void practiceChoices_data();
    void practiceChoices();
    void failures_data();
    void failures();
    void missingCourse_data();
    void missingCourse();
    void answersForTheHandlerInterface();

private:
    bool openPage(const QStringList &extra = {});

    // Members are destroyed from the last to the first, so the copies outlive the handle, the
    // session and the page. As a member it also serves all tests, each of which opens its own
    // database through it.
    TPackagedTestDatabase mDatabases{QStringLiteral("home-data")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TMainPageStudentHome> mPage;
};

void TstMainPageStudentHomeData::init()
{
    // Starts each row with new settings, whatever the row before left in them.
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->mDatabaseCloud = false;
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    mSession = std::make_unique<TAppSession>(true);
    // Student and class go into the session before openPage, since the page reads for them while
    // it is being made.
    mSession->currentUser()->userNum = UserStella;
    mSession->currentUser()->classNum = ClassGrade1;
    // Has to come before openPage, because fullReadOfTheSeededStudent looks through what was asked
    // while the page was made.
    TScriptedAnswers::startQueue();
}

void TstMainPageStudentHomeData::cleanup()
{
    // The page goes first because it was made on the session and the database; then the session,
    // and the handle after it.
    mPage.reset();
    TScriptedAnswers::clear();
    mSession.reset();
    // Copies of a QSqlDatabase share one connection, and Qt regards the connection as in use while
    // a copy remains. The empty handle gives up this one.
    mDatabase = QSqlDatabase();
    // A global list that openPage fills. Emptied here, it cannot carry the types of one database
    // into the next test.
    reportTypes.clear();
    TProgramSettings::deleteInstance();
}

// The seeded student's school with the extra statements; the page reads everything as it
// is made.
bool TstMainPageStudentHomeData::openPage(const QStringList &extra)
{
    QString error;
    const QStringList script = statements(&error);
    // An empty script means that the fixture has nothing to run; the reason is logged and the
    // caller's QVERIFY stops the test.
    if (script.isEmpty()) {
        qWarning() << error;
        return false;
    }
    // The extra statements come after the fixture's, so they can refer to its rows, such as a
    // class or a level.
    mDatabase = mDatabases.open(script + extra);
    if (!mDatabase.isValid())
        return false;
    mSession->setDatabase(mDatabase);
    TTaskResult result;
    // Both reads must precede the page. Without the report types its statements cannot be set up,
    // as the last rows of failures_data show. The second read is skipped when the first fails, so
    // the message logged is that of the failure.
    if (!TReportData::readDB(result, mDatabase) || !mSession->topicManager()->readDB(result, mDatabase, AppNum, false)) {
        qWarning() << result.fullMessage();
        return false;
    }
    mPage = std::make_unique<TMainPageStudentHome>(mSession.get(), nullptr);
    return true;
}

void TstMainPageStudentHomeData::fullReadOfTheSeededStudent()
{
    QVERIFY(openPage());
    // The constructor has no result to check, so a failed read would only show as a message of the
    // kind "error" among those asked.
    for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked())
        QVERIFY2(asked.kind != QLatin1String("error"), qPrintable(asked.text));
    QCOMPARE(THomeDataDumps::taskList(mPage->courseList()), THomeDataDumps::seededCourses());
    QCOMPARE(THomeDataDumps::taskList(mPage->testList()), THomeDataDumps::seededTests());
    // Just the withdrawn tasks are in these sets. The other tasks came with the lists themselves,
    // although many of them have results too.
    QCOMPARE(THomeDataDumps::sortedNums(mPage->onDemandCourseNums()), QList<int>{CourseWithdrawn});
    QCOMPARE(THomeDataDumps::sortedNums(mPage->onDemandTestNums()), QList<int>{TestWithdrawn});

    // The entries of a test carry their marks; the time slots came with the courses.
    const TCoursePtr test = mPage->testList().findCourse(TestScales);
    QCOMPARE(test->userEntryInfos.size(), 3);
    QCOMPARE(test->userEntryInfos.at(0).totalMarks, 8);
    QCOMPARE(test->userEntryInfos.at(1).totalMarks, 3);
    QVERIFY(test->ALLOW_QUESTION_REVIEW);
    // One course with time slots and one without, so slots given to every course would be noticed
    // as well as missing ones.
    QVERIFY(!mPage->courseList().findCourse(CourseScales)->timeslots.isEmpty());
    QVERIFY(mPage->courseList().findCourse(CourseRhythm)->timeslots.isEmpty());
}

void TstMainPageStudentHomeData::latestActivity()
{
    QVERIFY(openPage());
    // Newest first; 0, 1, 1000 and 1001 ms make 0, 1, 1 and 2 s; the retired topic has no
    // name; the withdrawn course and test are named from the lists they joined.
    const QStringList expected{
        QStringLiteral("2026-03-10 09:00 2 30s topic 0 '' course 1200311 'Grade 1 - Scales Test' #3 1-1 open g0"),
        QStringLiteral("2026-03-09 18:00 3 40s topic 0 '' course 1200301 'Grade 1 - Scales' #2 1-1 open g0"),
        QStringLiteral("2026-03-08 10:10 2 70s topic 0 '' course 1200311 'Grade 1 - Scales Test' #2 1-1 open g1"),
        QStringLiteral("2026-03-06 10:30 2 122s topic 0 '' course 1200311 'Grade 1 - Scales Test' #1 1-3 done g4"),
        QStringLiteral("2026-03-04 12:00 2 15s topic 0 '' course 1200312 'Listening Quiz' #1 1-1 open g0"),
        QStringLiteral("2026-03-02 09:25 3 96s topic 0 '' course 1200301 'Grade 1 - Scales' #1 1-3 done g0"),
        QStringLiteral("2026-02-20 10:00 3 20s topic 0 '' course 1200303 'Ear Training Basics' #1 1-1 open g0"),
        QStringLiteral("2026-02-06 00:00 1 45s topic 990 '' course 0 '' #0 0-0 done g0"),
        QStringLiteral("2026-02-05 00:00 1 2s topic 111 'Key Signatures' course 0 '' #0 0-0 done g0"),
        QStringLiteral("2026-02-04 00:00 1 1s topic 112 'Scales' course 0 '' #0 0-0 done g0"),
        QStringLiteral("2026-02-03 00:00 1 1s topic 111 'Key Signatures' course 0 '' #0 0-0 done g0"),
        QStringLiteral("2026-02-02 00:00 1 0s topic 111 'Key Signatures' course 0 '' #0 0-0 done g0"),
        QStringLiteral("2026-01-20 09:50 2 25s topic 0 '' course 1200314 'Grade 2 - Old Test' #1 1-1 done g4"),
        QStringLiteral("2026-01-15 11:00 3 50s topic 0 '' course 1200304 'Grade 2 - Intervals' #1 1-1 done g0"),
    };
    // Each row is one line of text, so a wrong field, a wrong order and a missing row all show in
    // the same comparison.
    QCOMPARE(THomeDataDumps::activities(mPage->activityList()), expected);
    // Ties the fixture's constant to the fourteen lines above; activityNamesComeFromTheLists
    // relies on it later.
    QCOMPARE(mPage->activityList().size(), ActivityRows);
}

// Twenty rows at most, newest first; at the same time the higher activity type comes first.
void TstMainPageStudentHomeData::activityRowLimitAndOrder()
{
    QStringList extra;
    // Gives one practice row a day from April 2 to April 26, all later than the newest seeded row
    // of March 10. They would fill the limit of twenty even without the seeded rows.
    for (int day = 1; day <= 25; ++day) {
        extra << QStringLiteral("INSERT INTO G_STATS (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, "
                                "TIME_SPENT_MSECS) VALUES (%1, %2, DATEADD(%3 DAY TO DATE '2026-04-01'), 1, 500)")
                     .arg(LevelAKeys1)
                     .arg(UserStella)
                     .arg(day);
    }
    // A course result at the very start of the last practice day.
    extra << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) "
                            "VALUES (1200401, 3, 0)")
          << QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                            "ENTRY_ATTEMPT_NUM, RESULT_DATE, TIME_SPENT_MSECS) VALUES (1200401, 3, 1, 1, "
                            "'2026-04-26 00:00:00', 1000)");
    // The rows have to be in the database before the page is made, because this test calls no
    // reload.
    QVERIFY(openPage(extra));
    const QList<THomeActivity> &rows = mPage->activityList();
    // There are 26 new rows, the 25 practice days and the course result. The twenty newest are the
    // course result and the 19 practice days from April 26 back to April 8, which is why the last
    // row is checked for April 8.
    QCOMPARE(rows.size(), 20);
    QCOMPARE(rows.at(0).statsDate, QDateTime(QDate(2026, 4, 26), QTime(0, 0)));
    QCOMPARE(rows.at(0).activityType, TUserActivityTypeNS::TUserActivityType::Course);
    QCOMPARE(rows.at(0).courseAttemptNum, 3);
    QCOMPARE(rows.at(1).statsDate, QDateTime(QDate(2026, 4, 26), QTime(0, 0)));
    QCOMPARE(rows.at(1).activityType, TUserActivityTypeNS::TUserActivityType::Practise);
    // The 500 ms of the inserted row are rounded up to a whole second.
    QCOMPARE(rows.at(1).timeSpentSeconds, 1);
    // Compares each row with the one before it, so it starts at 1. Equal times are allowed, since
    // the first two rows share the same midnight.
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY2(rows.at(i - 1).statsDate >= rows.at(i).statsDate, qPrintable(QString::number(i)));
    QCOMPARE(rows.last().statsDate, QDateTime(QDate(2026, 4, 8), QTime(0, 0)));
}

// Course and test rows are named from the page's lists: a course the lists do not hold keeps
// an empty name, while practice rows keep their topic names.
void TstMainPageStudentHomeData::activityNamesComeFromTheLists()
{
    QVERIFY(openPage());
    // Takes all courses and tests away from the page. The activity read that follows does not fill
    // the lists again, so it finds no course to name.
    mPage->setTaskLists(TCourseList(), TCourseList(), {}, {});
    TTaskResult result;
    QVERIFY2(mPage->reloadActivities(result), qPrintable(result.fullMessage()));
    QCOMPARE(mPage->activityList().size(), ActivityRows);
    QStringList named;
    for (const THomeActivity &row : mPage->activityList()) {
        // Rows without either name are left out: the course and test rows, whose lists are now
        // empty, and the practice row of topic 990.
        if (!row.courseName.isEmpty() || !row.topicName.isEmpty())
            named << QString::number(row.topicNum) + QLatin1Char(' ') + row.courseName + row.topicName;
    }
    // Of the five practice rows four have a topic name, and they appear newest first as in
    // latestActivity.
    QCOMPARE(named, (QStringList{QStringLiteral("111 Key Signatures"), QStringLiteral("112 Scales"),
                                 QStringLiteral("111 Key Signatures"), QStringLiteral("111 Key Signatures")}));
}

void TstMainPageStudentHomeData::onDemandTasks_data()
{
    QTest::addColumn<bool>("isTest");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("assignedAgain");

    QTest::newRow("course dropped by the next full read") << false << CourseWithdrawn << false;
    QTest::newRow("test dropped by the next full read") << true << TestWithdrawn << false;
    QTest::newRow("course assigned again") << false << CourseWithdrawn << true;
    QTest::newRow("test assigned again") << true << TestWithdrawn << true;
}

// A task that only a result names joins its list and the on-demand set; the next full read
// drops it from both, unless it is offered again, and the next result read brings it back.
void TstMainPageStudentHomeData::onDemandTasks()
{
    QFETCH(bool, isTest);
    QFETCH(int, number);
    QFETCH(bool, assignedAgain);

    QVERIFY(openPage());
    // Asks the page anew at each call, so a use after a reload sees the present list. The return
    // type is spelled out as a reference, because a deduced one would copy the list.
    const auto list = [this, isTest]() -> const TCourseList & {
        return isTest ? mPage->testList() : mPage->courseList();
    };
    const auto onDemand = [this, isTest]() -> const QSet<int> & {
        return isTest ? mPage->onDemandTestNums() : mPage->onDemandCourseNums();
    };
    // The starting point left by the page's own full read: the task is listed, is marked as read
    // on demand and carries its one attempt.
    QVERIFY(list().findCourse(number));
    QCOMPARE(onDemand(), QSet<int>{number});
    QCOMPARE(list().findCourse(number)->userAttempts.size(), 1);

    if (assignedAgain) {
        // Two changes offer the task again: it is no longer hidden, and it is linked to the class
        // that init gave the student.
        QVERIFY(TPackagedTestDatabase::run(mDatabase,
                                           QStringLiteral("UPDATE G_COURSE SET HIDDEN = 0 WHERE COURSE_NUM = %1").arg(number)));
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (%1, %2)")
                           .arg(number)
                           .arg(ClassGrade1)));
    }
    TTaskResult result;
    // Reads only the offered tasks. The on-demand set is empty afterwards in both cases: a dropped
    // task leaves it, and one assigned again is now an ordinary member of the list.
    QVERIFY2(isTest ? mPage->reloadTests(result, 0) : mPage->reloadCourses(result, 0), qPrintable(result.fullMessage()));
    QVERIFY(onDemand().isEmpty());
    QCOMPARE(bool(list().findCourse(number)), assignedAgain);
    // The fixture's count holds for the offered tasks alone, so a task assigned again makes it one
    // more.
    QCOMPARE(list().size(), (isTest ? TestsListed : CoursesListed) + (assignedAgain ? 1 : 0));

    // Has to follow the list read, since results are attached to the tasks in the list. A result
    // whose task is not there makes the page fetch the task and mark it; one that was assigned
    // again is found, and the set stays empty.
    QVERIFY2(isTest ? mPage->reloadTestResults(result) : mPage->reloadCourseResults(result),
             qPrintable(result.fullMessage()));
    QCOMPARE(onDemand(), assignedAgain ? QSet<int>() : QSet<int>{number});
    QVERIFY(list().findCourse(number));
    // Still one attempt, as at the start: the second round of reads must not add the same result
    // twice.
    QCOMPARE(list().findCourse(number)->userAttempts.size(), 1);
}

void TstMainPageStudentHomeData::practiceChoices_data()
{
    QTest::addColumn<bool>("hideEmpty");
    QTest::addColumn<int>("syllabus");
    // The beginning of the argument list as it stands in the statement. The comma at the end
    // closes the last value, so a 1 cannot match the beginning of a longer number.
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("topics");

    // RES_PRAC_TOPIC( application, from, to, user, class, topic, syllabus, hide, ...
    const QString user = QStringLiteral("%1, %2").arg(UserStella).arg(ClassGrade1);
    QTest::newRow("hidden topics, all syllabi")
        << true << 0 << QStringLiteral("( 2, NULL, NULL, %1, 0, 0, 1,").arg(user)
        << QStringList{QStringLiteral("111=Key Signatures"), QStringLiteral("112=Scales"),
                       QStringLiteral("990=Retired Topic")};
    // Showing every topic changes two arguments at once, the topic from 0 to -2 and the hide flag
    // from 1 to 0. Topic 113, which the test gives to the class without any results, then joins
    // the list.
    QTest::newRow("every topic, all syllabi")
        << false << 0 << QStringLiteral("( 2, NULL, NULL, %1, -2, 0, 0,").arg(user)
        << QStringList{QStringLiteral("111=Key Signatures"), QStringLiteral("112=Scales"),
                       QStringLiteral("113=Scale Degrees"), QStringLiteral("990=Retired Topic")};
    // Only one topic is left for this syllabus, so the last part of the test, which chooses
    // another topic, does not run for this row.
    QTest::newRow("hidden topics, second syllabus")
        << true << SyllabusB << QStringLiteral("( 2, NULL, NULL, %1, 0, %2, 1,").arg(user).arg(SyllabusB)
        << QStringList{QStringLiteral("111=Key Signatures")};
}

// The practice grids follow the hide action (topic argument 0 or -2) and the syllabus
// choice (0 for all syllabi); the levels are those of the selected topic.
void TstMainPageStudentHomeData::practiceChoices()
{
    QFETCH(bool, hideEmpty);
    QFETCH(int, syllabus);
    QFETCH(QString, arguments);
    QFETCH(QStringList, topics);

    // A topic of the class without results.
    QVERIFY(openPage({QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE) VALUES (%1, 113, 1)")
                          .arg(ClassGrade1)}));
    Ui::MainPageStudentHome *form = mPage->form();
    {
        // Keeps the action silent while it is set, so the only read that follows is the one
        // started on purpose below. The braces end the blocking before that read.
        const QSignalBlocker blocker(form->actionHideTopicsNoResultsPractise);
        form->actionHideTopicsNoResultsPractise->setChecked(hideEmpty);
    }
    if (syllabus != 0) {
        // Silences the selector itself but not its child widgets. The radio buttons still send
        // their signals, so the selector can follow the button checked below.
        const QSignalBlocker blocker(form->selectSyllabusPractise);
        form->selectSyllabusPractise->singleCombo()->setValueList(
            TIntTextList{{SyllabusA, QStringLiteral("A")}, {SyllabusB, QStringLiteral("B")}}, syllabus);
        const QList<QRadioButton *> radios = form->selectSyllabusPractise->findChildren<QRadioButton *>();
        for (QRadioButton *radio : radios) {
            if (radio->text() == QLatin1String("Single syllabus"))
                radio->setChecked(true);
        }
        // The button is found by its caption. If the caption changed, the loop would check nothing
        // and this comparison would stop the test before it read with the wrong choice.
        QCOMPARE(form->selectSyllabusPractise->mode(), 1);
    }

    // Collects the statements built while run runs.
    const auto collected = [](const std::function<void()> &run) {
        builtStatements.clear();
        // The filter lets the debug messages through and the handler collects them, so both have
        // to be in place before run is called. The list is emptied first to hold the statements of
        // this run alone.
        previousFilter = QLoggingCategory::installFilter(reportsDebugOn);
        const QtMessageHandler previous = qInstallMessageHandler(collectStatements);
        run();
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(reportsDebugOff);
        // The former filter must be back before the next call. Otherwise previousFilter would be
        // set to one of the two filters above, which would then call itself without end.
        QLoggingCategory::installFilter(previousFilter);
    };
    TTaskResult result;
    bool read = false;
    // The helper takes a function without a result, so the outcome leaves through a captured
    // variable and is checked once the handler and the filters are restored.
    collected([&] { read = mPage->reloadPractiseTopics(result); });
    QVERIFY2(read, qPrintable(result.fullMessage()));

    const QString topicStatement = statementOf(QStringLiteral("RES_PRAC_TOPIC("));
    // The procedure's name is put directly before the arguments, so the match covers the call from
    // its first argument to the hide flag.
    QVERIFY2(topicStatement.contains(QStringLiteral("RES_PRAC_TOPIC") + arguments), qPrintable(topicStatement));
    QCOMPARE(gridRows(form->pracTopics), topics);

    // The levels read asks for the selected topic with the same choices.
    const int selected = form->pracTopics->selectedValue();
    // The reload must leave a topic selected, because its number is part of the levels statement
    // expected next.
    QVERIFY(selected != 0);
    const QString levelStatement = statementOf(QStringLiteral("RES_PRAC_DETAILED("));
    QVERIFY2(levelStatement.contains(QStringLiteral("RES_PRAC_DETAILED( 2, NULL, NULL, %1, %2, %3, %4,")
                                         .arg(UserStella)
                                         .arg(ClassGrade1)
                                         .arg(selected)
                                         .arg(syllabus)),
             qPrintable(levelStatement));
    // One levels read for the topics read, however the filling moved the selection.
    QCOMPARE(builtStatements.filter(QStringLiteral("RES_PRAC_DETAILED(")).size(), 1);

    // Choosing another topic reads its levels.
    if (topics.size() < 2)
        return;
    TTableWidget *body = form->pracTopics->bodyTable();
    // Takes row 0, or row 1 if row 0 is the selected one, so the selection really changes.
    // Selecting the current row again would not count as a change and would read nothing. The
    // check above makes sure that there are two rows.
    const int otherRow = body->item(0, 0)->data(Qt::UserRole).toInt() == selected ? 1 : 0;
    const int other = body->item(otherRow, 0)->data(Qt::UserRole).toInt();
    collected([&] { body->selectRow(otherRow); });
    QCOMPARE(form->pracTopics->selectedValue(), other);
    const QStringList levelReads = builtStatements.filter(QStringLiteral("RES_PRAC_DETAILED("));
    // Exactly one statement was built by this selection, as the helper had emptied the list before
    // it.
    QCOMPARE(levelReads.size(), 1);
    QVERIFY2(levelReads.first().contains(QStringLiteral("RES_PRAC_DETAILED( 2, NULL, NULL, %1, %2, %3, %4,")
                                            .arg(UserStella)
                                            .arg(ClassGrade1)
                                            .arg(other)
                                            .arg(syllabus)),
             qPrintable(levelReads.first()));
}

void TstMainPageStudentHomeData::failures_data()
{
    // The breakage is run after the page has been made, so only the reload under test meets it.
    // The column read chooses the reload by how its text begins, message is the page's own text,
    // and detail is a part of the underlying cause.
    QTest::addColumn<QStringList>("breakage");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");

    QTest::newRow("activity procedure missing")
        << QStringList{QStringLiteral("DROP PROCEDURE RES_USER_LATEST_ACTIVITY")} << QStringLiteral("activities")
        << QStringLiteral("Unable to execute activity entries.") << QStringLiteral("RES_USER_LATEST_ACTIVITY");
    QTest::newRow("course list")
        << QStringList{QStringLiteral("DROP VIEW VIEW_USERS_DISTINCT_COURSES")} << QStringLiteral("courses")
        << QStringLiteral("Unable to read all courses.") << QStringLiteral("VIEW_USERS_DISTINCT_COURSES");
    QTest::newRow("course entries")
        << QStringList{QStringLiteral("DROP VIEW VIEW_COURSE_ENTRIES")} << QStringLiteral("courses")
        << QStringLiteral("Unable to fetch course entries.") << QStringLiteral("VIEW_COURSE_ENTRIES");
    QTest::newRow("course results")
        << QStringList{QStringLiteral("DROP PROCEDURE RES_COURSE_ENTRY")} << QStringLiteral("course results")
        << QStringLiteral("Unable to fetch course results.") << QStringLiteral("RES_COURSE_ENTRY");
    // Drops the same view as the course list row. Both lists read from it, and just the message
    // tells which of the two reads failed.
    QTest::newRow("test list")
        << QStringList{QStringLiteral("DROP VIEW VIEW_USERS_DISTINCT_COURSES")} << QStringLiteral("tests")
        << QStringLiteral("Unable to read tests.") << QStringLiteral("VIEW_USERS_DISTINCT_COURSES");
    QTest::newRow("test entries")
        << QStringList{QStringLiteral("DROP PROCEDURE PROC_TEST_ENTRIES_VIEW")} << QStringLiteral("tests")
        << QStringLiteral("Unable to fetch test entries.") << QStringLiteral("PROC_TEST_ENTRIES_VIEW");
    QTest::newRow("test results")
        << QStringList{QStringLiteral("DROP PROCEDURE RES_TEST_ENTRY")} << QStringLiteral("test results")
        << QStringLiteral("Unable to fetch test results.") << QStringLiteral("RES_TEST_ENTRY");
    QTest::newRow("practice topics")
        << QStringList{QStringLiteral("DROP PROCEDURE RES_PRAC_TOPIC")} << QStringLiteral("practice topics")
        << QStringLiteral("Error running practice topics") << QStringLiteral("RES_PRAC_TOPIC");
    // The topics themselves can still be read here. The same call goes on to the levels and fails
    // there, so it must report the levels and not the topics.
    QTest::newRow("practice levels after the topics")
        << QStringList{QStringLiteral("DROP PROCEDURE RES_PRAC_DETAILED")} << QStringLiteral("practice topics")
        << QStringLiteral("Error running practice levels") << QStringLiteral("RES_PRAC_DETAILED");
    // Without the stored report types the statements that need one are not built.
    QTest::newRow("course entries not set up") << QStringList{} << QStringLiteral("courses without types")
                                               << QStringLiteral("Unable to setup course entries.")
                                               << QStringLiteral("Unknown report type 16");
    QTest::newRow("test entries not set up") << QStringList{} << QStringLiteral("tests without types")
                                             << QStringLiteral("Unable to setup test entries.")
                                             << QStringLiteral("Unknown report type 5");
    QTest::newRow("course results not set up") << QStringList{} << QStringLiteral("course results without types")
                                               << QStringLiteral("Unable to setup course results.")
                                               << QStringLiteral("Unknown report type 17");
    QTest::newRow("test results not set up") << QStringList{} << QStringLiteral("test results without types")
                                             << QStringLiteral("Unable to setup test results.")
                                             << QStringLiteral("Unknown report type 11");
}

// Each read fails with its own message over the database's, which moves into the detail.
void TstMainPageStudentHomeData::failures()
{
    QFETCH(QStringList, breakage);
    QFETCH(QString, read);
    QFETCH(QString, message);
    QFETCH(QString, detail);

    QVERIFY(openPage());
    // Kept for the comparison after the failure. It must not be empty, or that comparison would
    // hold even if the grid had been cleared; the same goes for the activity list checked next.
    const QStringList topicRows = gridRows(mPage->form()->pracTopics);
    QVERIFY(!topicRows.isEmpty());
    QVERIFY(!mPage->activityList().isEmpty());
    for (const QString &statement : breakage)
        QVERIFY2(TPackagedTestDatabase::run(mDatabase, statement), qPrintable(statement));
    if (read.endsWith(QLatin1String(" without types")))
        reportTypes.clear();

    TTaskResult result;
    // Starts as true so that a row whose text matches no branch fails at the check below instead
    // of passing without a read.
    bool ok = true;
    // Compares only the beginning, so the rows with the ending " without types" take the same
    // branch as the plain ones. The texts "courses" and "course results" differ at the seventh
    // character, so neither can be taken for the other.
    if (read.startsWith(QLatin1String("activities")))
        ok = mPage->reloadActivities(result);
    else if (read.startsWith(QLatin1String("courses")))
        ok = mPage->reloadCourses(result, 0);
    else if (read.startsWith(QLatin1String("course results")))
        ok = mPage->reloadCourseResults(result);
    else if (read.startsWith(QLatin1String("tests")))
        ok = mPage->reloadTests(result, 0);
    else if (read.startsWith(QLatin1String("test results")))
        ok = mPage->reloadTestResults(result);
    else if (read.startsWith(QLatin1String("practice topics")))
        ok = mPage->reloadPractiseTopics(result);
    QVERIFY(!ok);
    QCOMPARE(result.message(), message);
    // Letter case is ignored, so it does not matter how the database writes the name in its error.
    QVERIFY2(result.detail().contains(detail, Qt::CaseInsensitive), qPrintable(result.detail()));
    QVERIFY(!result.isOk());
    // The practice grids keep what they showed; the activity list was emptied first.
    QCOMPARE(gridRows(mPage->form()->pracTopics), topicRows);
    if (read == QLatin1String("activities"))
        QVERIFY(mPage->activityList().isEmpty());
}

void TstMainPageStudentHomeData::missingCourse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("onDemandCourses");
    QTest::addColumn<int>("onDemandTests");

    using TCourseTypeEnumNS::TCourseType;
    QTest::newRow("course") << int(TCourseType::ctCourse) << CourseWithdrawn << true << QString() << 1 << 0;
    QTest::newRow("test") << int(TCourseType::ctTest) << TestWithdrawn << true << QString() << 0 << 1;
    // The number exists in no row, so the call returns false with the number in its message, and
    // neither the lists nor the sets grow.
    QTest::newRow("number not on file") << int(TCourseType::ctCourse) << 1299999 << false
                                        << QStringLiteral("Course 1299999 is not on file.") << 0 << 0;
    // Returns true although nothing is read: a type other than course or test is no failure.
    QTest::newRow("another type") << int(TCourseType::ctLessons) << CourseWithdrawn << true << QString() << 0 << 0;
}

// The handler reads a missing course or test into its list and on-demand set; any other type
// is left alone.
void TstMainPageStudentHomeData::missingCourse()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(int, onDemandCourses);
    QFETCH(int, onDemandTests);

    QVERIFY(openPage());
    // The page's first read has already brought the withdrawn tasks in. With empty lists and sets
    // the call has to fetch the task, and the sizes below count only what it added.
    mPage->setTaskLists(TCourseList(), TCourseList(), {}, {});
    TTaskResult result;
    QCOMPARE(mPage->missingCourse(result, number, TCourseTypeEnumNS::TCourseType(type)), ok);
    QCOMPARE(result.message(), message);
    QCOMPARE(mPage->onDemandCourseNums().size(), onDemandCourses);
    QCOMPARE(mPage->onDemandTestNums().size(), onDemandTests);
    // The lists started empty, so they must have grown by exactly the tasks that are now in the
    // sets.
    QCOMPARE(mPage->courseList().size(), onDemandCourses);
    QCOMPARE(mPage->testList().size(), onDemandTests);
}

void TstMainPageStudentHomeData::answersForTheHandlerInterface()
{
    QVERIFY(openPage());
    QObject *page = mPage.get();
    // The lookup by name returns an untyped pointer, so the cast is right only if that pointer
    // already is the address of the interface part. This may differ from the address of the page
    // object, hence the comparison with the pointer converted from the page's own type.
    QCOMPARE(static_cast<TCourseList::IMissingCourseHandler *>(page->qt_metacast("TCourseList::IMissingCourseHandler")),
             static_cast<TCourseList::IMissingCourseHandler *>(mPage.get()));
    // For an interface, qobject_cast asks qt_metacast for the declared interface id and not for
    // the class name, so this is a second way in and needs its own check.
    QCOMPARE(qobject_cast<TCourseList::IMissingCourseHandler *>(page),
             static_cast<TCourseList::IMissingCourseHandler *>(mPage.get()));
    QCOMPARE(page->qt_metacast("TMainPageStudentHome"), static_cast<void *>(mPage.get()));
    // Another class name is answered as well, while an unknown one must give null; otherwise casts
    // to unrelated types would seem to succeed.
    QVERIFY(page->qt_metacast("TAdminPage"));
    QVERIFY(!page->qt_metacast("TSomethingElse"));
}

// Provides main with the QApplication that the page's widgets need. The moc output is included
// after it because the test class is declared in this source file.
QTEST_MAIN(TstMainPageStudentHomeData)
#include "tst_main_page_student_home_data.moc"
