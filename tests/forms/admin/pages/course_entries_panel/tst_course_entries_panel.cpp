// The entry panel of the entries page over a course, two tests and a lesson list in a copy of
// the packaged database: what it shows for an empty list of each kind, the plays controls a
// drill's topic allows, a drill's values and packed chord-palette fields, a level drill's
// syllabus, topic and level, a library drill's questions and threads, a test entry's pass
// rules and time limit, the texts of a course that is only shown, and that filling the panel
// never changes an entry.

#include "forms/admin/pages/course_entries_page.h"

#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/topics/lesson.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/html/html_editor.h"
#include "widget/library/content_questions_widget.h"
#include "widget/message/scripted_answers.h"
#include "widget/skin/skinning.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

// Used for the course, group and topic rows as well as for the settings and the topic list, so
// that the page and the fixture speak of the same application.
constexpr int AppNum = 2;
constexpr int CourseNum = 1000501;
// This test gets a time limit but no entries. It therefore serves twice: as the target of a test
// entry in the course, and as an empty list of its own.
constexpr int TimedTestNum = 1000502;
constexpr int ReviewTestNum = 1000503;
constexpr int LessonListNum = 1000504;
constexpr int FixedCourseNum = 1000505;
constexpr int EmptyReviewTestNum = 1000506;
constexpr int EmptyCourseNum = 1000507;
constexpr int LessonListWithEntriesNum = 1000508;
constexpr int ClearedCourseNum = 1000509;
// A course number below 1 makes the page show the course without letting it be edited, even though
// CAN_DELETE is not set for it.
constexpr int NegativeCourseNum = -3;
// No row is inserted for this lesson, so it has to come with the packaged database. It must also
// not be the first lesson in the box, or the fallback to the first row could not be told from a
// correct selection.
constexpr int ListedLessonNum = 2;
// This number and the next are referred to by entries while the fixture inserts nothing under
// them. They stand for a lesson and a test that are not on file.
constexpr int MissingLessonNum = 99999;
constexpr int MissingTestNum = 999999;
// The numbers named Own are inserted by fixtureRows, while the syllabus, topic and level numbers
// from SyllabusNum on are expected in the packaged database.
constexpr int OwnTopicNum = 1000601;
constexpr int OwnLevelNum = 1000610;
constexpr int OwnSyllabusNum = 1000400;
constexpr int OwnSyllabusLevelNum = 1000620;
constexpr int SyllabusNum = 47;
constexpr int KeysTopicNum = 111;
constexpr int KeysLevelNum = 111001;
constexpr int ScalesTopicNum = 112;
constexpr int ScalesLevelNum = 112001;
// Custom chords, starting key shown, modulations entered, direct modulations not allowed,
// pivot modulations allowed; a bit above the five fields that the panel ignores.
constexpr int PackedChords = 6 | (2 << 4) | (3 << 8) | (1 << 12) | (2 << 16) | (1 << 20);

// Entry numbers of the main course, from 1 to 12. They also appear in the titles, as insertEntry
// names each entry 'Entry' and its number, so Welcome is 'Entry 1'. Inserting a new name in the
// middle shifts the later numbers and titles.
enum CourseEntry {
    Welcome = 1,
    KeysDrill,
    ScalesDrill,
    OwnTopicDrill,
    OwnTopicSecondPlays,
    ThreadedLibrary,
    EmptyLibrary,
    LessonEntry,
    TimedTestEntry,
    MissingTestEntry,
    NoLevelDrill,
    OwnSyllabusDrill
};

// Entry numbers count per course, so these start at 1 again and mean something only together with
// ReviewTestNum.
enum ReviewEntry { ReviewLibrary = 1, ReviewLevel };

// Type 0 makes a course, 1 a test and 2 a lesson list. Extra columns and values have to be passed
// together and in the same order.
QString insertCourse(int courseNum, int type, const QString &columns = QString(), const QString &values = QString())
{
    // The arg calls fill the markers by number, not by position: course %1 in both places, type
    // %2, columns %3, values %4, application %5. For the timed test this gives "(1000502, 'Course
    // 1000502', 1, 2, 600)". As the application goes in after the values, these must not contain a
    // percent marker.
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, APP_NUM%3) VALUES "
                          "(%1, 'Course %1', %2, %5%4)")
        .arg(courseNum)
        .arg(type)
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values)
        .arg(AppNum);
}

QString insertEntry(int courseNum, int entryNum, TEntryType type, const QString &columns = QString(),
                    const QString &values = QString())
{
    // ENTRY_TITLE_IS_AUTO is stored as 0, so entries start with a title of their own and the
    // default box unchecked. The title tests need that starting point.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, "
                          "ENTRY_TITLE_IS_AUTO%4) VALUES (%1, %2, %3, 'Entry %2', 0%5)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(int(type))
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

QString insertDrill(int courseNum, int entryNum, const QString &columns, const QString &values)
{
    // Columns are required here, because a comma precedes them in the text. Passing both texts to
    // one arg call replaces them in a single pass, so neither is searched for markers of the
    // other.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, %3) VALUES (%1, %2, %4)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(columns, values);
}

QString insertQuestion(int courseNum, int entryNum, int seqNum, int questionNum, const QString &tag)
{
    // The tag is put between quotes as it stands, so a tag with an apostrophe would break the
    // statement.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM, "
                          "THREAD_TAG) VALUES (%1, %2, %3, %4, '%5')")
        .arg(courseNum)
        .arg(entryNum)
        .arg(seqNum)
        .arg(questionNum)
        .arg(tag);
}

QStringList fixtureRows()
{
    // Value lists are matched to these names by position. For the keys drill "%1, 7, 3, 4, 0, 1,
    // 2, 1, 0, 1" means level 111001, 7 questions, 3 marks, 4 plays, no second plays, pause
    // allowed, marking 2, mixer 1, no chord selection and percentages in use. Adding a name here
    // means adding a value to each drill that uses the list.
    const QString levelDrill = QStringLiteral("LEVEL_DEF_NUM, QUESTIONS, MARKS_PER_QUESTION, PLAYS, PLAYS_2, "
                                              "ALLOW_PLAY_PAUSE, MARKING_METHOD, MIXER_AVAILABLE, "
                                              "FIGURED_CHORDS_SELECTION_TYPE, USE_ASSESSMENT_PERCENTAGES");
    // The threaded drill's "2, 1, 9, 1, 1, 2, %1, 1, 0, 0" reads as 2 questions, 1 mark, 9 plays,
    // pause allowed, marking 1, mixer 2, the packed chords, threading 1, no automatic play and no
    // percentages.
    const QString libraryDrill = QStringLiteral("QUESTIONS, MARKS_PER_QUESTION, PLAYS, ALLOW_PLAY_PAUSE, MARKING_METHOD, "
                                                "MIXER_AVAILABLE, FIGURED_CHORDS_SELECTION_TYPE, THREADING_ACTION, "
                                                "PLAY_AUTOMATICALLY, USE_ASSESSMENT_PERCENTAGES");
    // The expected values in the _data functions repeat numbers from these rows, so a change here
    // needs the matching change there. Own topics, levels and the syllabus come before the courses
    // whose drills refer to them, and an entry comes before its drill and questions.
    return {
        // The school's own topic, with a second plays count, in a group of the application.
        QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC, REPLAYS, "
                       "REPLAYS_2, DEFAULT_MARKS) VALUES (%1, 'Zebra songs', 'Zebra songs', 1, 1, 1, 7)")
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, "
                       "GROUP_INDEX) VALUES (%1, 8, 'Own topics', 'Own topics', 1, 80)")
            .arg(AppNum),
        QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (%1, 8, %2, 10)")
            .arg(AppNum)
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                       "(%1, %2, %3, 1, 'Zebra level one')")
            .arg(OwnLevelNum)
            .arg(SyllabusNum)
            .arg(OwnTopicNum),
        // A syllabus of the school's, listed before the supplied one.
        QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) SELECT %1, "
                       "'Aardvark syllabus', DRILL_OPTIONS_NUM FROM G_SYLLABUS WHERE SYLLABUS_NUM = %2")
            .arg(OwnSyllabusNum)
            .arg(SyllabusNum),
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                       "(%1, %2, %3, 1, 'Aardvark scales')")
            .arg(OwnSyllabusLevelNum)
            .arg(OwnSyllabusNum)
            .arg(ScalesTopicNum),

        insertCourse(CourseNum, 0),
        insertEntry(CourseNum, Welcome, TEntryType::cetDisplay, QStringLiteral("DISPLAY_DESC"),
                    QStringLiteral("'Welcome to <b>the course</b>'")),
        insertEntry(CourseNum, KeysDrill, TEntryType::cetDrillLevel),
        insertDrill(CourseNum, KeysDrill, levelDrill, QStringLiteral("%1, 7, 3, 4, 0, 1, 2, 1, 0, 1").arg(KeysLevelNum)),
        insertEntry(CourseNum, ScalesDrill, TEntryType::cetDrillLevel),
        insertDrill(CourseNum, ScalesDrill, levelDrill, QStringLiteral("%1, 1, 1, 6, 0, 1, 0, 0, 5, 0").arg(ScalesLevelNum)),
        insertEntry(CourseNum, OwnTopicDrill, TEntryType::cetDrillLevel),
        insertDrill(CourseNum, OwnTopicDrill, levelDrill, QStringLiteral("%1, 1, 1, 2, 0, 1, 0, 0, 5, 0").arg(OwnLevelNum)),
        insertEntry(CourseNum, OwnTopicSecondPlays, TEntryType::cetDrillLevel),
        insertDrill(CourseNum, OwnTopicSecondPlays, levelDrill,
                    QStringLiteral("%1, 1, 1, 2, 5, 0, 0, 0, 5, 0").arg(OwnLevelNum)),
        insertEntry(CourseNum, ThreadedLibrary, TEntryType::cetDrillLibrary),
        insertDrill(CourseNum, ThreadedLibrary, libraryDrill,
                    QStringLiteral("2, 1, 9, 1, 1, 2, %1, 1, 0, 0").arg(PackedChords)),
        insertQuestion(CourseNum, ThreadedLibrary, 1, 20, QStringLiteral("A")),
        insertQuestion(CourseNum, ThreadedLibrary, 2, 21, QString()),
        insertQuestion(CourseNum, ThreadedLibrary, 3, 22, QStringLiteral("A")),
        insertEntry(CourseNum, EmptyLibrary, TEntryType::cetDrillLibrary),
        insertDrill(CourseNum, EmptyLibrary, libraryDrill, QStringLiteral("1, 1, 3, 0, 0, 7, 4, 0, 1, 0")),
        insertEntry(CourseNum, LessonEntry, TEntryType::cetLesson, QStringLiteral("LESSON_NUM"), QStringLiteral("77")),
        insertEntry(CourseNum, TimedTestEntry, TEntryType::cetTest,
                    QStringLiteral("TEST_NUM, TEST_PASS_REQUIRED, TEST_PASS_PERCENTAGE, TEST_USE_MAX_ATTEMPTS, "
                                   "TEST_MAX_ATTEMPTS"),
                    QStringLiteral("%1, 1, 65, 1, 4").arg(TimedTestNum)),
        insertEntry(CourseNum, MissingTestEntry, TEntryType::cetTest, QStringLiteral("TEST_NUM"),
                    QString::number(MissingTestNum)),
        insertEntry(CourseNum, NoLevelDrill, TEntryType::cetDrillLevel),
        insertDrill(CourseNum, NoLevelDrill, QStringLiteral("QUESTIONS"), QStringLiteral("1")),
        insertEntry(CourseNum, OwnSyllabusDrill, TEntryType::cetDrillLevel),
        insertDrill(CourseNum, OwnSyllabusDrill, QStringLiteral("LEVEL_DEF_NUM"), QString::number(OwnSyllabusLevelNum)),

        insertCourse(TimedTestNum, 1, QStringLiteral("TIME_LIMIT"), QStringLiteral("600")),
        insertCourse(ReviewTestNum, 1, QStringLiteral("ALLOW_QUESTION_REVIEW"), QStringLiteral("1")),
        insertEntry(ReviewTestNum, ReviewLibrary, TEntryType::cetDrillLibrary),
        insertDrill(ReviewTestNum, ReviewLibrary, libraryDrill, QStringLiteral("1, 4, 3, 0, 0, 0, 5, 0, 1, 1")),
        insertQuestion(ReviewTestNum, ReviewLibrary, 1, 30, QStringLiteral("North")),
        insertQuestion(ReviewTestNum, ReviewLibrary, 2, 31, QStringLiteral("South")),
        insertEntry(ReviewTestNum, ReviewLevel, TEntryType::cetDrillLevel),
        insertDrill(ReviewTestNum, ReviewLevel, levelDrill, QStringLiteral("%1, 2, 6, 3, 0, 0, 0, 0, 5, 0").arg(KeysLevelNum)),
        insertCourse(LessonListNum, 2),
        insertCourse(FixedCourseNum, 0, QStringLiteral("CAN_DELETE"), QStringLiteral("0")),
        insertEntry(FixedCourseNum, 1, TEntryType::cetDrillLibrary),
        insertDrill(FixedCourseNum, 1, QStringLiteral("QUESTIONS"), QStringLiteral("1")),
        insertQuestion(FixedCourseNum, 1, 1, 20, QString()),
        insertCourse(EmptyReviewTestNum, 1, QStringLiteral("ALLOW_QUESTION_REVIEW"), QStringLiteral("1")),
        insertCourse(EmptyCourseNum, 0),
        insertCourse(ClearedCourseNum, 0),
        insertEntry(ClearedCourseNum, 1, TEntryType::cetDisplay),
        insertEntry(ClearedCourseNum, 2, TEntryType::cetDisplay),
        insertCourse(NegativeCourseNum, 0),
        insertEntry(NegativeCourseNum, 1, TEntryType::cetDrillLibrary),
        insertDrill(NegativeCourseNum, 1, QStringLiteral("QUESTIONS"), QStringLiteral("1")),
        insertQuestion(NegativeCourseNum, 1, 1, 20, QString()),
        insertCourse(LessonListWithEntriesNum, 2),
        insertEntry(LessonListWithEntriesNum, 1, TEntryType::cetLesson, QStringLiteral("LESSON_NUM"),
                    QString::number(ListedLessonNum)),
        insertEntry(LessonListWithEntriesNum, 2, TEntryType::cetLesson, QStringLiteral("LESSON_NUM"),
                    QString::number(MissingLessonNum)),
    };
}

// Finds a descendant by type and name. Asking for QWidget matches a widget of whatever class,
// which is enough for checks on hidden and enabled states.
template<typename T>
T *child(const QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    // Callers use the result directly, so the warning is what tells which name was wrong when a
    // widget has been renamed or has another type.
    if (!found)
        qWarning() << "no widget" << name;
    return found;
}

QString stackPage(const QWidget &page, const char *stackName)
{
    const auto *stack = child<QStackedWidget>(page, stackName);
    // Without a stack or a current page the result is an empty name, so the comparison with the
    // expected page fails with a readable message.
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
}

// Gives the type of the checked button, -1 when none is checked and -2 when several are. Comparing
// the result with one type thus also proves that the other buttons are off.
int checkedTypeId(const QWidget &page)
{
    // Pairs each button name with the type it stands for, so the result can be compared with the
    // type stored in an entry.
    const std::pair<const char *, TEntryType> buttons[] = {
        {"entryTypeDisplay", TEntryType::cetDisplay},     {"entryTypeDrillLevel", TEntryType::cetDrillLevel},
        {"entryTypeDrillLibrary", TEntryType::cetDrillLibrary}, {"entryTypeLesson", TEntryType::cetLesson},
        {"entryTypeTest", TEntryType::cetTest}};
    int checked = -1;
    // The first checked button replaces -1 by its type. A second finds another value there and
    // sets -2, and a third leaves it at -2, so the order of the buttons does not matter.
    for (const auto &[name, type] : buttons) {
        if (child<QRadioButton>(page, name)->isChecked())
            checked = checked == -1 ? int(type) : -2;
    }
    return checked;
}

} // namespace

class TstCourseEntriesPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // Test functions with a _data partner run once per row of its table. They share the session
    // and the database, so a test that changes stored rows should use a course that no other test
    // reads.
    void emptyListShowsTheDefaultEntry_data();
    void emptyListShowsTheDefaultEntry();
    void playsFollowTheTopic_data();
    void playsFollowTheTopic();
    void drillValuesAreShown_data();
    void drillValuesAreShown();
    void levelDrillShowsItsSources_data();
    void levelDrillShowsItsSources();
    void libraryDrillShowsItsQuestions_data();
    void libraryDrillShowsItsQuestions();
    void testEntryShowsItsRules_data();
    void testEntryShowsItsRules();
    void textAndLessonEntries();
    void lessonListEntries_data();
    void lessonListEntries();
    void typeButtonsFollowQuestionReview_data();
    void typeButtonsFollowQuestionReview();
    void shownOnlyCourseOffersViews_data();
    void shownOnlyCourseOffersViews();
    void useDefaultGivesTheAutomaticTitle_data();
    void useDefaultGivesTheAutomaticTitle();
    void topicGivesItsDefaultMarks_data();
    void topicGivesItsDefaultMarks();
    void clearedResultsReReadTheList();
    void transpositionsNeedTheOptionsTable_data();
    void transpositionsNeedTheOptionsTable();
    void typeButtonsTakeTheTypeColours();
    void fillingChangesNoEntry_data();
    void fillingChangesNoEntry();
    void valuesNotInTheListsAreKept();
    void labelColumnsLineUpWhenShown();

private:
    // With entry 0 the page stays on whatever it shows after opening, while a positive number has
    // to end up as the current entry.
    std::unique_ptr<TCourseEntriesPage> openPage(int courseNum, int entryNum = 0);

    // Destruction runs from the last member to the first: the session, then the connection, then
    // the databases behind it. Moving the session up would let it outlive what it reads from.
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstCourseEntriesPanel::initTestCase()
{
    // Fixes number formatting for the run, so that texts compared with literals do not depend on
    // the language of the machine.
    QLocale::setDefault(QLocale::c());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
    // The colour table is built before any page is opened, as typeButtonsTakeTheTypeColours
    // compares the buttons with the colours of the skin.
    TSkinning::buildColorTable(AppNum);
    QVERIFY(mDatabases.isValid());
    // Opened once and shared by the tests, except for transpositionsNeedTheOptionsTable, which
    // opens a database of its own.
    mDatabase = mDatabases.open(fixtureRows());
    QVERIFY(mDatabase.isOpen());
    // Made after the settings are published, so the session starts with the application number and
    // the local database setting already in place.
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    // The course list must be loaded for the time limit test, which looks the timed test up in it
    // and compares the page's label with it.
    QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));
    TTaskResult result;
    // Lessons are kept in a single shared instance apart from the session, so they need a read of
    // their own. The lesson box is filled from the stored lessons, and lessonListEntries expects
    // more than one.
    QVERIFY2(TLessonData::instance()->readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void TstCourseEntriesPanel::cleanup()
{
    // Runs after each row, whether it passed or failed. openPage leaves its queue in place, so
    // this is where it ends.
    TScriptedAnswers::clear();
}

// Null means that the page raised a message while opening or did not move to the wanted entry. In
// both cases the reason is logged, because callers just check the pointer.
std::unique_ptr<TCourseEntriesPage> TstCourseEntriesPanel::openPage(int courseNum, int entryNum)
{
    // Started before the construction, since reading the course can already raise a message. The
    // queue stays in place after a successful return, so messages during the test itself meet it
    // too.
    TScriptedAnswers::startQueue();
    auto page = std::make_unique<TCourseEntriesPage>(23, mSession.get(), nullptr, courseNum);
    if (!TScriptedAnswers::queueProblems().isEmpty()) {
        qWarning().noquote() << TScriptedAnswers::queueProblems();
        return nullptr;
    }
    if (entryNum > 0) {
        // Selects the entry by reading the list again, which is the route the page itself offers
        // for showing a given entry, so the panel is filled completely.
        page->reloadEntryList(entryNum);
        // The current entry is checked, because a number that is not in the course would otherwise
        // let a test examine some other entry.
        if (page->entryNum() != entryNum) {
            qWarning() << "entry" << entryNum << "not shown";
            return nullptr;
        }
    }
    return page;
}

void TstCourseEntriesPanel::emptyListShowsTheDefaultEntry_data()
{
    QTest::addColumn<int>("courseNum");
    // The kind of entry expected in an empty list depends on the list: a level drill in a test, a
    // library drill in a test with question review, a text in a course, a lesson in a lesson list.
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("paramsPage");
    QTest::addColumn<bool>("typesHidden");
    QTest::addColumn<bool>("markingHidden");
    QTest::addColumn<bool>("threadHidden");
    QTest::addColumn<QString>("resultsText");

    const QString testText = QStringLiteral("This test has results recorded against it.");
    // The timed test has a course row but no entries, so it counts as an empty list even though an
    // entry of the main course points to it.
    QTest::newRow("test") << TimedTestNum << int(TEntryType::cetDrillLevel) << QStringLiteral("entryParamDrill") << false
                          << false << false << testText;
    // With question review allowed the default changes from a level drill to a library drill, in
    // line with the level drill button being disabled for such tests.
    QTest::newRow("test with question review") << EmptyReviewTestNum << int(TEntryType::cetDrillLibrary)
                                               << QStringLiteral("entryParamDrill") << false << false << false
                                               << testText;
    QTest::newRow("course") << EmptyCourseNum << int(TEntryType::cetDisplay) << QStringLiteral("entryParamText")
                            << false << true << true << QStringLiteral("This course has results recorded against it.");
    // In a lesson list the type buttons are hidden as well, since its entries are all lessons.
    QTest::newRow("lesson list") << LessonListNum << int(TEntryType::cetLesson) << QStringLiteral("entryParamLesson")
                                 << true << true << true << QStringLiteral("This entry has results recorded against it.");
}

// With no entries the panel shows an entry of the kind a new one gets, disabled, and the
// controls the kind of list offers.
void TstCourseEntriesPanel::emptyListShowsTheDefaultEntry()
{
    QFETCH(int, courseNum);
    QFETCH(int, typeId);
    QFETCH(QString, paramsPage);
    QFETCH(bool, typesHidden);
    QFETCH(bool, markingHidden);
    QFETCH(bool, threadHidden);
    QFETCH(QString, resultsText);

    const auto page = openPage(courseNum);
    QVERIFY(page);
    // Makes sure the list is really empty, so that what follows describes the default entry and
    // not a stored one.
    QVERIFY(page->entries().isEmpty());
    QCOMPARE(page->entryNum(), 0);
    // A default entry is shown although the entry number is 0: the type button and the stack page
    // below belong to an entry that is not in the list.
    QCOMPARE(checkedTypeId(*page), typeId);
    QCOMPARE(stackPage(*page, "entryParamsStack"), paramsPage);
    QVERIFY(!child<QWidget>(*page, "entryDetailsOuterBox")->isEnabled());
    // isHidden is used because the page is never shown here. isVisible would be false for all
    // widgets, while isHidden tells whether this one was hidden on its own account.
    QCOMPARE(child<QWidget>(*page, "entryTypeTitleGroup")->isHidden(), typesHidden);
    QCOMPARE(child<QWidget>(*page, "markingMethod")->isHidden(), markingHidden);
    QCOMPARE(child<QWidget>(*page, "marksPerQuestion")->isHidden(), markingHidden);
    QCOMPARE(child<QWidget>(*page, "libraryThreadTag")->isHidden(), threadHidden);
    QCOMPARE(child<QWidget>(*page, "threadingGroup")->isHidden(), threadHidden);
    QCOMPARE(child<TContentQuestionsWidget>(*page, "libraryQuestions")
                 ->isColumnHidden(TContentQuestionsWidget::ThreadColumn),
             threadHidden);
    QVERIFY(child<TContentQuestionsWidget>(*page, "libraryQuestions")
                ->isColumnHidden(TContentQuestionsWidget::LockedColumn));
    // No one is signed in: no favourites to show.
    QVERIFY(child<TContentQuestionsWidget>(*page, "libraryQuestions")
                ->isColumnHidden(TContentQuestionsWidget::FavoriteColumn));
    QCOMPARE(child<QLabel>(*page, "entryHasResults")->text(), resultsText);
    // Both kinds of test lack thresholds and offer neither lessons nor tests as entries, with or
    // without question review.
    if (courseNum == TimedTestNum || courseNum == EmptyReviewTestNum) {
        QVERIFY(child<QWidget>(*page, "thresholdBox")->isHidden());
        QVERIFY(child<QWidget>(*page, "entryTypeLesson")->isHidden());
        QVERIFY(child<QWidget>(*page, "entryTypeTest")->isHidden());
    }
}

void TstCourseEntriesPanel::playsFollowTheTopic_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("playsApply");
    QTest::addColumn<QString>("playsText");
    QTest::addColumn<bool>("secondPlays");
    QTest::addColumn<int>("secondPlaysValue");
    QTest::addColumn<bool>("pauseEnabled");
    QTest::addColumn<bool>("pauseChecked");

    // Topic 111 has no replays; 112 has, but is supplied and offers no pause; the school's
    // topic has replays and a second count.
    QTest::newRow("topic without replays") << int(KeysDrill) << false << QStringLiteral("NA") << false << 0 << false
                                           << false;
    // The stored drill allows pausing, but the supplied topic offers none, so the box is expected
    // both disabled and unchecked. Plays are taken from the drill, here 6.
    QTest::newRow("supplied topic") << int(ScalesDrill) << true << QStringLiteral("6") << false << 0 << false << false;
    QTest::newRow("own topic, second count 0") << int(OwnTopicDrill) << true << QStringLiteral("2") << true << 3 << true
                                               << true;
    // Differs from the row above in two stored values: the second count of 5 is shown as it is,
    // where a stored 0 appears as 3, and pausing is not allowed, so the box is enabled but
    // unchecked.
    QTest::newRow("own topic, second count 5") << int(OwnTopicSecondPlays) << true << QStringLiteral("2") << true << 5
                                               << true << false;
    // A library drill has no topic to restrict it, so its stored 9 plays and its pause setting are
    // shown, and there is no second count.
    QTest::newRow("library drill") << int(ThreadedLibrary) << true << QStringLiteral("9") << false << 0 << true << true;
}

void TstCourseEntriesPanel::playsFollowTheTopic()
{
    QFETCH(int, entryNum);
    QFETCH(bool, playsApply);
    QFETCH(QString, playsText);
    QFETCH(bool, secondPlays);
    QFETCH(int, secondPlaysValue);
    QFETCH(bool, pauseEnabled);
    QFETCH(bool, pauseChecked);

    const auto page = openPage(CourseNum, entryNum);
    QVERIFY(page);
    // The page's own answers are checked as well as the widgets, so a failure shows whether the
    // rule or the display of it is wrong.
    QCOMPARE(page->playsApply(), playsApply);
    QCOMPARE(page->secondPlaysApply(), secondPlays);
    // The text is compared, not the value, because a drill whose topic has no replays shows "NA"
    // in the box: the keys drill stores 4 plays, which must not appear.
    const auto *plays = child<QSpinBox>(*page, "plays");
    QCOMPARE(plays->isEnabled(), playsApply);
    QCOMPARE(plays->text(), playsText);
    QCOMPARE(child<QSpinBox>(*page, "plays2")->isHidden(), !secondPlays);
    QCOMPARE(child<QLabel>(*page, "plays2Label")->isHidden(), !secondPlays);
    // Rows without a second count carry 0 just to fill the column. The value of the hidden box is
    // not checked.
    if (secondPlays)
        QCOMPARE(child<QSpinBox>(*page, "plays2")->value(), secondPlaysValue);
    QCOMPARE(child<QCheckBox>(*page, "allowPlayPause")->isEnabled(), pauseEnabled);
    QCOMPARE(child<QCheckBox>(*page, "allowPlayPause")->isChecked(), pauseChecked);
}

void TstCourseEntriesPanel::drillValuesAreShown_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("marks");
    QTest::addColumn<bool>("marksEnabled");
    QTest::addColumn<int>("marking");
    QTest::addColumn<int>("mixer");
    QTest::addColumn<bool>("volumeEnabled");
    // The five chord fields in the order of their boxes, from the lowest bits of the stored number
    // upwards. A field is -1 when its box offers no such value.
    QTest::addColumn<QList<int>>("figured");
    QTest::addColumn<bool>("percentages");
    QTest::addColumn<QString>("drillPage");
    QTest::addColumn<bool>("libraryOnly");
    QTest::addColumn<bool>("playAutomatically");

    // The keys drill stores percentages, so this is the row where the percentage button starts out
    // enabled. Marks are shown but cannot be edited, as this is a course and not a test.
    QTest::newRow("level drill of a course") << CourseNum << int(KeysDrill) << 7 << 3 << false << 2 << 1 << true
                                             << QList<int>{0, 0, 0, 0, 0} << true
                                             << QStringLiteral("drillParamLevel") << false << true;
    // Each field takes four bits. The stored 1184550 is 0x121326, read from the right as 6, 2, 3,
    // 1 and 2, which are the five expected values. The leading 1 lies above them and must not
    // disturb them.
    QTest::newRow("packed chord fields") << CourseNum << int(ThreadedLibrary) << 2 << 1 << false << 1 << 2 << true
                                         << QList<int>{6, 2, 3, 1, 2} << false
                                         << QStringLiteral("drillParamLibrary") << true << false;
    // Values no list holds select no row.
    QTest::newRow("unlisted values") << CourseNum << int(EmptyLibrary) << 1 << 1 << false << 0 << -1 << false
                                     << QList<int>{-1, 0, 0, 0, 0} << false
                                     << QStringLiteral("drillParamLibrary") << true << true;
    // A test gives marks and has no thresholds.
    QTest::newRow("library drill of a test") << ReviewTestNum << int(ReviewLibrary) << 1 << 4 << true << 0 << 0 << false
                                             << QList<int>{5, 0, 0, 0, 0} << false
                                             << QStringLiteral("drillParamLibrary") << true << true;
    // The same level as the first row, now in a test: marks become editable, and mixer 0 disables
    // the volume box. Automatic play is expected checked for a level drill, although the box
    // cannot be changed there.
    QTest::newRow("level drill of a test") << ReviewTestNum << int(ReviewLevel) << 2 << 6 << true << 0 << 0 << false
                                           << QList<int>{5, 0, 0, 0, 0} << false
                                           << QStringLiteral("drillParamLevel") << false << true;
}

void TstCourseEntriesPanel::drillValuesAreShown()
{
    QFETCH(int, courseNum);
    QFETCH(int, entryNum);
    QFETCH(int, questions);
    QFETCH(int, marks);
    QFETCH(bool, marksEnabled);
    QFETCH(int, marking);
    QFETCH(int, mixer);
    QFETCH(bool, volumeEnabled);
    QFETCH(QList<int>, figured);
    QFETCH(bool, percentages);
    QFETCH(QString, drillPage);
    QFETCH(bool, libraryOnly);
    QFETCH(bool, playAutomatically);

    const auto page = openPage(courseNum, entryNum);
    QVERIFY(page);
    // Level and library drills share the outer drill page and differ in the inner stack, so both
    // stacks are checked.
    QCOMPARE(stackPage(*page, "entryParamsStack"), QStringLiteral("entryParamDrill"));
    QCOMPARE(stackPage(*page, "drillParamStack"), drillPage);
    QCOMPARE(child<QSpinBox>(*page, "questions")->value(), questions);
    QCOMPARE(child<QSpinBox>(*page, "marksPerQuestion")->value(), marks);
    QCOMPARE(child<QSpinBox>(*page, "marksPerQuestion")->isEnabled(), marksEnabled);
    // The -1 is returned when no row is current, which keeps "nothing selected" apart from a
    // stored value of 0.
    QCOMPARE(child<TComboBox>(*page, "markingMethod")->currentValue(-1), marking);
    // For the empty library drill 7 is stored, which is not in the list, so -1 is expected here.
    // The stored value itself is checked in valuesNotInTheListsAreKept.
    QCOMPARE(child<TComboBox>(*page, "mixerAvailable")->currentValue(-1), mixer);
    // The volume box follows the mixer choice: enabled for 1 and 2 in these rows, disabled for 0
    // and when no choice is selected.
    QCOMPARE(child<QSpinBox>(*page, "mixerMinVolume")->isEnabled(), volumeEnabled);
    QList<int> shownFigured;
    // The names must stay in this order, as the values are compared by position with the unpacked
    // fields. For the empty library drill the stored 4 gives -1 for the first box, while the other
    // four fields are 0.
    for (const char *name :
         {"comboFiguredChords", "figuredStartingKey", "figuredModulations", "figuredDirectAllowed", "figuredPivotAllowed"})
        shownFigured << child<TComboBox>(*page, name)->currentValue(-1);
    QCOMPARE(shownFigured, figured);
    QCOMPARE(child<QRadioButton>(*page, "useAssessmentPercentagesTrue")->isChecked(), percentages);
    // Both buttons are checked for their state, so a pair with neither or both selected does not
    // pass.
    QCOMPARE(child<QRadioButton>(*page, "useAssessmentPercentagesFalse")->isChecked(), !percentages);
    QCOMPARE(child<QPushButton>(*page, "setEntryDrillPercentageParams")->isEnabled(), percentages);
    QCOMPARE(child<QCheckBox>(*page, "playAutomatically")->isChecked(), playAutomatically);
    // Automatic play, threading and transposing belong to library drills. For a level drill they
    // stay on the page but are disabled.
    QCOMPARE(child<QCheckBox>(*page, "playAutomatically")->isEnabled(), libraryOnly);
    QCOMPARE(child<QWidget>(*page, "threadingGroup")->isEnabled(), libraryOnly);
    QCOMPARE(child<QWidget>(*page, "transposeGroup")->isEnabled(), libraryOnly);
    const TCourseEntryDrillPtr drill = page->entries().at(page->entries().indexOfEntry(entryNum))->drill();
    // The expected text is built from the drill's own options in the way the page stores them, so
    // the test follows the wording of toText and does not repeat it.
    Transpose::StoredOptions stored;
    stored.transposeOriginal = drill->entryOptions.transposeOriginal;
    stored.transposeList = drill->entryOptions.transposeList;
    QCOMPARE(child<QLabel>(*page, "transpositionsCount")->text(),
             libraryOnly ? stored.toText() : QStringLiteral("Not applicable"));

    // Choosing "Percentage" offers its settings, "None" takes them away.
    child<QRadioButton>(*page, "useAssessmentPercentagesTrue")->click();
    QVERIFY(child<QPushButton>(*page, "setEntryDrillPercentageParams")->isEnabled());
    // These clicks come last because they change the page's state that the comparisons above rely
    // on.
    child<QRadioButton>(*page, "useAssessmentPercentagesFalse")->click();
    QVERIFY(!child<QPushButton>(*page, "setEntryDrillPercentageParams")->isEnabled());
}

void TstCourseEntriesPanel::levelDrillShowsItsSources_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("syllabusNum");
    // A topic or level of 0 in a row means that the first one in the box is expected, not a number
    // 0.
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("levelNum");

    QTest::newRow("supplied topic") << int(KeysDrill) << SyllabusNum << KeysTopicNum << KeysLevelNum;
    QTest::newRow("own topic") << int(OwnTopicDrill) << SyllabusNum << OwnTopicNum << OwnLevelNum;
    // Scales exist in both syllabi here. The level number decides which syllabus is shown, as the
    // topic number 112 alone would not tell them apart.
    QTest::newRow("own syllabus") << int(OwnSyllabusDrill) << OwnSyllabusNum << ScalesTopicNum << OwnSyllabusLevelNum;
    // Without a level the default class's syllabus is shown, with its first topic and level.
    QTest::newRow("no level") << int(NoLevelDrill) << SyllabusNum << 0 << 0;
}

void TstCourseEntriesPanel::levelDrillShowsItsSources()
{
    QFETCH(int, entryNum);
    QFETCH(int, syllabusNum);
    QFETCH(int, topicNum);
    QFETCH(int, levelNum);

    const auto page = openPage(CourseNum, entryNum);
    QVERIFY(page);
    // The three boxes depend on each other: the syllabus limits the topics, and the topic limits
    // the levels. The drill stores just the level, so the page has to work back from it to the
    // other two.
    const auto *syllabi = child<TComboBox>(*page, "syllabusLookup");
    const auto *topics = child<TComboBox>(*page, "topicLookup");
    const auto *levels = child<TComboBox>(*page, "levelLookup");
    // The school's syllabus sorts first, so the default one is not merely the first row.
    QCOMPARE(syllabi->valueAt(0), OwnSyllabusNum);
    QCOMPARE(syllabi->currentValue(), syllabusNum);
    // The boxes have to hold something before valueAt(0) can serve as the expected value in the
    // row without a level.
    QVERIFY(topics->count() > 0);
    QVERIFY(levels->count() > 0);
    // For the drill without a level the expected value is whatever comes first in the box, so the
    // test does not depend on which topics the packaged database lists.
    QCOMPARE(topics->currentValue(), topicNum > 0 ? topicNum : topics->valueAt(0));
    QCOMPARE(levels->currentValue(), levelNum > 0 ? levelNum : levels->valueAt(0));
    QCOMPARE(child<QLabel>(*page, "transpositionsCount")->text(), QStringLiteral("Not applicable"));
}

void TstCourseEntriesPanel::libraryDrillShowsItsQuestions_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QStringList>("threads");
    QTest::addColumn<bool>("threadColumn");
    QTest::addColumn<int>("threading");

    // Tags are stored for the first and third question, but a course hides the thread column. The
    // row expects the tags to be in the list all the same.
    QTest::newRow("course") << CourseNum << int(ThreadedLibrary) << QList<int>{20, 21, 22}
                            << QStringList{QStringLiteral("A"), QString(), QStringLiteral("A")} << false << 1;
    // In a test the thread column is visible, and both questions carry a tag.
    QTest::newRow("test") << ReviewTestNum << int(ReviewLibrary) << QList<int>{30, 31}
                          << QStringList{QStringLiteral("North"), QStringLiteral("South")} << true << 0;
    QTest::newRow("no questions") << CourseNum << int(EmptyLibrary) << QList<int>{} << QStringList{} << false << 0;
}

// The questions in their stored order with their threads, the first current; threads make
// the draw random.
void TstCourseEntriesPanel::libraryDrillShowsItsQuestions()
{
    QFETCH(int, courseNum);
    QFETCH(int, entryNum);
    QFETCH(QList<int>, questions);
    QFETCH(QStringList, threads);
    QFETCH(bool, threadColumn);
    QFETCH(int, threading);

    const auto page = openPage(courseNum, entryNum);
    QVERIFY(page);
    // The list must be read in row order, since the stored sequence is part of what is checked.
    const auto *list = child<TContentQuestionsWidget>(*page, "libraryQuestions");
    QList<int> shown;
    QStringList shownThreads;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        shown << list->itemValue(list->topLevelItem(row));
        // A hidden column keeps its texts, so the tags can be compared for a course too, and the
        // column's visibility is checked separately below.
        shownThreads << list->topLevelItem(row)->text(TContentQuestionsWidget::ThreadColumn);
    }
    QCOMPARE(shown, questions);
    QCOMPARE(shownThreads, threads);
    QCOMPARE(list->isColumnHidden(TContentQuestionsWidget::ThreadColumn), !threadColumn);
    // Without questions nothing is current and the list reports 0; otherwise the first stored
    // question is current, 20 for the course and 30 for the test.
    QCOMPARE(list->currentValue(), questions.isEmpty() ? 0 : questions.constFirst());
    QCOMPARE(child<TComboBox>(*page, "threadingAction")->currentValue(-1), threading);
    // In both rows with questions at least one carries a tag, so the draw has to be random: a
    // label says so, and the box for it is hidden but must still be checked. The row without
    // questions is left out.
    if (!threads.isEmpty()) {
        QCOMPARE(child<QLabel>(*page, "labelRandomQuestions")->text(),
                 QStringLiteral("Library questions will be selected randomly based on threads."));
        QVERIFY(!child<QLabel>(*page, "labelRandomQuestions")->isHidden());
        QVERIFY(child<QCheckBox>(*page, "contentQuestionsRandom")->isHidden());
        QVERIFY(child<QCheckBox>(*page, "contentQuestionsRandom")->isChecked());
    }
}

void TstCourseEntriesPanel::testEntryShowsItsRules_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("passRequired");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<bool>("useMaxAttempts");
    QTest::addColumn<int>("maxAttempts");
    QTest::addColumn<bool>("timeLimitShown");

    // The values are those of the stored entry: pass required at 65 percent, at most 4 attempts.
    // The time limit does not come from the entry but from the course row of the test it names.
    QTest::newRow("listed test") << int(TimedTestEntry) << true << 65 << true << 4 << true;
    // This entry stores a test number and nothing else, so the other columns show what the page
    // gives by default: 50 percent and 2 attempts, both switched off. With no such test there is
    // no time limit to show.
    QTest::newRow("test not on file") << int(MissingTestEntry) << false << 50 << false << 2 << false;
}

void TstCourseEntriesPanel::testEntryShowsItsRules()
{
    QFETCH(int, entryNum);
    QFETCH(bool, passRequired);
    QFETCH(int, percentage);
    QFETCH(bool, useMaxAttempts);
    QFETCH(int, maxAttempts);
    QFETCH(bool, timeLimitShown);

    const auto page = openPage(CourseNum, entryNum);
    QVERIFY(page);
    QCOMPARE(stackPage(*page, "entryParamsStack"), QStringLiteral("entryParamTest"));
    QCOMPARE(checkedTypeId(*page), int(TEntryType::cetTest));
    QCOMPARE(child<QCheckBox>(*page, "entryTestPassRequired")->isChecked(), passRequired);
    QCOMPARE(child<QSpinBox>(*page, "entryTestPassPercentage")->value(), percentage);
    QCOMPARE(child<QCheckBox>(*page, "entryTestUseMaxAttempts")->isChecked(), useMaxAttempts);
    QCOMPARE(child<QSpinBox>(*page, "entryTestMaxAttempts")->value(), maxAttempts);
    // The limit's wording is taken from the loaded course, so the test checks that the label shows
    // the right test's limit without fixing how 600 is written out.
    const TCoursePtr test = mSession->courses()->findCourse(TimedTestNum);
    QVERIFY(test);
    // An empty limit text would let the label check pass for a label without any limit in it.
    QVERIFY(!test->timeLimitText().isEmpty());
    QCOMPARE(child<QLabel>(*page, "labelTestTimeLimit")->text(),
             timeLimitShown ? QStringLiteral("Test time limit: %1").arg(test->timeLimitText()) : QString());
}

void TstCourseEntriesPanel::textAndLessonEntries()
{
    const auto page = openPage(CourseNum, Welcome);
    QVERIFY(page);
    QCOMPARE(checkedTypeId(*page), int(TEntryType::cetDisplay));
    QCOMPARE(stackPage(*page, "entryParamsStack"), QStringLiteral("entryParamText"));
    // The editor may add line ends around the text, so the ends are trimmed. The tags of the
    // stored HTML must not show up as text.
    QCOMPARE(child<HtmlEditor>(*page, "entryDisplayText")->plainText().trimmed(), QStringLiteral("Welcome to the course"));
    // The stored <b> is expected as a font weight in the editor's HTML, which proves that the
    // formatting survived and not just the words.
    QVERIFY(child<HtmlEditor>(*page, "entryDisplayText")->bodyHtml().contains(QStringLiteral("font-weight")));
    QCOMPARE(child<QLineEdit>(*page, "entryTitle")->text(), QStringLiteral("Entry 1"));
    QVERIFY(!child<QCheckBox>(*page, "entryTitleDefault")->isChecked());

    // Moves the same page from a text to a lesson, so this also checks that the type button and
    // stack page of the previous entry are replaced.
    page->reloadEntryList(LessonEntry);
    QCOMPARE(page->entryNum(), int(LessonEntry));
    QCOMPARE(checkedTypeId(*page), int(TEntryType::cetLesson));
    QCOMPARE(stackPage(*page, "entryParamsStack"), QStringLiteral("entryParamLesson"));
    QCOMPARE(page->copyright(), QString());
}

void TstCourseEntriesPanel::lessonListEntries_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("listed");

    QTest::newRow("listed lesson") << 1 << true;
    QTest::newRow("lesson not on file") << 2 << false;
}

// A lesson list offers no entry types; a lesson that is not listed shows the first one.
void TstCourseEntriesPanel::lessonListEntries()
{
    QFETCH(int, entryNum);
    QFETCH(bool, listed);

    const auto page = openPage(LessonListWithEntriesNum, entryNum);
    QVERIFY(page);
    // The counterpart of the empty lesson list, where the details are disabled: with a real entry
    // they can be used, while the type buttons stay hidden.
    QVERIFY(child<QWidget>(*page, "entryDetailsOuterBox")->isEnabled());
    QVERIFY(child<QWidget>(*page, "entryTypeTitleGroup")->isHidden());
    QCOMPARE(checkedTypeId(*page), int(TEntryType::cetLesson));
    QCOMPARE(stackPage(*page, "entryParamsStack"), QStringLiteral("entryParamLesson"));
    const auto *lessons = child<TComboBox>(*page, "lessonLookup");
    QVERIFY(lessons->count() > 1);
    // The listed lesson must lie beyond the first row. Otherwise the row for the listed lesson
    // would also pass if the box simply stayed on its first item.
    QVERIFY(lessons->indexOfValue(ListedLessonNum) > 0);
    QCOMPARE(lessons->currentValue(), listed ? ListedLessonNum : lessons->valueAt(0));
}

void TstCourseEntriesPanel::typeButtonsFollowQuestionReview_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("levelDrillOffered");

    // The button is off for a library drill, so it cannot become a level drill. For the entry that
    // already is one the button stays enabled, as it shows the current type.
    QTest::newRow("library drill") << int(ReviewLibrary) << false;
    QTest::newRow("level drill") << int(ReviewLevel) << true;
}

// A test that allows question review turns no entry into a level drill, while a level drill
// keeps its button.
void TstCourseEntriesPanel::typeButtonsFollowQuestionReview()
{
    QFETCH(int, entryNum);
    QFETCH(bool, levelDrillOffered);

    const auto page = openPage(ReviewTestNum, entryNum);
    QVERIFY(page);
    QCOMPARE(child<QRadioButton>(*page, "entryTypeDrillLevel")->isEnabled(), levelDrillOffered);
    QVERIFY(child<QRadioButton>(*page, "entryTypeDrillLibrary")->isEnabled());
    // Thresholds are hidden for a test that has entries too, not just for an empty one.
    QVERIFY(child<QWidget>(*page, "thresholdBox")->isHidden());
}

void TstCourseEntriesPanel::shownOnlyCourseOffersViews_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("editable");

    QTest::newRow("own course") << CourseNum << true;
    // CAN_DELETE is stored as 0 for this course, and the page takes that as a sign that the course
    // may not be changed either.
    QTest::newRow("course that may not be deleted") << FixedCourseNum << false;
    QTest::newRow("course numbered below 1") << NegativeCourseNum << false;
}

void TstCourseEntriesPanel::shownOnlyCourseOffersViews()
{
    QFETCH(int, courseNum);
    QFETCH(bool, editable);

    // The main course needs its library drill, as the transposition button belongs to that type.
    // The two other courses hold a single library drill each, numbered 1.
    const int entryNum = courseNum == CourseNum ? int(ThreadedLibrary) : 1;
    const auto page = openPage(courseNum, entryNum);
    QVERIFY(page);
    // Everything below follows from this one state, so it is checked first to show whether the
    // rule or a widget is wrong when the test fails.
    QCOMPARE(page->readOnly(), !editable);
    QCOMPARE(child<QPushButton>(*page, "btnTranspositions")->text(), editable ? QStringLiteral("Edit") : QStringLiteral("View"));
    QCOMPARE(child<QPushButton>(*page, "setEntryDrillPercentageParams")->text(),
             editable ? QStringLiteral("Set") : QStringLiteral("View"));
    // Questions and entry types are locked by disabling the groups around them, so the check is
    // made on the groups.
    QCOMPARE(child<QWidget>(*page, "drillQuestionsGroup")->isEnabled(), editable);
    QCOMPARE(child<QWidget>(*page, "entryTypeTitleGroup")->isEnabled(), editable);
    QCOMPARE(child<QPushButton>(*page, "btnTranspositions")->isEnabled(), editable);
}

void TstCourseEntriesPanel::useDefaultGivesTheAutomaticTitle_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<QString>("lookupName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("autoTitle");

    // An empty lookup name means that the title column holds the expected text. Where a box is
    // named, the title is taken from what that box shows.
    QTest::newRow("display text") << int(Welcome) << QString() << QStringLiteral("Text") << true;
    // A library drill's title is its own once given.
    QTest::newRow("library drill") << int(ThreadedLibrary) << QString() << QStringLiteral("Library") << false;
    // The automatic title of a level drill is the name of its topic, that of a test entry the name
    // of the test. Both come from the database, so they are read from the box.
    QTest::newRow("level drill") << int(KeysDrill) << QStringLiteral("topicLookup") << QString() << true;
    QTest::newRow("test") << int(TimedTestEntry) << QStringLiteral("entryTestLookup") << QString() << true;
}

void TstCourseEntriesPanel::useDefaultGivesTheAutomaticTitle()
{
    QFETCH(int, entryNum);
    QFETCH(QString, lookupName);
    QFETCH(QString, title);
    QFETCH(bool, autoTitle);

    const auto page = openPage(CourseNum, entryNum);
    QVERIFY(page);
    if (!lookupName.isEmpty()) {
        // The title is trimmed because the text shown in a box may carry spaces that do not belong
        // to the name. It must not be empty, or a title that was never set would pass.
        title = child<TComboBox>(*page, qPrintable(lookupName))->currentText().trimmed();
        QVERIFY(!title.isEmpty());
    }
    // Shares the entry with the page, so the effect of the click can be read from it directly,
    // without saving.
    const TCourseEntryPtr entry = page->entries().at(page->entries().indexOfEntry(entryNum));
    // Confirms that opening the page left the entry unmodified, so that the modified state checked
    // later comes from the click.
    QVERIFY(!entry->modified());
    auto *useDefault = child<QCheckBox>(*page, "entryTitleDefault");
    QVERIFY(!useDefault->isChecked());
    useDefault->click();

    // The title has to reach the entry and the edit field alike. The library drill is the case
    // where it is taken over as "Library" while the automatic flag stays off, yet the box remains
    // checked.
    QCOMPARE(entry->ENTRY_TITLE.text(), title);
    QCOMPARE(entry->ENTRY_TITLE_IS_AUTO, autoTitle);
    QVERIFY(entry->modified());
    QCOMPARE(child<QLineEdit>(*page, "entryTitle")->text(), title);
    QVERIFY(useDefault->isChecked());
}

void TstCourseEntriesPanel::topicGivesItsDefaultMarks_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("marks");

    // The 7 is the DEFAULT_MARKS of the topic row in fixtureRows, while the 5 for scales comes
    // from the packaged database.
    QTest::newRow("own topic") << OwnTopicNum << 7;
    QTest::newRow("supplied topic") << ScalesTopicNum << 5;
}

// Choosing another topic for a level drill gives it the topic's default marks.
void TstCourseEntriesPanel::topicGivesItsDefaultMarks()
{
    QFETCH(int, topicNum);
    QFETCH(int, marks);

    const auto page = openPage(CourseNum, KeysDrill);
    QVERIFY(page);
    const TCourseEntryDrillPtr drill = page->entries().at(page->entries().indexOfEntry(KeysDrill))->drill();
    // The stored 3 marks differ from both expected values, so a topic change that left the marks
    // alone would be noticed.
    QCOMPARE(drill->MARKS_PER_QUESTION, 3);
    auto *topics = child<TComboBox>(*page, "topicLookup");
    // A topic that is not in the box would give index -1, and setting that would clear the box
    // instead of choosing a topic.
    QVERIFY(topics->indexOfValue(topicNum) >= 0);
    // Setting the index in code emits the same change signal as a choice by hand, so the page's
    // handler runs before the next line.
    topics->setCurrentIndex(topics->indexOfValue(topicNum));
    QCOMPARE(child<QSpinBox>(*page, "marksPerQuestion")->value(), marks);
    // The box shows the new marks, and the drill has to hold them as well, or they would be lost
    // on saving.
    QCOMPARE(drill->MARKS_PER_QUESTION, marks);
}

// When results are cleared the list is read again and the same entry stays shown.
void TstCourseEntriesPanel::clearedResultsReReadTheList()
{
    // The second entry is used, because a page that fell back to the first one after reading again
    // would otherwise look the same as one that kept its place.
    const auto page = openPage(ClearedCourseNum, 2);
    QVERIFY(page);
    QCOMPARE(child<QLineEdit>(*page, "entryTitle")->text(), QStringLiteral("Entry 2"));
    // Changes the title behind the page's back, so the new text can appear only if the list is
    // really read again. This course is used by no other test, so the changed row disturbs none of
    // them.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Read again' WHERE COURSE_NUM = %1 AND "
                                  "ENTRY_NUM = 2")
                       .arg(ClearedCourseNum)));
    // The signal is emitted here in place of the session. The page lives in the same thread, so
    // its handler has finished when the next line runs.
    Q_EMIT mSession->someResultsCleared();
    QCOMPARE(page->entryNum(), 2);
    QCOMPARE(child<QLineEdit>(*page, "entryTitle")->text(), QStringLiteral("Read again"));
}

void TstCourseEntriesPanel::transpositionsNeedTheOptionsTable_data()
{
    QTest::addColumn<bool>("withTable");

    QTest::newRow("options table") << true;
    QTest::newRow("no options table") << false;
}

// A schema without the entry options table offers no transpositions.
void TstCourseEntriesPanel::transpositionsNeedTheOptionsTable()
{
    QFETCH(bool, withTable);

    // Starts from the same rows as the other tests, with one more statement at the end for the row
    // without the table. The statement has to come last, after the inserts.
    QStringList rows = fixtureRows();
    if (!withTable)
        rows << QStringLiteral("DROP TABLE G_COURSE_ENTRY_OPTIONS");
    // A separate database and session are used, because dropping the table in the shared one would
    // affect the tests that follow.
    const QSqlDatabase database = mDatabases.open(rows);
    QVERIFY(database.isOpen());
    // Declared between the database and the page, so that the page is destroyed first and never
    // outlives its session. The session is local and does not replace the shared one.
    TAppSession session(false);
    session.setDatabase(database);
    TScriptedAnswers::startQueue();
    TCourseEntriesPage page(23, &session, nullptr, CourseNum);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // A library drill is shown, since for other types a missing transposition group could have
    // another reason.
    page.reloadEntryList(ThreadedLibrary);
    QCOMPARE(page.entryNum(), int(ThreadedLibrary));
    // The group is hidden altogether, unlike for a level drill, where it is shown but disabled.
    QCOMPARE(child<QWidget>(page, "transposeGroup")->isHidden(), !withTable);
}

void TstCourseEntriesPanel::typeButtonsTakeTheTypeColours()
{
    const auto page = openPage(CourseNum);
    QVERIFY(page);
    // The skin gives lessons, tests, texts and drills colours of their own.
    QSet<QRgb> colours;
    // The same pairs as in checkedTypeId, here used to ask for the colour of each type. A new
    // entry type needs a line in both places.
    const std::pair<const char *, TEntryType> buttons[] = {
        {"entryTypeDisplay", TEntryType::cetDisplay},     {"entryTypeDrillLevel", TEntryType::cetDrillLevel},
        {"entryTypeDrillLibrary", TEntryType::cetDrillLibrary}, {"entryTypeLesson", TEntryType::cetLesson},
        {"entryTypeTest", TEntryType::cetTest}};
    for (const auto &[name, type] : buttons) {
        auto *button = child<QRadioButton>(*page, name);
        // The page is never shown, and a widget normally takes its final style and palette when it
        // is first shown. Without this call the palette could still be the default one.
        button->ensurePolished();
        QCOMPARE(button->palette().color(QPalette::ButtonText).rgba(), TCourseEntry::entryTypeColor(type).rgba());
        colours.insert(TCourseEntry::entryTypeColor(type).rgba());
    }
    // Five types give four colours, because level and library drills share one. The set drops the
    // duplicate, and fewer than four would mean that different types look alike.
    QCOMPARE(colours.size(), 4);
}

void TstCourseEntriesPanel::fillingChangesNoEntry_data()
{
    QTest::addColumn<int>("courseNum");

    QTest::newRow("course") << CourseNum;
    // The test is included because its panel fills marks and threads in another way than a course
    // does.
    QTest::newRow("test") << ReviewTestNum;
}

// Showing an entry, with every handler the filling runs, leaves it and its drill as read.
void TstCourseEntriesPanel::fillingChangesNoEntry()
{
    QFETCH(int, courseNum);

    const auto page = openPage(courseNum);
    QVERIFY(page);
    QVERIFY(!page->entries().isEmpty());
    // The numbers are copied before the loop, since each pass reads the entry list again and must
    // not change what is being iterated.
    QList<int> entryNums;
    for (const TCourseEntryPtr &entry : page->entries())
        entryNums << entry->ENTRY_NUM;
    // The spy is set up before the first entry is shown, so a write during any pass is counted.
    QSignalSpy written(mSession.get(), &TAppSession::courseEntriesChanged);
    for (int entryNum : std::as_const(entryNums)) {
        page->reloadEntryList(entryNum);
        QCOMPARE(page->entryNum(), entryNum);
        // Fetched anew in each pass, because reloadEntryList may have replaced the entry objects.
        const TCourseEntryPtr entry = page->entries().at(page->entries().indexOfEntry(entryNum));
        QVERIFY2(!entry->modified(), qPrintable(QStringLiteral("entry %1").arg(entryNum)));
        // Texts, lessons and tests may have no drill, so the options are checked just where there
        // is one.
        QVERIFY2(!entry->drill() || !entry->drill()->optionsModified(), qPrintable(QStringLiteral("entry %1").arg(entryNum)));
        // Saving has to succeed with nothing to write. An entry wrongly marked as changed would be
        // written here and show up in the spy.
        QVERIFY(page->saveEntries());
    }
    QCOMPARE(written.count(), 0);
}

// A drill whose stored mixer choice no item of its box offers: the box shows none, and a
// scrape of the untouched entry keeps the stored value and marks nothing.
void TstCourseEntriesPanel::valuesNotInTheListsAreKept()
{
    const auto page = openPage(CourseNum, EmptyLibrary);
    QVERIFY(page);
    QCOMPARE(page->entryNum(), int(EmptyLibrary));
    const TCourseEntryPtr entry = page->entries().at(page->entries().indexOfEntry(EmptyLibrary));
    // Makes sure the odd value was read from the database unchanged. Otherwise the check after the
    // scrape would prove nothing.
    QCOMPARE(entry->drill()->MIXER_AVAILABLE, 7);
    QCOMPARE(page->findChild<TComboBox *>(QStringLiteral("mixerAvailable"))->currentIndex(), -1);
    // Left as it is (an entry not yet complete: its questions are still to be chosen).
    QVERIFY(page->scrapeEntry(false));
    // With no item selected the box has no value to give back, so taking its state over blindly
    // would replace the 7. Both the value and the unmodified state must survive.
    QCOMPARE(entry->drill()->MIXER_AVAILABLE, 7);
    QVERIFY(!entry->modified());
}

void TstCourseEntriesPanel::labelColumnsLineUpWhenShown()
{
    const auto page = openPage(CourseNum, KeysDrill);
    QVERIFY(page);
    // A fixed size makes the layout independent of the window size the platform would choose.
    page->resize(1196, 719);
    page->show();
    // Widths are settled when the layouts run for a window that is really shown, so this is the
    // one test that shows the page and waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // The two labels stand on different rows of the drill panel, and equal widths mean that the
    // fields beside them can start at the same place.
    QCOMPARE(child<QLabel>(*page, "questionsLabel")->width(), child<QLabel>(*page, "syllabusLabel")->width());
}

// Creates the application that widgets, fonts and palettes need before the test object runs. The
// class carries Q_OBJECT in a source file, so its generated code has to be included right after
// it.
QTEST_MAIN(TstCourseEntriesPanel)
#include "tst_course_entries_panel.moc"
