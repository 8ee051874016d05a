// The levels page of a syllabus on copies of the packaged database, over an editable
// school syllabus with three interval levels, a second one that receives copies, an
// import-locked one, a hidden one, a school syllabus that may not be edited and the
// supplied syllabus 47: which controls each offers to a teacher and to an assistant, the
// checks of a level's details, what the save and each level command write, the copy to
// another syllabus, failed writes followed by a retry, and the previews.

#include "forms/admin/syllabus_levels/admin_copy_level_syllabus_form.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "forms/admin/pages/admin_topic_group_page.h"
#include "forms/admin/pages/admin_topic_page.h"
#include "forms/admin/pages/frm_admin_topic.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "forms/admin/transpose_options_list.h"
#include "forms/level_edit/level_edit_form.h"

#include "../../../../notation/notation_score_rows/score_widgets_fixture.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/files/local_content_file_store.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "content/theory_reference/chord_data.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/transpose/transpose_options.h"
#include "topics/drill/drill_question.h"
#include "topics/z_int/z_int_topic.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <memory>
#include <typeinfo>

namespace SyllabusLevelsCases {

// Runs the levels page over a database made of packaged data and the rows of fixture(), and judges
// a command both by what SQL finds afterwards and by what the page shows. init opens the database,
// reads topics and syllabi into a session and starts a queue of scripted answers; a test then
// opens a page and works it through widgets, slots or public methods. Records already in the
// session do not follow later SQL, hence the reloads in some tests. Simple message boxes are
// answered from the queue, while dialogs that need work done in them are handled by TDialogAnswer
// or an installed handler. cleanup checks the queue and lets go of the session before the
// connection.
constexpr int AppNum = 2;
// The fixture's levels all belong to this topic, and levelRows reads no other.
constexpr int IntervalTopic = 114;
constexpr int LibraryQuestion = 1000010;
// Plain enums turn into int by themselves when passed as a number, but QCOMPARE and the test-data
// stream need the exact type, hence the int(...) around them further down. Supplied comes with the
// packaged database; fixture() inserts the others.
enum Syllabus { Own = 1000401, Second = 1000402, Locked = 1000403, Hidden = 1000404, Fixed = 1000405, Supplied = 47 };
// First, Middle and Last stand in Own at places 1 to 3, Taken is the one level of Second, and
// LockedLevel is the one of Locked.
enum Level { First = 1000501, Middle = 1000502, Last = 1000503, Taken = 1000504, LockedLevel = 1000505 };

// flags lists extra column names and values their contents, so both need the same number of
// entries; left empty, the columns take the database's defaults. For Hidden, "ADMIN_HIDDEN" and
// "1" end the statement as SORT_KEY, ADMIN_HIDDEN) VALUES (1000404, 'Hidden Grade', 47, 'Hidden
// Grade', 1). The name is put between quotes as it is and must hold no apostrophe.
QString syllabusRow(int number, const QString &name, const QString &flags = QString(), const QString &values = QString())
{
    return QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY%3) "
                          "VALUES (%1, '%2', 47, '%2'%4)")
        .arg(number)
        .arg(name, flags.isEmpty() ? QString() : QStringLiteral(", ") + flags,
             values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// A copy of a supplied interval level, made by the database's own procedure.
QString copiedLevel(int sourceNum, int seqNum, int number, int syllabusNum, const QString &name)
{
    // The arguments are the source level, the place in the topic, the number of the new level, the
    // syllabus that receives it and its name. With the numbers given here instead of drawn from a
    // sequence, the tests can name the levels in advance.
    return QStringLiteral("EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(%1, %2, %3, %4, '%5')")
        .arg(sourceNum)
        .arg(seqNum)
        .arg(number)
        .arg(syllabusNum)
        .arg(name);
}

// Writes of a level's chords and questions fail while TL_FAIL_WRITES holds a row.
QStringList failingWrites()
{
    // The triggers look into the table on each write, so a test turns the refusal on and off with
    // a row and leaves the schema alone while the page's connection is open. The chord trigger
    // acts on inserts only: removing old chords still works, and a refused store has to undo that
    // removal itself.
    return {
        QStringLiteral("CREATE TABLE TL_FAIL_WRITES (ON_FLAG INTEGER)"),
        QStringLiteral("CREATE EXCEPTION E_TL_WRITE_REFUSED 'write refused for the test'"),
        QStringLiteral("CREATE TRIGGER TL_CHORD_FAIL FOR L_QUESTION_FIGURED_CHORD BEFORE INSERT AS BEGIN "
                       "IF (EXISTS (SELECT 1 FROM TL_FAIL_WRITES)) THEN EXCEPTION E_TL_WRITE_REFUSED; END"),
        QStringLiteral("CREATE TRIGGER TL_QUESTION_FAIL FOR L_CONTENT_QUESTION BEFORE INSERT OR UPDATE AS BEGIN "
                       "IF (EXISTS (SELECT 1 FROM TL_FAIL_WRITES)) THEN EXCEPTION E_TL_WRITE_REFUSED; END"),
    };
}

QStringList fixture()
{
    // The syllabi come before the levels that are copied into them. Each of the five differs in
    // one respect that decides what the page offers: Own and Second can be edited, Locked is
    // imported and locked, Hidden is hidden, Fixed has EDITABLE 0.
    QStringList rows{
        QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, EDITABLE, QUESTION_TYPE, "
                       "ASSESS_TYPE) VALUES (%1, 'Cadence in D', %2, 1, 0, 0)")
            .arg(LibraryQuestion)
            .arg(AppNum),
        syllabusRow(Own, QStringLiteral("Own Grade")),
        syllabusRow(Second, QStringLiteral("Second Grade")),
        syllabusRow(Locked, QStringLiteral("Locked Grade"), QStringLiteral("IMPORTED, LOCK_WHEN_IMPORTED"),
                    QStringLiteral("1, 1")),
        syllabusRow(Hidden, QStringLiteral("Hidden Grade"), QStringLiteral("ADMIN_HIDDEN"), QStringLiteral("1")),
        syllabusRow(Fixed, QStringLiteral("Fixed Grade"), QStringLiteral("EDITABLE"), QStringLiteral("0")),
        copiedLevel(114001, 1, First, Own, QStringLiteral("First")),
        copiedLevel(114002, 2, Middle, Own, QStringLiteral("Middle")),
        copiedLevel(114003, 3, Last, Own, QStringLiteral("Last")),
        copiedLevel(114001, 1, Taken, Second, QStringLiteral("Taken")),
        copiedLevel(114001, 1, LockedLevel, Locked, QStringLiteral("Locked one")),
        copiedLevel(114001, 1, 1000506, Fixed, QStringLiteral("Fixed one")),
        copiedLevel(114001, 1, 1000507, Hidden, QStringLiteral("Hidden one")),
    };
    // TL_FAIL_WRITES starts without a row, so writes pass until a test calls
    // setFailingWrites(true).
    rows += failingWrites();
    return rows;
}

// The level number is the second sort key, so if two levels ever shared a sequence number the
// result would still have one fixed order and the comparison would fail the same way each time.
QStringList levelRows(const QSqlDatabase &database, int syllabusNum)
{
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT LEVEL_DEF_NUM, LEVEL_SEQ_NUM, LEVEL_NAME FROM G_LEVEL WHERE SYLLABUS_NUM = %1 "
                                 "AND TOPIC_NUM = %2 ORDER BY LEVEL_SEQ_NUM, LEVEL_DEF_NUM")
                      .arg(syllabusNum)
                      .arg(IntervalTopic));
}

// Builds a row in the form levelRows returns: levelRow(First, 1, "First") is "1000501|1|First".
QString levelRow(int number, int seqNum, const QString &name)
{
    return QStringLiteral("%1|%2|%3").arg(number).arg(seqNum).arg(name);
}

// The numbers in the order shown, which the tests hold against the order on file; the two can part
// when a command updates just one of them.
QList<int> listValues(const TListWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->count(); ++row)
        values.append(list->rowValue(row));
    return values;
}

// A transposition list whose JSON is longer than the options column.
TLevelCourseEntryOptions longOptions()
{
    // Forty entries of one interval, going down for even i and up for odd i, so entry 0 is down
    // and entry 1 is up. The number is what counts: it pushes the text past the column's length
    // and into the blob.
    TLevelCourseEntryOptions options;
    for (int i = 0; i < 40; ++i) {
        Transpose::Options interval;
        interval.type = Transpose::Type::Interval;
        interval.direction = i % 2 ? Transpose::Direction::Up : Transpose::Direction::Down;
        interval.interval = TIntervalNameNS::intMin3;
        options.transposeList.append(interval);
    }
    return options;
}

// Lets the dialog of that class show while every other ask is recorded and refused, and
// answers the dialog once it is shown: answer works on the widget of class T, then its
// window is accepted. The answer runs from the dialog's own event loop.
template<typename T>
class TDialogAnswer
{
public:
    // The handler and the timer both hold this object's address, so it has to stay in place until
    // the dialog has closed; the tests keep it as a local variable around the call that opens the
    // dialog.
    TDialogAnswer(const QString &kind, std::function<void(T *)> answer)
    {
        // An empty result lets the ask go on to the real dialog. Any other kind gets a refusal at
        // once, since a box that really opened would wait for a user.
        TScriptedAnswers::install([this, kind](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == kind)
                return std::nullopt;
            unexpected << asking.kind + QLatin1Char(' ') + asking.text;
            return TScriptedAnswers::UnexpectedAnswer;
        });
        // The dialog blocks the test inside its own event loop, and that loop is what makes the
        // timer fire. It looks again every 20 ms until the dialog is there.
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            const auto widgets = QApplication::allWidgets();
            for (QWidget *widget : widgets) {
                auto *shown = qobject_cast<T *>(widget);
                // The cast of the window picks out dialogs, and the visibility test passes over
                // one that is built but not yet shown.
                auto *dialog = shown ? qobject_cast<QDialog *>(shown->window()) : nullptr;
                if (!dialog || !dialog->isVisible())
                    continue;
                // Stopped before the answer runs: an answer that lets events through would
                // otherwise be started a second time.
                timer.stop();
                answer(shown);
                // A failed check inside answer returns from the answer only, so the dialog is
                // still accepted and the test goes on instead of hanging. The failure itself is
                // already recorded.
                answered = true;
                dialog->accept();
                return;
            }
        });
        timer.start();
    }
    // Takes out the handler before the members it writes to are destroyed.
    ~TDialogAnswer() { TScriptedAnswers::clear(); }

    // Kind and text of each refused ask, for the failure message; a test expects this to be empty.
    QStringList unexpected;
    // Stays false when no such dialog was shown, which would otherwise look like a dialog that
    // changed nothing.
    bool answered = false;

private:
    QTimer timer;
};

} // namespace SyllabusLevelsCases

using namespace SyllabusLevelsCases;

// Each test starts from a database filled anew by init, so the fixed numbers can be inserted again
// and no test depends on another's writes. A slot ending in _data supplies the rows for the test
// of the same name, which runs once for each.
class TstSyllabusEntriesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void controlsFollowTheRights_data();
    void controlsFollowTheRights();
    void refusedDetailsKeepTheTeacherOnTheLevel_data();
    void refusedDetailsKeepTheTeacherOnTheLevel();
    void contentCheckRefusesALevelWithoutContent();
    void saveWritesLevelAndOptions_data();
    void saveWritesLevelAndOptions();
    void taggedDescriptionIsKeptUnlessEdited();
    void newLevelIsWrittenBySave();
    void deleteThenMove();
    void moveSwapsInTheDatabase_data();
    void moveSwapsInTheDatabase();
    void duplicateGoesLast();
    void copyDestinationsAreEditableSyllabi_data();
    void copyDestinationsAreEditableSyllabi();
    void copyToAnotherSyllabus_data();
    void copyToAnotherSyllabus();
    void copyFormLeavesOutTheSourceAndDeletedNames();
    void editLevelOpensTheEditor_data();
    void editLevelOpensTheEditor();
    void formsThePageOpenedGoWithIt_data();
    void formsThePageOpenedGoWithIt();
    void finishedLevelEditorIsDeleted();
    void failedChordWriteThenRetryStores();
    void failedQuestionWriteKeepsTheLevel();
    void previewsAskForTheLevel_data();
    void previewsAskForTheLevel();
    void transpositionsAreEditedInTheirDialog();
    void questionsAreChosenInTheSelectionForm();
    void figuredChordsAreChosenInTheirDialog();
    void figuredChordsLookedAtWriteNothing();
    void referenceEditorsAreAskedFor_data();
    void referenceEditorsAreAskedFor();
    void topicAddedInTheTopicsFormIsListed();

private:
    void signIn(TUserAccessLevel access);
    std::unique_ptr<TSyllabusEntriesPage> openPage(int syllabusNum, int levelNum = 0);
    // Both the object name and the type must fit, T being the widget's class or a base of it;
    // otherwise the result is null. QLatin1String takes the plain literals used by the tests and
    // the loops over names.
    template<typename T>
    static T *child(const TSyllabusEntriesPage &page, const char *name)
    {
        return page.findChild<T *>(QLatin1String(name));
    }
    bool chooseLevel(TSyllabusEntriesPage &page, int levelNum);
    void setFailingWrites(bool fail);

    QTemporaryDir mHome;
    // Declared before the connection and the session, and so destroyed after them.
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstSyllabusEntriesPage::initTestCase()
{
    QVERIFY(mHome.isValid());
    // Set before the settings object is first asked for, so that paths taken from HOME point into
    // the temporary folder and not into the home of whoever runs the tests.
    qputenv("HOME", mHome.path().toUtf8());
    QLocale::setDefault(QLocale::c());
    // The interval topic registers itself with its library.
    QVERIFY(!QByteArray(typeid(TZIntTopic).name()).isEmpty());
    TProgramSettings *settings = TProgramSettings::instance();
    // Done once for the run; init sets again just the security level.
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
}

// Topics are read before syllabi, and both before a page is opened, because the page shows what
// the session holds. The default user is a teacher; a test for an assistant signs in again before
// it opens its page.
void TstSyllabusEntriesPage::init()
{
    TProgramSettings::instance()->mSecurityLevel = 2;
    mDatabase = mDatabases.open(fixture());
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    signIn(TUserAccessLevel::Teacher);
    // No box waits for a user: an ask a test does not expect is recorded and fails it.
    TScriptedAnswers::startQueue();
}

void TstSyllabusEntriesPage::cleanup()
{
    // The queue is judged only if the test still uses it. Tests that answer dialogs themselves
    // have cleared it or put a handler in its place, and make their own checks for unexpected
    // asks.
    if (TScriptedAnswers::isQueueInUse() && !TScriptedAnswers::isInstalled())
        QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    TScriptedAnswers::clear();
    // The session goes first because it holds the connection. Assigning an empty QSqlDatabase then
    // drops this object's own reference, so that the database is not kept in use when init opens
    // the next one.
    mSession.reset();
    mDatabase = QSqlDatabase();
}

// The user number and login name stay the same for both roles, so a difference between a teacher's
// and an assistant's page comes from the access level alone.
void TstSyllabusEntriesPage::signIn(TUserAccessLevel access)
{
    TUser user;
    user.userNum = 1000001;
    user.loginName = QStringLiteral("teacher");
    user.access = access;
    mSession->setCurrentUser(user, false, false);
}

// Gives null if the topic is not listed or the level cannot be chosen, so callers check the
// pointer first. With levelNum 0 the page keeps the level it picks itself.
std::unique_ptr<TSyllabusEntriesPage> TstSyllabusEntriesPage::openPage(int syllabusNum, int levelNum)
{
    auto page = std::make_unique<TSyllabusEntriesPage>(15, mSession.get(), nullptr);
    page->showSyllabus(syllabusNum);
    auto *topics = child<TListWidget>(*page, "topicList");
    if (topics->rowOfValue(IntervalTopic) < 0)
        return nullptr;
    // The topic comes first, because the level list shows the levels of the chosen topic.
    topics->setCurrentRow(topics->rowOfValue(IntervalTopic));
    if (levelNum > 0 && !chooseLevel(*page, levelNum))
        return nullptr;
    return page;
}

// False has two meanings: the level is not listed, or the page refused to leave the one it was on.
// The second is found by asking the page for its current level after the row was set, since a list
// row can change without the page following.
bool TstSyllabusEntriesPage::chooseLevel(TSyllabusEntriesPage &page, int levelNum)
{
    auto *levels = child<TListWidget>(page, "levelList");
    const int row = levels->rowOfValue(levelNum);
    if (row < 0)
        return false;
    levels->setCurrentRow(row);
    return page.currentLevel() && page.currentLevel()->levelNum == levelNum;
}

// A failed QVERIFY in a helper marks the test as failed but returns only from the helper. The
// delete takes out all rows, so switching off works however often it was switched on.
void TstSyllabusEntriesPage::setFailingWrites(bool fail)
{
    QVERIFY(TPackagedTestDatabase::run(mDatabase, fail ? QStringLiteral("INSERT INTO TL_FAIL_WRITES VALUES (1)")
                                                       : QStringLiteral("DELETE FROM TL_FAIL_WRITES")));
}

void TstSyllabusEntriesPage::controlsFollowTheRights_data()
{
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("copyOffered");

    // The access level travels as an int, which a test column can hold without registering the
    // enum, and is turned back when it is fetched.
    const int teacher = int(TUserAccessLevel::Teacher);
    const int assistant = int(TUserAccessLevel::Assistant);
    QTest::newRow("own syllabus, teacher") << int(Own) << teacher << true << true;
    // The same syllabus with a lower access level loses both rights. In the three rows below, a
    // teacher may not edit the source but may copy from it, as copying writes to another syllabus.
    QTest::newRow("own syllabus, assistant") << int(Own) << assistant << false << false;
    QTest::newRow("import-locked syllabus") << int(Locked) << teacher << false << true;
    QTest::newRow("syllabus not editable") << int(Fixed) << teacher << false << true;
    QTest::newRow("supplied syllabus") << int(Supplied) << teacher << false << true;
}

void TstSyllabusEntriesPage::controlsFollowTheRights()
{
    QFETCH(int, syllabusNum);
    QFETCH(int, access);
    QFETCH(bool, editable);
    QFETCH(bool, copyOffered);

    signIn(TUserAccessLevel(access));
    const auto page = openPage(syllabusNum);
    QVERIFY(page);
    QVERIFY(page->currentLevel());
    QCOMPARE(page->canEditLevels(), editable);
    // Insert, delete, name, description and duplicate follow the right to edit, whereas copying to
    // another syllabus has a rule of its own.
    for (const char *name : {"btnInsertLevel", "btnDeleteLevel"})
        QCOMPARE(child<QToolButton>(*page, name)->isEnabled(), editable);
    QCOMPARE(child<QLineEdit>(*page, "edtLevelName")->isEnabled(), editable);
    QCOMPARE(child<QTextEdit>(*page, "levelMemo")->isReadOnly(), !editable);
    QCOMPARE(child<QAction>(*page, "actionCopyLevel")->isEnabled(), editable);
    QCOMPARE(child<QAction>(*page, "actionCopyToSyllabus")->isEnabled(), copyOffered);
    // Editing and running stay available to both roles and for each syllabus: a level that cannot
    // be changed can still be looked at.
    QVERIFY(child<QToolButton>(*page, "btnEditLevel")->isEnabled());
    QVERIFY(child<QToolButton>(*page, "btnRunLevel")->isEnabled());

    // A level that may not be changed keeps its name whatever the field says.
    const QString stored = page->currentLevel()->name.text();
    // setText works on a disabled field too, so the check reaches what scrapePage does with the
    // text.
    child<QLineEdit>(*page, "edtLevelName")->setText(QStringLiteral("Renamed"));
    QVERIFY(page->scrapePage());
    // Compares two truths: with editable true the name must have become "Renamed", with false it
    // must not. scrapePage reports success in both cases.
    QCOMPARE(page->currentLevel()->name.text() == QStringLiteral("Renamed"), editable);
    if (!editable)
        QCOMPARE(page->currentLevel()->name.text(), stored);
}

void TstSyllabusEntriesPage::refusedDetailsKeepTheTeacherOnTheLevel_data()
{
    QTest::addColumn<QString>("name");
    // The number of characters over the limit, not the length itself; 0 leaves the description
    // alone.
    QTest::addColumn<int>("descriptionLength");
    QTest::addColumn<QString>("warning");

    QTest::newRow("blank name") << QStringLiteral("   ") << 0 << QStringLiteral("Each level must have a name!");
    // " middle " clashes with "Middle" only if spaces at the ends and letter case are both
    // ignored.
    QTest::newRow("name of another level in other case")
        << QStringLiteral(" middle ") << 0
        << QStringLiteral("You cannot have two levels with the same name in the same topic of a syllabus.");
    QTest::newRow("description too long") << QStringLiteral("First") << 3
                                          << QStringLiteral("Your level description is too long - you have 3 "
                                                            "characters too many.");
}

void TstSyllabusEntriesPage::refusedDetailsKeepTheTeacherOnTheLevel()
{
    QFETCH(QString, name);
    QFETCH(int, descriptionLength);
    QFETCH(QString, warning);

    // Firebird's system tables give the declared length of LEVEL_DESC in characters, so the test
    // follows the column if it is widened.
    const int maxDescription = TPackagedTestDatabase::value(
                                   mDatabase, QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf "
                                                             "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                                             "WHERE rf.RDB$RELATION_NAME = 'G_LEVEL' AND "
                                                             "rf.RDB$FIELD_NAME = 'LEVEL_DESC'"))
                                   .toInt();
    const auto page = openPage(Own, First);
    QVERIFY(page);
    child<QLineEdit>(*page, "edtLevelName")->setText(name);
    if (descriptionLength > 0) {
        QVERIFY(maxDescription > 0);
        // With a limit of N the text has N + 3 characters, which gives the "3 characters too many"
        // in the expected warning.
        child<QTextEdit>(*page, "levelMemo")->setPlainText(QString(maxDescription + descriptionLength, QLatin1Char('x')));
    }
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, warning});
    // The attempt to leave is what starts the check. The row is listed, so false here means that
    // the page refused.
    QVERIFY(chooseLevel(*page, Middle) == false);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // The page returns to the level after the list has finished its own change, so the test lets
    // events run until it is there. In between there may be no current level, which counts as 0.
    QTRY_COMPARE(page->currentLevel() ? page->currentLevel()->levelNum : 0, int(First));
    // A refused level leaves the three rows exactly as the fixture made them.
    QCOMPARE(levelRows(mDatabase, Own),
             QStringList({levelRow(First, 1, QStringLiteral("First")), levelRow(Middle, 2, QStringLiteral("Middle")),
                          levelRow(Last, 3, QStringLiteral("Last"))}));
}

void TstSyllabusEntriesPage::contentCheckRefusesALevelWithoutContent()
{
    // The rows go after init has read the syllabi, and nothing is reloaded: the check must notice
    // what the database holds now.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM L_INTERVAL WHERE LEVEL_DEF_NUM = %1")
                                                      .arg(int(Middle))));
    const auto page = openPage(Own, Middle);
    QVERIFY(page);
    // Nothing is queued here. The ask is refused and recorded, and the test reads it from asked(),
    // which also shows that there was just one.
    TScriptedAnswers::startQueue();
    QVERIFY(!page->scrapeLevel());
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, QStringLiteral("warning"));
    QCOMPARE(asked.first().text, QStringLiteral("The level does not contain enough content and needs to be edited or "
                                                "have questions added.\n\nOwn Grade - Intervals - Middle\n\n\"Middle\""));
    // Leaving it is refused, and the page comes back to it.
    TScriptedAnswers::startQueue();
    // The same check guards the way out, so one more warning is recorded.
    QVERIFY(!chooseLevel(*page, First));
    QTRY_COMPARE(page->currentLevel()->levelNum, int(Middle));
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    // A level with its intervals passes.
    const auto other = openPage(Own, First);
    QVERIFY(other);
    // Starting the queue again also drops the ask recorded above, which cleanup would otherwise
    // report as a problem.
    TScriptedAnswers::startQueue();
    QVERIFY(other->scrapeLevel());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

void TstSyllabusEntriesPage::saveWritesLevelAndOptions_data()
{
    QTest::addColumn<bool>("longList");
    QTest::newRow("options in their column") << false;
    QTest::newRow("options in the blob") << true;
}

void TstSyllabusEntriesPage::saveWritesLevelAndOptions()
{
    QFETCH(bool, longList);

    const auto page = openPage(Own, First);
    QVERIFY(page);
    // The spaces at both ends must be gone on file, while those between the words stay.
    child<QLineEdit>(*page, "edtLevelName")->setText(QStringLiteral("  Seconds and thirds "));
    child<QCheckBox>(*page, "cbLevelTestOnly")->setChecked(true);
    child<QCheckBox>(*page, "choproAssessInversions")->setChecked(false);
    // Starting key "Show" over a stored value with bits above the five fields and a custom
    // palette, which a level without chord questions shows, and stores, as "All chords".
    page->currentLevel()->figuredChordsSelectionType = 0x300001;
    child<TComboBox>(*page, "figuredStartingKey")->setCurrentValue(2);
    TLevelCourseEntryOptions options = longList ? longOptions() : TLevelCourseEntryOptions();
    // Just the list is replaced; the level's other options stay as they are and are read from the
    // widgets by scrapePage.
    page->currentLevel()->options.transposeList = options.transposeList;
    QVERIFY(page->scrapePage());

    const QStringList stored = TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT LEVEL_NAME, TEST_ONLY, FIGURED_CHORDS_SELECTION_TYPE FROM G_LEVEL WHERE "
                                  "LEVEL_DEF_NUM = %1")
                       .arg(int(First)));
    // arg writes 0x20 as 32, so the row reads "Seconds and thirds|1|32". Nothing of the 0x300001
    // set above is left in it, neither the lowest bit nor the high ones.
    QCOMPARE(stored, QStringList({QStringLiteral("Seconds and thirds|1|%1").arg(0x20)}));
    // Whether each column is null is turned into 0 or 1, because exactly one of the two may hold
    // the options: a short list gives "1|0", the long one "0|1". A value left in the other column
    // would make it unclear which counts.
    const QStringList optionRows = TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT CASE WHEN OPTIONS IS NULL THEN 0 ELSE 1 END, CASE WHEN OPTIONS_BLOB IS NULL "
                                  "THEN 0 ELSE 1 END FROM G_LEVEL_OPTIONS WHERE LEVEL_DEF_NUM = %1")
                       .arg(int(First)));
    QCOMPARE(optionRows, QStringList({longList ? QStringLiteral("0|1") : QStringLiteral("1|0")}));
    // What was stored reads back as the level held it.
    TLevel reread;
    // A level object of its own is filled from the database, so the comparison cannot be met by
    // the record the page has in memory.
    TTaskResult result;
    QVERIFY2(reread.readDB(result, mDatabase, First, false), qPrintable(result.fullMessage()));
    QCOMPARE(reread.options.choproAssessInversions, false);
    QCOMPARE(reread.options.transposeList.size(), options.transposeList.size());
}

void TstSyllabusEntriesPage::taggedDescriptionIsKeptUnlessEdited()
{
    const QString tagged = QStringLiteral("Play [[duration 4]] notes");
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_LEVEL SET LEVEL_DESC = '%1' WHERE LEVEL_DEF_NUM = %2").arg(tagged).arg(int(First))));
    // The description was changed by SQL behind the session, whose records date from init; without
    // the reload the page would show the old text.
    QVERIFY(mSession->reloadSyllabi(true, true));
    auto page = openPage(Own, First);
    QVERIFY(page);
    // Someone who may edit sees the tags as they are stored, so that saving the field gives them
    // back unchanged.
    QCOMPARE(child<QTextEdit>(*page, "levelMemo")->toPlainText(), tagged);
    child<QLineEdit>(*page, "edtLevelName")->setText(QStringLiteral("Renamed"));
    // Another field has changed, so the level really is written, and its description is written or
    // kept with the tags in it.
    QVERIFY(page->scrapePage());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT LEVEL_DESC FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(int(First)))
                 .toString(),
             tagged);
    // Shown to a session that may not edit it, the tags are expanded and nothing is stored.
    signIn(TUserAccessLevel::Assistant);
    // The new page is built before the old one is destroyed by the assignment, and it takes the
    // assistant's rights from the session.
    page = openPage(Own, First);
    QVERIFY(page);
    QVERIFY(child<QTextEdit>(*page, "levelMemo")->toPlainText() != tagged);
    // The field now holds expanded text. Taking it into the level would replace the tags for good,
    // so a save by this session has to leave the description alone.
    QVERIFY(page->scrapePage());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT LEVEL_DESC FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(int(First)))
                 .toString(),
             tagged);
}

void TstSyllabusEntriesPage::newLevelIsWrittenBySave()
{
    const auto page = openPage(Own, Middle);
    QVERIFY(page);
    // The slot is called by name through the meta-object; a name that does not exist gives a
    // warning at run time, not a compile error.
    QMetaObject::invokeMethod(page.get(), "on_btnInsertLevel_clicked");
    const TLevelPtr added = page->currentLevel();
    QVERIFY(added);
    // Three levels exist, so the new one gets place 4 and is named after it, even though Middle
    // was selected: a new level goes to the end and not behind the selection.
    QCOMPARE(added->levelSeqNum, 4);
    QCOMPARE(added->name.text(), QStringLiteral("Level 4"));
    QCOMPARE(listValues(child<TListWidget>(*page, "levelList")).last(), added->levelNum);
    // Not on file until it is saved.
    QCOMPARE(levelRows(mDatabase, Own).size(), 3);
    // The number under which the page listed the level is the one it gets on file, as the next
    // check shows.
    QVERIFY(page->saveLevels());
    QCOMPARE(levelRows(mDatabase, Own).last(), levelRow(added->levelNum, 4, QStringLiteral("Level 4")));
}

void TstSyllabusEntriesPage::deleteThenMove()
{
    const auto page = openPage(Own, Middle);
    QVERIFY(page);
    // Deleting asks a single question, unlike deleting a whole syllabus.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    QMetaObject::invokeMethod(page.get(), "on_btnDeleteLevel_clicked");
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // Last moves from 3 to 2, so the sequence numbers stay without a gap.
    QCOMPARE(levelRows(mDatabase, Own),
             QStringList({levelRow(First, 1, QStringLiteral("First")), levelRow(Last, 2, QStringLiteral("Last"))}));
    // The level that took the deleted one's place becomes the current one, and the move below
    // works on it.
    QCOMPARE(page->currentLevel()->levelNum, int(Last));
    TScriptedAnswers::clear();
    TScriptedAnswers::startQueue();
    // The lowered number is on file, so the move finds the level where the page has it.
    QMetaObject::invokeMethod(page.get(), "on_btnMoveUpLevel_clicked");
    QCOMPARE(levelRows(mDatabase, Own),
             QStringList({levelRow(Last, 1, QStringLiteral("Last")), levelRow(First, 2, QStringLiteral("First"))}));
    QCOMPARE(listValues(child<TListWidget>(*page, "levelList")), QList<int>({Last, First}));
    QCOMPARE(page->currentLevel()->levelNum, int(Last));
}

void TstSyllabusEntriesPage::moveSwapsInTheDatabase_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<bool>("up");
    // The order expected afterwards, for the database and for the list alike.
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("middle up") << int(Middle) << true << QList<int>{Middle, First, Last};
    QTest::newRow("middle down") << int(Middle) << false << QList<int>{First, Last, Middle};
    // At either end there is no neighbour to swap with; the command must leave file, list and
    // selection as they were, without a message.
    QTest::newRow("first up does nothing") << int(First) << true << QList<int>{First, Middle, Last};
    QTest::newRow("last down does nothing") << int(Last) << false << QList<int>{First, Middle, Last};
}

void TstSyllabusEntriesPage::moveSwapsInTheDatabase()
{
    QFETCH(int, levelNum);
    QFETCH(bool, up);
    QFETCH(QList<int>, order);

    const auto page = openPage(Own, levelNum);
    QVERIFY(page);
    QMetaObject::invokeMethod(page.get(), up ? "on_btnMoveUpLevel_clicked" : "on_btnMoveDownLevel_clicked");
    QStringList expected;
    // Names are looked up by level number, since a move exchanges places and must leave number and
    // name together.
    const QHash<int, QString> names{{First, QStringLiteral("First")}, {Middle, QStringLiteral("Middle")},
                                    {Last, QStringLiteral("Last")}};
    // Position i holds sequence number i + 1: for "middle up" that makes Middle 1, First 2 and
    // Last 3.
    for (int i = 0; i < order.size(); ++i)
        expected << levelRow(order.at(i), i + 1, names.value(order.at(i)));
    QCOMPARE(levelRows(mDatabase, Own), expected);
    QCOMPARE(listValues(child<TListWidget>(*page, "levelList")), order);
    // The selection stays with the level that was moved and not with its old row, so that pressing
    // the button again moves the same level on.
    QCOMPARE(page->currentLevel()->levelNum, levelNum);
}

void TstSyllabusEntriesPage::duplicateGoesLast()
{
    const auto page = openPage(Own, First);
    QVERIFY(page);
    QMetaObject::invokeMethod(page.get(), "on_actionCopyLevel_triggered");
    const TLevelPtr copy = page->currentLevel();
    QVERIFY(copy);
    QVERIFY(copy->levelNum != int(First));
    // The source stands at place 1, but the copy is put behind the three existing levels, so none
    // of them has to be renumbered.
    QCOMPARE(copy->levelSeqNum, 4);
    const QStringList rows = levelRows(mDatabase, Own);
    QCOMPARE(rows.size(), 4);
    // Number and place are checked, the name is left open.
    QVERIFY2(rows.last().startsWith(QStringLiteral("%1|4|").arg(copy->levelNum)), qPrintable(rows.last()));
    // The topic's own rows came with it.
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM L_INTERVAL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(copy->levelNum))
                 .toInt(),
             TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM L_INTERVAL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(int(First)))
                 .toInt());
}

void TstSyllabusEntriesPage::copyDestinationsAreEditableSyllabi_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QList<int>>("destinations");
    // One of the fixture's syllabi is left for a teacher: Own is the source, Locked is imported
    // and locked, Hidden is hidden and Fixed may not be edited. An assistant is offered none.
    QTest::newRow("teacher") << int(TUserAccessLevel::Teacher) << QList<int>{Second};
    QTest::newRow("assistant") << int(TUserAccessLevel::Assistant) << QList<int>{};
}

void TstSyllabusEntriesPage::copyDestinationsAreEditableSyllabi()
{
    QFETCH(int, access);
    QFETCH(QList<int>, destinations);

    signIn(TUserAccessLevel(access));
    const auto page = openPage(Own, First);
    QVERIFY(page);
    QList<int> offered;
    // The choices are compared by number and in order, so an extra entry fails the test as well as
    // an absent one.
    for (const TIntText &choice : page->copyDestinations())
        offered << choice.value;
    QCOMPARE(offered, destinations);
}

void TstSyllabusEntriesPage::copyToAnotherSyllabus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<bool>("copied");

    // The name reaches the other syllabus without its outer spaces. "TAKEN" below is refused
    // because of the fixture's "Taken", so the comparison ignores case.
    QTest::newRow("new name") << QStringLiteral("  Copied seconds ") << QStringList{} << true;
    QTest::newRow("name already there")
        << QStringLiteral("TAKEN") << QStringList{QStringLiteral("That level name is already in the syllabus.")}
        << false;
    QTest::newRow("blank name") << QStringLiteral("  ") << QStringList{QStringLiteral("You must supply a level name.")}
                                << false;
}

void TstSyllabusEntriesPage::copyToAnotherSyllabus()
{
    QFETCH(QString, name);
    QFETCH(QStringList, warnings);
    QFETCH(bool, copied);

    const auto page = openPage(Own, First);
    QVERIFY(page);
    QStringList warned;
    QStringList informed;
    int offered = -1;
    // A handler is used instead of the queue because the form has to be filled in while the
    // command is waiting for its answer. The lambda keeps references to the local variables, so it
    // is cleared as soon as the command returns.
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QStringLiteral("warning")) {
            warned << asked.text;
            return QMessageBox::Ok;
        }
        if (asked.kind == QStringLiteral("information")) {
            informed << asked.text;
            return QMessageBox::Ok;
        }
        if (asked.kind != QStringLiteral("TAdminCopyLevelSyllabusForm"))
            return std::nullopt;
        // The form is a child of the page at this moment, which is how it can be found without
        // being shown. If it is not there, the ask is refused and offered stays -1.
        auto *form = page->findChild<TAdminCopyLevelSyllabusForm *>();
        if (!form)
            return QDialog::Rejected;
        offered = form->findChild<TComboBox *>(QStringLiteral("syllabus"))->count();
        form->findChild<QLineEdit *>(QStringLiteral("level_name"))->setText(name);
        // Does what pressing OK would do. checkCopy may show a warning, and that ask comes back
        // into this same handler while it is still running.
        return form->checkCopy() ? QDialog::Accepted : QDialog::Rejected;
    });
    QMetaObject::invokeMethod(page.get(), "on_actionCopyToSyllabus_triggered");
    TScriptedAnswers::clear();
    // With the handler cleared, the queue is started again so that an unexpected box in the rest
    // of the test is still noticed.
    TScriptedAnswers::startQueue();
    QCOMPARE(offered, 1);
    QCOMPARE(warned, warnings);
    QStringList expected{levelRow(Taken, 1, QStringLiteral("Taken"))};
    if (copied) {
        QCOMPARE(informed, QStringList({QStringLiteral("'First' from syllabus 'Own Grade' successfully copied as "
                                                       "'Copied seconds' to syllabus 'Second Grade'.")}));
        const QStringList rows = levelRows(mDatabase, Second);
        QCOMPARE(rows.size(), 2);
        // Second held one level, so the copy gets place 2 there, whatever its place in Own was.
        QVERIFY2(rows.last().endsWith(QStringLiteral("|2|Copied seconds")), qPrintable(rows.last()));
        const TSyllabusPtr target = mSession->syllabi()->findSyllabus(Second);
        // The copy must also be in the session's record of the target syllabus, or a page opened
        // on it would not list the level until the next reload.
        QCOMPARE(target->findTopic(IntervalTopic)->levels.size(), 2);
    } else {
        QVERIFY(informed.isEmpty());
        QCOMPARE(levelRows(mDatabase, Second), expected);
    }
    // The page's own syllabus is as it was.
    QCOMPARE(levelRows(mDatabase, Own).size(), 3);
    QCOMPARE(listValues(child<TListWidget>(*page, "levelList")), QList<int>({First, Middle, Last}));
}

void TstSyllabusEntriesPage::copyFormLeavesOutTheSourceAndDeletedNames()
{
    const TSyllabusPtr own = mSession->syllabi()->findSyllabus(Own);
    const TSyllabusPtr second = mSession->syllabi()->findSyllabus(Second);
    QVERIFY(own && second);
    // The list holds the source on purpose. copyDestinations would not offer it, so this shows
    // that the form leaves it out by itself.
    TIntTextList destinations;
    destinations.add(Own, QStringLiteral("Own Grade"));
    destinations.add(Second, QStringLiteral("Second Grade"));
    TAdminCopyLevelSyllabusForm form(mSession.get(), own, own->findTopic(IntervalTopic), QStringLiteral("Intervals"),
                                     QStringLiteral("Taken"), destinations, nullptr);
    auto *combo = form.findChild<TComboBox *>(QStringLiteral("syllabus"));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(form.toSyllabusNum(), int(Second));
    // The count belongs to the chosen destination: Second has one level in this topic, while Own
    // has three.
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("number_of_levels"))->text(), QStringLiteral("1"));
    // The form starts with the name "Taken", which the one level of Second already has.
    TScriptedAnswers::enqueue(
        {QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, QStringLiteral("That level name is already in the syllabus.")});
    QVERIFY(!form.checkCopy());
    // A level flagged deleted leaves its name free.
    second->findTopic(IntervalTopic)->levels.first()->setDeleted();
    QVERIFY(form.checkCopy());
    QCOMPARE(form.newLevelName(), QStringLiteral("Taken"));
}

void TstSyllabusEntriesPage::editLevelOpensTheEditor_data()
{
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<bool>("editable");
    QTest::newRow("own syllabus") << int(Own) << true;
    QTest::newRow("import-locked syllabus") << int(Locked) << false;
}

void TstSyllabusEntriesPage::editLevelOpensTheEditor()
{
    QFETCH(int, syllabusNum);
    QFETCH(bool, editable);

    const auto page = openPage(syllabusNum);
    QVERIFY(page && page->currentLevel());
    // The warning is expected for a syllabus that cannot be changed. For the other one a box would
    // be a queue problem, so this covers both directions.
    if (!editable)
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                                   QStringLiteral("This syllabus cannot be modified.  You are about to enter the level "
                                                  "editing screen, and will be able to view the contents of this level, "
                                                  "but any changes that you make will NOT be saved.")});
    // The form comes without a parent and is kept here. Being declared after the page, this is
    // destroyed first, so the form goes before the page that made it.
    std::unique_ptr<TAdminForm> shown;
    bool needsConnect = false;
    // The page does not show the form itself but hands it over by signal, and the test takes the
    // place of the window that would receive it. The flag tells that receiver whether it still has
    // to connect the form.
    connect(page.get(), &TAdminPage::showAdminForm, page.get(), [&](TAdminForm *form, bool connectIt) {
        shown.reset(form);
        needsConnect = connectIt;
    });
    QMetaObject::invokeMethod(page.get(), "on_actionEditLevel_triggered");
    // The cast gives null for another kind of form, and also when nothing was emitted.
    auto *editor = qobject_cast<TLevelEditForm *>(shown.get());
    QVERIFY(editor);
    QVERIFY(needsConnect);
    QCOMPARE(editor->isEditable(), editable);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

void TstSyllabusEntriesPage::formsThePageOpenedGoWithIt_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("level editor") << QStringLiteral("level");
    QTest::newRow("library question selection") << QStringLiteral("questions");
}

// The forms a page opens are windows of their own, without a parent: the page that keeps
// them deletes them when it goes, else each page opened and closed leaves its forms behind.
void TstSyllabusEntriesPage::formsThePageOpenedGoWithIt()
{
    QFETCH(QString, form);
    auto page = openPage(Own, First);
    QVERIFY(page && page->currentLevel());
    // A QPointer turns null when the form is deleted elsewhere. It does not own the form, which is
    // the point: the page has to do the deleting.
    QPointer<TAdminForm> shown;
    connect(page.get(), &TAdminPage::showAdminForm, page.get(), [&shown](TAdminForm *opened, bool) {
        shown = opened;
    });
    if (form == QLatin1String("level")) {
        QMetaObject::invokeMethod(page.get(), "on_actionEditLevel_triggered");
    } else {
        // At 0 the action is disabled and trigger() would do nothing, so the library questions get
        // a share of the level first.
        child<QSlider>(*page, "useContentPercentage")->setValue(50);
        page->findChild<QAction *>(QStringLiteral("actionEditLibraryQuestions"))->trigger();
    }
    QVERIFY(shown);
    QVERIFY(!shown->parent());
    page.reset();
    // The result is noted before the form is deleted here, so a failing run does not leave the
    // form behind when QVERIFY returns. Deleting a null pointer does nothing.
    const bool gone = shown.isNull();
    delete shown.data();
    QVERIFY(gone);
}

// The page makes a new level editor each time; the one that finished goes.
void TstSyllabusEntriesPage::finishedLevelEditorIsDeleted()
{
    const auto page = openPage(Own, First);
    QVERIFY(page && page->currentLevel());
    QPointer<TAdminForm> shown;
    connect(page.get(), &TAdminPage::showAdminForm, page.get(), [&shown](TAdminForm *opened, bool) {
        shown = opened;
    });
    QMetaObject::invokeMethod(page.get(), "on_actionEditLevel_triggered");
    QVERIFY(shown);
    // The signal is sent directly, so the editor need not be shown or closed for real.
    Q_EMIT shown->finished(0);
    // A deleteLater takes effect only when an event loop gets control, and none runs inside this
    // test. The pending deletions are therefore carried out by hand before the pointer is looked
    // at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool gone = shown.isNull();
    delete shown.data();
    QVERIFY(gone);
}

void TstSyllabusEntriesPage::failedChordWriteThenRetryStores()
{
    const auto page = openPage(Own, First);
    QVERIFY(page);
    // Loads the level's chords into the page, so the empty list checked next is what the database
    // holds and not merely a list never filled.
    QVERIFY(page->loadLevelChords());
    QVERIFY(page->heldFiguredChordsMajor().isEmpty());
    const QList<int> major{1, 4, 5};
    const QList<int> minor{2};
    // Tonality 1 stands for the major list and 2 for the minor one, as the rows expected at the
    // end show.
    const QString chords = QStringLiteral("SELECT TONALITY, CHORD_NUM FROM L_QUESTION_FIGURED_CHORD WHERE "
                                          "LEVEL_DEF_NUM = %1 ORDER BY TONALITY, CHORD_NUM")
                               .arg(int(First));
    setFailingWrites(true);
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("Unable to write Roman numeral chords.")});
    // The trigger refuses the first insert. The method must report that with one error box and
    // return false.
    QVERIFY(!page->storeFiguredChords(major, minor));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    TScriptedAnswers::clear();
    TScriptedAnswers::startQueue();
    // The page keeps its former lists after a failure. Had it taken over the new ones, the retry
    // could find nothing changed and the chords would never reach the database.
    QVERIFY(page->heldFiguredChordsMajor().isEmpty());
    QVERIFY(TPackagedTestDatabase::rows(mDatabase, chords).isEmpty());

    setFailingWrites(false);
    // The same call with the same arguments must now write all four chords, and the queue is
    // empty, so an error box would fail the test.
    QVERIFY(page->storeFiguredChords(major, minor));
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, chords),
             QStringList({QStringLiteral("1|1"), QStringLiteral("1|4"), QStringLiteral("1|5"), QStringLiteral("2|2")}));
    QCOMPARE(page->heldFiguredChordsMajor(), major);
    QCOMPARE(page->heldFiguredChordsMinor(), minor);
}

void TstSyllabusEntriesPage::failedQuestionWriteKeepsTheLevel()
{
    const int questionNum = LibraryQuestion;
    const auto page = openPage(Own, First);
    QVERIFY(page);
    // Kept across both attempts, so the count is read from the same level object each time.
    const TLevelPtr level = page->currentLevel();
    setFailingWrites(true);
    TScriptedAnswers::enqueue(
        {QStringLiteral("error"), QMessageBox::Ok, std::nullopt, QStringLiteral("Unable to write questions.")});
    QVERIFY(!page->storeLevelQuestions({questionNum}));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    TScriptedAnswers::clear();
    TScriptedAnswers::startQueue();
    // Neither the level's count nor the page's list may run ahead of the database when the write
    // is refused.
    QCOMPARE(level->libraryQuestionCount, 0);
    QVERIFY(page->heldLevelQuestions().isEmpty());

    setFailingWrites(false);
    QVERIFY(page->storeLevelQuestions({questionNum}));
    QCOMPARE(level->libraryQuestionCount, 1);
    QCOMPARE(page->heldLevelQuestions(), QList<int>({questionNum}));
    // The questions are numbered within the level from 1, so the only one gives "1|1000010".
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT QUESTION_SEQ_NUM, QUESTION_NUM FROM "
                                                                   "L_CONTENT_QUESTION WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(int(First))),
             QStringList({QStringLiteral("1|%1").arg(questionNum)}));
}

void TstSyllabusEntriesPage::previewsAskForTheLevel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("formId");
    QTest::newRow("run level") << QStringLiteral("btnRunLevel") << 83;
    QTest::newRow("run select") << QStringLiteral("btnRunSelect") << 85;
}

void TstSyllabusEntriesPage::previewsAskForTheLevel()
{
    QFETCH(QString, button);
    QFETCH(int, formId);

    const auto page = openPage(Own, Middle);
    QVERIFY(page);
    // Typed but not saved: pressing the preview button has to store it first, which the last check
    // confirms.
    child<QLineEdit>(*page, "edtLevelName")->setText(QStringLiteral("Middle renamed"));
    // Set up before the click, since a spy records only what is emitted after it was made. The
    // page asks for the preview by signal with form, syllabus and level, and nothing is opened
    // here.
    QSignalSpy asked(page.get(), &TAdminPage::showAdmin);
    page->findChild<QToolButton *>(button)->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().at(0).toInt(), formId);
    QCOMPARE(asked.first().at(1).toULongLong(), qulonglong(Own));
    QCOMPARE(asked.first().at(2).toInt(), int(Middle));
    // The preview runs what is on file.
    QCOMPARE(levelRows(mDatabase, Own).at(1), levelRow(Middle, 2, QStringLiteral("Middle renamed")));
}

void TstSyllabusEntriesPage::transpositionsAreEditedInTheirDialog()
{
    const auto page = openPage(Own, First);
    QVERIFY(page);
    QVERIFY(page->currentLevel()->options.transposeList.isEmpty());
    // Transpositions apply to the level's library questions: the button waits for one.
    QVERIFY(!child<QPushButton>(*page, "btnTranspositions")->isEnabled());
    // Stored straight through the page, which skips the selection form and is enough to enable the
    // button.
    QVERIFY(page->storeLevelQuestions({int(LibraryQuestion)}));
    QVERIFY(child<QPushButton>(*page, "btnTranspositions")->isEnabled());
    Transpose::Options third;
    third.type = Transpose::Type::Interval;
    third.direction = Transpose::Direction::Up;
    third.interval = TIntervalNameNS::intMin3;
    // Placed in the level directly and then written by scrapePage, so that the dialog has one
    // entry to start from.
    page->currentLevel()->options.transposeList = {third};
    QVERIFY(page->scrapePage());
    // Ends the scripted queue, whose place TDialogAnswer takes on the next line.
    TScriptedAnswers::clear();
    // The teacher copies the transposition and leaves out the untransposed original.
    TDialogAnswer<TransposeOptionsList> answer(QStringLiteral("TransposeOptionsList"), [](TransposeOptionsList *dialog) {
        auto *list = dialog->findChild<QTableWidget *>(QStringLiteral("optionsList"));
        QCOMPARE(list->rowCount(), 1);
        list->setCurrentCell(0, 0);
        dialog->findChild<QToolButton *>(QStringLiteral("btnCopy"))->click();
        QCOMPARE(list->rowCount(), 2);
        auto *original = dialog->findChild<QCheckBox *>(QStringLiteral("showOriginal"));
        QVERIFY(original->isChecked());
        original->click();
    });
    // click() returns after the dialog has closed and the page has taken over its result, so the
    // checks can follow at once.
    child<QPushButton>(*page, "btnTranspositions")->click();
    QVERIFY(answer.answered);
    QVERIFY2(answer.unexpected.isEmpty(), qPrintable(answer.unexpected.join(QLatin1Char('\n'))));
    // Copying gives a second entry equal to the first, so the expected list holds the same
    // transposition twice; the page must not merge them.
    const QList<Transpose::Options> expected{third, third};
    QCOMPARE(page->currentLevel()->options.transposeList, expected);
    QCOMPARE(page->currentLevel()->options.transposeOriginal, false);
    QVERIFY(!child<QLabel>(*page, "transpositionsCount")->text().isEmpty());
    // What the dialog gave is on file.
    TLevel reread;
    TTaskResult result;
    QVERIFY2(reread.readDB(result, mDatabase, First, false), qPrintable(result.fullMessage()));
    QCOMPARE(reread.options.transposeList, expected);
    QCOMPARE(reread.options.transposeOriginal, false);
}

void TstSyllabusEntriesPage::questionsAreChosenInTheSelectionForm()
{
    const auto page = openPage(Own, First);
    QVERIFY(page);
    const TLevelPtr level = page->currentLevel();
    QCOMPARE(level->libraryQuestionCount, 0);
    // The teacher gives library questions half the level: then they can be chosen.
    auto *percentage = child<QSlider>(*page, "useContentPercentage");
    // The slider stands at 0 for a level without library questions, and the action stays disabled
    // until the share is raised.
    QCOMPARE(percentage->value(), 0);
    QAction *select = page->findChild<QAction *>(QStringLiteral("actionEditLibraryQuestions"));
    QVERIFY(!select->isEnabled());
    percentage->setValue(50);
    QVERIFY(select->isEnabled());
    std::unique_ptr<TAdminForm> shown;
    connect(page.get(), &TAdminPage::showAdminForm, page.get(), [&](TAdminForm *form, bool) {
        // The same form may be handed over more than once. Resetting a unique_ptr to the pointer
        // it already holds would delete the form and keep the dead address, hence the comparison.
        if (shown.get() != form)
            shown.reset(form);
    });
    select->trigger();
    auto *form = qobject_cast<TSelectContentQuestionsForm *>(shown.get());
    QVERIFY(form);
    QVERIFY(!form->isReadOnly());
    // No question is stored for this level yet, so the form must start without a selection.
    QVERIFY(form->selectedQuestions().isEmpty());
    // The level is saved before the form opens.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT USE_CONTENT_PERCENTAGE FROM G_LEVEL WHERE "
                                                                   "LEVEL_DEF_NUM = %1")
                                                        .arg(int(First))),
             QStringList({QStringLiteral("50")}));
    form->show();
    // The search is switched to text before typing, so that the words are looked up as part of a
    // question's text or name.
    form->findChild<QRadioButton *>(QStringLiteral("searchText"))->click();
    QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("search")), QStringLiteral("Cadence in D"));
    auto *matching = form->findChild<TTreeWidget *>(QStringLiteral("matching"));
    QTreeWidgetItem *found = nullptr;
    // The matches arrive while events are processed, so the test waits up to 30 seconds for the
    // question and keeps the item it found.
    QVERIFY(QTest::qWaitFor([&] { return (found = matching->findItem(LibraryQuestion, 0)) != nullptr; }, 30000));
    // Current and selected are two separate states of a tree item; both are set, as a user's click
    // would do.
    matching->setCurrentItem(found);
    found->setSelected(true);
    form->findChild<QToolButton *>(QStringLiteral("btnInclude"))->click();
    // Including the question changes the form's own selection. The page and the database follow
    // when the form is closed.
    QCOMPARE(form->selectedQuestions(), QList<int>({int(LibraryQuestion)}));
    form->close();
    // Closing the form writes the choice and the level holds it.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT QUESTION_SEQ_NUM, QUESTION_NUM FROM "
                                                                   "L_CONTENT_QUESTION WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(int(First))),
             QStringList({QStringLiteral("1|%1").arg(int(LibraryQuestion))}));
    QCOMPARE(level->libraryQuestionCount, 1);
    QCOMPARE(page->heldLevelQuestions(), QList<int>({int(LibraryQuestion)}));
}

void TstSyllabusEntriesPage::figuredChordsAreChosenInTheirDialog()
{
    const auto page = openPage(Own, First);
    QVERIFY(page);
    TScriptedAnswers::clear();
    const QList<int> major{1, 5};
    const QList<int> minor{4};
    // The lists are captured by reference; they are declared before this object and so outlive the
    // handler.
    TDialogAnswer<THarmonyChordSelect> answer(QStringLiteral("THarmonyChordSelect"),
                                              [&](THarmonyChordSelect *select) {
                                                  QVERIFY(!select->isReadOnly());
                                                  // Puts the choice into the widget in one call
                                                  // instead of clicking chords together. TDialogAnswer
                                                  // then accepts the surrounding dialog, and that
                                                  // makes the page store it.
                                                  select->setChordSelection(major, minor, false, 0, false, {}, nullptr,
                                                                            nullptr);
                                              });
    QMetaObject::invokeMethod(page.get(), "on_btnFiguredChords_clicked");
    QVERIFY(answer.answered);
    QVERIFY2(answer.unexpected.isEmpty(), qPrintable(answer.unexpected.join(QLatin1Char('\n'))));
    // Major chords come out under tonality 1 and the minor one under 2, two plus one rows in all.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT TONALITY, CHORD_NUM FROM "
                                                                   "L_QUESTION_FIGURED_CHORD WHERE LEVEL_DEF_NUM = %1 "
                                                                   "ORDER BY TONALITY, CHORD_NUM")
                                                        .arg(int(First))),
             QStringList({QStringLiteral("1|1"), QStringLiteral("1|5"), QStringLiteral("2|4")}));
    QCOMPARE(page->heldFiguredChordsMajor(), major);
    QCOMPARE(page->heldFiguredChordsMinor(), minor);
}

// The level holds I, V and IV in major and one minor chord, and its library question
// enters figured chords in a notation of I and V: the dialog shows those two apart as
// required, and opening and closing it writes nothing, so the level keeps all its chords.
void TstSyllabusEntriesPage::figuredChordsLookedAtWriteNothing()
{
    const QString chordsSql = QStringLiteral("SELECT TONALITY, CHORD_NUM FROM L_QUESTION_FIGURED_CHORD WHERE "
                                             "LEVEL_DEF_NUM = %1 ORDER BY TONALITY, CHORD_NUM")
                                  .arg(int(First));
    // Sorted as numbers, so 10 follows 5. The list serves twice: as a check on the inserts below
    // and as the state that must still be there at the end.
    const QStringList held{QStringLiteral("1|1"), QStringLiteral("1|5"), QStringLiteral("1|10"),
                           QStringLiteral("2|4")};
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO L_CONTENT_QUESTION (LEVEL_DEF_NUM, "
                                                                 "QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (%1, 1, %2)")
                                                      .arg(int(First))
                                                      .arg(LibraryQuestion)));
    // Each pair is a tonality and a chord number: three major chords and one minor one.
    for (const auto &[tonality, chord] : {std::pair{1, 1}, std::pair{1, 5}, std::pair{1, 10}, std::pair{2, 4}})
        QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO L_QUESTION_FIGURED_CHORD "
                                                                     "(LEVEL_DEF_NUM, TONALITY, CHORD_NUM) VALUES "
                                                                     "(%1, %2, %3)")
                                                          .arg(int(First))
                                                          .arg(tonality)
                                                          .arg(chord)));
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, chordsSql), held);

    // The library question and its notation, kept in the database's content store; no
    // copy of the question that another page read stands in for it.
    const auto forgetLibrary = [] {
        // These objects are shared by the whole process and would carry questions and files from
        // one test into the next. The global store must also be taken back, because it points to a
        // local variable of this test.
        TContentQuestionData::instance()->clear();
        TContentFileData::instance()->clear();
        TContentFileStore::setGlobal(nullptr);
    };
    // Called once now to drop what earlier tests left, and once more by the guard when the test
    // ends, also when a failed check returns early.
    forgetLibrary();
    const auto forget = qScopeGuard(forgetLibrary);
    TLocalContentFileStore store(mDatabase);
    TContentFileStore::setGlobal(&store);
    constexpr int FileNum = 9001;
    // Two bars of four notes each; the notes only fill the bars, the chord symbols put over them
    // are what the dialog reads.
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4=C 4=E 4=G 4=c"), QStringLiteral("4=G 4=B 4=d 4=g")});
    // The row for chord symbols has to exist before widgets can be placed in it.
    score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // Bar 0 gets chord 1 and bar 1 gets chord 5, which are the two the dialog must show as
    // required.
    for (const auto &[bar, chordNum] : {std::pair{0, 1}, std::pair{1, 5}}) {
        static_cast<TNotationBarChord *>(widgetAdd(score, bar, 0, false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol))
            ->chordNum = chordNum;
    }
    auto file = TContentFilePtr::create();
    file->fileNum = FileNum;
    file->mediaType = cmtNotation;
    file->uuid = QUuid::createUuid();
    QBuffer buffer;
    buffer.setData(score.SaveData(true));
    // The notation is passed to the store through a read-only buffer and kept under the file's
    // uuid, by which the file record refers to it.
    buffer.open(QIODevice::ReadOnly);
    TTaskResult result;
    QVERIFY2(store.loadBlobFromFile(file->uuid, buffer, QStringLiteral("figured.kdml"), result),
             qPrintable(result.fullMessage()));
    // The question does not name the file but an extract of it. Extract and file share a number
    // here, and each refers to the other, so either way of looking one up leads to the notation.
    auto extract = TContentExtractPtr::create();
    extract->extractNum = FileNum;
    extract->fileNum = FileNum;
    extract->isDefault = true;
    extract->file = file;
    file->extracts.append(extract);
    TContentFileData::instance()->addFile(file);
    auto question = TContentQuestionPtr::create();
    question->questionNum = LibraryQuestion;
    question->questionType = TDrill::Question::UpdateNotation;
    question->enterChordSymbolType = TContentQuestion::EnterChordFigured;
    // FileNum is used as the number of the extract made above; it ties the question to the
    // notation with the two chords.
    question->setQuestionExtract(TQuestionExtract::NotationUpdate, FileNum, QString());
    TContentQuestionData::instance()->addQuestion(question, TContentQuestionUserOverridePtr::create());
    // The notation's chords are read with the jazz symbols of the chord library.
    QVERIFY2(TChordData::instance()->readDB(result, mDatabase), qPrintable(result.fullMessage()));
    // The question and the chords were inserted by SQL after init had read the syllabi, so the
    // level's count of questions has to be read again.
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));

    const auto page = openPage(Own, First);
    QVERIFY(page);
    TScriptedAnswers::clear();
    // Any write of the level's chords would now be refused and show its error.
    setFailingWrites(true);
    // Filled inside the answer and compared after the dialog has gone, so a difference shows up in
    // the test itself rather than in the callback.
    QList<int> required;
    QList<int> listed;
    bool editable = false;
    {
        // The inner block ends this object's life, and with it its handler, before the results are
        // looked at.
        TDialogAnswer<THarmonyChordSelect> answer(QStringLiteral("THarmonyChordSelect"),
                                                  [&](THarmonyChordSelect *select) {
                                                      editable = !select->isReadOnly();
                                                      // The extract lists hold the chords the notation
                                                      // requires, the selected lists those the level adds
                                                      // to them; diatonic and chromatic chords are
                                                      // gathered together.
                                                      for (const TListWidget *list :
                                                           {select->extractDiatonics, select->extractChromatics}) {
                                                          for (int row = 0; row < list->count(); ++row)
                                                              required << list->itemValue(list->item(row));
                                                      }
                                                      for (const TListWidget *list :
                                                           {select->selectedDiatonics, select->selectedChromatics}) {
                                                          for (int row = 0; row < list->count(); ++row)
                                                              listed << list->itemValue(list->item(row));
                                                      }
                                                  });
        QMetaObject::invokeMethod(page.get(), "on_btnFiguredChords_clicked");
        QVERIFY(answer.answered);
        QVERIFY2(answer.unexpected.isEmpty(), qPrintable(answer.unexpected.join(QLatin1Char('\n'))));
    }
    // Switched off again before the first check that could return early.
    setFailingWrites(false);
    QVERIFY(editable);
    // The chords come from two lists one after the other, so their order says nothing and is
    // removed before comparing.
    std::sort(required.begin(), required.end());
    QCOMPARE(required, QList<int>({1, 5}));
    // Chord 10 is the level's only major chord that the notation does not use; 1 and 5 must not
    // appear a second time here.
    QCOMPARE(listed, QList<int>({10}));
    // The trigger stops inserts but not deletions, so a store that removed rows without an error
    // box would be caught by this comparison.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, chordsSql), held);
    // The page still holds required and added chords together. Keeping just the listed 10 would
    // lose 1 and 5 at the next store.
    QCOMPARE(page->heldFiguredChordsMajor(), QList<int>({1, 5, 10}));
    QCOMPARE(page->heldFiguredChordsMinor(), QList<int>({4}));
}

void TstSyllabusEntriesPage::referenceEditorsAreAskedFor_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("formId");
    QTest::newRow("scales") << QStringLiteral("actionEditScales") << 50;
    QTest::newRow("chords") << QStringLiteral("actionEditChords") << 51;
    QTest::newRow("concepts") << QStringLiteral("actionEditConcepts") << 52;
    QTest::newRow("terms") << QStringLiteral("actionEditTerms") << 54;
}

void TstSyllabusEntriesPage::referenceEditorsAreAskedFor()
{
    QFETCH(QString, action);
    QFETCH(int, formId);

    const auto page = openPage(Own, First);
    QVERIFY(page);
    // The page does not create these editors but asks for one by its form number, so the spy is
    // enough and no form has to be built.
    QSignalSpy asked(page.get(), &TAdminPage::showAdmin);
    page->findChild<QAction *>(action)->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().at(0).toInt(), formId);
}

void TstSyllabusEntriesPage::topicAddedInTheTopicsFormIsListed()
{
    // The school has a topic group of its own, in which the teacher adds a topic.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, "
                                  "RESOURCE_PREFIX, CUSTOM_GROUP, GROUP_INDEX) VALUES (%1, 1000001, 'Own Work', "
                                  "'Own^Work', '', 1, 900)")
                       .arg(AppNum)));
    // The group was inserted after init had read the topics, and the topics form would not list it
    // without this second reading.
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    const auto page = openPage(Own, First);
    QVERIFY(page);
    std::unique_ptr<TAdminForm> shown;
    // Counts how often a form was handed over, which tells a second request from a press that did
    // nothing.
    int shownCount = 0;
    connect(page.get(), &TAdminPage::showAdminForm, page.get(), [&](TAdminForm *form, bool) {
        // The second press hands over the form already held, and resetting to the same pointer
        // would delete it.
        if (shown.get() != form)
            shown.reset(form);
        ++shownCount;
    });
    // The page saves its level before the form opens.
    child<QLineEdit>(*page, "edtLevelName")->setText(QStringLiteral("First renamed"));
    child<QToolButton>(*page, "btnEditTopics")->click();
    auto *topicsForm = qobject_cast<TfrmAdminTopic *>(shown.get());
    QVERIFY(topicsForm);
    QCOMPARE(topicsForm->formId(), 38);
    QCOMPARE(levelRows(mDatabase, Own).at(0), levelRow(First, 1, QStringLiteral("First renamed")));
    // A second press shows the same form again.
    child<QToolButton>(*page, "btnEditTopics")->click();
    QCOMPARE(shownCount, 2);
    // Two requests, one form: the page keeps the topics form and offers it again, so edits in
    // progress are not split over two windows.
    QCOMPARE(shown.get(), topicsForm);

    topicsForm->show();
    auto *groups = topicsForm->groupPage()->findChild<TListWidget *>(QStringLiteral("list"));
    QVERIFY(groups->rowOfValue(1000001) >= 0);
    // The new topic goes into the selected group; the button is checked right after, as it has to
    // be enabled for the school's own group.
    groups->setCurrentRow(groups->rowOfValue(1000001));
    auto *newTopic = topicsForm->topicPage()->findChild<QToolButton *>(QStringLiteral("btnNew"));
    QVERIFY(newTopic->isEnabled());
    QTest::mouseClick(newTopic, Qt::LeftButton);
    const int topicNum = topicsForm->topicPage()->shownNumber();
    // A number from 1000000 up shows that a new record is shown and not a supplied topic.
    QVERIFY(topicNum >= 1000000);
    auto *topicName = topicsForm->topicPage()->findChild<QLineEdit *>(QStringLiteral("edtName"));
    // The old name is replaced by key presses and not by setText, so the field also sends the
    // signals of a user's edit.
    topicName->selectAll();
    QTest::keyClick(topicName, Qt::Key_Delete);
    QTest::keyClicks(topicName, QStringLiteral("Ear Training"));
    // Closing is what stores the topic. The test checks that the form really closed, since a form
    // that refuses would stay visible.
    topicsForm->close();
    QVERIFY(!topicsForm->isVisible());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT TOPIC_NAME FROM G_TOPICS WHERE TOPIC_NUM = %1")
                                                        .arg(topicNum)),
             QStringList({QStringLiteral("Ear Training")}));
    // Once the form has closed, the levels page lists the new topic under the name it was
    // stored with.
    auto *topics = child<TListWidget>(*page, "topicList");
    // The page was open all the while, so finding the topic here means that it refreshed its list
    // when the form closed; the interval topic must still be in it.
    QVERIFY(topics->rowOfValue(topicNum) >= 0);
    QVERIFY(topics->textOfValue(topicNum).contains(QLatin1String("Ear Training")));
    QVERIFY(topics->rowOfValue(IntervalTopic) >= 0);
}

// The .moc include has to follow in this same file, because the class with Q_OBJECT is declared
// here and not in a header.
QTEST_MAIN(TstSyllabusEntriesPage)
#include "tst_syllabus_entries_page.moc"
