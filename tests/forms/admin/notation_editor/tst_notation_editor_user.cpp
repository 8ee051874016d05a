// The notation editor page as a main page and as the library's editor window: its File
// menu per host, session and application; New, Import of every format, the save-as
// variants and the export read back through the score's own readers; failed writes that
// keep the score marked as changed; the delete-bar rules; and the question asked before a
// changed score is left.

#include "notation_editor_fixture.h"
#include "test_paths.h"
#include "../../../notation/zip_archive.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "notation/controls/notation_controller.h"
#include "notation/widget/notation_widget.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/file_chooser.h"
#include "widget/value/combo_box.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace NotationEditorFixture;

namespace {

// The names of the File menu's actions, separators left out.
// A control of the page, also where the library window has moved it.
template <typename T>
T *control(const TNotationEditorUser &page, const char *name)
{
    // The page's own children are searched first, by type and name together. A control that the
    // library window took into its heading row is no longer below the page, so it turns up only in
    // the second search, below the host form. The result is null when neither search finds it or
    // when the page has no host, and most callers use it unchecked.
    const QString objectName = QString::fromLatin1(name);
    if (T *found = page.findChild<T *>(objectName))
        return found;
    return page.hostForm() ? page.hostForm()->findChild<T *>(objectName) : nullptr;
}

// Lists the object names in the order the menu shows them, so a comparison with a fixed list
// checks both which actions are offered and their order. A page without the button, or a button
// without a menu, gives an empty list, which then fails the comparison instead of crashing the
// test.
QStringList menuActions(const TNotationEditorUser &page)
{
    QStringList names;
    const auto *button = control<QToolButton>(page, "btnMiscFile");
    if (!button || !button->menu())
        return names;
    for (const QAction *action : button->menu()->actions()) {
        if (!action->isSeparator())
            names << action->objectName();
    }
    return names;
}

// Finds an action below the page by its object name, whether or not the File menu lists it. An
// unknown name gives null, and the tests use the result directly, so a renamed action stops the
// test at that point.
QAction *action(const QObject &page, const char *name)
{
    return page.findChild<QAction *>(QString::fromLatin1(name));
}

// Packs a MusicXML document as a compressed MusicXML file; an error text, empty on success.
QString compressedWrite(const QByteArray &document, const QString &path)
{
    // A compressed MusicXML file is a zip whose container entry names the score to open. The
    // full-path written there has to equal the name of the second entry, score.musicxml, or a
    // reader cannot find the document.
    const QByteArray archive = zipArchive(
        {{QStringLiteral("META-INF/container.xml"),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles><rootfile full-path=\"score.musicxml\" "
          "media-type=\"application/vnd.recordare.musicxml+xml\"/></rootfiles></container>\n"},
         {QStringLiteral("score.musicxml"), document}});
    // The checks run from left to right: an empty archive is a failure before the file is created,
    // and a short write counts as one too. The file is closed when it goes out of scope, so its
    // bytes are on disk before a caller imports the path.
    QFile file(path);
    if (archive.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        return QStringLiteral("archive not written");
    return QString();
}

// Keys as fifths and mode, one a bar.
using TKeyList = QList<QPair<int, QString>>;

// A one-part MusicXML document of a bar a key (fifths and mode), each bar four quarters
// of the pitches given as step, alter and octave ("F1 4" is F sharp 4).
QByteArray keyedDocument(const TKeyList &keys, const QList<QStringList> &bars)
{
    // Bars and keys are walked with one index, so the list of keys must be at least as long as the
    // list of bars. Fifths are signed as in MusicXML: 2 stands for two sharps and -2 for two
    // flats.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                     "<score-part id=\"P1\"><part-name>Melody</part-name></score-part></part-list><part id=\"P1\">";
    for (int b = 0; b < bars.size(); ++b) {
        xml += "<measure number=\"" + QByteArray::number(b + 1) + "\"><attributes>";
        // One division to the quarter makes the duration of 1 in each note below a quarter note.
        // The value holds for the measures that follow, so it is written only in the first.
        if (b == 0)
            xml += "<divisions>1</divisions>";
        xml += "<key><fifths>" + QByteArray::number(keys.at(b).first) + "</fifths><mode>" + keys.at(b).second.toLatin1()
            + "</mode></key>";
        // Time and clef also carry on from the first measure, while the key is written in each
        // one. In 4/4 the four quarters of a bar fill it exactly, so a reader has no need to pad
        // or shorten it.
        if (b == 0)
            xml += "<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>";
        xml += "</attributes>";
        for (const QString &pitch : bars.at(b)) {
            // The part before the space is the step letter followed by the alteration, the part
            // after it the octave. "B-1 4" splits into "B-1" and "4", giving step B, alter -1 and
            // octave 4, which is B flat 4. An unaltered note still needs its 0, as in "D0 4",
            // because the alter element is written for each note.
            const QStringList parts = pitch.split(QLatin1Char(' '));
            xml += "<note><pitch><step>" + parts.at(0).left(1).toLatin1() + "</step><alter>"
                + parts.at(0).mid(1).toLatin1() + "</alter><octave>" + parts.at(1).toLatin1()
                + "</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>";
        }
        xml += "</measure>";
    }
    return xml + "</part></score-partwise>\n";
}

// The key signature of every measure of every part, as signed counts.
QStringList measureKeys(const TNotationScore &score)
{
    QStringList keys;
    for (int p = 0; p < score.PartCount(); ++p) {
        for (int m = 0; m < score.Part(p)->MeasureCount(); ++m) {
            const TNotationMeasure *measure = score.Part(p)->MeasureAt(m);
            // The score holds the number of signs and a separate flag for flats, and this folds
            // them into the signed form that MusicXML uses for fifths. Two flats become "-2" and
            // two sharps "2", so the result can be compared with the fifths a document was made
            // from. A key without signs gives "0" whatever the flag says.
            keys << QString::number(measure->keySigFlats == 1 ? -measure->keySigCount : measure->keySigCount);
        }
    }
    return keys;
}

// Writes the score in a format the page imports; an error text, empty on success.
QString writeScore(TNotationScore &score, const QString &format, const QString &path)
{
    // The two native writers already report an error text, so their result is passed on.
    // MusicXmlSave reports only success or failure and gets a text here. An unknown format name
    // comes back as an error, so a mistyped data row fails when the file is written and not later
    // at the import.
    if (format == QLatin1String("native"))
        return score.SaveFile(path);
    if (format == QLatin1String("native xml"))
        return score.SaveXmlFile(path);
    if (format == QLatin1String("musicxml"))
        return score.MusicXmlSave(path) ? QString() : QStringLiteral("MusicXML not written");
    if (format == QLatin1String("mxl"))
        return compressedWrite(score.MusicXmlData(), path);
    return QStringLiteral("unknown format ") + format;
}

// A folder that the test cannot write into: a read-only folder, or, for a user whom
// permissions do not stop, the process file system, which takes no new files.
QString unwritableFolder(const QTemporaryDir &dir)
{
    const QString folder = dir.filePath(QStringLiteral("read-only"));
    QDir().mkpath(folder);
    // Only the write permissions are left out. The execute permission is needed to look inside the
    // folder, so a later check that a file does not exist there is a real answer and not a refused
    // lookup.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    QFile probe(folder + QStringLiteral("/probe"));
    // Whether the folder refuses new files is found out by trying, since the permission bits alone
    // do not tell it for a privileged user. If the probe could be created it is removed again and
    // the other folder is used.
    if (!probe.open(QIODevice::WriteOnly))
        return folder;
    probe.close();
    probe.remove();
    return QStringLiteral("/proc");
}

} // namespace

// Drives the page through its actions, buttons and signals while scripted answers take the place
// of dialogs. Qt Test calls init before and cleanup after each data row, so a row starts with its
// own parent widget, answers and temporary folder. The hooks for messages and file dialogs and the
// application number belong to the whole process, so they have to be taken back after each row.
class TstNotationEditorUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fileMenuFollowsHostSessionAndApplication_data();
    void fileMenuFollowsHostSessionAndApplication();
    void clicksEnterNotes();
    void menuKeysWorkWithTheMenuClosed();
    void newAsksBeforeDiscarding_data();
    void newAsksBeforeDiscarding();
    void importsEveryFormat_data();
    void importsEveryFormat();
    void importFailureIsShown();
    void importsOutsideFiles_data();
    void importsOutsideFiles();
    void compressedFilesKeepTheirKeys_data();
    void compressedFilesKeepTheirKeys();
    void importRemembersTheFolder();
    void refreshKeepsModeAndTitle();
    void entryModesShowTheirPalettes_data();
    void entryModesShowTheirPalettes();
    void textRowsSwitchSides_data();
    void textRowsSwitchSides();
    void deleteAllChordsAsksByKind_data();
    void deleteAllChordsAsksByKind();
    void transposeOpensTheDialogWhenEditing_data();
    void transposeOpensTheDialogWhenEditing();
    void savesReadBackAndProposeNames_data();
    void savesReadBackAndProposeNames();
    void saveOfANativeFileWritesInPlace_data();
    void saveOfANativeFileWritesInPlace();
    void cancelledDialogChangesNothing();
    void failedWriteKeepsTheScoreChanged_data();
    void failedWriteKeepsTheScoreChanged();
    void deleteBarRules_data();
    void deleteBarRules();
    void lastFullBarCannotBeDeleted();
    void clearNotesModeEndsWithTheClick();
    void leavingAChangedScoreAsks_data();
    void leavingAChangedScoreAsks();
    void editorWindowHostsThePage();
    void editorWindowOpensNotation_data();
    void editorWindowOpensNotation();
    void scoreSettingsKeepViewOnlyScoresUnchanged_data();
    void scoreSettingsKeepViewOnlyScoresUnchanged();
    void newNotationStartsAnEmptyScore();

private:
    // A main page over a parent widget, without a session unless one is given.
    TNotationEditorUser *mainPage(TAppSession *session = nullptr);
    // Imports the file through the Import action; the titles the page sent are kept.
    void import(TNotationEditorUser *page, const QString &path);

    // Owns the pages made by mainPage and the windows made by createEditorForm through Qt's parent
    // relation. Resetting it destroys them, so the tests never delete a page made with this
    // parent.
    std::unique_ptr<QWidget> mParent;
    // Installs its hook when it is created and removes it when it is destroyed, so replacing or
    // resetting this pointer also changes who answers the dialogs.
    std::unique_ptr<TTeacherAnswers> mAnswers;
    std::unique_ptr<QTemporaryDir> mDir;
    // The titles that main pages sent as mixed case, oldest first. A test that wants only the
    // titles of one step clears the list just before it.
    QStringList mTitles;
    // The path the file dialog hook gives as the chosen file. While it is empty, a dialog behaves
    // as cancelled, which is also its state between two imports.
    QString mFileAnswer;
    // The application number found before the test, put back by cleanup because
    // fileMenuFollowsHostSessionAndApplication changes it for the whole process.
    int mSavedAppNum = -1;
};

void TstNotationEditorUser::init()
{
    // Read first, before a test can set a number of its own, so that cleanup has the earlier value
    // to return to.
    mSavedAppNum = TProgramSettings::instance()->appNum();
    mParent = std::make_unique<QWidget>();
    mAnswers = std::make_unique<TTeacherAnswers>();
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mTitles.clear();
    mFileAnswer.clear();
    // The hook holds this object and not a copy of the answer, so setting mFileAnswer later
    // changes the next dialog without installing the hook again. Tests that need one fixed path
    // for a save install their own hook over it.
    TFileChooser::install([this](const TFileChooser::TAsked &) -> std::optional<QString> { return mFileAnswer; });
}

void TstNotationEditorUser::cleanup()
{
    // This hook refers to the test object and its answer member, so it is removed before the rest
    // of the row's state is taken down.
    TFileChooser::clear();
    mAnswers.reset();
    mParent.reset();
    // Objects handed to deleteLater wait for an event loop, and none runs between two tests.
    // Delivering the deferred deletions here keeps them from living on into the next row. It comes
    // before the temporary folder is removed, so their destructors still find it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mDir.reset();
    TProgramSettings::instance()->initApplication(mSavedAppNum, TProgramSettings::instance()->appName());
}

TNotationEditorUser *TstNotationEditorUser::mainPage(TAppSession *session)
{
    // The parent widget owns the page. No host form is involved, so the page acts as a main page,
    // in contrast to the pages from createEditorForm.
    auto *page = new TNotationEditorUser(ADMIN_NOTATION_EDITOR, session, mParent.get());
    // The connection exists only after the constructor has returned, so a title sent during
    // construction is not recorded. Titles without the mixed case mark are dropped, which leaves
    // the file names and "(Untitled)" that the tests compare.
    connect(page, &TAdminPage::setFormTitle, this, [this](const QString &title, bool mixedCase) {
        if (mixedCase)
            mTitles << title;
    });
    return page;
}

void TstNotationEditorUser::import(TNotationEditorUser *page, const QString &path)
{
    // The trigger runs the whole import before it returns, so the answer has to be in place first
    // and can be cleared straight after. Clearing it keeps a dialog opened by a later action from
    // being given this path. Calling this with an empty path plays a cancelled import.
    mFileAnswer = path;
    action(*page, "actionOpenXML")->trigger();
    mFileAnswer.clear();
}

void TstNotationEditorUser::fileMenuFollowsHostSessionAndApplication_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("withSession");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QStringList>("actions");

    // The transpose and text row actions end the menu in each row of the table. The rows differ
    // only in the file actions before them, and for the library window nothing comes before them
    // at all.
    const QStringList tail{"actionTranspose", "actionSwitchUpperTextRow", "actionSwitchLowerTextRow"};
    QTest::newRow("library window") << false << true << 2 << tail;
    QTest::newRow("main page without session") << true << false << 2
                                               << QStringList{"actionNew", "actionOpenXML", "actionSaveAsXML",
                                                              "actionExportMusicXML"} + tail;
    QTest::newRow("main page with session") << true << true << 2
                                            << QStringList{"actionNew", "actionOpenXML", "actionSaveXMLLibrary",
                                                           "actionSaveAsXML", "actionExportMusicXML"} + tail;
    // With a session, application 0 differs from application 2 by one entry,
    // actionSaveAsXMLReadable, placed before actionSaveAsXML. Application 3 offers it too, and its
    // row has no session, so actionSaveXMLLibrary is gone there: the two entries depend on
    // different conditions.
    QTest::newRow("administration application") << true << true << 0
                                                 << QStringList{"actionNew", "actionOpenXML", "actionSaveXMLLibrary",
                                                                "actionSaveAsXMLReadable", "actionSaveAsXML",
                                                                "actionExportMusicXML"} + tail;
    QTest::newRow("all-topics application without session")
        << true << false << 3
        << QStringList{"actionNew", "actionOpenXML", "actionSaveAsXMLReadable", "actionSaveAsXML",
                       "actionExportMusicXML"} + tail;
    QTest::newRow("sibling product") << true << true << 1
                                     << QStringList{"actionNew", "actionOpenXML", "actionSaveXMLLibrary",
                                                    "actionSaveAsXML", "actionExportMusicXML"} + tail;
}

void TstNotationEditorUser::fileMenuFollowsHostSessionAndApplication()
{
    QFETCH(bool, withParent);
    QFETCH(bool, withSession);
    QFETCH(int, appNum);
    QFETCH(QStringList, actions);

    // Set before the page is built, so that the page and its menu come into being under this row's
    // application number.
    TProgramSettings::instance()->initApplication(appNum, TProgramSettings::appNameFor(appNum));
    TAppSession session;
    // A page without a parent plays the library window's case and has no widget to own it, so this
    // pointer does. It is declared after the session and therefore destroyed before it.
    std::unique_ptr<TNotationEditorUser> orphan;
    TNotationEditorUser *page = nullptr;
    if (withParent) {
        page = mainPage(withSession ? &session : nullptr);
    } else {
        orphan = std::make_unique<TNotationEditorUser>(ADMIN_NOTATION_EDITOR, withSession ? &session : nullptr, nullptr);
        page = orphan.get();
    }
    QCOMPARE(menuActions(*page), actions);
    QCOMPARE(page->pageId(), ADMIN_NOTATION_EDITOR);
    // The keys: Import is Ctrl+O, Save to Library Ctrl+S.
    QCOMPARE(action(*page, "actionOpenXML")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    // Checked in each row, also where the menu leaves the library save out: the action exists and
    // has its key even when it is not offered.
    QCOMPARE(action(*page, "actionSaveXMLLibrary")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

void TstNotationEditorUser::clicksEnterNotes()
{
    TNotationEditorUser *page = mainPage();
    mParent->resize(1146, 700);
    mParent->show();
    // No layout manages the page inside the parent, so it is given the parent's size by hand.
    // Otherwise the staff could lie outside the visible area that the clicks need.
    page->resize(mParent->size());
    page->show();
    // Mouse events are sent to pixel positions in the widget, so the window must be on screen
    // before the first click.
    QVERIFY(QTest::qWaitForWindowExposed(mParent.get()));
    TNotation *score = page->notation();
    QVERIFY(!score->modified);
    // Each call lays the score out again before it works out its position. The note entered by the
    // first click can move the columns and bars, so a position computed in advance for the second
    // could miss its bar.
    clickNote(*score, 0, TNoteNameNS::nnE, 5);
    clickNote(*score, 1, TNoteNameNS::nnG, 5);
    QCOMPARE(enteredNotes(*score), (QStringList{QStringLiteral("%1/5").arg(int(TNoteNameNS::nnE)),
                                                QStringLiteral("%1/5").arg(int(TNoteNameNS::nnG))}));
    QVERIFY(score->modified);
}

void TstNotationEditorUser::menuKeysWorkWithTheMenuClosed()
{
    TAppSession session;
    TNotationEditorUser *page = mainPage(&session);
    mParent->resize(1146, 600);
    mParent->show();
    mParent->activateWindow();
    // Shortcuts reach an action only while its window is active, so the key presses below would be
    // lost without this wait.
    QVERIFY(QTest::qWaitForWindowActive(mParent.get()));
    // Both save actions are watched because either could plausibly answer Ctrl+S. One count of 1
    // and one of 0 show that the key belongs to the library save alone.
    QSignalSpy library(action(*page, "actionSaveXMLLibrary"), &QAction::triggered);
    QSignalSpy save(action(*page, "actionSaveXML"), &QAction::triggered);

    // The file dialog hook has an empty answer here, so the key opens the dialog and the import
    // ends as cancelled. What counts is that the dialog was asked for, once and with the Import
    // title.
    QTest::keySequence(mParent.get(), QKeySequence(QStringLiteral("Ctrl+O")));
    const QList<TFileChooser::TAsked> asked = TFileChooser::asked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Open file"));

    QTest::keySequence(mParent.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(library.count(), 1);
    QCOMPARE(save.count(), 0);
    // The session has no database: the library cannot be read, and the score stays as it was.
    QCOMPARE(mAnswers->of(QStringLiteral("error")).size(), 1);
    QVERIFY(mAnswers->of(QStringLiteral("error")).first().contains(QStringLiteral("We couldn't read library details.")));
}

void TstNotationEditorUser::newAsksBeforeDiscarding_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");

    // The answer of No is deliberate: were the question asked by mistake, the score would be kept
    // and the expected replacement would fail. The row therefore passes only when the unchanged
    // score is replaced without asking.
    QTest::newRow("unchanged score") << false << int(QMessageBox::No) << false << true;
    QTest::newRow("changed, discarded") << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("changed, kept") << true << int(QMessageBox::No) << true << false;
}

void TstNotationEditorUser::newAsksBeforeDiscarding()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);

    TNotationEditorUser *page = mainPage();
    // Importing first gives the page a file name and a score of two parts with two bars. A new
    // score has one part with four bars and no file name, so replaced and kept cannot be confused.
    const QString path = mDir->filePath(QStringLiteral("two parts.kolml"));
    TNotationScore source;
    QCOMPARE(source.LoadData(twoPartScore()), QString());
    QCOMPARE(source.SaveFile(path), QString());
    import(page, path);
    const QStringList before = summary(*page->notation());
    // Set by hand after the import, which leaves the score unchanged. The answers recorded so far
    // are then dropped, so that the counts below cover only the New action.
    page->notation()->ModifiedSet(modified);
    mAnswers->forget();
    mAnswers->questionAnswer = answer;

    action(*page, "actionNew")->trigger();

    const QString question = QStringLiteral(
        "The notation has been modified.  Are you sure you wish to discard the changes?");
    QCOMPARE(mAnswers->of(QStringLiteral("question")).size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(mAnswers->of(QStringLiteral("question")).first().endsWith(question));
    TNotation *score = page->notation();
    if (replaced) {
        QCOMPARE(score->PartCount(), 1);
        QCOMPARE(score->Part(0)->partName, QStringLiteral("Piano"));
        QCOMPARE(score->BarCount(), 4);
        QCOMPARE(page->fileName(), QString());
        QCOMPARE(mTitles.last(), QStringLiteral("(Untitled)"));
        // A new score opens the settings dialog once, and the scripted answer accepts it. In the
        // kept case the dialog must not appear, which shows that New stopped at the question.
        QCOMPARE(mAnswers->of(QStringLiteral("TNotationEditorSettings")).size(), 1);
    } else {
        QCOMPARE(summary(*score), before);
        QCOMPARE(page->fileName(), path);
        QVERIFY(mAnswers->of(QStringLiteral("TNotationEditorSettings")).isEmpty());
    }
}

void TstNotationEditorUser::importsEveryFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("native") << "native" << "tune.kolml";
    // This row and "musicxml as xml" use the same file name for two different formats, so the
    // extension cannot decide how the file is read. The format names are the ones writeScore
    // knows.
    QTest::newRow("native xml") << "native xml" << "tune.xml";
    QTest::newRow("musicxml") << "musicxml" << "tune.musicxml";
    QTest::newRow("musicxml as xml") << "musicxml" << "tune.xml";
    QTest::newRow("compressed musicxml") << "mxl" << "tune.mxl";
    // Checks that the extension is recognised whatever its case, since a compressed file read as
    // plain text would not load.
    QTest::newRow("compressed musicxml, capitals") << "mxl" << "TUNE.MXL";
}

void TstNotationEditorUser::importsEveryFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, fileName);

    TNotationScore source;
    QCOMPARE(source.LoadData(twoPartScore()), QString());
    source.Relayout();
    const QString path = mDir->filePath(fileName);
    QCOMPARE(writeScore(source, format, path), QString());

    TNotationEditorUser *page = mainPage();
    import(page, path);

    const QStringList warnings = mAnswers->of(QStringLiteral("warning"));
    // Checked before the comparisons so that a failed import reports the loader's own text instead
    // of only a difference between two scores.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    const QList<TFileChooser::TAsked> asked = TFileChooser::asked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().mode, TFileChooser::TMode::Open);
    QCOMPARE(asked.first().title, QStringLiteral("Open file"));
    QCOMPARE(asked.first().filter, QStringLiteral("Music XML (*.musicxml *.xml *.mxl *.kolml)"));
    TNotation *score = page->notation();
    // Compared with the score that wrote the file, not with fixed texts, so the same check serves
    // all the formats. The summary holds bars, parts, note values and pitches and no layout.
    QCOMPARE(summary(*score), summary(source));
    QCOMPARE(page->fileName(), path);
    QCOMPARE(mTitles.last(), fileName);
    // Loading replaces the whole content but does not count as an edit, so New or leaving the page
    // right after an import asks nothing.
    QVERIFY(!score->modified);
    // The import also has to set the editor's own state on the loaded score: entry mode, play
    // mode, layout and editable parts. These are properties of the editor and are checked for each
    // format.
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::EditingChords));
    QCOMPARE(score->playMode, 15);
    QCOMPARE(score->justified, int(TNotationJustifyNS::JustifySingle));
    for (int p = 0; p < score->PartCount(); ++p)
        QVERIFY(score->Part(p)->editable);
}

void TstNotationEditorUser::importFailureIsShown()
{
    const QString path = mDir->filePath(QStringLiteral("broken.kolml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a score at all");
    // Closing writes the buffered text out. The page opens the file by its path and would
    // otherwise find it empty, which is a different failure.
    file.close();

    TNotationEditorUser *page = mainPage();
    import(page, path);
    const QStringList warnings = mAnswers->of(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    // Titled by the Import action without its dots, with the loader's text.
    QVERIFY2(warnings.first().startsWith(QStringLiteral("Import: ")), qPrintable(warnings.first()));
    // Asks only that some text follows the title, so the loader may change its wording without
    // breaking the test.
    QVERIFY(warnings.first().size() > QStringLiteral("Import: ").size());
}

void TstNotationEditorUser::importsOutsideFiles_data()
{
    QTest::addColumn<QString>("fileName");

    for (const char *name : {"41a-MultiParts-Partorder.xml", "43a-PianoStaff.xml", "21c-Chords-ThreeNotesDuration.xml",
                             "46d-PickupMeasure-ImplicitMeasures.xml", "90a-Compressed-MusicXML.mxl"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Published MusicXML files import as the score's own loaders read them.
void TstNotationEditorUser::importsOutsideFiles()
{
    QFETCH(QString, fileName);

    const QString path = kdTestPath(KD_MUSICXML_CORPUS_DIR) + QLatin1Char('/') + fileName;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // Read without a page, by the same LoadFile the score offers elsewhere. Any difference in the
    // summaries below therefore comes from what the page does around the loading.
    TNotationScore bare;
    QCOMPARE(bare.LoadFile(path), QString());
    TNotationEditorUser *page = mainPage();
    import(page, path);
    QVERIFY(mAnswers->of(QStringLiteral("warning")).isEmpty());
    // Two empty scores would also have equal summaries, so the score must first be shown to hold
    // something.
    QVERIFY(page->notation()->BarCount() > 0);
    QCOMPARE(summary(*page->notation()), summary(bare));
    QCOMPARE(page->fileName(), path);
}

void TstNotationEditorUser::compressedFilesKeepTheirKeys_data()
{
    QTest::addColumn<TKeyList>("keys");
    QTest::addColumn<QList<QStringList>>("bars");

    QTest::newRow("D major") << TKeyList{{2, QStringLiteral("major")}}
                             << QList<QStringList>{{"D0 4", "E0 4", "F1 4", "G0 4"}};
    // A minor has no signs, so its fifths are 0 just like C major's. The raised G of the last note
    // is an accidental in the bar and must not turn up as a key sign.
    QTest::newRow("A minor") << TKeyList{{0, QStringLiteral("minor")}}
                             << QList<QStringList>{{"A0 4", "B0 4", "C0 5", "G1 4"}};
    // The key changes between the bars, from two sharps to two flats, so a reader that applied the
    // first key to the whole piece, or shifted the music into one key, would be caught.
    QTest::newRow("D major, then B flat major")
        << TKeyList{{2, QStringLiteral("major")}, {-2, QStringLiteral("major")}}
        << QList<QStringList>{{"D0 4", "E0 4", "F1 4", "G0 4"}, {"B-1 4", "C0 5", "D0 5", "E-1 5"}};
}

// A compressed file opens as the same document uncompressed does: in its own keys, never
// transposed into another one.
void TstNotationEditorUser::compressedFilesKeepTheirKeys()
{
    QFETCH(TKeyList, keys);
    QFETCH(QList<QStringList>, bars);

    const QByteArray document = keyedDocument(keys, bars);
    const QString plainPath = mDir->filePath(QStringLiteral("tune.musicxml"));
    QFile plain(plainPath);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    QCOMPARE(plain.write(document), document.size());
    plain.close();
    const QString compressedPath = mDir->filePath(QStringLiteral("tune.mxl"));
    QCOMPARE(compressedWrite(document, compressedPath), QString());

    TNotationEditorUser *page = mainPage();
    import(page, plainPath);
    QVERIFY2(mAnswers->of(QStringLiteral("warning")).isEmpty(), qPrintable(mAnswers->of(QStringLiteral("warning")).join(u'\n')));
    const QStringList plainSummary = summary(*page->notation());
    const QStringList plainKeys = measureKeys(*page->notation());
    // The uncompressed import is first held against the fifths that went into the document, for
    // instance "2" and "-2". Without this, both imports could agree on the same wrong keys and the
    // test would still pass.
    QStringList written;
    for (const auto &key : keys)
        written << QString::number(key.first);
    QCOMPARE(plainKeys, written);

    import(page, compressedPath);
    QVERIFY2(mAnswers->of(QStringLiteral("warning")).isEmpty(), qPrintable(mAnswers->of(QStringLiteral("warning")).join(u'\n')));
    // The same page still showed the uncompressed file, which has the same content. The changed
    // file name is what proves that the second import took place and that the comparisons below
    // are not made with the first score.
    QCOMPARE(page->fileName(), compressedPath);
    QCOMPARE(measureKeys(*page->notation()), plainKeys);
    QCOMPARE(summary(*page->notation()), plainSummary);
}

void TstNotationEditorUser::importRemembersTheFolder()
{
    const QString folder = mDir->filePath(QStringLiteral("scores"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/tune.kolml");
    TNotationScore source;
    QCOMPARE(source.LoadData(twoPartScore()), QString());
    QCOMPARE(source.SaveFile(path), QString());
    TAppSession session;
    // Starts at the temporary folder while the file lies in a folder below it, so the start of the
    // dialog and the remembered folder differ and can be told apart.
    session.setLastFileDirectory(mDir->path());
    TNotationEditorUser *page = mainPage(&session);
    import(page, path);
    QCOMPARE(TFileChooser::asked().first().startName, mDir->path());
    QCOMPARE(session.lastFileDirectory(), folder);
    import(page, QString());
    // The second import is cancelled, yet its dialog already starts in the folder of the file
    // imported before. Cancelling leaves the page on that file.
    QCOMPARE(TFileChooser::asked().last().startName, folder);
    QCOMPARE(page->fileName(), path);
}

void TstNotationEditorUser::refreshKeepsModeAndTitle()
{
    const QString path = mDir->filePath(QStringLiteral("refrain.kolml"));
    TNotationScore source;
    QCOMPARE(source.LoadData(twoPartScore()), QString());
    QCOMPARE(source.SaveFile(path), QString());
    TNotationEditorUser *page = mainPage();
    import(page, path);
    // The import leaves the page in EditingChords, so another mode is chosen here. If the refresh
    // reset the mode, the combo box would show the difference.
    page->controller()->setEditMode(TNotationMouseModeNS::EditingJazzChords);
    mTitles.clear();
    page->refreshPage();
    auto *combo = page->findChild<TComboBox *>(QStringLiteral("editMode"));
    QCOMPARE(combo->currentValue(0), int(TNotationMouseModeNS::EditingJazzChords));
    QCOMPARE(combo->count(), TNotationScore::EntryModeNames(true).size());
    QCOMPARE(mTitles, QStringList{QStringLiteral("refrain.kolml")});
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Notation Editor"));
}

void TstNotationEditorUser::entryModesShowTheirPalettes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("paletteRow");
    QTest::addColumn<bool>("palette");
    QTest::addColumn<bool>("chords");
    QTest::addColumn<bool>("paletteEnabled");

    using namespace TNotationMouseModeNS;
    QTest::newRow("notate") << int(EditingChords) << true << true << false << true;
    QTest::newRow("single notes") << int(EditingNotes) << true << true << false << true;
    QTest::newRow("Roman numerals") << int(EditingFiguredChords) << false << false << true << false;
    // The one mode that shows the row but not the palette in it, because the row then holds the
    // chord edit and delete group. That is why the row and the palette have separate columns.
    QTest::newRow("figured bass") << int(EditingFiguredBass) << true << false << false << false;
    QTest::newRow("jazz") << int(EditingJazzChords) << false << false << true << false;
    // The palette is hidden here and still enabled, so visible and enabled are two separate
    // results and neither can be derived from the other.
    QTest::newRow("select to play") << int(SelectToPlay) << false << false << false << true;
}

void TstNotationEditorUser::entryModesShowTheirPalettes()
{
    QFETCH(int, mode);
    QFETCH(bool, paletteRow);
    QFETCH(bool, palette);
    QFETCH(bool, chords);
    QFETCH(bool, paletteEnabled);

    TNotationEditorUser *page = mainPage();
    auto *combo = page->findChild<QComboBox *>(QStringLiteral("editMode"));
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    QVERIFY(texts.contains(QStringLiteral("Chord symbols - Figured bass")));
    QVERIFY(texts.contains(QStringLiteral("Notate - Single notes")));
    page->controller()->setEditMode(mode);
    QCOMPARE(page->notation()->mouseMode, mode);
    // The page is never shown in this test, so isVisible would be false for all its widgets.
    // isHidden reports whether a widget itself was hidden and works without a window on screen.
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("notePaletteGroup"))->isHidden(), !paletteRow);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden(), !palette);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("chordGroup"))->isHidden(), !chords);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("notePalette"))->isEnabled(), paletteEnabled);
    // The chord edit and delete group sits in the note palette's row only for figured bass.
    QWidget *chordMode = page->findChild<QWidget *>(QStringLiteral("groupChordMode"));
    // Compares two conditions, so it also fails when the group stays in the palette's row after
    // another mode has been chosen.
    QCOMPARE(chordMode->parentWidget() == page->findChild<QWidget *>(QStringLiteral("notePaletteGroup")),
             mode == int(TNotationMouseModeNS::EditingFiguredBass));
    // Chord modes offer neither bar deleting nor note clearing.
    const bool chordMode_ = mode == int(TNotationMouseModeNS::EditingFiguredChords)
        || mode == int(TNotationMouseModeNS::EditingJazzChords) || mode == int(TNotationMouseModeNS::EditingFiguredBass);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("btnDeleteClear"))->isEnabled(), !chordMode_);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("btnDeleteBar"))->isEnabled(), !chordMode_);
}

void TstNotationEditorUser::textRowsSwitchSides_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<QList<int>>("rows"); // widget types, from the staff outward
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("textRowAfter");

    using namespace TNotationBarWidgetTypeNS;
    // The last column is the index of the bwtLabel row after the switch, counted from the staff
    // outward. Here it starts at 0 with one row beyond it and ends at 1; the next row of the table
    // is the way back, from 1 to 0. A lone text row stays at 0, and -1 means that the side has no
    // text row.
    QTest::newRow("below, first of two") << false << QList<int>{bwtLabel, bwtLabelFiguredBass} << true << 1;
    QTest::newRow("below, second of two") << false << QList<int>{bwtLabelFiguredBass, bwtLabel} << true << 0;
    QTest::newRow("above, first of two") << true << QList<int>{bwtLabel, bwtChordSymbol} << true << 1;
    QTest::newRow("only row") << false << QList<int>{bwtLabel} << false << 0;
    QTest::newRow("no text row") << true << QList<int>{bwtChordSymbol, bwtLabelFiguredBass} << false << -1;
}

void TstNotationEditorUser::textRowsSwitchSides()
{
    QFETCH(bool, above);
    QFETCH(QList<int>, rows);
    QFETCH(bool, offered);
    QFETCH(int, textRowAfter);

    TNotationEditorUser *page = mainPage();
    TNotation *score = page->notation();
    for (int r = 0; r < rows.size(); ++r)
        score->RowInsert(above, r, rows.at(r), 20, 0, TNotationAlignNS::AlignCenter);
    // Inserting rows is part of the setup and not of what is tested. With the mark cleared here,
    // the last check sees only what the switch itself did.
    score->ModifiedSet(false);
    // The rows went straight into the score without the page taking part, so the signal of a click
    // is sent by hand before the state of the page's actions is checked.
    Q_EMIT score->Clicked();
    QAction *switchRow = action(*page, above ? "actionSwitchUpperTextRow" : "actionSwitchLowerTextRow");
    QCOMPARE(switchRow->isEnabled(), offered);
    // The rows were put on one side only, so the action for the other side has nothing to switch.
    QVERIFY(!action(*page, above ? "actionSwitchLowerTextRow" : "actionSwitchUpperTextRow")->isEnabled());
    // Triggered also in the rows where the action is not offered. There the text row has to stay
    // where it is and the score has to stay unchanged.
    switchRow->trigger();
    QCOMPARE(score->RowIndexOf(above, TNotationBarWidgetTypeNS::bwtLabel), textRowAfter);
    QCOMPARE(score->modified, offered);
}

void TstNotationEditorUser::deleteAllChordsAsksByKind_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("jazz") << int(TNotationMouseModeNS::EditingJazzChords) << "Delete all jazz chords"
                          << "Are you sure that you really want to remove all of the jazz chords?";
    QTest::newRow("Roman numerals") << int(TNotationMouseModeNS::EditingFiguredChords)
                                    << "Delete all Roman numeral chords"
                                    << "Are you sure that you really want to remove all of the Roman numeral chords?";
}

void TstNotationEditorUser::deleteAllChordsAsksByKind()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, text);

    TNotationEditorUser *page = mainPage();
    page->controller()->setEditMode(mode);
    mAnswers->forget();
    // Refusing ends the action at the question, whose title and text are all that this test
    // compares.
    mAnswers->questionAnswer = QMessageBox::No;
    auto *button = page->findChild<QAbstractButton *>(QStringLiteral("btnChordDeleteAll"));
    QVERIFY(button);
    // The signal is emitted directly because click does nothing on a disabled button. The handler
    // is reached whatever state the button is in.
    Q_EMIT button->clicked();
    // The whole list is compared, so a second question would fail as well as a wrong text.
    QCOMPARE(mAnswers->of(QStringLiteral("question")), QStringList{title + QStringLiteral(": ") + text});
}

void TstNotationEditorUser::transposeOpensTheDialogWhenEditing_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<bool>("offered");

    QTest::newRow("editing") << 0 << true;
    QTest::newRow("view only") << 1 << false;
}

void TstNotationEditorUser::transposeOpensTheDialogWhenEditing()
{
    QFETCH(int, viewMode);
    QFETCH(bool, offered);

    TNotationEditorUser *page = TNotationEditorUser::createEditorForm(nullptr, mParent.get());
    page->openNotation(twoPartScore(), viewMode, QString(), {});
    QAction *transpose = action(*page, "actionTranspose");
    QCOMPARE(transpose->isEnabled(), offered);
    // Opening the score may have asked for things of its own. They are dropped so that the count
    // below covers the transpose action only.
    mAnswers->forget();
    transpose->trigger();
    QCOMPARE(mAnswers->of(QStringLiteral("TransposeOptionsForm")).size(), offered ? 1 : 0);
}

void TstNotationEditorUser::savesReadBackAndProposeNames_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("renames");

    // The proposed name keeps the folder and base name of the open file and takes the extension of
    // the format to be written: tune.musicxml becomes tune.kolml. The chosen name differs from it,
    // so the test can tell that the answer of the dialog is used and not the proposal.
    QTest::newRow("save as native") << "actionSaveAsXML" << "Save as notation file" << "tune.kolml"
                                    << "Notation files (*.kolml);;All files (*.*)" << "copy.kolml" << true;
    QTest::newRow("save as readable") << "actionSaveAsXMLReadable" << "Save as notation xml file" << "tune.xml"
                                      << "XML files (*.xml);;All files (*.*)" << "copy.xml" << true;
    // An export writes a copy in another format. The page stays on the file it had, so renames is
    // false and the title stays tune.musicxml, but the score counts as saved all the same.
    QTest::newRow("export musicxml") << "actionExportMusicXML" << "Save as music xml file" << "tune.xml"
                                     << "XML files (*.xml);;All files (*.*)" << "export.xml" << false;
    // Save on a name that is not a native file asks as Save As does.
    QTest::newRow("save of a musicxml import") << "actionSaveXML" << "Save as notation file" << "tune.kolml"
                                               << "Notation files (*.kolml);;All files (*.*)" << "saved.kolml" << true;
}

void TstNotationEditorUser::savesReadBackAndProposeNames()
{
    QFETCH(QString, actionName);
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(bool, renames);

    TNotationScore source;
    QCOMPARE(source.LoadData(twoPartScore()), QString());
    source.Relayout();
    const QString start = mDir->filePath(QStringLiteral("tune.musicxml"));
    QCOMPARE(writeScore(source, QStringLiteral("musicxml"), start), QString());
    TNotationEditorUser *page = mainPage();
    import(page, start);
    TNotation *score = page->notation();
    // The import leaves the score unchanged, so it is marked by hand. Otherwise the later check
    // that saving removes the mark would prove nothing.
    score->ModifiedSet(true);
    const QStringList before = summary(*score);
    // Starts the record of dialogs afresh, so that the single ask expected below is that of the
    // save and not that of the import. The new hook then answers with the target file.
    TFileChooser::clear();
    const QString target = mDir->filePath(chosen);
    TFileChooser::install([target](const TFileChooser::TAsked &) -> std::optional<QString> { return target; });

    action(*page, actionName.toLatin1().constData())->trigger();

    const QList<TFileChooser::TAsked> asked = TFileChooser::asked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().mode, TFileChooser::TMode::Save);
    QCOMPARE(asked.first().title, title);
    QCOMPARE(asked.first().startName, mDir->filePath(proposed));
    QCOMPARE(asked.first().filter, filter);
    QVERIFY(mAnswers->of(QStringLiteral("warning")).isEmpty());
    QVERIFY(!score->modified);
    QCOMPARE(page->fileName(), renames ? target : start);
    QCOMPARE(mTitles.last(), renames ? chosen : QStringLiteral("tune.musicxml"));
    // The editor's own state is back on the score.
    QCOMPARE(score->playMode, 15);
    for (int p = 0; p < score->PartCount(); ++p)
        QVERIFY(score->Part(p)->editable);

    // What was written reads back equal through the score's own reader.
    TNotationScore written;
    QCOMPARE(written.LoadFile(target), QString());
    QCOMPARE(summary(written), before);
}

void TstNotationEditorUser::saveOfANativeFileWritesInPlace_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("native") << "tune.kolml";
    QTest::newRow("native, capitals") << "TUNE.KOLML";
}

// Save on a native file writes the score back into it without asking for a name.
void TstNotationEditorUser::saveOfANativeFileWritesInPlace()
{
    QFETCH(QString, fileName);

    const QString path = mDir->filePath(fileName);
    TNotationScore source;
    QCOMPARE(source.LoadData(twoPartScore()), QString());
    QCOMPARE(source.SaveFile(path), QString());
    TNotationEditorUser *page = mainPage();
    import(page, path);
    TNotation *score = page->notation();
    const QStringList before = summary(*score);
    score->ModifiedSet(true);
    // The file on disk no longer holds the score: only the save puts it back.
    {
        // Opening with Truncate empties the file, and the inner block closes it before the save.
        // Without this step a save that wrote nothing would go unnoticed, because the imported
        // file would still read back equal.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    // Forgets the dialog of the import and takes the answer away, so the empty record below shows
    // that Save asked for no name.
    TFileChooser::clear();

    action(*page, "actionSaveXML")->trigger();

    QVERIFY(TFileChooser::asked().isEmpty());
    QVERIFY(mAnswers->of(QStringLiteral("warning")).isEmpty());
    QVERIFY(!score->modified);
    QCOMPARE(page->fileName(), path);
    TNotationScore written;
    QCOMPARE(written.LoadFile(path), QString());
    QCOMPARE(summary(written), before);
}

void TstNotationEditorUser::cancelledDialogChangesNothing()
{
    TNotationEditorUser *page = mainPage();
    TNotation *score = page->notation();
    score->ModifiedSet(true);
    // The answer is empty from init, so each dialog is cancelled. Four actions must give four
    // asks, which shows that each one got as far as its dialog and stopped there, without a file,
    // a new name or a cleared mark.
    for (const char *name : {"actionSaveAsXML", "actionSaveAsXMLReadable", "actionExportMusicXML", "actionOpenXML"})
        action(*page, name)->trigger();
    QCOMPARE(TFileChooser::asked().size(), 4);
    QVERIFY(score->modified);
    QCOMPARE(page->fileName(), QString());
    QCOMPARE(QDir(mDir->path()).entryList(QDir::Files), QStringList());
}

void TstNotationEditorUser::failedWriteKeepsTheScoreChanged_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("native") << "actionSaveAsXML" << "tune.kolml";
    QTest::newRow("readable") << "actionSaveAsXMLReadable" << "tune.xml";
    QTest::newRow("musicxml") << "actionExportMusicXML" << "tune.xml";
}

void TstNotationEditorUser::failedWriteKeepsTheScoreChanged()
{
    QFETCH(QString, actionName);
    QFETCH(QString, fileName);

    const QString start = mDir->filePath(QStringLiteral("start.kolml"));
    TNotationScore source;
    QCOMPARE(source.LoadData(twoPartScore()), QString());
    QCOMPARE(source.SaveFile(start), QString());
    TNotationEditorUser *page = mainPage();
    import(page, start);
    TNotation *score = page->notation();
    // Switched off so that one option differs from the other checked below. The save has to bring
    // back the options as the teacher left them: the bar length check off and inserting on.
    // Resetting both to one common value would fail.
    page->findChild<QCheckBox *>(QStringLiteral("checkBarLength"))->setChecked(false);
    score->ModifiedSet(true);
    // The import has already sent a title. With the list emptied, a single title sent during the
    // failed save is noticed.
    mTitles.clear();
    const QString target = unwritableFolder(*mDir) + QLatin1Char('/') + fileName;
    TFileChooser::clear();
    TFileChooser::install([target](const TFileChooser::TAsked &) -> std::optional<QString> { return target; });

    action(*page, actionName.toLatin1().constData())->trigger();

    QVERIFY(!QFile::exists(target));
    const QStringList warnings = mAnswers->of(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("Unable to save notation.")), qPrintable(warnings.first()));
    QVERIFY(score->modified);
    QCOMPARE(page->fileName(), start);
    QVERIFY(mTitles.isEmpty());
    // The editor's state is put back all the same.
    QCOMPARE(score->playMode, 15);
    for (int p = 0; p < score->PartCount(); ++p)
        QVERIFY(score->Part(p)->editable);
    QVERIFY(!score->EditOption(TNotationEditOptionNS::CheckBarLength));
    QVERIFY(score->EditOption(TNotationEditOptionNS::AllowInsert));
    // So leaving the page still asks.
    mAnswers->questionAnswer = QMessageBox::Yes;
    // Yes means returning to the editor here, so false, the page may not be left, is the expected
    // result. It confirms through the page itself that the failed save left the score marked as
    // changed.
    QVERIFY(!page->scrapePage());
}

void TstNotationEditorUser::deleteBarRules_data()
{
    QTest::addColumn<bool>("pickUp");
    QTest::addColumn<int>("clickedBar"); // -1: no bar hit
    QTest::addColumn<int>("barsAfter");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<bool>("refused");

    // The score has three bars. Deleting an ordinary bar leaves two and ends the mode, while a
    // click that hits no bar also ends the mode but leaves all three. Only the refused pick-up bar
    // keeps the page in SelectToDelete, so that the teacher can pick another bar.
    QTest::newRow("ordinary bar") << false << 1 << 2 << int(TNotationMouseModeNS::EditingChords) << false;
    QTest::newRow("no bar hit") << false << -1 << 3 << int(TNotationMouseModeNS::EditingChords) << false;
    QTest::newRow("pick-up bar") << true << 0 << 3 << int(TNotationMouseModeNS::SelectToDelete) << true;
    QTest::newRow("bar after a pick-up") << true << 1 << 2 << int(TNotationMouseModeNS::EditingChords) << false;
}

void TstNotationEditorUser::deleteBarRules()
{
    QFETCH(bool, pickUp);
    QFETCH(int, clickedBar);
    QFETCH(int, barsAfter);
    QFETCH(int, modeAfter);
    QFETCH(bool, refused);

    TNotationEditorUser *page = mainPage();
    TNotation *score = page->notation();
    QCOMPARE(score->LoadData(nativeScore({{QStringLiteral("L4 C D E F"), QStringLiteral("L1 G"), QStringLiteral("L1 A")}})),
             QString());
    if (pickUp) {
        // The score's upbeat length and the first bar's own length are set to the same value,
        // which makes bar 0 a pick-up. They are set directly and the layout is made again
        // afterwards.
        score->anacrusisLength = 2400;
        score->BarAt(0)->irregularBarLength = 2400;
    }
    score->Relayout();
    // Remembers what the second bar holds, the whole note G. If bar 1 is deleted, the third bar
    // with its A moves to index 1, so a different text there proves that the right bar went and
    // not just any one.
    const QString secondBar = eventText(score->Part(0)->MeasureAt(1)->VoiceAt(0)->Event(0));
    auto *deleteBar = page->findChild<QToolButton *>(QStringLiteral("btnDeleteBar"));
    QVERIFY(deleteBar->isEnabled());
    deleteBar->setChecked(true);
    deleteBar->click();
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::SelectToDelete));
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("btnSettings"))->isEnabled());

    // The signal carries no position, so the bar under the mouse is put into the cursor by hand
    // before it is sent. The value -1 becomes a null bar, and the index is kept at 0 or above.
    score->cursor.bar = clickedBar >= 0 ? score->BarAt(clickedBar) : nullptr;
    score->cursor.barIndex = std::max(clickedBar, 0);
    Q_EMIT score->Clicked();

    QCOMPARE(score->BarCount(), barsAfter);
    QCOMPARE(score->mouseMode, modeAfter);
    const QStringList warnings = mAnswers->of(QStringLiteral("warning"));
    if (refused) {
        QCOMPARE(warnings, QStringList{QStringLiteral("Delete Bar: You cannot delete the pick-up, or compensating "
                                                      "bars.\nUse Settings to change the anacrusis.")});
    } else {
        QVERIFY(warnings.isEmpty());
        QVERIFY(!deleteBar->isChecked());
        QVERIFY(page->findChild<QToolButton *>(QStringLiteral("btnSettings"))->isEnabled());
    }
    if (clickedBar == 1 && !refused)
        QVERIFY(eventText(score->Part(0)->MeasureAt(1)->VoiceAt(0)->Event(0)) != secondBar);
}

void TstNotationEditorUser::lastFullBarCannotBeDeleted()
{
    TNotationEditorUser *page = mainPage();
    TNotation *score = page->notation();
    auto *deleteBar = page->findChild<QToolButton *>(QStringLiteral("btnDeleteBar"));
    QCOMPARE(score->BarCount(), 4);
    // From four bars three deletions are possible, leaving 3, 2 and 1. A deletion ends the mode,
    // so the button is pressed again for each bar, and it must still be enabled at the start of
    // each round.
    for (int expected = 3; expected >= 1; --expected) {
        QVERIFY(deleteBar->isEnabled());
        deleteBar->click();
        score->cursor.bar = score->BarAt(0);
        score->cursor.barIndex = 0;
        Q_EMIT score->Clicked();
        QCOMPARE(score->BarCount(), expected);
    }
    QVERIFY(!deleteBar->isEnabled());
    // Adding a bar offers deleting again.
    page->findChild<QToolButton *>(QStringLiteral("btnInsertBar"))->click();
    QCOMPARE(score->BarCount(), 2);
    QVERIFY(deleteBar->isEnabled());
}

void TstNotationEditorUser::clearNotesModeEndsWithTheClick()
{
    TNotationEditorUser *page = mainPage();
    TNotation *score = page->notation();
    auto *clear = page->findChild<QAbstractButton *>(QStringLiteral("btnDeleteClear"));
    auto *deleteBar = page->findChild<QWidget *>(QStringLiteral("btnDeleteBar"));
    QVERIFY(clear->isEnabled() && deleteBar->isEnabled());
    clear->click();
    QVERIFY(clear->isChecked());
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::SelectToClear));
    // While the page waits for the bar to clear, the controls that would start something else are
    // off. The click that ends the mode has to bring them back, as the checks after the signal
    // show.
    QVERIFY(!deleteBar->isEnabled());
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("notePalette"))->isEnabled());
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("checkBarLength"))->isEnabled());
    Q_EMIT score->Clicked();
    QVERIFY(!clear->isChecked());
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::EditingChords));
    QVERIFY(deleteBar->isEnabled());
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("notePalette"))->isEnabled());
    // Unchecking the button by hand leaves the mode too.
    clear->click();
    // The first click enters the mode again and this one unchecks the button, which must restore
    // the note entry mode without a click on the score.
    clear->click();
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::EditingChords));
}

void TstNotationEditorUser::leavingAChangedScoreAsks_data()
{
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("mayLeave");

    QTest::newRow("main page, unchanged") << false << false << int(QMessageBox::Yes) << false << true;
    // The question offers to return to the editor, so Yes keeps the teacher on the page and No
    // leaves it, the reverse of the question that New asks. The library window's page does not ask
    // at this point and lets itself be left even when the score has changed.
    QTest::newRow("main page, changed, back to the editor") << false << true << int(QMessageBox::Yes) << true << false;
    QTest::newRow("main page, changed, leave") << false << true << int(QMessageBox::No) << true << true;
    QTest::newRow("library window, changed") << true << true << int(QMessageBox::Yes) << false << true;
}

void TstNotationEditorUser::leavingAChangedScoreAsks()
{
    QFETCH(bool, inWindow);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, mayLeave);

    TNotationEditorUser *page = inWindow ? TNotationEditorUser::createEditorForm(nullptr, mParent.get()) : mainPage();
    page->notation()->ModifiedSet(modified);
    mAnswers->questionAnswer = answer;
    QCOMPARE(page->scrapePage(), mayLeave);
    const QStringList questions = mAnswers->of(QStringLiteral("question"));
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(questions.first().endsWith(QStringLiteral(
            "Notation in the editor has not been saved!  Would you like to return to the editor so that you have a "
            "chance to save it?")));
}

void TstNotationEditorUser::editorWindowHostsThePage()
{
    TNotationEditorUser *page = TNotationEditorUser::createEditorForm(nullptr, mParent.get());
    TAdminFormGeneric *form = page->hostForm();
    QVERIFY(form);
    QCOMPARE(form->parentWidget(), mParent.get());
    QCOMPARE(form->page(), page);
    QCOMPARE(form->formId(), ADMIN_NOTATION_EDITOR);
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The file actions are absent because the library window does not open or save files through
    // this menu, the same list as for a page without a parent.
    QCOMPARE(menuActions(*page),
             (QStringList{"actionTranspose", "actionSwitchUpperTextRow", "actionSwitchLowerTextRow"}));
    // The heading controls sit in the window's heading row, in order, before its help button.
    auto *row = form->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayoutTop"));
    QVERIFY(row);
    // indexOf gives -1 for a widget that is not in the row. Starting at -1 and asking for a larger
    // index each time therefore checks two things at once: each control is in the row, and they
    // stand in the given order.
    int previous = -1;
    for (const char *name : {"editMode", "btnInsertBar", "btnDeleteBar", "btnSettings", "btnMiscFile", "playControls",
                             "btnHelp"}) {
        QWidget *widget = form->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(widget, name);
        // The controls were moved and not copied: they are no longer below the page, which is why
        // tests of the window look them up through control.
        QVERIFY2(!page->isAncestorOf(widget), name);
        const int index = row->indexOf(widget);
        QVERIFY2(index > previous, name);
        previous = index;
    }
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("captionGroup"))->isHidden());
}

void TstNotationEditorUser::editorWindowOpensNotation_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("isNew");

    QTest::newRow("editable score") << twoPartScore() << 0 << true << false;
    QTest::newRow("view only") << twoPartScore() << 2 << true << false;
    QTest::newRow("no bytes") << QByteArray() << 0 << true << true;
    // The text breaks off inside a tag, so it can be read neither as a score nor as an empty
    // document. Bytes that are absent altogether, in the row before, count as a new score and not
    // as an error.
    QTest::newRow("unreadable bytes") << QByteArray("<notation version=\"2\"><bars><bar") << 0 << false << false;
}

void TstNotationEditorUser::editorWindowOpensNotation()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, viewMode);
    QFETCH(bool, loads);
    QFETCH(bool, isNew);

    mParent->resize(1200, 900);
    TNotationEditorUser *page = TNotationEditorUser::createEditorForm(nullptr, mParent.get());
    page->openNotation(bytes, viewMode, QStringLiteral("Minuet"), {});
    TNotation *score = page->notation();

    QCOMPARE(page->loadError().isEmpty(), loads);
    QCOMPARE(page->viewMode(), viewMode);
    QVERIFY(page->hostForm()->isVisible());
    QCOMPARE(page->hostForm()->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Minuet"));
    // View mode 0 is the only one that edits; the others select what to play. The unreadable row
    // is opened for editing as well, so its mode is checked like that of a loaded score.
    QCOMPARE(score->mouseMode,
             int(viewMode == 0 ? TNotationMouseModeNS::EditingChords : TNotationMouseModeNS::SelectToPlay));
    for (int p = 0; p < score->PartCount(); ++p)
        QCOMPARE(score->Part(p)->editable, viewMode == 0);
    QCOMPARE(control<QWidget>(*page, "btnMiscFile")->isHidden(), viewMode != 0);
    QCOMPARE(control<QWidget>(*page, "btnSettings")->isHidden(), false);
    QCOMPARE(mAnswers->of(QStringLiteral("TNotationEditorSettings")).size(), isNew ? 1 : 0);
    if (isNew) {
        QCOMPARE(page->hostForm()->storedSizeHint(), QSize(700, 620));
        // A score opened without bytes starts with one bar, while New and newNotation start with
        // four.
        QCOMPARE(score->BarCount(), 1);
        QCOMPARE(score->PartCount(), 1);
    }
    if (loads && !isNew) {
        TNotationScore source;
        QCOMPARE(source.LoadData(bytes), QString());
        QCOMPARE(summary(*score), summary(source));
        // The bytes handed back read as the same score.
        const QByteArray back = page->notationBytes();
        // The bytes begin with KDML although XML text was passed in, so they cannot be compared
        // with the input directly. They are read into a second score and the summaries are
        // compared.
        QVERIFY(back.startsWith("KDML"));
        TNotationScore returned;
        QCOMPARE(returned.LoadData(back), QString());
        QCOMPARE(summary(returned), summary(source));
    }
}

void TstNotationEditorUser::scoreSettingsKeepViewOnlyScoresUnchanged_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<bool>("modified");

    QTest::newRow("editing") << 0 << true;
    // Mode 1 is for viewing as well, yet accepting the settings marks its score as changed; only
    // mode 2 keeps it unmarked. The two view modes are therefore not interchangeable here.
    QTest::newRow("view mode 1") << 1 << true;
    QTest::newRow("view mode 2") << 2 << false;
}

void TstNotationEditorUser::scoreSettingsKeepViewOnlyScoresUnchanged()
{
    QFETCH(int, viewMode);
    QFETCH(bool, modified);

    TNotationEditorUser *page = TNotationEditorUser::createEditorForm(nullptr, mParent.get());
    page->openNotation(twoPartScore(), viewMode, QString(), {});
    // Opening must leave the mark off, so that its state at the end comes from the settings dialog
    // alone. The dialog is accepted by the scripted answers without changing anything in it.
    QVERIFY(!page->notation()->modified);
    mAnswers->forget();
    control<QToolButton>(*page, "btnSettings")->click();
    QCOMPARE(mAnswers->of(QStringLiteral("TNotationEditorSettings")).size(), 1);
    QCOMPARE(page->notation()->modified, modified);
}

void TstNotationEditorUser::newNotationStartsAnEmptyScore()
{
    TNotationEditorUser *page = TNotationEditorUser::createEditorForm(nullptr, mParent.get());
    // Begins from the state with most to undo: a load error and a view-only mode. The new score
    // has to clear both, which also brings back the hidden File button.
    page->openNotation("unreadable", 2, QString(), {});
    QVERIFY(!page->loadError().isEmpty());
    mAnswers->forget();
    page->newNotation();
    QCOMPARE(page->loadError(), QString());
    QCOMPARE(page->viewMode(), 0);
    TNotation *score = page->notation();
    QCOMPARE(score->PartCount(), 1);
    QCOMPARE(score->Part(0)->partName, QStringLiteral("Piano"));
    QCOMPARE(score->Part(0)->playChannelVolume, TProgramSettings::instance()->mMidiVolume);
    QCOMPARE(score->BarCount(), 4);
    QVERIFY(!control<QWidget>(*page, "btnMiscFile")->isHidden());
    QCOMPARE(mAnswers->of(QStringLiteral("TNotationEditorSettings")).size(), 1);
}

// Supplies main with a widget application and runs the slots of the class. The class is declared
// in a source file with Q_OBJECT, so its generated meta-object code has to be included at the end,
// after the declaration it refers to.
QTEST_MAIN(TstNotationEditorUser)
#include "tst_notation_editor_user.moc"
