#include "../notation_score_rows/score_widgets_fixture.h"

#include "content/music/note_name.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"

#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TNotationMouseModeNS;
using namespace TNotationBeamStyleNS;
using namespace TNotationBeamColorNS;

namespace {

// A laid-out score of one editable treble part; bars as in voice_text.h.
struct EntryScore : THostedScore
{
    explicit EntryScore(const QStringList &bars)
    {
        scoreBarsFill(*this, bars);
        Part(0)->editable = true;
        laidOut(*this);
    }

    TNotationBar *bar(int n) const { return BarAt(n); }
    TNotationMeasure *measure(int n) const { return BarAt(n)->Measure(0); }
    TNotationSystem *systemOf(int n) const { return BarAt(n)->System(); }

    // Score units of a bar's left edge and of the top of its staff row.
    int barLeft(int n) const { return systemOf(n)->x + bar(n)->x; }
    int staffTop(int n) const { return systemOf(n)->y + bar(n)->y + measure(n)->y; }

    // The pointer over the note column at offset of bar n, at a staff place.
    void hoverAt(int n, int offset, int place)
    {
        int index = 0;
        const TNotationDivision *column = bar(n)->EventDivisionAt(offset, index);
        QVERIFY2(column, "no note column at that offset");
        CursorUpdate(barLeft(n) + column->x, staffTop(n) + place);
    }

    // Hover, then the click of the mode there, as the mouse code runs them.
    bool clickAt(int x, int y)
    {
        CursorUpdate(x, y);
        return EntryRelease();
    }

    TNotationEvent *event(int n, int index) const { return measure(n)->VoiceAt(0)->Event(index); }
};

// The notes (not rests) of voice 1 in each bar.
QList<int> notesPerBar(const EntryScore &score)
{
    QList<int> counts;
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationMeasure *measure = score.measure(b);
        const TNotationVoice *voice = measure->VoiceCount() > 0 ? measure->VoiceAt(0) : nullptr;
        int notes = 0;
        for (int i = 0; voice && i < voice->Count(); ++i)
            notes += voice->Event(i)->rest ? 0 : 1;
        counts.append(notes);
    }
    return counts;
}

int place(int noteName, int octave)
{
    return staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0);
}

// Absolute x of an event's stem and y of its stem end.
QPoint stemEnd(const EntryScore &score, int barIndex, const TNotationEvent *event)
{
    const int x = score.barLeft(barIndex) + score.measure(barIndex)->x + event->x + event->division->x + event->stemEnd.x;
    const int y = score.staffTop(barIndex) + event->y + event->division->y + event->stemEnd.y;
    return {x, y};
}

} // namespace

class tst_NotationScoreEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void otherModes_data();
    void otherModes();
    void noteEntry();
    void noteEntryRefused_data();
    void noteEntryRefused();
    void noteHighlightFollowsThePointer_data();
    void noteHighlightFollowsThePointer();
    void barLines_data();
    void barLines();
    void barLinePrompt();
    void barLineBesideABeamedPair_data();
    void barLineBesideABeamedPair();
    void barLineAtSystemStart();
    void keySigToggle();
    void keySigPromptClamped();
    void beamHard_data();
    void beamHard();
    void beamHardStub();
    void beamEasy();
    void chordColumn_data();
    void chordColumn();
    void libraryColumnClick();
};

void tst_NotationScoreEntry::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationScoreEntry::otherModes_data()
{
    QTest::addColumn<int>("mode");
    for (int mode : {int(Nothing), int(HighlightEventFG), int(HighlightEventBG), int(SelectTimeSig), int(SelectToPlay),
                     int(SelectToDelete), int(SelectToClear), int(SelectSticky), int(DrillFiguredChords),
                     int(DrillJazzChords), int(DrillSelectAnswerPart), int(FourPartChecking), int(DrillLibraryRadios),
                     int(DrillLibraryCheckboxes)})
        QTest::addRow("%d", mode) << mode;
}

void tst_NotationScoreEntry::otherModes()
{
    QFETCH(int, mode);
    EntryScore score({QStringLiteral("4 4 4 4")});
    score.mouseMode = mode;
    score.prompt->duration = 4;
    score.prompt->active = true;
    score.hoverAt(0, 2400, place(nnG, 5));
    const int updates = score.updates;
    QVERIFY(!score.EntryRelease());
    QCOMPARE(score.measure(0)->VoiceAt(0)->Count(), 4);
    QCOMPARE(score.event(0, 1)->NoteAt(0)->noteName, int(nnC));
    QVERIFY(!score.modified);
    QCOMPARE(score.updates, updates);
}

void tst_NotationScoreEntry::noteEntry()
{
    EntryScore score({QStringLiteral("4 4 4 4")});
    score.MouseModeSet(EditingNotes, false);
    score.PromptDurationSet(4, 0, false);
    score.hoverAt(0, 4800, place(nnG, 5));
    QVERIFY(score.prompt->placed);
    QCOMPARE(score.prompt->NoteAt(0)->noteName, int(nnG));
    QCOMPARE(score.prompt->NoteAt(0)->octave, 5);

    QVERIFY(score.EntryRelease());
    QVERIFY(score.modified);
    const TNotationVoice *voice = score.measure(0)->VoiceAt(0);
    QCOMPARE(voice->Count(), 4);
    QCOMPARE(voice->Event(2)->NoteAt(0)->noteName, int(nnG));
    QCOMPARE(voice->Event(2)->NoteAt(0)->octave, 5);
    QCOMPARE(voice->Event(1)->NoteAt(0)->noteName, int(nnC));
}

void tst_NotationScoreEntry::noteEntryRefused_data()
{
    QTest::addColumn<bool>("partEditable");
    QTest::addColumn<bool>("useVoiceEditable");
    QTest::addColumn<int>("voice");
    QTest::newRow("part not editable") << false << false << 0;
    QTest::newRow("voice 1 not editable") << true << true << 0;
    QTest::newRow("voice 3") << true << true << 2;
}

void tst_NotationScoreEntry::noteEntryRefused()
{
    QFETCH(bool, partEditable);
    QFETCH(bool, useVoiceEditable);
    QFETCH(int, voice);
    EntryScore score({QStringLiteral("4 4 4 4")});
    score.Part(0)->editable = partEditable;
    score.useVoiceEditable = useVoiceEditable;
    score.MouseModeSet(EditingNotes, false);
    score.PromptDurationSet(4, 0, false);
    score.prompt->voiceIndex = voice;
    score.hoverAt(0, 4800, place(nnG, 5));
    QVERIFY(!score.prompt->placed);
    QVERIFY(score.EntryRelease());
    QVERIFY(!score.modified);
    QCOMPARE(score.event(0, 2)->NoteAt(0)->noteName, int(nnC));
    QCOMPARE(score.measure(0)->VoiceCount(), 1);
}

void tst_NotationScoreEntry::noteHighlightFollowsThePointer_data()
{
    QTest::addColumn<QStringList>("bars");
    // The event the pointer rests on first, then the one it goes on to, as (bar, index),
    // each at C5, the prompt's pitch; with enter, the first is a rest that a click makes C5.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("enter");
    // Whether the prompt highlights the event it goes on to.
    QTest::addColumn<bool>("toHighlighted");

    const QStringList notes{QStringLiteral("4 4=E 4 4"), QStringLiteral("4 4 4=G 4")};
    QTest::newRow("to a note of the bar") << notes << QPoint(0, 0) << QPoint(0, 2) << false << true;
    QTest::newRow("to a note of the next bar") << notes << QPoint(0, 0) << QPoint(1, 1) << false << true;
    QTest::newRow("to a note of another pitch") << notes << QPoint(0, 0) << QPoint(0, 1) << false << false;
    QTest::newRow("on from the note just entered")
        << QStringList{QStringLiteral("4r 4r 4r 4r")} << QPoint(0, 0) << QPoint(0, 1) << true << false;
}

// The prompt highlights the note it points at, which a click there would act on; the
// pointer gone on, that note is drawn as before.
void tst_NotationScoreEntry::noteHighlightFollowsThePointer()
{
    QFETCH(QStringList, bars);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, enter);
    QFETCH(bool, toHighlighted);
    EntryScore score(bars);
    score.EditOptionSet(TNotationEditOptionNS::AllowDelete, true);
    score.MouseModeSet(EditingNotes, false);
    score.PromptDurationSet(4, 0, false);
    const auto hover = [&score](const QPoint &at) {
        score.hoverAt(at.x(), score.event(at.x(), at.y())->offset, place(nnC, 5));
    };
    hover(from);
    if (enter) {
        QVERIFY(score.EntryRelease());
        QVERIFY(!score.event(from.x(), from.y())->rest);
        score.Relayout();
        hover(from);
    }
    TNotationEvent *first = score.event(from.x(), from.y());
    QCOMPARE(score.prompt->currentEvent, first);
    QVERIFY(first->highlighted);
    QCOMPARE(first->color, notationNormalColor());

    hover(to);
    QVERIFY(!first->highlighted);
    QCOMPARE(first->color, first->normalColor);
    TNotationEvent *next = score.event(to.x(), to.y());
    QCOMPARE(next->highlighted, toHighlighted);
    QCOMPARE(score.prompt->currentEvent, toHighlighted ? next : nullptr);
    // Each measure whose highlight changed is laid out again as any edited one.
    score.Relayout();
    QVERIFY(!first->highlighted);
}

void tst_NotationScoreEntry::barLines_data()
{
    QTest::addColumn<int>("enterMax");
    QTest::addColumn<int>("bars");
    // Clicks as (bar, offset); offset -1 is just left of the bar's closing line.
    QTest::addColumn<QList<QPoint>>("clicks");
    // Notes in each bar afterwards.
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<bool>("modified");
    QTest::newRow("split") << 0 << 1 << QList<QPoint>{{0, 4800}} << QList<int>{2, 2} << true;
    QTest::newRow("one entered line: the second replaces the first")
        << 1 << 1 << QList<QPoint>{{0, 2400}, {1, 4800}} << QList<int>{3, 1} << true;
    QTest::newRow("one entered line: the second before the first")
        << 1 << 1 << QList<QPoint>{{0, 7200}, {0, 2400}} << QList<int>{1, 3} << true;
    QTest::newRow("limit reached") << 3 << 4 << QList<QPoint>{{1, 2400}} << QList<int>{4, 4, 4, 4} << false;
    QTest::newRow("limit reached: removing still works")
        << 3 << 4 << QList<QPoint>{{2, 0}} << QList<int>{4, 8, 4} << true;
    QTest::newRow("start of the score") << 0 << 2 << QList<QPoint>{{0, 0}} << QList<int>{4, 4} << false;
    QTest::newRow("after the events: the closing line") << 0 << 2 << QList<QPoint>{{0, -1}} << QList<int>{8}
                                                        << true;
    QTest::newRow("after the score's last note: its final line stands there")
        << 0 << 2 << QList<QPoint>{{1, -1}} << QList<int>{4, 4} << false;
}

void tst_NotationScoreEntry::barLines()
{
    QFETCH(int, enterMax);
    QFETCH(int, bars);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QList<int>, notes);
    QFETCH(bool, modified);
    EntryScore score(QStringList(bars, QStringLiteral("4 4 4 4")));
    score.barLinesEnterMax = enterMax;
    score.MouseModeSet(EditingBarLines, false);
    for (const QPoint &click : clicks) {
        const int n = click.x();
        int x = score.barLeft(n) + score.bar(n)->Width() - 2;
        if (click.y() >= 0) {
            int index = 0;
            x = score.barLeft(n) + score.bar(n)->EventDivisionAt(click.y(), index)->x;
        }
        QVERIFY(score.clickAt(x, score.staffTop(n) + 10));
    }
    QCOMPARE(notesPerBar(score), notes);
    QCOMPARE(score.modified, modified);
}

void tst_NotationScoreEntry::barLinePrompt()
{
    EntryScore score({QStringLiteral("4 4 4 4"), QStringLiteral("4 4 4 4")});
    score.MouseModeSet(EditingBarLines, false);
    QCOMPARE(score.prompt->duration, -5);

    // Inside a bar: the line goes just left of the note column.
    score.hoverAt(0, 4800, 10);
    int index = 0;
    const TNotationDivision *column = score.bar(0)->EventDivisionAt(4800, index);
    QVERIFY(score.prompt->placed);
    QCOMPARE(score.prompt->offset, 4800);
    QCOMPARE(score.prompt->barIndex, 0);
    QCOMPARE(score.prompt->x, score.bar(0)->x + column->x + column->bounds.x1 - 6);
    int top = 0;
    int bottom = 0;
    score.bar(0)->PromptRange(top, bottom);
    QCOMPARE(score.prompt->lineTop, top);
    QCOMPARE(score.prompt->lineBottom, bottom);
    QVERIFY(!score.prompt->currentEvent);

    // At the start of the second bar: the line between the two, highlighted.
    score.hoverAt(1, 0, 10);
    QCOMPARE(score.prompt->barIndex, 1);
    QCOMPARE(score.prompt->x, score.bar(0)->x + score.bar(0)->Width());
    QCOMPARE(score.prompt->currentEvent, &score.bar(0)->barLine);
    QVERIFY(score.bar(0)->barLine.highlighted);

    // Moving on takes the highlight away again.
    score.hoverAt(1, 2400, 10);
    QCOMPARE(score.prompt->barIndex, 0);
    QVERIFY(!score.bar(0)->barLine.highlighted);
    QVERIFY(!score.prompt->currentEvent);

    // The part may not be edited: no prompt.
    score.Part(0)->editable = false;
    score.hoverAt(1, 2400, 10);
    QVERIFY(!score.prompt->placed);
}

void tst_NotationScoreEntry::barLineBesideABeamedPair_data()
{
    // Where the pointer stands, in fifths of the way from the pair's second note to the next.
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("offset"); // of the line the click enters
    QTest::addColumn<QList<int>>("notes");

    // The eighths at 2400 and 3600 are beamed; the quarter after them starts at 4800.
    QTest::newRow("just after the pair") << 1 << 4800 << QList<int>{4, 3, 2};
    QTest::newRow("in the gap after the pair") << 2 << 4800 << QList<int>{4, 3, 2};
    QTest::newRow("on the note after the pair") << 5 << 4800 << QList<int>{4, 3, 2};
    QTest::newRow("inside the pair") << -2 << 2400 << QList<int>{4, 1, 4};
}

// A bar line is never drawn through a beamed pair: a click in the gap after the pair puts it
// after the pair, one inside the pair before the pair.
void tst_NotationScoreEntry::barLineBesideABeamedPair()
{
    QFETCH(int, fifths);
    QFETCH(int, offset);
    QFETCH(QList<int>, notes);
    EntryScore score({QStringLiteral("4 4 4 4"), QStringLiteral("4 8 8 4 4")});
    TNotationEvent *first = score.event(1, 1);
    TNotationEvent *second = score.event(1, 2);
    first->BeamSet(1, 0, BeamFull, BeamNormal, second);
    second->BeamSet(0, 0, BeamFull, BeamNormal, first);
    laidOut(score);
    score.MouseModeSet(EditingBarLines, false);
    int index = 0;
    const TNotationDivision *pairEnd = score.bar(1)->EventDivisionAt(3600, index);
    const TNotationDivision *next = score.bar(1)->EventDivisionAt(4800, index);
    QVERIFY(pairEnd && next && pairEnd->ContinuesGroup() && !next->ContinuesGroup());
    const int x = score.barLeft(1) + pairEnd->x + (next->x - pairEnd->x) * fifths / 5;
    score.CursorUpdate(x, score.staffTop(1) + 10);
    QVERIFY(score.prompt->placed);
    QCOMPARE(score.prompt->offset, offset);
    QVERIFY(score.EntryRelease());
    QCOMPARE(notesPerBar(score), notes);
}

void tst_NotationScoreEntry::barLineAtSystemStart()
{
    EntryScore score(QStringList(8, QStringLiteral("4 4 4 4")));
    score.justified = TNotationJustifyNS::JustifyMulti;
    score.viewportWidth = 300;
    laidOut(score);
    QVERIFY(score.SystemCount() > 1);
    TNotationSystem *second = score.System(1);
    const int first = score.bars.IndexOf(second->BarAt(0));
    QVERIFY(first > 0);
    score.MouseModeSet(EditingBarLines, false);
    score.hoverAt(first, 0, 10);
    QVERIFY(score.prompt->placed);
    QCOMPARE(score.prompt->x, score.bar(first)->x - 1);
    QCOMPARE(score.prompt->barIndex, first);

    const int bars = score.BarCount();
    QVERIFY(score.EntryRelease());
    QCOMPARE(score.BarCount(), bars - 1);
    QCOMPARE(notesPerBar(score).at(first - 1), 8);
}

void tst_NotationScoreEntry::keySigToggle()
{
    EntryScore score({QStringLiteral("1")});
    TNotationKeySig &keySig = score.measure(0)->keySig;
    keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
    keySig.kind = 0;
    keySig.gap = 10;
    score.Relayout();
    score.MouseModeSet(EditingKeySig, false);
    score.prompt->duration = -4;
    const auto keySigLeft = [&] { return score.barLeft(0) + score.measure(0)->x + keySig.x; };

    score.CursorUpdate(keySigLeft() + 2, score.staffTop(0) + place(nnF, 6));
    QCOMPARE(score.cursor.symbol, &keySig);
    QVERIFY(score.prompt->placed);
    QCOMPARE(score.prompt->y, score.System(0)->y + score.measure(0)->y + place(nnF, 6));
    QVERIFY(score.EntryRelease());
    QVERIFY(score.modified);
    QCOMPARE(keySig.Count(), 1);
    QCOMPARE(keySig.Item(0)->noteName, int(nnF));
    QCOMPARE(keySig.Item(0)->octave, 6);
    QCOMPARE(keySig.Item(0)->accidentalType, int(TNotationAccidentalTypeNS::accSharp));

    // Over the accidental now there: it is highlighted, and a click takes it away.
    const TNotationAccidental *sharp = keySig.Item(0);
    score.CursorUpdate(keySigLeft() + sharp->x, score.staffTop(0) + place(nnF, 6));
    QCOMPARE(score.prompt->currentEvent, sharp);
    QVERIFY(sharp->highlighted);
    QVERIFY(score.EntryRelease());
    QCOMPARE(keySig.Count(), 0);

    // A plain key signature of one sharp takes nothing.
    keySig.editMode = TNotationKeySigEditModeNS::KeySigEditNormal;
    QVERIFY(score.KeySigSetSigned(1));
    score.Part(0)->KeySigSet(score.KeySigGet());
    score.Relayout();
    score.modified = false;
    QCOMPARE(keySig.Count(), 1);
    score.CursorUpdate(keySigLeft() + keySig.Item(0)->x, score.staffTop(0) + place(nnC, 6));
    QCOMPARE(score.cursor.symbol, &keySig);
    QVERIFY(score.EntryRelease());
    QCOMPARE(keySig.Count(), 1);
    QCOMPARE(keySig.Item(0)->noteName, int(nnF));
    QVERIFY(!score.modified);
}

void tst_NotationScoreEntry::keySigPromptClamped()
{
    EntryScore score({QStringLiteral("1")});
    TNotationKeySig &keySig = score.measure(0)->keySig;
    keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
    keySig.gap = 10;
    score.Relayout();
    score.MouseModeSet(EditingKeySig, false);
    score.prompt->duration = -2;
    // Far above the staff: the accidental goes to the highest place a key signature uses.
    score.CursorUpdate(score.barLeft(0) + score.measure(0)->x + keySig.x + 2, score.staffTop(0) - 45);
    QVERIFY(score.prompt->placed);
    QCOMPARE(score.prompt->y, score.System(0)->y + score.measure(0)->y - 25);
    QCOMPARE(place(score.cursor.noteName, score.cursor.octave), -25);
}

void tst_NotationScoreEntry::beamHard_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("level");
    QTest::newRow("eighth beam") << QStringLiteral("32 32 32 32") << 2 << 0;
    QTest::newRow("sixteenth beam") << QStringLiteral("32 32 32 32") << 8 << 1;
    QTest::newRow("thirty-second beam") << QStringLiteral("32 32 32 32") << 14 << 2;
    // A note takes no beam deeper than its flags: further down the stems the same join.
    QTest::newRow("eighths in the sixteenth zone") << QStringLiteral("8 8 8 8") << 8 << 0;
    QTest::newRow("eighths in the thirty-second zone") << QStringLiteral("8 8 8 8") << 14 << 0;
    QTest::newRow("sixteenths in the thirty-second zone") << QStringLiteral("16 16 16 16") << 14 << 1;
    QTest::newRow("quarters in the sixteenth zone") << QStringLiteral("4 4 4 4") << 8 << 0;
}

void tst_NotationScoreEntry::beamHard()
{
    QFETCH(QString, notes);
    QFETCH(int, zone);
    QFETCH(int, level);
    EntryScore score({notes});
    score.Part(0)->beamAuto = false;
    score.Part(0)->BeamsClear(0);
    // Room between the stems for the pointer to stand clear of both.
    score.minimumEventSpacing = 6;
    score.Relayout();
    score.MouseModeSet(EditingBeamingHard, false);
    QCOMPARE(score.prompt->duration, -6);
    TNotationEvent *left = score.event(0, 0);
    TNotationEvent *right = score.event(0, 1);
    QCOMPARE(left->stemDirection, int(TNotationStemDirectionNS::StemUp));
    const auto between = [&] {
        const QPoint a = stemEnd(score, 0, left);
        const QPoint b = stemEnd(score, 0, right);
        return QPoint((a.x() + b.x()) / 2, a.y() + zone);
    };

    QPoint p = between();
    score.CursorUpdate(p.x(), p.y());
    QVERIFY(score.prompt->placed);
    QCOMPARE(left->beams[1][level].style, int(BeamFull));
    QCOMPARE(left->beams[1][level].color, int(BeamPrompt));
    QCOMPARE(right->beams[0][level].partner, left);
    QVERIFY(score.EntryRelease());
    QVERIFY(score.modified);
    QCOMPARE(left->beams[1][level].style, int(BeamFull));
    QCOMPARE(left->beams[1][level].partner, right);
    QCOMPARE(left->beams[1][level].color, int(BeamNormal));
    QCOMPARE(right->beams[0][level].style, int(BeamFull));
    for (int other = 0; other < 3; ++other) {
        if (other != level)
            QCOMPARE(left->beams[1][other].style, int(BeamNone));
    }

    // The same place again removes that join.
    p = between();
    score.CursorUpdate(p.x(), p.y());
    QCOMPARE(left->beams[1][level].color, int(BeamDeleting));
    QVERIFY(score.EntryRelease());
    QCOMPARE(left->beams[1][level].style, int(BeamNone));
    QCOMPARE(right->beams[0][level].style, int(BeamNone));
}

void tst_NotationScoreEntry::beamHardStub()
{
    EntryScore score({QStringLiteral("16 16 8 4 4 4")});
    score.Part(0)->beamAuto = false;
    score.Part(0)->BeamsClear(0);
    // Room between the stems for the pointer to stand clear of both.
    score.minimumEventSpacing = 6;
    score.Relayout();
    score.MouseModeSet(EditingBeamingHard, false);
    TNotationEvent *event = score.event(0, 1);
    const auto nearStem = [&] {
        const QPoint end = stemEnd(score, 0, event);
        return QPoint(end.x() + 4, end.y() + 8);
    };
    QPoint p = nearStem();
    score.CursorUpdate(p.x(), p.y());
    QCOMPARE(event->beams[1][1].style, int(BeamBroken));
    QCOMPARE(event->beams[1][1].color, int(BeamPrompt));
    // Moving away lets the event go: its slots are as before.
    score.CursorUpdate(p.x(), p.y() + 40);
    QVERIFY(!score.prompt->placed);
    QCOMPARE(event->beams[1][1].style, int(BeamNone));

    score.CursorUpdate(p.x(), p.y());
    QVERIFY(score.EntryRelease());
    QCOMPARE(event->beams[1][1].style, int(BeamBroken));
    QCOMPARE(event->beams[1][1].color, int(BeamNormal));
    QVERIFY(score.modified);

    p = nearStem();
    score.CursorUpdate(p.x(), p.y());
    QCOMPARE(event->beams[1][1].color, int(BeamDeleting));
    QVERIFY(score.EntryRelease());
    QCOMPARE(event->beams[1][1].style, int(BeamNone));
}

void tst_NotationScoreEntry::beamEasy()
{
    EntryScore score({QStringLiteral("16 16 8 8 8 4 4")});
    score.Part(0)->beamAuto = false;
    score.Part(0)->BeamsClear(0);
    // Room between the stems for the pointer to stand clear of both.
    score.minimumEventSpacing = 6;
    score.Relayout();
    // The reference part beams the first three events as one group.
    auto *reference = new TNotationPart;
    voiceFromText(*reference->Measure(0)->Voice(0), QStringLiteral("16 16 8 8 8 4 4"));
    TNotationVoice *model = reference->MeasureAt(0)->VoiceAt(0);
    model->Event(0)->BeamSet(1, 0, BeamFull, BeamNormal, model->Event(1));
    model->Event(1)->BeamSet(0, 0, BeamFull, BeamNormal, model->Event(0));
    model->Event(0)->BeamSet(1, 1, BeamFull, BeamNormal, model->Event(1));
    model->Event(1)->BeamSet(0, 1, BeamFull, BeamNormal, model->Event(0));
    model->Event(1)->BeamSet(1, 0, BeamFull, BeamNormal, model->Event(2));
    model->Event(2)->BeamSet(0, 0, BeamFull, BeamNormal, model->Event(1));
    score.beamEasyPart = reference;
    score.beamEasyPartOwned = true;
    score.MouseModeSet(EditingBeamingEasy, false);

    const auto clickBetween = [&](int a, int b) {
        const QPoint left = stemEnd(score, 0, score.event(0, a));
        const QPoint right = stemEnd(score, 0, score.event(0, b));
        score.CursorUpdate((left.x() + right.x()) / 2, left.y() + 2);
        return score.prompt->placed && score.EntryRelease();
    };
    // Two sixteenths: joined at the eighth and the sixteenth level.
    QVERIFY(clickBetween(0, 1));
    TNotationEvent *first = score.event(0, 0);
    TNotationEvent *second = score.event(0, 1);
    TNotationEvent *third = score.event(0, 2);
    QCOMPARE(first->beams[1][0].partner, second);
    QCOMPARE(first->beams[1][1].style, int(BeamFull));
    QCOMPARE(first->beams[1][2].style, int(BeamNone));
    QVERIFY(!first->tailDraw);

    // The eighth joins the run; the sixteenths keep their own beam.
    QVERIFY(clickBetween(1, 2));
    QCOMPARE(second->beams[1][0].partner, third);
    QCOMPARE(second->beams[1][1].style, int(BeamNone));
    QCOMPARE(first->beams[1][1].style, int(BeamFull));
    QCOMPARE(third->beams[0][1].style, int(BeamNone));

    // Clicking a join again takes it away at every level.
    QVERIFY(clickBetween(0, 1));
    QCOMPARE(first->beams[1][0].style, int(BeamNone));
    QCOMPARE(first->beams[1][1].style, int(BeamNone));
    QCOMPARE(second->beams[0][1].style, int(BeamNone));
    QCOMPARE(second->beams[1][0].partner, third);
    QVERIFY(first->tailDraw);
}

void tst_NotationScoreEntry::chordColumn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("chordThere");
    QTest::addColumn<bool>("deleteMode");
    QTest::addColumn<bool>("shown");
    QTest::newRow("figured, empty place") << int(EditingFiguredChords) << false << false << true;
    QTest::newRow("jazz, empty place") << int(EditingJazzChords) << false << false << true;
    QTest::newRow("chord there") << int(EditingJazzChords) << true << false << false;
    QTest::newRow("delete mode") << int(EditingJazzChords) << false << true << false;
}

void tst_NotationScoreEntry::chordColumn()
{
    QFETCH(int, mode);
    QFETCH(bool, chordThere);
    QFETCH(bool, deleteMode);
    QFETCH(bool, shown);
    EntryScore score({QStringLiteral("4 4 4 4")});
    score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 0, TNotationAlignNS::AlignCenter);
    score.CurrentRowSet(false, 0);
    if (chordThere)
        widgetAdd(score, 0, 2400, false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol);
    score.Relayout();
    score.deleteMode = deleteMode;
    score.MouseModeSet(mode, false);
    score.hoverAt(0, 2400, 10);
    QCOMPARE(score.prompt->placed, shown);
    if (!shown)
        return;
    QCOMPARE(score.prompt->duration, -8);
    QCOMPARE(score.prompt->x, score.bar(0)->x + score.cursor.divisionX);
    QCOMPARE(score.prompt->y, score.SystemTop(0, false));
    QCOMPARE(score.prompt->lineTop, 0);
    QCOMPARE(score.prompt->lineBottom, score.SystemBottom(0, false) - score.SystemTop(0, false));
}

void tst_NotationScoreEntry::libraryColumnClick()
{
    EntryScore score({QStringLiteral("4 4 4 4")});
    score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLibraryEdit, 0, 0, TNotationAlignNS::AlignCenter);
    score.CurrentRowSet(false, 0);
    score.Relayout();
    score.MouseModeSet(EditingLibraryEdits, false);
    score.hoverAt(0, 2400, 10);
    QVERIFY(score.prompt->placed);
    const int updates = score.updates;
    QVERIFY(score.EntryRelease());
    QCOMPARE(widgetPlaces(score), QList<WidgetPlace>({{0, 2400, false, 0}}));
    QVERIFY(score.updates > updates);
}

QTEST_MAIN(tst_NotationScoreEntry)
#include "tst_notation_score_entry.moc"
