/*
 * Tests the dialog in which a teacher picks a starting note on a staff: its appearance, when it
 * agrees to close, and what getStartNote() leaves with its caller. range() builds the limits the
 * note is checked against, and clickUntil() picks a note through real mouse events on the staff.
 * getStartNote() blocks while the dialog is open, so its test acts from a timer started
 * beforehand. The simulated dpi, the settings reader and the help switch are shared by the whole
 * process, and cleanup() resets them after each case.
 */
#include "content/music/start_note_range.h"
#include "core/drill_settings.h"
#include "message_box_catcher.h"
#include "notation/widget/notation_widget.h"
#include "topics/level_editor/level_editor.h"
#include "topics/level_editor/select_note_widget.h"
#include "topics/level_start_note/frm_input_start_note.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace TNoteNameNS;

namespace {

// Follows each refusal of a note that is on the staff; the message for an empty staff does without
// it.
const QString Suffix = QStringLiteral("\nPlease select a different starting note.");

// C4 to C6, the content reaching the given semitones above the start.
TStartNoteRange range(const TPitch &start, int semitonesUp = 0, bool fixedStart = true)
{
    TStartNoteRange r;
    r.bottom = pitchC4;
    r.top = pitchC6;
    r.rangeType = 3;
    r.fixedStart = fixedStart;
    r.startNote = start;
    // With 0 semitones the content does not reach upwards and only the limits C4 and C6 count.
    // With 4, a start on A5 is refused: A5 is MIDI note 81, and 81 + 4 = 85 lies above C6 at 84.
    r.up = semitonesUp > 0;
    r.semitones = semitonesUp;
    return r;
}

TSelectNoteWidget *selector(const QWidget *dialog)
{
    return dialog->findChild<TSelectNoteWidget *>(QStringLiteral("selectNote"));
}

// The teacher clicks the staff, as the notation widget sees it.
void clickStaff(TSelectNoteWidget *widget, QPoint at)
{
    // The events go to the inner widget, and the point is in its coordinates.
    QWidget *inner = widget->notation()->InnerWidget();
    // The pointer moves to the spot before the button goes down. The release names the left button
    // but lists none as still held, as Qt reports a real click.
    QMouseEvent move(QEvent::MouseMove, at, inner->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, inner->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, inner->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(inner, &release);
}

// Clicks down the middle of the staff until the note on it satisfies the test.
bool clickUntil(TSelectNoteWidget *widget, const std::function<bool(const TPitch &)> &wanted)
{
    // Trying a click every two pixels from the top spares the test from knowing where the staff
    // lines lie. It stops at the first note that fits and returns false if none does.
    QWidget *inner = widget->notation()->InnerWidget();
    for (int y = 0; y < inner->height(); y += 2) {
        clickStaff(widget, QPoint(inner->width() / 2, y));
        if (wanted(widget->currentPitch()))
            return true;
    }
    return false;
}

// setReader() is given a plain function, which cannot capture anything, so the form test passes
// its choice through this variable.
bool helpShown = true;

TDrillSettings helpSetting()
{
    TDrillSettings settings;
    settings.showHelp = helpShown;
    return settings;
}

// Serves as the dialog's parent; the overrides are empty because nothing here shows or saves a
// level.
class TPlainEditor : public TLevelEditor
{
public:
    using TLevelEditor::TLevelEditor;

    void retranslateUi() override {}
    void showLevel() override {}
    void saveLevel() override {}
};

} // namespace

class TstFrmInputStartNote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void form_data();
    void form();
    void closing_data();
    void closing();
    void getStartNote_data();
    void getStartNote();
};

// Qt Test calls this after every data row, also a failed one, so no setting leaks into the next
// case.
void TstFrmInputStartNote::cleanup()
{
    setSimulatedDpi(0);
    TDrillSettings::setReader(nullptr);
    helpShown = true;
}

void TstFrmInputStartNote::form_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QSize>("staffMinimum");

    QTest::newRow("scale 1, help") << 0 << true << QSize(200, 300);
    // 144 dpi is 1.5 times the usual 96, so the minimum size of 200 by 300 grows to 300 by 450. A
    // simulated dpi of 0 gives scale 1.
    QTest::newRow("scale 1.5, no help") << 144 << false << QSize(300, 450);
}

void TstFrmInputStartNote::form()
{
    QFETCH(int, dpi);
    QFETCH(bool, help);
    QFETCH(QSize, staffMinimum);

    // The dpi and the reader are set before the dialog is built, so that it is created under them.
    setSimulatedDpi(dpi);
    helpShown = help;
    TDrillSettings::setReader(&helpSetting);
    TfrmInputStartNote dialog(range(TPitch()), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    auto *caption = dialog.findChild<QLabel *>(QStringLiteral("windowCaption"));
    QCOMPARE(caption->text(), QStringLiteral("Starting Note"));
    // The dialog is never shown here, so isVisible() would be false for any child; isHidden()
    // tells whether the button itself was hidden.
    QCOMPARE(dialog.findChild<QToolButton *>(QStringLiteral("btnHelp"))->isHidden(), !help);
    QCOMPARE(selector(&dialog)->title(), QString());
    QCOMPARE(selector(&dialog)->minimumSize(), staffMinimum);
    QVERIFY(selector(&dialog)->autoColor());

    // A language change keeps the caption and the untitled staff.
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(&dialog, &languageChange);
    QCOMPARE(caption->text(), QStringLiteral("Starting Note"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(selector(&dialog)->title(), QString());
}

// The notes lie just outside the limits: D6 is two semitones above C6 and B3 one below C4. A5 is
// within them and fails only because of the content above it.
void TstFrmInputStartNote::closing_data()
{
    QTest::addColumn<TPitch>("start");
    QTest::addColumn<int>("semitonesUp");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("message"); // empty: the close is accepted

    QTest::newRow("empty staff") << TPitch() << 0 << false << QStringLiteral("You must select a starting note!");
    QTest::newRow("above the range") << TPitch(nnD, 6) << 0 << false
                                     << QStringLiteral("Your starting note is too HIGH - it's out of range.") + Suffix;
    QTest::newRow("below the range") << TPitch(nnB, 3) << 0 << false
                                     << QStringLiteral("Your starting note is too LOW - it's out of range.") + Suffix;
    QTest::newRow("content does not fit")
        << TPitch(nnA, 5) << 4 << false
        << QStringLiteral("Your starting note is too HIGH - the questions that you've selected won't fit.") + Suffix;
    QTest::newRow("valid note") << TPitch(nnE, 4) << 0 << false << QString();
    QTest::newRow("Escape on a valid note") << TPitch(nnE, 4) << 0 << true << QString();
}

// Closing checks the note on the staff: a refused note is named in a warning and the
// dialog stays open; Escape never closes it.
void TstFrmInputStartNote::closing()
{
    QFETCH(TPitch, start);
    QFETCH(int, semitonesUp);
    QFETCH(bool, escape);
    QFETCH(QString, message);

    TfrmInputStartNote dialog(range(start, semitonesUp), nullptr);
    QCOMPARE(selector(&dialog)->currentPitch(), start);
    // A note that would be refused is red as soon as the dialog opens. An empty staff has no note
    // to colour.
    if (!start.isNone())
        QCOMPARE(selector(&dialog)->noteColor(), message.isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    TMessageBoxCatcher boxes;
    if (escape) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that has not finished, so this shows that Escape
        // left it unchanged.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(boxes.texts.isEmpty());
        return;
    }
    // close() returns whether the dialog let itself be closed. When it did, the result has to be
    // Accepted and no warning may have appeared.
    const bool closed = dialog.close();
    QCOMPARE(closed, message.isEmpty());
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    QCOMPARE(dialog.result(), int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
}

// If the window ends without a pick, the answer is true only for a note that is already there and
// fixed. A random start or an empty staff gives false.
void TstFrmInputStartNote::getStartNote_data()
{
    QTest::addColumn<TPitch>("start");
    QTest::addColumn<bool>("fixedStart");
    QTest::addColumn<bool>("pick"); // false: the window ends without the teacher closing it
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("refusals");

    QTest::newRow("note picked on an empty staff") << TPitch() << true << true << true << 1;
    QTest::newRow("out-of-range note replaced") << TPitch(nnD, 6) << true << true << true << 1;
    QTest::newRow("valid note replaced") << TPitch(nnE, 4) << false << true << true << 0;
    QTest::newRow("ended, fixed note kept") << TPitch(nnE, 4) << true << false << true << 0;
    QTest::newRow("ended, no note") << TPitch() << true << false << false << 0;
    QTest::newRow("ended, random start") << TPitch(nnE, 4) << false << false << false << 0;
}

// The dialog runs modally over the editor. The teacher first tries to close it as it
// opened, which a missing or refused note prevents, then picks G4 to C5 on the staff and
// closes it; or the window ends without being accepted.
void TstFrmInputStartNote::getStartNote()
{
    QFETCH(TPitch, start);
    QFETCH(bool, fixedStart);
    QFETCH(bool, pick);
    QFETCH(bool, expected);
    QFETCH(int, refusals);

    TPlainEditor editor;
    TStartNoteRange chosen = range(start, 0, fixedStart);
    const TStartNoteRange before = chosen;
    TMessageBoxCatcher boxes;
    TPitch picked;
    bool ran = false;
    // The steps are in a lambda without a return value because QVERIFY leaves by a plain return. A
    // failure in here does not stop the test method itself.
    const auto teacher = [&](TfrmInputStartNote *dialog) {
        ran = true;
        QVERIFY(dialog->isModal());
        // reject() ends the dialog without the check of the note, so no warning is expected, even
        // on an empty staff.
        if (!pick) {
            dialog->reject();
            return;
        }
        // This attempt causes the single warning that the test counts later.
        if (refusals > 0)
            QVERIFY(!dialog->close());
        // MIDI notes 67 to 72 are G4 to C5, well within the limits, so the next close has to
        // succeed.
        QVERIFY(clickUntil(selector(dialog), [](const TPitch &p) { return p.midiNote() >= 67 && p.midiNote() <= 72; }));
        picked = selector(dialog)->currentPitch();
        QVERIFY(dialog->close());
    };
    // Started before getStartNote() because that call does not return until the dialog ends; the
    // timer fires in the dialog's own event loop.
    QTimer::singleShot(0, &editor, [&] {
        auto *dialog = editor.findChild<TfrmInputStartNote *>();
        if (!dialog)
            return;
        if (QTest::qWaitForWindowExposed(dialog))
            teacher(dialog);
        // A failed step leaves no dialog waiting.
        if (dialog->isVisible())
            dialog->done(-1);
    });

    QCOMPARE(::getStartNote(chosen, &editor), expected);
    // Catches the case in which the callback found no dialog or its window never appeared, so that
    // none of the steps ran.
    QVERIFY(ran);
    QCOMPARE(boxes.texts.size(), refusals);
    if (pick) {
        QVERIFY(!picked.isNone());
        // The caller's range takes the new note only after a pick; otherwise it keeps the one it
        // had. The fixed flag is left alone in both cases.
        QCOMPARE(chosen.startNote, picked);
    } else {
        QCOMPARE(chosen.startNote, before.startNote);
    }
    QCOMPARE(chosen.fixedStart, before.fixedStart);
    // The dialog is deleted once the event loop comes round.
    QVERIFY(editor.findChild<TfrmInputStartNote *>());
    // No event loop runs at this point, so the pending deletion has to be delivered by hand before
    // the dialog can be expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor.findChild<TfrmInputStartNote *>());
}

QTEST_MAIN(TstFrmInputStartNote)
#include "tst_frm_input_start_note.moc"
