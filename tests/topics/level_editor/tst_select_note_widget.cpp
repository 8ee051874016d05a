/*
 * Tests TSelectNoteWidget, which lets the user enter a start note on a small staff and checks it
 * against a range, with buttons for clef and accidental. Mouse events go straight to the inner
 * widget of the notation, and clickUntil() tries heights down the staff until the entered pitch
 * satisfies a condition. Tests create their own widget on the stack and share only the colour
 * table built once at the start. Those that click first show the widget and wait for its window.
 * The last test draws the staff and compares it with a stored picture.
 */
#include "reference_picture.h"

#include "content/music/clef_type.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "test_paths.h"
#include "topics/level_editor/select_note_widget.h"
#include "widget/controls/button_group.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace TNoteNameNS;

namespace {

// The order is bottom, top, start. The start note may lie outside the bounds or be nnNone; nothing
// is checked here, and several tests depend on that.
TStartNoteRange range(TPitch bottom, TPitch top, TPitch start)
{
    TStartNoteRange r;
    r.bottom = bottom;
    r.top = top;
    r.startNote = start;
    return r;
}

QPushButton *clefButton(TSelectNoteWidget &widget)
{
    return widget.findChild<QPushButton *>(QStringLiteral("btnClef"));
}

QToolButton *toolButton(TSelectNoteWidget &widget, const char *name)
{
    // The name must be the object name set in the widget; callers use the result without a null
    // check.
    return widget.findChild<QToolButton *>(QString::fromLatin1(name));
}

// The user points at the staff and clicks there, as the notation widget sees it.
void clickStaff(TSelectNoteWidget &widget, QPoint at)
{
    QWidget *inner = widget.notation()->InnerWidget();
    // The three events carry the button states of a real click: none while moving, left pressed
    // and held, then left released with nothing held.
    QMouseEvent move(QEvent::MouseMove, at, inner->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the event can live on the stack and the pitch can
    // be read right after the last one.
    QApplication::sendEvent(inner, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, inner->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, inner->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(inner, &release);
}

// Clicks down the middle of the staff until the entered note satisfies the test; false
// when no place does.
bool clickUntil(TSelectNoteWidget &widget, const std::function<bool(const TPitch &)> &wanted)
{
    QWidget *inner = widget.notation()->InnerWidget();
    // Tries every second pixel from the top. The inner widget needs a real height, otherwise the
    // loop never runs and the result is false.
    for (int y = 0; y < inner->height(); y += 2) {
        clickStaff(widget, QPoint(inner->width() / 2, y));
        // Each click may replace the note, so on success the widget is left holding the matching
        // one, and on failure whatever the last click entered.
        if (wanted(widget.currentPitch()))
            return true;
    }
    return false;
}

} // namespace

class TstSelectNoteWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsWithAnEmptyBar();
    void noStartNoteShowsAnEmptyBar();
    void startNoteSetsTheAccidental_data();
    void startNoteSetsTheAccidental();
    void accidentalButtonsSetTheNextNote_data();
    void accidentalButtonsSetTheNextNote();
    void automaticClef_data();
    void automaticClef();
    void clefButtonFollowsTheRange_data();
    void clefButtonFollowsTheRange();
    void clefButtonSwitches_data();
    void clefButtonSwitches();
    void rangeBoundsChangeOnlyWithTheirNote();
    void outOfRangeNoteTurnsRedUntilAGoodOneIsClicked();
    void chordEntrySwitchesModeAndOptions();
    void mobileStyle();
    void outOfRangePicture();
};

void TstSelectNoteWidget::initTestCase()
{
    // Qt Test calls this once before the first test, so the table exists before any widget is
    // created.
    TSkinning::buildColorTable(2);
}

void TstSelectNoteWidget::startsWithAnEmptyBar()
{
    TSelectNoteWidget widget;
    QCOMPARE(widget.title(), QStringLiteral("Note"));
    QVERIFY(widget.allowClefChange());
    QVERIFY(!widget.autoColor());
    QVERIFY(!widget.allowChords());
    QVERIFY(!widget.mobileStyle());
    TNotation *staff = widget.notation();
    QCOMPARE(staff->PartCount(), 1);
    QVERIFY(staff->Part(0)->editable);
    QCOMPARE(staff->Part(0)->MeasureCount(), 1);
    QCOMPARE(staff->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QCOMPARE(staff->editOptions, int(TNotationEditOptionNS::CheckBarLength));
    QVERIFY(!staff->timeSigDraw);
    QVERIFY(!staff->barRestsDraw);
    QCOMPARE(staff->prompt->duration, 1);
    const TPitch pitch = widget.currentPitch();
    // An empty bar is reported as a pitch without a name in octave 0, not as an error.
    QCOMPARE(pitch.noteName, nnNone);
    QCOMPARE(pitch.octave, 0);
}

void TstSelectNoteWidget::noStartNoteShowsAnEmptyBar()
{
    TSelectNoteWidget widget;
    // A sharp note goes in first, so that the second call has a note and an accidental to clear.
    widget.setNote(range(pitchC4, pitchC6, TPitch(nnCsh, 5)), TClefTypeNS::ctTreble);
    QCOMPARE(widget.currentPitch(), TPitch(nnCsh, 5));
    widget.setNote(range(pitchC4, pitchC6, TPitch(nnNone, 0)), TClefTypeNS::ctTreble);
    // Without a start note the accidental falls back to natural, which has code 0.
    QVERIFY(toolButton(widget, "btnNatural")->isChecked());
    QCOMPARE(widget.accidentalCode(), 0);
    QCOMPARE(widget.notation()->Part(0)->MeasureCount(), 1);
    const TPitch pitch = widget.currentPitch();
    QCOMPARE(pitch.noteName, nnNone);
    QCOMPARE(pitch.octave, 0);
}

void TstSelectNoteWidget::startNoteSetsTheAccidental_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<QString>("checkedButton");
    QTest::addColumn<int>("code");

    QTest::newRow("natural") << int(nnE) << "btnNatural" << 0;
    QTest::newRow("flat") << int(nnBfl) << "btnFlat" << 2;
    QTest::newRow("sharp") << int(nnFsh) << "btnSharp" << 4;
    // The two double accidentals have codes, 1 and 5, but no button, so all three buttons must be
    // unchecked.
    QTest::newRow("double flat: no button") << int(nnDflfl) << QString() << 1;
    QTest::newRow("double sharp: no button") << int(nnCshsh) << QString() << 5;
}

void TstSelectNoteWidget::startNoteSetsTheAccidental()
{
    QFETCH(int, noteName);
    QFETCH(QString, checkedButton);
    QFETCH(int, code);

    TSelectNoteWidget widget;
    widget.resize(200, 260);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const TPitch start(TNoteName(noteName), 5);
    widget.setNote(range(pitchC4, pitchC6, start), TClefTypeNS::ctTreble);
    QCOMPARE(widget.currentPitch(), start);
    QCOMPARE(widget.notation()->Part(0)->MeasureAt(0)->VoiceAt(0)->Event(0)->duration, 1);
    // For the double accidentals checkedButton is empty and matches none of the names, so each
    // button is expected to be off.
    for (const char *name : {"btnFlat", "btnNatural", "btnSharp"})
        QCOMPARE(toolButton(widget, name)->isChecked(), checkedButton == QLatin1String(name));
    QCOMPARE(widget.accidentalCode(), code);

    // The next note the user enters takes that accidental.
    QVERIFY(clickUntil(widget, [](const TPitch &p) { return !p.isNone(); }));
    // Converts between two numberings. noteNameAccidental() counts flat as 1, natural as 2 and
    // sharp as 3, while the widget's code is one higher, except that natural is 0. Flat gives 2 -
    // 1 = 1 and sharp 4 - 1 = 3; natural needs its own case because 0 - 1 would be wrong.
    QCOMPARE(noteNameAccidental(widget.currentPitch().noteName), code == 0 ? 2 : code - 1);
}

void TstSelectNoteWidget::accidentalButtonsSetTheNextNote_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("accidental");

    // The second column is the widget's code, the third the accidental number of the entered note,
    // so flat is 2 in one and 1 in the other.
    QTest::newRow("flat") << "btnFlat" << 2 << 1;
    QTest::newRow("natural") << "btnNatural" << 0 << 2;
    QTest::newRow("sharp") << "btnSharp" << 4 << 3;
}

void TstSelectNoteWidget::accidentalButtonsSetTheNextNote()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(int, accidental);

    TSelectNoteWidget widget;
    widget.resize(200, 260);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // A double sharp checks none of the buttons, so whichever one the row clicks has to change the
    // state.
    widget.setNote(range(pitchC4, pitchC6, TPitch(nnCshsh, 5)), TClefTypeNS::ctTreble);
    QTest::mouseClick(toolButton(widget, qPrintable(button)), Qt::LeftButton);
    // The ids in the button group are the accidental codes themselves.
    QCOMPARE(widget.accidentalGroup()->checkedId(), code);
    QCOMPARE(widget.accidentalCode(), code);
    // The start note is excluded because it stays on the staff when a click enters nothing, and it
    // would then pass for a new note.
    QVERIFY(clickUntil(widget, [](const TPitch &p) { return p.noteName != nnCshsh && !p.isNone(); }));
    QCOMPARE(noteNameAccidental(widget.currentPitch().noteName), accidental);
}

void TstSelectNoteWidget::automaticClef_data()
{
    QTest::addColumn<TPitch>("bottom");
    QTest::addColumn<TPitch>("top");
    QTest::addColumn<TPitch>("start");
    // In the rows below 4 leaves the choice to the widget, while 0 is treble and 1 is bass.
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("clef");

    QTest::newRow("C4-C6 from C5: treble") << pitchC4 << pitchC6 << pitchC5 << 4 << 0;
    QTest::newRow("C3-B4: bass") << TPitch(nnC, 3) << TPitch(nnB, 4) << TPitch(nnG, 4) << 4 << 1;
    // The range reaches C6 as in the first row, but the start note A4 turns the choice to bass, so
    // the start note counts as well as the bounds.
    QTest::newRow("G4-C6 from A4: bass") << TPitch(nnG, 4) << pitchC6 << TPitch(nnA, 4) << 4 << 1;
    QTest::newRow("C5-C7: treble") << pitchC5 << TPitch(nnC, 7) << TPitch(nnE, 5) << 4 << 0;
    QTest::newRow("no start note, wide range: treble") << pitchC4 << pitchC6 << TPitch(nnNone, 0) << 4 << 0;
    // Same pitches as the C5-C7 row, which chose treble on its own; passing 1 overrides that with
    // bass.
    QTest::newRow("given clef wins") << pitchC5 << TPitch(nnC, 7) << TPitch(nnE, 5) << 1 << 1;
}

void TstSelectNoteWidget::automaticClef()
{
    QFETCH(TPitch, bottom);
    QFETCH(TPitch, top);
    QFETCH(TPitch, start);
    QFETCH(int, given);
    QFETCH(int, clef);

    TSelectNoteWidget widget;
    widget.setNote(range(bottom, top, start), given);
    QCOMPARE(widget.clef(), clef);
    // The clef must also have reached the measure that is drawn, not only the widget's own value.
    QCOMPARE(widget.notation()->Part(0)->MeasureAt(0)->clefType, clef);
}

void TstSelectNoteWidget::clefButtonFollowsTheRange_data()
{
    QTest::addColumn<TPitch>("bottom");
    QTest::addColumn<TPitch>("top");
    QTest::addColumn<bool>("enabled");

    // C4-C6 extends to both sides of C5, so either clef is of use and the button stays enabled.
    // The other two ranges lie on one side only and disable it.
    QTest::newRow("C4-C6") << pitchC4 << pitchC6 << true;
    QTest::newRow("C5-C7") << pitchC5 << TPitch(nnC, 7) << false;
    QTest::newRow("C3-B4") << TPitch(nnC, 3) << TPitch(nnB, 4) << false;
}

void TstSelectNoteWidget::clefButtonFollowsTheRange()
{
    QFETCH(TPitch, bottom);
    QFETCH(TPitch, top);
    QFETCH(bool, enabled);

    TSelectNoteWidget widget;
    widget.setNote(range(bottom, top, bottom), TClefTypeNS::ctNone);
    QVERIFY(clefButton(widget)->isEnabled()); // untouched without automatic colouring
    // Switching automatic colouring on evaluates the present range at once; no new setNote() call
    // is needed.
    widget.setAutoColor(true);
    QCOMPARE(clefButton(widget)->isEnabled(), enabled);

    // Allowing clef changes controls whether the button is hidden, separately from the enabled
    // state tested above.
    widget.setAllowClefChange(false);
    QVERIFY(clefButton(widget)->isHidden());
    widget.setAllowClefChange(true);
    QVERIFY(!clefButton(widget)->isHidden());
}

void TstSelectNoteWidget::clefButtonSwitches_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("treble to bass") << int(TClefTypeNS::ctTreble) << int(TClefTypeNS::ctBass);
    QTest::newRow("bass to treble") << int(TClefTypeNS::ctBass) << int(TClefTypeNS::ctTreble);
    // The button does not return to alto or cycle through the clefs: bass goes to treble, and both
    // treble and alto go to bass.
    QTest::newRow("alto to bass") << int(TClefTypeNS::ctAlto) << int(TClefTypeNS::ctBass);
}

void TstSelectNoteWidget::clefButtonSwitches()
{
    QFETCH(int, from);
    QFETCH(int, to);

    TSelectNoteWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setNote(range(pitchC4, pitchC6, pitchC5), from);
    // Taken before the click, to show that changing the clef leaves the number of staff lines
    // alone.
    const int lines = widget.notation()->Part(0)->staffLines;
    QTest::mouseClick(clefButton(widget), Qt::LeftButton);
    QCOMPARE(widget.clef(), to);
    QCOMPARE(widget.notation()->Part(0)->MeasureAt(0)->clefType, to);
    QCOMPARE(widget.notation()->Part(0)->staffLines, lines);
    // The note keeps its pitch under the new clef; it is not read anew from its place on the
    // staff.
    QCOMPARE(widget.currentPitch(), pitchC5);
}

void TstSelectNoteWidget::rangeBoundsChangeOnlyWithTheirNote()
{
    TSelectNoteWidget widget;
    widget.setNote(range(pitchC4, pitchC6, pitchC5), TClefTypeNS::ctTreble);
    // This pitch differs from the present top only in its courtesy flag. The setter treats it as
    // the same note and keeps the old value, so the flag stays false.
    widget.setRangeTop(TPitch(nnC, 6, true));
    QVERIFY(!widget.range().top.courtesyAcc);
    widget.setRangeBottom(TPitch(nnC, 4, true));
    QVERIFY(!widget.range().bottom.courtesyAcc);

    widget.setAutoColor(true);
    QCOMPARE(widget.noteColor(), QColor(Qt::black));
    // D5 is a different note from C4, so this time the whole pitch is stored, including its
    // courtesy flag.
    widget.setRangeBottom(TPitch(nnD, 5, true));
    QCOMPARE(widget.range().bottom, TPitch(nnD, 5, true));
    QCOMPARE(widget.noteColor(), QColor(Qt::red)); // C5 now lies below the range
    // The new top is accepted although B4 lies below the bottom D5 set just before.
    widget.setRangeTop(TPitch(nnB, 4));
    QCOMPARE(widget.range().top, TPitch(nnB, 4));
    QVERIFY(!clefButton(widget)->isEnabled());
}

void TstSelectNoteWidget::outOfRangeNoteTurnsRedUntilAGoodOneIsClicked()
{
    TSelectNoteWidget widget;
    widget.resize(200, 260);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setAutoColor(true);
    // C6 lies above the range C5 to G5, so the note is red and a text is shown before anything is
    // clicked.
    widget.setNote(range(TPitch(nnC, 5), TPitch(nnG, 5), TPitch(nnC, 6)), TClefTypeNS::ctTreble);
    QCOMPARE(widget.noteColor(), QColor(Qt::red));
    QVERIFY(!widget.startNoteText().isEmpty());

    QSignalSpy clicked(&widget, &TSelectNoteWidget::noteClicked);
    // Here MIDI number 60 is C5 and 67 is G5, the two bounds of the range. An empty pitch is ruled
    // out first so that it cannot pass for a note outside.
    const auto outside = [](const TPitch &p) { return !p.isNone() && (p.midiNote() < 60 || p.midiNote() > 67); };
    // A click outside comes first, to show that red is worked out for clicked notes too and not
    // only for the start note passed in.
    QVERIFY(clickUntil(widget, outside));
    QCOMPARE(widget.noteColor(), QColor(Qt::red));
    QVERIFY(!widget.startNoteText().isEmpty());

    const auto inside = [](const TPitch &p) { return p.midiNote() >= 60 && p.midiNote() <= 67; };
    QVERIFY(clickUntil(widget, inside));
    QCOMPARE(widget.noteColor(), QColor(Qt::black));
    QCOMPARE(widget.startNoteText(), QString());
    QVERIFY(!clicked.isEmpty());
    // clickUntil() may click many times, so only the last signal belongs to the note now on the
    // staff; it carries the note name and then the octave.
    const QList<QVariant> last = clicked.last();
    QCOMPARE(last.at(0).value<TNoteName>(), widget.currentPitch().noteName);
    QCOMPARE(last.at(1).toInt(), widget.currentPitch().octave);
    // A clicked note becomes the start note of the stored range, so range() returns the user's
    // choice.
    QCOMPARE(widget.range().startNote, widget.currentPitch());
}

void TstSelectNoteWidget::chordEntrySwitchesModeAndOptions()
{
    TSelectNoteWidget widget;
    widget.setAllowChords(true);
    QVERIFY(widget.allowChords());
    // Allowing chords changes the mouse mode and two edit options together, and switching it off
    // must take all three back.
    QCOMPARE(widget.notation()->mouseMode, int(TNotationMouseModeNS::EditingChords));
    QVERIFY(widget.notation()->EditOption(TNotationEditOptionNS::AllowDelete));
    QVERIFY(widget.notation()->EditOption(TNotationEditOptionNS::ChordBaseNotes));
    widget.setAllowChords(false);
    QCOMPARE(widget.notation()->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QVERIFY(!widget.notation()->EditOption(TNotationEditOptionNS::AllowDelete));
    QVERIFY(!widget.notation()->EditOption(TNotationEditOptionNS::ChordBaseNotes));
}

void TstSelectNoteWidget::mobileStyle()
{
    TSelectNoteWidget widget;
    const QMargins margins = widget.layout()->contentsMargins();
    // The style is already off, so this call must change nothing: the button keeps its first style
    // "btnBlank" and the layout its margins.
    widget.setMobileStyle(false);
    QCOMPARE(clefButton(widget)->property("style").toString(), QStringLiteral("btnBlank"));
    QCOMPARE(widget.layout()->contentsMargins(), margins);

    widget.setMobileStyle(true);
    QCOMPARE(clefButton(widget)->property("style").toString(), QStringLiteral("btn"));
    QCOMPARE(widget.layout()->contentsMargins(), QMargins());
    widget.setMobileStyle(false);
    // Switching back is not a full return to the start: the style property is removed instead of
    // becoming "btnBlank" again, and the margins stay at zero.
    QVERIFY(!clefButton(widget)->property("style").isValid());
    QCOMPARE(widget.layout()->contentsMargins(), QMargins());
}

// A start note above the range, drawn red on the staff.
void TstSelectNoteWidget::outOfRangePicture()
{
    TSelectNoteWidget widget;
    widget.resize(180, 250);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Needed for the red colour; it is on before the note is set, so the note is judged as it
    // arrives.
    widget.setAutoColor(true);
    widget.setNote(range(TPitch(nnC, 5), TPitch(nnG, 5), TPitch(nnC, 6)), TClefTypeNS::ctTreble);
    const QImage shot = widget.notation()->grab().toImage();
    // The note is small beside the staff: its colour is counted on its own.
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // Pure red (255, 0, 0) counts. White fails on green and blue and black fails on red,
            // so the paper and the staff lines add nothing.
            if (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80)
                ++red;
        }
    // Checked before the picture comparison, with the count as the message, so a note in the wrong
    // colour fails here with a number to go by.
    QVERIFY2(red >= 20, qPrintable(QString::number(red)));
    const QString problem = TReferencePicture::compare(shot, kdTestPath(KD_LEVEL_EDITOR_REFERENCE_DIR),
                                                       QStringLiteral("note_out_of_range"));
    // An empty text means that the pictures match; otherwise the text says what differs and
    // becomes the failure message.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TstSelectNoteWidget)
#include "tst_select_note_widget.moc"
