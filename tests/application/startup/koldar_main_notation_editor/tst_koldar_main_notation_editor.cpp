// The demo school's teacher in the main window: the toolbar's Notation button opens the
// notation editor page, two notes are clicked onto the staff, and Save to Library stores
// the score as a new library item through the service; the item's row is read back
// through the service afterwards and its bytes, fetched again from the service, hold the
// notes. The teacher opens native files from disk there: a score loads, a damaged one is
// refused with a message; a MusicXML file opens with one message that tells what it held
// and the score cannot. The student's toolbar has no Notation button. Each sign-in runs in
// a process of its own.

#include "notation/io/notation_native_container.h"
#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "../../../forms/admin/notation_editor/notation_editor_fixture.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/file_chooser.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>

namespace {

// Each test function here plays two parts, and Steps tells them apart. In the process started
// first, the function calls Steps.run() with its own name and a login, which signs that user in
// within a separate window process. There the same function runs again, finds inWindowProcess()
// true, hands one of the private step functions to Steps.inWindow() and returns. The checks inside
// the window are therefore made in the second process, and the first sees them only as the success
// or failure of run(). Both processes share the demo school and folder that initTestCase() sets
// up.
const TWindowStep::TStepVariables Steps("KD_NOTATION_EDITOR");

using TSignIn::TAccount;

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    // Works on a copy, so the user's own record of boxes keeps the sound notice and can still be
    // printed in full when a check fails.
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// The teacher closes the new item's details editor as it comes up.
class TTeacher : public TSignIn::TUser
{
public:
    using TSignIn::TUser::TUser;

    int detailsClosed = 0;

protected:
    // True means this class has dealt with the window; false leaves any window other than the
    // details editor unhandled here.
    bool answer(QWidget *window) override
    {
        auto *editor = qobject_cast<TContentFileEditor *>(window);
        if (!editor)
            return false;
        editor->setProperty("answered", true);
        // The close is posted rather than made at once, so it runs from the event loop after this
        // function has returned. With the editor as context object the call is dropped if the
        // editor is deleted first.
        QTimer::singleShot(0, editor, &QWidget::close);
        ++detailsClosed;
        return true;
    }
};

// The toolbar's Notation button opens the notation editor page, shown.
void openNotationPage(TKoldarMain &window, TNotationEditorUser *&page)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *button = pages->toolBarAction(ADMIN_NOTATION_EDITOR);
    QVERIFY(button);
    button->trigger();
    // The page may come up some time after the click, so this keeps processing events until it is
    // current, for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TNotationEditorUser *>(pages->currentPage()), 30000);
    auto *shown = qobject_cast<TNotationEditorUser *>(pages->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), 30000);
    // Set only once everything above has held. A failed QVERIFY returns from this helper alone,
    // not from its caller, so callers start with a null page and must check it before going on.
    page = shown;
}

} // namespace

// Qt Test calls initTestCase(), init() and cleanup() by name and runs the other private slots as
// tests in the order declared.
class TstKoldarMainNotationEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSavesAScoreToTheLibrary();
    void teacherOpensNativeFiles();
    void teacherOpensMusicXmlAndIsToldWhatItLost();
    void studentHasNoNotationButton();

private:
    // The notation editor's library items, read through the service as the account.
    QStringList storedItems(const TAccount &account, QString *error);
    // The steps that run inside the window. They are not slots, so Qt Test does not take them for
    // tests; a test function passes them to Steps.inWindow().
    void saveScore(TKoldarMain &window, TTeacher &teacher);
    void openFiles(TKoldarMain &window, TTeacher &teacher);
    void openMusicXml(TKoldarMain &window, TTeacher &teacher);
    void checkNoButton(TKoldarMain &window, TSignIn::TUser &student);

    // Members are destroyed in reverse order, so the folder is removed only after the demo school
    // is gone.
    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainNotationEditor::initTestCase()
{
    // Scores play and are read through the notation layer, as in the program.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    QString error;
    // Runs in both processes, and the first argument says which one this is. A failure here makes
    // Qt Test skip the test functions.
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainNotationEditor::init()
{
    // Installed afresh before each test function.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainNotationEditor::cleanup()
{
    // A true result from finishTest() fails the test. Qt Test calls cleanup() after a test that
    // failed or returned early too.
    QVERIFY(!TSignIn::finishTest());
}

// Returns one string per row, its columns joined by a bar. An empty list is a valid answer when
// nothing is stored, so callers must look at error to tell it from a failed connection; error is
// written only when opening fails and has to be empty beforehand.
QStringList TstKoldarMainNotationEditor::storedItems(const TAccount &account, QString *error)
{
    const QString name = QStringLiteral("notation-editor-reader");
    QStringList items;
    {
        // The inner block ends the life of the QSqlDatabase handle before removeDatabase() below.
        // Qt warns that the connection is still in use if a handle is left, and the fixed name has
        // to be free again for the second call.
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        if (!database.open())
            *error = database.lastError().text();
        else
            items = TSignIn::rowsOf(database, QStringLiteral("SELECT FILE_NUM, FILE_NAME, CONTENT_TYPE FROM "
                                                             "C_CONTENT_FILE WHERE FILE_NAME = 'notation editor.kolml' "
                                                             "ORDER BY FILE_NUM"));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return items;
}

void TstKoldarMainNotationEditor::teacherSavesAScoreToTheLibrary()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainNotationEditor::saveScore, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString error;
    // Taken before the window runs, so the test measures what this save adds and does not depend
    // on the library being empty.
    const QStringList before = storedItems(account, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSavesAScoreToTheLibrary"), &output, account.loginName),
             "the teacher's window failed");
    const QStringList after = storedItems(account, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(after.size(), before.size() + 1);
    // Rows are ordered by FILE_NUM, so the last one has the highest number. With number 57, for
    // example, it would read "57|notation editor.kolml|3".
    QVERIFY2(after.constLast().endsWith(QStringLiteral("|notation editor.kolml|3")), qPrintable(after.constLast()));
    QVERIFY(!before.contains(after.constLast()));
}

void TstKoldarMainNotationEditor::saveScore(TKoldarMain &window, TTeacher &teacher)
{
    using namespace NotationEditorFixture;
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *button = pages->toolBarAction(ADMIN_NOTATION_EDITOR);
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Notation"));
    button->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TNotationEditorUser *>(pages->currentPage()), 30000);
    auto *page = qobject_cast<TNotationEditorUser *>(pages->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), 30000);
    // The clicks below need a window that is really on screen, not only marked visible.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    TNotation *score = page->notation();
    clickNote(*score, 0, TNoteNameNS::nnE, 5);
    clickNote(*score, 1, TNoteNameNS::nnG, 5);
    // Notes are compared as text, the numeric value of the note name and then the octave, in the
    // order entered.
    const QStringList notes{QStringLiteral("%1/5").arg(int(TNoteNameNS::nnE)),
                            QStringLiteral("%1/5").arg(int(TNoteNameNS::nnG))};
    QCOMPARE(enteredNotes(*score), notes);
    // Shows that the clicks set the flag; without this, the check after saving would also pass for
    // a flag that is never set.
    QVERIFY(score->modified);

    // The spy counts only signals sent after it is made, so it has to exist before the save.
    QSignalSpy filesChanged(&window.session(), &TAppSession::contentFilesChanged);
    QAction *save = page->findChild<QAction *>(QStringLiteral("actionSaveXMLLibrary"));
    QVERIFY(save);
    // The checks below follow without waiting, so the whole save, with the details editor
    // answered, must be over when trigger() returns.
    save->trigger();
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(teacher.detailsClosed, 1);
    QCOMPARE(filesChanged.count(), 1);
    QVERIFY(!score->modified);

    // The new item is in the library, and its bytes, fetched again from the media addresses
    // the service named at sign-in, hold the notes entered.
    TContentFilePtr saved;
    // Earlier items may have the same name, so the highest number wins: of 12 and 15, item 15 is
    // taken.
    for (const TContentFilePtr &file : TContentFileData::instance()->files()) {
        if (file->fileName == QLatin1String("notation editor.kolml") && (!saved || file->fileNum > saved->fileNum))
            saved = file;
    }
    QVERIFY(saved);
    TContentFileStore *store = TContentFileStore::global();
    QVERIFY(store);
    // Without this the bytes could come from the local cache, and the test would not show that the
    // service has them.
    store->clearCache();
    QVERIFY(!TContentFileSettings::current().mediaServerUrls.isEmpty());
    TTaskResult result;
    QByteArray bytes;
    QVERIFY2(store->getBlob(saved->uuid, bytes, result), qPrintable(result.fullMessage()));
    TNotationScore readBack;
    // LoadData() returns the error text, so an empty string means the score loaded. readBack is a
    // new score, so its notes can come only from the fetched bytes.
    QCOMPARE(readBack.LoadData(bytes), QString());
    QCOMPARE(enteredNotes(readBack), notes);
    // Leaving the saved page asks nothing.
    QVERIFY(page->scrapePage());
}

void TstKoldarMainNotationEditor::teacherOpensNativeFiles()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainNotationEditor::openFiles, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherOpensNativeFiles"), &output,
                       mDemo.accounts.value(QStringLiteral("Teacher")).loginName),
             "the teacher's window failed");
}

void TstKoldarMainNotationEditor::openFiles(TKoldarMain &window, TTeacher &teacher)
{
    // Stays null if openNotationPage() fails, which the check below turns into the end of this
    // step.
    TNotationEditorUser *page = nullptr;
    openNotationPage(window, page);
    QVERIFY(page);
    QAction *open = page->findChild<QAction *>(QStringLiteral("actionOpenXML"));
    QVERIFY(open);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Gives the path of the written file, or an empty string if opening failed or fewer bytes were
    // written. QVERIFY cannot be used in a lambda that returns a value, so the results are checked
    // together further down. The file is closed when the lambda returns, before the editor reads
    // it.
    const auto written = [&folder](const QString &name, const QByteArray &bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    };
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notation version=\"2\"><bars><bar/>"
                                "</bars><parts><part><measure><voice midiplay=\"%1\"/></measure></part></parts>"
                                "</notation>\n";
    // replace() changes the array it is called on, so each file is made from a copy and the
    // template keeps its "%1".
    const QString score = written(QStringLiteral("score.kolml"), nativeCompress(QByteArray(document).replace("%1", "L2O5EG")));
    // A note millions of octaves up: laid out, its ledger lines alone would fill the memory.
    const QString damaged =
        written(QStringLiteral("damaged.kolml"), nativeCompress(QByteArray(document).replace("%1", "N444444444")));
    QVERIFY(!score.isEmpty() && !damaged.isEmpty());

    const QStringList notes{QStringLiteral("%1/5").arg(int(TNoteNameNS::nnE)),
                            QStringLiteral("%1/5").arg(int(TNoteNameNS::nnG))};
    // Answers the file dialog with this path; it must be installed before the action is triggered.
    TFileChooser::install([score](const TFileChooser::TAsked &) { return score; });
    open->trigger();
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(NotationEditorFixture::enteredNotes(*page->notation()), notes);

    TFileChooser::install([damaged](const TFileChooser::TAsked &) { return damaged; });
    open->trigger();
    TFileChooser::clear();
    const QStringList boxes = ownBoxes(teacher.boxes);
    // The user's list of boxes grows over the whole step. It held none of interest after the good
    // score, so this single one belongs to the damaged file.
    QCOMPARE(boxes.size(), 1);
    // The octave is the note number divided by twelve: 444444444 / 12 = 37037037. Only the end of
    // the message is compared, so the words before it may change.
    QVERIFY2(boxes.constFirst().endsWith(QStringLiteral("Unexpected voice midiplay octave 37037037")),
             qPrintable(boxes.constFirst()));
    QVERIFY(page->scrapePage());
}

void TstKoldarMainNotationEditor::teacherOpensMusicXmlAndIsToldWhatItLost()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainNotationEditor::openMusicXml, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherOpensMusicXmlAndIsToldWhatItLost"), &output,
                       mDemo.accounts.value(QStringLiteral("Teacher")).loginName),
             "the teacher's window failed");
}

void TstKoldarMainNotationEditor::openMusicXml(TKoldarMain &window, TTeacher &teacher)
{
    // Null until the page is shown, as in openFiles().
    TNotationEditorUser *page = nullptr;
    openNotationPage(window, page);
    QVERIFY(page);
    QAction *open = page->findChild<QAction *>(QStringLiteral("actionOpenXML"));
    QVERIFY(open);

    // Two slurred notes with a glissando between them and a lyric each.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("slurs.musicxml"));
    {
        // The block closes the file, and so writes out its buffer, before the editor opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "%1" stands in both the slur and the glissando, and replace() fills in both, so the
        // first note starts the pair and the second stops it.
        const QByteArray note = "<note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration>"
                                "<type>half</type><notations><slur type=\"%1\"/><glissando type=\"%1\"/></notations>"
                                "<lyric><text>la</text></lyric></note>\n";
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n"
                   "<part-list><score-part id=\"P1\"><part-name>Voice</part-name></score-part></part-list>\n"
                   "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>\n"
                   + QByteArray(note).replace("%1", "start").replace("<duration>1", "<duration>2")
                   + QByteArray(note).replace("%1", "stop").replace("<duration>1", "<duration>2")
                   + "</measure></part></score-partwise>\n");
    }
    TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
    open->trigger();
    // Cleared before the checks, since a failing one returns from the function at once.
    TFileChooser::clear();
    const QStringList boxes = ownBoxes(teacher.boxes);
    QCOMPARE(boxes.size(), 1);
    // A slur's start and stop count as one slur, while the lyrics count once per note, hence 1
    // here and 2 below. The three losses must stand in the same box.
    QVERIFY2(boxes.constFirst().contains(QStringLiteral("1 slur dropped (first at line 5)")), qPrintable(boxes.constFirst()));
    QVERIFY2(boxes.constFirst().contains(QStringLiteral("2 lyrics dropped (first at line 5)")),
             qPrintable(boxes.constFirst()));
    QVERIFY2(boxes.constFirst().contains(QStringLiteral("1 glissando dropped (first at line 5)")),
             qPrintable(boxes.constFirst()));
    // The notes are there.
    const QStringList notes{QStringLiteral("%1/5").arg(int(TNoteNameNS::nnE)),
                            QStringLiteral("%1/5").arg(int(TNoteNameNS::nnE))};
    // The file gives octave 4 and the score is expected to hold 5: the octave counted here is one
    // higher than MusicXML's for the same note.
    QCOMPARE(NotationEditorFixture::enteredNotes(*page->notation()), notes);
    QVERIFY(page->scrapePage());
}

void TstKoldarMainNotationEditor::studentHasNoNotationButton()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainNotationEditor::checkNoButton,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QString output;
    // No login name is given, unlike in the teacher's tests, so run() uses its default account.
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNoNotationButton"), &output),
             "the student's window failed");
}

// Takes the plain user, as this step never saves and has no details editor to close.
void TstKoldarMainNotationEditor::checkNoButton(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // toolBarAction() gives null for a button that is not on the toolbar. Null alone would also
    // fit a toolbar that was never filled, so the check after this one is needed to give it
    // meaning.
    QVERIFY(!pages->toolBarAction(ADMIN_NOTATION_EDITOR));
    // The toolbar was built: the student's own pages are on it.
    QVERIFY(pages->toolBarAction(MAIN_TOOLBAR_HELP));
}

// The main() made here runs the test functions named on the command line, or the whole set when
// none is named, so one program can serve both processes.
QTEST_MAIN(TstKoldarMainNotationEditor)
#include "tst_koldar_main_notation_editor.moc"
