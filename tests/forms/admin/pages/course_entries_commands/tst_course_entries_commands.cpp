// The entries page's commands on throwaway copies of the packaged database: inserting,
// deleting, moving and duplicating entries keep the numbers dense, each entry keeping its
// drill settings, questions, chords and options, with the entry the teacher expects shown
// afterwards; a new entry takes the kind and the level settings it should; a lesson or
// display-text entry is previewed in a lesson viewer; what the dialogs of a drill entry set
// (required figured chords, score bands) reaches the next save, and a dialog closed without
// a change leaves nothing to write. Every result is read back from the database.

#include "forms/admin/pages/course_entries_page.h"

#include "../../../../notation/notation_score_rows/score_widgets_fixture.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/files/local_content_file_store.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "content/theory_reference/chord_data.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "forms/admin/pages/admin_course_drill_percentage_form.h"
#include "forms/admin/pages/copy_entries_to_task_form.h"
#include "forms/admin/pages/course_entry_play_options.h"
#include "forms/admin/transpose_options_list.h"
#include "forms/lesson_viewer.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/transpose/level_course_entry_options.h"
#include "topics/drill/drill_question.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QBuffer>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>

namespace {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

constexpr int AppNum = 2;
// The fixture's courses are all numbered above 1000000. copyToTaskWithoutTargetsWarnsOnce deletes
// by that limit, so a course added here with a lower number would survive there and might be
// offered as a target.
constexpr int CourseNum = 1000401;
constexpr int EmptyCourseNum = 1000402;
constexpr int LessonListNum = 1000403;
constexpr int ReviewTestNum = 1000404;
constexpr int PlainTestNum = 1000405;
// A topic, its marks and a level of the fixture's own, so that insertAfterALevelDrillTakesItsTopic
// can expect an exact title and the 7 marks whatever topics the packaged database holds.
constexpr int OwnTopicNum = 1000411;
constexpr int OwnTopicMarks = 7;
constexpr int OwnLevelNum = 1000412;
// The fixture stores these two only as numbers in the drill's question rows. addFiguredQuestions
// adds matching question records in memory for the test that needs their content.
constexpr int FirstQuestionNum = 20;
constexpr int SecondQuestionNum = 40;

// The numbers the entries start with. After a move or a delete a name still means the starting
// number: once Picked has moved up, the entry numbered Picked is the level drill. In the page's
// list an entry stands one lower, so Picked (3) is entries().at(2).
enum Entry { Opening = 1, Intervals, Picked, Lesson, Closing };

// The types used here are 0 for a course, 1 for a test and 2 for a lesson list; review matters to
// the test with question review, whose new entries take another kind than those of a plain test.
QString insertCourse(int courseNum, int type, int review = 0)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, ALLOW_QUESTION_REVIEW, APP_NUM) "
                          "VALUES (%1, 'Course %1', %2, %3, %4)")
        .arg(courseNum)
        .arg(type)
        .arg(review)
        .arg(AppNum);
}

// Extra columns and their values come as two matching lists, joined on with a leading comma or
// left out when empty. The values go in as SQL text, so a string brings its own quotes, as in
// '<p>Welcome</p>'. The title is quoted here but not escaped, so it must not hold an apostrophe.
// Titles are stored as not automatic.
QString insertEntry(int entryNum, TEntryType type, const QString &title, const QString &columns = QString(),
                    const QString &values = QString())
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO%5) "
                          "VALUES (%1, %2, %3, '%4', 0%6)")
        .arg(CourseNum)
        .arg(entryNum)
        .arg(int(type))
        .arg(title)
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// A course of a display text, a level drill of the school's own topic, a library drill with
// two questions, a figured chord in each mode and stored options, a lesson and a display
// text.
QStringList fixtureRows()
{
    // The order counts: topic, group and level stand before the courses, each course before its
    // entries and each entry before its drill, question, chord and option rows. The level takes
    // the lowest syllabus number found, so no number is fixed here, but without any syllabus the
    // SELECT would insert no level. The intervals drill names only its level, not a topic. Group 8
    // ties the own topic to the application under test.
    return {
        QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC, DEFAULT_MARKS) "
                       "VALUES (%1, 'Zebra songs', 'Zebra songs', 1, %2)")
            .arg(OwnTopicNum)
            .arg(OwnTopicMarks),
        QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, "
                       "GROUP_INDEX) VALUES (%1, 8, 'Own topics', 'Own topics', 1, 80)")
            .arg(AppNum),
        QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (%1, 8, %2, 10)")
            .arg(AppNum)
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_NAME) SELECT FIRST 1 %1, "
                       "SYLLABUS_NUM, %2, 'Zebra level one' FROM G_SYLLABUS ORDER BY SYLLABUS_NUM")
            .arg(OwnLevelNum)
            .arg(OwnTopicNum),
        insertCourse(CourseNum, 0),
        insertCourse(EmptyCourseNum, 0),
        insertCourse(LessonListNum, 2),
        insertCourse(ReviewTestNum, 1, 1),
        insertCourse(PlainTestNum, 1),
        insertEntry(Opening, TEntryType::cetDisplay, QStringLiteral("Opening words"), QStringLiteral("DISPLAY_DESC"),
                    QStringLiteral("'<p>Welcome</p>'")),
        insertEntry(Intervals, TEntryType::cetDrillLevel, QStringLiteral("Intervals")),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, LEVEL_DEF_NUM) VALUES (%1, %2, "
                       "4, %3)")
            .arg(CourseNum)
            .arg(int(Intervals))
            .arg(OwnLevelNum),
        insertEntry(Picked, TEntryType::cetDrillLibrary, QStringLiteral("Picked questions")),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, %2, 2)")
            .arg(CourseNum)
            .arg(int(Picked)),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM, "
                       "THREAD_TAG) VALUES (%1, %2, 1, %3, 'A')")
            .arg(CourseNum)
            .arg(int(Picked))
            .arg(FirstQuestionNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, %2, 2, %3)")
            .arg(CourseNum)
            .arg(int(Picked))
            .arg(SecondQuestionNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) VALUES "
                       "(%1, %2, 1, 5)")
            .arg(CourseNum)
            .arg(int(Picked)),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) VALUES "
                       "(%1, %2, 2, 9)")
            .arg(CourseNum)
            .arg(int(Picked)),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (%1, %2, "
                       "'{\"choproAssessInversions\": false}')")
            .arg(CourseNum)
            .arg(int(Picked)),
        insertEntry(Lesson, TEntryType::cetLesson, QStringLiteral("A lesson"), QStringLiteral("LESSON_NUM"),
                    QStringLiteral("999777")),
        insertEntry(Closing, TEntryType::cetDisplay, QStringLiteral("Closing words")),
    };
}

// The stored entries of the course as "number|type|title", and what the drills own as
// "title|questions|chords|options", each drill's child rows in their stored order.
QString entriesSql(int courseNum)
{
    // The order is part of the result, since the tests compare whole lists and not sets.
    return QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY "
                          "ENTRY_NUM")
        .arg(courseNum);
}

QString drillsSql()
{
    // The inner selects sort before LIST joins, so a change of question order shows. COALESCE
    // keeps a question without a tag, which would otherwise turn to null as a whole and drop out
    // of the list: question 40 appears as "40:". A drill without questions or chords gives null
    // for that list. For the library drill the row reads 3|Picked questions|2|20:A 40:|1:5 2:9|1,
    // the last 1 being the count of option rows.
    return QStringLiteral(
               "SELECT e.ENTRY_NUM, e.ENTRY_TITLE, d.QUESTIONS, "
               "(SELECT LIST(x.QUESTION_NUM || ':' || COALESCE(x.THREAD_TAG, ''), ' ') FROM (SELECT q.QUESTION_NUM, "
               "q.THREAD_TAG FROM G_COURSE_ENTRY_QUESTION q WHERE q.COURSE_NUM = e.COURSE_NUM AND q.ENTRY_NUM = "
               "e.ENTRY_NUM ORDER BY q.QUESTION_SEQ_NUM) x), "
               "(SELECT LIST(y.TONALITY || ':' || y.CHORD_NUM, ' ') FROM (SELECT c.TONALITY, c.CHORD_NUM FROM "
               "G_COURSE_ENTRY_FIGURED_CHORD c WHERE c.COURSE_NUM = e.COURSE_NUM AND c.ENTRY_NUM = e.ENTRY_NUM ORDER BY "
               "c.TONALITY, c.CHORD_NUM) y), "
               "(SELECT COUNT(*) FROM G_COURSE_ENTRY_OPTIONS o WHERE o.COURSE_NUM = e.COURSE_NUM AND o.ENTRY_NUM = "
               "e.ENTRY_NUM) "
               "FROM G_COURSE_ENTRY e JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = e.COURSE_NUM AND d.ENTRY_NUM = "
               "e.ENTRY_NUM WHERE e.COURSE_NUM = %1 ORDER BY e.ENTRY_NUM")
        .arg(CourseNum);
}

// Builds the same text that entriesSql's rows and pageRows give, so one expected list serves for
// the database and the page.
QString row(int num, TEntryType type, const char *title)
{
    return QStringLiteral("%1|%2|%3").arg(num).arg(int(type)).arg(QString::fromLatin1(title));
}

QString intervalsDrill(int num)
{
    // Four questions drawn from a level, with no question, chord or option rows of its own: the
    // two lists come back as <null> and the option count as 0.
    return QStringLiteral("%1|Intervals|4|<null>|<null>|0").arg(num);
}

QString pickedDrill(int num, const char *title = "Picked questions")
{
    // Only the number and title vary; questions, tag, chords and the option row stay fixed. An
    // expected pickedDrill(6) therefore demands that a copy under number 6 carries all child rows,
    // in order.
    return QStringLiteral("%1|%2|2|%3:A %4:|1:5 2:9|1")
        .arg(num)
        .arg(QString::fromLatin1(title))
        .arg(FirstQuestionNum)
        .arg(SecondQuestionNum);
}

// What the database holds after the fixture, and what it must still hold wherever a command is
// refused, declined or does nothing. The row at index i has the number i + 1.
const QStringList StoredEntries{
    row(1, TEntryType::cetDisplay, "Opening words"),      row(2, TEntryType::cetDrillLevel, "Intervals"),
    row(3, TEntryType::cetDrillLibrary, "Picked questions"), row(4, TEntryType::cetLesson, "A lesson"),
    row(5, TEntryType::cetDisplay, "Closing words"),
};

QString deleteQuestion(int entryNum)
{
    // The expected text of the scripted answer. It names the number, so the teacher must be asked
    // about the entry that is shown.
    return QStringLiteral("Are you sure you wish to delete entry #%1?\n\nAll results that exist for this entry will be "
                          "lost if you proceed!")
        .arg(entryNum);
}

QToolButton *button(const QWidget &page, const QString &name)
{
    // Null when the page has no tool button of that name. Most callers use the result at once, so
    // a renamed button ends the test there.
    return page.findChild<QToolButton *>(name);
}

TTreeWidget *entryTree(const QWidget &page)
{
    return page.findChild<TTreeWidget *>(QStringLiteral("entryTree"));
}

// Makes the entry's row current; false when the tree has none.
bool choose(const QWidget &page, int entryNum)
{
    TTreeWidget *tree = entryTree(page);
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        // Compares the number the item carries, not its row, so it also finds the right entry
        // while the order is in question. Making the item current is what moves the page to that
        // entry.
        if (TCourseEntriesPage::entryNumOfItem(tree->topLevelItem(i)) == entryNum) {
            tree->setCurrentItem(tree->topLevelItem(i));
            return true;
        }
    }
    return false;
}

// The page's entries as "number|type|title", in list order.
QStringList pageRows(const TCourseEntriesPage &page)
{
    // Reads the page's objects, not the database, so it shows edits and inserts that are not saved
    // yet.
    QStringList rows;
    for (const TCourseEntryPtr &entry : page.entries())
        rows << QStringLiteral("%1|%2|%3").arg(entry->ENTRY_NUM).arg(int(entry->ENTRY_TYPE)).arg(entry->ENTRY_TITLE.text());
    return rows;
}

// The numbers the tree's rows carry, in row order.
QList<int> treeNums(const QWidget &page)
{
    // Empty when there is no tree, which then differs from any expected list with entries.
    QList<int> nums;
    TTreeWidget *tree = entryTree(page);
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        nums << TCourseEntriesPage::entryNumOfItem(tree->topLevelItem(i));
    return nums;
}

QList<int> dense(qsizetype count)
{
    // The expected numbers of a list without gaps: 1, 2, 3 for a count of 3, and nothing for 0.
    QList<int> nums;
    for (int num = 1; num <= count; ++num)
        nums << num;
    return nums;
}


// A notation of one bar per chord with a row of figured chords below it, each chord on its
// bar's first beat; a negative number is that chord in a minor key.
QByteArray figuredNotation(const QList<int> &chords)
{
    TNotationScore score;
    QStringList bars;
    // Every bar gets the same notes, since only the chord symbols differ between the cases.
    for (qsizetype i = 0; i < chords.size(); ++i)
        bars << QStringLiteral("4=C 4=E 4=G 4=c");
    scoreBarsFill(score, bars);
    // The chord row has to exist before widgetAdd places chords in it, and the bars before the
    // row.
    score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    for (qsizetype i = 0; i < chords.size(); ++i) {
        // The cast relies on the type asked for in the call: widgetAdd is told to make a chord
        // symbol, and only the chord class has the fields set below.
        auto *chord = static_cast<TNotationBarChord *>(
            widgetAdd(score, int(i), 0, false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol));
        // The sign serves only this helper. For {1, 4, -6} the third bar gets chord number 6
        // together with a minor key of its own; the first two keep the default key settings.
        chord->chordNum = qAbs(chords.at(i));
        if (chords.at(i) < 0) {
            chord->figureKeySet = true;
            chord->figureKeyMinor = true;
            chord->figureKeySig = -3;
        }
    }
    return score.SaveData(true);
}

// Used for the file and for its one extract alike, so the question that points to the extract
// leads to this file.
constexpr int FiguredFileNum = 9001;

// The stored figured chords of the library drill as "tonality:chord", in order.
QString pickedChordsSql()
{
    // Sorted by the numbers and not by the joined text, so 1:5 comes before 1:10; sorted as text
    // they would change places.
    return QStringLiteral("SELECT TONALITY || ':' || CHORD_NUM FROM G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = %1 "
                          "AND ENTRY_NUM = %2 ORDER BY TONALITY, CHORD_NUM")
        .arg(CourseNum)
        .arg(int(Picked));
}

QList<int> listValues(const TListWidget *list)
{
    // A missing list gives no values, just like an empty one.
    QList<int> values;
    for (int row = 0; list && row < list->count(); ++row)
        values << list->itemValue(list->item(row));
    return values;
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each row runs on a database copy and
// session of its own and may delete, lock or alter whatever it likes. Nothing a test stores
// reaches the next one.
class TstCourseEntriesCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commandsKeepNumbersDense_data();
    void commandsKeepNumbersDense();
    void refusedCommandsChangeNothing_data();
    void refusedCommandsChangeNothing();
    void movesAtTheEndsDoNothing_data();
    void movesAtTheEndsDoNothing();
    void insertTakesTheDefaultKind_data();
    void insertTakesTheDefaultKind();
    void insertAfterALevelDrillTakesItsTopic();
    void copyOfADrillOwnsItsChildren();
    void entriesPreviewInALessonViewer_data();
    void entriesPreviewInALessonViewer();
    void copyToAnotherTask_data();
    void copyToAnotherTask();
    void copyToTaskWithoutTargetsWarnsOnce();
    void secondDoubleClickWhileEditingIsIgnored();
    void formsThePageOpenedGoWithIt_data();
    void formsThePageOpenedGoWithIt();
    void shownOnlyCourseTakesNoCommand_data();
    void shownOnlyCourseTakesNoCommand();
    void playOptionsReachTheNextSave();
    void transpositionsAreWrittenWhenChanged_data();
    void transpositionsAreWrittenWhenChanged();
    void figuredChordsChosenReachTheNextSave_data();
    void figuredChordsChosenReachTheNextSave();
    void scoreBandsSetInTheirDialogReachTheNextSave_data();
    void scoreBandsSetInTheirDialogReachTheNextSave();
    void clearedResultsKeepUnsavedEdits();
    void deletingANewEntryNeedsNoProcedure();

private:
    // A fresh copy of the database with the fixture, and a session on it.
    bool openDatabase();
    // Null when building the page already raised a message. The page holds a plain pointer to
    // mSession, so it must be gone before cleanup resets the session; the tests keep it in a local
    // variable for that.
    std::unique_ptr<TCourseEntriesPage> openPage(int courseNum);
    // The library drill's first question enters figured chords in a notation with those
    // chords, kept in the database's content store; its second one does not.
    bool addFiguredQuestions(const QList<int> &chords);

    // Declared first and so destroyed last: the store, the connection and the session all rest on
    // this database. cleanup follows the same order by hand.
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    std::unique_ptr<TLocalContentFileStore> mStore;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstCourseEntriesCommands::initTestCase()
{
    // Keeps text made from numbers the same on every machine, whatever language it is set to.
    QLocale::setDefault(QLocale::c());
    TProgramSettings *settings = TProgramSettings::instance();
    // The same application number as in the fixture's rows; with another one the session would not
    // be reading what the fixture stored.
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    // These tests work on a local database file, without the cloud service.
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
}

void TstCourseEntriesCommands::init()
{
    // When this check fails, Qt Test skips the test function, so no test has to allow for a
    // missing session.
    QVERIFY(openDatabase());
}

void TstCourseEntriesCommands::cleanup()
{
    TScriptedAnswers::clear();
    // The question and file lists are shared by the whole process. Left filled, they would hand
    // addFiguredQuestions' records to the next test.
    TContentQuestionData::instance()->clear();
    TContentFileData::instance()->clear();
    // The global pointer is cleared before the store is destroyed, so it never points to a deleted
    // store. Tests that set up no store pass through here without effect.
    TContentFileStore::setGlobal(nullptr);
    mStore.reset();
    mSession.reset();
    // Lets go of the last handle on the connection before its owner removes it; Qt warns about a
    // connection removed while still in use.
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

bool TstCourseEntriesCommands::openDatabase()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>();
    if (!mDatabases->isValid())
        return false;
    // The fixture goes in along with the opening, before the session reads anything, so the
    // session meets the own topic, level and courses.
    mDatabase = mDatabases->open(fixtureRows());
    if (!mDatabase.isOpen())
        return false;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The first read that fails stops the rest and leaves its message in the session's result.
    // These lists are read once: a test that changes G_COURSE directly afterwards has to call
    // reloadCourses again, or the page is built on the old values.
    if (!mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false)
        || !mSession->reloadSyllabi(true, true) || !mSession->reloadCourses(true)) {
        qWarning().noquote() << mSession->taskResult().fullMessage();
        return false;
    }
    return true;
}

std::unique_ptr<TCourseEntriesPage> TstCourseEntriesCommands::openPage(int courseNum)
{
    // Started before the page is built, so that a message raised by the constructor is caught as a
    // problem here and not shown in a window that waits for an answer.
    TScriptedAnswers::startQueue();
    auto page = std::make_unique<TCourseEntriesPage>(23, mSession.get(), nullptr, courseNum);
    if (!TScriptedAnswers::queueProblems().isEmpty()) {
        qWarning().noquote() << TScriptedAnswers::queueProblems();
        return nullptr;
    }
    return page;
}

bool TstCourseEntriesCommands::addFiguredQuestions(const QList<int> &chords)
{
    // The store writes into this test's database and is set as the global one, because the page is
    // not handed a store and has to find the notation through it. Must run before the page is
    // opened.
    mStore = std::make_unique<TLocalContentFileStore>(mDatabase);
    TContentFileStore::setGlobal(mStore.get());
    auto file = TContentFilePtr::create();
    file->fileNum = FiguredFileNum;
    file->mediaType = cmtNotation;
    // Ties the record to its content: the notation is stored below under this identifier, and
    // whoever holds the record finds it again by it.
    file->uuid = QUuid::createUuid();
    QBuffer buffer;
    // The data goes in before the buffer is opened; an open buffer does not accept setData.
    buffer.setData(figuredNotation(chords));
    buffer.open(QIODevice::ReadOnly);
    TTaskResult result;
    if (!mStore->loadBlobFromFile(file->uuid, buffer, QStringLiteral("figured.kdml"), result)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    // The question does not name the file but an extract of it, so the file needs at least one. It
    // is linked from both sides, as the extract leads to the file and the file lists its extracts.
    auto extract = TContentExtractPtr::create();
    extract->extractNum = FiguredFileNum;
    extract->fileNum = FiguredFileNum;
    extract->isDefault = true;
    extract->file = file;
    file->extracts.append(extract);
    TContentFileData::instance()->addFile(file);

    auto figured = TContentQuestionPtr::create();
    figured->questionNum = FirstQuestionNum;
    // An update-notation question that asks for figured chords is the one whose notation yields
    // required chords. The multiple-choice question below adds none, so the dialog should show the
    // chords of this notation alone.
    figured->questionType = TDrill::Question::UpdateNotation;
    figured->enterChordSymbolType = TContentQuestion::EnterChordFigured;
    figured->setQuestionExtract(TQuestionExtract::NotationUpdate, FiguredFileNum, QString());
    TContentQuestionData::instance()->addQuestion(figured, TContentQuestionUserOverridePtr::create());
    auto plain = TContentQuestionPtr::create();
    plain->questionNum = SecondQuestionNum;
    plain->questionType = TDrill::Question::MultipleChoice;
    TContentQuestionData::instance()->addQuestion(plain, TContentQuestionUserOverridePtr::create());

    // The notation's chords are read with the jazz symbols of the chord library.
    if (!TChordData::instance()->readDB(result, mDatabase) || !mSession->reloadSyllabi(true, true)) {
        qWarning().noquote() << result.fullMessage() << mSession->taskResult().fullMessage();
        return false;
    }
    // Without symbols the chords could not be read from the notation, so an empty map counts as a
    // failed setup and not as a wrong result of the dialog.
    return !mSession->chordSymbolMap().isEmpty();
}

void TstCourseEntriesCommands::commandsKeepNumbersDense_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("drills");
    QTest::addColumn<int>("shownNum");

    const QStringList drills{intervalsDrill(2), pickedDrill(3)};
    const QString del = QStringLiteral("btnDeleteEntry");
    const QString up = QStringLiteral("btnUpEntry");
    const QString down = QStringLiteral("btnDownEntry");
    const QString copy = QStringLiteral("btnCopyEntry");
    QStringList entries = StoredEntries;
    // Index 2 is entry 3. The lesson and the closing text slide up and get the numbers 3 and 4:
    // "4|...|A lesson" becomes "3|...|A lesson". Replacing one character is enough only while the
    // numbers have one digit.
    entries.removeAt(2);
    for (int i = 2; i < entries.size(); ++i)
        entries[i].replace(0, 1, QString::number(i + 1));
    // The lesson, formerly number 4, has moved into the gap and is the entry shown.
    QTest::newRow("deleting entry 3 of 5 shows the entry now number 3")
        << int(Picked) << del << true << entries << QStringList{intervalsDrill(2)} << 3;
    // Nothing follows entry 5, so the page falls back to entry 4. The drills stand before it and
    // keep their numbers.
    QTest::newRow("deleting the last entry shows the one before")
        << int(Closing) << del << true << StoredEntries.mid(0, 4) << drills << 4;
    QTest::newRow("a delete the teacher declines changes nothing")
        << int(Picked) << del << false << StoredEntries << drills << int(Picked);

    // Entries 2 and 3 change places. Moving 3 up and moving 2 down end in the same list, so both
    // rows share it and differ only in the entry that stays shown: number 2 for the first, number
    // 3 for the second.
    QStringList swapped = StoredEntries;
    swapped[1] = row(2, TEntryType::cetDrillLibrary, "Picked questions");
    swapped[2] = row(3, TEntryType::cetDrillLevel, "Intervals");
    const QStringList swappedDrills{pickedDrill(2), intervalsDrill(3)};
    QTest::newRow("moving up keeps the moved entry shown") << int(Picked) << up << true << swapped << swappedDrills << 2;
    QTest::newRow("moving down keeps the moved entry shown")
        << int(Intervals) << down << true << swapped << swappedDrills << 3;

    // The copy does not go behind its source but to the end, as 5 + 1 = 6, and brings a full set
    // of child rows.
    QTest::newRow("a copy is written at once with the next number")
        << int(Picked) << copy << true << (StoredEntries + QStringList{row(6, TEntryType::cetDrillLibrary, "Picked questions")})
        << (drills + QStringList{pickedDrill(6)}) << 6;
    // A display text has no drill settings, so the list of drills must stay as it was.
    QTest::newRow("a copy of the first entry goes to the end")
        << int(Opening) << copy << true << (StoredEntries + QStringList{row(6, TEntryType::cetDisplay, "Opening words")})
        << drills << 6;
}

// Each command leaves the entries numbered 1 to n, in the database, in the page's list and
// in the tree, each drill with its own child rows, and shows the entry the teacher expects.
void TstCourseEntriesCommands::commandsKeepNumbersDense()
{
    QFETCH(int, entryNum);
    QFETCH(QString, command);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, drills);
    QFETCH(int, shownNum);

    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    // Checks the starting state with the page already open, so that opening it is known to write
    // nothing and every later difference comes from the command.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, drillsSql()), (QStringList{intervalsDrill(2), pickedDrill(3)}));
    QVERIFY(choose(*page, entryNum));
    QCOMPARE(page->entryNum(), entryNum);
    // Only the delete asks. The answer has to wait in the queue before the click, because the
    // question is put and answered within it; the moves and copies get no answer and must not ask.
    if (command == QLatin1String("btnDeleteEntry"))
        TScriptedAnswers::enqueue({QStringLiteral("question"), confirmed ? QMessageBox::Yes : QMessageBox::No,
                                   std::nullopt, deleteQuestion(entryNum)});
    // Watches only from here on, so signals from opening the page or choosing the entry do not
    // count.
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    QToolButton *pressed = button(*page, command);
    // A click on a disabled button does nothing, which would look just like a command without
    // effect.
    QVERIFY(pressed && pressed->isEnabled());

    pressed->click();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), entries);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, drillsSql()), drills);
    QCOMPARE(pageRows(*page), entries);
    QCOMPARE(treeNums(*page), dense(entries.size()));
    QCOMPARE(page->entryNum(), shownNum);
    QCOMPARE(TCourseEntriesPage::entryNumOfItem(entryTree(*page)->currentItem()), shownNum);
    // Moves and copies carry confirmed as true; only the declined delete has false and must stay
    // silent. The last signal is read below, so a command may send more than one.
    QCOMPARE(changed.isEmpty(), !confirmed);
    if (confirmed)
        QCOMPARE(changed.constLast().value(0).toInt(), CourseNum);
    // The count kept in the course record has to follow the list; for the delete of entry 3 it
    // goes from 5 to 4.
    QCOMPARE(page->course()->initialEntryCount, int(entries.size()));
}

void TstCourseEntriesCommands::refusedCommandsChangeNothing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("failure");

    QTest::newRow("delete") << QStringLiteral("COURSE_ENTRY_DELETE") << QStringLiteral("btnDeleteEntry")
                            << QStringLiteral("Unable to delete entry.");
    QTest::newRow("move up") << QStringLiteral("COURSE_ENTRY_MOVEUP") << QStringLiteral("btnUpEntry")
                             << QStringLiteral("Unable to move entry up.");
    QTest::newRow("move down") << QStringLiteral("COURSE_ENTRY_MOVEDOWN") << QStringLiteral("btnDownEntry")
                               << QStringLiteral("Unable to move entry down.");
}

// When the database refuses the procedure, the teacher is told, with the engine's reason,
// and the stored entries and the page's list stay as they were, each drill with its lists.
void TstCourseEntriesCommands::refusedCommandsChangeNothing()
{
    QFETCH(QString, procedure);
    QFETCH(QString, command);
    QFETCH(QString, failure);

    // Replaces the real procedure by one that takes the same two numbers and always raises. The
    // exception is one the packaged database already defines; its text is set here, so the test
    // can find it again in the message's detail.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("CREATE OR ALTER PROCEDURE %1 (COURSE_NUM INTEGER, ENTRY_NUM INTEGER) AS BEGIN "
                                  "EXCEPTION E_COURSE_ENTRY_NOT_MOVABLE 'Refused for the test'; END")
                       .arg(procedure)));
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Picked));
    if (command == QLatin1String("btnDeleteEntry"))
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, deleteQuestion(Picked)});
    // Queued after the delete question, in the order in which the teacher meets them. The two
    // moves ask nothing first, so for them this is the only answer.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, failure});
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);

    button(*page, command)->click();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    // The message itself is the page's own sentence; the engine's reason stands in the detail.
    QVERIFY2(TScriptedAnswers::asked().constLast().detail.contains(QLatin1String("Refused for the test")),
             qPrintable(TScriptedAnswers::asked().constLast().detail));
    QVERIFY(changed.isEmpty());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, drillsSql()), (QStringList{intervalsDrill(2), pickedDrill(3)}));
    QCOMPARE(pageRows(*page), StoredEntries);
    QCOMPARE(page->entryNum(), int(Picked));
    // The entry still holds what is stored, so that a later save leaves its rows whole.
    const TCourseEntryDrillPtr drill = page->entries().at(2)->drill();
    QCOMPARE(drill->getQuestionNums(false), (QList<int>{FirstQuestionNum, SecondQuestionNum}));
    QCOMPARE(drill->majorFiguredChords, QList<int>{5});
    // Forces a write of the drill. Had the refused command emptied the lists in memory, this save
    // would carry the loss into the database; as it is, only the question count goes from 2 to 1.
    drill->QUESTIONS = 1;
    drill->setModified();
    QVERIFY(page->saveEntries());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, drillsSql()),
             (QStringList{intervalsDrill(2), pickedDrill(3).replace(QStringLiteral("|2|"), QStringLiteral("|1|"))}));
}

void TstCourseEntriesCommands::movesAtTheEndsDoNothing_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<QString>("slot");

    QTest::newRow("the first entry up") << int(Opening) << QStringLiteral("on_btnUpEntry_clicked");
    QTest::newRow("the last entry down") << int(Closing) << QStringLiteral("on_btnDownEntry_clicked");
}

// The buttons are not offered there, and the commands themselves do nothing either.
void TstCourseEntriesCommands::movesAtTheEndsDoNothing()
{
    QFETCH(int, entryNum);
    QFETCH(QString, slot);

    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, entryNum));
    // Takes the button's name out of the slot's: "on_" has 3 characters and "_clicked" has 8, so
    // the 21 of on_btnUpEntry_clicked leave the 10 of btnUpEntry.
    const QString name = slot.mid(3, slot.size() - 3 - 8);
    QVERIFY(!button(*page, name)->isEnabled());
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);

    // Calls the slot by name, since the disabled button would pass on no click. The slot has to
    // notice by itself that there is no neighbour to change places with.
    QVERIFY(QMetaObject::invokeMethod(page.get(), qPrintable(slot)));

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QVERIFY(changed.isEmpty());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
    QCOMPARE(page->entryNum(), entryNum);
}

void TstCourseEntriesCommands::insertTakesTheDefaultKind_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("type");

    // Four courses without entries, so nothing that stands in the list can influence the kind;
    // only the course's type and its review setting decide.
    QTest::newRow("a course: a display text") << int(EmptyCourseNum) << int(TEntryType::cetDisplay);
    QTest::newRow("a lesson list: a lesson") << int(LessonListNum) << int(TEntryType::cetLesson);
    QTest::newRow("a test with question review: a library drill") << int(ReviewTestNum) << int(TEntryType::cetDrillLibrary);
    QTest::newRow("a test without: a level drill") << int(PlainTestNum) << int(TEntryType::cetDrillLevel);
}

// Into an empty list the new entry is number 1 of the kind the list takes; it is written by
// the next save, not by the insert.
void TstCourseEntriesCommands::insertTakesTheDefaultKind()
{
    QFETCH(int, courseNum);
    QFETCH(int, type);

    std::unique_ptr<TCourseEntriesPage> page = openPage(courseNum);
    QVERIFY(page);
    QVERIFY(page->entries().isEmpty());
    button(*page, QStringLiteral("btnInsertEntry"))->click();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QCOMPARE(page->entries().size(), 1);
    const TCourseEntryPtr entry = page->entries().constFirst();
    QCOMPARE(page->entryNum(), 1);
    QCOMPARE(int(entry->ENTRY_TYPE), type);
    // Drill settings must exist for the two drill kinds and be missing for the others, since code
    // elsewhere takes their presence as the sign of a drill.
    QCOMPARE(bool(entry->drill()), TCourseEntry::isDrillType(TEntryType(type)));
    QCOMPARE(treeNums(*page), QList<int>{1});
    // Nothing is stored yet; the new entry lives only in the page's list until the save below.
    QVERIFY(TPackagedTestDatabase::rows(mDatabase, entriesSql(courseNum)).isEmpty());

    QVERIFY(page->saveEntries());
    // An entry without a title of its own is stored under the placeholder, which is taken from the
    // class so that its wording may change.
    const QString title = TCourseEntry::placeholderEntryTitle();
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(courseNum)),
             QStringList{QStringLiteral("1|%1|%2").arg(type).arg(title)});
    // Counts the drill rows too: an entry of a drill kind without its settings row would be as
    // wrong as a display text that has one.
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY_DRILL WHERE "
                                                                    "COURSE_NUM = %1")
                                                         .arg(courseNum))
                 .toInt(),
             TCourseEntry::isDrillType(TEntryType(type)) ? 1 : 0);
}

// After a level drill the new entry drills the same topic, titled with the topic's name and
// given its default marks.
void TstCourseEntriesCommands::insertAfterALevelDrillTakesItsTopic()
{
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Intervals));
    const TCourseEntryDrillPtr source = page->entries().at(1)->drill();
    // The stored drill row holds only the level, so the topic must have been worked out from it.
    // Without that the new entry would have no topic to take over.
    QCOMPARE(source->TOPIC_NUM, OwnTopicNum);

    button(*page, QStringLiteral("btnInsertEntry"))->click();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    // Entry 2 was chosen, but the new entry goes to the end as number 6 and only takes its
    // settings from the chosen one.
    QCOMPARE(page->entries().size(), 6);
    const TCourseEntryPtr entry = page->entries().constLast();
    QCOMPARE(page->entryNum(), 6);
    QCOMPARE(entry->ENTRY_TYPE, TEntryType::cetDrillLevel);
    QCOMPARE(entry->ENTRY_TITLE.text(), QStringLiteral("Zebra songs"));
    // The title was made from the topic and is marked as automatic, unlike the fixture's titles,
    // which are stored with 0.
    QVERIFY(entry->ENTRY_TITLE_IS_AUTO);
    QCOMPARE(entry->drill()->SYLLABUS_NUM, source->SYLLABUS_NUM);
    QCOMPARE(entry->drill()->TOPIC_NUM, OwnTopicNum);
    // The 7 comes from the topic's DEFAULT_MARKS, as the fixture sets no marks on the source
    // drill. It is read back from the database below as well.
    QCOMPARE(entry->drill()->MARKS_PER_QUESTION, OwnTopicMarks);
    QVERIFY(page->saveEntries());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)).constLast(),
             row(6, TEntryType::cetDrillLevel, "Zebra songs"));
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT MARKS_PER_QUESTION FROM G_COURSE_ENTRY_DRILL "
                                                                    "WHERE COURSE_NUM = %1 AND ENTRY_NUM = 6")
                                                         .arg(CourseNum))
                 .toInt(),
             OwnTopicMarks);
}

// The copy's child rows are its own: deleting the source leaves them, moved down with it.
void TstCourseEntriesCommands::copyOfADrillOwnsItsChildren()
{
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Picked));
    button(*page, QStringLiteral("btnCopyEntry"))->click();
    QCOMPARE(page->entryNum(), 6);
    // The page now shows the copy, so the source has to be chosen again; otherwise the delete
    // would hit the copy.
    QVERIFY(choose(*page, Picked));
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, deleteQuestion(Picked)});
    button(*page, QStringLiteral("btnDeleteEntry"))->click();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    // Deleting entry 3 moves the copy from 6 to 5. Its questions, chords and options must have
    // moved to the new number with it, and must not have been removed with those of the source.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, drillsSql()), (QStringList{intervalsDrill(2), pickedDrill(5)}));
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)).constLast(),
             row(5, TEntryType::cetDrillLibrary, "Picked questions"));
}

void TstCourseEntriesCommands::entriesPreviewInALessonViewer_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("failure");

    // An empty failure means that a viewer is expected. The title is compared only in that case,
    // so the lesson's row leaves it empty.
    QTest::newRow("a display text") << int(Opening) << QStringLiteral("Opening words") << QString();
    QTest::newRow("a lesson that is not installed")
        << int(Lesson) << QString() << QStringLiteral("Unable to view lesson");
}

// A display text shows in a lesson viewer of the page until it is closed; a lesson that
// cannot be found is reported and nothing shows.
void TstCourseEntriesCommands::entriesPreviewInALessonViewer()
{
    QFETCH(int, entryNum);
    QFETCH(QString, title);
    QFETCH(QString, failure);

    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, entryNum));
    QToolButton *run = button(*page, QStringLiteral("btnRunEntry"));
    QVERIFY(run->isEnabled());
    if (!failure.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, failure});

    run->click();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    // A guarded pointer, which turns null by itself when the viewer is deleted. It is what the
    // wait at the end looks at.
    QPointer<TLessonViewer> viewer = page->findChild<TLessonViewer *>();
    QCOMPARE(bool(viewer), failure.isEmpty());
    if (!viewer)
        return;
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), title);
    viewer->close();
    // Waits with the event loop running, because the viewer may be deleted only some time after
    // close() has returned.
    QTRY_VERIFY(!viewer);
}

void TstCourseEntriesCommands::copyToAnotherTask_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("copied");

    // Chosen as 5, 1, 3 but stored as 1, 2, 3 in the order of the source list. The target is
    // empty, so numbering starts at 1 and the library drill becomes entry 2.
    QTest::newRow("three entries chosen out of order follow in ascending order")
        << QList<int>{Closing, Opening, Picked} << int(QDialog::Accepted)
        << QStringList{row(1, TEntryType::cetDisplay, "Opening words"), row(2, TEntryType::cetDrillLibrary, "Picked questions"),
                       row(3, TEntryType::cetDisplay, "Closing words")};
    QTest::newRow("a cancelled choice copies nothing") << QList<int>{Opening} << int(QDialog::Rejected) << QStringList{};
}

// The misc menu's only command copies the entries chosen in the dialog to the end of the
// course chosen there, numbered on from its last entry; the page's own entries stay.
void TstCourseEntriesCommands::copyToAnotherTask()
{
    QFETCH(QList<int>, chosen);
    QFETCH(int, outcome);
    QFETCH(QStringList, copied);

    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    auto *misc = button(*page, QStringLiteral("btnMisc"));
    QVERIFY(misc && misc->menu());
    const QList<QAction *> actions = misc->menu()->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.constFirst()->objectName(), QStringLiteral("actionCopyEntriesToTask"));
    int asked = 0;
    // The handler stands in for the teacher: it is called when the dialog would wait for input,
    // works its widgets and returns the code the dialog ends with. For any other kind it returns
    // no answer. It captures locals by reference, so it may not be used after the test; cleanup
    // clears it.
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
        if (ask.kind != QLatin1String("TCopyEntriesToTaskForm"))
            return std::nullopt;
        ++asked;
        auto *dialog = page->findChild<TCopyEntriesToTaskForm *>();
        auto *entries = dialog ? dialog->findChild<QTreeWidget *>(QStringLiteral("entries")) : nullptr;
        // Rejecting ends the command in an orderly way if a widget is missing, and the comparisons
        // below then fail instead of the handler crashing.
        if (!entries)
            return QDialog::Rejected;
        // The dialog lists the entries in order, so entry num stands in row num - 1.
        for (const int num : chosen)
            entries->topLevelItem(num - 1)->setSelected(true);
        dialog->findChild<QRadioButton *>(QStringLiteral("radioCourse"))->click();
        auto *course = dialog->findChild<TComboBox *>(QStringLiteral("course"));
        course->setCurrentIndex(course->indexOfValue(EmptyCourseNum));
        return outcome;
    });
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);

    actions.constFirst()->trigger();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QCOMPARE(asked, 1);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(EmptyCourseNum)), copied);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
    QCOMPARE(pageRows(*page), StoredEntries);
    // One signal for the whole copy, not one for each entry, and it names the course that received
    // them, not the page's own. A cancelled dialog sends none.
    QCOMPARE(changed.size(), copied.isEmpty() ? 0 : 1);
    if (!copied.isEmpty()) {
        QCOMPARE(changed.constFirst().value(0).toInt(), EmptyCourseNum);
        // The library drill's questions and chords went with it.
        QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY_QUESTION "
                                                                        "WHERE COURSE_NUM = %1 AND ENTRY_NUM = 2")
                                                             .arg(EmptyCourseNum))
                     .toInt(),
                 2);
    }
}

// Without a course or test to copy to, the command warns and is not offered again.
void TstCourseEntriesCommands::copyToTaskWithoutTargetsWarnsOnce()
{
    // Removes every fixture course but the page's own, which is no target for itself. The session
    // still holds the old list, so it is read again before the page is built.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("DELETE FROM G_COURSE WHERE COURSE_NUM >= 1000000 AND COURSE_NUM <> %1").arg(CourseNum)));
    QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    auto *action = page->findChild<QAction *>(QStringLiteral("actionCopyEntriesToTask"));
    // The action is offered at first, as the lack of targets is noticed only when it is used. The
    // warning then turns it off.
    QVERIFY(action && action->isEnabled());
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("There are no custom tests or courses without results to copy to.")});

    action->trigger();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QVERIFY(!action->isEnabled());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
}

// A double-click on a library question of the drill opens the question editor on it once;
// another double-click while it is open hands nothing on, and after the editor finished
// the next one opens it again, without a second connection.
void TstCourseEntriesCommands::secondDoubleClickWhileEditingIsIgnored()
{
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Picked));
    auto *questions = page->findChild<TTreeWidget *>(QStringLiteral("libraryQuestions"));
    QVERIFY(questions);
    QTreeWidgetItem *second = questions->findItem(SecondQuestionNum, 0);
    QVERIFY(second);
    questions->setCurrentItem(second);
    // Notes each form that the page asks to have shown, together with the flag that says whether
    // its signals still need connecting. The guarded pointers notice a form that is deleted
    // meanwhile.
    QList<std::pair<QPointer<TAdminForm>, bool>> handed;
    connect(page.get(), &TAdminPage::showAdminForm, this,
            [&handed](TAdminForm *form, bool needsConnect) { handed.append({form, needsConnect}); });
    // Sends the tree's own signal instead of a mouse event, so the test does not depend on where
    // the row is drawn.
    const auto doubleClick = [&] { Q_EMIT questions->itemDoubleClicked(questions->currentItem(), 0); };

    doubleClick();
    doubleClick();

    QCOMPARE(handed.size(), 1);
    auto *editor = qobject_cast<TAdminContentQuestion *>(handed.constFirst().first.data());
    QVERIFY(editor);
    // True the first time, as the editor is new. When the same editor is handed on again below,
    // the flag must be false; connecting twice would run each handler twice.
    QVERIFY(handed.constFirst().second);
    // Stands for the teacher closing the editor. From this signal the page learns that the next
    // double-click may open it again.
    Q_EMIT editor->finished(0);
    doubleClick();
    QCOMPARE(handed.size(), 2);
    QCOMPARE(handed.constLast().first.data(), editor);
    QVERIFY(!handed.constLast().second);
    delete editor;
}

void TstCourseEntriesCommands::formsThePageOpenedGoWithIt_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("question editor") << QStringLiteral("editor");
    QTest::newRow("library question selection") << QStringLiteral("selection");
}

// The forms the page opens are windows of their own, without a parent: the page that keeps
// them deletes them when it goes, else each page opened and closed leaves its forms behind.
void TstCourseEntriesCommands::formsThePageOpenedGoWithIt()
{
    QFETCH(QString, form);
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Picked));
    // Guarded, so that it turns null when the page deletes the form.
    QPointer<TAdminForm> shown;
    connect(page.get(), &TAdminPage::showAdminForm, this, [&shown](TAdminForm *opened, bool) { shown = opened; });
    if (form == QLatin1String("editor")) {
        auto *questions = page->findChild<TTreeWidget *>(QStringLiteral("libraryQuestions"));
        QVERIFY(questions);
        questions->setCurrentItem(questions->findItem(SecondQuestionNum, 0));
        QVERIFY(questions->currentItem());
        Q_EMIT questions->itemDoubleClicked(questions->currentItem(), 0);
    } else {
        // The selection form is opened through the button's slot, called by name.
        QVERIFY(QMetaObject::invokeMethod(page.get(), "on_btnSelectQuestions_clicked"));
    }
    QVERIFY(shown);
    // Without a parent Qt does not delete the form along with the page, so the page has to do it.
    QVERIFY(!shown->parent());
    page.reset();
    // The outcome is noted before the clean-up: if the page left the form behind, the next line
    // deletes it, and the check still fails. Deleting null does nothing.
    const bool gone = shown.isNull();
    delete shown.data();
    QVERIFY(gone);
}

void TstCourseEntriesCommands::shownOnlyCourseTakesNoCommand_data()
{
    QTest::addColumn<QString>("change");

    // A recorded result shows in hasResults(), the other two in readOnly(). Each statement keeps
    // its %1 until the test puts in the course number.
    QTest::newRow("results recorded") << QStringLiteral(
        "INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1000901, 1, %1)");
    QTest::newRow("not deletable") << QStringLiteral("UPDATE G_COURSE SET CAN_DELETE = 0 WHERE COURSE_NUM = %1");
    QTest::newRow("locked by its import")
        << QStringLiteral("UPDATE G_COURSE SET IMPORTED = 1, LOCK_WHEN_IMPORTED = 1 WHERE COURSE_NUM = %1");
}

// A course that is only shown offers none of the commands that change its list, and run
// anyway they write nothing; copying its entries to another task stays offered.
void TstCourseEntriesCommands::shownOnlyCourseTakesNoCommand()
{
    QFETCH(QString, change);

    QVERIFY(TPackagedTestDatabase::run(mDatabase, change.arg(CourseNum)));
    // The page takes the course's state from the session, so the change has to be read in before
    // the page is opened.
    QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(page->readOnly() || page->hasResults());
    QVERIFY(choose(*page, Picked));
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    for (const char *name : {"btnInsertEntry", "btnDeleteEntry", "btnUpEntry", "btnDownEntry", "btnCopyEntry"}) {
        QToolButton *command = button(*page, QString::fromLatin1(name));
        QVERIFY2(!command->isEnabled(), name);
        // Builds the slot's name, as on_btnInsertEntry_clicked from btnInsertEntry, and runs it in
        // spite of the disabled button. The slots must hold back by themselves, without a question
        // or a message.
        const QByteArray slot = QByteArrayLiteral("on_") + name + QByteArrayLiteral("_clicked");
        QVERIFY(QMetaObject::invokeMethod(page.get(), slot.constData()));
    }

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QVERIFY(changed.isEmpty());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
    QCOMPARE(pageRows(*page), StoredEntries);
    // Copying to another task writes only to the other course, so this one's state does not stand
    // in the way.
    QVERIFY(page->findChild<QAction *>(QStringLiteral("actionCopyEntriesToTask"))->isEnabled());
}

// What the teacher sets in the play options of a drill entry lands in its drill settings
// and is written by the next save.
void TstCourseEntriesCommands::playOptionsReachTheNextSave()
{
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Picked));
    const TCourseEntryDrillPtr drill = page->entries().at(2)->drill();
    // The option has to start cleared, because the click in the dialog toggles it.
    QVERIFY(!(drill->PLAY_RECORD_OPTIONS & TCourseEntryDrill::disableCountin));
    int asked = 0;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
        if (ask.kind != QLatin1String("TCourseEntryPlayOptions"))
            return std::nullopt;
        ++asked;
        auto *dialog = page->findChild<TCourseEntryPlayOptions *>();
        if (!dialog)
            return QDialog::Rejected;
        dialog->findChild<QCheckBox *>(QStringLiteral("disableCountin"))->click();
        return QDialog::Accepted;
    });
    auto *playOptions = page->findChild<QAbstractButton *>(QStringLiteral("btnPlayOptions"));
    QVERIFY(playOptions && playOptions->isEnabled());

    playOptions->click();

    QCOMPARE(asked, 1);
    // The pointer was taken before the dialog, so this also shows that the settings were changed
    // in the page's own drill object and not in a copy put in its place.
    QVERIFY(drill->PLAY_RECORD_OPTIONS & TCourseEntryDrill::disableCountin);
    QVERIFY(drill->modified());
    QVERIFY(page->saveEntries());
    const int stored = TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT PLAY_RECORD_OPTIONS FROM "
                                                                              "G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %1 "
                                                                              "AND ENTRY_NUM = %2")
                                                                   .arg(CourseNum)
                                                                   .arg(int(Picked)))
                           .toInt();
    // Only this bit is looked at, so other play options may be set without disturbing the test.
    QVERIFY(stored & TCourseEntryDrill::disableCountin);
}

void TstCourseEntriesCommands::transpositionsAreWrittenWhenChanged_data()
{
    QTest::addColumn<bool>("addTransposition");

    QTest::newRow("a transposition added") << true;
    QTest::newRow("closed unchanged") << false;
}

// The transpositions of a library drill, changed in their dialog, are written at once; a
// dialog closed unchanged writes nothing.
void TstCourseEntriesCommands::transpositionsAreWrittenWhenChanged()
{
    QFETCH(bool, addTransposition);

    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Picked));
    const TCourseEntryDrillPtr drill = page->entries().at(2)->drill();
    const bool original = drill->entryOptions.transposeOriginal;
    const QString optionsSql = QStringLiteral("SELECT OPTIONS FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM = %1 AND "
                                              "ENTRY_NUM = %2")
                                   .arg(CourseNum)
                                   .arg(int(Picked));
    // The stored text as it was, so that even a rewrite with the same meaning but another spelling
    // shows up after an unchanged dialog.
    const QStringList stored = TPackagedTestDatabase::rows(mDatabase, optionsSql);
    int asked = 0;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
        if (ask.kind != QLatin1String("TransposeOptionsList"))
            return std::nullopt;
        ++asked;
        auto *dialog = page->findChild<TransposeOptionsList *>();
        if (!dialog)
            return QDialog::Rejected;
        if (addTransposition)
            dialog->findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
        // The dialog is really shown and closed, so that its own closing decides the result; the
        // handler only passes that on. Shown-and-closed is also how the unchanged row runs.
        dialog->show();
        dialog->close();
        return dialog->result();
    });
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    auto *transpositions = page->findChild<QAbstractButton *>(QStringLiteral("btnTranspositions"));
    QVERIFY(transpositions && transpositions->isEnabled());

    transpositions->click();

    QCOMPARE(asked, 1);
    QCOMPARE(drill->entryOptions.transposeList.size(), addTransposition ? 1 : 0);
    QCOMPARE(drill->entryOptions.transposeOriginal, original);
    // Sent without a call to saveEntries: transpositions do not wait for the next save, unlike the
    // play options, chords and score bands.
    QCOMPARE(changed.size(), addTransposition ? 1 : 0);
    const QStringList after = TPackagedTestDatabase::rows(mDatabase, optionsSql);
    if (!addTransposition) {
        QCOMPARE(after, stored);
        return;
    }
    QCOMPARE(after.size(), 1);
    TLevelCourseEntryOptions read;
    // The stored text is read back through the options class and compared by value, as it carries
    // other options next to the transpositions.
    QVERIFY(read.fromJson(after.constFirst()));
    QCOMPARE(read.transposeList, drill->entryOptions.transposeList);
    // The write must also clear the mark on the options, else the next save would write them
    // again.
    QVERIFY(!drill->optionsModified());
}

void TstCourseEntriesCommands::figuredChordsChosenReachTheNextSave_data()
{
    QTest::addColumn<QList<int>>("notation");
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<bool>("shownOnly");
    QTest::addColumn<QStringList>("stored");

    const QStringList asStored{QStringLiteral("1:5"), QStringLiteral("2:9")};
    // Chord 10 is filed under tonality 1, because the test adds it to the dialog's major list.
    const QStringList withTen{QStringLiteral("1:5"), QStringLiteral("1:10"), QStringLiteral("2:9")};
    QTest::newRow("a chord added is written by the next save") << QList<int>{1, 4} << QList<int>{10} << false << withTen;
    // The -6 is a chord in a minor key. It must not appear among the major chords, so only 1 and 4
    // are expected there.
    QTest::newRow("closed unchanged nothing is written") << QList<int>{1, 4, -6} << QList<int>{} << false << asStored;
    // Chord 5 is both held by the entry and needed by the notation. The dialog shows the needed
    // chords apart, and taking 5 out of the entry's own list for that reason must not delete the
    // stored 1:5 or mark the drill as changed.
    QTest::newRow("a held chord the questions now need stays")
        << QList<int>{1, 5} << QList<int>{} << false << asStored;
    QTest::newRow("a held chord the questions now need stays beside an added one")
        << QList<int>{1, 5} << QList<int>{10} << false << withTen;
    // The handler adds chord 10 and accepts all the same, so it is the page that has to discard
    // the choice.
    QTest::newRow("a course that is only shown keeps its chords")
        << QList<int>{1, 4} << QList<int>{10} << true << asStored;
}

// The required figured chords of a library drill: the dialog shows the chords that its
// questions' notation needs apart from the entry's own, and what the teacher chose there
// is written by the next save; a look that changes nothing writes nothing.
void TstCourseEntriesCommands::figuredChordsChosenReachTheNextSave()
{
    QFETCH(QList<int>, notation);
    QFETCH(QList<int>, added);
    QFETCH(bool, shownOnly);
    QFETCH(QStringList, stored);

    if (shownOnly) {
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("UPDATE G_COURSE SET CAN_DELETE = 0 WHERE COURSE_NUM = %1").arg(CourseNum)));
        QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));
    }
    // The store, questions and chord symbols must be in place before the page is opened.
    QVERIFY(addFiguredQuestions(notation));
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QCOMPARE(page->readOnly(), shownOnly);
    QVERIFY(choose(*page, Picked));
    const TCourseEntryDrillPtr drill = page->entries().at(2)->drill();
    QVERIFY(!drill->modified());
    QList<int> requiredShown;
    // Starts as the opposite of what is expected, so that a handler that never got to the dialog
    // fails the comparison.
    bool readOnlyShown = !shownOnly;
    int asked = 0;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
        if (ask.kind != QLatin1String("THarmonyChordSelect"))
            return std::nullopt;
        ++asked;
        auto *select = page->findChild<THarmonyChordSelect *>();
        if (!select)
            return QDialog::Rejected;
        readOnlyShown = select->isReadOnly();
        // The needed chords are spread over two lists, by diatonic and chromatic; only together do
        // they make up the notation's chords. The order is of no interest, so they are sorted
        // before the comparison.
        requiredShown = listValues(select->extractDiatonics) + listValues(select->extractChromatics);
        for (const int chord : added)
            select->selectedDiatonics->addValue(QString::number(chord), chord);
        // Accepted even if nothing was added, so the page cannot go by the result alone and has to
        // compare the lists to see whether there is something to write.
        return QDialog::Accepted;
    });
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    auto *chords = page->findChild<QAbstractButton *>(QStringLiteral("btnFiguredChords"));
    QVERIFY(chords && chords->isEnabled());

    chords->click();

    QCOMPARE(asked, 1);
    QCOMPARE(readOnlyShown, shownOnly);
    // The major chords of the notation, read from the store; none stands in a minor key.
    QList<int> major;
    // For {1, 4, -6} this leaves 1 and 4. The cases list their major chords in ascending order,
    // which the sorted list from the dialog has to match.
    for (const int chord : notation) {
        if (chord > 0)
            major << chord;
    }
    std::sort(requiredShown.begin(), requiredShown.end());
    QCOMPARE(requiredShown, major);
    // Whether the row expects a write follows from its stored chords: anything other than the
    // fixture's two means one.
    const bool written = stored != QStringList{QStringLiteral("1:5"), QStringLiteral("2:9")};
    QCOMPARE(drill->modified(), written);
    // Must succeed with nothing to write too, and then sends no signal.
    QVERIFY(page->saveEntries());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, pickedChordsSql()), stored);
    QCOMPARE(changed.size(), written ? 1 : 0);
    QVERIFY(!drill->modified());
}

void TstCourseEntriesCommands::scoreBandsSetInTheirDialogReachTheNextSave_data()
{
    QTest::addColumn<int>("backward");
    QTest::addColumn<bool>("shownOnly");
    QTest::addColumn<int>("stored");

    QTest::newRow("a changed band is written by the next save") << 40 << false << 40;
    // A 0 tells the handler to leave the band alone; the stored 50 is the value set at the start
    // of the test.
    QTest::newRow("closed unchanged nothing is written") << 0 << false << 50;
    QTest::newRow("a course that is only shown keeps its bands") << 40 << true << 50;
}

// The score bands of a drill of a course, set in their dialog, land in the drill settings
// and are written by the next save; closing the dialog without a change leaves the entry
// as it is, with nothing to write.
void TstCourseEntriesCommands::scoreBandsSetInTheirDialogReachTheNextSave()
{
    QFETCH(int, backward);
    QFETCH(bool, shownOnly);
    QFETCH(int, stored);

    const QString bandsSql = QStringLiteral("SELECT PERC_BACKWARD FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %1 AND "
                                            "ENTRY_NUM = %2")
                                 .arg(CourseNum)
                                 .arg(int(Intervals));
    // The fixture's level drill has no bands, so they are turned on and given values before the
    // page reads the entry.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE G_COURSE_ENTRY_DRILL SET "
                                                                 "USE_ASSESSMENT_PERCENTAGES = 1, PERC_BACKWARD = 50, "
                                                                 "PERC_FORWARD = 80 WHERE COURSE_NUM = %1 AND ENTRY_NUM "
                                                                 "= %2")
                                                      .arg(CourseNum)
                                                      .arg(int(Intervals))));
    if (shownOnly) {
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("UPDATE G_COURSE SET CAN_DELETE = 0 WHERE COURSE_NUM = %1").arg(CourseNum)));
        QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));
    }
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QCOMPARE(page->readOnly(), shownOnly);
    QVERIFY(choose(*page, Intervals));
    const TCourseEntryDrillPtr drill = page->entries().at(1)->drill();
    QCOMPARE(drill->PERC_BACKWARD, 50);
    QVERIFY(!drill->modified());
    int asked = 0;
    // Starts as the opposite of the expected value, so the comparison fails if the handler never
    // reads the spin box.
    bool enabled = shownOnly;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
        if (ask.kind != QLatin1String("TAdminCourseDrillPercentageForm"))
            return std::nullopt;
        ++asked;
        auto *form = page->findChild<TAdminCourseDrillPercentageForm *>();
        auto *back = form ? form->findChild<QSpinBox *>(QStringLiteral("backPercentage")) : nullptr;
        if (!back)
            return QDialog::Rejected;
        enabled = back->isEnabled();
        // setValue works on a disabled spin box as well. In the row of the course that is only
        // shown, the form therefore does hold 40, and the 50 must survive in spite of it.
        if (backward > 0)
            back->setValue(backward);
        // Closing the shown form lets its own close handling run, as when the teacher closes it.
        form->show();
        form->close();
        return QDialog::Accepted;
    });
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    auto *bands = page->findChild<QAbstractButton *>(QStringLiteral("setEntryDrillPercentageParams"));
    QVERIFY(bands && bands->isEnabled());
    // The button's text already tells whether the bands can be changed or only looked at.
    QCOMPARE(bands->text(), shownOnly ? QStringLiteral("View") : QStringLiteral("Set"));

    bands->click();

    QCOMPARE(asked, 1);
    QCOMPARE(enabled, !shownOnly);
    const bool written = stored != 50;
    QCOMPARE(drill->modified(), written);
    QVERIFY(page->saveEntries());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, bandsSql).toInt(), stored);
    QCOMPARE(changed.size(), written ? 1 : 0);
}

// Results cleared elsewhere make the page read its list again; a title the teacher typed
// into the panel is written first, not lost.
void TstCourseEntriesCommands::clearedResultsKeepUnsavedEdits()
{
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Closing));
    auto *title = page->findChild<QLineEdit *>(QStringLiteral("entryTitle"));
    QVERIFY(title && title->isEnabled());
    title->setText(QStringLiteral("Farewell"));
    // setText alone does not send textEdited, which Qt keeps for typing, so the signal is sent by
    // hand to make the page take the new title as the teacher's.
    Q_EMIT title->textEdited(title->text());

    // The page's answer is expected within this call, so the checks follow without waiting.
    Q_EMIT mSession->someResultsCleared();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QCOMPARE(page->entryNum(), int(Closing));
    QCOMPARE(title->text(), QStringLiteral("Farewell"));
    // The new title is in the database although the test never calls saveEntries; the page must
    // have saved before it read the list again, or the old title would have come back.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)).constLast(),
             row(5, TEntryType::cetDisplay, "Farewell"));
}

// An entry inserted and deleted again before anything wrote it is only dropped: the teacher
// is asked, no failure is reported, and the stored entries stay as they were.
void TstCourseEntriesCommands::deletingANewEntryNeedsNoProcedure()
{
    std::unique_ptr<TCourseEntriesPage> page = openPage(CourseNum);
    QVERIFY(page);
    QVERIFY(choose(*page, Closing));
    // The new entry gets number 6 and exists only in memory, since an insert is not written until
    // the next save.
    button(*page, QStringLiteral("btnInsertEntry"))->click();
    QCOMPARE(page->entryNum(), 6);
    // Only the question is queued. If the page ran the delete procedure for an entry the database
    // does not know and reported a failure, that message would have no answer waiting.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, deleteQuestion(6)});

    button(*page, QStringLiteral("btnDeleteEntry"))->click();

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
    QCOMPARE(pageRows(*page), StoredEntries);
    QCOMPARE(treeNums(*page), dense(StoredEntries.size()));
    QCOMPARE(page->entryNum(), int(Closing));
    // Back to 5, as if the insert had never happened; the next new entry should again become
    // number 6.
    QCOMPARE(page->course()->initialEntryCount, int(StoredEntries.size()));
    // A save afterwards must not bring the dropped entry back or touch the other five.
    QVERIFY(page->saveEntries());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entriesSql(CourseNum)), StoredEntries);
}

QTEST_MAIN(TstCourseEntriesCommands)
#include "tst_course_entries_commands.moc"
