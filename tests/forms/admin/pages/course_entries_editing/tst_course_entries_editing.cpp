// The entries page over a course and tests in copies of the packaged database whose entry
// tables log each row written with its transaction: editing a field of each kind and leaving
// the entry writes exactly the rows that changed, in one transaction; leaving an unchanged
// entry writes nothing; an entry whose check refuses keeps the teacher on it; closing a test
// runs the test runner's check and shows the entry at fault; and the field handlers: the
// syllabus and level cascade, values shown in the tree at once, the default title, the
// threading mode and the pass rules.

#include "forms/admin/pages/course_entries_page.h"

#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/lesson.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/admin/time_limit_editor.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextBrowser>

#include <memory>

namespace entries_editing_test {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

constexpr int AppNum = 2;
constexpr int CourseNum = 1000401;
// This test is valid in itself and is also the one that the course's AtTest entry runs.
constexpr int ValidTestNum = 1000402;
constexpr int UnknownLevelTestNum = 1000403;
constexpr int EmptyLevelTestNum = 1000404;
constexpr int UnmarkedTestNum = 1000405;
// Its CAN_DELETE is set to 0 in entryRows, which makes the page over it read-only.
constexpr int FixedCourseNum = 1000406;
constexpr int OwnTopicNum = 1000411;
constexpr int OwnLevelNum = 1000412;
constexpr int OtherLevelNum = 1000413;
// The level row exists, but its topic is picked at run time from the supplied topics that have no
// registered implementation.
constexpr int UnrunnableLevelNum = 1000414;
constexpr int YakSyllabusNum = 1000420;
constexpr int YakOptionsNum = 1000421;
constexpr int YakLevelNum = 1000422;
// No fixture row creates this level, so the drill that names it points at nothing the fixture
// made.
constexpr int UnknownLevelNum = 99999;
// The fixture only refers to these two questions and does not insert them; they have to come from
// the packaged database.
constexpr int FirstQuestionNum = 20;
constexpr int SecondQuestionNum = 21;

// The values are the ENTRY_NUM of the seven entries of CourseNum, from 1 to 7. Tree rows and the
// page's entry list start at 0, so the tests subtract 1: AtLibraryDrill is entry 3 at index 2.
enum CourseEntry { AtDisplay = 1, AtLevelDrill, AtLibraryDrill, AtLesson, AtTest, AtEmptyLibrary, AtBadPercentages };

// The tables the page writes, each with a trigger that logs its rows.
const QStringList entryTables{QStringLiteral("G_COURSE_ENTRY"), QStringLiteral("G_COURSE_ENTRY_DRILL"),
                              QStringLiteral("G_COURSE_ENTRY_OPTIONS"), QStringLiteral("G_COURSE_ENTRY_QUESTION"),
                              QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD")};

QStringList writeLog()
{
    // The log keeps no time or key, only table, operation and transaction. That is enough to tell
    // which rows were touched and whether one transaction held them all.
    QStringList rows{QStringLiteral("CREATE TABLE T_WRITE_LOG (TABLE_NAME VARCHAR(40), OPERATION CHAR(1), "
                                    "TRANSACTION_ID BIGINT)")};
    int index = 0;
    // The trigger runs inside the writer's transaction, so CURRENT_TRANSACTION identifies the
    // save, and a save that is rolled back takes its log rows with it. The running index makes the
    // trigger names unique, from T_WRITE_LOG_1 to T_WRITE_LOG_5.
    for (const QString &table : entryTables)
        rows << QStringLiteral("CREATE TRIGGER T_WRITE_LOG_%1 FOR %2 AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
                               "INSERT INTO T_WRITE_LOG VALUES ('%2', CASE WHEN INSERTING THEN 'I' WHEN UPDATING "
                               "THEN 'U' ELSE 'D' END, CURRENT_TRANSACTION); END")
                    .arg(++index)
                    .arg(table);
    return rows;
}

QString insertCourse(int courseNum, const QString &name, int type)
{
    // The name is pasted between quotes as it is, so it must not contain an apostrophe. The
    // fixture passes type 0 for a course and 1 for a test.
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, APP_NUM) VALUES (%1, '%2', %3, %4)")
        .arg(courseNum)
        .arg(name)
        .arg(type)
        .arg(AppNum);
}

QString insertEntry(int courseNum, int entryNum, TEntryType type, const QString &title,
                    const QString &columns = QString(), const QString &values = QString())
{
    // Extra columns and their values are two parallel lists, and text values bring their own
    // quotes: "DISPLAY_DESC" with "'Welcome'" adds ", DISPLAY_DESC" and ", 'Welcome'". The markers
    // %5 and %6 are filled last although %5 stands first in the text, because arg always replaces
    // the lowest number. The automatic title flag is 0, so titles stay as given.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, "
                          "ENTRY_TITLE_IS_AUTO%5) VALUES (%1, %2, %3, '%4', 0%6)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(int(type))
        .arg(title)
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

QString insertDrill(int courseNum, int entryNum, int questions, int marks, int levelNum,
                    const QString &columns = QString(), const QString &values = QString())
{
    // A levelNum of 0 is stored as NULL, which is how the library drills here say that they have
    // no level. Plays are fixed at 3, and the plays case of treeShowsEditedValuesAtOnce depends on
    // changing that value.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION, "
                          "PLAYS, PLAYS_2, LEVEL_DEF_NUM%6) VALUES (%1, %2, %3, %4, 3, 0, %5%7)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(questions)
        .arg(marks)
        .arg(levelNum > 0 ? QString::number(levelNum) : QStringLiteral("NULL"))
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

QString insertQuestion(int courseNum, int entryNum, int seqNum, int questionNum, const QString &tag)
{
    // An empty tag is stored as an empty text, not as NULL. The sequence number sets the order in
    // which the thread tag case reads the questions back.
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM, "
                          "THREAD_TAG) VALUES (%1, %2, %3, %4, '%5')")
        .arg(courseNum)
        .arg(entryNum)
        .arg(seqNum)
        .arg(questionNum)
        .arg(tag);
}

// The school's own topic, with replays, in a group of the application.
QStringList topicRows()
{
    // These rows need no number from the packaged database, so they can be run while the copy is
    // opened, before the session reads its topics. The link row comes last because it names both
    // the group and the topic.
    return {
        QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC, REPLAYS) "
                       "VALUES (%1, 'Zebra songs', 'Zebra songs', 1, 1)")
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, "
                       "GROUP_INDEX) VALUES (%1, 8, 'Own topics', 'Own topics', 1, 80)")
            .arg(AppNum),
        QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (%1, 8, %2, 10)")
            .arg(AppNum)
            .arg(OwnTopicNum),
    };
}

// Two levels of the school's topic in the syllabus and one of a supplied topic that this
// program cannot run; the school's own syllabus with a level of the same topic; a course
// with an entry of every kind, one library drill without questions and one drill whose
// score bands make no sense; a test that passes, one with an unknown level at entry 3, one
// with the level that cannot run at entry 3 and one without marks; a course that may not be
// deleted, with a level drill.
QStringList entryRows(int syllabusNum, int lessonNum, int unrunnableTopicNum)
{
    // The three arguments are known only after the session has read the packaged database. Within
    // the list a row follows what it refers to where the fixture makes both, as with the options,
    // the syllabus that uses them and its level. OwnLevelNum and OtherLevelNum share a syllabus
    // and topic, so the level box offers exactly two choices for that topic.
    QStringList rows{
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                       "(%1, %2, %3, 1, 'Zebra level one')")
            .arg(OwnLevelNum)
            .arg(syllabusNum)
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, "
                       "LEVEL_DESC) VALUES (%1, %2, %3, 2, 'Zebra level two', 'Stripes in pairs')")
            .arg(OtherLevelNum)
            .arg(syllabusNum)
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(YakOptionsNum),
        QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES "
                       "(%1, 'Yak syllabus', %2)")
            .arg(YakSyllabusNum)
            .arg(YakOptionsNum),
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, "
                       "LEVEL_DESC) VALUES (%1, %2, %3, 1, 'Yak level', 'Long hair')")
            .arg(YakLevelNum)
            .arg(YakSyllabusNum)
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                       "(%1, %2, %3, 1, 'Zebra level three')")
            .arg(UnrunnableLevelNum)
            .arg(syllabusNum)
            .arg(unrunnableTopicNum),
        insertCourse(CourseNum, QStringLiteral("Ear Training"), 0),
        insertEntry(CourseNum, AtDisplay, TEntryType::cetDisplay, QStringLiteral("Opening words"),
                    QStringLiteral("DISPLAY_DESC"), QStringLiteral("'Welcome'")),
        insertEntry(CourseNum, AtLevelDrill, TEntryType::cetDrillLevel, QStringLiteral("Intervals")),
        insertDrill(CourseNum, AtLevelDrill, 4, 1, OwnLevelNum),
        insertEntry(CourseNum, AtLibraryDrill, TEntryType::cetDrillLibrary, QStringLiteral("Reading")),
        insertDrill(CourseNum, AtLibraryDrill, 2, 1, 0),
        insertQuestion(CourseNum, AtLibraryDrill, 1, FirstQuestionNum, QStringLiteral("A")),
        insertQuestion(CourseNum, AtLibraryDrill, 2, SecondQuestionNum, QString()),
        insertEntry(CourseNum, AtLesson, TEntryType::cetLesson, QStringLiteral("About intervals"),
                    QStringLiteral("LESSON_NUM"), QString::number(lessonNum)),
        insertEntry(CourseNum, AtTest, TEntryType::cetTest, QStringLiteral("Check"), QStringLiteral("TEST_NUM"),
                    QString::number(ValidTestNum)),
        insertEntry(CourseNum, AtEmptyLibrary, TEntryType::cetDrillLibrary, QStringLiteral("Nothing chosen")),
        insertDrill(CourseNum, AtEmptyLibrary, 1, 1, 0),
        insertEntry(CourseNum, AtBadPercentages, TEntryType::cetDrillLevel, QStringLiteral("Bands")),
        insertDrill(CourseNum, AtBadPercentages, 4, 1, OwnLevelNum, QStringLiteral("PERC_FORWARD, PERC_BACKWARD"),
                    QStringLiteral("60, 60")),
    };
    // Builds the common part of a test: a text as entry 1 and a library drill with one question as
    // entry 2. It appends to rows by reference, so call order is statement order. The marks decide
    // whether the drill counts: 2 gives a test with marks, 0 one without.
    const auto testEntries = [&rows](int testNum, const QString &name, int marks) {
        rows << insertCourse(testNum, name, 1)
             << insertEntry(testNum, 1, TEntryType::cetDisplay, QStringLiteral("Read this"),
                            QStringLiteral("DISPLAY_DESC"), QStringLiteral("'Begin'"))
             << insertEntry(testNum, 2, TEntryType::cetDrillLibrary, QStringLiteral("Questions"))
             << insertDrill(testNum, 2, 1, marks, 0, QStringLiteral("CONTENT_QUESTIONS_RANDOM"), QStringLiteral("0"))
             << insertQuestion(testNum, 2, 1, FirstQuestionNum, QString());
    };
    testEntries(ValidTestNum, QStringLiteral("Theory Quiz"), 2);
    testEntries(UnknownLevelTestNum, QStringLiteral("Broken Quiz"), 2);
    // The faulty drill is entry 3, after the two from testEntries, so the check has to pass two
    // good entries before it reports "Entry 3".
    rows << insertEntry(UnknownLevelTestNum, 3, TEntryType::cetDrillLevel, QStringLiteral("Gone"))
         << insertDrill(UnknownLevelTestNum, 3, 1, 2, UnknownLevelNum);
    testEntries(EmptyLevelTestNum, QStringLiteral("Empty Quiz"), 2);
    // Unlike the unknown level, this one is found in its syllabus. The check can therefore name
    // syllabus, topic and level in its message.
    rows << insertEntry(EmptyLevelTestNum, 3, TEntryType::cetDrillLevel, QStringLiteral("Nothing there"))
         << insertDrill(EmptyLevelTestNum, 3, 1, 2, UnrunnableLevelNum);
    testEntries(UnmarkedTestNum, QStringLiteral("Unmarked Quiz"), 0);
    // Uses the same level as the editable course, so a test can set flags on one level and compare
    // an editable page with a read-only one.
    rows << insertCourse(FixedCourseNum, QStringLiteral("Supplied Course"), 0)
         << QStringLiteral("UPDATE G_COURSE SET CAN_DELETE = 0 WHERE COURSE_NUM = %1").arg(FixedCourseNum)
         << insertEntry(FixedCourseNum, 1, TEntryType::cetDrillLevel, QStringLiteral("Fixed intervals"))
         << insertDrill(FixedCourseNum, 1, 4, 1, OwnLevelNum);
    return rows;
}

template<typename T>
T *child(const QWidget &parent, const char *name)
{
    // Searches the whole widget tree below the parent and needs both the object name and the type
    // to match; otherwise the result is null.
    return parent.findChild<T *>(QString::fromLatin1(name));
}

TTreeWidget *entryTree(const QWidget &page)
{
    return child<TTreeWidget>(page, "entryTree");
}

// Makes the entry current in the tree, as a click would.
void goToEntry(const QWidget &page, int entryNum)
{
    TTreeWidget *tree = entryTree(page);
    // Changing the current item makes the page leave the old entry before this call returns,
    // including its check and its save. Tests can therefore read the log straight afterwards.
    // Going to the entry that is already current changes nothing and triggers no save.
    tree->setCurrentItem(tree->topLevelItem(entryNum - 1));
}

// A copy of the packaged database with the fixture and a session that has read it.
struct TFixture
{
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    QString syllabusName;
    int syllabusNum = 0;
    // A supplied topic without a registered implementation. Kept so that a test can build the
    // expected message from its name.
    TTopicPtr unrunnableTopic;
    // The second lesson of the list. The AtLesson entry starts on the first one, so choosing this
    // one is a real change.
    int otherLessonNum = 0;
    // Empty when the fixture is ready. A constructor cannot use QVERIFY to stop a test, so the
    // first failure is kept here and each test checks it before it goes on.
    QString problem;

    explicit TFixture(TPackagedTestDatabase &databases)
    {
        // The log table and its triggers are in place before anything else writes, and the
        // school's topic exists before the session reads the topics below.
        database = databases.open(writeLog() + topicRows());
        if (!database.isOpen()) {
            problem = QStringLiteral("no database copy");
            return;
        }
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        TTaskResult &result = session->taskResult();
        // Topics are read before the syllabi. A failure in the first skips the second, so the
        // result still holds the message of the step that failed.
        if (!session->topicManager()->readDB(result, database, AppNum, false) || !session->reloadSyllabi(true, true)) {
            problem = result.fullMessage();
            return;
        }
        TSyllabusPtr syllabus;
        // Keeps the first syllabus that has a name and is neither hidden nor deprecated; once one
        // is found, the first condition makes the rest of the loop pass by.
        for (const TSyllabusPtr &candidate : std::as_const(*session->syllabi())) {
            if (!syllabus && !candidate->name.text().isEmpty() && !candidate->adminHidden && !candidate->isDeprecated)
                syllabus = candidate;
        }
        const QSharedPointer<TLessonData> lessons = TLessonData::instance();
        // Two lessons are the minimum: one for the course's lesson entry and another for the edit
        // to switch to.
        if (!syllabus || !lessons->readDB(result, database) || lessons->lessons.size() < 2) {
            problem = QStringLiteral("the packaged database lacks a syllabus or lessons: ") + result.fullMessage();
            return;
        }
        syllabusName = syllabus->name.text();
        syllabusNum = syllabus->syllabusNum;
        for (const TTopicPtr &topic : session->topicManager()->allTopics()) {
            // School topics are skipped because the case is about a supplied topic. The first one
            // that the topic manager has no registration for is enough.
            if (!topic->customTopic && !session->topicManager()->findRegisteredTopic(topic->topicNum)) {
                unrunnableTopic = topic;
                break;
            }
        }
        if (!unrunnableTopic) {
            problem = QStringLiteral("every supplied topic of the packaged database runs");
            return;
        }
        // The false leaves hidden lessons out, so both picked lessons are ones the ordinary
        // courses page offers.
        const TIntTextList lessonValues = lessons->values(0, false);
        otherLessonNum = lessonValues.at(1).value;
        // Run statement by statement and stopped at the first failure, so that problem holds the
        // very SQL that did not go through.
        for (const QString &sql : entryRows(syllabus->syllabusNum, lessonValues.at(0).value, unrunnableTopic->topicNum)) {
            if (!TPackagedTestDatabase::run(database, sql)) {
                problem = sql;
                return;
            }
        }
        // The levels, courses and entries above went in by plain SQL, so the session's earlier
        // lists do not know them. Reading both again lets pages find the new levels and tests by
        // number.
        if (!session->reloadSyllabi(true, true) || !session->reloadCourses(true))
            problem = result.fullMessage();
        // What the fixture wrote is not the page's.
        else if (!TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM T_WRITE_LOG")))
            problem = QStringLiteral("the write log could not be emptied");
    }

    std::unique_ptr<TCourseEntriesPage> openPage(int courseNum, int formId = 23)
    {
        // The queue is started just for the opening: a message box shown while the page is built
        // counts as a problem and gives a null page. It is cleared afterwards, so a test that
        // expects or forbids boxes has to start a queue of its own.
        TScriptedAnswers::startQueue();
        auto page = std::make_unique<TCourseEntriesPage>(formId, session.get(), nullptr, courseNum);
        if (!TScriptedAnswers::queueProblems().isEmpty()) {
            qWarning().noquote() << TScriptedAnswers::queueProblems();
            return nullptr;
        }
        TScriptedAnswers::clear();
        return page;
    }

    // The rows written since the fixture was made, as "table|operation", and the number of
    // transactions they were written in.
    QStringList written() const
    {
        // Sorted by table and operation, not by time, so expected lists must be alphabetical. Rows
        // are not merged: two updated questions appear as two equal lines.
        return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT TABLE_NAME, OPERATION FROM T_WRITE_LOG "
                                                                    "ORDER BY TABLE_NAME, OPERATION"));
    }
    int transactions() const
    {
        // Gives 0 when nothing was written, so a comparison with 1 also proves that something was.
        return TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(DISTINCT TRANSACTION_ID) FROM "
                                                                     "T_WRITE_LOG"))
            .toInt();
    }
    QString stored(const QString &sql) const
    {
        // Columns are joined by a bar and rows by a semicolon, so two questions with their tags
        // read as "20|A;21|B".
        return TPackagedTestDatabase::rows(database, sql).join(QLatin1Char(';'));
    }
};

// How a test edits the panel.
enum Edit {
    // The values travel through the data tables as int and are cast back to Edit in the test.
    EditTitle,
    EditTitleBlanks,
    EditTitlePlaceholder,
    EditDisplayText,
    EditDisplayPageName,
    EditQuestions,
    EditInversions,
    EditMixer,
    EditPivotModulations,
    EditThreadTag,
    EditPassScore,
    EditLesson,
    EditTypeToLesson,
    EditTypeToLevelDrill,
    EditTypeToLibraryDrill,
    EditPercentages,
    EditTimeLimit,
    EditNothing,
};

} // namespace entries_editing_test

using namespace entries_editing_test;

// Each test makes its own TFixture and so its own database copy, opens a page, works its widgets
// and then compares three places: the page's entries, the write log and the tables. No test relies
// on rows left by another, so they can run alone or in any order.
class TstCourseEntriesEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void editedEntryWritesItsRows_data();
    void editedEntryWritesItsRows();
    void unchangedEntryWritesNothing_data();
    void unchangedEntryWritesNothing();
    void refusedCheckReturnsToTheEntry_data();
    void refusedCheckReturnsToTheEntry();
    void closingATestChecksIt_data();
    void closingATestChecksIt();

    void syllabusChangeRefillsTopicsAndLevels();
    void levelChangeReadsTheEntryBack();
    void treeShowsEditedValuesAtOnce_data();
    void treeShowsEditedValuesAtOnce();
    void defaultTitleFollowsTheBox();
    void threadingNeedsACurrentQuestion();
    void passRulesEnableTheirControls_data();
    void passRulesEnableTheirControls();
    void lessonsOfTheList_data();
    void lessonsOfTheList();
    void syllabiInUseAndOfEveryCountry();
    void chordAndPlaybackControlsFollowTheLevel_data();
    void chordAndPlaybackControlsFollowTheLevel();
    void testDrillsKeepNoScoreBands();
    void testChoiceGivesTheAutomaticTitle();

private:
    void edit(const TCourseEntriesPage &page, Edit edit, const TFixture &fixture);

    // Lives as long as the test object; every fixture opens its copy through it.
    TPackagedTestDatabase mDatabases;
};

void TstCourseEntriesEditing::initTestCase()
{
    // A fixed locale keeps the numbers in the page's texts the same on each machine, as some tests
    // look for digits in them.
    QLocale::setDefault(QLocale::c());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    // These tests work on local database copies. The flag is set before publishing so that the
    // shared settings agree.
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
    QVERIFY(mDatabases.isValid());
}

void TstCourseEntriesEditing::cleanup()
{
    // Also drops a queue that a failing test left behind, so its unanswered boxes do not spill
    // into the next test.
    TScriptedAnswers::clear();
}

void TstCourseEntriesEditing::edit(const TCourseEntriesPage &page, Edit edit, const TFixture &fixture)
{
    // Edits go through the widgets, not through the entry, so the page's own signal handlers have
    // to carry the change. The caller must already have made the right entry current.
    switch (edit) {
    case EditTitle: {
        auto *title = child<QLineEdit>(page, "entryTitle");
        title->setFocus();
        // Moves the cursor to the end without selecting, so the typed mark is added: "Opening
        // words" becomes "Opening words!".
        title->end(false);
        QTest::keyClicks(title, QStringLiteral("!"));
        break;
    }
    case EditTitleBlanks:
    case EditTitlePlaceholder: {
        auto *title = child<QLineEdit>(page, "entryTitle");
        title->setFocus();
        // With everything selected, typing replaces the old title. The blanks around "Spaced out"
        // are trimmed before it is stored, and the placeholder text is taken as no title at all.
        title->selectAll();
        QTest::keyClicks(title, edit == EditTitleBlanks ? QStringLiteral("  Spaced out  ")
                                                        : QStringLiteral("< NEW ENTRY >"));
        break;
    }
    case EditDisplayText:
    case EditDisplayPageName: {
        // Both cases replace the whole text. What tells them apart is the content: a lone file
        // name is stored as typed, while ordinary text is kept as the editor's HTML.
        auto *editor = child<HtmlEditor>(page, "entryDisplayText");
        HtmlTextEdit *text = editor->textEdit();
        text->selectAll();
        QTest::keyClicks(text, edit == EditDisplayText ? QStringLiteral("Listen first") : QStringLiteral("Intro_2.HTML"));
        break;
    }
    case EditQuestions:
        // Differs from the 4 and the 1 that the fixture gives its drills, so it is a change for
        // either of them.
        child<QSpinBox>(page, "questions")->setValue(5);
        break;
    case EditInversions: {
        // Flips whatever is shown, so the case does not depend on the box's default.
        auto *box = child<QCheckBox>(page, "choproAssessInversions");
        box->setChecked(!box->isChecked());
        break;
    }
    case EditMixer:
        child<TComboBox>(page, "mixerAvailable")->setCurrentValue(2);
        break;
    case EditPivotModulations:
        child<TComboBox>(page, "figuredPivotAllowed")->setCurrentValue(2);
        break;
    case EditThreadTag: {
        // Row 1 is the second question, whose tag is empty. The typed " B " checks that blanks
        // around a tag are dropped.
        auto *questions = child<TTreeWidget>(page, "libraryQuestions");
        questions->setCurrentItem(questions->topLevelItem(1));
        auto *tag = child<QLineEdit>(page, "libraryThreadTag");
        QTest::keyClicks(tag, QStringLiteral(" B "));
        break;
    }
    case EditPassScore:
        // The order matters: the percentage box is disabled until a pass is required, so the check
        // box is clicked first.
        child<QCheckBox>(page, "entryTestPassRequired")->click();
        child<QSpinBox>(page, "entryTestPassPercentage")->setValue(70);
        break;
    case EditLesson:
        child<TComboBox>(page, "lessonLookup")->setCurrentValue(fixture.otherLessonNum);
        break;
    case EditTypeToLesson:
        child<QRadioButton>(page, "entryTypeLesson")->click();
        break;
    case EditTypeToLevelDrill:
        child<QRadioButton>(page, "entryTypeDrillLevel")->click();
        break;
    case EditTypeToLibraryDrill:
        child<QRadioButton>(page, "entryTypeDrillLibrary")->click();
        break;
    case EditPercentages:
        // Switches the entry to its own score bands, which brings the stored 60 and 60 into the
        // check.
        child<QRadioButton>(page, "useAssessmentPercentagesTrue")->click();
        break;
    case EditTimeLimit:
        // Limit, warning time and alert type, in the same order as the three columns that the time
        // limit case reads back.
        child<TTimeLimitEditor>(page, "timeLimit")->showLimit(TCourseTimeLimit{120, 30, 1});
        break;
    case EditNothing:
        break;
    }
}

void TstCourseEntriesEditing::editedEntryWritesItsRows_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("edit");
    // Expected log rows in the order of written(), that is by table name and operation.
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("query");
    // An empty value stands for the fixture's other lesson number, which is not known yet, because
    // the data rows are made before any fixture exists.
    QTest::addColumn<QString>("stored");

    const QString entryUpdate = QStringLiteral("G_COURSE_ENTRY|U");
    const QString drillUpdate = QStringLiteral("G_COURSE_ENTRY_DRILL|U");
    // The column argument goes into the select list as it is, so it may name several columns
    // separated by commas.
    const auto entryColumn = [](const char *column, int entryNum) {
        return QStringLiteral("SELECT %1 FROM G_COURSE_ENTRY WHERE COURSE_NUM = %2 AND ENTRY_NUM = %3")
            .arg(QLatin1String(column))
            .arg(CourseNum)
            .arg(entryNum);
    };
    const auto drillColumn = [](const char *column, int entryNum) {
        return QStringLiteral("SELECT %1 FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %2 AND ENTRY_NUM = %3")
            .arg(QLatin1String(column))
            .arg(CourseNum)
            .arg(entryNum);
    };

    QTest::newRow("title") << int(AtDisplay) << int(EditTitle) << QStringList{entryUpdate}
                           << entryColumn("ENTRY_TITLE", AtDisplay) << QStringLiteral("Opening words!");
    QTest::newRow("title with blanks") << int(AtDisplay) << int(EditTitleBlanks) << QStringList{entryUpdate}
                                       << entryColumn("ENTRY_TITLE", AtDisplay) << QStringLiteral("Spaced out");
    // The placeholder counts as no title, so the entry falls back to its automatic one: "Text"
    // with the flag at 1.
    QTest::newRow("placeholder title") << int(AtDisplay) << int(EditTitlePlaceholder) << QStringList{entryUpdate}
                                       << entryColumn("ENTRY_TITLE, ENTRY_TITLE_IS_AUTO", AtDisplay)
                                       << QStringLiteral("Text|1");
    // The editor surrounds the words with markup, so the query searches for them and does not
    // compare the whole column.
    QTest::newRow("display text") << int(AtDisplay) << int(EditDisplayText) << QStringList{entryUpdate}
                                  << QStringLiteral("SELECT CASE WHEN POSITION('Listen first' IN DISPLAY_DESC) > 0 "
                                                    "THEN 1 ELSE 0 END FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND "
                                                    "ENTRY_NUM = 1")
                                         .arg(CourseNum)
                                  << QStringLiteral("1");
    QTest::newRow("page name") << int(AtDisplay) << int(EditDisplayPageName) << QStringList{entryUpdate}
                               << entryColumn("DISPLAY_DESC", AtDisplay) << QStringLiteral("Intro_2.HTML");
    QTest::newRow("questions") << int(AtLevelDrill) << int(EditQuestions) << QStringList{drillUpdate}
                               << drillColumn("QUESTIONS", AtLevelDrill) << QStringLiteral("5");
    // An insert, not an update: the fixture gives the drill no options row, so the first changed
    // option has to create one.
    QTest::newRow("chord inversions") << int(AtLevelDrill) << int(EditInversions)
                                      << QStringList{QStringLiteral("G_COURSE_ENTRY_OPTIONS|I")}
                                      << QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM "
                                                        "= %1 AND ENTRY_NUM = %2")
                                             .arg(CourseNum)
                                             .arg(int(AtLevelDrill))
                                      << QStringLiteral("1");
    // The limit belongs to the entry row, not to the drill row, although the entry is a drill.
    QTest::newRow("time limit") << int(AtLevelDrill) << int(EditTimeLimit) << QStringList{entryUpdate}
                                << entryColumn("TIME_LIMIT_SECS, WARNING_TIME_SECS, TIMER_ALERT_TYPE", AtLevelDrill)
                                << QStringLiteral("120|30|1");
    QTest::newRow("mixer") << int(AtLibraryDrill) << int(EditMixer) << QStringList{drillUpdate}
                           << drillColumn("MIXER_AVAILABLE", AtLibraryDrill) << QStringLiteral("2");
    // One column holds two values. The pivot choice sits above the low 16 bits, so choice 2 over a
    // lower part of 5 gives 2 * 65536 + 5 = 131077. The lower part must survive the edit.
    QTest::newRow("pivot modulations") << int(AtLevelDrill) << int(EditPivotModulations) << QStringList{drillUpdate}
                                       << drillColumn("FIGURED_CHORDS_SELECTION_TYPE", AtLevelDrill)
                                       << QString::number(5 | (2 << 16));
    // Changing one tag updates both question rows and the drill row, but still in one transaction.
    // The first question's "A" has to come through unchanged.
    QTest::newRow("thread tag") << int(AtLibraryDrill) << int(EditThreadTag)
                                << QStringList{drillUpdate, QStringLiteral("G_COURSE_ENTRY_QUESTION|U"),
                                               QStringLiteral("G_COURSE_ENTRY_QUESTION|U")}
                                << QStringLiteral("SELECT QUESTION_NUM, THREAD_TAG FROM G_COURSE_ENTRY_QUESTION "
                                                  "WHERE COURSE_NUM = %1 AND ENTRY_NUM = %2 ORDER BY QUESTION_SEQ_NUM")
                                       .arg(CourseNum)
                                       .arg(int(AtLibraryDrill))
                                << QStringLiteral("%1|A;%2|B").arg(FirstQuestionNum).arg(SecondQuestionNum);
    QTest::newRow("pass score") << int(AtTest) << int(EditPassScore) << QStringList{entryUpdate}
                                << entryColumn("TEST_PASS_REQUIRED, TEST_PASS_PERCENTAGE", AtTest)
                                << QStringLiteral("1|70");
    QTest::newRow("lesson") << int(AtLesson) << int(EditLesson) << QStringList{entryUpdate}
                            << entryColumn("LESSON_NUM", AtLesson) << QString();
    // The entry keeps its row and number and only its type changes. A lesson needs no drill row,
    // so no other table is touched.
    QTest::newRow("display text to lesson") << int(AtDisplay) << int(EditTypeToLesson) << QStringList{entryUpdate}
                                            << entryColumn("ENTRY_TYPE", AtDisplay) << QStringLiteral("1");
    // The new drill takes the syllabus the lookup shows (no level drill was shown yet: its
    // first row, the school's own syllabus, which has no sort key), that syllabus's first
    // topic and level, and the topic's name as its automatic title.
    QTest::newRow("display text to level drill")
        << int(AtDisplay) << int(EditTypeToLevelDrill)
        << QStringList{entryUpdate, QStringLiteral("G_COURSE_ENTRY_DRILL|I")}
        << QStringLiteral("SELECT e.ENTRY_TYPE, e.ENTRY_TITLE, e.ENTRY_TITLE_IS_AUTO, d.LEVEL_DEF_NUM FROM "
                          "G_COURSE_ENTRY e JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = e.COURSE_NUM AND "
                          "d.ENTRY_NUM = e.ENTRY_NUM WHERE e.COURSE_NUM = %1 AND e.ENTRY_NUM = 1")
               .arg(CourseNum)
        << QStringLiteral("0|Zebra songs|1|%1").arg(YakLevelNum);
}

// What the teacher changed reaches the tables when the entry is left, all of it in one
// transaction and nothing else.
void TstCourseEntriesEditing::editedEntryWritesItsRows()
{
    QFETCH(int, entryNum);
    QFETCH(int, edit);
    QFETCH(QStringList, written);
    QFETCH(QString, query);
    QFETCH(QString, stored);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    // Resolves the lesson case now that the fixture knows which lesson is the second.
    if (stored.isEmpty())
        stored = QString::number(fixture.otherLessonNum);
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    goToEntry(*page, entryNum);
    QCOMPARE(page->entryNum(), entryNum);
    // Opening the page and showing the entry must not write, so whatever the log holds later comes
    // from the edit.
    QVERIFY(fixture.written().isEmpty());

    TScriptedAnswers::startQueue();
    // The fetched int named edit hides the method of that name, hence the this.
    this->edit(*page, Edit(edit), fixture);
    // Goes to a neighbour that is sure to differ: from entry 1 to 2, from the others to 1. Leaving
    // is what starts the save.
    goToEntry(*page, entryNum == AtDisplay ? AtLevelDrill : AtDisplay);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(page->entryNum(), entryNum == AtDisplay ? int(AtLevelDrill) : int(AtDisplay));
    QCOMPARE(fixture.written(), written);
    // Counts distinct transactions, so an entry and its drill saved one after the other in
    // separate transactions would give 2.
    QCOMPARE(fixture.transactions(), 1);
    QCOMPARE(fixture.stored(query), stored);
    // A flag left set after the save would make the next leave write the same rows again.
    QVERIFY(!page->entries().at(entryNum - 1)->modified());
}

void TstCourseEntriesEditing::unchangedEntryWritesNothing_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("entryNum");

    QTest::newRow("display text") << CourseNum << int(AtDisplay);
    QTest::newRow("level drill") << CourseNum << int(AtLevelDrill);
    QTest::newRow("library drill") << CourseNum << int(AtLibraryDrill);
    QTest::newRow("lesson") << CourseNum << int(AtLesson);
    QTest::newRow("test") << CourseNum << int(AtTest);
    // A test's drill is loaded with its score bands switched off, so this also shows that a drill
    // already stored that way is not rewritten.
    QTest::newRow("drill of a test") << ValidTestNum << 2;
}

// Showing an entry and leaving it, or closing the page on it, issues no statement.
void TstCourseEntriesEditing::unchangedEntryWritesNothing()
{
    QFETCH(int, courseNum);
    QFETCH(int, entryNum);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    // Form 24 is used for tests and 23 for courses; the page treats drills differently in the two.
    const auto page = fixture.openPage(courseNum, courseNum == CourseNum ? 23 : 24);
    QVERIFY(page);
    TScriptedAnswers::startQueue();
    goToEntry(*page, entryNum);
    QCOMPARE(page->entryNum(), entryNum);
    // Leaves the entry, comes back and then closes on it. A value that changes a little on its way
    // through a widget would show up as a write at one of these steps.
    goToEntry(*page, entryNum == 1 ? 2 : 1);
    goToEntry(*page, entryNum);
    // True means that nothing was refused. The save on closing takes the same path as leaving an
    // entry.
    QVERIFY(page->scrapePage());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(fixture.written().join(QLatin1Char(',')), QString());
    // Looks at every entry, not just the one visited, because merely filling the panel could mark
    // a neighbour as changed.
    for (const TCourseEntryPtr &entry : page->entries())
        QVERIFY2(!entry->modified(), qPrintable(QString::number(entry->ENTRY_NUM)));
}

void TstCourseEntriesEditing::refusedCheckReturnsToTheEntry_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("warning");

    const QString noQuestions = QStringLiteral("You must select one or more library questions!");
    // Its questions change without a word: only leaving it insists on library questions.
    QTest::newRow("library drill without questions") << int(AtEmptyLibrary) << int(EditQuestions) << noQuestions;
    QTest::newRow("display text made a library drill") << int(AtDisplay) << int(EditTypeToLibraryDrill) << noQuestions;
    // The fixture stores 60 for both directions, and equal is not smaller. The values do no harm
    // until the edit turns the entry's own percentages on.
    QTest::newRow("score bands")
        << int(AtBadPercentages) << int(EditPercentages)
        << QStringLiteral("Your backwards percentage must be smaller than your forward percentage!");
}

// Leaving an entry whose check refuses shows why, writes nothing and, once the page's timer
// has run, shows the entry again with what the teacher set still in it.
void TstCourseEntriesEditing::refusedCheckReturnsToTheEntry()
{
    QFETCH(int, entryNum);
    QFETCH(int, edit);
    QFETCH(QString, warning);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    goToEntry(*page, entryNum);
    QCOMPARE(page->entryNum(), entryNum);
    TScriptedAnswers::startQueue();
    this->edit(*page, Edit(edit), fixture);
    // Only the percentages edit turns them on. The other two cases expect false, which shows that
    // a refusal does not change the field either.
    const bool usePercentages = edit == EditPercentages;

    // Queued before the entry is left, because the box opens inside the call that changes the
    // current item. The fourth field is the text expected in the box.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), 0, {}, warning});
    TTreeWidget *tree = entryTree(*page);
    const int elsewhere = entryNum == AtDisplay ? AtLevelDrill : AtDisplay;
    goToEntry(*page, elsewhere);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // The page already holds on to the refused entry at this point, even if the tree has moved on.
    // Tree and page agree again only after the timer has run.
    QCOMPARE(page->entryNum(), entryNum);
    // The return waits for the page's timer.
    QTRY_COMPARE(tree->currentItem(), tree->topLevelItem(entryNum - 1));
    QCOMPARE(page->entryNum(), entryNum);
    // The check comes before any statement, so a refusal leaves no row in the log.
    QCOMPARE(fixture.written(), QStringList{});
    const TCourseEntryPtr entry = page->entries().at(entryNum - 1);
    // For the display text turned into a library drill this shows that the new type was kept;
    // otherwise the teacher would have to choose it again.
    QVERIFY(entry->drill());
    QCOMPARE(entry->drill()->USE_ASSESSMENT_PERCENTAGES, usePercentages);
    QCOMPARE(child<QRadioButton>(*page, "useAssessmentPercentagesTrue")->isChecked(), usePercentages);
    // The edited count must survive the return, or refilling the panel would have replaced it with
    // the stored 1.
    if (edit == EditQuestions)
        QCOMPARE(entry->drill()->QUESTIONS, 5);

    // Closing the page refuses the same way.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), 0, {}, warning});
    QVERIFY(!page->scrapePage());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(fixture.written(), QStringList{});
}

void TstCourseEntriesEditing::closingATestChecksIt_data()
{
    QTest::addColumn<int>("testNum");
    QTest::addColumn<bool>("closes");
    // Empty when no box may appear.
    QTest::addColumn<QString>("kind");
    // The start of the box's text; the syllabus and topic names stand for %1 and %2.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("currentEntry");

    QTest::newRow("valid") << ValidTestNum << true << QString() << QString() << 1;
    // The lack of marks concerns the test as a whole, not one entry, so the page stays on entry 1.
    QTest::newRow("no marks") << UnmarkedTestNum << false << QStringLiteral("warning")
                              << QStringLiteral("You must have at least one drill entry with marks.") << 1;
    // The expected text stops at an opening quote. What follows is the reason the check gives,
    // which the test requires but does not spell out.
    QTest::newRow("unknown level")
        << UnknownLevelTestNum << false << QStringLiteral("warning")
        << QStringLiteral("Entry 3 has a problem that will prevent the test running:\n\n\"") << 3;
    QTest::newRow("level that cannot run")
        << EmptyLevelTestNum << false << QStringLiteral("warning")
        << QStringLiteral("Entry 3 uses a level that hasn't been setup correctly, please select another level for "
                          "your Test.\n\nPlease fix the level in the Syllabus area, as it will not work for student "
                          "practice either.\n\n%1 - %2 - Zebra level three\n\n\"")
        << 3;
}

// Closing a test saves it and then makes the test runner's check; a refusal keeps the page
// open on the entry at fault.
void TstCourseEntriesEditing::closingATestChecksIt()
{
    QFETCH(int, testNum);
    QFETCH(bool, closes);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, currentEntry);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(testNum, 24);
    QVERIFY(page);
    // An edit of the first entry is saved before the check, whatever it finds.
    child<QLineEdit>(*page, "entryTitle")->setText(QStringLiteral("Read this first"));

    TScriptedAnswers::startQueue();
    // The same call saves the open entry and runs the check, and its result tells whether the page
    // may close.
    QCOMPARE(page->scrapePage(), closes);
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    if (kind.isEmpty()) {
        QCOMPARE(asked.size(), 0);
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).kind, kind);
        // Only the text with markers goes through arg, which warns when there is nothing to
        // replace. Both names are put in by one call, so a percent sign in the syllabus name
        // cannot be taken for the second marker.
        const QString expected = text.contains(QLatin1String("%1"))
            ? text.arg(fixture.syllabusName, fixture.unrunnableTopic->name.trimmed())
            : text;
        QVERIFY2(asked.at(0).text.startsWith(expected), qPrintable(asked.at(0).text));
        // After a prefix that ends in a quote the box must hold at least one more character and a
        // closing quote. A text of prefix plus one quote has size() + 1 characters and fails,
        // since the reason would be empty.
        if (expected.endsWith(QLatin1Char('"')))
            QVERIFY2(asked.at(0).text.endsWith(QLatin1Char('"')) && asked.at(0).text.size() > expected.size() + 1,
                     qPrintable(asked.at(0).text));
    }
    QCOMPARE(page->entryNum(), currentEntry);
    // The tree is compared as well as the page, because it is the highlighted row that leads the
    // teacher to the faulty entry.
    QCOMPARE(entryTree(*page)->currentItem(), entryTree(*page)->topLevelItem(currentEntry - 1));
    // The new title is stored in the refused cases too, so a faulty test can be left half finished
    // without losing edits.
    QCOMPARE(fixture.stored(QStringLiteral("SELECT ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND "
                                           "ENTRY_NUM = 1")
                                .arg(testNum)),
             QStringLiteral("Read this first"));
}

// Another syllabus for a level drill keeps its topic when the syllabus has it, offers that
// syllabus's levels with the first one current, and is read into the entry at once.
void TstCourseEntriesEditing::syllabusChangeRefillsTopicsAndLevels()
{
    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    goToEntry(*page, AtLevelDrill);
    auto *syllabi = child<TComboBox>(*page, "syllabusLookup");
    auto *topics = child<TComboBox>(*page, "topicLookup");
    auto *levels = child<TComboBox>(*page, "levelLookup");
    // The starting point: the drill uses the supplied syllabus, so both boxes have to be refilled
    // after the change.
    QCOMPARE(levels->currentValue(), OwnLevelNum);
    QVERIFY(syllabi->indexOfValue(YakSyllabusNum) >= 0);

    syllabi->setCurrentIndex(syllabi->indexOfValue(YakSyllabusNum));
    // Both syllabi have a level of this topic, so the choice of topic is kept.
    QCOMPARE(topics->currentValue(), OwnTopicNum);
    // The first syllabus offered two levels for this topic and the new one has a single level, so
    // an old row left in the box would be counted here.
    QCOMPARE(levels->count(), 1);
    QCOMPARE(levels->currentValue(), YakLevelNum);
    QCOMPARE(child<QPlainTextEdit>(*page, "levelDescription")->toPlainText(), QStringLiteral("Long hair"));
    // The level alone is stored for a drill, but syllabus and topic in memory must match it, or
    // the panel would show a different choice from the one that is saved.
    const TCourseEntryDrillPtr drill = page->entries().at(AtLevelDrill - 1)->drill();
    QCOMPARE(drill->SYLLABUS_NUM, YakSyllabusNum);
    QCOMPARE(drill->TOPIC_NUM, OwnTopicNum);
    QCOMPARE(drill->LEVEL_DEF_NUM, YakLevelNum);
    QVERIFY(fixture.written().isEmpty());

    goToEntry(*page, AtDisplay);
    // A single row: changing three boxes comes down to one update, because the new level number
    // implies the syllabus and the topic.
    QCOMPARE(fixture.written(), QStringList{QStringLiteral("G_COURSE_ENTRY_DRILL|U")});
    QCOMPARE(fixture.stored(QStringLiteral("SELECT LEVEL_DEF_NUM FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %1 AND "
                                           "ENTRY_NUM = %2")
                                .arg(CourseNum)
                                .arg(int(AtLevelDrill))),
             QString::number(YakLevelNum));
}

// Choosing a level shows its description and reads the entry back; choosing the stored one
// again leaves the entry unchanged.
void TstCourseEntriesEditing::levelChangeReadsTheEntryBack()
{
    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    goToEntry(*page, AtLevelDrill);
    auto *levels = child<TComboBox>(*page, "levelLookup");
    const TCourseEntryPtr entry = page->entries().at(AtLevelDrill - 1);
    // The supplied syllabus has both school levels under this topic. "Zebra level three" belongs
    // to another topic and must not be counted.
    QCOMPARE(levels->count(), 2);
    // Filling the boxes must not count as a choice by the teacher, so the entry is still unchanged
    // before the edit.
    QVERIFY(!entry->modified());

    levels->setCurrentIndex(levels->indexOfValue(OtherLevelNum));
    QCOMPARE(child<QPlainTextEdit>(*page, "levelDescription")->toPlainText(), QStringLiteral("Stripes in pairs"));
    QCOMPARE(entry->drill()->LEVEL_DEF_NUM, OtherLevelNum);
    // The flag is what makes the next leave write the drill, while the log is still empty at this
    // point.
    QVERIFY(entry->modified());
    QVERIFY(fixture.written().isEmpty());
}

void TstCourseEntriesEditing::treeShowsEditedValuesAtOnce_data()
{
    QTest::addColumn<QString>("spinBox");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");

    // The test's columns: 3 questions, 4 marks, 6 plays.
    QTest::newRow("questions") << QStringLiteral("questions") << 3 << 7;
    // The new values 7, 9 and 5 differ from the fixture's 1 question, 2 marks and 3 plays, so each
    // case is a real change.
    QTest::newRow("marks per question") << QStringLiteral("marksPerQuestion") << 4 << 9;
    QTest::newRow("plays") << QStringLiteral("plays") << 6 << 5;
}

// A drill's questions, marks and plays reach the entry and its row as the teacher changes
// them, before the entry is left; nothing is written until then.
void TstCourseEntriesEditing::treeShowsEditedValuesAtOnce()
{
    QFETCH(QString, spinBox);
    QFETCH(int, column);
    QFETCH(int, value);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(ValidTestNum, 24);
    QVERIFY(page);
    goToEntry(*page, 2);
    // The row is held across the edit, so the page has to update this item in place and not
    // rebuild the tree.
    QTreeWidgetItem *row = entryTree(*page)->topLevelItem(1);
    const QString before = row->text(column);
    auto *spin = page->findChild<QSpinBox *>(spinBox);
    QVERIFY(spin);
    spin->setValue(value);
    QVERIFY(row->text(column) != before);
    // Only looks for the number inside the text, which leaves the page free to add wording around
    // it.
    QVERIFY2(row->text(column).contains(QString::number(value)), qPrintable(row->text(column)));
    const TCourseEntryDrillPtr drill = page->entries().at(1)->drill();
    // Picks the field that belongs to the spin box. Marks per question is the remaining case, so a
    // new data row needs a branch of its own here.
    const int stored = spinBox == QLatin1String("questions") ? drill->QUESTIONS
        : spinBox == QLatin1String("plays")                  ? drill->PLAYS
                                                             : drill->MARKS_PER_QUESTION;
    QCOMPARE(stored, value);
    QVERIFY(fixture.written().isEmpty());
}

// "Use default" gives the entry its automatic title at once and locks the title box; turned
// off, the box is editable again and the title stays.
void TstCourseEntriesEditing::defaultTitleFollowsTheBox()
{
    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    auto *title = child<QLineEdit>(*page, "entryTitle");
    auto *useDefault = child<QCheckBox>(*page, "entryTitleDefault");
    const TCourseEntryPtr entry = page->entries().at(AtDisplay - 1);
    // The fixture stores its titles with the automatic flag at 0, so the first click turns the
    // default on and the second turns it off.
    QVERIFY(!useDefault->isChecked());
    QVERIFY(title->isEnabled());

    useDefault->click();
    QVERIFY(!title->isEnabled());
    // "Text" is the automatic title of a display text; "Opening words" is given up without a
    // question.
    QCOMPARE(entry->ENTRY_TITLE.text(), QStringLiteral("Text"));
    QVERIFY(entry->ENTRY_TITLE_IS_AUTO);
    QCOMPARE(title->text(), QStringLiteral("Text"));

    useDefault->click();
    QVERIFY(title->isEnabled());
    // Only the flag goes back. The earlier title is not restored, so turning the default on and
    // off again still leaves the entry changed.
    QVERIFY(!entry->ENTRY_TITLE_IS_AUTO);
    QCOMPARE(entry->ENTRY_TITLE.text(), QStringLiteral("Text"));

    // Leaving stores the final state only, title "Text" with flag 0, although the flag was 1 in
    // between.
    goToEntry(*page, AtLevelDrill);
    QCOMPARE(fixture.stored(QStringLiteral("SELECT ENTRY_TITLE, ENTRY_TITLE_IS_AUTO FROM G_COURSE_ENTRY WHERE "
                                           "COURSE_NUM = %1 AND ENTRY_NUM = 1")
                                .arg(CourseNum)),
             QStringLiteral("Text|0"));
}

// The threading mode is the drill's only while a library question is current; the text on
// how questions are drawn follows it.
void TstCourseEntriesEditing::threadingNeedsACurrentQuestion()
{
    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    goToEntry(*page, AtLibraryDrill);
    auto *questions = child<TTreeWidget>(*page, "libraryQuestions");
    auto *threading = child<TComboBox>(*page, "threadingAction");
    auto *text = child<QLabel>(*page, "labelRandomQuestions");
    const TCourseEntryPtr entry = page->entries().at(AtLibraryDrill - 1);
    // The starting text for a drill that draws at random and whose threading mode is LeaveOthers.
    QCOMPARE(text->text(), QStringLiteral("Library questions will be selected randomly based on threads."));
    QVERIFY(!text->isHidden());

    // Without a current question the box can still be changed by code, but the entry must not take
    // the value.
    questions->setCurrentItem(nullptr);
    threading->setCurrentValue(TCourseEntryDrill::TakeAllFixed);
    QCOMPARE(entry->drill()->THREADING_ACTION, TCourseEntryDrill::LeaveOthers);
    QVERIFY(!entry->modified());

    questions->setCurrentItem(questions->topLevelItem(0));
    QCOMPARE(child<QLineEdit>(*page, "libraryThreadTag")->text(), QStringLiteral("A"));
    // The box was already set to TakeAllFixed above without effect. Going through TakeAllRandom
    // first makes sure that the next call is a change and sends its signal.
    threading->setCurrentValue(TCourseEntryDrill::TakeAllRandom);
    threading->setCurrentValue(TCourseEntryDrill::TakeAllFixed);
    QCOMPARE(entry->drill()->THREADING_ACTION, TCourseEntryDrill::TakeAllFixed);
    QVERIFY(entry->modified());
    // Fixed threads in set order are not drawn at random.
    QVERIFY(text->isHidden());
    // The fixed mode also turns the random choice off, which is why the text about random
    // selection disappears.
    QVERIFY(!child<QCheckBox>(*page, "contentQuestionsRandom")->isChecked());
}

void TstCourseEntriesEditing::passRulesEnableTheirControls_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("limited");

    QTest::newRow("free") << false << false;
    QTest::newRow("pass required") << true << false;
    // A limit without a required pass has no row of its own: the limit box is disabled then, and a
    // click on it would do nothing.
    QTest::newRow("pass required, limited attempts") << true << true;
}

// The pass score and the attempt limit are offered only when a pass is required, the number
// of attempts only when they are limited too.
void TstCourseEntriesEditing::passRulesEnableTheirControls()
{
    QFETCH(bool, required);
    QFETCH(bool, limited);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    goToEntry(*page, AtTest);
    auto *passRequired = child<QCheckBox>(*page, "entryTestPassRequired");
    auto *useMax = child<QCheckBox>(*page, "entryTestUseMaxAttempts");
    // The clicks below toggle, so they mean "on" only if the box starts unchecked.
    QVERIFY(!passRequired->isChecked());
    if (required)
        passRequired->click();
    // Must come after the first click, which enables this box.
    if (limited)
        useMax->click();
    QCOMPARE(child<QSpinBox>(*page, "entryTestPassPercentage")->isEnabled(), required);
    QCOMPARE(child<QLabel>(*page, "entryTestPassPercentageLabel")->isEnabled(), required);
    QCOMPARE(useMax->isEnabled(), required);
    // Needs both conditions: with a pass required but no limit the number stays disabled, as the
    // second row shows.
    QCOMPARE(child<QSpinBox>(*page, "entryTestMaxAttempts")->isEnabled(), required && limited);
    QCOMPARE(child<QLabel>(*page, "entryTestMaxAttemptsLabel")->isEnabled(), required && limited);
}

void TstCourseEntriesEditing::lessonsOfTheList_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("hiddenOffered");

    // Form 22 is the page for internal courses and 23 the one for ordinary courses; both open the
    // same course here, so only the form decides.
    QTest::newRow("internal courses") << 22 << true;
    QTest::newRow("courses") << 23 << false;
}

// Hidden lessons are offered only on the internal courses page; choosing a lesson shows its
// description.
void TstCourseEntriesEditing::lessonsOfTheList()
{
    QFETCH(int, formId);
    QFETCH(bool, hiddenOffered);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const QSharedPointer<TLessonData> lessons = TLessonData::instance();
    TLessonPtr hidden;
    TLessonPtr described;
    // One pass finds two different lessons: the fixture's other lesson, which is hidden below, and
    // the first other one with a description. Descriptions with a square bracket are left out
    // because the shown text is compared with the stored one word for word.
    for (const TLessonPtr &lesson : std::as_const(lessons->lessons)) {
        if (lesson->lessonNum == fixture.otherLessonNum)
            hidden = lesson;
        else if (!described && !lesson->description.text().isEmpty() && !lesson->description.text().contains(u'['))
            described = lesson;
    }
    QVERIFY(hidden);
    QVERIFY2(described, "the packaged database has no lesson with a plain description");
    // Set in the shared lesson data, not in the database, and before the page opens, since the
    // page fills its lookup from that data.
    hidden->hidden = true;
    const auto page = fixture.openPage(CourseNum, formId);
    QVERIFY(page);
    auto *lookup = child<TComboBox>(*page, "lessonLookup");
    QCOMPARE(lookup->indexOfValue(fixture.otherLessonNum) >= 0, hiddenOffered);
    // The counts must match too, so that nothing besides the hidden lesson is added or missing.
    QCOMPARE(lookup->count(), int(lessons->values(0, hiddenOffered).size()));

    goToEntry(*page, AtLesson);
    lookup->setCurrentIndex(lookup->indexOfValue(described->lessonNum));
    QCOMPARE(child<QTextBrowser>(*page, "lessonDescription")->toPlainText(), described->description.text());
    // TLessonData is one shared instance that outlives this test, so the flag is put back for
    // those that follow.
    hidden->hidden = false;
}

// The syllabus list offers the syllabi the entries use whatever the country filter says,
// and every country's once the teacher asks for them.
void TstCourseEntriesEditing::syllabiInUseAndOfEveryCountry()
{
    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const TSyllabusPtr supplied = fixture.session->syllabi()->findSyllabus(fixture.syllabusNum);
    QVERIFY(supplied);
    const QString country = fixture.session->systemIso();
    // If the syllabus is meant for the system's country, or there is no country, it would be
    // offered in any case and the test could not tell use from filter.
    if (country.isEmpty() || supplied->countries.contains(country))
        QSKIP("the packaged syllabus is meant for the system's country");

    // The course's level drills use the supplied syllabus.
    const auto course = fixture.openPage(CourseNum);
    QVERIFY(course);
    // The entries store only a level, so the syllabus in use is derived from the level of each
    // drill.
    QVERIFY(course->syllabiInUse().contains(fixture.syllabusNum));
    auto *syllabi = child<TComboBox>(*course, "syllabusLookup");
    QVERIFY(syllabi->indexOfValue(fixture.syllabusNum) >= 0);
    QVERIFY(syllabi->indexOfValue(YakSyllabusNum) >= 0);

    // The test's entries use none: only the school's own syllabus is offered, until every
    // country is asked for.
    const auto test = fixture.openPage(ValidTestNum, 24);
    QVERIFY(test);
    // This test's drill takes its question from the library and has no level, so it brings no
    // syllabus with it.
    QVERIFY(!test->syllabiInUse().contains(fixture.syllabusNum));
    syllabi = child<TComboBox>(*test, "syllabusLookup");
    QCOMPARE(syllabi->indexOfValue(fixture.syllabusNum), -1);
    QVERIFY(syllabi->indexOfValue(YakSyllabusNum) >= 0);
    // The click must refill the open page's list at once, without opening the page again.
    child<QCheckBox>(*test, "cbShowAllSyllabi")->click();
    QVERIFY(syllabi->indexOfValue(fixture.syllabusNum) >= 0);
}

void TstCourseEntriesEditing::chordAndPlaybackControlsFollowTheLevel_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("chords");
    QTest::addColumn<bool>("recording");

    QTest::newRow("plain level") << CourseNum << false << false;
    QTest::newRow("chord entry and recording") << CourseNum << true << true;
    // The same chord level on the read-only course: the palette can be looked at but not changed.
    QTest::newRow("chord entry, only shown") << FixedCourseNum << true << false;
}

// A level drill offers the chord palette when its level has chord-entry questions, may
// change it only when the course may be edited, and names its playback group after the
// level's recording questions.
void TstCourseEntriesEditing::chordAndPlaybackControlsFollowTheLevel()
{
    QFETCH(int, courseNum);
    QFETCH(bool, chords);
    QFETCH(bool, recording);

    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const TLevelPtr level = fixture.session->syllabi()->findLevel(OwnLevelNum);
    QVERIFY(level);
    // The flags are set on the session's own level object, before the page opens and reads them.
    // Nothing is stored, and the next fixture loads its levels afresh.
    level->hasHarmonyWritingQuestions = chords;
    level->hasRecordingQuestions = recording;
    const auto page = fixture.openPage(courseNum);
    QVERIFY(page);
    const bool editable = courseNum == CourseNum;
    // Confirms that the course which may not be deleted is the one that opens read-only; the
    // remaining comparisons build on that.
    QCOMPARE(page->readOnly(), !editable);
    goToEntry(*page, courseNum == CourseNum ? int(AtLevelDrill) : 1);
    QCOMPARE(child<TComboBox>(*page, "levelLookup")->currentValue(), OwnLevelNum);

    QCOMPARE(child<TComboBox>(*page, "comboFiguredChords")->isEnabled(), chords && editable);
    auto *select = child<QPushButton>(*page, "btnFiguredChords");
    // Depends on the level alone. On a read-only page the button stays enabled, because its dialog
    // can still show the chords.
    QCOMPARE(select->isEnabled(), chords);
    // "View" needs both chords and a read-only page. For a level without chords the disabled
    // button keeps the text "Select".
    QCOMPARE(select->text(), chords && !editable ? QStringLiteral("View") : QStringLiteral("Select"));
    QCOMPARE(child<TComboBox>(*page, "figuredPivotAllowed")->isEnabled(), chords && editable);
    // The starting key does not depend on chord questions, so it is enabled on the plain level as
    // well.
    QCOMPARE(child<TComboBox>(*page, "figuredStartingKey")->isEnabled(), editable);
    QCOMPARE(child<QGroupBox>(*page, "playbackGroup")->title(),
             recording ? QStringLiteral("Playback and Recording") : QStringLiteral("Playback"));
}

// A drill of a test shows "None" for score bands and is stored without them.
void TstCourseEntriesEditing::testDrillsKeepNoScoreBands()
{
    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    // Run after the fixture has emptied the log, so this statement leaves a log row of its own.
    // That is why the test compares the stored column and not the log.
    QVERIFY(TPackagedTestDatabase::run(fixture.database,
                                       QStringLiteral("UPDATE G_COURSE_ENTRY_DRILL SET USE_ASSESSMENT_PERCENTAGES = 1 "
                                                      "WHERE COURSE_NUM = %1 AND ENTRY_NUM = 2")
                                           .arg(ValidTestNum)));
    // Form 24 matters here: it is on a test's page that the stored bands are shown as "None".
    const auto page = fixture.openPage(ValidTestNum, 24);
    QVERIFY(page);
    goToEntry(*page, 2);
    QVERIFY(child<QRadioButton>(*page, "useAssessmentPercentagesFalse")->isChecked());
    // No widget was touched, yet leaving stores the 0. The page's reading of the entry differs
    // from the row, and that alone is enough for a save.
    goToEntry(*page, 1);
    QCOMPARE(fixture.stored(QStringLiteral("SELECT USE_ASSESSMENT_PERCENTAGES FROM G_COURSE_ENTRY_DRILL WHERE "
                                           "COURSE_NUM = %1 AND ENTRY_NUM = 2")
                                .arg(ValidTestNum)),
             QStringLiteral("0"));
}

// The tests an entry may run are offered by name; with "Use default" the entry takes the
// chosen test's name at once, and its number when it is left.
void TstCourseEntriesEditing::testChoiceGivesTheAutomaticTitle()
{
    TFixture fixture(mDatabases);
    QVERIFY2(fixture.problem.isEmpty(), qPrintable(fixture.problem));
    const auto page = fixture.openPage(CourseNum);
    QVERIFY(page);
    goToEntry(*page, AtTest);
    auto *tests = child<TComboBox>(*page, "entryTestLookup");
    // The box starts on the entry's TEST_NUM, so choosing another test below is a real change.
    QCOMPARE(tests->currentValue(), ValidTestNum);
    QVERIFY(page->testsInUse().contains(ValidTestNum));
    // Collects the numbers in the order shown, so the comparison covers the sorting as well as the
    // selection. The two courses must be missing from it.
    QList<int> offered;
    for (int row = 0; row < tests->count(); ++row)
        offered << tests->valueAt(row);
    // Sorted by name: "Broken Quiz", "Empty Quiz", "Theory Quiz", "Unmarked Quiz".
    QCOMPARE(offered, (QList<int>{UnknownLevelTestNum, EmptyLevelTestNum, ValidTestNum, UnmarkedTestNum}));

    const TCourseEntryPtr entry = page->entries().at(AtTest - 1);
    // Turning the default on replaces "Check" with the name of the test already chosen, before
    // another one is picked.
    child<QCheckBox>(*page, "entryTitleDefault")->click();
    QCOMPARE(entry->ENTRY_TITLE.text(), QStringLiteral("Theory Quiz"));
    // With the default on, the title follows the choice: the entry and the title box both change
    // to "Broken Quiz". A test with faults can still be chosen here.
    tests->setCurrentIndex(tests->indexOfValue(UnknownLevelTestNum));
    QCOMPARE(entry->ENTRY_TITLE.text(), QStringLiteral("Broken Quiz"));
    QCOMPARE(child<QLineEdit>(*page, "entryTitle")->text(), QStringLiteral("Broken Quiz"));

    // Leaving writes number, title and flag together, so the stored name always belongs to the
    // stored test.
    goToEntry(*page, AtDisplay);
    QCOMPARE(fixture.stored(QStringLiteral("SELECT TEST_NUM, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO FROM G_COURSE_ENTRY "
                                           "WHERE COURSE_NUM = %1 AND ENTRY_NUM = %2")
                                .arg(CourseNum)
                                .arg(int(AtTest))),
             QStringLiteral("%1|Broken Quiz|1").arg(UnknownLevelTestNum));
}

QTEST_MAIN(TstCourseEntriesEditing)
#include "tst_course_entries_editing.moc"
