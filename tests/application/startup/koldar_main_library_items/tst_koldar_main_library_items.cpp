// The demo school in the main window: its teacher presses Library, imports a WAV recording
// (stored through the service as Ogg Opus, its details editor opened on it) and finds the
// delete button off; its administrator deletes the item. The teacher imports a MusicXML
// file (its clef without a line, a drum part it never gives) and is told, in one message,
// what it held that the library cannot keep; a MusicXML
// file with chord symbols across a key change opens in the notation editor with the chords
// as the file wrote them. Each sign-in runs in a process of its own.

#include "library_road_support.h"
#include "sign_in_support.h"
#include "wave_bytes.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/io/notation_source.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "widget/chord/chord_frame.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_LIBRARY_ITEMS");

// The chord symbols above the staves as their shown frames draw them.
QStringList drawnChordSymbols(TNotation &score)
{
    QStringList drawn;
    for (const TNotationBarChord *chord : score.BarChordList(true, -1))
        drawn << (chord->chordFrame && chord->chordFrame->isVisible() ? chord->chordFrame->chord() : QString());
    return drawn;
}
const QString Recording = QStringLiteral("road recording.wav");

} // namespace

class TstKoldarMainLibraryItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherImportsAdministratorDeletes();
    void teacherIsToldWhatAMusicXmlImportLeftOut();
    void teacherSeesTheImportedChordSymbols();

private:
    void useWindow(TKoldarMain &window, TSignIn::TUser &user);
    void importMusicXml(TKoldarMain &window, TSignIn::TUser &user);
    void importChordSymbols(TKoldarMain &window, TSignIn::TUser &user);
    // The test function run as the demo school's teacher in a process of its own, which takes
    // the road in the window.
    void teacherRoad(const QString &testFunction, void (TstKoldarMainLibraryItems::*road)(TKoldarMain &, TSignIn::TUser &));
    // Import pressed on the page with the file chooser answering the path; the new item's
    // details editor closed as it comes up.
    void importFile(TAdminContentFilePage *page, const QString &path);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLibraryItems::initTestCase()
{
    // Scores are read through the notation layer, as in the program.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainLibraryItems::init()
{
    // The permission and delete questions are answered Yes.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question"))
            return int(QMessageBox::Yes);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainLibraryItems::cleanup()
{
    TFileChooser::clear();
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainLibraryItems::teacherImportsAdministratorDeletes()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryItems::useWindow);
        return;
    }
    for (const QString &level : {QStringLiteral("Teacher"), QStringLiteral("Admin")}) {
        const TSignIn::TAccount account = mDemo.accounts.value(level);
        QVERIFY2(!account.loginName.isEmpty(), qPrintable(level));
        QString output;
        QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherImportsAdministratorDeletes"), &output,
                           account.loginName),
                 qPrintable(level + QStringLiteral(": ") + output.right(2000)));
    }
}

void TstKoldarMainLibraryItems::useWindow(TKoldarMain &window, TSignIn::TUser &user)
{
    Q_UNUSED(user)
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    const QSqlDatabase database = window.session().database();
    const QString stored = QStringLiteral("SELECT F.CONTENT_TYPE || '|' || (SELECT COUNT(*) FROM C_CONTENT_EXTRACT E "
                                          "WHERE E.FILE_NUM = F.FILE_NUM) FROM C_CONTENT_FILE F WHERE F.FILE_NAME = '%1'")
                               .arg(Recording);
    auto *remove = page->findChild<QToolButton *>(QStringLiteral("btnDelete"));
    QVERIFY(remove);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    // This program starts with images and notation shown: recordings are shown on request.
    QVERIFY(TLibraryRoad::showRecordings(page));

    if (!window.session().userHasAccess(TUserAccessLevel::Admin)) {
        // The teacher imports a recording; the item's details editor opens on it.
        const QString path = QDir(QDir::tempPath()).filePath(Recording);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(silentWaveBytes());
        }
        TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
        QStringList editors;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&editors] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->inherits("TContentFileEditor") && !modal->property("closed").toBool()) {
                modal->setProperty("closed", true);
                editors.append(QString::fromLatin1(modal->metaObject()->className()));
                modal->close();
            }
        });
        closer.start(20);
        page->findChild<QAction *>(QStringLiteral("actionImportFiles"))->trigger();
        QCOMPARE(editors, QStringList{"TContentFileEditor"});
        QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList{"1|1"});
        QCOMPARE(page->shownItem().type, int(TAdminContentFilePage::FileItem));
        QVERIFY(!remove->isEnabled());
        page->on_btnDelete_clicked();
        QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList{"1|1"});
        return;
    }
    // The administrator deletes it.
    const QStringList number =
        TLibraryRoad::firstColumn(database,
                                  QStringLiteral("SELECT FILE_NUM FROM C_CONTENT_FILE WHERE FILE_NAME = '%1'").arg(Recording));
    QCOMPARE(number.size(), 1);
    QTreeWidgetItem *item = tree->findItem(number.constFirst().toInt(), TAdminContentFilePage::FileItem);
    QVERIFY(item);
    tree->setCurrentItem(item);
    QVERIFY(remove->isEnabled());
    remove->click();
    QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList());
}

void TstKoldarMainLibraryItems::teacherIsToldWhatAMusicXmlImportLeftOut()
{
    teacherRoad(QStringLiteral("teacherIsToldWhatAMusicXmlImportLeftOut"), &TstKoldarMainLibraryItems::importMusicXml);
}

void TstKoldarMainLibraryItems::teacherRoad(const QString &testFunction,
                                            void (TstKoldarMainLibraryItems::*road)(TKoldarMain &, TSignIn::TUser &))
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, road);
        return;
    }
    const TSignIn::TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QVERIFY(!account.loginName.isEmpty());
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, testFunction, &output, account.loginName), qPrintable(output.right(2000)));
}

void TstKoldarMainLibraryItems::importMusicXml(TKoldarMain &window, TSignIn::TUser &user)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    const QString name = QStringLiteral("road fermatas.musicxml");
    const QString path = QDir(QDir::tempPath()).filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray note = "<note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration>"
                                "<type>quarter</type><notehead>diamond</notehead><notations><fermata/><technical>"
                                "<fingering>1</fingering></technical></notations></note>\n";
        // A clef without its line, a multiple rest, and a drum part the document never gives.
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n"
                   "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part>\n"
                   "<score-part id=\"P2\"><part-name>Drum Kit</part-name></score-part></part-list>\n"
                   "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><clef><sign>G</sign>"
                   "</clef><measure-style><multiple-rest>2</multiple-rest></measure-style></attributes>\n"
                   + note.repeated(4) + "</measure></part></score-partwise>\n");
    }
    importFile(page, path);
    // One message, naming the file and what it lost; the item is stored.
    const QStringList told = user.boxes.filter(QStringLiteral("cannot hold"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().contains(name + QLatin1Char(':')), qPrintable(told.constFirst()));
    for (const char *line : {"4 fermatas dropped (first at line 6)",
                             "4 technical marks (fingerings, bowings and the like) dropped (first at line 6)",
                             "4 noteheads of other shapes drawn as ordinary noteheads (first at line 6)",
                             "1 multiple rest shown as the bars they span, each with its own rest (first at line 5)",
                             "Line 4: Part 'P2' of the part list is not in the document: it was given empty bars."})
        QVERIFY2(told.constFirst().contains(QString::fromLatin1(line)), qPrintable(told.constFirst()));
    const QStringList stored = TLibraryRoad::firstColumn(
        window.session().database(),
        QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE FILE_NAME = '%1'").arg(name));
    QCOMPARE(stored, QStringList{"1"});
}

void TstKoldarMainLibraryItems::importFile(TAdminContentFilePage *page, const QString &path)
{
    TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->inherits("TContentFileEditor") && !modal->property("closed").toBool()) {
            modal->setProperty("closed", true);
            modal->close();
        }
    });
    closer.start(20);
    page->findChild<QAction *>(QStringLiteral("actionImportFiles"))->trigger();
    closer.stop();
}

void TstKoldarMainLibraryItems::teacherSeesTheImportedChordSymbols()
{
    teacherRoad(QStringLiteral("teacherSeesTheImportedChordSymbols"), &TstKoldarMainLibraryItems::importChordSymbols);
}

void TstKoldarMainLibraryItems::importChordSymbols(TKoldarMain &window, TSignIn::TUser &user)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    // C and G7 in C major, then G and D7 over F sharp in G major.
    const QString name = QStringLiteral("road chord symbols.musicxml");
    const QString path = QDir(QDir::tempPath()).filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray half = "<note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration>"
                                "<type>half</type></note>\n";
        const auto harmony = [](const char *root, const char *kind, const QByteArray &bass = QByteArray()) -> QByteArray {
            return QByteArray("<harmony><root><root-step>") + root + "</root-step></root><kind>" + kind + "</kind>" + bass
                + "</harmony>\n";
        };
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n"
                   "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>\n"
                   "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                   "<key><fifths>0</fifths><mode>major</mode></key></attributes>\n"
                   + harmony("C", "major") + half + harmony("G", "dominant") + half
                   + "</measure><measure number=\"2\"><attributes><key><fifths>1</fifths><mode>major</mode></key>"
                     "</attributes>\n"
                   + harmony("G", "major") + half
                   + harmony("D", "dominant", "<bass><bass-step>F</bass-step><bass-alter>1</bass-alter></bass>") + half
                   + "</measure></part></score-partwise>\n");
    }
    importFile(page, path);
    QCOMPARE(page->shownItem().type, int(TAdminContentFilePage::FileItem));

    // The item opened in the notation editor draws the chords as the file wrote them.
    auto *edit = page->findChild<QAction *>(QStringLiteral("actionEditNotation"));
    QVERIFY(edit && edit->isEnabled());
    edit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(TLibraryRoad::notationEditorForm(), 30000);
    TAdminFormGeneric *form = TLibraryRoad::notationEditorForm();
    auto *score = form->findChild<TNotation *>();
    QVERIFY(score);
    const QStringList written{"C", "G7", "G", "D7/F#"};
    QCOMPARE(drawnChordSymbols(*score), written);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!TLibraryRoad::notationEditorForm(), 30000);

    // A new question made from the item shows them so where its selections are modified.
    TAdminContentQuestionListPage *list = page->questionListPage();
    QVERIFY(list);
    const int questionNum = TLibraryRoad::newQuestion(*list);
    QVERIFY(questionNum > 0);
    TAdminContentQuestion *editor = TLibraryRoad::questionEditor(window, questionNum);
    QVERIFY(editor);
    auto *view = editor->findChild<QWidget *>(QStringLiteral("extractEnterNotation"));
    auto *modify = view ? view->findChild<QPushButton *>(QStringLiteral("btnSelectParts")) : nullptr;
    QVERIFY(modify);
    QTRY_VERIFY_WITH_TIMEOUT(modify->isVisible() && modify->isEnabled(), 30000);
    QStringList selections;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&selections] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits("TQuestionExtractOptions") || modal->property("closed").toBool())
            return;
        modal->setProperty("closed", true);
        auto *notation = modal->findChild<TNotation *>(QStringLiteral("notation"));
        selections = notation ? drawnChordSymbols(*notation) : QStringList{QStringLiteral("no score")};
        modal->close();
    });
    watcher.start(20);
    modify->click();
    watcher.stop();
    QCOMPARE(selections, written);
    auto *cancel = editor->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(cancel && cancel->isVisible());
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QVERIFY2(TLibraryRoad::ownBoxes(user.boxes).isEmpty(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainLibraryItems)
#include "tst_koldar_main_library_items.moc"
