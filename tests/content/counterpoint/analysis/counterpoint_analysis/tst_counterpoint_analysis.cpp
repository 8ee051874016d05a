/*
 * Tests the counterpoint analysis on small exercises, both loaded from score files and built from
 * text tokens. In each test a question type goes into an Analysis first, then analyse() reads the
 * score and fills the lists of events, notes, attacks and pairs that the checks look at. Other
 * tests cover which events count as the student's, how filterEditable() drops failures that
 * concern only given notes, and which faults in a score make analyse() refuse it. Time signatures
 * are loaded once before all tests.
 */
#include "counterpoint_scores.h"
#include "packaged_time_signatures.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/rule_set.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

using namespace TCounterpoint;
using namespace CounterpointFixture;

namespace {

// A question with only species and voice set. It names no editable positions, so the flags on the
// score's own events decide what is editable.
QuestionType question(const QString &species, const QString &voice)
{
    QuestionType type;
    type.reset();
    type.species = species;
    type.cpVoice = voice;
    return type;
}

QString pitchText(const NoteAnalysis &note)
{
    return note.cpPitch.toString();
}

// A failed step of a rule at a place, marked with one coloured note (or a line).
RuleResult failure(int id, int bar, int beat, bool withMark = true)
{
    // The rule id is the same for every result made here; a test that needs another rule's
    // treatment sets it afterwards.
    RuleResult result;
    result.ruleId = QStringLiteral("CP40.01");
    result.status = RuleResult::Fail;
    result.failureId = id;
    result.bar = bar;
    result.beat = beat;
    // The id is repeated in the message, so results can be told apart by either.
    result.setMessage(QStringLiteral("failure %1").arg(id));
    // A result without marks points at nothing in the score, which the filter treats differently
    // from a marked one.
    if (withMark) {
        TNotationFeedbackItem mark;
        mark.itemType = TNotationFeedbackKindNS::KindNoteColor;
        mark.startBar = bar;
        mark.startBeat = beat;
        result.marks.append(mark);
    }
    return result;
}

// Reduces results to their ids in order, so one comparison shows which were kept, which dropped
// and whether the order held.
QList<int> ids(const QList<RuleResult> &results)
{
    QList<int> list;
    for (const RuleResult &result : results)
        list.append(result.failureId);
    return list;
}

} // namespace

// Each test makes its own Analysis; only the time signatures are shared.
class tst_CounterpointAnalysis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lists_data();
    void lists();
    void noteRecords();
    void restAndTies();
    void threeBars();
    void twoTwoEditablePositions();
    void editableFilter();
    void noEditableEventKeepsNothing();
    void validation_data();
    void validation();

private:
    // A member, so that it lives through all the tests.
    TPackagedTimeSignatures mMetres;
};

// load() returns an error text that is empty on success. A failure here makes Qt Test skip the
// remaining tests instead of letting each fail.
void tst_CounterpointAnalysis::initTestCase()
{
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// One row for each species above and below the cantus firmus, and the upper ones again in 2/2.
// Each exercise has six bars, and the numbers can be worked out from the rhythm.
void tst_CounterpointAnalysis::lists_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("voice");
    // events, notes, attacks, eventsWithoutTies, downbeatNotes, beatPairs3to1, beatPairs4to1
    QTest::addColumn<QList<int>>("counts");

    // One whole note a bar gives six of everything, and no pair that starts on beat 3 or 4 because
    // no note starts there.
    QTest::newRow("first above") << "first_above_44.kdml" << "first" << "upper" << QList<int>{6, 6, 6, 6, 6, 0, 0};
    QTest::newRow("first below") << "first_below_44.kdml" << "first" << "lower" << QList<int>{6, 6, 6, 6, 6, 0, 0};
    QTest::newRow("first above 2/2") << "first_above_22.kdml" << "first" << "upper"
                                     << QList<int>{6, 6, 6, 6, 6, 0, 0};
    // A rest and a half note, four bars of two halves and a final whole make 2 + 8 + 1 = 11
    // events. The rest is no note, which leaves 10 notes, and bar 1 has no note on its downbeat,
    // which leaves 5 of those.
    QTest::newRow("second above") << "second_above_44.kdml" << "second" << "upper"
                                  << QList<int>{11, 10, 10, 11, 5, 5, 0};
    // Without the opening rest every event is a note and all six bars have a downbeat note.
    QTest::newRow("second below") << "second_below_44.kdml" << "second" << "lower"
                                  << QList<int>{11, 11, 11, 11, 6, 5, 0};
    QTest::newRow("second above 2/2") << "second_above_22.kdml" << "second" << "upper"
                                      << QList<int>{11, 10, 10, 11, 5, 5, 0};
    // Five bars of four quarters and a final whole make 21. Each of the five bar lines is crossed
    // by one pair from beat 3 and one from beat 4 to the next downbeat.
    QTest::newRow("third above") << "third_above_44.kdml" << "third" << "upper"
                                 << QList<int>{21, 21, 21, 21, 6, 5, 5};
    QTest::newRow("third below") << "third_below_44.kdml" << "third" << "lower"
                                 << QList<int>{21, 21, 21, 21, 6, 5, 5};
    // Counted in quarters, a 2/2 bar has one downbeat and a fourth beat as in 4/4.
    QTest::newRow("third above 2/2") << "third_above_22.kdml" << "third" << "upper"
                                     << QList<int>{21, 21, 21, 21, 6, 5, 5};
    // The 10 notes include 4 tied continuations, which leaves 6 attacks; with the opening rest
    // that is 7 events without ties. Downbeat notes do count the continuations, so there are still
    // 5.
    QTest::newRow("fourth above") << "fourth_above_44.kdml" << "fourth" << "upper"
                                  << QList<int>{11, 10, 6, 7, 5, 5, 0};
    QTest::newRow("fourth below") << "fourth_below_44.kdml" << "fourth" << "lower"
                                  << QList<int>{11, 10, 6, 7, 5, 5, 0};
    QTest::newRow("fourth above 2/2") << "fourth_above_22.kdml" << "fourth" << "upper"
                                      << QList<int>{11, 10, 6, 7, 5, 5, 0};
    // One rest and one tie: 15 events, 14 notes, 13 attacks, and 14 events without ties since the
    // rest stays in.
    QTest::newRow("fifth above") << "fifth_above_44.kdml" << "fifth" << "upper"
                                 << QList<int>{15, 14, 13, 14, 5, 5, 1};
    // Two events fewer than the exercise above, but again with one rest and one tie, so the four
    // numbers lie apart in the same way.
    QTest::newRow("fifth below") << "fifth_below_44.kdml" << "fifth" << "lower"
                                 << QList<int>{13, 12, 11, 12, 5, 5, 1};
    QTest::newRow("fifth above 2/2") << "fifth_above_22.kdml" << "fifth" << "upper"
                                     << QList<int>{15, 14, 13, 14, 5, 5, 1};
}

void tst_CounterpointAnalysis::lists()
{
    QFETCH(QString, file);
    QFETCH(QString, species);
    QFETCH(QString, voice);
    QFETCH(QList<int>, counts);
    // Declared before the analysis, which gets only the bare pointer, so the score is destroyed
    // after it.
    const auto score = load(file);
    QVERIFY(score);
    Analysis analysis;
    // Has to come before analyse(), which needs the species and the voice to tell the counterpoint
    // from the cantus firmus.
    analysis.setQuestionType(question(species, voice));
    // On failure the analysis' own error texts become the test message.
    QVERIFY2(analysis.analyse(score.get()), qPrintable(analysis.errorTexts.join(QLatin1Char('\n'))));
    // Same order as the numbers in the rows. The casts are there because the sizes are qsizetype,
    // which does not narrow to int inside braces.
    const QList<int> got = {int(analysis.events.size()),        int(analysis.notes.size()),
                            int(analysis.attacks.size()),       int(analysis.eventsWithoutTies.size()),
                            int(analysis.downbeatNotes.size()), int(analysis.beatPairs3to1.size()),
                            int(analysis.beatPairs4to1.size())};
    QCOMPARE(got, counts);
    // The pair and triple lists follow their note lists.
    QCOMPARE(analysis.notePairs.size(), analysis.notes.size() - 1);
    QCOMPARE(analysis.attackPairs.size(), analysis.attacks.size() - 1);
    QCOMPARE(analysis.eventPairs.size(), analysis.events.size() - 1);
    // A triple joins two neighbouring pairs, so it is counted from the pairs: 21 events give 20
    // pairs and 19 triples.
    QCOMPARE(analysis.eventTriples.size(), analysis.eventPairs.size() - 1);
    // These pairs and triples run over the events without ties, so a rest takes part but a tied
    // continuation does not.
    QCOMPARE(analysis.restAttackPairs.size(), analysis.eventsWithoutTies.size() - 1);
    QCOMPARE(analysis.restAttackTriples.size(), analysis.restAttackPairs.size() - 1);
    QCOMPARE(analysis.downbeatPairs.size(), analysis.downbeatNotes.size() - 1);
    // One position for each event, rests included.
    QCOMPARE(analysis.cpPositions.size(), analysis.events.size());
    // Grouped by bar, so one group for each of the six bars.
    QCOMPARE(analysis.cpPositionsByBar.size(), 6);
    QCOMPARE(analysis.cpUpper, voice == QLatin1String("upper"));
    // The upper voice is part 0, so a lower counterpoint is part 1.
    QCOMPARE(analysis.cpPartIndex, analysis.cpUpper ? 0 : 1);
    // Compares addresses: the current rule set must be the one held in the analysis' own
    // collection, not an equal copy.
    QCOMPARE(analysis.currentRuleSet, &analysis.speciesRuleSets.ruleSetFor(species));
    QVERIFY(analysis.cantusFirmusValid && analysis.counterpointValid && analysis.speciesValid);
    QCOMPARE(analysis.barCount, 6);
    // Every event is the student's in these exercises; what the analysis keeps are failures.
    QCOMPARE(analysis.editableEvents.size(), analysis.events.size());
    // std::as_const keeps the loop from detaching the list.
    for (const RuleResult &kept : std::as_const(analysis.results))
        QCOMPARE(kept.status, qint32(RuleResult::Fail));
    QVERIFY(analysis.infoTexts.constFirst().startsWith(QStringLiteral("Tonality: ")));
}

// Checks the details of single note records where the lists test only counts them, first with the
// counterpoint above and then with it below.
void tst_CounterpointAnalysis::noteRecords()
{
    const auto score = load(QStringLiteral("first_above_44.kdml"));
    Analysis analysis;
    analysis.setQuestionType(question(QStringLiteral("first"), QStringLiteral("upper")));
    QVERIFY(analysis.analyse(score.get()));
    const NoteAnalysis &first = analysis.notes.constFirst();
    QCOMPARE(pitchText(first), QStringLiteral("G5"));
    QCOMPARE(first.cfPitch.toString(), QStringLiteral("C5"));
    // C5 up to G5 is a fifth, and the interval is counted with both ends included.
    QCOMPARE(first.vertical.displayNumber, 5);
    // The same two pitches as scale degrees: G is the fifth and C the first, both without an
    // accidental.
    QCOMPARE(first.cpDegree, TScaDeg(5, 0));
    QCOMPARE(first.cfDegree, TScaDeg(1, 0));
    // The first bar does not count as a middle bar, and neither does the last one further down.
    QVERIFY(first.isFirstNote && first.isFirstBar && first.isBarStart && !first.isMiddleBar);
    // Counted from 1, whereas noteIndex in the next test counts from 0.
    QCOMPARE(first.noteNumber, 1);
    QVERIFY(first.cpUpper && !first.voicesCrossed);
    QCOMPARE(first.cpPosition.indexes.partIndex, 0);
    QCOMPARE(first.cfPosition.indexes.partIndex, 1);
    // Index 4 is the fifth of six notes, and with one note to a bar it lies in the fifth bar as
    // well.
    const NoteAnalysis &penultimate = analysis.notes.at(4);
    // The bar before the last is penultimate and middle at once.
    QVERIFY(penultimate.isPenultimateBar && penultimate.isPenultimateNote && penultimate.isMiddleBar);
    QCOMPARE(penultimate.vertical.displayNumber, 6); // D5 to B5
    const NoteAnalysis &last = analysis.notes.constLast();
    QVERIFY(last.isLastBar && last.isLastNote && !last.isMiddleBar);
    QCOMPARE(last.vertical.displayNumber, 8);

    // Below: the cantus firmus is part 0, and a counterpoint above it is a crossing.
    const auto below = load(QStringLiteral("first_below_44.kdml"));
    Analysis lower;
    lower.setQuestionType(question(QStringLiteral("first"), QStringLiteral("lower")));
    QVERIFY(lower.analyse(below.get()));
    QCOMPARE(lower.notes.constFirst().cpPosition.indexes.partIndex, 1);
    QCOMPARE(lower.notes.constFirst().cfPitch.toString(), QStringLiteral("C5"));
    // An octave below the cantus firmus also reads as 8; the number has no sign for the direction.
    QCOMPARE(lower.notes.constFirst().vertical.displayNumber, 8);
    QVERIFY(!lower.notes.constFirst().voicesCrossed);
}

void tst_CounterpointAnalysis::restAndTies()
{
    // Second species: the opening rest is an event only; the half after it is note 0.
    const auto second = load(QStringLiteral("second_above_44.kdml"));
    Analysis analysis;
    analysis.setQuestionType(question(QStringLiteral("second"), QStringLiteral("upper")));
    QVERIFY(analysis.analyse(second.get()));
    QVERIFY(analysis.events.constFirst().isRest);
    QVERIFY(analysis.eventsWithoutTies.constFirst().isRest);
    // A rest has no place in the notes list, and -1 says so.
    QCOMPARE(analysis.events.constFirst().noteIndex, -1);
    const NoteAnalysis &firstNote = analysis.notes.constFirst();
    QVERIFY(firstNote.isFirstNote);
    QCOMPARE(firstNote.noteIndex, 0);
    // Bars and beats count from 1, and the second half note of a 4/4 bar falls on beat 3.
    QCOMPARE(firstNote.barBeat(), (BarBeat{1, 3}));

    // Fourth species: a tied note is in notes twice, in attacks once; the continuation
    // is marked and the tie chain follows it.
    const auto fourth = load(QStringLiteral("fourth_above_44.kdml"));
    Analysis tied;
    tied.setQuestionType(question(QStringLiteral("fourth"), QStringLiteral("upper")));
    QVERIFY(tied.analyse(fourth.get()));
    const NoteAnalysis &attack = tied.notes.at(0);
    const NoteAnalysis &continuation = tied.notes.at(1);
    QVERIFY(attack.tiedToNext && !attack.tiedFromPrevious);
    // The tie joins just two notes, so the continuation points back but not on.
    QVERIFY(continuation.tiedFromPrevious && !continuation.tiedToNext);
    QCOMPARE(pitchText(continuation), pitchText(attack));
    QCOMPARE(continuation.barBeat(), (BarBeat{2, 1}));
    // The next attack is on beat 3 of bar 2; the continuation on beat 1 of that bar is passed
    // over.
    QCOMPARE(tied.attacks.at(1).barBeat(), (BarBeat{2, 3}));
    // The chain starts with the note it is asked for, hence 2 for one tie and 1 when asked from
    // the last note of the chain.
    const QList<NoteAnalysis> chain = tied.tiedNotesFrom(attack);
    QCOMPARE(chain.size(), 2);
    QCOMPARE(chain.at(1).barBeat(), continuation.barBeat());
    QCOMPARE(tied.tiedNotesFrom(continuation).size(), 1);
}

// With three bars the second is both the only middle bar and the penultimate one, so a rule that
// looks at either flag meets the same note.
void tst_CounterpointAnalysis::threeBars()
{
    TNotationScore score;
    // A token is a pitch and a note value, so E5:1 is a whole note; the closing true puts the
    // counterpoint above.
    exerciseSet(score, QStringLiteral("C5 D5 C5"), {QStringLiteral("E5:1"), QStringLiteral("F5:1"), QStringLiteral("E5:1")},
                true);
    Analysis analysis;
    analysis.setQuestionType(question(QStringLiteral("first"), QStringLiteral("upper")));
    QVERIFY(analysis.analyse(&score));
    const NoteAnalysis &middle = analysis.notes.at(1);
    QVERIFY(middle.isMiddleBar && middle.isPenultimateBar && middle.isPenultimateNote);
}

void tst_CounterpointAnalysis::twoTwoEditablePositions()
{
    const auto score = load(QStringLiteral("third_above_22.kdml"));
    Analysis analysis;
    QuestionType type = question(QStringLiteral("third"), QStringLiteral("upper"));
    // From here on the listed positions decide, not the flags on the score's events.
    type.clearEditable();
    // Bar first, then beat, both counted from 1.
    type.addEditable(2, 2);
    analysis.setQuestionType(type);
    QVERIFY(analysis.analyse(score.get()));
    // Bar 2 of 2/2 counts its quarters 1 to 4; its second quarter is not on beat 1.
    QList<int> beats;
    for (const NoteAnalysis &note : std::as_const(analysis.notes)) {
        if (note.bar == 2)
            beats.append(note.beat);
    }
    QCOMPARE(beats, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(analysis.editableEvents.size(), 1);
    QCOMPARE(pitchText(analysis.editableEvents.constFirst()), QStringLiteral("C6"));
    // Editable and fixed events split the list between them: 1 of the 21 is editable and 20 are
    // fixed.
    QCOMPARE(analysis.fixedEvents.size(), analysis.events.size() - 1);
    // The stored question names the voice with each position and also holds species and voice, so
    // it is enough to set up a new analysis.
    QCOMPARE(QJsonDocument(analysis.editableQuestionJson()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"question_type":{"counterpoint":{"cp_voice":"upper","editable":[{"bar":2,"beat":2,"voice":"upper"}],"species":"third"}}})"));

    // Without a list the events' own flags decide, and the stored list names them all in
    // the analysis' count: reading it back selects the same events.
    Analysis whole;
    whole.setQuestionType(question(QStringLiteral("third"), QStringLiteral("upper")));
    QVERIFY(whole.analyse(score.get()));
    Analysis again;
    // Built from the JSON alone; species and voice are not given again.
    again.setQuestionType(QuestionType(whole.editableQuestionJson()));
    QVERIFY(again.analyse(score.get()));
    // All 21 events are editable here, by the stored list this time and not by the flags.
    QCOMPARE(again.editableEvents.size(), whole.events.size());
}

// Builds one failure for each case the filter has to decide, replaces the results of the analysis
// with them and checks which remain and where they then point.
void tst_CounterpointAnalysis::editableFilter()
{
    const auto score = load(QStringLiteral("second_above_44.kdml"));
    // Bar 3 is the student's, the rest is given.
    for (int m = 0; m < 6; ++m) {
        // Measures are indexed from 0, so m == 2 is bar 3.
        TNotationVoice *voice = score->Part(0)->MeasureAt(m)->VoiceAt(0);
        for (int e = 0; e < voice->Count(); ++e)
            voice->Event(e)->editable = m == 2;
    }
    Analysis analysis;
    analysis.setQuestionType(question(QStringLiteral("second"), QStringLiteral("upper")));
    QVERIFY(analysis.analyse(score.get()));
    // The two half notes of bar 3, on beats 1 and 3.
    QCOMPARE(analysis.editableEvents.size(), 2);

    // Bar 0 and beat 0 name no place in the score, so it is about the exercise as a whole and is
    // kept.
    RuleResult general = failure(0, 0, 0, false);
    // On the given note at bar 2 beat 1, so it is dropped.
    RuleResult fixedAt = failure(1, 2, 1);
    // On the student's own note at bar 3 beat 3, so it is kept.
    RuleResult editableAt = failure(2, 3, 3);
    // A line from a given note (bar 2 beat 3) to the student's (bar 3 beat 1): the result
    // names its start, so its end is looked at.
    RuleResult lineIn = failure(3, 2, 3);
    // The helper has appended exactly one mark, so first() is there to be changed.
    lineIn.marks.first().itemType = TNotationFeedbackKindNS::KindLineBetweenNotes;
    lineIn.marks.first().endBar = 3;
    lineIn.marks.first().endBeat = 1;
    // The same line named at its end: its start is given, so it goes.
    RuleResult lineNamedAtEnd = lineIn;
    // The other fields are those of lineIn, so the mark still runs from bar 2 beat 3 to bar 3 beat
    // 1.
    lineNamedAtEnd.failureId = 4;
    lineNamedAtEnd.markAtEndNote = true;
    lineNamedAtEnd.bar = 3;
    lineNamedAtEnd.beat = 5; // no event there
    // A mark of another kind covering the student's note.
    RuleResult covering = failure(5, 4, 1);
    // The result itself stands on the given note at bar 4 beat 1; only the covered position at bar
    // 3 beat 3 is the student's, and that is enough to keep it.
    covering.positions = {BarBeat{2, 3}, BarBeat{3, 3}};
    // The rule that moves its failure onto the student's note it covers.
    RuleResult moving = covering;
    // Same data as the result before, so the different outcome comes from the rule id alone: this
    // one ends up at bar 3 beat 3.
    moving.failureId = 6;
    moving.ruleId = QStringLiteral("CP60.09");
    // Stands on a given note and has no mark that could reach the student's, so it is dropped;
    // unlike the general failure it does name a place.
    RuleResult unmarked = failure(7, 4, 1, false);

    // Takes the place of whatever analyse() found, so the outcome depends on these eight alone.
    analysis.results = {general, fixedAt, editableAt, lineIn, lineNamedAtEnd, covering, moving, unmarked};
    analysis.filterEditable();
    // 1, 4 and 7 are gone and the rest keep their order, so indexes 3 and 4 below are the covering
    // and the moved result.
    QCOMPARE(ids(analysis.results), (QList<int>{0, 2, 3, 5, 6}));
    QCOMPARE(analysis.results.at(3).bar, 4); // kept where it was
    QCOMPARE(analysis.results.at(4).bar, 3);
    QCOMPARE(analysis.results.at(4).beat, 3);
}

// When no event is editable, nothing is reported at all.
void tst_CounterpointAnalysis::noEditableEventKeepsNothing()
{
    const auto score = load(QStringLiteral("first_above_44.kdml"));
    Analysis analysis;
    QuestionType type = question(QStringLiteral("first"), QStringLiteral("upper"));
    type.clearEditable();
    type.addEditable(9, 1); // names no event
    analysis.setQuestionType(type);
    // A position that matches no event is no fault of the score, so the analysis still succeeds
    // and reports no error.
    QVERIFY(analysis.analyse(score.get()));
    QVERIFY(analysis.editableEvents.isEmpty());
    QVERIFY(analysis.errorTexts.isEmpty());
    // The first is the kind of general failure that the filter keeps as long as something is
    // editable; here it goes too.
    analysis.results = {failure(0, 0, 0, false), failure(1, 1, 1)};
    analysis.filterEditable();
    QVERIFY(analysis.results.isEmpty());
}

// Each row gives an exercise and the exact error text. Measures and events in the texts count from
// 0, and the number after p: is the part, which changes with the side the counterpoint is on.
void tst_CounterpointAnalysis::validation_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("species");
    QTest::addColumn<bool>("cpUpper");
    QTest::addColumn<QString>("error");

    // Four whole notes that fit the cantus firmus. Rows that use it unchanged get their fault from
    // validation(), which goes by the row name.
    const QStringList good = {"E5:1", "F5:1", "G5:1", "E5:1"};
    QTest::newRow("invalid species") << "C5 D5 E5 C5" << good << "sixth" << true << "Counterpoint species is invalid";
    QTest::newRow("two bars") << "C5 D5" << good.mid(0, 2) << "first" << true << "Score only has two bars";
    // One bar gives the same text as two; three bars are enough, as threeBars() shows.
    QTest::newRow("one bar") << "C5" << good.mid(0, 1) << "first" << true << "Score only has two bars";
    QTest::newRow("cf of two halves, cp upper")
        << "C5 D5 E5 C5" << good << "first" << true << "Bad event count (2) in measure 0 of CF (p:1)";
    // The same fault with the voices swapped: the cantus firmus is now part 0, and the text has to
    // follow.
    QTest::newRow("cf of two halves, cp lower")
        << "C5 D5 E5 C5" << QStringList{"C4:1", "B3:1", "C4:1", "C4:1"} << "first" << false
        << "Bad event count (2) in measure 0 of CF (p:0)";
    QTest::newRow("cf of a half") << "C5 D5 E5 C5" << good << "first" << true
                                  << "Bad note duration (2) in measure 1 of CF (p:1)";
    QTest::newRow("cf tied") << "C5 D5 E5 C5" << good << "first" << true
                             << "No tied notes allowed - found in measure 2 of CF (p:1)";
    QTest::newRow("cf chord") << "C5 D5 E5 C5" << good << "first" << true << "Bad note count (2) in measure 3 of CF (p:1)";
    // The fault is put on the second half note of the third bar, which is event 1 of measure 2.
    QTest::newRow("cp chord") << "C5 D5 E5 C5" << QStringList{"E5:1", "r:2 F5:2", "G5:2 G5:2", "E5:1"} << "second"
                              << true << "Bad note count (2) in event 1 of measure 2 of CP (p:0)";
    QTest::newRow("cp two voices") << "C5 D5 E5 C5" << good << "first" << true
                                   << "Bad voice count (2) in measure 1 of CP (p:0)";
}

// Builds the score of the row, adds the fault where the row needs one, and expects analyse() to
// refuse it with the text given.
void tst_CounterpointAnalysis::validation()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, species);
    QFETCH(bool, cpUpper);
    QFETCH(QString, error);
    TNotationScore score;
    exerciseSet(score, cantus, counterpoint, cpUpper);
    // The cantus firmus is in the part that the counterpoint does not use, so 1 - cf gives the
    // other.
    const int cf = cpUpper ? 1 : 0;
    const int cp = 1 - cf;
    // The branches below go by the row name, so a renamed row would lose its fault and the
    // analysis would then find nothing wrong. The two rows on two halves share a prefix and a
    // branch. Asking for voice 1 is enough to give the measure a second voice.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    // Faults the token writer cannot express are put in by hand.
    if (row.startsWith(QLatin1String("cf of two halves")))
        voiceSet(score, cf, 0, QStringLiteral("C5:2 D5:2"));
    else if (row == QLatin1String("cf of a half"))
        voiceSet(score, cf, 1, QStringLiteral("D5:2"));
    else if (row == QLatin1String("cf tied"))
        voiceSet(score, cf, 2, QStringLiteral("E5:1~"));
    else if (row == QLatin1String("cf chord"))
        score.Part(cf)->MeasureAt(3)->VoiceAt(0)->Event(0)->notes.NoteAdd(TNoteNameNS::nnE, 5, false, false);
    else if (row == QLatin1String("cp chord"))
        score.Part(cp)->MeasureAt(2)->VoiceAt(0)->Event(1)->notes.NoteAdd(TNoteNameNS::nnB, 5, false, false);
    else if (row == QLatin1String("cp two voices"))
        score.Part(cp)->MeasureAt(1)->Voice(1);

    Analysis analysis;
    analysis.setQuestionType(question(species, cpUpper ? QStringLiteral("upper") : QStringLiteral("lower")));
    // The score lives on the stack and is only lent to the analysis.
    QVERIFY(!analysis.analyse(&score));
    // Only the first fault is reported, and nothing is collected.
    QCOMPARE(analysis.errorTexts, QStringList{error});
    // Notes stand for the collected lists here: a refused score must not leave half-filled ones
    // behind.
    QVERIFY(analysis.notes.isEmpty());
}

QTEST_MAIN(tst_CounterpointAnalysis)
#include "tst_counterpoint_analysis.moc"
