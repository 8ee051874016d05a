/*
 * Puts a notation voice through note entry, rest filling, gap computing, splitting, replay and
 * changes of editability, and compares what comes out. A typical case builds the voice with
 * voiceFromText, calls one operation and reads the result with voiceToText or from the events.
 * Lengths and offsets share one unit, in which a whole note is 9600 and a quarter 2400. QtTest
 * calls a _data slot before the slot it is named after and runs that slot once per row, so the
 * columns must match the QFETCH names and types.
 */
#include "voice_text.h"

#include "content/music/clef_type.h"

#include <QtTest/QtTest>

using namespace TNotationEditOptionNS;

namespace {

// Letters are 5 apart starting from C = 2, the numbering voiceFromText uses: E is 2 * 5 + 2 = 12
// and G is 4 * 5 + 2 = 22. Numbers in between, such as E - 1, are other spellings of a letter.
constexpr int C = 2;
constexpr int D = 7;
constexpr int E = 12;
constexpr int G = 22;

} // namespace

class tst_NotationVoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entry_data();
    void entry();
    void checkOnlyChangesNothing();
    void chordMode_data();
    void chordMode();
    void splitKeepsPitch();
    void gaps();
    void fillWithGroupingRests_data();
    void fillWithGroupingRests();
    void fillWithRests();
    void restsInsert_data();
    void restsInsert();
    void answersCleared();
    void split();
    void replay();
    void highlightState_data();
    void highlightState();
    void percussion();
    void editableRange();
};

void tst_NotationVoice::entry_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("barLength");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("tuplet"); // 0 none, else left of left:2
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");

    const QString full = QStringLiteral("4 4 4 4");
    const QString fullAfter = QStringLiteral("4@0 4@2400 4@4800 4@7200");
    // A dotted 32nd is 300 + 150 and a double-dotted 16th 600 + 300 + 150. Both need a part of
    // 150, shorter than a 32nd, and are refused with the voice unchanged.
    QTest::newRow("dotted 32nd refused") << full << 0 << 9600 << 0 << 0 << 32 << 1 << 0 << false << false
                                         << fullAfter;
    QTest::newRow("double-dotted 16th refused") << full << 0 << 9600 << 0 << 0 << 16 << 2 << 0 << false << false
                                                << fullAfter;
    // The entry takes 1200 + 600 + 300 = 2100 of the first quarter; the 300 left becomes a 32nd
    // rest, so the next quarter stays at 2400.
    QTest::newRow("double-dotted 8th") << full << 0 << 9600 << 0 << 0 << 8 << 2 << 0 << false << true
                                       << "8..@0 32r@2100 4@2400 4@4800 4@7200";
    // A half note on the last quarter of a full bar overruns it.
    QTest::newRow("bar length refused") << "2. 4r" << int(CheckBarLength) << 9600 << 1 << 7200 << 2 << 0 << 0
                                        << false << false << "2.@0 4r@7200";
    // Without CheckBarLength the same half is accepted and the voice ends at 7200 + 4800 = 12000,
    // although barLength is still 9600.
    QTest::newRow("bar length unchecked") << "2. 4r" << 0 << 9600 << 1 << 7200 << 2 << 0 << 0 << false << true
                                          << "2.@0 2@7200";
    QTest::newRow("quarter over two eighths") << "8 8 2" << 0 << 9600 << 0 << 0 << 4 << 0 << 0 << false << true
                                              << "4@0 2@2400";
    // The new half ends at 4800, in the middle of the old half (2400 to 7200), and the 2400 left
    // of it becomes a rest.
    QTest::newRow("half over quarter and half") << "4 2 4" << 0 << 9600 << 0 << 0 << 2 << 0 << 0 << false << true
                                                << "2@0 4r@4800 4@7200";
    // SplitSubsequent keeps that leftover as a sounding quarter at 4800 instead of a rest.
    QTest::newRow("half keeps the rest of a half") << "4 2 4" << int(SplitSubsequent) << 9600 << 0 << 0 << 2 << 0
                                                   << 0 << false << true << "2@0 4@4800 4@7200";
    QTest::newRow("dotted quarter over half") << "2 2" << 0 << 9600 << 0 << 0 << 4 << 1 << 0 << false << true
                                              << "4.@0 8r@3600 2@4800";
    // The split concerns events the entry runs into, not the one it starts on. The old half also
    // begins at 0, so its leftover of 4800 - 3600 = 1200 is a rest even with SplitSubsequent.
    QTest::newRow("dotted quarter over half, split on") << "2 2" << int(SplitSubsequent) << 9600 << 0 << 0 << 4 << 1
                                                        << 0 << false << true << "4.@0 8r@3600 2@4800";
    // Three eighths of 800 share the time of a quarter. The entry takes the first place, rests
    // hold the other two, and the remaining 2400 of the half rest stays as a quarter rest.
    QTest::newRow("triplet on a half rest") << "2r" << 0 << 4800 << 0 << 0 << 8 << 0 << 3 << false << true
                                            << "8/S@0 8r/M@800 8r/E@1600 4r@2400";
    QTest::newRow("append") << "4" << 0 << 9600 << 1 << 2400 << 4 << 0 << 0 << false << true << "4@0 4@2400";
    // At the end of the voice just the first member of the group is made; no rests are added for
    // its other places.
    QTest::newRow("append a new group") << "4" << 0 << 9600 << 1 << 2400 << 8 << 0 << 3 << false << true
                                        << "4@0 8/S@2400";
    // The request names no tuplet, yet the event that replaces a group member takes on its ratio
    // and position, so the length stays 800.
    QTest::newRow("eighth on a triplet start") << "8/3:2S 8/3:2M 8/3:2E" << 0 << 9600 << 0 << 0 << 8 << 0 << 0
                                               << false << true << "8/S@0 8/M@800 8/E@1600";
    QTest::newRow("sixteenth into a triplet") << "8/3:2S 8/3:2M 8/3:2E" << 0 << 9600 << 1 << 800 << 16 << 0 << 0
                                              << false << false << "8/S@0 8/M@800 8/E@1600";
    // A sixteenth in this group lasts 600 * 2 / 3 = 400, so a sixteenth rest at 1200 fills up the
    // member's 800.
    QTest::newRow("sixteenth into a triplet, mixed allowed")
        << "8/3:2S 8/3:2M 8/3:2E" << int(AllowTupletsMixed) << 9600 << 1 << 800 << 16 << 0 << 0 << false << true
        << "8/S@0 16/M@800 16r/M@1200 8/E@1600";
    QTest::newRow("dotted into a triplet") << "8/3:2S 8/3:2M 8/3:2E" << int(AllowTupletsMixed) << 9600 << 1 << 800
                                           << 16 << 1 << 0 << false << false << "8/S@0 8/M@800 8/E@1600";
    // The half would cover the given quarter at 2400, so the whole request is refused and the
    // editable quarter before it stays too.
    QTest::newRow("given event not overwritten") << "4 4g 2" << 0 << 9600 << 0 << 0 << 2 << 0 << 0 << false
                                                 << false << "4@0 4@2400 2@4800";
    QTest::newRow("insert shifts") << "4 4" << int(AllowInsert) << 9600 << 0 << 0 << 4 << 0 << 0 << true << true
                                   << "4@0 4@2400 4@4800";
    // With AllowInsert set but insert off, later events close up: the second event moves from 4800
    // to 2400 and no rest takes the freed time.
    QTest::newRow("shift replaces without filling") << "2 4" << int(AllowInsert) << 9600 << 0 << 0 << 4 << 0 << 0
                                                    << false << true << "4@0 4@2400";
}

void tst_NotationVoice::entry()
{
    QFETCH(QString, voice);
    QFETCH(int, options);
    QFETCH(int, barLength);
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, code);
    QFETCH(int, dots);
    QFETCH(int, tuplet);
    QFETCH(bool, insert);
    QFETCH(bool, accepted);
    QFETCH(QString, after);

    TNotationVoice v;
    voiceFromText(v, voice);
    TNotationEntryRequest request;
    request.options = options;
    request.barLength = barLength;
    // In the append rows the offset equals this end and the index equals the event count.
    request.voiceEnd = v.EndOffset();
    request.index = index;
    request.offset = offset;
    request.duration = code;
    request.dots = dots;
    request.noteName = D;
    request.insert = insert;
    // The entered note value is also the base of the group: code 8 with 3 means three eighths in
    // the time of two.
    if (tuplet) {
        request.tupletBase = code;
        request.tupletLeft = tuplet;
        request.tupletRight = 2;
    }
    QCOMPARE(v.EntryApply(request), accepted);
    // A refused request must leave the voice as it was, so the text is compared for both outcomes.
    QCOMPARE(voiceToText(v), after);
    for (int i = 0; i < v.Count(); ++i)
        QVERIFY2(v.Event(i)->Duration(true) > 0, "no event without length");
}

void tst_NotationVoice::checkOnlyChangesNothing()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("8 8 2"));
    TNotationEntryRequest request;
    request.duration = 4;
    request.noteName = D;
    request.checkOnly = true;
    // Without checkOnly this entry gives "4@0 2@2400", as in entry_data; with it the answer is
    // still true but the two eighths stay.
    QVERIFY(v.EntryApply(request));
    QCOMPARE(voiceToText(v), QStringLiteral("8@0 8@1200 2@2400"));
}

void tst_NotationVoice::chordMode_data()
{
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("events");
    QTest::addColumn<QList<int>>("after");

    QTest::newRow("adds a note") << QList<int>{C} << 0 << G << 1 << QList<int>{C, G};
    QTest::newRow("removes a chord note") << QList<int>{C, E} << 0 << E << 1 << QList<int>{C};
    // Without AllowDelete a click on the sole note changes nothing, but the request still counts
    // as accepted.
    QTest::newRow("keeps the only note") << QList<int>{C} << 0 << C << 1 << QList<int>{C};
    // With AllowDelete the event goes along with its last note, which leaves the voice empty.
    QTest::newRow("deletes when allowed") << QList<int>{C} << int(AllowDelete) << C << 0 << QList<int>{};
    // Base-note mode finds the letter and respells it.
    QTest::newRow("respells by letter") << QList<int>{C, E} << int(ChordBaseNotes) << E - 1 << 1
                                        << QList<int>{C, E - 1};
    QTest::newRow("single note replaces") << QList<int>{C, E} << int(ChordSingleNote) << G << 1 << QList<int>{G};
}

void tst_NotationVoice::chordMode()
{
    QFETCH(QList<int>, notes);
    QFETCH(int, options);
    QFETCH(int, clicked);
    QFETCH(int, events);
    QFETCH(QList<int>, after);

    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4"));
    // voiceFromText gives a plain "4" the note C, which has to go before the row's own notes are
    // added.
    v.Event(0)->notes.Clear();
    for (int name : notes)
        v.Event(0)->notes.NoteAdd(name, 5, false, false);
    TNotationEntryRequest request;
    request.options = options;
    request.chordMode = true;
    request.duration = 4;
    request.noteName = clicked;
    QVERIFY(v.EntryApply(request));
    QCOMPARE(v.Count(), events);
    // The event has been deleted, so there is no Event(0) to read.
    if (events == 0)
        return;
    QList<int> names;
    for (int i = 0; i < v.Event(0)->NoteCount(); ++i)
        names << v.Event(0)->NoteAt(i)->noteName;
    QCOMPARE(names, after);
}

void tst_NotationVoice::splitKeepsPitch()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4 2=E 4"));
    TNotationEntryRequest request;
    request.options = SplitSubsequent;
    request.duration = 2;
    request.noteName = D;
    // The D half covers the first 2400 of the E half. The quarter that is left must still sound E,
    // not the entered D.
    QVERIFY(v.EntryApply(request));
    QCOMPARE(v.Event(0)->NoteName(), D);
    QCOMPARE(v.Event(1)->duration, 4);
    QCOMPARE(v.Event(1)->NoteName(), E);
}

void tst_NotationVoice::gaps()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4 4 4"));
    // The second quarter would start at 2400; its minimum of 4800 opens a gap of 2400 and pushes
    // the third to 7200.
    v.Event(1)->barOffsetMin = 4800;
    v.Event(2)->barOffsetMin = 4800; // already passed: no gap
    // The returned end includes the gap: 3 * 2400 + 2400 = 9600.
    QCOMPARE(v.GapsCompute(), 9600);
    QCOMPARE(v.Event(1)->offset, 4800);
    QCOMPARE(v.Event(1)->gapBefore, 2400);
    QCOMPARE(v.Event(2)->offset, 7200);
    QVERIFY(v.Event(2)->gapBefore <= 0);
}

void tst_NotationVoice::fillWithGroupingRests_data()
{
    QTest::addColumn<int>("beats");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("after");

    // The grouping counts in units of the denominator: 3 eighths are 3600, a dotted quarter, and 2
    // eighths are 2400.
    QTest::newRow("5/8 as 3,2") << 5 << "3,2" << 8 << "4.r@0 4r@3600";
    // A grouping shorter than the metre is repeated until the beats are used up, here 3 + 3.
    QTest::newRow("6/8 as 3 repeated") << 6 << "3" << 8 << "4.r@0 4.r@3600";
    QTest::newRow("3/4 by beats") << 3 << "1" << 4 << "4r@0 4r@2400 4r@4800";
}

void tst_NotationVoice::fillWithGroupingRests()
{
    QFETCH(int, beats);
    QFETCH(QString, grouping);
    QFETCH(int, denominator);
    QFETCH(QString, after);

    TNotationVoice v;
    voiceFromText(v, QStringLiteral("1"));
    // The whole note already in the voice is replaced by the rests, not followed by them.
    v.FillWithGroupingRests(beats, grouping, denominator);
    QCOMPARE(voiceToText(v), after);
    // Beats count from 1 and a rest carries the one it starts on: for 5/8 as 3,2 the last rest has
    // 5 - 2 + 1 = 4.
    QCOMPARE(v.Event(v.Count() - 1)->beatNumber, beats - grouping.split(QLatin1Char(',')).last().toInt() + 1);
}

void tst_NotationVoice::fillWithRests()
{
    // A grouping without a positive number falls back to the metre's own and still ends.
    const QStringList unusable = {QString(), QStringLiteral("0"), QStringLiteral("-2"), QStringLiteral("x")};
    for (const QString &grouping : unusable) {
        TNotationVoice v;
        v.FillWithGroupingRests(4, grouping, 4);
        QCOMPARE(v.EndOffset(), 9600);
    }

    TNotationVoice v;
    // 7800 is broken up from the longest value down: 4800 + 2400 + 600.
    v.FillWithRests(7200 + 600, 2);
    QCOMPARE(voiceToText(v), QStringLiteral("2r@0 4r@4800 16r@7200"));
    QCOMPARE(v.Event(1)->beatNumber, 2);
}

void tst_NotationVoice::restsInsert_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("lengths");

    // No rest crosses a grid line of the beat.
    QTest::newRow("eighth then quarters") << 1200 << 9600 << QList<int>{1200, 2400, 2400, 2400};
    QTest::newRow("from the start") << 0 << 7200 << QList<int>{2400, 2400, 2400};
    // From 600 a sixteenth reaches the eighth line at 1200, and an eighth then reaches the beat at
    // 2400. A single dotted eighth of 1800 would cross the line at 1200.
    QTest::newRow("sixteenth steps") << 600 << 2400 << QList<int>{600, 1200};
    // Off the thirty-second grid the filler makes half a thirty-second, with its length.
    QTest::newRow("off the grid") << 450 << 1200 << QList<int>{150, 600};
}

void tst_NotationVoice::restsInsert()
{
    QFETCH(int, position);
    QFETCH(int, end);
    QFETCH(QList<int>, lengths);

    TNotationVoice v;
    TNotationEntryRequest request;
    request.timeSigDenominator = 4;
    v.RestsInsert(request, end, position, false, 0);
    // RestsInsert moves request.index past the rests it adds, so in a voice that was empty it ends
    // equal to their number.
    QCOMPARE(request.index, lengths.size());
    QList<int> got;
    for (int i = 0; i < v.Count(); ++i) {
        QVERIFY(v.Event(i)->rest);
        got << v.Event(i)->Duration(true);
    }
    QCOMPARE(got, lengths);
}

void tst_NotationVoice::answersCleared()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4 4 4g 4"));
    v.EditableEventsClear(true);
    // The given quarter keeps its place at 4800 through its minimum offset, although the two
    // answers before it are gone.
    QCOMPARE(voiceToText(v), QStringLiteral("4@4800"));
    QCOMPARE(v.Event(0)->barOffsetMin, 4800);
    // The flag follows the last event from before the clearing. That was an answer here, even
    // though the event left over is a given one.
    QVERIFY(!v.lastEventNotEditable);

    // A group partly given keeps its rhythm; its answers become rests.
    voiceFromText(v, QStringLiteral("8/3:2S 8/3:2Mg 8/3:2E 4g"));
    v.EditableEventsClear(true);
    QCOMPARE(voiceToText(v), QStringLiteral("8r/S@0 8/M@800 8r/E@1600 4@2400"));
    QVERIFY(v.lastEventNotEditable);
}

void tst_NotationVoice::split()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4 4 8/3:2S 8/3:2M 8/3:2E 4"));
    // The caller owns the returned voice. Its offsets start again at 0, so the triplet that stood
    // at 4800 now stands at 0.
    std::unique_ptr<TNotationVoice> tail(v.Split(4800, true));
    QCOMPARE(voiceToText(v), QStringLiteral("4@0 4@2400"));
    QCOMPARE(voiceToText(*tail), QStringLiteral("8/S@0 8/M@800 8/E@1600 4@2400"));
    // The group's start must link to the last member inside the tail itself.
    QCOMPARE(tail->Event(0)->tupletEnd, tail->Event(2));
}

void tst_NotationVoice::replay()
{
    // The given events of a question are replayed into an answer that holds a bar rest.
    TNotationVoice question;
    voiceFromText(question, QStringLiteral("4=E 4g=G 2=C"));
    TNotationVoice answer;
    voiceFromText(answer, QStringLiteral("1r"));
    TNotationEntryRequest request;
    // Just the given G is carried over, at its own offset 2400; the question's E and C are
    // editable and stay behind.
    QVERIFY(question.EventsReplay(request, answer, false));
    // The rests left over follow the beat grid of the bar.
    QCOMPARE(voiceToText(answer), QStringLiteral("4r@0 4@2400 4r@4800 4r@7200"));
    QCOMPARE(answer.Event(1)->NoteName(), G);
    // The copy remains a given event, which note entry refuses to overwrite.
    QVERIFY(!answer.Event(1)->editable);
}

void tst_NotationVoice::highlightState_data()
{
    QTest::addColumn<QList<bool>>("highlighted");
    QTest::addColumn<int>("state");

    // The states are 0 for none, 1 for some and 2 for all; a voice without events counts as all.
    QTest::newRow("empty voice") << QList<bool>{} << 2;
    QTest::newRow("none") << QList<bool>{false, false} << 0;
    QTest::newRow("all") << QList<bool>{true, true} << 2;
    QTest::newRow("some") << QList<bool>{false, true} << 1;
    // Only the first run counts: two runs covering all but one are still "some".
    QTest::newRow("two runs") << QList<bool>{true, false, true} << 1;
}

void tst_NotationVoice::highlightState()
{
    QFETCH(QList<bool>, highlighted);
    QFETCH(int, state);

    TNotationVoice v;
    // An empty list gives an empty text, and so a voice without events.
    voiceFromText(v, QString(QStringLiteral("4 ")).repeated(highlighted.size()));
    for (int i = 0; i < highlighted.size(); ++i)
        v.Event(i)->highlighted = highlighted.at(i);
    QCOMPARE(v.HighlightState(), state);
}

void tst_NotationVoice::percussion()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4=E 4r 2=G"));
    // The second note makes a chord, which PercussionSet has to reduce to the single note C.
    v.Event(0)->notes.NoteAdd(G, 6, false, false);
    v.PercussionSet();
    QVERIFY(v.percussive);
    QCOMPARE(v.Event(0)->NoteCount(), 1);
    QCOMPARE(v.Event(0)->NoteName(), C);
    QCOMPARE(v.Event(2)->NoteName(), C);
    QCOMPARE(v.Event(1)->NoteCount(), 0);
    // Rests get the percussion clef as well, though they get no note.
    for (int i = 0; i < v.Count(); ++i)
        QCOMPARE(v.Event(i)->clef, int(TClefTypeNS::ctPercussion));
}

void tst_NotationVoice::editableRange()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4g 4g 4g 4g"));
    QVERIFY(v.EditableRange(2400, 4800, true));
    QList<bool> editable;
    for (int i = 0; i < v.Count(); ++i)
        editable << v.Event(i)->editable;
    QCOMPARE(editable, (QList<bool>{false, true, true, false}));
    // The notes of the two opened events are locked; the others stay as they were.
    QCOMPARE(v.EditableNoteCount(), 2);
    // Here -1 leaves the range without an end, and false opens the event at 7200 without locking
    // its note, so the count stays at 2.
    QVERIFY(v.EditableRange(7200, -1, false));
    QVERIFY(v.Event(3)->editable);
    QCOMPARE(v.EditableNoteCount(), 2);
    // No event starts at 9600, the end of the voice, so there is nothing to open and the call
    // returns false.
    QVERIFY(!v.EditableRange(9600, -1, false));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI. The Q_OBJECT class is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(tst_NotationVoice)
#include "tst_notation_voice.moc"
