/*
 * Tests entering notes with the mouse, from the pointer position to the changed voice. A hit test
 * fills a cursor with the pitch, event and column under the pointer; EntryRequestInit copies
 * settings from cursor and prompt into a request; EntryLocate then chooses the event or insertion
 * point and settles the accidental. EntryApply carries out an entry from cursor and prompt.
 * Fixture bundles score, measure, prompt and cursor for the tests that place columns by hand,
 * while entryInLaidOutBar and accidentalFromScorePart build their own surroundings.
 */
#include "../notation_voice/voice_text.h"

#include "content/music/note_name.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_key_sig.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_prompt.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TNotationEditOptionNS;

namespace {

// Staff places on a treble staff (positive downwards, 0 the middle line B5).
constexpr int PlaceA5 = 5;
// One staff step is 5 units, so F5, three steps under B5, lies at 15.
constexpr int PlaceF5 = 15;
constexpr int PlaceB5 = 0;
// Four events stand at x 20, 50, 80 and 110, and the midpoint of the first two is 35. The pointer
// positions in locate_data rest on these numbers, so a change to either constant must be carried
// over to those rows.
constexpr int ColumnStart = 20;
constexpr int ColumnStep = 30;

// Lays the measure out on its own and places its event columns 30 units apart from x 20,
// as a bar would place them.
void layOutAlone(TNotationMeasure &measure)
{
    TNotationAccidentalMemory memory;
    // The kind of key is 0 for sharps, 1 for flats and 2 for a key without signs. With a count of
    // 0 the value of keySigFlats is ignored.
    accidentalMemoryInit(memory, measure.keySigCount > 0 ? (measure.keySigFlats != 0 ? 1 : 0) : 2,
                         measure.keySigCount);
    // The steps build on each other: prepare, beam, link and finish, then the symbols are
    // collected. The x values are set after that, on the columns present by then, and the bounds
    // are refreshed last, when positions and width are final.
    measure.LayoutPrepare(false, true, true, memory);
    measure.AutoBeam(true);
    measure.VoicesLink(true);
    measure.LayoutFinish(false, nullptr);
    measure.SymbolsCollect(nullptr, measure.LengthTicks());
    for (int i = 0; i < measure.divisions.Count(); ++i)
        measure.divisions.EventDivision(i)->x = ColumnStart + ColumnStep * i;
    measure.width = ColumnStart + ColumnStep * measure.divisions.Count();
    measure.BoundsUpdate(true);
}

// The last character of each text is the octave and the rest the note name: "F#5" gives F sharp
// and 5. Entry i goes to the first note of event i, so the list may not be longer than the voice,
// nor meet a rest. An empty list leaves the pitches as they are.
void pitchesSet(TNotationVoice &voice, const QStringList &pitches)
{
    for (int i = 0; i < pitches.size(); ++i) {
        int name = nnNone;
        // A failed QVERIFY returns from this helper alone; the test that called it goes on, though
        // it is marked as failed.
        QVERIFY(notationNoteNameParse(pitches.at(i).chopped(1), name));
        voice.Event(i)->NoteAt(0)->noteName = name;
        voice.Event(i)->NoteAt(0)->octave = pitches.at(i).right(1).toInt();
    }
}

// A measure with a score, an entry prompt (a quarter of voice 1, ten units wide) and a
// cursor. The measure is the fixture's own unless one of a part is given.
struct Fixture
{
    // The default count and keyFlats describe a key without signs. For the key of F the tests pass
    // a count of 1 and keyFlats 1.
    explicit Fixture(const QString &voice, const QStringList &pitches = {}, int keyCount = 0, int keyFlats = 2,
                     TNotationMeasure *partMeasure = nullptr)
        : measure(partMeasure ? *partMeasure : ownMeasure)
    {
        measure.keySigCount = keyCount;
        measure.keySigFlats = keyFlats;
        measure.showClef = false;
        measure.showKeySig = false;
        // Voice(0) makes the voice when it is missing, so the call is skipped for an empty text
        // and the measure is left without voices.
        if (!voice.isEmpty()) {
            voiceFromText(*measure.Voice(0), voice);
            pitchesSet(*measure.VoiceAt(0), pitches);
        }
        layOut();
        // The prompt's bounds reach 5 units to each side of its x. The insertion positions that
        // locate expects are built from that number.
        prompt.duration = 4;
        prompt.voiceIndex = 0;
        prompt.bounds = TNotationRect(-5, -4, 5, 4);
    }

    // To be called again after a test changes notes, durations or the measure's y, since hit() and
    // the position helpers below read what the last layout left.
    void layOut() { layOutAlone(measure); }

    // Starts from a new cursor each time, so anything a test sets in the cursor has to be set
    // after this call, and the score's mouse mode before it. The cursor's symbol is cast to a
    // column only once it has been found among the measure's columns.
    void hit(int x, int y)
    {
        cursor = TNotationCursor();
        cursor.score = &score;
        cursor.mode = score.mouseMode;
        measure.CursorHitTest(x, y, cursor);
        // The bar's column under the pointer; the measure's own column stands in for it.
        if (measure.divisions.IndexOf(cursor.symbol) >= 0)
            cursor.division = static_cast<TNotationDivision *>(cursor.symbol);
    }

    // Needs a hit() before it, because the request takes its pitch and mode from the cursor. The
    // result says whether the entry is possible; the request carries the target.
    bool locate(int options, TNotationEntryRequest &request)
    {
        measure.EntryRequestInit(request, cursor, prompt, options);
        return measure.EntryLocate(cursor, prompt, request, false);
    }

    // Gives null when the measure has no voice or the voice has no event n, which is how locate
    // recognises an empty voice.
    TNotationEvent *event(int n) const
    {
        return measure.VoiceCount() > 0 && n < measure.VoiceAt(0)->Count() ? measure.VoiceAt(0)->Event(n) : nullptr;
    }
    // An event's x is relative to its column and its bounds are relative to the event, so the
    // parts are added up. These three helpers need an event that exists.
    int eventX(int n) const { return event(n)->x + event(n)->division->x; }
    int left(int n) const { return eventX(n) + event(n)->bounds.x1; }
    int right(int n) const { return eventX(n) + event(n)->bounds.x2; }

    TNotationScore score;
    TNotationMeasure ownMeasure;
    // A reference, so that the same helpers work on the fixture's own measure and on one that
    // belongs to a part. It is bound in the constructor to ownMeasure, which is declared before
    // it, or to the measure passed in, which must outlive the fixture.
    TNotationMeasure &measure;
    TNotationPrompt prompt;
    TNotationCursor cursor;
};

} // namespace

class tst_NotationMeasureEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cursorPitch_data();
    void cursorPitch();
    void cursorEvent();
    void eventNoteAt();
    void requestInit();
    void locate_data();
    void locate();
    void promptFollowsDuration();
    void pitch_data();
    void pitch();
    void apply();
    void applyFillsEmptyVoice();
    void applyFailureKeepsMeasure_data();
    void applyFailureKeepsMeasure();
    void dryRunChangesNothing();
    void accidentalOverHiddenBarLine_data();
    void accidentalOverHiddenBarLine();
    void entryInLaidOutBar();
    void accidentalFromScorePart();
};

void tst_NotationMeasureEntry::initTestCase()
{
    // Qt Test calls initTestCase once, ahead of the other tests, so the colours and the notation
    // fonts are ready before a layout measures any glyph.
    TSkinning::buildColorTable(2);
    notationFontsLoad();
}

void tst_NotationMeasureEntry::cursorPitch_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");

    // Each 5 units are one note name: 30 down is six steps, from B5 to C5, and 25 up is five
    // steps, from B5 to G6. The octave number changes at C.
    QTest::newRow("treble middle line") << 0 << -1 << 0 << int(nnB) << 5;
    QTest::newRow("middle C on its ledger line") << 0 << -1 << 30 << int(nnC) << 5;
    QTest::newRow("above the top line") << 0 << -1 << -25 << int(nnG) << 6;
    QTest::newRow("bass middle line") << 1 << -1 << 0 << int(nnD) << 4;
    // A limit of -1 switches the ledger line limit off. The pitch then stops at the ends of the
    // octave range, B9 at the top and C1 at the bottom.
    QTest::newRow("far above without a limit") << 0 << -1 << -1000 << int(nnB) << 9;
    QTest::newRow("far below without a limit") << 0 << -1 << 1000 << int(nnC) << 1;
    // Two ledger lines allow 45 units from the middle line on five lines.
    QTest::newRow("far above, two ledger lines") << 0 << 2 << -1000 << int(nnD) << 7;
    // Without ledger lines the reach is 25 units, one step past the outer line at 20: five steps
    // under B5 is D5. Each ledger line adds 10, hence the 45 of the row above, nine steps up to
    // D7.
    QTest::newRow("far below, no ledger lines") << 0 << 0 << 1000 << int(nnD) << 5;
}

void tst_NotationMeasureEntry::cursorPitch()
{
    QFETCH(int, clef);
    QFETCH(int, limit);
    QFETCH(int, y);
    QFETCH(int, noteName);
    QFETCH(int, octave);

    Fixture f(QStringLiteral("1=C"));
    f.measure.clefType = clef;
    f.score.legerLinesEnterMax = limit;
    // y is relative to the measure's middle line.
    f.measure.y = 100;
    f.hit(50, 100 + y);
    QCOMPARE(f.cursor.noteName, noteName);
    QCOMPARE(f.cursor.octave, octave);
}

void tst_NotationMeasureEntry::cursorEvent()
{
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    // On the head of D5 in the second column.
    const TNotationNote *head = f.event(1)->NoteAt(0);
    // The pointer is put on the middle of the head. The measure's y is 0 here, so the note's staff
    // position can serve directly as the pointer's y.
    const int hx = f.eventX(1) + (head->head.rect.x1 + head->head.rect.x2) / 2;
    f.hit(hx, head->staffPosition);
    QCOMPARE(f.cursor.event, static_cast<TNotationSymbol *>(f.event(1)));
    QCOMPARE(f.cursor.voiceIndex, 0);
    QCOMPARE(f.cursor.eventIndex, 1);
    QCOMPARE(f.cursor.symbol, static_cast<TNotationSymbol *>(f.measure.divisions.EventDivision(1)));
    QCOMPARE(f.cursor.symbolIndex, 1);

    // Far above the notes of that column nothing is hit...
    f.hit(hx, -45);
    QVERIFY(!f.cursor.event);
    QCOMPARE(f.cursor.symbolIndex, 1);
    // ...unless insertion is allowed: a column's lone event is taken wherever the point is.
    f.score.EditOptionSet(AllowInsert, true);
    f.hit(hx, -45);
    QCOMPARE(f.cursor.event, static_cast<TNotationSymbol *>(f.event(1)));
    QCOMPARE(f.cursor.eventIndex, 1);
}

// Chord notes are counted from 1, a rest is 0; fixed notes and events are not hit.
void tst_NotationMeasureEntry::eventNoteAt()
{
    // A g after the pitch marks an event as fixed; here that is the fourth.
    Fixture f(QStringLiteral("4=C 4r 4=E 4=Fg"));
    // The chord becomes C, E and G with just the G fixed. The fixture laid out a single C at
    // another y, so the layout is repeated once the notes and the y are in place.
    f.event(0)->notes.NoteAdd(nnE, 5, false, false);
    f.event(0)->notes.NoteAdd(nnG, 5, false, false)->editable = false;
    f.measure.y = 40;
    f.layOut();
    // The 40 repeats the measure's y set above: staff positions count from the middle line,
    // whereas EventNoteAt takes a point that includes the measure's y. The note number passed in
    // counts from 0, the one EventNoteAt reports from 1.
    auto headAt = [&](int event, int note) {
        const TNotationNote *n = f.event(event)->NoteAt(note);
        return QPoint(f.eventX(event) + (n->head.rect.x1 + n->head.rect.x2) / 2, 40 + n->staffPosition);
    };
    int voice = 0;
    int event = 0;
    int note = 0;
    QPoint p = headAt(0, 1);
    f.measure.EventNoteAt(p.x(), p.y(), voice, event, note);
    QCOMPARE(voice, 0);
    QCOMPARE(event, 0);
    QCOMPARE(note, 2);
    // The fixed G of the chord is not hit.
    p = headAt(0, 2);
    f.measure.EventNoteAt(p.x(), p.y(), voice, event, note);
    QCOMPARE(event, -1);
    const TNotationEvent *rest = f.event(1);
    // A rest has no note head to aim at, so the centre of its glyph is used.
    f.measure.EventNoteAt(f.eventX(1) + (rest->restGlyph.rect.x1 + rest->restGlyph.rect.x2) / 2,
                          40 + (rest->restGlyph.rect.y1 + rest->restGlyph.rect.y2) / 2, voice, event, note);
    QCOMPARE(event, 1);
    QCOMPARE(note, 0);
    p = headAt(2, 0);
    f.measure.EventNoteAt(p.x(), p.y(), voice, event, note);
    QCOMPARE(event, 2);
    QCOMPARE(note, 1);
    // A fixed event is not hit; nor is empty paper.
    p = headAt(3, 0);
    f.measure.EventNoteAt(p.x(), p.y(), voice, event, note);
    QCOMPARE(event, -1);
    // The x is that of a note just hit, but the y is 45 units above the middle line. A miss is
    // reported as -1 for both voice and event.
    f.measure.EventNoteAt(headAt(2, 0).x(), 40 - 45, voice, event, note);
    QCOMPARE(event, -1);
    QCOMPARE(voice, -1);
}

void tst_NotationMeasureEntry::requestInit()
{
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    // The irregular length must win over the length the meter gives: 7200 ticks are three
    // quarters, not four.
    f.measure.irregularBarLength = 7200;
    f.score.mouseMode = TNotationMouseModeNS::EditingChords;
    f.prompt.duration = 8;
    f.prompt.dotCount = 1;
    f.prompt.rest = true;
    f.prompt.tie = true;
    f.prompt.tupletBase = 8;
    f.prompt.TupletSet(3, 2);
    f.hit(50, PlaceA5);
    TNotationEntryRequest request;
    // Set to true beforehand to show that EntryRequestInit clears it. Code that wants a dry run
    // therefore has to set the flag after that call.
    request.checkOnly = true;
    f.measure.EntryRequestInit(request, f.cursor, f.prompt, 11);
    QCOMPARE(request.options, 11);
    QVERIFY(request.chordMode);
    QVERIFY(!request.checkOnly);
    QCOMPARE(request.duration, 8);
    QCOMPARE(request.dots, 1);
    QVERIFY(request.rest);
    QVERIFY(request.tie);
    QCOMPARE(request.tupletBase, 8);
    QCOMPARE(request.tupletLeft, 3);
    QCOMPARE(request.tupletRight, 2);
    QCOMPARE(request.timeSigDenominator, 4);
    QCOMPARE(request.barLength, 7200);
    QCOMPARE(request.stemDirection, int(TNotationStemDirectionNS::StemUp));
    QCOMPARE(request.noteName, int(nnA));
    QCOMPARE(request.octave, 5);
    f.score.mouseMode = TNotationMouseModeNS::EditingNotes;
    // chordMode follows the cursor's mode, which hit() copies from the score. Without this second
    // hit the cursor would still be in the chord mode.
    f.hit(50, PlaceA5);
    f.measure.EntryRequestInit(request, f.cursor, f.prompt, 11);
    QVERIFY(!request.chordMode);
}

void tst_NotationMeasureEntry::locate_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<bool>("lastFixed");
    QTest::addColumn<int>("options");
    // "at N": the pointer at x N; "gap K": midway between events K - 1 and K; "left" and
    // "right": beyond the first and the last event.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("insert");
    // "event": the target's x; "before first", "gap", "append": the insertion x.
    QTest::addColumn<QString>("xRule");
    // A fixed event as the target makes the entry impossible.
    QTest::addColumn<bool>("possible");

    const QString four = QStringLiteral("4=C 4=D 4=E 4=F");
    // Without insertion the pointer picks the event whose half of the distance it is in.
    QTest::newRow("left of a midpoint") << four << false << 0 << "at 34" << 0 << 0 << false << "event" << true;
    // The midpoint itself belongs to the event on the right: with events at 20 and 50, x 34 picks
    // the first and 35 the second. Offsets are in ticks, 2400 for each quarter.
    QTest::newRow("on a midpoint") << four << false << 0 << "at 35" << 1 << 2400 << false << "event" << true;
    QTest::newRow("far right") << four << false << 0 << "right" << 3 << 7200 << false << "event" << true;
    QTest::newRow("far left") << four << false << 0 << "left" << 0 << 0 << false << "event" << true;
    // With insertion the gaps between events insert.
    QTest::newRow("insert: on an event") << four << false << 256 << "at 53" << 1 << 2400 << false << "event" << true;
    // An insertion carries the index and offset of the event it goes in front of, so gap 1 gives
    // index 1 and 2400.
    QTest::newRow("insert: gap") << four << false << 256 << "gap 1" << 1 << 2400 << true << "gap" << true;
    QTest::newRow("insert: before the first") << four << false << 256 << "left" << 0 << 0 << true << "before first"
                                              << true;
    // In front of a fixed first event nothing is inserted. The event itself becomes the target
    // instead and, being fixed, makes the entry impossible.
    QTest::newRow("insert: fixed first event is the target") << "4=Cg 4=D 4=E 4=F" << false << 256 << "left" << 0
                                                             << 0 << false << "event" << false;
    // Appending gives an index equal to the number of events and the offset at which the voice
    // ends, 4 times 2400.
    QTest::newRow("insert: append") << four << false << 256 << "right" << 4 << 9600 << true << "append" << true;
    // The voice's flag for the last event keeps a new event from being appended, so the target
    // falls back to that event. The entry stays possible, unlike with an event marked by g.
    QTest::newRow("insert: fixed last event is the target") << four << true << 256 << "right" << 3 << 7200 << false
                                                            << "event" << true;
    // Between two fixed events the midpoint decides even with insertion.
    QTest::newRow("insert: fixed pair, before the midpoint") << "4=Cg 4=Dg 4=E 4=F" << false << 256 << "at 30" << 0
                                                             << 0 << false << "event" << false;
    QTest::newRow("insert: fixed pair, past the midpoint") << "4=Cg 4=Dg 4=E 4=F" << false << 256 << "at 36" << 1
                                                           << 2400 << false << "event" << false;
    QTest::newRow("empty voice") << "" << false << 256 << "at 50" << 0 << 0 << false << "default" << true;
}

void tst_NotationMeasureEntry::locate()
{
    QFETCH(QString, voice);
    QFETCH(bool, lastFixed);
    QFETCH(int, options);
    QFETCH(QString, where);
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(bool, insert);
    QFETCH(QString, xRule);
    QFETCH(bool, possible);

    Fixture f(voice);
    // Voice(0) creates the voice where the row has none, so the row "empty voice" tests a voice
    // without events, not a measure without voices.
    f.measure.Voice(0)->lastEventNotEditable = lastFixed;
    int c = 0;
    const QStringList parts = where.split(QLatin1Char(' '));
    // For gap, left and right the pointer is worked out from the bounds of the events as laid out,
    // not from fixed numbers, so the rows do not depend on the width of the font's note heads.
    if (parts.at(0) == QLatin1String("at"))
        c = parts.at(1).toInt();
    else if (parts.at(0) == QLatin1String("gap"))
        c = (f.right(parts.at(1).toInt() - 1) + f.left(parts.at(1).toInt())) / 2;
    else if (parts.at(0) == QLatin1String("left"))
        c = f.left(0) - 3;
    else
        c = f.right(f.event(0) ? f.measure.VoiceAt(0)->Count() - 1 : 0) + 3;
    // Guards the premise of the gap rows: if the heads were wide enough to close the gap, the
    // pointer would be on an event and the row would not test an insertion.
    if (parts.at(0) == QLatin1String("gap"))
        QVERIFY(c > f.right(parts.at(1).toInt() - 1) && c < f.left(parts.at(1).toInt()));

    f.hit(c, PlaceA5);
    TNotationEntryRequest request;
    // The checks after this one apply to impossible entries too: the request must name the target
    // even when the result is false.
    QCOMPARE(f.locate(options, request), possible);
    QCOMPARE(request.index, index);
    QCOMPARE(request.offset, offset);
    QCOMPARE(request.insert, insert);
    int x = 0;
    // A gap is found between the edges of two events, but the insertion x lies halfway between
    // their x positions, 35 for events at 20 and 50. Before the first event the prompt is placed
    // so that its right bound of 5 ends 2 units short of the event's left edge.
    if (xRule == QLatin1String("event"))
        x = f.eventX(index);
    else if (xRule == QLatin1String("gap"))
        x = f.eventX(index - 1) + (f.eventX(index) - f.eventX(index - 1)) / 2;
    else if (xRule == QLatin1String("before first"))
        x = f.left(0) - 5 - 2;
    else if (xRule == QLatin1String("append"))
        x = f.right(index - 1) - 5 + 1 + 6 * f.score.minimumEventSpacing;
    else
        x = -5 + 12; // no column: the first column's x taken as 0
    QCOMPARE(request.x, x);
    // The cursor records the target, or nothing for an insertion after the end.
    QCOMPARE(f.cursor.eventIndex, index);
    const int count = f.measure.VoiceCount() > 0 ? f.measure.VoiceAt(0)->Count() : 0;
    // For an insertion in a gap the cursor holds the event to the right of it, the one the index
    // names. After the last event there is none to record.
    if (index < count) {
        QCOMPARE(f.cursor.event, static_cast<TNotationSymbol *>(f.event(index)));
        QCOMPARE(f.cursor.symbol, f.event(index)->division);
    } else {
        QVERIFY(!f.cursor.event);
    }
}

// Under the midpoint rule the prompt takes the duration of the event it points at when
// the score asks for it.
void tst_NotationMeasureEntry::promptFollowsDuration()
{
    Fixture f(QStringLiteral("2=C 4=D 4=E"));
    f.hit(22, PlaceA5);
    TNotationEntryRequest request;
    QVERIFY(f.locate(0, request));
    QCOMPARE(request.index, 0);
    QCOMPARE(f.prompt.duration, 4);
    f.score.promptFollowsDurations = true;
    // The pointer at 22 is left of the midpoint, so the half note is the target. EntryRequestInit
    // first copies the prompt's 4 into the request; EntryLocate must then change both the prompt
    // and the request to 2.
    QVERIFY(f.locate(0, request));
    QCOMPARE(f.prompt.duration, 2);
    QCOMPARE(request.duration, 2);
}

void tst_NotationMeasureEntry::pitch_data()
{
    QTest::addColumn<QStringList>("pitches");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<int>("keyFlats");
    // The prompt's own accidental ("" none), as a note name text.
    QTest::addColumn<QString>("promptNote");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("noteName");
    // The expected value of request.courtesy: true when the prompt brings an accidental of its own
    // that is already in force, whether from an earlier note or from the key. Without one in the
    // prompt it is false, even where a sharp still holds.
    QTest::addColumn<bool>("matchesInForce");

    // The target is always the third event.
    QTest::newRow("a sharp earlier in the bar holds")
        << QStringList{"F#5", "G5", "A5", "B5"} << 0 << 2 << "" << PlaceF5 << int(nnFsh) << false;
    QTest::newRow("only events before the target count")
        << QStringList{"G5", "G5", "A5", "F#5"} << 0 << 2 << "" << PlaceF5 << int(nnF) << false;
    // The arguments 1 and 1 mean one sign, a flat. No event has a B here, so the flat can come
    // from the key alone.
    QTest::newRow("the key of F gives B flat") << QStringList{"G5", "G5", "A5", "A5"} << 1 << 1 << "" << PlaceB5
                                               << int(nnBfl) << false;
    QTest::newRow("a natural cancels the key") << QStringList{"B5", "G5", "A5", "A5"} << 1 << 1 << "" << PlaceB5
                                               << int(nnB) << false;
    QTest::newRow("another octave keeps the key") << QStringList{"F#6", "G5", "A5", "B5"} << 0 << 2 << ""
                                                  << PlaceF5 << int(nnF) << false;
    QTest::newRow("the prompt's natural overrides") << QStringList{"F#5", "G5", "A5", "B5"} << 0 << 2 << "F"
                                                    << PlaceF5 << int(nnF) << false;
    QTest::newRow("the prompt's sharp equals the one in force")
        << QStringList{"F#5", "G5", "A5", "B5"} << 0 << 2 << "F#" << PlaceF5 << int(nnFsh) << true;
    QTest::newRow("the prompt's flat against the key's flat") << QStringList{"G5", "G5", "A5", "A5"} << 1 << 1
                                                              << "Bb" << PlaceB5 << int(nnBfl) << true;
}

void tst_NotationMeasureEntry::pitch()
{
    QFETCH(QStringList, pitches);
    QFETCH(int, keyCount);
    QFETCH(int, keyFlats);
    QFETCH(QString, promptNote);
    QFETCH(int, place);
    QFETCH(int, noteName);
    QFETCH(bool, matchesInForce);

    // The text fixes the rhythm alone; the pitches of the row replace the four Cs.
    Fixture f(QStringLiteral("4=C 4=C 4=C 4=C"), pitches, keyCount, keyFlats);
    if (!promptNote.isEmpty()) {
        int name = nnNone;
        QVERIFY(notationNoteNameParse(promptNote, name));
        f.prompt.notes.NoteAdd(name, 5, false, true);
    }
    // Pointing at the third event makes the first two the ones that can bring in an accidental.
    f.hit(f.eventX(2), place);
    TNotationEntryRequest request;
    QVERIFY(f.locate(CheckBarLength | AllowTupletsMixed, request));
    QCOMPARE(request.index, 2);
    QCOMPARE(request.noteName, noteName);
    QCOMPARE(request.octave, 5);
    QCOMPARE(request.courtesy, matchesInForce);
}

void tst_NotationMeasureEntry::apply()
{
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    f.hit(f.eventX(2), PlaceA5);
    QVERIFY(f.measure.EntryApply(f.cursor, f.prompt, 11, false));
    // The new quarter is as long as the one it replaces, so the voice keeps its four events.
    QCOMPARE(f.measure.VoiceAt(0)->Count(), 4);
    QCOMPARE(f.event(2)->NoteCount(), 1);
    QCOMPARE(f.event(2)->NoteAt(0)->noteName, int(nnA));
    QCOMPARE(f.event(2)->NoteAt(0)->octave, 5);
    // The others are untouched.
    QCOMPARE(f.event(1)->NoteAt(0)->noteName, int(nnD));
    QCOMPARE(f.event(3)->NoteAt(0)->noteName, int(nnF));

    // A half note entered on the second beat takes the third beat's place too.
    f.layOut();
    f.prompt.duration = 2;
    // eventX and the hit test need the positions of the voice as it is after the first entry,
    // which is why the layout was renewed above.
    f.hit(f.eventX(1), PlaceB5);
    QVERIFY(f.measure.EntryApply(f.cursor, f.prompt, 11, false));
    // The half lasts 4800 ticks, from 2400 to 7200. It replaces the events at 2400 and 4800, and
    // the last quarter keeps its offset.
    QCOMPARE(voiceToText(*f.measure.VoiceAt(0)), QStringLiteral("4@0 2@2400 4@7200"));
    QCOMPARE(f.event(1)->NoteAt(0)->noteName, int(nnB));
}

void tst_NotationMeasureEntry::applyFillsEmptyVoice()
{
    // The braces matter: with round brackets C++ would read this line as the declaration of a
    // function named f.
    Fixture f{QString()};
    QCOMPARE(f.measure.VoiceCount(), 0);
    f.hit(40, PlaceA5);
    QVERIFY(f.measure.EntryApply(f.cursor, f.prompt, CheckBarLength | FillEmptyWithRests | AllowTupletsMixed, false));
    QCOMPARE(f.measure.VoiceCount(), 1);
    const TNotationVoice *voice = f.measure.VoiceAt(0);
    QCOMPARE(voice->Event(0)->offset, 0);
    QVERIFY(!voice->Event(0)->rest);
    QCOMPARE(voice->Event(0)->NoteAt(0)->noteName, int(nnA));
    // The rest of the bar is rests.
    QCOMPARE(voice->EndOffset(), 9600);
    for (int i = 1; i < voice->Count(); ++i)
        QVERIFY(voice->Event(i)->rest);
}

void tst_NotationMeasureEntry::applyFailureKeepsMeasure_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("promptVoice");

    QTest::newRow("no voices before") << "" << 0;
    QTest::newRow("a second voice made for the attempt") << "4=C 4=D 4=E 4=F" << 1;
}

void tst_NotationMeasureEntry::applyFailureKeepsMeasure()
{
    QFETCH(QString, voice);
    QFETCH(int, promptVoice);

    Fixture f(voice);
    const int voices = f.measure.VoiceCount();
    f.prompt.voiceIndex = promptVoice;
    f.hit(50, PlaceA5);
    // A cursor outside the octaves 1 to 9 cannot enter.
    f.cursor.octave = 0;
    QVERIFY(!f.measure.EntryApply(f.cursor, f.prompt, 11, false));
    // A voice made for the attempt must be gone again: the count stays 0 in the first row and 1 in
    // the second.
    QCOMPARE(f.measure.VoiceCount(), voices);
    f.cursor.octave = 10;
    TNotationEntryRequest request;
    QVERIFY(!f.locate(11, request));
}

void tst_NotationMeasureEntry::dryRunChangesNothing()
{
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    f.hit(f.eventX(1), PlaceA5);
    TNotationEntryRequest request;
    f.measure.EntryRequestInit(request, f.cursor, f.prompt, 11);
    // This has to follow EntryRequestInit, which resets the flag; set earlier, it would be lost
    // and the request would no longer be a dry run.
    request.checkOnly = true;
    QVERIFY(f.measure.EntryLocate(f.cursor, f.prompt, request, false));
    QCOMPARE(f.event(1)->NoteAt(0)->noteName, int(nnD));
    // A whole note does not fit from the second beat of a checked bar.
    f.prompt.duration = 1;
    f.measure.EntryRequestInit(request, f.cursor, f.prompt, CheckBarLength);
    request.checkOnly = true;
    // A whole note is 9600 ticks. From 2400 it would end at 12000, past the 9600 of the bar.
    QVERIFY(!f.measure.EntryLocate(f.cursor, f.prompt, request, false));
    QCOMPARE(voiceToText(*f.measure.VoiceAt(0)), QStringLiteral("4@0 4@2400 4@4800 4@7200"));
}

void tst_NotationMeasureEntry::accidentalOverHiddenBarLine_data()
{
    QTest::addColumn<int>("barLineType");
    QTest::addColumn<bool>("transparentLine");
    QTest::addColumn<bool>("asOneBar");
    QTest::addColumn<bool>("copiesKey");
    QTest::addColumn<int>("noteName");

    // A line is hidden either by its type, which the bar holds, or by a transparent colour, which
    // the first measure holds. The sharp carries over if the line is hidden, the score treats the
    // two as one bar and the second measure copies its key. The first two rows meet all of this;
    // each of the other three breaks one condition.
    QTest::newRow("no bar line: the sharp holds") << int(TBarLineTypeNS::blNone) << false << true << true
                                                  << int(nnFsh);
    QTest::newRow("transparent bar line: the sharp holds") << int(TBarLineTypeNS::blSingle) << true << true << true
                                                           << int(nnFsh);
    QTest::newRow("a drawn bar line ends it") << int(TBarLineTypeNS::blSingle) << false << true << true << int(nnF);
    QTest::newRow("only when the score treats them as one bar") << int(TBarLineTypeNS::blNone) << false << false
                                                                << true << int(nnF);
    QTest::newRow("a measure with its own key starts afresh") << int(TBarLineTypeNS::blNone) << false << true
                                                              << false << int(nnF);
}

// The first note of the second bar, after an F sharp in the first bar: across a bar line
// that is not drawn the sharp is still in force.
void tst_NotationMeasureEntry::accidentalOverHiddenBarLine()
{
    QFETCH(int, barLineType);
    QFETCH(bool, transparentLine);
    QFETCH(bool, asOneBar);
    QFETCH(bool, copiesKey);
    QFETCH(int, noteName);

    // Declared ahead of the fixture, which keeps a reference to the second measure, so that the
    // part is destroyed after it.
    TNotationPart part;
    TNotationMeasure *first = part.MeasureAdd(-1);
    TNotationMeasure *second = part.MeasureAdd(-1);
    // The first measure gets notes but is not laid out in this test, so the sharp must be found
    // from the notes themselves.
    voiceFromText(*first->Voice(0), QStringLiteral("4=F 4=G 4=A 4=B"));
    pitchesSet(*first->VoiceAt(0), {"F#5", "G5", "A5", "B5"});
    if (transparentLine)
        first->barLineColor = Qt::transparent;
    second->keySigCopyPrev = copiesKey;
    Fixture f(QStringLiteral("4=C 4=C 4=C 4=C"), {}, 0, 2, second);
    // The score gets one bar for each of the two measures. Bar 0 carries the line between them.
    for (int i = 0; i < 2; ++i)
        f.score.bars.Append(new TNotationBar);
    f.score.BarAt(0)->barLineType = barLineType;
    f.score.libraryAccidentalsAsOneBar = asOneBar;

    f.hit(f.eventX(0), PlaceF5);
    // Set after hit(), which starts from a new cursor and would discard it. The part leads from
    // the second measure back to the first.
    f.cursor.part = &part;
    TNotationEntryRequest request;
    QVERIFY(f.locate(CheckBarLength | AllowTupletsMixed, request));
    QCOMPARE(request.index, 0);
    QCOMPARE(request.noteName, noteName);
}

// The whole path in a bar laid out by the bar itself: the bar's hit test finds the column
// and the measure, the measure the target; with space after the last event a pointer
// beyond it appends at the bar's end column.
void tst_NotationMeasureEntry::entryInLaidOutBar()
{
    TNotationScore score;
    score.mouseMode = TNotationMouseModeNS::EditingNotes;
    TNotationPartList parts;
    TNotationBar bar;
    auto *part = new TNotationPart;
    parts.Append(part);
    TNotationMeasure *measure = part->Measure(0);
    voiceFromText(*measure->Voice(0), QStringLiteral("4=C 4=D 4=E 4=F"));
    bar.Append(measure);
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, 2, 0);
    // The same first steps as in layOutAlone, but here the bar's own Layout spaces the columns.
    // Their positions are read back from the events afterwards and not assumed.
    measure->LayoutPrepare(false, true, true, memory);
    measure->AutoBeam(true);
    measure->VoicesLink(true);
    measure->LayoutFinish(false, nullptr);
    bar.clefShown = true;
    bar.Layout(&score, parts, true, false, 0, 0, 0);
    bar.MeasureWidthsApply(false);
    // An x other than 0 shows whether the bar's position is added in: event positions are relative
    // to the bar, while the pointer and request.x include bar.x.
    bar.x = 200;
    const TNotationVoice *voice = measure->VoiceAt(0);
    auto eventX = [](const TNotationEvent *event) { return event->x + event->division->x; };
    // The clef comes first: the events start right of it.
    QVERIFY(eventX(voice->Event(0)) > measure->clef.x + measure->clef.bounds.x2);

    TNotationPrompt prompt;
    prompt.duration = 4;
    prompt.bounds = TNotationRect(-5, -4, 5, 4);
    // Acts like a pointer move: a new cursor, the bar's hit test and a dry run. The cursor is
    // returned so that the click at the end can use the one the hover filled in.
    auto hover = [&](int x, int y, int options, TNotationEntryRequest &request) {
        TNotationCursor cursor;
        cursor.score = &score;
        cursor.mode = score.mouseMode;
        cursor.bar = &bar;
        cursor.part = part;
        bar.CursorLocate(bar.x + x, y, cursor);
        // QCOMPARE contains a plain return, which would not compile in a lambda that returns a
        // value, so it gets a small void one of its own. A failure there is recorded but does not
        // end the hover.
        [&] { QCOMPARE(cursor.measure, measure); }();
        measure->EntryRequestInit(request, cursor, prompt, options);
        request.checkOnly = true;
        const bool possible = measure->EntryLocate(cursor, prompt, request, false);
        return std::make_pair(possible, cursor);
    };

    TNotationEntryRequest request;
    auto [possible, cursor] = hover(eventX(voice->Event(2)), PlaceA5, CheckBarLength, request);
    QVERIFY(possible);
    QCOMPARE(request.index, 2);
    // The third quarter starts at 2 times 2400. Request, cursor and column must all agree on that
    // offset.
    QCOMPARE(request.offset, 4800);
    QVERIFY(!request.insert);
    QCOMPARE(request.x, bar.x + eventX(voice->Event(2)));
    QCOMPARE(request.noteName, int(nnA));
    QCOMPARE(cursor.ticks, 4800);
    QCOMPARE(cursor.division->offset, 4800);

    // Past the last event: the bar's empty end column takes the appended note.
    const TNotationEvent *last = voice->Event(3);
    // Ten units beyond the right edge of the last event. The hover then uses AllowInsert, because
    // without insertion a pointer out there would pick the last event as its target.
    const int beyond = eventX(last) + last->bounds.x2 + 10;
    std::tie(possible, cursor) = hover(beyond, PlaceA5, AllowInsert, request);
    QVERIFY(possible);
    QCOMPARE(request.index, 4);
    QCOMPARE(request.offset, 9600);
    QVERIFY(request.insert);
    // Checked here because the following lines read the column's x through this pointer.
    QVERIFY(bar.endColumn);
    QCOMPARE(request.x, bar.x + bar.endColumn->x);
    QCOMPARE(cursor.division, bar.endColumn);

    // The click enters it there.
    cursor.score = &score;
    // The hover was a dry run, so the click has to find the place again from the cursor.
    // CheckBarLength is not among the options, which lets a fifth quarter start at 9600, where
    // four quarters end.
    QVERIFY(measure->EntryApply(cursor, prompt, AllowInsert, false));
    QCOMPARE(voiceToText(*measure->VoiceAt(0)), QStringLiteral("4@0 4@2400 4@4800 4@7200 4@9600"));
    QCOMPARE(measure->VoiceAt(0)->Event(4)->NoteAt(0)->noteName, int(nnA));
}

// Before the score fills in the cursor's part, the part index the bar's hit test leaves
// finds it among the score's parts.
void tst_NotationMeasureEntry::accidentalFromScorePart()
{
    // The part must belong to the score in this test. Fixture keeps its measure apart from its
    // score, so the setting is built by hand.
    TNotationScore score;
    score.PartAdd(-1);
    score.BarAdd(-1);
    score.BarAdd(-1);
    // Comes after the part and both bars have been added, so that the part ends up with a measure
    // for each bar; the count of 2 below confirms it.
    score.PartsMeasuresEqualize();
    score.BarAt(0)->barLineType = TBarLineTypeNS::blNone;
    score.libraryAccidentalsAsOneBar = true;
    TNotationPart *part = score.Part(0);
    QCOMPARE(part->MeasureCount(), 2);
    voiceFromText(*part->MeasureAt(0)->Voice(0), QStringLiteral("4=F 4=G 4=A 4=B"));
    pitchesSet(*part->MeasureAt(0)->VoiceAt(0), {"F#5", "G5", "A5", "B5"});
    TNotationMeasure *measure = part->MeasureAt(1);
    voiceFromText(*measure->Voice(0), QStringLiteral("4=C 4=C 4=C 4=C"));
    layOutAlone(*measure);

    TNotationPrompt prompt;
    prompt.duration = 4;
    TNotationCursor cursor;
    cursor.score = &score;
    // cursor.part is left unset on purpose of the test: index 0 is the one link to the part and,
    // through it, to the F sharp in the measure before.
    cursor.partIndex = 0;
    measure->CursorHitTest(ColumnStart, PlaceF5, cursor);
    // No bar runs its hit test here, so the column it would have found is supplied by hand.
    cursor.division = measure->divisions.EventDivision(0);
    TNotationEntryRequest request;
    measure->EntryRequestInit(request, cursor, prompt, CheckBarLength);
    QVERIFY(measure->EntryLocate(cursor, prompt, request, false));
    QCOMPARE(request.index, 0);
    QCOMPARE(request.noteName, int(nnFsh));
}

QTEST_MAIN(tst_NotationMeasureEntry)
#include "tst_notation_measure_entry.moc"
