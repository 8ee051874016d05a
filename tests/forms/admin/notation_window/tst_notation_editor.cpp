// The notation editor window on real files: every kind it opens by suffix, saving in the
// kind of the loaded document, write failures shown rather than passed over, the MIDI part
// files beside the chosen name, and the bar, part and measure controls on the score.

#include "forms/admin/notation_window/notation_editor.h"

#include "../../../notation/zip_archive.h"
#include "forms/admin/notation_window/labels_editor.h"
#include "notation/bar/notation_bar.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "test_paths.h"
#include "two_part_score.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace {

// In A minor: a compressed copy opens in its own key, as the plain one does.
const QByteArray MusicXmlDuet = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.0\"><part-list>"
                                "<score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
                                "<score-part id=\"P2\"><part-name>Cello</part-name></score-part>"
                                "</part-list>"
                                "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                                "<key><fifths>0</fifths><mode>minor</mode></key>"
                                "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
                                "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration>"
                                "<type>whole</type></note></measure></part>"
                                "<part id=\"P2\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                                "<key><fifths>0</fifths><mode>minor</mode></key>"
                                "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
                                "<note><pitch><step>C</step><octave>3</octave></pitch><duration>4</duration>"
                                "<type>whole</type></note></measure></part></score-partwise>\n";

// Reads the items in order, so a test can check the numbering and the count of a list in one
// comparison.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// An unnamed part gives an empty string, so the list has one entry per part and its size is the
// part count.
QStringList partNames(const TNotationScore &score)
{
    QStringList names;
    for (int p = 0; p < score.PartCount(); ++p)
        names.append(score.Part(p)->partName);
    return names;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too: write() returns the number of bytes taken, or -1. The
    // file is closed when the function returns, so the data is there for the next reader.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, just like an empty file. Callers that
    // must tell the two apart check for existence or for expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the fixture file of a kind: the two-part duet as native, plain native, MusicXML,
// compressed MusicXML or MIDI.
bool fixtureWrite(const QString &path, const QString &kind)
{
    TNotationScore score;
    // Filled for each kind, although the two MusicXML kinds write the fixed text MusicXmlDuet and
    // do not use it. That is why their parts are called Flute and Cello instead of Violin and
    // Cello.
    twoPartScoreFill(score, { QStringLiteral("Violin"), QStringLiteral("Cello") });
    if (kind == QLatin1String("native"))
        return score.SaveFile(path).isEmpty();
    if (kind == QLatin1String("plain"))
        return score.SaveXmlFile(path).isEmpty();
    if (kind == QLatin1String("musicxml"))
        return writeBytes(path, MusicXmlDuet);
    if (kind == QLatin1String("mxl")) {
        // A compressed MusicXML file is a zip archive whose META-INF/container.xml names the score
        // document. The full-path here has to match the name of the second entry, or a reader
        // would not find the score.
        const QByteArray container = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>"
                                     "<rootfile full-path=\"duet.xml\"/></rootfiles></container>\n";
        return writeBytes(path, zipArchive({ { QStringLiteral("META-INF/container.xml"), container },
                                             { QStringLiteral("duet.xml"), MusicXmlDuet } }));
    }
    // A kind that matches none of the names above ends up here and is written as MIDI, so a new
    // kind needs a branch of its own before this point.
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    TSMF smf;
    smf.setParts(parts);
    return smf.saveToFile(path);
}

// An editor window together with the scripted answers for its dialogs. The answers are installed
// for the whole program and not for one window, so a test should have a single Window alive at a
// time.
struct Window
{
    Window() : editor(0, nullptr, nullptr) {}
    // The handler installed by recordBoxes() points to this object. The destructor body runs
    // before the members are destroyed, so the handler is gone before the boxes list is.
    ~Window()
    {
        TFileChooser::clear();
        TScriptedAnswers::clear();
    }
    template <typename T> T *child(const char *name) const
    {
        // Stops the program with the control's name if it is not found, so callers can use the
        // result without a check and a renamed control is reported clearly.
        T *found = editor.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QAction *action(const char *name) const { return child<QAction>(name); }
    // The next file dialog answers with the name; the boxes shown are recorded.
    void choose(const QString &name)
    {
        // The name is captured by value, so it may be a temporary. An empty one stands for a
        // cancelled dialog. Installing also starts a new record: after open() and another
        // choose(), asked() holds just the dialogs shown since, which savedFilesOpenAgain relies
        // on.
        TFileChooser::install([name](const TFileChooser::TAsked &) { return std::optional<QString>(name); });
    }
    void recordBoxes()
    {
        // Each box is answered with Ok at once, so no message box waits for a user, and is kept
        // for the test to look at. Without this handler installed, boxes stays empty and says
        // nothing about what was shown.
        TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) {
            boxes.append(asked);
            return std::optional<int>(QMessageBox::Ok);
        });
    }
    void open(const QString &name)
    {
        // The answer must be in place before the action is triggered, because the file dialog is
        // asked for during trigger().
        choose(name);
        action("actionOpenXML")->trigger();
    }

    TNotationEditor editor;
    QList<TScriptedAnswers::TAsked> boxes;
};

} // namespace

// Tests that need files write them to a temporary folder declared before the Window, so the folder
// is deleted after the window has gone. The data functions supply the rows; a test without one
// runs once.
class TstNotationEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithANewScore();
    void opensEachKindBySuffix_data();
    void opensEachKindBySuffix();
    void aLoadErrorIsShown();
    void saveKeepsTheKindOfTheDocument_data();
    void saveKeepsTheKindOfTheDocument();
    void writeErrorsAreShown_data();
    void writeErrorsAreShown();
    void savedFilesOpenAgain_data();
    void savedFilesOpenAgain();
    void aMusicXmlExportIsSavedAgainAsMusicXml_data();
    void aMusicXmlExportIsSavedAgainAsMusicXml();
    void namesThatWouldNotOpenAgainAreRefused_data();
    void namesThatWouldNotOpenAgainAreRefused();
    void aFileThatFailedToLoadIsNotOverwritten_data();
    void aFileThatFailedToLoadIsNotOverwritten();
    void aDamagedCompressedFileIsRefused();
    void partFilesLieBesideTheChosenName();
    void removingABarRenumbersTheList();
    void barSettingsOfTheFirstBarAreTheScores_data();
    void barSettingsOfTheFirstBarAreTheScores();
    void playModeBoxesSetTheirBit_data();
    void playModeBoxesSetTheirBit();
    void playOptionsReachTheScore();
    void partControlsWriteThePart();
    void partSettingsReachEveryMeasure_data();
    void partSettingsReachEveryMeasure();
    void measureLabelsAreEditedOnAccept_data();
    void measureLabelsAreEditedOnAccept();
    void transparentMeasureAndBack();
    void scoreOptionsReachTheScore_data();
    void scoreOptionsReachTheScore();
    void mouseModeSetsPaletteAndPrompt_data();
    void mouseModeSetsPaletteAndPrompt();
};

void TstNotationEditor::startsWithANewScore()
{
    Window window;
    // The constructor alone sets up a usable score, with one editable part and one bar, so no test
    // has to create a document first.
    const TNotation *score = window.editor.notation();
    QCOMPARE(score->PartCount(), 1);
    QCOMPARE(score->BarCount(), 1);
    QVERIFY(score->Part(0)->editable);
    QCOMPARE(score->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QCOMPARE(window.child<QComboBox>("MouseMode")->currentText(), QStringLiteral("Notate - Single notes"));
    QCOMPARE(window.editor.documentType(), QStringLiteral("notation"));
    QCOMPARE(window.editor.windowTitleText(), QStringLiteral("(Untitled) - Notation editor"));
    QCOMPARE(comboTexts(window.child<QComboBox>("PartNumber")), QStringList({ "1" }));
    QCOMPARE(comboTexts(window.child<QComboBox>("BarNumber")), QStringList({ "1" }));
    // A score keeps at least one bar and one part, so neither can be removed while there is just
    // one.
    QVERIFY(!window.child<QToolButton>("BarRemove")->isEnabled());
    QVERIFY(!window.child<QToolButton>("PartRemove")->isEnabled());
}

void TstNotationEditor::opensEachKindBySuffix_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("documentType");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("bars");
    const QStringList duet{ "Violin", "Cello" };
    // The kind says how the file is written and the name's suffix how it should be read. The two
    // native rows differ in both, yet must give the same names, bars and document type.
    QTest::newRow("native") << "duet.kolml" << "native" << "notation" << duet << 2;
    QTest::newRow("plain native") << "duet.xml" << "plain" << "notation" << duet << 2;
    QTest::newRow("MusicXML") << "duet.musicxml" << "musicxml" << "score-partwise" << QStringList{ "Flute", "Cello" } << 1;
    // The capital suffix checks that upper and lower case are treated alike. The document type is
    // the root element of the MusicXML inside, not something that tells of the compression.
    QTest::newRow("compressed MusicXML") << "duet.MXL" << "mxl" << "score-partwise" << QStringList{ "Flute", "Cello" } << 1;
    // A MIDI file carries no part names; the second part entering in bar 2 keeps its bar.
    QTest::newRow("MIDI, capital suffix") << "duet.MID" << "midi" << "notation" << QStringList{ "", "" } << 2;
    QTest::newRow("karaoke MIDI") << "duet.kar" << "midi" << "notation" << QStringList{ "", "" } << 2;
}

void TstNotationEditor::opensEachKindBySuffix()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, documentType);
    QFETCH(QStringList, names);
    QFETCH(int, bars);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    QVERIFY(fixtureWrite(path, kind));
    Window window;
    window.recordBoxes();
    window.open(path);

    // Opening asks for one file and no more; a second question would add to this record.
    QCOMPARE(TFileChooser::asked().size(), 1);
    QCOMPARE(TFileChooser::asked().at(0).title, QStringLiteral("Open notation xml file"));
    QCOMPARE(TFileChooser::asked().at(0).filter,
             QStringLiteral("Notation files (*.kolml);;XML files (*.musicxml *.xml *.mxl);;All files (*.*)"));
    // The message is guarded because it can be evaluated even when the check passes, and at(0)
    // must not be used on an empty list.
    QVERIFY2(window.boxes.isEmpty(), qPrintable(window.boxes.isEmpty() ? QString() : window.boxes.at(0).text));
    const TNotation *score = window.editor.notation();
    QCOMPARE(window.editor.fileName(), path);
    QCOMPARE(window.editor.documentType(), documentType);
    QCOMPARE(window.editor.windowTitleText(), file + QStringLiteral(" - Notation editor"));
    QCOMPARE(partNames(*score), names);
    if (bars > 0)
        QCOMPARE(score->BarCount(), bars);
    // The part list counts from 1, so two parts give the items "1" and "2", while the index used
    // by the code starts at 0.
    QStringList partItems;
    for (int p = 1; p <= names.size(); ++p)
        partItems.append(QString::number(p));
    QCOMPARE(comboTexts(window.child<QComboBox>("PartNumber")), partItems);
    QCOMPARE(window.child<QComboBox>("BarNumber")->count(), score->BarCount());
    // The part controls show the first part.
    QCOMPARE(window.child<QComboBox>("PartNumber")->currentIndex(), 0);
    QCOMPARE(window.child<QLineEdit>("PartName")->text(), names.at(0));
    // Every note of the file arrived: the first part starts with a note, not a rest.
    QVERIFY(score->Part(0)->NoteCountTotal(true, false) > 0);
    QVERIFY(score->Part(1)->NoteCountTotal(true, false) > 0);
}

void TstNotationEditor::aLoadErrorIsShown()
{
    QTemporaryDir folder;
    Window window;
    window.recordBoxes();
    // The name lies in an existing folder but the file is never written, so the load fails at the
    // file itself.
    const QString missing = folder.filePath(QStringLiteral("gone.kolml"));
    window.open(missing);
    QCOMPARE(window.boxes.size(), 1);
    QCOMPARE(window.boxes.at(0).kind, QStringLiteral("warning"));
    // The message names the file, so the user can tell which one could not be read.
    QVERIFY2(window.boxes.at(0).text.contains(QStringLiteral("gone.kolml")), qPrintable(window.boxes.at(0).text));
}

void TstNotationEditor::saveKeepsTheKindOfTheDocument_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("saveAs"); // empty: Save to the loaded name
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("root");
    // An empty saveAs means the Save action. The start column gives the first bytes expected, and
    // root the XML element that must appear in the file. The compressed native rows leave root
    // empty, as their XML cannot be read directly in the bytes.
    QTest::newRow("MusicXML saved again as MusicXML") << "duet.musicxml" << "musicxml" << "" << QByteArray("<?xml")
                                                      << QByteArray("<score-partwise");
    QTest::newRow("native saved again compressed") << "duet.kolml" << "native" << "" << QByteArray("KDML") << QByteArray();
    // When saving under a new name the suffix decides: the same native document becomes plain text
    // as copy.xml or copy.XML and compressed as copy.kolml, even if it was loaded from a plain
    // file.
    QTest::newRow("save as .xml is plain") << "duet.kolml" << "native" << "copy.xml" << QByteArray("<?xml")
                                           << QByteArray("<notation");
    QTest::newRow("save as .XML is plain") << "duet.kolml" << "native" << "copy.XML" << QByteArray("<?xml")
                                           << QByteArray("<notation");
    QTest::newRow("save as another name is compressed") << "duet.xml" << "plain" << "copy.kolml" << QByteArray("KDML")
                                                        << QByteArray();
}

void TstNotationEditor::saveKeepsTheKindOfTheDocument()
{
    QFETCH(QString, loaded);
    QFETCH(QString, kind);
    QFETCH(QString, saveAs);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, root);
    QTemporaryDir folder;
    const QString path = folder.filePath(loaded);
    QVERIFY(fixtureWrite(path, kind));
    Window window;
    window.recordBoxes();
    window.open(path);
    // The loaded file is deleted first, so for a plain Save the bytes read afterwards must come
    // from that save and not from the fixture.
    QVERIFY(QFile::remove(path));
    const QString target = saveAs.isEmpty() ? path : folder.filePath(saveAs);
    if (saveAs.isEmpty()) {
        window.action("actionSaveXML")->trigger();
    } else {
        window.choose(target);
        window.action("actionSaveAsXML")->trigger();
        QCOMPARE(TFileChooser::asked().constLast().title, QStringLiteral("Save as notation xml file"));
    }
    QVERIFY(window.boxes.isEmpty());
    const QByteArray bytes = readBytes(target);
    QVERIFY2(bytes.startsWith(start), bytes.left(20).constData());
    if (!root.isEmpty())
        QVERIFY(bytes.contains(root));
    // After either action the editor goes on with the file just written, so the next Save goes
    // there.
    QCOMPARE(window.editor.fileName(), target);
    // What was written reads back with both parts.
    TNotationScore check;
    // Read back by a score of its own, without the window, so this checks the file and not what
    // the editor still holds in memory.
    QCOMPARE(check.LoadFile(target), QString());
    QCOMPARE(check.PartCount(), 2);
}

void TstNotationEditor::writeErrorsAreShown_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("kind");
    // The rows cover three writers and both document families, because each action must report its
    // own failure in the same way.
    QTest::newRow("save as native") << "actionSaveAsXML" << "duet.kolml" << "native";
    QTest::newRow("save as plain") << "actionSaveAsXML" << "duet.xml" << "plain";
    QTest::newRow("MusicXML export") << "actionSaveAsMusicXML" << "duet.kolml" << "native";
    QTest::newRow("compressed MusicXML export") << "actionSaveAsMusicXML" << "duet.mxl" << "mxl";
    QTest::newRow("MIDI part files") << "actionSaveAsPartMidis" << "duet.kolml" << "native";
}

void TstNotationEditor::writeErrorsAreShown()
{
    QFETCH(QString, actionName);
    QFETCH(QString, loaded);
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(loaded);
    QVERIFY(fixtureWrite(path, kind));
    Window window;
    window.recordBoxes();
    window.open(path);
    // A folder that is not there cannot take the file, whoever runs the test.
    const QString target = folder.filePath(QStringLiteral("missing/") + loaded);
    window.choose(target);
    window.action(qPrintable(actionName))->trigger();
    // One failure gives one box. This matters most for the part files, where two parts are to be
    // written and each could raise its own.
    QCOMPARE(window.boxes.size(), 1);
    QCOMPARE(window.boxes.at(0).kind, QStringLiteral("error"));
    QVERIFY2(window.boxes.at(0).text.contains(QStringLiteral("Unable to save notation.")),
             qPrintable(window.boxes.at(0).text));
    // The detail has the path, which tells the user where the write was tried.
    QVERIFY2(window.boxes.at(0).detail.contains(QStringLiteral("missing")), qPrintable(window.boxes.at(0).detail));
    // A failed save must not change the current name, or the next Save would go to a file that
    // does not exist.
    QCOMPARE(window.editor.fileName(), path);
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
}

void TstNotationEditor::savedFilesOpenAgain_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("written");    // the file the save writes
    QTest::addColumn<QString>("askedTitle"); // the save dialog shown, empty for none
    QTest::addColumn<QString>("startName");  // the name the dialog starts from
    // Where the dialog title is empty, the save must go straight to the loaded file, so written
    // equals loaded in those rows.
    QTest::newRow("compressed MusicXML saved again") << "duet.mxl" << "mxl" << "actionSaveXML" << "duet.mxl" << ""
                                                     << "";
    QTest::newRow("compressed MusicXML, capital suffix") << "duet.MXL" << "mxl" << "actionSaveXML" << "duet.MXL" << ""
                                                         << "";
    QTest::newRow("MusicXML export under .mxl") << "duet.kolml" << "native" << "actionSaveAsMusicXML" << "copy.mxl"
                                                << "Save as music xml file" << "duet.kolml";
    // The window does not write a score back into a MIDI file. It asks for a name and offers the
    // loaded one with the suffix .kolml: duet.mid leads to duet.kolml.
    QTest::newRow("a MIDI file saved asks for a name") << "duet.mid" << "midi" << "actionSaveXML" << "copy.kolml"
                                                      << "Save as notation xml file" << "duet.kolml";
    QTest::newRow("a karaoke file saved asks for a name") << "duet.KAR" << "midi" << "actionSaveXML" << "copy.xml"
                                                         << "Save as notation xml file" << "duet.kolml";
}

void TstNotationEditor::savedFilesOpenAgain()
{
    QFETCH(QString, loaded);
    QFETCH(QString, kind);
    QFETCH(QString, actionName);
    QFETCH(QString, written);
    QFETCH(QString, askedTitle);
    QFETCH(QString, startName);
    QTemporaryDir folder;
    const QString path = folder.filePath(loaded);
    const QString target = folder.filePath(written);
    QVERIFY(fixtureWrite(path, kind));
    // Kept so that a save under another name can be checked to leave the loaded file as it was,
    // byte for byte.
    const QByteArray original = readBytes(path);
    {
        // The inner block ends this window before the second one opens. Its destructor clears the
        // scripted answers, which would otherwise wipe those of the second window.
        Window window;
        window.recordBoxes();
        window.open(path);
        QVERIFY(window.boxes.isEmpty());
        // Called for the rows without a dialog too: it empties the record left by open(), so that
        // an unexpected dialog shows up in asked().
        window.choose(target);
        window.action(qPrintable(actionName))->trigger();
        QVERIFY2(window.boxes.isEmpty(), qPrintable(window.boxes.isEmpty() ? QString() : window.boxes.at(0).detail));
        const QList<TFileChooser::TAsked> asked = TFileChooser::asked();
        if (askedTitle.isEmpty()) {
            QVERIFY(asked.isEmpty());
        } else {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.at(0).title, askedTitle);
            // The dialog starts in the folder of the loaded file, not just with its bare name.
            QCOMPARE(asked.at(0).startName, folder.filePath(startName));
        }
        QCOMPARE(window.editor.fileName(), target);
    }
    // Where the target is the loaded file itself, the comparison with the original bytes is
    // skipped, since that file was meant to be rewritten.
    QVERIFY(QFileInfo::exists(target));
    if (target != path)
        QCOMPARE(readBytes(path), original);
    // The written file opens again in the window, by its suffix, with both parts and their notes.
    Window again;
    again.recordBoxes();
    again.open(target);
    QVERIFY2(again.boxes.isEmpty(), qPrintable(again.boxes.isEmpty() ? QString() : again.boxes.at(0).text));
    const TNotation *score = again.editor.notation();
    QCOMPARE(score->PartCount(), 2);
    QVERIFY(score->Part(0)->NoteCountTotal(true, false) > 0);
    // Both parts are counted separately, because a file that kept the part but lost its notes
    // would still pass the part count.
    QVERIFY(score->Part(1)->NoteCountTotal(true, false) > 0);
}

void TstNotationEditor::aMusicXmlExportIsSavedAgainAsMusicXml_data()
{
    QTest::addColumn<QString>("exported");
    QTest::newRow("plain") << "copy.musicxml";
    QTest::newRow("compressed") << "copy.mxl";
}

void TstNotationEditor::aMusicXmlExportIsSavedAgainAsMusicXml()
{
    QFETCH(QString, exported);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("duet.kolml"));
    QVERIFY(fixtureWrite(path, QStringLiteral("native")));
    Window window;
    window.recordBoxes();
    window.open(path);
    const QString target = folder.filePath(exported);
    window.choose(target);
    window.action("actionSaveAsMusicXML")->trigger();
    QCOMPARE(window.editor.fileName(), target);
    // Read and then deleted, so that the bytes found later can come only from the second save.
    const QByteArray first = readBytes(target);
    QVERIFY(QFile::remove(target));
    // Save goes to the exported file, in its kind, without a dialog.
    window.editor.notation()->Part(0)->partName = QStringLiteral("Viola");
    // If Save did ask for a name, it would be cancelled and recorded, and the check on asked()
    // below would fail.
    window.choose(QString());
    window.action("actionSaveXML")->trigger();
    QVERIFY(TFileChooser::asked().isEmpty());
    QVERIFY(window.boxes.isEmpty());
    const QByteArray again = readBytes(target);
    QCOMPARE(again.left(2), first.left(2)); // "<?" for MusicXML, "PK" for its compressed form
    TNotationScore check;
    QCOMPARE(check.LoadFile(target), QString());
    QCOMPARE(partNames(check), QStringList({ "Viola", "Cello" }));
}

void TstNotationEditor::namesThatWouldNotOpenAgainAreRefused_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("chosen");
    // A name is refused when its suffix would send the file to the wrong reader: native data
    // called copy.mid, for example, would be opened as MIDI. The .KAR row shows that the case of
    // the suffix does not matter here.
    QTest::newRow("native under .mid") << "actionSaveAsXML" << "copy.mid";
    QTest::newRow("native under .KAR") << "actionSaveAsXML" << "copy.KAR";
    QTest::newRow("native under .mxl") << "actionSaveAsXML" << "copy.mxl";
    QTest::newRow("MusicXML under .mid") << "actionSaveAsMusicXML" << "copy.mid";
}

void TstNotationEditor::namesThatWouldNotOpenAgainAreRefused()
{
    QFETCH(QString, actionName);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("duet.kolml"));
    QVERIFY(fixtureWrite(path, QStringLiteral("native")));
    Window window;
    window.recordBoxes();
    window.open(path);
    const QString target = folder.filePath(chosen);
    window.choose(target);
    window.action(qPrintable(actionName))->trigger();
    QCOMPARE(window.boxes.size(), 1);
    QCOMPARE(window.boxes.at(0).kind, QStringLiteral("error"));
    QVERIFY(window.boxes.at(0).text.contains(QStringLiteral("Unable to save notation.")));
    // The detail gives the refused name, and the two checks after it show that the refusal comes
    // before anything is written and leaves the current document alone.
    QVERIFY2(window.boxes.at(0).detail.contains(chosen), qPrintable(window.boxes.at(0).detail));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(window.editor.fileName(), path);
}

void TstNotationEditor::aFileThatFailedToLoadIsNotOverwritten_data()
{
    QTest::addColumn<QString>("file");
    // The same useless bytes are used for each suffix, so that each reader has to report the
    // failure itself.
    QTest::newRow("native") << "broken.kolml";
    QTest::newRow("plain XML") << "broken.xml";
    QTest::newRow("compressed MusicXML") << "broken.mxl";
    QTest::newRow("MIDI") << "broken.mid";
}

void TstNotationEditor::aFileThatFailedToLoadIsNotOverwritten()
{
    QFETCH(QString, file);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    const QByteArray broken = "these bytes are no score of any kind\n";
    QVERIFY(writeBytes(path, broken));
    Window window;
    window.recordBoxes();
    window.open(path);
    // The failed load shows a single warning, and the editor is then left without a file name, as
    // for a new score.
    QCOMPARE(window.boxes.size(), 1);
    QCOMPARE(window.boxes.at(0).kind, QStringLiteral("warning"));
    // With no name kept, Save cannot reach the broken file. This is what protects the user's data,
    // which another program might still be able to read.
    QCOMPARE(window.editor.fileName(), QString());
    QCOMPARE(window.editor.windowTitleText(), QStringLiteral("(Untitled) - Notation editor"));
    // Save asks for a name (cancelled here) instead of writing over the file that failed.
    window.choose(QString());
    window.action("actionSaveXML")->trigger();
    // The one dialog on record is the save dialog: choose() above started a new record, so the
    // open dialog is no longer in it.
    QCOMPARE(TFileChooser::asked().size(), 1);
    QCOMPARE(TFileChooser::asked().at(0).title, QStringLiteral("Save as notation xml file"));
    QCOMPARE(readBytes(path), broken);
}

void TstNotationEditor::aDamagedCompressedFileIsRefused()
{
    // An archive whose compressed document is damaged a few bytes in: the open ends with the
    // zip layer's error instead of reading for ever.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.mxl"));
    // The damaged archive is copied to the temporary folder under a name ending in .mxl, since the
    // suffix picks the reader. The supplied file itself is just read.
    const QByteArray damaged = readBytes(kdTestPath(KD_DAMAGED_DEFLATE_MXL));
    // readBytes gives an empty array for a missing file, and an empty archive would fail for
    // another reason than the one tested.
    QVERIFY(!damaged.isEmpty());
    QVERIFY(writeBytes(path, damaged));
    Window window;
    window.recordBoxes();
    window.open(path);
    QCOMPARE(window.boxes.size(), 1);
    QCOMPARE(window.boxes.at(0).kind, QStringLiteral("warning"));
    // The whole text is compared, with the name of the entry inside the archive and the error
    // number, so the failure must come from unpacking that entry and not from an earlier step.
    QCOMPARE(window.boxes.at(0).text, QStringLiteral("Unable to read compressed MusicXml file score.xml. Zip error -3."));
    QCOMPARE(window.editor.fileName(), QString());
}

void TstNotationEditor::partFilesLieBesideTheChosenName()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("duet.kolml"));
    QVERIFY(fixtureWrite(path, QStringLiteral("native")));
    Window window;
    window.recordBoxes();
    window.open(path);
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // The chosen name is a pattern and not a file: x.mid with the parts Violin and Cello gives
    // x_Violin.mid and x_Cello.mid, and no x.mid.
    window.choose(out + QStringLiteral("/x.mid"));
    window.action("actionSaveAsPartMidis")->trigger();

    const TFileChooser::TAsked asked = TFileChooser::asked().constLast();
    QCOMPARE(asked.title, QStringLiteral("Save as MIDI part files"));
    // The offered name is that of the loaded document with its suffix changed to .mid, in the same
    // folder.
    QCOMPARE(asked.startName, folder.filePath(QStringLiteral("duet.mid")));
    QCOMPARE(asked.filter, QStringLiteral("MIDI files (*.mid *.kar);;All files (*.*)"));
    QVERIFY(window.boxes.isEmpty());
    // entryList sorts by name unless told otherwise, so Cello comes before Violin although it is
    // the second part. Comparing the whole list also rules out extra files.
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList({ "x_Cello.mid", "x_Violin.mid" }));
    // Each holds both parts.
    for (const QString &name : { QStringLiteral("x_Cello.mid"), QStringLiteral("x_Violin.mid") }) {
        TSMF smf;
        QCOMPARE(smf.loadFromFile(out + QLatin1Char('/') + name, -1), QString());
        TMidiPlayParts parts;
        smf.toParts(parts);
        // A part file is not cut down to its own part: x_Cello.mid has the violin as well, so the
        // count is 2 in both files.
        QCOMPARE(parts.size(), 2);
    }
    // Saving part files leaves the current document alone.
    QCOMPARE(window.editor.fileName(), path);
}

void TstNotationEditor::removingABarRenumbersTheList()
{
    Window window;
    auto *insert = window.child<QToolButton>("BarInsert");
    for (int i = 0; i < 3; ++i)
        insert->click();
    auto *numbers = window.child<QComboBox>("BarNumber");
    // One bar at the start and three inserts make four. The numbers are positions and not names,
    // so they close up again after a removal.
    QCOMPARE(comboTexts(numbers), QStringList({ "1", "2", "3", "4" }));
    QCOMPARE(numbers->currentIndex(), 3); // the new bar is selected
    TNotation *score = window.editor.notation();
    // The bar itself is remembered, because numbers cannot show which one was removed. After index
    // 1 is taken out, this bar moves from index 2 to 1.
    TNotationBar *third = score->BarAt(2);
    numbers->setCurrentIndex(1);
    QCOMPARE(window.child<QGroupBox>("BarBox")->title(), QStringLiteral("Bar 2"));
    window.child<QToolButton>("BarRemove")->click();

    QCOMPARE(score->BarCount(), 3);
    QCOMPARE(score->BarAt(1), third);
    QCOMPARE(comboTexts(numbers), QStringList({ "1", "2", "3" }));
    // The selected index is 1 before and after, yet it now means another bar. The controls have to
    // follow the new bar although the number in the list looks the same.
    QCOMPARE(numbers->currentIndex(), 1);
    QCOMPARE(window.child<QGroupBox>("BarBox")->title(), QStringLiteral("Bar 2"));
    // The bar controls act on the bar now at index 1 (bar lines set by hand).
    window.child<QCheckBox>("BarLineTypesAuto")->setChecked(false);
    // The type of a single bar line is chosen by hand in the next step, so the automatic choice is
    // switched off first.
    QVERIFY(!score->barLineTypesAuto);
    window.child<QComboBox>("BarLineType")->setCurrentIndex(1);
    QCOMPARE(third->barLineType, 1);
}

void TstNotationEditor::barSettingsOfTheFirstBarAreTheScores_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("bar");
    // Three settings on two bars give six rows. Bar 0 tests that the score's defaults follow, and
    // bar 1 that they do not.
    for (const char *setting : { "time signature", "beat grouping", "beam grouping" }) {
        QTest::newRow(qPrintable(QStringLiteral("%1 of bar 1").arg(QLatin1String(setting)))) << setting << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1 of bar 2").arg(QLatin1String(setting)))) << setting << 1;
    }
}

void TstNotationEditor::barSettingsOfTheFirstBarAreTheScores()
{
    QFETCH(QString, setting);
    QFETCH(int, bar);
    Window window;
    window.child<QToolButton>("BarInsert")->click(); // bar 2 is selected
    TNotation *score = window.editor.notation();
    // Bar 2 stops following bar 1 when the group is unchecked, and keeps settings of its own.
    auto *copyPrevious = window.child<QGroupBox>("BarCopyPrev");
    // A newly inserted bar copies its settings from the one before. As long as it does, changing
    // bar 1 would change bar 2 as well, and the check on the other bar could not hold.
    QVERIFY(score->BarAt(1)->timeSigCopyPrev);
    QVERIFY(copyPrevious->isChecked());
    copyPrevious->setChecked(false);
    // setChecked() does not send clicked(), which Qt keeps for a click by the user, so the signal
    // is sent by hand with the new state.
    Q_EMIT copyPrevious->clicked(false);
    QVERIFY(!score->BarAt(1)->timeSigCopyPrev);

    window.child<QComboBox>("BarNumber")->setCurrentIndex(bar);
    TNotationBar *chosen = score->BarAt(bar);
    const TNotationBar *other = score->BarAt(1 - bar);
    const int meterBefore = score->defaultMeter;
    const int otherMeter = other->meterCode;
    const QString beatsBefore = score->defaultBeatGrouping;
    const QString beamsBefore = score->defaultBeamGrouping;
    const QString grouping = QStringLiteral("3+2");
    // The value must differ from the present one, or the combo box would report no change. If the
    // score has 3 the test picks 4, otherwise 3.
    int meter = meterBefore == 3 ? 4 : 3;
    if (setting == QLatin1String("time signature")) {
        window.child<QComboBox>("BarTimeSig")->setCurrentIndex(meter);
        QCOMPARE(chosen->meterCode, meter);
    } else {
        // In the grouping rows the meter is not touched, so the value expected for the score's
        // default goes back to the old one.
        meter = meterBefore;
        auto *edit = window.child<QLineEdit>(setting == QLatin1String("beat grouping") ? "BarBeatGrouping"
                                                                                         : "BarBeamGrouping");
        edit->setText(grouping);
        // setText() does not send editingFinished(), which comes with Enter or the loss of focus,
        // so it is sent here to make the editor take the text.
        Q_EMIT edit->editingFinished();
        QCOMPARE(setting == QLatin1String("beat grouping") ? chosen->beatGrouping : chosen->beamGrouping, grouping);
    }
    const bool first = bar == 0;
    // With bar 0 and "time signature" the default becomes the new meter and both groupings stay.
    // With bar 1 none of the three defaults changes, whichever setting was edited.
    QCOMPARE(score->defaultMeter, first ? meter : meterBefore);
    QCOMPARE(score->defaultBeatGrouping, first && setting == QLatin1String("beat grouping") ? grouping : beatsBefore);
    QCOMPARE(score->defaultBeamGrouping, first && setting == QLatin1String("beam grouping") ? grouping : beamsBefore);
    // The other bar, with settings of its own, is left as it was.
    QCOMPARE(other->meterCode, otherMeter);
    QVERIFY(other->beatGrouping != grouping && other->beamGrouping != grouping);
    // Checked again, bar 2 follows bar 1 once more.
    window.child<QComboBox>("BarNumber")->setCurrentIndex(1);
    QVERIFY(!copyPrevious->isChecked());
    copyPrevious->setChecked(true);
    Q_EMIT copyPrevious->clicked(true);
    QVERIFY(score->BarAt(1)->timeSigCopyPrev);
}

void TstNotationEditor::playModeBoxesSetTheirBit_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("bit");
    // Each row pairs a check box's object name with the bit it stands for, so swapped boxes would
    // be found even though each one seems to work by itself.
    QTest::newRow("all") << "PlayModeAll" << int(TNotationPlayModeNS::PlayAll);
    QTest::newRow("part") << "PlayModePart" << int(TNotationPlayModeNS::PlayPart);
    QTest::newRow("bar") << "PlayModeBar" << int(TNotationPlayModeNS::PlayBar);
    QTest::newRow("measure") << "PlayModeMeasure" << int(TNotationPlayModeNS::PlayMeasure);
    QTest::newRow("voice") << "PlayModeVoice" << int(TNotationPlayModeNS::PlayVoice);
    QTest::newRow("event") << "PlayModeEvent" << int(TNotationPlayModeNS::PlayEvent);
    QTest::newRow("note") << "PlayModeNote" << int(TNotationPlayModeNS::PlayNote);
    QTest::newRow("pitch") << "PlayModePitch" << int(TNotationPlayModeNS::PlayPitch);
}

void TstNotationEditor::playModeBoxesSetTheirBit()
{
    QFETCH(QString, box);
    QFETCH(int, bit);
    Window window;
    TNotation *score = window.editor.notation();
    auto *check = window.child<QCheckBox>(qPrintable(box));
    // The boxes show the score's bits when it is loaded.
    for (const int start : { 0, 0xff }) {
        // The value is written straight into the score, which the controls do not notice by
        // themselves; refreshPage() copies it to the boxes. Starting from 0 and from 0xff tests
        // both setting and clearing the bit.
        score->playMode = start;
        window.editor.refreshPage();
        QCOMPARE(check->isChecked(), start != 0);
        // A selection is put in place so that the check below can show that changing the play mode
        // empties it.
        score->selection = TNotationSelection{ 0, 0, 0, 0, 0, 256 };
        check->click();
        // The exclusive or flips the one bit: from 0 it gives the bit alone, and from 0xff all the
        // others without it. A click that touched another bit would give a different number.
        QCOMPARE(score->playMode, start ^ bit);
        QCOMPARE(check->isChecked(), start == 0);
        QCOMPARE(score->selection, TNotationSelection());
        check->click();
        QCOMPARE(score->playMode, start);
    }
}

void TstNotationEditor::playOptionsReachTheScore()
{
    Window window;
    TNotation *score = window.editor.notation();
    window.child<QSpinBox>("PlayCountIn")->setValue(2);
    window.child<QSpinBox>("PlayTempo")->setValue(135);
    auto *metronome = window.child<QCheckBox>("PlayMetronome");
    // Set to the opposite of the score's value, since a check box reports nothing when its state
    // stays the same. The second change goes back, so both directions are tested.
    metronome->setChecked(!score->playMetronome);
    QCOMPARE(score->playCountIn, 2);
    QCOMPARE(score->playTempo, 135);
    QCOMPARE(score->playMetronome, metronome->isChecked());
    metronome->setChecked(!metronome->isChecked());
    QCOMPARE(score->playMetronome, metronome->isChecked());
    // Filling the controls from the score changes nothing in it.
    score->playTempo = 77;
    score->playCountIn = 1;
    // Filling a control sends the same change signals as an edit by the user. The last check makes
    // sure that this does not write another tempo back into the score.
    window.editor.refreshPage();
    QCOMPARE(window.child<QSpinBox>("PlayTempo")->value(), 77);
    QCOMPARE(window.child<QSpinBox>("PlayCountIn")->value(), 1);
    QCOMPARE(score->playTempo, 77);
}

void TstNotationEditor::partSettingsReachEveryMeasure_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");    // spin box value or combo index
    QTest::addColumn<int>("expected"); // what the part and each of its measures hold
    // The first column is the control's object name, which the test also uses to choose the field
    // to read.
    QTest::newRow("group") << "PartGroup" << 3 << 3;
    QTest::newRow("clef octave") << "PartClefOctave" << -1 << -1;
    QTest::newRow("no staff lines") << "PartStaffLines" << 0 << 0;
    QTest::newRow("one staff line") << "PartStaffLines" << 1 << 1;
    // The stem boxes list down at index 1 and up at index 2. The expected value is taken from the
    // enumeration, because an index need not equal the value stored.
    QTest::newRow("voice 1 stems down") << "PartVoice1StemDir" << 1 << int(TNotationStemDirectionNS::StemDown);
    QTest::newRow("voice 2 stems up") << "PartVoice2StemDir" << 2 << int(TNotationStemDirectionNS::StemUp);
    QTest::newRow("voice 3 stems down") << "PartVoice3StemDir" << 1 << int(TNotationStemDirectionNS::StemDown);
    QTest::newRow("voice 4 stems up") << "PartVoice4StemDir" << 2 << int(TNotationStemDirectionNS::StemUp);
}

void TstNotationEditor::partSettingsReachEveryMeasure()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(int, expected);
    Window window;
    for (int i = 0; i < 2; ++i)
        window.child<QToolButton>("BarInsert")->click();
    // Inserted after the bars, so the new part must be given a measure for each of the three bars
    // already there.
    window.child<QToolButton>("PartInsert")->click(); // part 2 is selected
    TNotation *score = window.editor.notation();
    TNotationPart *part = score->Part(1);
    const TNotationPart *other = score->Part(0);
    // Reads the measure field that belongs to the control. For the stem boxes the voice number is
    // the character at position 9 of the name: "PartVoice3StemDir" gives 3, which is index 2 of
    // stemDirs.
    const auto held = [&control](const TNotationMeasure *measure) {
        if (control == QLatin1String("PartGroup"))
            return measure->partGroup;
        if (control == QLatin1String("PartClefOctave"))
            return measure->clefShift;
        if (control == QLatin1String("PartStaffLines"))
            return measure->staffLines;
        return measure->stemDirs[control.mid(9, 1).toInt() - 1];
    };
    // The first measure stands for the whole other part: after the change each of its measures is
    // compared with this value.
    const int otherBefore = held(other->MeasureAt(0));
    // Searched for without child(), which would stop the program when no spin box has this name.
    // Here that just means that the control is a combo box.
    if (auto *spin = window.editor.findChild<QSpinBox *>(control))
        spin->setValue(value);
    else
        window.child<QComboBox>(qPrintable(control))->setCurrentIndex(value);
    if (control == QLatin1String("PartGroup"))
        QCOMPARE(part->partGroup, expected);
    else if (control == QLatin1String("PartClefOctave"))
        QCOMPARE(part->clefShift, expected);
    else if (control == QLatin1String("PartStaffLines"))
        QCOMPARE(part->staffLines, expected);
    // Checked before the loop, which would pass without testing anything if the part had no
    // measures.
    QCOMPARE(part->MeasureCount(), 3);
    for (int m = 0; m < part->MeasureCount(); ++m)
        QCOMPARE(held(part->MeasureAt(m)), expected);
    // The other part is left alone.
    for (int m = 0; m < other->MeasureCount(); ++m)
        QCOMPARE(held(other->MeasureAt(m)), otherBefore);
}

void TstNotationEditor::partControlsWriteThePart()
{
    Window window;
    window.child<QToolButton>("PartInsert")->click();
    TNotation *score = window.editor.notation();
    QCOMPARE(score->PartCount(), 2);
    // A new part becomes the selected one, so the controls used below write to index 1.
    QCOMPARE(window.child<QComboBox>("PartNumber")->currentIndex(), 1);
    TNotationPart *part = score->Part(1);
    QVERIFY(part->editable);

    // Blanks at both ends are dropped, and a backslash followed by n, typed as two characters,
    // becomes a real line break in the name. The field has a single line and could not take the
    // break itself.
    window.child<QLineEdit>("PartName")->setText(QStringLiteral("  Violin\\nI "));
    QCOMPARE(part->partName, QStringLiteral("Violin\nI"));

    auto *clef = window.child<QComboBox>("PartClefType");
    // This choice changes more than the clef: the part also goes to play channel 10 and a staff of
    // one line. Choosing index 1 afterwards must bring back channel 1 and five lines, so nothing
    // of the first choice may remain.
    clef->setCurrentIndex(5);
    QCOMPARE(part->clefType, 5);
    QCOMPARE(part->playChannel, 10);
    QCOMPARE(part->staffLines, 1);
    clef->setCurrentIndex(1);
    QCOMPARE(part->clefType, 1);
    QCOMPARE(part->playChannel, 1);
    QCOMPARE(part->staffLines, 5);
    // The measures hold a clef of their own, so the change has to reach them as well as the part.
    QCOMPARE(part->MeasureAt(0)->clefType, 1);

    auto *key = window.child<QComboBox>("PartKeySig");
    key->setCurrentIndex(4);
    // The list index is not the stored value: index 4 gives keySigValue(3, 0) and index 9 gives
    // keySigValue(2, 1). The second choice also has another second argument, so both halves of the
    // value are tested.
    QCOMPARE(part->KeySigGet(), keySigValue(3, 0));
    key->setCurrentIndex(9);
    QCOMPARE(part->KeySigGet(), keySigValue(2, 1));
    QCOMPARE(score->Part(0)->KeySigGet(), keySigValue(0, 2)); // the other part is untouched

    // Choosing the first part again shows its own settings; the name shows its line break.
    window.child<QComboBox>("PartNumber")->setCurrentIndex(0);
    QCOMPARE(window.child<QLineEdit>("PartName")->text(), QString());
    // The untouched part holds keySigValue(0, 2), which the list shows at index 7. This tests the
    // way from the score to the control, the reverse of the two choices above.
    QCOMPARE(window.child<QComboBox>("PartKeySig")->currentIndex(), 7);
    window.child<QComboBox>("PartNumber")->setCurrentIndex(1);
    // The line break is turned back into the two characters, so showing a name and storing it
    // again leaves it as it was.
    QCOMPARE(window.child<QLineEdit>("PartName")->text(), QStringLiteral("Violin\\nI"));
    QCOMPARE(window.child<QComboBox>("PartKeySig")->currentIndex(), 9);

    window.child<QToolButton>("PartRemove")->click();
    QCOMPARE(score->PartCount(), 1);
    QCOMPARE(comboTexts(window.child<QComboBox>("PartNumber")), QStringList({ "1" }));
    // With one part left, removal is disabled again, as in a new score.
    QVERIFY(!window.child<QToolButton>("PartRemove")->isEnabled());
}

void TstNotationEditor::measureLabelsAreEditedOnAccept_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("above, accepted") << "MeasureLabelsAbove" << 0 << true;
    QTest::newRow("below, accepted") << "MeasureLabelsBelow" << 1 << true;
    QTest::newRow("above, cancelled") << "MeasureLabelsAbove" << 0 << false;
}

void TstNotationEditor::measureLabelsAreEditedOnAccept()
{
    QFETCH(QString, buttonName);
    QFETCH(int, side);
    QFETCH(bool, accepted);
    Window window;
    window.child<QToolButton>("BarInsert")->click(); // the second bar is selected
    // Index 1 is the bar just inserted. Index 0 is looked at in the end, to show that the labels
    // went to the selected measure.
    TNotationMeasure *measure = window.editor.notation()->Part(0)->MeasureAt(1);
    QString title;
    // The button below opens a modal dialog and does not return until it closes. The timer is
    // therefore set first and fires inside the dialog's own event loop, where it can press the
    // buttons. The locals captured by reference are still alive then.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TLabelsEditor *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        dialog->findChild<QToolButton *>(QStringLiteral("LabelInsert"))->click();
        dialog->findChild<QDialogButtonBox *>()->button(accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    window.child<QPushButton>(qPrintable(buttonName))->click();

    // The title is filled in by the timer's function, so this also shows that the function ran and
    // found the labels editor. If it had not, the title would be empty.
    QCOMPARE(title, side == 0 ? QStringLiteral("Labels above") : QStringLiteral("Labels below"));
    // The label is inserted in both cases. After a Cancel the count must still be 0, as the insert
    // was made in the dialog alone.
    QCOMPARE(measure->labels[side].labels.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(measure->labels[side].labels.at(0)->text, QStringLiteral("New label"));
    // With side 0 the other side is 1, and the reverse. The two buttons share a dialog, so a
    // mix-up of the sides would show here.
    QCOMPARE(measure->labels[1 - side].labels.size(), 0);
    QCOMPARE(window.editor.notation()->Part(0)->MeasureAt(0)->labels[side].labels.size(), 0);
}

void TstNotationEditor::transparentMeasureAndBack()
{
    Window window;
    TNotation *score = window.editor.notation();
    score->Part(0)->MeasureAt(0)->backgroundColor = QColor(Qt::yellow);
    // The colour was written straight into the score. Selecting no part and then part 1 again
    // makes the combo box report a change, which fills the measure controls anew.
    window.child<QComboBox>("PartNumber")->setCurrentIndex(-1);
    window.child<QComboBox>("PartNumber")->setCurrentIndex(0);
    auto *transparent = window.child<QCheckBox>("MeasureTransparent");
    auto *colour = window.child<QToolButton>("MeasureColour");
    QVERIFY(!transparent->isChecked());
    // The button carries its colour twice, as a property for the code and in the style sheet for
    // the eye, and the two must agree.
    QCOMPARE(colour->property("KoldarBG").toString(), QStringLiteral("#ffff00"));
    QCOMPARE(colour->styleSheet(), QStringLiteral("background-color: #ffff00;"));
    transparent->click();
    // Transparency is stored as an alpha of 0 in the background colour itself; there is no
    // separate flag to check.
    QCOMPARE(score->Part(0)->MeasureAt(0)->backgroundColor.alpha(), 0);
    transparent->click();
    // The second click has to bring back the yellow and not some default, so the box can be tried
    // without losing the colour.
    QCOMPARE(score->Part(0)->MeasureAt(0)->backgroundColor, QColor(Qt::yellow));
}

// The score setting each option check box stands for.
using ScoreFlag = bool (*)(const TNotationScore &);
// One table serves both the data rows and the test. The name is the check box's object name and
// also the row's name, and the function reads the matching setting. A new option is covered by
// adding a line here.
const QList<QPair<const char *, ScoreFlag>> &scoreFlags()
{
    // Built at the first call and kept until the program ends, so references to its entries, and
    // the names used for the rows, stay valid.
    static const QList<QPair<const char *, ScoreFlag>> flags{
        { "AllowDelete", [](const TNotationScore &s) { return s.EditOption(TNotationEditOptionNS::AllowDelete); } },
        { "AllowInsert", [](const TNotationScore &s) { return s.EditOption(TNotationEditOptionNS::AllowInsert); } },
        { "AllowTupletsDotted", [](const TNotationScore &s) { return s.EditOption(TNotationEditOptionNS::AllowTupletsDotted); } },
        { "AllowTupletsMixed", [](const TNotationScore &s) { return s.EditOption(TNotationEditOptionNS::AllowTupletsMixed); } },
        { "CheckBarLength", [](const TNotationScore &s) { return s.EditOption(TNotationEditOptionNS::CheckBarLength); } },
        { "FillEmptyWithRests", [](const TNotationScore &s) { return s.EditOption(TNotationEditOptionNS::FillEmptyWithRests); } },
        { "BarLineTypesAuto", [](const TNotationScore &s) { return s.barLineTypesAuto; } },
        { "BarRestsDraw", [](const TNotationScore &s) { return s.barRestsDraw; } },
        { "ClefDraw", [](const TNotationScore &s) { return s.clefDraw; } },
        { "KeySigDraw", [](const TNotationScore &s) { return s.keySigDraw; } },
        { "PartNamesDraw", [](const TNotationScore &s) { return s.partNamesDraw; } },
        { "SystemLineDraw", [](const TNotationScore &s) { return s.systemLineDraw; } },
        { "TimeSigDraw", [](const TNotationScore &s) { return s.timeSigDraw; } },
        { "SnapToEvents", [](const TNotationScore &s) { return s.snapToEvents; } },
        { "ShowAllAccidentals", [](const TNotationScore &s) { return s.showAllAccidentals; } },
        { "SpaceLastEvent", [](const TNotationScore &s) { return s.spaceLastEvent; } },
    };
    return flags;
}

void TstNotationEditor::scoreOptionsReachTheScore_data()
{
    // The row passes an index into the table instead of the function itself; the test looks up
    // both the name and the reader with it.
    QTest::addColumn<int>("flag");
    for (int i = 0; i < scoreFlags().size(); ++i)
        QTest::newRow(scoreFlags().at(i).first) << i;
}

void TstNotationEditor::scoreOptionsReachTheScore()
{
    QFETCH(int, flag);
    const auto &[name, read] = scoreFlags().at(flag);
    Window window;
    const TNotation *score = window.editor.notation();
    auto *box = window.child<QCheckBox>(name);
    // The box shows the score's setting, and each click changes that setting alone.
    QCOMPARE(box->isChecked(), read(*score));
    // The state of each option before the first click, in table order. The test changes the entry
    // of its own option after each click, so the list is always what the score should hold.
    QList<bool> others;
    for (const auto &entry : scoreFlags())
        others.append(entry.second(*score));
    // Two clicks switch the option over and back, so both directions are tested whatever the
    // default is.
    for (int click = 0; click < 2; ++click) {
        box->click();
        QCOMPARE(read(*score), box->isChecked());
        others[flag] = box->isChecked();
        for (int i = 0; i < scoreFlags().size(); ++i)
            QCOMPARE(scoreFlags().at(i).second(*score), others.at(i));
    }
}

void TstNotationEditor::mouseModeSetsPaletteAndPrompt_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withPart");
    QTest::addColumn<bool>("palette");
    QTest::addColumn<bool>("prompt");
    // Modes 3 and 4 show the palette and the prompt, with or without a part. Modes 5 and 10 never
    // show the palette, and their prompt depends on a selected part. In modes 0 and 12 both stay
    // off even with a part.
    QTest::newRow("notate single notes") << 3 << true << true << true;
    QTest::newRow("notate") << 4 << false << true << true;
    QTest::newRow("bar lines with a part") << 5 << true << false << true;
    QTest::newRow("bar lines without a part") << 5 << false << false << false;
    QTest::newRow("select to play with a part") << 10 << true << false << true;
    QTest::newRow("select to play without a part") << 10 << false << false << false;
    QTest::newRow("nothing") << 0 << true << false << false;
    QTest::newRow("select to clear") << 12 << true << false << false;
}

void TstNotationEditor::mouseModeSetsPaletteAndPrompt()
{
    QFETCH(int, mode);
    QFETCH(bool, withPart);
    QFETCH(bool, palette);
    QFETCH(bool, prompt);
    Window window;
    if (!withPart)
        window.child<QComboBox>("PartNumber")->setCurrentIndex(-1);
    // The index in this list is the mode number itself, which the comparison with score->mouseMode
    // below relies on. Inserting an entry in the middle would shift the modes after it.
    auto *modes = window.child<QComboBox>("MouseMode");
    modes->setCurrentIndex(mode == 0 ? 1 : 0); // from another mode, so that the change is reported
    modes->setCurrentIndex(mode);
    const TNotation *score = window.editor.notation();
    QCOMPARE(score->mouseMode, mode);
    // isHidden() asks whether the palette itself was hidden. The window is never shown in this
    // test, so isVisible() would be false in each row and could not tell the cases apart.
    QCOMPARE(!window.child<QWidget>("NotePalette")->isHidden(), palette);
    QCOMPARE(score->prompt->active, prompt);
}

QTEST_MAIN(TstNotationEditor)
#include "tst_notation_editor.moc"
