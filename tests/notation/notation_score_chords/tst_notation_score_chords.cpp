/*
 * Qt Test cases for the chord widgets in a score's chord rows: listing, selecting and entering
 * them, working out their keys and pivots, substituting and drawing six-four figures, and folding
 * two chord rows into one. A case builds a small score with chordScore, places chords with
 * chordAdd, gives some a key through keySet, calls one score method and checks the chord fields
 * and row contents. Scores are local, so cases share no score state. Cases that need editors or a
 * layout use THostedScore with its host, and call laidOut before they rely on positions.
 */
#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/canvas/canvas_qt.h"
#include "widget/chord/chord_frame.h"
#include "notation/symbols/notation_division.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

using namespace TNotationBarWidgetTypeNS;
using FiguredSystemNS::FiguredSystem;

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not run as
// a test; it fills the table for the slot with the same name without the suffix, which then runs
// once per table row. Rename such a pair together, or the test loses its rows.
class tst_NotationScoreChords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listCorrectsBarIndexes();
    void selectMarksOneCurrent();
    void selectNothingWhileMidiPlays();
    void atCursorTwiceGivesOneChord();
    void atCursorRefused_data();
    void atCursorRefused();
    void drillClick_data();
    void drillClick();
    void numbersAndKeyChanges();
    void figuredChordsByKey();
    void keysPivotSpan();
    void keysPivotPairAcrossRows();
    void keysRowGroups_data();
    void keysRowGroups();
    void figuredSystem_data();
    void figuredSystem();
    void cadential64Present_data();
    void cadential64Present();
    void figureLines();
    void mergeFoldsSecondRow();
    void mergeKeepsChords();
    void mergeFoldsFirstRow();
    void mergeSwapsRows();
    void mergeInsertsSecondRow();
    void extractMergesChordRows_data();
    void extractMergesChordRows();
};

namespace {

// Four bars of four quarters with `rows` chord rows below.
void chordScore(TNotationScore &score, int rows)
{
    // Places in these tests are a bar index and an offset inside the bar. A quarter is 2400 long,
    // so the four beats lie at 0, 2400, 4800 and 7200, and 9600 is the end of the bar.
    scoreBarsFill(score, {QStringLiteral("4 4 4 4"), QStringLiteral("4 4 4 4"), QStringLiteral("4 4 4 4"),
                          QStringLiteral("4 4 4 4")});
    for (int n = 0; n < rows; ++n)
        score.RowInsert(false, n, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
}

// Puts a chord into an existing row and gives it its number; row 0 is the first row on its side of
// the staff. The number 0 makes an answer box without a chord, which the collecting and merging
// tests depend on. Key fields stay as the widget was created until keySet or ChordKeysUpdate
// changes them.
TNotationBarChord *chordAdd(TNotationScore &score, int bar, int offset, int row, int number, bool above = false)
{
    auto *chord = dynamic_cast<TNotationBarChord *>(widgetAdd(score, bar, offset, above, row, bwtChordSymbol));
    chord->chordNum = number;
    return chord;
}

// Marks the chord as the start of a key of its own.
void keySet(TNotationBarChord *chord, bool minor, int signature, int pivot)
{
    chord->figureKeySet = true;
    chord->figureKeyMinor = minor;
    chord->figureKeySig = signature;
    chord->figureKeyPivot = pivot;
}

// The lines drawn, as x1, y1, x2, y2.
class LineRecorder : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    // Keeps only black lines of width 1, so other lines that pass through the canvas do not
    // disturb the comparison. Coordinates are noted as passed in, before painting, and the call
    // still goes on to the real canvas.
    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        if (width == 1 && colour == Qt::black)
            lines.append({x1, y1, x2, y2});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }

    QList<QList<int>> lines;
};

// Where a laid-out chord stands across the score: its bar, its column and its own x.
int chordX(const TNotationScore &score, const TNotationBarChord *chord)
{
    // Reads the chord's column through division, so the score must be laid out first. Since the
    // chord's own x is part of the sum, take the value after any EditorMove.
    return score.BarAt(chord->barIndex)->x + chord->division->x + chord->x;
}

} // namespace

void tst_NotationScoreChords::listCorrectsBarIndexes()
{
    TNotationScore score;
    chordScore(score, 2);
    TNotationBarChord *a = chordAdd(score, 2, 0, 0, 1);
    TNotationBarChord *b = chordAdd(score, 0, 2400, 1, 2);
    TNotationBarChord *c = chordAdd(score, 0, 0, 0, 3);
    chordAdd(score, 1, 0, 0, 4, true);
    // As if they had moved with their bars.
    a->barIndex = 7;
    b->barIndex = 3;
    // The list runs by place in the score, not by insertion or row: c at bar 0, offset 0, then b
    // at 2400 in row 1, then a in bar 2. Row -1 takes in every row on that side. The call also
    // rewrites barIndex from the bar that holds the chord, turning 7 back into 2 and 3 into 0.
    QCOMPARE(score.BarChordList(false, -1), (QList<TNotationBarChord *>{c, b, a}));
    QCOMPARE(a->barIndex, 2);
    QCOMPARE(b->barIndex, 0);
    // Asking for row 0 leaves out b, which stands in row 1.
    QCOMPARE(score.BarChordList(false, 0), (QList<TNotationBarChord *>{c, a}));
    QCOMPARE(score.BarChordList(true, -1).size(), 1);

    // A chord-symbol widget of another class is left out.
    auto *plain = new TNotationBarWidget(bwtChordSymbol);
    plain->offset = 4800;
    score.BarAt(0)->WidgetInsert(plain);
    // Has to come before the call that warns. It also makes the warning a requirement, because Qt
    // Test fails the case if the message never arrives. Two chords stand before the plain widget
    // in its bar, hence index 2.
    QTest::ignoreMessage(QtWarningMsg, "BarChordList: widget is ChordSymbol, but not BarChord at index 2");
    QCOMPARE(score.BarChordList(false, -1), (QList<TNotationBarChord *>{c, b, a}));
}

void tst_NotationScoreChords::selectNothingWhileMidiPlays()
{
    THostedScore score;
    chordScore(score, 1);
    TNotationBarChord *chord = chordAdd(score, 1, 0, 0, 1);
    chord->EditorCreate(&score.host, &score);
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    // The player belongs to the application-wide audio system, not to this test, so whatever is
    // set on it here outlasts the function unless it is undone.
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setOutput(&output);
    player->playNoteString(QStringLiteral("L1 C D E F"));
    // Without this check the refused selection below could not be put down to playback. The same
    // call with the same arguments succeeds once playStop has run.
    QVERIFY(player->isPlaying());
    QVERIFY(!score.BarChordSelect(1, 0, false, 0));
    QVERIFY(!chord->IsCurrent());
    player->playStop();
    QCOMPARE(score.BarChordSelect(1, 0, false, 0), chord);
    QVERIFY(chord->IsCurrent());
    // The recorder is a local object, while the player lives on; its pointer to the recorder must
    // be cleared before the function returns.
    player->setOutput(nullptr);
}

void tst_NotationScoreChords::selectMarksOneCurrent()
{
    THostedScore score;
    chordScore(score, 1);
    QList<TNotationBarChord *> chords;
    for (int b = 0; b < 3; ++b) {
        chords.append(chordAdd(score, b, 0, 0, 1));
        chords.last()->EditorCreate(&score.host, &score);
    }
    // The arguments are bar, offset, side and row. Each selection has to take the mark away from
    // the chord selected before, so the second call leaves only the last chord current.
    QCOMPARE(score.BarChordSelect(1, 0, false, 0), chords.at(1));
    QCOMPARE(score.BarChordSelect(2, 0, false, 0), chords.at(2));
    QVERIFY(!chords.at(0)->IsCurrent());
    QVERIFY(!chords.at(1)->IsCurrent());
    QVERIFY(chords.at(2)->IsCurrent());
    // Nothing at the place: none stays current.
    QVERIFY(!score.BarChordSelect(2, 2400, false, 0));
    QVERIFY(!chords.at(2)->IsCurrent());
}

void tst_NotationScoreChords::atCursorTwiceGivesOneChord()
{
    THostedScore score;
    chordScore(score, 1);
    score.CurrentRowSet(false, 0);
    laidOut(score);
    cursorAt(score, 1, 2400);
    TNotationBarChord *chord = score.BarChordAtCursor();
    QVERIFY(chord);
    // The first call creates the chord in the current row at the cursor's bar and offset, and the
    // checks after this one cover the state it is handed over in: editable, framed and already
    // current.
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>{(WidgetPlace{1, 2400, false, 0})});
    QCOMPARE(chord->barIndex, 1);
    QVERIFY(chord->editable);
    QVERIFY(chord->figureKeyEditable);
    QCOMPARE(chord->frameShape, quint8(1));
    QVERIFY(chord->chordFrame);
    QVERIFY(chord->IsCurrent());

    cursorAt(score, 1, 2400);
    // With a chord already at the place, the call returns that same object and adds nothing, so
    // the bar still holds one widget.
    QCOMPARE(score.BarChordAtCursor(), chord);
    QCOMPARE(score.BarAt(1)->WidgetCount(), 1);
    QVERIFY(chord->IsCurrent());

    // A jazz chord above is not key-editable.
    score.RowInsert(true, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // The current row decides on which side the chord is created. The cursor is at the same bar
    // and offset as before, yet a second chord appears above, and the current mark moves over to
    // it from the chord below.
    score.CurrentRowSet(true, 0);
    cursorAt(score, 1, 2400);
    TNotationBarChord *jazz = score.BarChordAtCursor();
    QVERIFY(jazz && jazz != chord);
    QVERIFY(jazz->above);
    QVERIFY(!jazz->figureKeyEditable);
    QVERIFY(!chord->IsCurrent());
}

void tst_NotationScoreChords::atCursorRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("deleteMode");
    QTest::addColumn<int>("currentRow");
    // Each table row breaks one condition and keeps the others valid, so a refusal points to that
    // condition. In the last one the score has a single chord row with index 0, so row 1 does not
    // exist.
    QTest::newRow("delete mode") << NotationDivisionEvents << true << 0;
    QTest::newRow("header column") << NotationDivisionEvents - 2 << false << 0;
    QTest::newRow("closing column") << NotationDivisionBarEnd << false << 0;
    QTest::newRow("no current row") << NotationDivisionEvents << false << 1;
}

void tst_NotationScoreChords::atCursorRefused()
{
    QFETCH(int, kind);
    QFETCH(bool, deleteMode);
    QFETCH(int, currentRow);
    TNotationScore score;
    chordScore(score, 1);
    score.CurrentRowSet(false, currentRow);
    score.deleteMode = deleteMode;
    // A stand-alone column lets the test choose its kind freely without a layout. The cursor only
    // points to this local object, which is why the pointer is cleared further down.
    TNotationDivision column;
    column.kind = kind;
    column.offset = 9600;
    score.cursor.bar = score.BarAt(0);
    score.cursor.division = &column;
    QVERIFY(!score.BarChordAtCursor());
    score.cursor.bar = nullptr;
    score.cursor.division = nullptr;
    // Delete mode is switched off again so that it cannot be the reason for the second refusal;
    // this time the cursor has neither bar nor column. The last check makes sure that neither call
    // left a widget behind.
    score.deleteMode = false;
    QVERIFY(!score.BarChordAtCursor());
    QVERIFY(widgetPlaces(score).isEmpty());
}

void tst_NotationScoreChords::drillClick_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("keyEditable");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<bool>("clicked");
    // Either kind of editability is enough for a click, but the widget must also be enabled. The
    // last two rows vary only the cursor's row: 1 is still a chord row, 2 is the label row.
    QTest::newRow("editable") << true << false << true << 0 << true;
    QTest::newRow("key editable") << false << true << true << 0 << true;
    QTest::newRow("neither") << false << false << true << 0 << false;
    QTest::newRow("disabled") << true << false << false << 0 << false;
    QTest::newRow("second chord row") << true << false << true << 1 << true;
    QTest::newRow("label row after the chord rows") << true << false << true << 2 << false;
}

void tst_NotationScoreChords::drillClick()
{
    QFETCH(bool, editable);
    QFETCH(bool, keyEditable);
    QFETCH(bool, enabled);
    QFETCH(int, cursorRow);
    QFETCH(bool, clicked);
    THostedScore score;
    chordScore(score, 2);
    score.RowInsert(false, 2, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    // Every row holds a widget at bar 1, 2,400, all of them chords.
    QList<TNotationBarChord *> chords;
    // The label row gets a chord too, so its refusal comes from the type of the row and not from
    // an empty place.
    for (int row = 0; row < 3; ++row) {
        TNotationBarChord *chord = chordAdd(score, 1, 2400, row, 5);
        chord->EditableSet(editable);
        chord->figureKeyEditable = keyEditable;
        chord->EditorCreate(&score.host, &score);
        chord->EnabledSet(enabled);
        chords.append(chord);
    }
    score.CurrentRowSet(false, 0);
    laidOut(score);
    cursorAt(score, 1, 2400);
    score.cursor.rowAbove = false;
    // Set after cursorAt, which is given only a bar and an offset. The current row stays 0
    // throughout, so the case with cursor row 1 shows that the click follows the cursor and not
    // the current row.
    score.cursor.rowIndex = cursorRow;

    TNotationBarChord *chord = score.BarChordDrillClick(false);
    QCOMPARE(chord != nullptr, clicked);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(chords.at(row)->IsCurrent(), clicked && row == cursorRow);
    if (clicked)
        QCOMPARE(chord, chords.at(cursorRow));
    // The jazz side holds nothing there.
    QVERIFY(!score.BarChordDrillClick(true));
}

void tst_NotationScoreChords::numbersAndKeyChanges()
{
    TNotationScore score;
    chordScore(score, 2);
    // The first chord and the one beside it in the other row belong to the start key.
    keySet(chordAdd(score, 0, 0, 0, 1), false, 0, 0);
    keySet(chordAdd(score, 0, 0, 1, 5), false, 0, 2);
    chordAdd(score, 0, 2400, 0, 0);
    TNotationBarChord *minor = chordAdd(score, 1, 0, 0, 6);
    minor->figureKeyMinor = true;
    chordAdd(score, 1, 0, 0, 7, true);

    QSet<int> major;
    QSet<int> minors;
    score.ChordNumbersCollect(major, minors);
    // The 0 at offset 2400 is an answer box and is not collected, and neither is the 7 above the
    // staff. The 6 counts as minor through its flag alone, as it has not set a key yet.
    QCOMPARE(major, (QSet<int>{1, 5}));
    QCOMPARE(minors, QSet<int>{6});

    // Both flags start as true to show that the call writes false as well. Chords at the very
    // start of the score are not changes of key, not even the one with a pivot of 2.
    bool withPivot = true;
    bool withoutPivot = true;
    score.KeyChangesFind(withPivot, withoutPivot);
    QVERIFY(!withPivot);
    QVERIFY(!withoutPivot);
    keySet(minor, true, -3, 0);
    score.KeyChangesFind(withPivot, withoutPivot);
    QVERIFY(!withPivot);
    QVERIFY(withoutPivot);
    keySet(chordAdd(score, 2, 0, 0, 4), false, 1, 1);
    score.KeyChangesFind(withPivot, withoutPivot);
    QVERIFY(withPivot);
    QVERIFY(withoutPivot);
}

// What a level collects from a notation: the figured chords with a number, by the key
// they lie in after the keys were worked out, and never the jazz chords above.
void tst_NotationScoreChords::figuredChordsByKey()
{
    TNotationScore score;
    chordScore(score, 2);
    keySet(chordAdd(score, 0, 0, 0, 1), false, 0, 0);
    chordAdd(score, 0, 2400, 0, 5);
    chordAdd(score, 1, 0, 0, 0);
    chordAdd(score, 1, 2400, 0, -1);
    keySet(chordAdd(score, 2, 0, 0, 6), true, -3, 0);
    chordAdd(score, 2, 2400, 0, 5);
    chordAdd(score, 3, 0, 1, 9);
    chordAdd(score, 3, 0, 0, 12, true);
    // Has to run before collecting: chordAdd gives the later chords no key, and the 5 in bar 2
    // becomes minor only by following the 6 in its row.
    score.ChordKeysUpdate(true);

    // The 40 put in beforehand must survive, since collecting adds to the sets and does not clear
    // them. The numbers 0 and -1 are left out, and 5 ends up in both sets because it occurs under
    // both keys.
    QSet<int> major{40};
    QSet<int> minor;
    TNotationScore::collectFiguredChords(score, major, minor);
    // The second row keeps the start key: its chord is major.
    QCOMPARE(major, (QSet<int>{40, 1, 5, 9}));
    QCOMPARE(minor, (QSet<int>{6, 5}));
}

void tst_NotationScoreChords::keysPivotSpan()
{
    TNotationScore score;
    chordScore(score, 1);
    score.KeySigSetSigned(-1);
    TNotationBarChord *before = chordAdd(score, 0, 0, 0, 1);
    // Set as if an earlier pass had given it a key of its own.
    before->figureKeySig = 5;
    before->inPivot = true;
    TNotationBarChord *setter = chordAdd(score, 0, 2400, 0, 1);
    keySet(setter, false, 2, 2);
    QList<TNotationBarChord *> after{chordAdd(score, 0, 4800, 0, 4), chordAdd(score, 1, 0, 0, 5),
                                     chordAdd(score, 2, 0, 0, 1)};
    score.ChordKeysUpdate(true);

    QCOMPARE(before->figureKeySig, -1);
    QVERIFY(!before->figureKeyMinor);
    QVERIFY(!before->inPivot);
    QVERIFY(setter->inPivot);
    QCOMPARE(setter->figureKeySig, 2);
    // The span of 2 counts the setter itself, so just one of the following chords is still in it.
    // The new signature 2 nevertheless goes on to all three.
    const QList<bool> inPivot{true, false, false};
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after.at(i)->figureKeySig, 2);
        QVERIFY(!after.at(i)->figureKeyMinor);
        QCOMPARE(after.at(i)->inPivot, inPivot.at(i));
        // A partner is sought in another chord row; with one row there is none, whatever the
        // length of the span.
        QVERIFY(!after.at(i)->pivotPartner);
    }
    QVERIFY(!setter->pivotPartner);
}

void tst_NotationScoreChords::keysPivotPairAcrossRows()
{
    TNotationScore score;
    chordScore(score, 2);
    // A one-chord pivot: the chord in the other row at the same place is its partner.
    TNotationBarChord *old1 = chordAdd(score, 0, 0, 0, 1);
    TNotationBarChord *new1 = chordAdd(score, 0, 0, 1, 4);
    keySet(new1, true, -3, 1);
    // A two-chord pivot: the chord that closes the span is the start's partner.
    TNotationBarChord *old2 = chordAdd(score, 2, 0, 0, 1);
    TNotationBarChord *new2 = chordAdd(score, 2, 0, 1, 4);
    // The span counts places, not chords. Here it covers offset 0, where old2 and new2 stand
    // together, and offset 2400 with next; later, in bar 3, is already outside.
    keySet(new2, false, 1, 2);
    TNotationBarChord *next = chordAdd(score, 2, 2400, 0, 5);
    TNotationBarChord *later = chordAdd(score, 3, 0, 0, 5);
    score.ChordKeysUpdate(false);

    QVERIFY(old1->inPivot);
    // The link runs one way, from the chord that sets the key to its partner. The partner itself
    // keeps a null pointer and its old key.
    QCOMPARE(new1->pivotPartner, old1);
    QVERIFY(!old1->pivotPartner);
    QCOMPARE(old1->figureKeySig, 0);
    // Row 0 never set a key: its chords keep the score key.
    QVERIFY(old2->inPivot);
    QVERIFY(next->inPivot);
    QCOMPARE(new2->pivotPartner, next);
    QVERIFY(!later->inPivot);
    QCOMPARE(later->figureKeySig, 0);
}

void tst_NotationScoreChords::keysRowGroups_data()
{
    QTest::addColumn<int>("questionRows");
    QTest::addColumn<bool>("secondRowInPivot");
    // One group: the second row's chord continues the first row's pivot span.
    QTest::newRow("no question rows") << 0 << true;
    QTest::newRow("two question rows") << 2 << true;
    // The second row forms a group of its own, outside the span.
    QTest::newRow("one question row") << 1 << false;
}

void tst_NotationScoreChords::keysRowGroups()
{
    QFETCH(int, questionRows);
    QFETCH(bool, secondRowInPivot);
    TNotationScore score;
    chordScore(score, 2);
    score.libraryFiguredQuestionRows = questionRows;
    // The span of 3 is longer than the number of places in use, so the chord in bar 1 would fall
    // inside it. Only the grouping of the rows can keep it out.
    keySet(chordAdd(score, 0, 0, 0, 1), false, 3, 3);
    TNotationBarChord *other = chordAdd(score, 1, 0, 1, 5);
    score.ChordKeysUpdate(true);
    QCOMPARE(other->inPivot, secondRowInPivot);
    // Keys belong to rows whatever the groups.
    QCOMPARE(other->figureKeySig, 0);
}

void tst_NotationScoreChords::figuredSystem_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("later");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("shownEarlier");
    QTest::addColumn<int>("shownLater");
    // Chord 3 is rewritten together with the chord that follows it, 13 or 30. Under V64 both get a
    // shown number, 3 and 13 becoming 2048 and 2050. Under Cad64 only the earlier one does, 4096
    // for either resolution. Where the pair does not qualify, both stay 0.
    QTest::newRow("V64 to 5/3") << int(FiguredSystem::V64) << 13 << false << 2048 << 2050;
    QTest::newRow("V64 to 7/5/3") << int(FiguredSystem::V64) << 30 << false << 2049 << 2051;
    QTest::newRow("Cad64 to 5/3") << int(FiguredSystem::Cad64) << 13 << false << 4096 << 0;
    QTest::newRow("Cad64 to 7/5/3") << int(FiguredSystem::Cad64) << 30 << false << 4096 << 0;
    QTest::newRow("other resolution") << int(FiguredSystem::V64) << 12 << false << 0 << 0;
    QTest::newRow("figure is the answer") << int(FiguredSystem::V64) << 13 << true << 0 << 0;
    QTest::newRow("I64") << int(FiguredSystem::I64) << 13 << false << 0 << 0;
    QTest::newRow("no system") << int(FiguredSystem::Unknown) << 13 << false << 0 << 0;
}

void tst_NotationScoreChords::figuredSystem()
{
    QFETCH(int, system);
    QFETCH(int, later);
    QFETCH(bool, answer);
    QFETCH(int, shownEarlier);
    QFETCH(int, shownLater);
    TNotationScore score;
    chordScore(score, 1);
    // The table carries the system as an int, because the type in QFETCH must match the type of
    // the column; it is turned back into the enum here.
    score.chordLabelOptions.figuredSystem = FiguredSystem(system);
    // The pair crosses a bar line; a chord of another row between them does not count.
    TNotationBarChord *first = chordAdd(score, 0, 7200, 0, 3);
    score.RowInsert(false, 1, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    chordAdd(score, 1, 0, 1, 3);
    TNotationBarChord *second = chordAdd(score, 1, 0, 0, later);
    second->figureIsAnswer = answer;
    score.FiguredSystemApply();
    QCOMPARE(first->shownChordNum, shownEarlier);
    QCOMPARE(second->shownChordNum, shownLater);
}

void tst_NotationScoreChords::cadential64Present_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("present");
    QTest::newRow("3 then 13") << QList<int>{1, 3, 13} << true;
    QTest::newRow("3 then 30") << QList<int>{3, 30} << true;
    // Order and adjacency both matter: 3 must come directly before 13 or 30. The next case breaks
    // this with a 5 in between.
    QTest::newRow("13 then 3") << QList<int>{13, 3} << false;
    QTest::newRow("3, 5, 13") << QList<int>{3, 5, 13} << false;
    QTest::newRow("none") << QList<int>{} << false;
}

void tst_NotationScoreChords::cadential64Present()
{
    QFETCH(QList<int>, numbers);
    QFETCH(bool, present);
    TNotationScore score;
    chordScore(score, 1);
    // Fills one row with a chord on each quarter, four to a bar: index 2 lands in bar 0 at 4800,
    // index 4 would land in bar 1 at 0.
    for (int i = 0; i < numbers.size(); ++i)
        chordAdd(score, i / 4, (i % 4) * 2400, 0, numbers.at(i));
    QCOMPARE(score.Cadential64Present(), present);
}

void tst_NotationScoreChords::figureLines()
{
    THostedScore score;
    chordScore(score, 2);
    // A cadential six-four resolving in the same bar, then a one-chord pivot whose
    // partner stands nearer the staff.
    TNotationBarChord *six = chordAdd(score, 0, 0, 0, 3);
    TNotationBarChord *five = chordAdd(score, 0, 4800, 0, 13);
    // The shown numbers are written directly, with the values that V64 gives the pair 3 and 13, so
    // this case does not depend on FiguredSystemApply.
    six->shownChordNum = 2048;
    five->shownChordNum = 2050;
    TNotationBarChord *partner = chordAdd(score, 1, 0, 0, 5);
    TNotationBarChord *pivot = chordAdd(score, 1, 0, 1, 4);
    keySet(pivot, false, 1, 1);
    for (TNotationBarChord *chord : {six, five, partner, pivot}) {
        chord->EditorCreate(&score.host, &score);
        QVERIFY(chord->chordFrame);
    }
    laidOut(score);
    // Sets the partner that the bracket is drawn to: the pivot of 1 in row 1 finds the chord at
    // the same place in row 0.
    score.ChordKeysUpdate(true);
    QCOMPARE(pivot->pivotPartner, partner);
    // Each frame's figures at 10 and 20 pixels from its top.
    for (TNotationBarChord *chord : {six, five, partner, pivot})
        chord->chordFrame->setProperty("figureLineHeights", QVariantList{10, 20, 0});
    // Fixes the tops the expected values are built on: 0 for the six-four and 40 for the pivot
    // chord. It comes before the x positions are read, as a move may change them.
    six->EditorMove(0, 0);
    pivot->EditorMove(0, 40);

    // The size of the image does not matter, because the recorder notes the coordinates before
    // anything is clipped.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    LineRecorder canvas(&painter);
    score.FigureLinesDraw(&canvas);
    const int sixX = chordX(score, six);
    const int fiveX = chordX(score, five);
    const int x0 = chordX(score, pivot) - 8;
    const int x1 = chordX(score, partner) + 7;
    QVERIFY(sixX < fiveX);
    // Figures at 10 and 20 pixels, raised by 4 as there is no third, 20 below the top.
    const QList<QList<int>> expected{
        {sixX + 2, 26, fiveX - 2, 26},
        {sixX + 2, 36, fiveX - 2, 36},
        {x0, 38, x1, 38},
        {x0, 38, x0, 58},
        {x1, 38, x1, 18},
    };
    QCOMPARE(canvas.lines, expected);

    // A hidden key draws no bracket; a six-four without resolution draws its stub.
    pivot->figureKeyVisible = false;
    five->shownChordNum = 0;
    // The recorder only appends, so the first drawing must be cleared away. The stub starts where
    // the full line did and is 12 long, from 2 to 14 pixels right of the chord.
    canvas.lines.clear();
    score.FigureLinesDraw(&canvas);
    const QList<QList<int>> stubs{{sixX + 2, 26, sixX + 14, 26}, {sixX + 2, 36, sixX + 14, 36}};
    QCOMPARE(canvas.lines, stubs);
}

void tst_NotationScoreChords::mergeFoldsSecondRow()
{
    TNotationScore score;
    chordScore(score, 2);
    // The key change stands in the second row, in answer boxes without chords.
    TNotationBarChord *first = chordAdd(score, 0, 0, 0, 5);
    TNotationBarChord *start = chordAdd(score, 0, 0, 1, 0);
    keySet(start, true, 3, 2);
    start->figureKeyMinorAnswered = true;
    TNotationBarChord *first2 = chordAdd(score, 0, 2400, 0, 7);
    chordAdd(score, 0, 2400, 1, 0);
    // Past the span.
    TNotationBarChord *beyond = chordAdd(score, 0, 4800, 1, 0);

    const QList<TNotationBarChord *> list = score.BarChordList(false, -1);
    // The second argument is the index of the key-setting chord in the list just taken, so no
    // chord may be added or removed in between. After the fold start has left the score, so the
    // checks go through first, which took over its key.
    TNotationBarChord *result = score.ChordRowsMerge(list, list.indexOf(start), false);
    QCOMPARE(result, first);
    QVERIFY(first->figureKeySet);
    QVERIFY(first->figureKeyMinor);
    QCOMPARE(first->figureKeySig, 3);
    QVERIFY(first->figureKeyMinorAnswered);
    QVERIFY(!first2->figureKeySet);
    // Both empty boxes inside the span of 2, at 0 and 2400, are gone from the second row. The one
    // at 4800 lies past the span and stays, so the row itself is still in use.
    QCOMPARE(score.BarChordList(false, 1), QList<TNotationBarChord *>{beyond});
    QCOMPARE(score.BarChordList(false, 0), (QList<TNotationBarChord *>{first, first2}));
}

void tst_NotationScoreChords::mergeKeepsChords()
{
    TNotationScore score;
    chordScore(score, 2);
    TNotationBarChord *first = chordAdd(score, 0, 0, 0, 5);
    TNotationBarChord *start = chordAdd(score, 0, 0, 1, 0);
    keySet(start, false, -2, 1);
    const QList<TNotationBarChord *> list = score.BarChordList(false, -1);
    // With true as the last argument the key is still copied to the chord in the other row, but
    // nothing is removed and start itself is returned. Index 1 is start, since row 0 comes first
    // at a shared place.
    QCOMPARE(score.ChordRowsMerge(list, 1, true), start);
    QCOMPARE(first->figureKeySig, -2);
    QCOMPARE(score.BarChordList(false, -1), (QList<TNotationBarChord *>{first, start}));
}

void tst_NotationScoreChords::mergeFoldsFirstRow()
{
    TNotationScore score;
    chordScore(score, 2);
    // An answer box without chord in the first row hands its key to the chord below it.
    TNotationBarChord *start = chordAdd(score, 1, 0, 0, 0);
    keySet(start, false, 4, 1);
    TNotationBarChord *second = chordAdd(score, 1, 0, 1, 9);
    const QList<TNotationBarChord *> list = score.BarChordList(false, -1);
    QCOMPARE(score.ChordRowsMerge(list, 0, false), second);
    QVERIFY(second->figureKeySet);
    QCOMPARE(second->figureKeySig, 4);
    QCOMPARE(score.BarChordList(false, -1), QList<TNotationBarChord *>{second});
    // The receiving chord is not moved up; it keeps its place in the second row although the first
    // one is now empty.
    QCOMPARE(second->row, 1);
}

void tst_NotationScoreChords::mergeSwapsRows()
{
    TNotationScore score;
    chordScore(score, 2);
    // Both hold chords: the two change rows over the span.
    TNotationBarChord *start = chordAdd(score, 0, 0, 0, 5);
    keySet(start, false, 1, 2);
    TNotationBarChord *second = chordAdd(score, 0, 0, 1, 0);
    TNotationBarChord *next = chordAdd(score, 0, 2400, 0, 6);
    TNotationBarChord *untouched = chordAdd(score, 0, 4800, 0, 7);
    const QList<TNotationBarChord *> list = score.BarChordList(false, -1);
    // start already holds a chord, number 5, so it cannot be dropped as an empty box. Over the
    // places 0 and 2400 rows 0 and 1 are exchanged instead, and the chord at 4800 keeps its row.
    // start keeps its key and is returned.
    QCOMPARE(score.ChordRowsMerge(list, 0, false), start);
    QCOMPARE(start->row, 1);
    QCOMPARE(second->row, 0);
    QCOMPARE(next->row, 1);
    QCOMPARE(untouched->row, 0);
    QCOMPARE(score.BarChordList(false, -1).size(), 4);
    QCOMPARE(second->figureKeySet, false);
}

void tst_NotationScoreChords::mergeInsertsSecondRow()
{
    TNotationScore score;
    chordScore(score, 1);
    score.RowInsert(false, 1, bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    widgetAdd(score, 0, 0, false, 1, bwtLabel);
    TNotationBarChord *start = chordAdd(score, 0, 0, 0, 5);
    keySet(start, false, 1, 1);
    const QList<TNotationBarChord *> list = score.BarChordList(false, -1);
    QCOMPARE(score.ChordRowsMerge(list, 0, false), start);
    // There is no second chord row to move start into, so one is inserted directly after the
    // first, and the label row goes from index 1 to 2. The widgets of that row must follow it.
    QCOMPARE(rowTypes(score, false), (QList<int>{bwtChordSymbol, bwtChordSymbol, bwtLabel}));
    const TNotationWidgetRow &row = score.Row(false, 1);
    QCOMPARE(row.height, 28);
    QCOMPARE(row.minWidth, 20);
    QCOMPARE(start->row, 1);
    // The label moved out with its row.
    QCOMPARE(score.RowWidgets(false, 2).size(), 1);
}

void tst_NotationScoreChords::extractMergesChordRows_data()
{
    QTest::addColumn<bool>("merge");
    QTest::addColumn<int>("firstBar");
    QTest::addColumn<int>("rowsAfter");
    // The extract starts at the key change, whose chord stands alone in the second row.
    QTest::newRow("merged") << true << 3 << 1;
    QTest::newRow("not asked") << false << 3 << 2;
    // The first chord of the extract is in the first row: nothing to fold.
    QTest::newRow("first row first") << true << 2 << 2;
}

void tst_NotationScoreChords::extractMergesChordRows()
{
    QFETCH(bool, merge);
    QFETCH(int, firstBar);
    QFETCH(int, rowsAfter);
    TNotationScore score;
    chordScore(score, 2);
    chordAdd(score, 0, 0, 0, 1);
    chordAdd(score, 1, 0, 0, 4);
    TNotationBarChord *change = chordAdd(score, 2, 0, 1, 5);
    keySet(change, false, 1, 1);
    chordAdd(score, 3, 0, 0, 1);

    score.ExtractApply(firstBar, 0, 0, 0, merge);
    // The first bar is counted from 1: an extract from bar 3 of 4 drops two bars and leaves 4 - (3
    // - 1) = 2. As each bar holds one chord, the same sum gives the number of chords.
    QCOMPARE(score.BarCount(), 4 - (firstBar - 1));
    QCOMPARE(score.RowCount(false), rowsAfter);
    const QList<TNotationBarChord *> all = score.BarChordList(false, -1);
    // No chord is lost by folding.
    QCOMPARE(all.size(), 4 - (firstBar - 1));
    if (rowsAfter == 1) {
        // The key change now opens the one chord row.
        const QList<TNotationBarChord *> row = score.BarChordList(false, 0);
        QCOMPARE(row.size(), 2);
        // Bar indexes start again at 0 in the extract, so the chord from the third bar is now in
        // bar 0. It still carries its own key after the fold.
        QCOMPARE(row.first()->barIndex, 0);
        QVERIFY(row.first()->figureKeySet);
    }
}

// Supplies main() and runs the class. The .moc file has to be included after it because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_NotationScoreChords)
#include "tst_notation_score_chords.moc"
