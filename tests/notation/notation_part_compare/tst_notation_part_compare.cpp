/*
 * Checks how an answer part is compared with a question part: event by event, by pitch, by melodic
 * interval, by beam and by highlight. The helpers turn short note strings into parts, and the
 * tests run one comparison on a pair of them, then check the returned bool together with the
 * counts left in a context or tally object. Data functions supply rows of input and expected
 * counts for the larger comparisons, while the smaller ones are written out step by step.
 * Comparisons write to what they are given: counts and flags in the context, colours and
 * highlights on the answer, lines in the feedback list. That is why the tests build new parts and
 * contexts wherever an earlier result could show through. The colour table has to be built before
 * the interval marks are checked.
 */
#include "content/music/interval_name.h"
#include "content/music/note_name.h"
#include "notation/feedback/notation_feedback_item.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_compare_context.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_compare.h"
#include "notation/part/notation_part_list.h"
#include "notation/voice/notation_voice.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

#include <memory>

using namespace TIntervalNameNS;
using namespace TNoteNameNS;

namespace {

using PartPtr = std::unique_ptr<TNotationPart>;

// A part of one measure per entry: voice 1 from a note string ("L4 C D E", octave 5 unless
// an "O" says otherwise, "R" a rest, "L0" chord notes), or no voice at all for "-".
PartPtr partOf(const QStringList &bars)
{
    auto part = std::make_unique<TNotationPart>();
    for (const QString &bar : bars) {
        // The tests address measures by their place in the string list, so adding with -1 must put
        // each new measure after the ones before it.
        TNotationMeasure *measure = part->MeasureAdd(-1);
        if (bar != QLatin1String("-"))
            measure->VoicePlayStringLoad(bar, 0, 0, 1);
    }
    return part;
}

// All three indices count from zero, so voice 0 is the voice 1 of the other comments. Nothing is
// checked on the way: the caller must name a measure that has the voice, which a "-" bar does not.
TNotationEvent *eventAt(TNotationPart &part, int measure, int event, int voice = 0)
{
    return part.MeasureAt(measure)->VoiceAt(voice)->Event(event);
}

// "measure.event>measure.event" for every mark, in list order.
QStringList lines(const TNotationFeedbackItemList &items, int from = 0)
{
    QStringList result;
    for (int i = from; i < items.size(); ++i) {
        const TNotationFeedbackItem &item = items.at(i);
        // The indices are zero-based: "0.1>0.2" runs from the second event of the first measure to
        // the third. Part and note indices are left out, so a test that cares about them has to
        // read the items themselves, as intervalMarks does.
        result << QStringLiteral("%1.%2>%3.%4")
                      .arg(item.start.measureIndex)
                      .arg(item.start.eventIndex)
                      .arg(item.end.measureIndex)
                      .arg(item.end.eventIndex);
    }
    return result;
}

// Interval mode as the tests use it: the octave flags go on together, and pitch classes and the
// steps between notes are judged instead of absolute octaves. It returns a new context on each
// call, which matters because counts build up in a context and the comparison changes one of its
// flags.
TNotationCompareContext intervalContext()
{
    TNotationCompareContext context;
    context.octavesAssess = true;
    context.octavesUseIntervals = true;
    // Must start as true: intervalCompare checks that the comparison has cleared it, which would
    // prove nothing if it were false from the beginning.
    context.octavesSameStructure = true;
    context.markColor = Qt::red;
    return context;
}

// Beams event first to first + 1 of voice 1 of the measure at level 0.
void beamPair(TNotationPart &part, int measure, int first)
{
    TNotationEvent *a = eventAt(part, measure, first);
    TNotationEvent *b = eventAt(part, measure, first + 1);
    // A beam is stored at both of its ends. The first argument is the side, 1 towards the
    // following event and 0 towards the preceding one, and the last argument is the partner.
    // Setting one end alone would leave the pair inconsistent, and the expected counts in
    // beamCompare rely on two ends per beam.
    a->BeamSet(1, 0, TNotationBeamStyleNS::BeamFull, TNotationBeamColorNS::BeamNormal, b);
    b->BeamSet(0, 0, TNotationBeamStyleNS::BeamFull, TNotationBeamColorNS::BeamNormal, a);
}

} // namespace

// Qt Test runs the private slots, with initTestCase once before the others. A slot ending in _data
// fills the table for the test of the same name, which then runs once per row, so the two names
// must stay in step.
class tst_NotationPartCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void identicalPartsMatch();
    void eventCompare_data();
    void eventCompare();
    void eventCompareMarksMissingBar();
    void pitchCompare_data();
    void pitchCompare();
    void intervalCompare_data();
    void intervalCompare();
    void intervalMarks();
    void pitchCompareBars_data();
    void pitchCompareBars();
    void melodicInterval_data();
    void melodicInterval();
    void beamCompare();
    void beamCompareAny();
    void highlightCompare();
};

void tst_NotationPartCompare::initTestCase()
{
    TSkinning::buildColorTable(2);
    // Guards the colour check in intervalMarks: if the table were not built, an invalid colour
    // could be compared with another invalid one and pass without showing anything.
    QVERIFY(TSkinning::color(3).isValid());
}

// The answer equal to the question passes every comparison without an error.
void tst_NotationPartCompare::identicalPartsMatch()
{
    // Notes at L0 join the next note that has a length, so the second bar holds four events: the
    // chord C E G, the eighths A and B, and a rest. The beam set below from event 1 therefore
    // joins A and B.
    const QStringList bars = {QStringLiteral("L4 C D E F"), QStringLiteral("L0 C E L2 G L8 A B L4 R")};
    PartPtr answer = partOf(bars);
    PartPtr question = partOf(bars);
    beamPair(*answer, 1, 1);
    beamPair(*question, 1, 1);
    eventAt(*answer, 0, 2)->highlighted = true;
    eventAt(*question, 0, 2)->highlighted = true;

    // One context serves all four plain comparisons. Errors add up in it, so the zero counts at
    // the end speak for each of them.
    TNotationCompareContext context;
    QVERIFY(answer->EventCompare(0, question.get(), 0, context));
    QVERIFY(answer->EventCompareSame(question.get(), 0, context));
    TNotationFeedbackItemList feedback;
    QVERIFY(answer->EventComparePitch(feedback, 0, 0, question.get(), 0, context));
    QVERIFY(answer->EventComparePitchBars(feedback, 0, 0, question.get(), 0, context));
    // Interval mode gets a context of its own, which keeps its flags and counts apart from the
    // plain comparisons above.
    TNotationCompareContext intervals = intervalContext();
    QVERIFY(answer->EventComparePitch(feedback, 0, 0, question.get(), 0, intervals));
    QVERIFY(answer->EventComparePitchBars(feedback, 0, 0, question.get(), 0, intervals));
    QCOMPARE(context.pitchErrors, 0);
    QCOMPARE(context.rhythmErrors, 0);
    QCOMPARE(intervals.pitchErrors, 0);
    QVERIFY(feedback.isEmpty());

    BeamTally beams;
    QVERIFY(answer->BeamCompare(question.get(), 0, beams));
    QCOMPARE(beams.mismatched + beams.unexpected, 0);
    HighlightTally highlights;
    QVERIFY(answer->HighlightCompare(question.get(), 0, highlights));
    QVERIFY(!highlights.failed);
    // The single highlight set on E in the first bar must be counted as expected; without this
    // check a comparison that looked at nothing would pass too.
    QCOMPARE(highlights.expected, 1);
}

void tst_NotationPartCompare::eventCompare_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<bool>("rhythmOnly");
    QTest::addColumn<bool>("perNote");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("rhythmErrors");
    // In this comparison the pitch total grows for notes whose counterpart voice is missing, not
    // for ordinary pairs: the row "wrong pitch in bar 2" expects a total of 0 and still one pitch
    // error.
    QTest::addColumn<int>("pitches");
    QTest::addColumn<int>("pitchErrors");

    const QString cdef = QStringLiteral("L4 C D E F");
    const QString gfed = QStringLiteral("L4 G F E D");
    QTest::newRow("same") << QStringList{cdef, gfed} << QStringList{cdef, gfed} << false << true << true << 8 << 0
                          << 0 << 0;
    // The last D is answered with C. The rhythm is intact, so the error is a pitch error alone,
    // and that is enough to turn the result false.
    QTest::newRow("wrong pitch in bar 2") << QStringList{cdef, QStringLiteral("L4 G F E C")}
                                          << QStringList{cdef, gfed} << false << true << false << 8 << 0 << 0 << 1;
    // A bar without any voice: its four events are all rhythm errors, their notes pitch
    // errors.
    QTest::newRow("empty answer bar") << QStringList{cdef, QStringLiteral("-")} << QStringList{cdef, gfed} << false
                                      << true << false << 8 << 4 << 4 << 4;
    // The same bars as the row before. Rhythm errors stay at 4, but the missing notes no longer
    // add to either pitch count.
    QTest::newRow("empty bar, rhythm only") << QStringList{cdef, QStringLiteral("-")} << QStringList{cdef, gfed}
                                            << true << true << false << 8 << 4 << 0 << 0;
    // Turning per-note scoring off has the same effect on the pitch counts as rhythmOnly, by a
    // separate switch.
    QTest::newRow("empty bar, per event") << QStringList{cdef, QStringLiteral("-")} << QStringList{cdef, gfed}
                                          << false << false << false << 8 << 4 << 0 << 0;
    // Events count once, the chord's notes each.
    QTest::newRow("empty bar against chords")
        << QStringList{QStringLiteral("-"), cdef} << QStringList{QStringLiteral("L0 C E L2 G L0 D L2 B"), cdef}
        << false << true << false << 6 << 2 << 5 << 5;
    // Only the answer's measures are walked: a missing last bar costs nothing but the
    // result.
    QTest::newRow("answer a bar short") << QStringList{cdef} << QStringList{cdef, gfed} << false << true << false
                                        << 4 << 0 << 0 << 0;
    // An extra answer bar compares against no voice: every event of it is wrong.
    QTest::newRow("answer a bar long") << QStringList{cdef, gfed} << QStringList{cdef} << false << true << false
                                       << 8 << 4 << 4 << 4;
}

void tst_NotationPartCompare::eventCompare()
{
    QFETCH(QStringList, answer);
    QFETCH(QStringList, question);
    QFETCH(bool, rhythmOnly);
    QFETCH(bool, perNote);
    QFETCH(bool, result);
    QFETCH(int, events);
    QFETCH(int, rhythmErrors);
    QFETCH(int, pitches);
    QFETCH(int, pitchErrors);

    PartPtr a = partOf(answer);
    PartPtr q = partOf(question);
    // A new context for each row, since the comparison adds to the counts it finds.
    TNotationCompareContext context;
    context.rhythmOnly = rhythmOnly;
    context.scoreContentPerNote = perNote;
    // Voice 0 of the answer is compared with voice 0 of the question. In the row with chords, the
    // empty bar faces two chords, C E G and D B: two events and two rhythm errors, but five
    // pitches and five pitch errors. The four matching events of the second bar bring the event
    // total to 6.
    QCOMPARE(a->EventCompare(0, q.get(), 0, context), result);
    QCOMPARE(context.eventsTotal, events);
    QCOMPARE(context.rhythmErrors, rhythmErrors);
    QCOMPARE(context.pitchesTotal, pitches);
    QCOMPARE(context.pitchErrors, pitchErrors);
}

// A measure without voices shows its whole-bar rest in the mark colour; a measure that
// holds another voice is left alone.
void tst_NotationPartCompare::eventCompareMarksMissingBar()
{
    PartPtr answer = partOf({QStringLiteral("-"), QStringLiteral("L1 C")});
    PartPtr question = partOf({QStringLiteral("L1 C"), QStringLiteral("L1 C")});
    // The second argument is the voice index, so E G becomes voice index 1 beside the C already in
    // voice 0. The answer has no such voice in either bar.
    question->MeasureAt(0)->VoicePlayStringLoad(QStringLiteral("L2 E G"), 1, 0, 1);
    question->MeasureAt(1)->VoicePlayStringLoad(QStringLiteral("L2 E G"), 1, 0, 1);

    TNotationCompareContext context;
    // The colour is set here and read back from the measure below, which shows that the whole-bar
    // rest takes it from the context.
    context.markColor = Qt::blue;
    QVERIFY(!answer->EventCompare(1, question.get(), 1, context));
    // Two half notes in each of two bars: four events, all without a counterpart in the answer and
    // so all rhythm errors.
    QCOMPARE(context.eventsTotal, 4);
    QCOMPARE(context.rhythmErrors, 4);
    QVERIFY(answer->MeasureAt(0)->barRestHighlight);
    QCOMPARE(answer->MeasureAt(0)->barRestHighlightColor, QColor(Qt::blue));
    // This bar holds C in voice 0, so it is left unmarked even though the compared voice is
    // missing and its events count as wrong.
    QVERIFY(!answer->MeasureAt(1)->barRestHighlight);

    // Without a question every answer bar stands alone.
    TNotationCompareContext alone;
    PartPtr single = partOf({QStringLiteral("L2 C D")});
    // A null question is accepted: both events of the bar count as rhythm errors and the result is
    // false.
    QVERIFY(!single->EventCompareSame(nullptr, 0, alone));
    QCOMPARE(alone.eventsTotal, 2);
    QCOMPARE(alone.rhythmErrors, 2);
}

void tst_NotationPartCompare::pitchCompare_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<int>("options"); // 1 include rests, 2 per event, 4 octaves assessed as one structure
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("pitches");
    QTest::addColumn<int>("pitchErrors");

    const QStringList cdef = {QStringLiteral("L4 C D E F")};
    // Both sides give the note sequence C D E F, which is what this comparison walks; the
    // different lengths cost nothing.
    QTest::newRow("rhythm ignored") << QStringList{QStringLiteral("L2 C L8 D E L4 F")} << cdef << 0 << true << 4
                                    << 0;
    // The voice is read as one run of notes, so the place of the bar line does not matter: E is
    // still the third note on both sides.
    QTest::newRow("across bar lines") << QStringList{QStringLiteral("L2 C D"), QStringLiteral("L2 E F")} << cdef << 0
                                      << true << 4 << 0;
    QTest::newRow("wrong note") << QStringList{QStringLiteral("L4 C D G F")} << cdef << 0 << false << 4 << 1;
    // Rests drop out before the notes are paired, a whole bar of rest included, so F still meets F
    // as the fourth note.
    QTest::newRow("rests skipped") << QStringList{QStringLiteral("L4 C R D E L1 R"), QStringLiteral("L1 F")} << cdef
                                   << 0 << true << 4 << 0;
    // The rest takes D's place, and every later note is one place off.
    QTest::newRow("rests included") << QStringList{QStringLiteral("L4 C R D E")}
                                    << QStringList{QStringLiteral("L4 C D E")} << 1 << false << 4 << 3;
    // Pairing runs to the end of the longer side. C and D match, E and F find nothing, which gives
    // four pitches and two errors.
    QTest::newRow("answer short") << QStringList{QStringLiteral("L2 C D")} << cdef << 0 << false << 4 << 2;
    // Per event: the missing chord is one error, but its two notes still count.
    QTest::newRow("answer short, per event") << QStringList{QStringLiteral("L2 C D")}
                                             << QStringList{QStringLiteral("L4 C D L0 E L4 G F")} << 2 << false << 5
                                             << 2;
    // Surplus notes of the answer count in full: G and A raise the pitch total from 4 to 6 and are
    // both errors.
    QTest::newRow("answer long") << QStringList{QStringLiteral("L4 C D E F"), QStringLiteral("L2 G A")} << cdef << 0
                                 << false << 6 << 2;
    // With octavesAssess off, a note in another octave is simply a wrong note, so all four fail.
    // The next row turns the flag on for the same notes and expects no errors.
    QTest::newRow("octave higher, octave not free") << QStringList{QStringLiteral("O6 L4 C D E F")} << cdef << 0
                                                    << false << 4 << 4;
    QTest::newRow("octave higher throughout") << QStringList{QStringLiteral("O6 L4 C D E F")} << cdef << 4 << true
                                              << 4 << 0;
    // The first pair fixes the displacement: the notes after the second jump fail.
    QTest::newRow("second octave jump") << QStringList{QStringLiteral("O6 L4 C D O7 E F")} << cdef << 4 << false
                                        << 4 << 2;
}

void tst_NotationPartCompare::pitchCompare()
{
    QFETCH(QStringList, answer);
    QFETCH(QStringList, question);
    QFETCH(int, options);
    QFETCH(bool, result);
    QFETCH(int, pitches);
    QFETCH(int, pitchErrors);

    PartPtr a = partOf(answer);
    PartPtr q = partOf(question);
    TNotationCompareContext context;
    // Unpacks the option bits; any non-zero result becomes true. Bit 2 is inverted because it asks
    // for per-event scoring, and bit 4 sets both octave flags, so no row tests one of them without
    // the other.
    context.includeRests = options & 1;
    context.scoreContentPerNote = !(options & 2);
    context.octavesAssess = options & 4;
    context.octavesSameStructure = options & 4;
    TNotationFeedbackItemList feedback;
    QCOMPARE(a->EventComparePitch(feedback, 0, 0, q.get(), 0, context), result);
    QCOMPARE(context.pitchesTotal, pitches);
    QCOMPARE(context.pitchErrors, pitchErrors);
    // A pitch comparison leaves rhythm alone, even in rows where the lengths differ.
    QCOMPARE(context.rhythmErrors, 0);
    // Plain pitch mode adds no lines to the list; those come from the interval mode tested below.
    QVERIFY(feedback.isEmpty());
}

// In these rows pitchErrors is not the sum of wrong notes and wrong intervals. "transposed" has
// three wrong notes and no wrong interval and expects 3; "leap out and back" has no wrong note and
// two wrong intervals and expects 2. Where both kinds occur the number of wrong notes stands: two
// notes and three intervals give 2. The lines list the wrong intervals in any case.
void tst_NotationPartCompare::intervalCompare_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<bool>("enharmonic");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("pitches");
    QTest::addColumn<int>("pitchErrors");
    QTest::addColumn<QStringList>("lines");

    const QStringList cde = {QStringLiteral("L4 C D E")};
    // Only the interval into the wrong note differs: one note error, one interval error.
    QTest::newRow("C D F against C D E") << QStringList{QStringLiteral("L4 C D F")} << cde << false << false << 3 << 3
                                         << 1 << QStringList{QStringLiteral("0.1>0.2")};
    // A wrong note with a note after it breaks two intervals: one wrong stretch, one error.
    QTest::newRow("C D F D against C D E D") << QStringList{QStringLiteral("L4 C D F D")}
                                             << QStringList{QStringLiteral("L4 C D E D")} << false << false << 4 << 4
                                             << 1 << QStringList{QStringLiteral("0.1>0.2"), QStringLiteral("0.2>0.3")};
    // No interval leads into the first note and its pitch class is right, so moving the whole
    // answer by an octave costs nothing.
    QTest::newRow("octave higher") << QStringList{QStringLiteral("O6 L4 C D E")} << cde << false << true << 3 << 3
                                   << 0 << QStringList{};
    // Right intervals on wrong notes: the notes count.
    QTest::newRow("transposed") << QStringList{QStringLiteral("L4 D E F#")} << cde << false << false << 3 << 3 << 3
                                << QStringList{};
    // Right pitch classes with a wrong leap: the interval counts.
    QTest::newRow("octave leap") << QStringList{QStringLiteral("L4 C D O6 E")} << cde << false << false << 3 << 3 << 1
                                 << QStringList{QStringLiteral("0.1>0.2")};
    // Two wrong notes and three wrong intervals read as wrong notes.
    QTest::newRow("intervals one more than notes") << QStringList{QStringLiteral("L4 C E E C G")}
                                                   << QStringList{QStringLiteral("L4 C D E C D")} << false << false
                                                   << 5 << 5 << 2
                                         << QStringList{QStringLiteral("0.0>0.1"), QStringLiteral("0.1>0.2"),
                                                        QStringLiteral("0.3>0.4")};
    // Right pitch classes, a leap out and back: the wrong intervals count.
    QTest::newRow("leap out and back") << QStringList{QStringLiteral("L4 C D O6 E O5 D")}
                                       << QStringList{QStringLiteral("L4 C D E D")} << false << false << 4 << 4 << 2
                                       << QStringList{QStringLiteral("0.1>0.2"), QStringLiteral("0.2>0.3")};
    // F- sounds like E but has another letter, so under strict spelling both the note and the step
    // into it from D are wrong. They count as one error with one line.
    QTest::newRow("spelling, strict") << QStringList{QStringLiteral("L4 C D F-")} << cde << false << false << 3 << 3
                                      << 1 << QStringList{QStringLiteral("0.1>0.2")};
    // The same notes with enharmonic set: sound decides, and neither the note nor the interval is
    // wrong.
    QTest::newRow("spelling, enharmonic") << QStringList{QStringLiteral("L4 C D F-")} << cde << true << true << 3
                                          << 3 << 0 << QStringList{};
    // Unequal chords count the answer's notes; the correct chord is the smaller here.
    QTest::newRow("chord of three against two") << QStringList{QStringLiteral("L0 C E L4 G")}
                                                << QStringList{QStringLiteral("L0 C L4 E")} << false << false << 1
                                                << 3 << 3 << QStringList{};
    // Now the correct chord is the larger one, and the counts are still 3 and 3 although the
    // answer holds two notes. The bar-by-bar comparison expects 2 and 2 for such a pair.
    QTest::newRow("chord of two against three") << QStringList{QStringLiteral("L0 C L4 E")}
                                                << QStringList{QStringLiteral("L0 C E L4 G")} << false << false << 1
                                                << 3 << 3 << QStringList{};
    // A rest where a note belongs, or a note where a rest belongs, breaks the chain: the
    // wrong note after it is a note error without an interval from the note before.
    QTest::newRow("rest for a note") << QStringList{QStringLiteral("L4 C R F")} << cde << false << false << 3 << 3
                                     << 2 << QStringList{};
    // In this mode a rest fills a place of its own: D against the rest is one error and G against
    // E the other. With no note before E in the question there is no interval to compare, hence no
    // line.
    QTest::newRow("note for a rest") << QStringList{QStringLiteral("L4 C D G")}
                                     << QStringList{QStringLiteral("L4 C R E")} << false << false << 3 << 3 << 2
                                     << QStringList{};
    // The event total follows the question, so it stays at 3 while the surplus F brings the pitch
    // total to 4. F has no counterpart and therefore gets no interval line.
    QTest::newRow("answer long") << QStringList{QStringLiteral("L4 C D E F")} << cde << false << false << 3 << 4 << 1
                                 << QStringList{};
    QTest::newRow("answer short") << QStringList{QStringLiteral("L2 C D")} << cde << false << false << 3 << 3 << 1
                                  << QStringList{};
    QTest::newRow("chain across bars") << QStringList{QStringLiteral("L2 C D"), QStringLiteral("L2 F D")}
                                       << QStringList{QStringLiteral("L2 C D"), QStringLiteral("L2 E D")} << false
                                       << false << 4 << 4 << 1
                                       << QStringList{QStringLiteral("0.1>1.0"), QStringLiteral("1.0>1.1")};
}

void tst_NotationPartCompare::intervalCompare()
{
    QFETCH(QStringList, answer);
    QFETCH(QStringList, question);
    QFETCH(bool, enharmonic);
    QFETCH(bool, result);
    QFETCH(int, events);
    QFETCH(int, pitches);
    QFETCH(int, pitchErrors);
    QFETCH(QStringList, lines);

    PartPtr a = partOf(answer);
    PartPtr q = partOf(question);
    TNotationCompareContext context = intervalContext();
    context.enharmonic = enharmonic;
    context.eventsTotal = 7; // replaced, not added to
    TNotationFeedbackItemList feedback;
    QCOMPARE(a->EventComparePitch(feedback, 0, 0, q.get(), 0, context), result);
    QCOMPARE(context.eventsTotal, events);
    QCOMPARE(context.pitchesTotal, pitches);
    QCOMPARE(context.pitchErrors, pitchErrors);
    // The fetched variable hides the helper of the same name, so the helper has to be called with
    // the leading colons.
    QCOMPARE(::lines(feedback), lines);
    // The comparison clears this flag in the caller's context. Code that reuses the context for
    // another comparison must set it again if it needs it.
    QVERIFY(!context.octavesSameStructure);
}

// The marks of wrong intervals: arrowed lines in the skin's colour between the notes of
// the answer, numbered on from what the list already holds.
void tst_NotationPartCompare::intervalMarks()
{
    // The chords differ in the top note alone, B instead of A, so just the interval between the
    // two top notes can be wrong.
    PartPtr answer = partOf({QStringLiteral("L0 C E L2 G L0 D F L2 B")});
    PartPtr question = partOf({QStringLiteral("L0 C E L2 G L0 D F L2 A")});
    TNotationCompareContext context = intervalContext();
    // Starts with one item already in the list, so that both the position and the number of the
    // new mark show whether existing items are respected.
    TNotationFeedbackItemList feedback(1);
    feedback[0].id = QStringLiteral("earlier");

    // The 3 is the part index to be written into the marks, not a choice of part; the 0 after it
    // is the answer's voice.
    QVERIFY(!answer->EventComparePitch(feedback, 3, 0, question.get(), 0, context));
    QCOMPARE(feedback.size(), 2);
    const TNotationFeedbackItem &mark = feedback.at(1);
    // The number continues from the one item already present, so the first mark made here is 2 and
    // not 1.
    QCOMPARE(mark.id, QStringLiteral("interval2"));
    QCOMPARE(mark.itemType, TNotationFeedbackKindNS::KindLineBetweenNotes);
    QCOMPARE(mark.lineType, TNotationLineStyleNS::LineSolid);
    QCOMPARE(mark.arrowsType, TNotationFeedbackEndsNS::EndsEndOnly);
    // Lines take their colour from the skin table, whereas the wrong note below takes markColor
    // from the context. A change to one must not affect the other.
    QCOMPARE(mark.color, TSkinning::color(3));
    QVERIFY(mark.annotation.isEmpty());
    QCOMPARE(mark.thickness, 2);
    // The top notes of the two chords, in the answer part's place.
    QCOMPARE(mark.start.partIndex, 3);
    QCOMPARE(mark.start.eventIndex, 0);
    // Notes in a chord are indexed in the order C, E, G, so 2 is the top note.
    QCOMPARE(mark.start.noteIndex, 2);
    QCOMPARE(mark.end.partIndex, 3);
    QCOMPARE(mark.end.eventIndex, 1);
    QCOMPARE(mark.end.noteIndex, 2);
    // The wrong note is marked, its right neighbours are not.
    QVERIFY(eventAt(*answer, 0, 1)->NoteAt(2)->highlighted);
    QCOMPARE(eventAt(*answer, 0, 1)->NoteAt(2)->color, QColor(Qt::red));
    QVERIFY(!eventAt(*answer, 0, 1)->NoteAt(1)->highlighted);
    // One wrong note and one wrong interval again make a single error, also within chords.
    QCOMPARE(context.pitchErrors, 1);
}

void tst_NotationPartCompare::pitchCompareBars_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<int>("mode"); // 0 plain, 1 octaves as one structure, 2 intervals
    QTest::addColumn<bool>("perNote");
    QTest::addColumn<bool>("wholeResult");
    QTest::addColumn<int>("wholeErrors");
    QTest::addColumn<bool>("barsResult");
    QTest::addColumn<int>("barsErrors");
    QTest::addColumn<int>("barsPitches");
    // Events are counted here in interval mode alone: rows with mode 0 or 1 expect 0, those with
    // mode 2 expect the number of events.
    QTest::addColumn<int>("barsEvents");

    const QStringList cdefGfed = {QStringLiteral("L4 C D E F"), QStringLiteral("L4 G F E D")};
    // Each bar may sit in its own octave.
    QTest::newRow("bars displaced apart") << QStringList{QStringLiteral("O6 L4 C D E F"), QStringLiteral("O4 L4 G F E D")}
                                          << cdefGfed << 1 << true << false << 4 << true << 0 << 8 << 0;
    // Taken as a whole, the step from D in octave 5 to E in octave 6 is a wrong interval. Bar by
    // bar no step leads into E, and E to F is right on both sides, so the error disappears.
    QTest::newRow("interval chain restarts") << QStringList{QStringLiteral("L2 C D"), QStringLiteral("O6 L2 E F")}
                                             << QStringList{QStringLiteral("L2 C D"), QStringLiteral("L2 E F")} << 2
                                             << true << false << 1 << true << 0 << 4 << 4;
    // Missing notes of the correct part fail the bar but cost no pitch error per event.
    QTest::newRow("answer short, per event") << QStringList{QStringLiteral("L2 C D"), QStringLiteral("L1 G")}
                                             << cdefGfed << 0 << false << false << 6 << false << 0 << 8 << 0;
    // As a whole, G meets E and five notes find nothing, which makes 6. Bar by bar, G meets G and
    // the missing notes are E F and F E D, which makes 5. The row before has the same notes but
    // expects 0, as its missing notes cost nothing per event.
    QTest::newRow("answer short, per note") << QStringList{QStringLiteral("L2 C D"), QStringLiteral("L1 G")}
                                            << cdefGfed << 0 << true << false << 6 << false << 5 << 8 << 0;
    // Unequal chords count only the answer's notes bar by bar.
    QTest::newRow("chord of two against three") << QStringList{QStringLiteral("L0 C L1 E")}
                                                << QStringList{QStringLiteral("L0 C E L1 G")} << 2 << true << false
                                                << 3 << false << 2 << 2 << 1;
    // Per event the interval mode counts the wrong intervals only.
    QTest::newRow("wrong stretch, per event") << QStringList{QStringLiteral("L4 C D F D")}
                                              << QStringList{QStringLiteral("L4 C D E D")} << 2 << false << false << 1
                                              << false << 2 << 4 << 4;
    // F is the one wrong note, with a wrong interval on either side. Per note this gives 1, the
    // same as for the whole voice, where the row before counts both intervals.
    QTest::newRow("wrong stretch, per note") << QStringList{QStringLiteral("L4 C D F D")}
                                             << QStringList{QStringLiteral("L4 C D E D")} << 2 << true << false << 1
                                             << false << 1 << 4 << 4;
}

// The bar-by-bar comparison against the whole-voice one on the same answer.
void tst_NotationPartCompare::pitchCompareBars()
{
    QFETCH(QStringList, answer);
    QFETCH(QStringList, question);
    QFETCH(int, mode);
    QFETCH(bool, perNote);
    QFETCH(bool, wholeResult);
    QFETCH(int, wholeErrors);
    QFETCH(bool, barsResult);
    QFETCH(int, barsErrors);
    QFETCH(int, barsPitches);
    QFETCH(int, barsEvents);

    // Both comparisons start from copies of these settings. Passing the context of the first on to
    // the second would carry over its counts and any flag it changed.
    TNotationCompareContext start;
    start.scoreContentPerNote = perNote;
    start.octavesAssess = mode != 0;
    start.octavesSameStructure = mode != 0;
    start.octavesUseIntervals = mode == 2;

    TNotationFeedbackItemList feedback;
    TNotationCompareContext whole = start;
    // Parts are built anew for each call, so colours and highlights from the first comparison
    // cannot reach the second. The temporaries live until the whole statement ends, which is long
    // enough for the raw pointer from get.
    QCOMPARE(partOf(answer)->EventComparePitch(feedback, 0, 0, partOf(question).get(), 0, whole), wholeResult);
    QCOMPARE(whole.pitchErrors, wholeErrors);

    TNotationCompareContext bars = start;
    // Non-zero starting values, different for each count, show that the bar-by-bar comparison adds
    // to what it finds. The whole-voice interval comparison, by contrast, replaces eventsTotal.
    bars.pitchErrors = 10;
    bars.pitchesTotal = 20;
    bars.eventsTotal = 30;
    QCOMPARE(partOf(answer)->EventComparePitchBars(feedback, 0, 0, partOf(question).get(), 0, bars), barsResult);
    QCOMPARE(bars.pitchErrors - 10, barsErrors);
    QCOMPARE(bars.pitchesTotal - 20, barsPitches);
    QCOMPARE(bars.eventsTotal - 30, barsEvents);
}

void tst_NotationPartCompare::melodicInterval_data()
{
    QTest::addColumn<int>("name1");
    QTest::addColumn<int>("octave1");
    QTest::addColumn<int>("name2");
    QTest::addColumn<int>("octave2");
    // 0 is up, 1 is down and 2 is neither. The interval carries no sign: C to E and E to C give
    // the same value and differ in direction only.
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("interval");

    // The casts are needed because the columns are declared as int, and Qt Test requires each
    // value to have exactly its column's type.
    QTest::newRow("third up") << int(nnC) << 5 << int(nnE) << 5 << 0 << int(intMaj3);
    QTest::newRow("third down") << int(nnE) << 5 << int(nnC) << 5 << 1 << int(intMaj3);
    QTest::newRow("octave down") << int(nnG) << 6 << int(nnG) << 5 << 1 << int(intPer8);
    // Same sound, different letters: neither up nor down, still a spelled interval.
    QTest::newRow("enharmonic unison") << int(nnBsh) << 4 << int(nnC) << 5 << 2 << int(intDim2);
    QTest::newRow("no note") << int(nnNone) << 5 << int(nnC) << 5 << 1 << int(intNone);
}

void tst_NotationPartCompare::melodicInterval()
{
    QFETCH(int, name1);
    QFETCH(int, octave1);
    QFETCH(int, name2);
    QFETCH(int, octave2);
    QFETCH(int, direction);
    QFETCH(int, interval);

    // Starts at a value that is no direction, so a call that fails to set it is caught by the
    // check below.
    int actualDirection = -1;
    // Inside this slot the plain name would mean the slot itself, so the leading colons are
    // required. Both names come first and then both octaves, unlike the order of the table
    // columns.
    QCOMPARE(::melodicInterval(name1, name2, octave1, octave2, actualDirection), interval);
    // Without a first note the interval is checked but the direction is not.
    if (name1 != nnNone)
        QCOMPARE(actualDirection, direction);
}

void tst_NotationPartCompare::beamCompare()
{
    const QStringList eighths = {QStringLiteral("L8 C D E F G A B >C"), QStringLiteral("L8 C D E F G A B >C")};
    PartPtr answer = partOf(eighths);
    PartPtr question = partOf(eighths);
    beamPair(*question, 0, 0);
    beamPair(*question, 1, 0);
    // The answer gets the beam of the first bar alone, so one bar matches and the other does not.
    beamPair(*answer, 0, 0);

    // Bar 2 of the answer lacks the beam: both ends of it differ.
    BeamTally tally;
    QVERIFY(!answer->BeamCompare(question.get(), 0, tally));
    // Events are counted by whether their beams agree: of the 16 eighths, the two that should be
    // joined in the second bar differ and the other 14 match, unbeamed ones included.
    QCOMPARE(tally.mismatched, 2);
    QCOMPARE(tally.matched, 14);
    // The mark is written into the answer at the side and level where the beam is missing, so
    // comparing changes the answer.
    QCOMPARE(eventAt(*answer, 1, 0)->beams[1][0].color, int(TNotationBeamColorNS::BeamHighlight));

    // Unmarked, nothing changes colour.
    PartPtr unmarked = partOf(eighths);
    BeamTally quiet;
    // Needs a part without earlier marks, because the first comparison has already coloured the
    // answer. With mark off the counting goes on as before: two missing beams with two ends each
    // make 4.
    quiet.mark = false;
    QVERIFY(!unmarked->BeamCompare(question.get(), 0, quiet));
    QCOMPARE(quiet.mismatched, 4);
    QCOMPARE(eventAt(*unmarked, 0, 0)->beams[1][0].color, int(TNotationBeamColorNS::BeamNormal));

    // Different measure counts fail before any measure is looked at.
    PartPtr shorter = partOf({eighths.at(0)});
    BeamTally untouched;
    QVERIFY(!shorter->BeamCompare(question.get(), 0, untouched));
    QCOMPARE(untouched.matched + untouched.mismatched + untouched.unexpected, 0);

    // Measures without the voice get it, empty, and match.
    PartPtr empty = partOf({QStringLiteral("-")});
    PartPtr emptyQuestion = partOf({QStringLiteral("-")});
    BeamTally none;
    QVERIFY(empty->BeamCompare(emptyQuestion.get(), 1, none));
    // Asking for voice index 1 leaves two voices, since index 0 has to exist first. The question
    // is extended in the same way, so neither part should be taken as unchanged after the call.
    QCOMPARE(empty->MeasureAt(0)->VoiceCount(), 2);
    QCOMPARE(emptyQuestion->MeasureAt(0)->VoiceCount(), 2);
}

void tst_NotationPartCompare::beamCompareAny()
{
    const QString bar = QStringLiteral("L8 C D E F G A B >C");
    PartPtr answer = partOf({bar, bar});
    beamPair(*answer, 1, 2);

    // Release lets the parts outlive the temporary pointer that built them, so that they can stay
    // in the list after Append.
    auto *unbeamed = partOf({bar, bar}).release();
    auto *longer = partOf({bar, bar, bar}).release();
    // This candidate has the very beam of the answer but a third bar, so its measure count alone
    // must rule it out. The other candidate has the right length and no beam.
    beamPair(*longer, 1, 2);
    TNotationPartList accepted;
    accepted.Append(unbeamed);
    accepted.Append(longer);
    QVERIFY(!accepted.BeamCompareAny(answer.get(), 0));

    auto *beamed = partOf({bar, bar}).release();
    beamPair(*beamed, 1, 2);
    accepted.Append(beamed);
    // One matching candidate is enough, and it is found although two that do not match stand
    // before it.
    QVERIFY(accepted.BeamCompareAny(answer.get(), 0));
    // The candidates that did not match left no marks on the answer.
    QCOMPARE(eventAt(*answer, 1, 2)->beams[1][0].color, int(TNotationBeamColorNS::BeamNormal));
    QVERIFY(!eventAt(*answer, 1, 2)->highlighted);
}

void tst_NotationPartCompare::highlightCompare()
{
    const QStringList bars = {QStringLiteral("L4 C D E F"), QStringLiteral("L2 G A")};
    PartPtr question = partOf(bars);
    eventAt(*question, 0, 1)->highlighted = true;
    eventAt(*question, 1, 0)->highlighted = true;

    PartPtr answer = partOf(bars);
    eventAt(*answer, 0, 1)->highlighted = true;
    HighlightTally tally;
    QVERIFY(!answer->HighlightCompare(question.get(), 0, tally));
    // The result is false because a highlight is missing, while failed stays false: that flag
    // reports parts whose shape cannot be compared.
    QVERIFY(!tally.failed);
    QCOMPARE(tally.expected, 2);
    QCOMPARE(tally.missed, 1);

    // Another shape of bar 2: bar 1 is still compared.
    PartPtr other = partOf({bars.at(0), QStringLiteral("L1 G")});
    eventAt(*other, 0, 1)->highlighted = true;
    HighlightTally events;
    QVERIFY(!other->HighlightCompare(question.get(), 0, events));
    QVERIFY(events.failed);
    // The highlight in the first bar was counted before the differing second bar ended the
    // comparison; the one expected there never enters the total.
    QCOMPARE(events.expected, 1);
    QCOMPARE(events.missed, 0);

    // Another voice count or measure count: nothing is compared at all.
    PartPtr voices = partOf(bars);
    voices->MeasureAt(1)->VoicePlayStringLoad(QStringLiteral("L1 C"), 1, 0, 1);
    HighlightTally voiceTally;
    QVERIFY(!voices->HighlightCompare(question.get(), 0, voiceTally));
    QVERIFY(voiceTally.failed);
    // Although the first bars have equal voice counts and the question has a highlight there,
    // nothing is counted: the difference in the second bar is found before the walk begins.
    QCOMPARE(voiceTally.expected, 0);

    PartPtr shorter = partOf({bars.at(0)});
    HighlightTally measureTally;
    QVERIFY(!shorter->HighlightCompare(question.get(), 0, measureTally));
    QVERIFY(measureTally.failed);
    QCOMPARE(measureTally.expected, 0);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it for the test to link.
QTEST_MAIN(tst_NotationPartCompare)
#include "tst_notation_part_compare.moc"
