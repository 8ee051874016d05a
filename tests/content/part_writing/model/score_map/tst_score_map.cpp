/*
 * Builds small four-part scores in memory or from a file, constructs a ScoreMap over each, and
 * checks what the map derives: element levels and addresses, chord slots, harmonies, chords with
 * their notes, intervals, positions and pattern matching. initTestCase loads the harmony and
 * tonality tables, then builds one shared score and its map, which most tests only read. The
 * expected values there are all tied to the notes and symbols written in pivotScore, so a change
 * to that score moves counts, indexes and pointers in many tests at once. The minor-key, irregular
 * and empty cases build a local score and map of their own.
 */
#include "../../../harmony/supplied_harmony.h"
#include "../part_writing_scores.h"

#include "content/harmony/har_db_chord.h"
#include "content/music/tonality_data.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/chord_queries.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/model/note_name_value.h"
#include "content/part_writing/model/score_map.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/system/notation_system.h"
#include "test_paths.h"

#include <memory>

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_ScoreMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void levelsAndAddresses();
    // The trailing underscore keeps the name apart from Qt's slots macro, which expands to nothing
    // and would leave the declaration without a name.
    void slots_();
    void harmonies();
    void chordsAndNotes();
    void noteIntervals();
    void positionsAndSteps();
    void sequences_data();
    void sequences();
    void minorKeyOnTwoSystems();
    void emptyScore();
    void fiveNotesAndShortChords();
    void mappedNotesAndSymbolChords();

private:
    TPackagedTestDatabase databases{QStringLiteral("score_map")};
    // The map is built from a raw pointer to this score, and its entries are compared with the
    // score's own objects. Members are destroyed in reverse order of declaration, so keeping the
    // score above the map makes the map go first.
    std::unique_ptr<TNotationScore> score;
    std::unique_ptr<ScoreMap> map;
};

namespace {

// Joins note names with single spaces so that a whole chord is compared as one string. A missing
// member shows as "nn": a triad asked for its seventh reads "D F# A nn".
QString namesText(const QList<int> &names)
{
    QStringList texts;
    for (int name : names)
        texts.append(NoteName(TNoteName(name)).toString());
    return texts.join(QLatin1Char(' '));
}

// Prints the indexes in the order part, measure, voice, event, note. "1 0 1 1 0" is therefore the
// second part, first measure, second voice, second event, first note.
QString address(const TNotationNoteIndexes &indexes)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(indexes.partIndex)
        .arg(indexes.measureIndex)
        .arg(indexes.voiceIndex)
        .arg(indexes.eventIndex)
        .arg(indexes.noteIndex);
}

// Adds a symbol below the staves and then sets its key fields. The sig argument is the key
// signature the figure is read in (0 for C, 1 for G in these tests), while keySet marks the symbol
// as carrying a key of its own, which is what decides the order within a pivot pair.
TNotationBarChord *keyedChord(TNotationScore &score, int bar, int beat, int number, int sig, bool keySet = false,
                              int row = 0)
{
    TNotationBarChord *chord = pwChordAdd(score, bar, beat * kQuarterTicks, number, false, row);
    chord->figureKeySig = sig;
    chord->figureKeySet = keySet;
    return chord;
}

// C major: I V/V V I with the tenor held from V into I; then a pivot division (I in C = IV
// in G, the keyed symbol written first) under a jazz symbol, V7 and I in G, and I over a
// rest in every voice.
std::unique_ptr<TNotationScore> pivotScore()
{
    auto score = std::make_unique<TNotationScore>();
    pwScoreSetUp(*score, 2, 2);
    // The arguments after the score are part, voice and bar, then the notes, which are quarters
    // unless a length follows. "G5:2" is the half note that holds the tenor over two beats, and
    // "r" is a rest. Octave digits here are one higher than notePitchText reports: the soprano's
    // "E6" is read back as "E5".
    pwVoiceSet(*score, 0, 0, 0, QStringLiteral("E6 D6 D6 C6"));
    pwVoiceSet(*score, 0, 1, 0, QStringLiteral("C6 A5 B5 C6"));
    pwVoiceSet(*score, 1, 0, 0, QStringLiteral("G5 F#5 G5:2"));
    pwVoiceSet(*score, 1, 1, 0, QStringLiteral("C4 D4 G4 C4"));
    pwVoiceSet(*score, 0, 0, 1, QStringLiteral("E6 D6 B5 r"));
    pwVoiceSet(*score, 0, 1, 1, QStringLiteral("C6 C6 G5 r"));
    pwVoiceSet(*score, 1, 0, 1, QStringLiteral("G5 F#5 G5 r"));
    pwVoiceSet(*score, 1, 1, 1, QStringLiteral("C4 D4 G4 r"));
    // Two chord symbol rows are added ahead of the symbols that use them. Row 1 below the staves
    // takes the second symbol of the pivot, and the row inserted with true takes the jazz symbol,
    // which is added with the same flag.
    score->RowInsert(false, 1, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    score->RowInsert(true, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // In the numbering used here 1 is I, 13 is V, 10 is IV, 30 is V7 and 501 is V applied to V.
    const int bar0[] = {1, 501, 13, 1};
    for (int beat = 0; beat < 4; ++beat)
        keyedChord(*score, 0, beat, bar0[beat], 0);
    keyedChord(*score, 1, 0, 10, 1, true, 0);
    keyedChord(*score, 1, 0, 1, 0, false, 1);
    pwChordAdd(*score, 1, 0, 13, true);
    keyedChord(*score, 1, 1, 30, 1);
    keyedChord(*score, 1, 2, 1, 1);
    keyedChord(*score, 1, 3, 1, 1);
    // Layout runs after every note and symbol is in place, because the tests reach the bars
    // through the score's systems.
    pwLayOut(*score);
    return score;
}

} // namespace

// Qt Test calls this before the other tests and skips them if it fails, so they can use the map
// without checking it. The chord and tonality tables go into process-wide instances first, and
// only then is the map built, since its harmonies are worked out from chord numbers.
void tst_ScoreMap::initTestCase()
{
    const QStringList errors = loadSuppliedHarmony(databases, THarData::instance());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, databases.open()), qPrintable(result.fullMessage()));
    score = pivotScore();
    map = std::make_unique<ScoreMap>(score.get());
}

void tst_ScoreMap::levelsAndAddresses()
{
    // Two parts over two bars give 4 measures, and two voices in each give 8. Bar 0 holds 4 + 4 +
    // 3 + 4 notes, the tenor having one fewer because of its half note, and bar 1 holds three in
    // each voice, so 15 + 12 = 27.
    QCOMPARE(map->partLevel.items.size(), 2);
    QCOMPARE(map->measureLevel.items.size(), 4);
    QCOMPARE(map->voiceLevel.items.size(), 8);
    QCOMPARE(map->noteLevel.items.size(), 27);
    QVERIFY(map->eventsAgree);
    QCOMPARE(map->systemLevel.items.size(), 1);
    QCOMPARE(map->barLevel.items.size(), 2);
    // The chord symbols below the staves, both rows; the jazz symbol is not among them.
    QCOMPARE(map->barChordList.size(), 9);
    // Eight beats carry symbols, but the last has a rest in every voice, which leaves seven
    // divisions with notes.
    QCOMPARE(map->noteDivisions.size(), 7);

    // Event divisions are numbered by their place in the whole symbol list.
    TNotationDivision *beat2 = score->System(0)->BarAt(0)->DivisionAt(kQuarterTicks);
    TNotationEventDivision *second = castEventDivision(beat2->At(0));
    QVERIFY(second);
    QCOMPARE(map->eventDivisionLevel.index(second), int(map->symbolLevel.items.indexOf(beat2->At(0))));
    QVERIFY(map->eventDivisionLevel.index(second) > 0);
    QCOMPARE(map->eventDivisionLevel.parent(second), beat2);

    const Chord &second0 = map->chords.at(1);
    QCOMPARE(address(map->noteIndexesOf(second0.bassNote()->note)), QStringLiteral("1 0 1 1 0"));
    QCOMPARE(address(map->chords.at(4).noteIndexes()), QStringLiteral("0 1 0 0 0"));
    // A note outside the score gets a note index of -1, while a null note gives all zeros. All
    // zeros is also the address of the very first note, so a caller cannot tell "nothing" from
    // that note by the address alone.
    TNotationNote stray;
    QCOMPARE(address(map->noteIndexesOf(&stray)), QStringLiteral("0 0 0 0 -1"));
    TNotationNote *bass = second0.bassNote()->note;
    TNotationNote *strayNote = &stray;
    QCOMPARE(ScoreIndex::lookupTable(map->scoreIndex.noteEvent, bass), map->noteLevel.parent(bass));
    QCOMPARE(ScoreIndex::lookupTable(map->scoreIndex.noteEvent, strayNote), nullptr);
    QCOMPARE(address(map->noteIndexesOf(nullptr)), QStringLiteral("0 0 0 0 0"));
    QCOMPARE(address(map->eventIndexes(nullptr)), QStringLiteral("0 0 0 0 0"));
    // Indexes past the end yield null instead of an event. The three calls of this kind step
    // outside one level each: bar 2 of two bars, system 1 of one system, and the division just
    // after the last one in bar 1.
    QCOMPARE(eventAtSystemPath(score.get(), 0, 2, 0, 0, 0), nullptr);
    // The bar's closing column holds no event division: the address of no event.
    const TNotationBar *bar0 = score->System(0)->BarAt(0);
    const TNotationDivision *closing = bar0->Division(bar0->DivisionCount() - 1);
    QVERIFY(!castEventDivision(closing->At(0)));
    QCOMPARE(address(map->divisionIndexes(closing)), QStringLiteral("0 0 0 0 0"));
    QCOMPARE(eventAtSystemPath(score.get(), 1, 0, 0, 0, 0), nullptr);
    QCOMPARE(eventAtSystemPath(score.get(), 0, 1, score->System(0)->BarAt(1)->DivisionCount(), 0, 0), nullptr);
}

void tst_ScoreMap::slots_()
{
    // Every quarter carries a usable symbol; the rest at the end is kept without notes.
    QCOMPARE(map->chordSlots.size(), 8);
    // One list per property is compared in a single step, so a failure shows where the run of
    // slots departs from the expected one. Offsets restart at 0 in each bar, so a slot is
    // identified by its bar index and offset together.
    QList<int> offsets;
    QList<int> bars;
    QList<int> counts;
    for (const ChordSlot &slot : map->chordSlots) {
        offsets.append(slot.barOffset);
        bars.append(slot.barIndex);
        counts.append(int(slot.sortedNotes.size()));
    }
    QCOMPARE(offsets, (QList<int>{0, 2400, 4800, 7200, 0, 2400, 4800, 7200}));
    QCOMPARE(bars, (QList<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    QCOMPARE(counts, (QList<int>{4, 4, 4, 4, 4, 4, 4, 0}));

    // The tenor's half note sounds on into the last beat of bar 0.
    const ChordSlot &held = map->chordSlots.at(3);
    // Sorted notes run from soprano to bass, so index 2 is the tenor. Both slots must hold the
    // same note pointer, not merely an equal pitch, because that identity distinguishes a held
    // note from a repeated one.
    QCOMPARE(held.sortedNotes.at(2), map->chordSlots.at(2).sortedNotes.at(2));
    QCOMPARE(held.events.size(), 4);
    QCOMPARE(namesText(noteNamesOf(held.sortedNotes)), QStringLiteral("C C G C"));

    // The pivot: the symbol without a key of its own comes first.
    const ChordPair &pair = map->chordSlots.at(4).pair;
    QVERIFY(pair.isPair);
    QVERIFY(!pair.singleWithKey);
    QCOMPARE(pair.firstChordNum(), 1);
    QCOMPARE(pair.secondChordNum(), 10);
    QVERIFY(pair.last->figureKeySet);
    // The slot's own symbol is the second of the pair, the one that carries the key. With a single
    // symbol, as in slot 5, first and last are the same pointer, so code that reads last works for
    // both cases.
    QCOMPARE(map->chordSlots.at(4).chordSymbol, pair.second);
    QVERIFY(!map->chordSlots.at(5).pair.isPair);
    QCOMPARE(map->chordSlots.at(5).pair.last, map->chordSlots.at(5).pair.first);
}

void tst_ScoreMap::harmonies()
{
    const ChordHarmony &applied = map->harmonies.at(1);
    QVERIFY(applied.info.isApplied);
    QCOMPARE(applied.chordNumber, 501);
    // The symbol was given signature 0, yet an applied chord is spelled in the key it points to. V
    // of V in C is therefore spelled in G major, which gives D F# A and the leading tone F#.
    QCOMPARE(applied.spellingKey.name(), TKey(TTonalityNS::tonMajor, 1, true).name());
    QCOMPARE(namesText(applied.memberNames), QStringLiteral("D F# A nn"));
    QCOMPARE(namesText({applied.chordRootName, applied.chordThirdName, applied.chordFifthName,
                        applied.chordSeventhName}),
             QStringLiteral("D F# A nn"));
    QCOMPARE(applied.triadQuality, 1);
    QCOMPARE(NoteName(TNoteName(applied.leadingToneName)).toString(), QStringLiteral("F#"));

    const ChordHarmony &dominant = map->harmonies.at(2);
    // The notes are D B G G from the top down, so G is the one name that occurs twice, and it is
    // also the root of V in C.
    QCOMPARE(namesText(dominant.doubledNames), QStringLiteral("G"));
    QVERIFY(dominant.rootDoubled);
    QVERIFY(dominant.seventhNotes.isEmpty());

    const ChordHarmony &held = map->harmonies.at(3);
    QCOMPARE(namesText(held.tripledNames), QStringLiteral("C"));
    QVERIFY(held.rootTripled);
    QCOMPARE(held.rootNotes.size(), 3);
    // Soprano-alto on one C (a unison), alto over tenor a fourth, tenor over bass a
    // twelfth, ...
    QCOMPARE(held.pairIntervals.size(), 6);
    QCOMPARE(held.pairIntervals.at(0), TIntervalNameNS::intUnison);
    QCOMPARE(held.pairIntervals.at(3), TIntervalNameNS::intPer4);

    // The pivot is judged as IV in G and approached as I in C.
    const ChordHarmony &pivot = map->harmonies.at(4);
    const ChordHarmony &approach = map->approachHarmonies.at(4);
    QCOMPARE(pivot.chordNumber, 10);
    QCOMPARE(approach.chordNumber, 1);
    QCOMPARE(pivot.key.signedAccidentals(), 1);
    QCOMPARE(approach.key.signedAccidentals(), 0);
    QCOMPARE(NoteName(TNoteName(pivot.chordRootName)).toString(), QStringLiteral("C"));
    QCOMPARE(NoteName(TNoteName(approach.chordRootName)).toString(), QStringLiteral("C"));

    const ChordHarmony &seventh = map->harmonies.at(5);
    // The sounding notes are D C F# D, with no A among them. The fifth is still named A because
    // the member names come from the symbol; chordHasNoteName is what tells whether a member
    // actually sounds.
    QCOMPARE(namesText({seventh.chordRootName, seventh.chordThirdName, seventh.chordFifthName,
                        seventh.chordSeventhName}),
             QStringLiteral("D F# A C"));
    QCOMPARE(seventh.seventhNotes.size(), 1);
    QCOMPARE(seventh.seventhNotes.first(), map->chordSlots.at(5).sortedNotes.at(1));
    QVERIFY(chordHasNoteName(seventh, seventh.chordSeventhName));
    // A chord without a seventh keeps nnNone as that member's name, so asking for nnNone has to
    // answer false and must not match an absent member.
    QVERIFY(!chordHasNoteName(seventh, TNoteNameNS::nnNone));
    QVERIFY(listedInMajor(seventh, {30}));
    QVERIFY(!listedInOtherMode(seventh, {30}));

    // A slot whose division lends no symbol of its own is analysed through the symbol at
    // its offset.
    ChordSlot withoutPair = map->chordSlots.at(2);
    withoutPair.pair = ChordPair();
    QCOMPARE(ChordSlot::harmonyOf(withoutPair, withoutPair.pair.last).chordNumber, 13);

    // The last beat keeps its harmony although nothing sounds there. Code that walks the harmonies
    // cannot assume that the notes list has a first element.
    QVERIFY(map->harmonies.at(7).notes.isEmpty());
    QCOMPARE(map->harmonies.at(7).chordNumber, 1);
}

void tst_ScoreMap::chordsAndNotes()
{
    QCOMPARE(map->chords.size(), 8);
    QList<int> ordinals;
    for (const Chord &chord : map->chords)
        ordinals.append(chord.ordinalInBar);
    QCOMPARE(ordinals, (QList<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    QCOMPARE(map->chords.at(5).bar, score->System(0)->BarAt(1));

    const Chord &first = map->chords.first();
    QVERIFY(first.isFirst);
    QCOMPARE(first.previousHarmony, nullptr);
    // The comparison is on addresses: neighbours point into the map's own harmonies list and are
    // not copies. Null marks the missing neighbour at either end.
    QCOMPARE(first.nextHarmony, &map->harmonies.at(1));
    QCOMPARE(first.sopranoNote()->voiceName(), QStringLiteral("soprano"));
    // Voices count from 1 at the soprano to 4 at the bass, while voiceId is the zero-based pair of
    // part and voice. The tenor is thus voice 3 and pair (1, 0).
    QCOMPARE(first.bassNote()->voice, 4);
    QVERIFY(first.bassNote()->isRoot);
    QVERIFY(first.bassNote()->isDoubled);
    QVERIFY(first.sopranoNote()->isThird);
    QVERIFY(!first.sopranoNote()->isDoubled);
    QCOMPARE(first.tenorNote()->voiceId, (QPair<int, int>(1, 0)));
    QCOMPARE(first.sopranoNote()->previousNote, nullptr);
    // Degree (0, 0) stands for "no neighbouring note", since real degrees start at 1.
    QCOMPARE(first.sopranoNote()->previousDegree, TScaDeg(0, 0));
    QCOMPARE(first.notesOfDegree(TScaDeg(1, 0)).size(), 2);
    QCOMPARE(first.notesWithNoteName(TNoteNameNS::nnC).size(), 2);
    QCOMPARE(first.noteById(TNoteNameNS::nnG), first.tenorNote());

    // V/V: the raised fourth is not the plain fourth degree of the score key.
    const Chord &applied = map->chords.at(1);
    // A degree is a step with an alteration. F# in C major is step 4 raised by one, (4, 1), so a
    // search for (4, 0) has to miss it.
    QCOMPARE(applied.tenorNote()->scoreDegree, TScaDeg(4, 1));
    QVERIFY(applied.notesOfDegree(TScaDeg(4, 0)).isEmpty());
    QVERIFY(applied.tenorNote()->isThird);
    // The next chord is reached through its first symbol's key.
    QCOMPARE(map->chords.at(3).sopranoNote()->nextDegree, TScaDeg(3, 0));

    // In the pivot the soprano E is degree 3 of C and degree 6 of G.
    const Note *pivotSoprano = map->chords.at(4).sopranoNote();
    QCOMPARE(pivotSoprano->scoreDegree, TScaDeg(3, 0));
    QCOMPARE(pivotSoprano->chordDegree, TScaDeg(6, 0));
    QVERIFY(pivotSoprano->scoreInMajor);

    const Chord &rest = map->chords.last();
    QVERIFY(rest.isLast);
    QVERIFY(rest.notes.isEmpty());
    QCOMPARE(rest.sopranoNote(), nullptr);
    QCOMPARE(rest.nextHarmony, nullptr);
    // With no notes to take an address from, the rest chord still reports its place: part 0,
    // measure 1, voice 0, event 3.
    QCOMPARE(address(rest.noteIndexes()), QStringLiteral("0 1 0 3 0"));

    QCOMPARE(voiceLabel(1), QStringLiteral("Soprano"));
    QCOMPARE(voiceLabel(4), QStringLiteral("Bass"));
    QVERIFY(voiceLabel(5).isEmpty());
    QCOMPARE(notePitchText(first.sopranoNote()->note), QStringLiteral("E5"));
    QCOMPARE(notePitchText(nullptr), pitchOptionText(TPitch(TNoteNameNS::nnNone, 0)));
}

void tst_ScoreMap::noteIntervals()
{
    // The soprano goes from E down to D, one step and a major second. The same motion is read from
    // the other side as the next note's fromPrevious, so the two must agree.
    const NoteInterval soprano = map->chords.at(0).sopranoNote()->toNext;
    QVERIFY(soprano.isValid);
    QVERIFY(soprano.descends);
    QVERIFY(soprano.byStep);
    QCOMPARE(soprano.interval, TIntervalNameNS::intMaj2);
    QCOMPARE(soprano.toString(), QStringLiteral("DescMaj2"));
    QCOMPARE(map->chords.at(1).sopranoNote()->fromPrevious.interval, TIntervalNameNS::intMaj2);

    // The held tenor: the same note on both sides.
    const NoteInterval held = map->chords.at(2).tenorNote()->toNext;
    QVERIFY(held.holds);
    QCOMPARE(held.interval, TIntervalNameNS::intUnison);
    QCOMPARE(held.steps, 0);
    QCOMPARE(held.toString(), QStringLiteral("Unison"));

    // Into the rest chord: no note on the other side.
    const NoteInterval intoRest = map->chords.at(6).bassNote()->toNext;
    QVERIFY(!intoRest.isValid);
    // An interval without a second note reports holds as true although it is not valid, so isValid
    // has to be tested before holds is taken to mean a sustained note.
    QVERIFY(intoRest.holds);
    QCOMPARE(intoRest.interval, TIntervalNameNS::intNone);
    QCOMPARE(intoRest.steps, -1);
    QCOMPARE(map->chords.at(6).bassNote()->nextNote, nullptr);

    // The bass leaps a fifth down from G to C.
    const NoteInterval bass = map->chords.at(2).bassNote()->toNext;
    QVERIFY(bass.descends && bass.byLeap);
    QCOMPARE(bass.interval, TIntervalNameNS::intPer5);
    // The bass descends, which is contrary to a direction of 1. A direction of 0 is contrary to
    // nothing.
    QVERIFY(bass.isContraryTo(1));
    QVERIFY(!bass.isContraryTo(0));
}

void tst_ScoreMap::positionsAndSteps()
{
    const QList<ChordPosition> positions = listChordPositions(map.get());
    QCOMPARE(positions.size(), 8);
    QCOMPARE(positions.first().toString(), QStringLiteral("chord 1"));
    QVERIFY(positions.first().isFirst && !positions.first().isLast);
    QVERIFY(positions.last().isLast);
    QVERIFY(!positions.last().next().isValid);
    QCOMPARE(positions.last().next().toString(), QStringLiteral("invalid"));
    QVERIFY(positions.last().notePositions().isEmpty());
    QCOMPARE(ChordPosition().toString(), QStringLiteral("invalid"));

    const QList<NotePosition> notes = positions.first().notePositions();
    QCOMPARE(notes.size(), 4);
    QCOMPARE(notes.first().toString(), QStringLiteral("soprano"));
    QVERIFY(notes.last().isLast);
    QCOMPARE(notes.last().note, positions.first().chord->bassNote());
    QCOMPARE(NotePosition().toString(), QStringLiteral("invalid"));

    // Into the pivot through its first symbol, out of it through its last.
    const ChordStep into = positions.at(3).next();
    QCOMPARE(into.second->chordNumber, 1);
    // Each inner list holds the numbers accepted at one place of the step. The step is 1 to 1, so
    // {1} then {1, 2} fits, whereas a list with one or three entries does not match a step of two
    // chords.
    QVERIFY(into.hasChords({{1}, {1, 2}}));
    QVERIFY(!into.hasChords({{1}}));
    QVERIFY(!into.hasChords({{1}, {1}, {1}}));
    const ChordStep out = positions.at(4).next();
    QCOMPARE(out.first->chordNumber, 10);
    QCOMPARE(out.second->chordNumber, 30);
    QCOMPARE(out.toString(), QStringLiteral("assesing as %1 to %2 in %3")
                                 .arg(harmonyText(*out.first), harmonyText(*out.second),
                                      TKey(TTonalityNS::tonMajor, 1, true).name()));
    // The mark belongs to the pivot itself, where the keyed symbol sits. The next chord is also
    // read in G, but its symbol does not set a key, so it has no mark.
    QVERIFY(positions.at(4).keyChangeMark());
    QVERIFY(!positions.at(5).keyChangeMark());
}

void tst_ScoreMap::sequences_data()
{
    QTest::addColumn<int>("chord");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("expected");

    QTest::newRow("I then an applied V") << 0 << QStringList{"I", "V_applied", "V_!applied"} << 0 << true;
    QTest::newRow("the target as the option texts name it") << 1 << QStringList{"contains[/ V]_!seventh"} << 0 << true;
    // The offset shifts where the run starts: chord 1 with offset -1 tests its first pattern on
    // chord 0, which is I, and the second on chord 1, the applied V.
    QTest::newRow("from the chord before") << 1 << QStringList{"I", "V_applied"} << -1 << true;
    // Chords 6 and 7 are both I, but the third pattern would need chord 8 in a list that ends at
    // 7. Even "*" needs a chord to stand on.
    QTest::newRow("a run past the last chord") << 6 << QStringList{"I", "I", "*"} << 0 << false;
    // An empty list does not match at the first chord but matches at a later one, so callers
    // cannot treat "no patterns" as one fixed answer.
    QTest::newRow("empty list at the first chord") << 0 << QStringList{} << 0 << false;
    QTest::newRow("empty list later") << 3 << QStringList{} << 0 << true;
    QTest::newRow("a failing pattern") << 0 << QStringList{"I", "V_!applied"} << 0 << false;
}

void tst_ScoreMap::sequences()
{
    QFETCH(int, chord);
    QFETCH(QStringList, patterns);
    QFETCH(int, offset);
    QFETCH(bool, expected);
    QList<ChordPattern> parsed;
    for (const QString &text : patterns)
        parsed.append(ChordPattern(text));
    QCOMPARE(map->chords.at(chord).matchesSequence(parsed, offset), expected);
}

void tst_ScoreMap::minorKeyOnTwoSystems()
{
    TNotationScore minor;
    const int bars = 12;
    pwScoreSetUp(minor, bars, 2);
    minor.KeySet(TKey::fromSignedAccidentals(0, TTonalityNS::tonHarmonicMinor));
    // i, iv, V and i in A minor, repeated in every bar, so the chord at beat b of any bar has the
    // number at index b.
    const int numbers[] = {1, 10, 13, 1};
    for (int bar = 0; bar < bars; ++bar) {
        pwVoiceSet(minor, 0, 0, bar, QStringLiteral("C6 D6 B5 C6"));
        pwVoiceSet(minor, 0, 1, bar, QStringLiteral("A5 A5 G#5 A5"));
        pwVoiceSet(minor, 1, 0, bar, QStringLiteral("E5 F5 E5 E5"));
        pwVoiceSet(minor, 1, 1, bar, QStringLiteral("A4 D4 E4 A4"));
        for (int beat = 0; beat < 4; ++beat)
            pwChordAdd(minor, bar, beat * kQuarterTicks, numbers[beat])->figureKeyMinor = true;
    }
    // Laid out on several lines.
    minor.justified = TNotationJustifyNS::JustifyMulti;
    pwLayOut(minor);
    // A failed check leaves the test here. With a single system, firstBars * 4 would be 48, one
    // past the last of the 48 chords, and the lookup below would run off the list.
    QVERIFY(minor.SystemCount() >= 2);
    const ScoreMap minorMap(&minor);
    QCOMPARE(minorMap.chords.size(), bars * 4);
    const int firstBars = minor.System(0)->BarCount();
    const Chord &wrapped = minorMap.chords.at(firstBars * 4);
    // The bar index counts within the system, not through the whole score. The first chord of the
    // second system is back at bar 0, while the chord before it has the highest index of the first
    // system.
    QCOMPARE(wrapped.barIndex, 0);
    QCOMPARE(wrapped.ordinalInBar, 1);
    QCOMPARE(minorMap.chords.at(firstBars * 4 - 1).barIndex, firstBars - 1);

    const ChordHarmony &dominant = minorMap.harmonies.at(2);
    QCOMPARE(namesText({dominant.chordRootName, dominant.chordThirdName, dominant.chordFifthName}),
             QStringLiteral("E G# B"));
    QCOMPARE(NoteName(TNoteName(dominant.leadingToneName)).toString(), QStringLiteral("G#"));
    QCOMPARE(dominant.triadQuality, 1);
    QCOMPARE(minorMap.harmonies.at(0).triadQuality, 2);
    QVERIFY(listedInOtherMode(dominant, {13}));
    const Note *leadingTone = minorMap.chords.at(2).altoNote();
    QVERIFY(leadingTone->isThird);
    // In harmonic minor the raised seventh belongs to the scale, so G# in A minor is (7, 0) with
    // no alteration, unlike F# in C major, which is (4, 1).
    QCOMPARE(leadingTone->scoreDegree, TScaDeg(7, 0));
    QVERIFY(!leadingTone->scoreInMajor);
    QVERIFY(minorMap.chords.at(2).matchesSequence({ChordPattern(QStringLiteral("V_!mix")), ChordPattern(QStringLiteral("i"))}, 0));
}

// The native-format fixture with a rest, a two-note alto event and a pivot without keys.
void tst_ScoreMap::fiveNotesAndShortChords()
{
    TNotationScore irregular;
    QCOMPARE(irregular.LoadFile(kdTestPath(KD_PW_FIXTURES "/satb_rest_double_note_shared_column.kdml")),
             QString());
    pwLayOut(irregular);
    const ScoreMap irregularMap(&irregular);
    QCOMPARE(irregularMap.chords.size(), 5);

    // Columns follow (part, voice); the alto's two notes keep their order in the event.
    const Chord &five = irregularMap.chords.at(0);
    QCOMPARE(five.notes.size(), 5);
    QStringList pitches;
    for (const Note &note : five.notes)
        pitches.append(notePitchText(note.note));
    // The event keeps its notes lowest first.
    QCOMPARE(pitches, (QStringList{"E5", "G4", "C5", "G4", "C3"}));
    TNotationEvent *alto = irregular.Part(0)->MeasureAt(0)->VoiceAt(1)->Event(0);
    QCOMPARE(five.notes.at(1).note, alto->Note(0));
    QCOMPARE(five.notes.at(2).note, alto->Note(1));
    // The alto's second note pushes the bass to column 4, beyond the four columns that have
    // voices. Its voice is 0, and noteOfVoice does not return it for any of the voices 1 to 4.
    QCOMPARE(five.notes.at(4).voice, 0);
    for (int voice = 1; voice <= 4; ++voice)
        QVERIFY(five.noteOfVoice(voice) != &five.notes.at(4));
    // The chord has one C in the alto and one in the bass; the search returns the earlier column.
    QCOMPARE(five.noteById(TNoteNameNS::nnC), &five.notes.at(2));
    // The event's entry ends with its last note; its voice lists both.
    QCOMPARE(irregularMap.eventNote.value(alto)->notationNote, alto->Note(1));
    QCOMPARE(irregularMap.eventVoices.value(alto).size(), 2);

    // Beat 2 has a soprano rest: three columns; the chord after it misses a previous note.
    QCOMPARE(irregularMap.chords.at(1).notes.size(), 3);
    const Note &bass = irregularMap.chords.at(2).notes.at(3);
    // Neighbours are matched by column and not by voice. The bass here is column 3, and the chord
    // before has only columns 0 to 2, so it has no previous note.
    QCOMPARE(bass.previousNote, nullptr);
    QVERIFY(!bass.fromPrevious.isValid);
    QCOMPARE(bass.previousDegree, TScaDeg(0, 0));

    // Two symbols without keys keep their order: approached as IV, judged as IV6.
    QCOMPARE(irregularMap.approachHarmonies.at(1).chordNumber, 10);
    QCOMPARE(irregularMap.harmonies.at(1).chordNumber, 11);
    // The two ways of looking ahead differ at a pair of symbols: a chord's nextHarmony points to
    // the harmony as judged, IV6, while a position's next step points to the one it is approached
    // as, IV.
    QCOMPARE(irregularMap.chords.at(0).nextHarmony, &irregularMap.harmonies.at(1));
    QCOMPARE(listChordPositions(&irregularMap).at(0).next().second, &irregularMap.approachHarmonies.at(1));
}

void tst_ScoreMap::mappedNotesAndSymbolChords()
{
    QCOMPARE(map->allNotes.size(), 27);
    QCOMPARE(map->noteOf.value(map->allNotes.at(5)->notationNote), map->allNotes.at(5));
    QCOMPARE(map->voiceLines.keys(), (QList<VoiceID>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // Three notes in bar 0, with the half note counted once, and three in bar 1.
    QCOMPARE(map->voiceLines.value(VoiceID{1, 0}).size(), 6);
    // One symbol chord per symbol below the staves, the jazz symbol left out.
    QCOMPARE(map->symbolChords.size(), 9);
    QCOMPARE(map->barChordChord.size(), 9);
    // A chord's voicing holds the notes that start in its column: not the held tenor, and
    // nothing under the rest.
    const TNotationBarChord *heldSymbol = map->chordSlots.at(3).chordSymbol;
    const Voicing &held = map->barChordVoicings.value(heldSymbol);
    // The tenor's key (1, 0) is absent because its note began one beat earlier. The slot for the
    // same beat does list that note, so a slot tells what sounds and a voicing tells what starts.
    QCOMPARE(held.keys(), (QList<VoiceID>{{0, 0}, {0, 1}, {1, 1}}));
    QVERIFY(map->barChordVoicings.value(map->chordSlots.at(7).chordSymbol).isEmpty());
    QCOMPARE(map->barChordChord.value(heldSymbol)->voicing.size(), 3);
}

void tst_ScoreMap::emptyScore()
{
    // A score with no parts or bars set up has to give empty lists, and eventsAgree stays true
    // because there are no events to disagree.
    TNotationScore empty;
    const ScoreMap emptyMap(&empty);
    QVERIFY(emptyMap.chordSlots.isEmpty());
    QVERIFY(emptyMap.chords.isEmpty());
    QVERIFY(listChordPositions(&emptyMap).isEmpty());
    QVERIFY(emptyMap.eventsAgree);
}

QTEST_MAIN(tst_ScoreMap)
#include "tst_score_map.moc"
