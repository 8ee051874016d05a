/*
 * Checks the helpers that rule checks share: finding the voice of a note, building results,
 * pairing notes, matching the following chord and collecting the notes of a voice. Most tests
 * build a small four-part score, one text per voice from soprano to bass, and read its notes and
 * chords back by position. The chord harmony has to be loaded before the tests run, from databases
 * that the test object holds. Two numberings meet here: notes carry voices 1 to 4, while results
 * and voice indexes use 0 to 3, with 4 for no voice.
 */
#include "../four_part_check_scores.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/enum_name_tables.h"
#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// The rows vary only part and voice. Measure and event are fixed at values other than zero, so a
// mix-up with either of them would show in the index.
TNotationNoteIndexes addressOf(int part, int voice)
{
    TNotationNoteIndexes address;
    address.partIndex = part;
    address.measureIndex = 3;
    address.voiceIndex = voice;
    address.eventIndex = 2;
    return address;
}

QList<ChordPattern> patterns(const QStringList &texts)
{
    QList<ChordPattern> list;
    for (const QString &text : texts)
        list.append(ChordPattern(text));
    return list;
}

} // namespace

class tst_RuleChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the others and skips them all if it fails, so missing
    // harmony data is reported here and not as a string of wrong results.
    void initTestCase();
    void voiceIndexOfAddress_data();
    void voiceIndexOfAddress();
    void voicesFromNotes_data();
    void voicesFromNotes();
    void voicesFromVoiceNumbers();
    void findingRecipe();
    void adjacentPairsAndNoteEntries();
    void patternsOfTheNextChord();
    void notesOfEachVoice();

private:
    // Lives as long as the test object, so what initTestCase loads stays in place for all the
    // tests.
    TPackagedTestDatabase databases{QStringLiteral("rule_checks")};
};

void tst_RuleChecks::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_RuleChecks::voiceIndexOfAddress_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("index");

    // In row 0 each part holds two voices, so the index is part * 2 + voice: part 1, voice 0 gives
    // 2, the tenor. A third voice or a third part has no place in the row and gives 4.
    QTest::newRow("two staves: soprano") << 0 << 0 << 0 << 0;
    QTest::newRow("two staves: alto") << 0 << 0 << 1 << 1;
    QTest::newRow("two staves: tenor") << 0 << 1 << 0 << 2;
    QTest::newRow("two staves: bass") << 0 << 1 << 1 << 3;
    QTest::newRow("two staves: a third voice on a staff") << 0 << 0 << 2 << 4;
    QTest::newRow("two staves: a third part") << 0 << 2 << 0 << 4;
    // In row 1 each part holds one voice, so the part alone is the index, and a second voice in
    // any part gives 4.
    QTest::newRow("one staff each: tenor") << 1 << 2 << 0 << 2;
    QTest::newRow("one staff each: a second voice") << 1 << 1 << 1 << 4;
}

void tst_RuleChecks::voiceIndexOfAddress()
{
    QFETCH(int, row);
    QFETCH(int, part);
    QFETCH(int, voice);
    QFETCH(int, index);
    QCOMPARE(voiceIndexOfNoteIndexes(addressOf(part, voice), voicePositionRows.at(row)), index);
}

void tst_RuleChecks::voicesFromNotes_data()
{
    QTest::addColumn<QList<int>>("voices");
    QTest::addColumn<int>("voice1");
    QTest::addColumn<int>("voice2");

    QTest::newRow("no notes") << QList<int>{} << 4 << 4;
    QTest::newRow("one note") << QList<int>{2} << 1 << 4;
    // Voice 4 comes before voice 1 in the list and the result keeps that order: 3 first, then 0.
    // The voices are not sorted.
    QTest::newRow("two notes in their order") << QList<int>{4, 1} << 3 << 0;
    // More than two notes cannot be named by two voices, so both are set to 4 and the first two
    // notes are not picked.
    QTest::newRow("three notes") << QList<int>{1, 2, 3} << 4 << 4;
}

void tst_RuleChecks::voicesFromNotes()
{
    QFETCH(QList<int>, voices);
    QFETCH(int, voice1);
    QFETCH(int, voice2);

    const CheckScore answer = checkScore({"E6", "C6", "G5", "C4"}, {1});
    RuleResult result;
    // Both fields start at 0, a valid voice, so that the rows expecting 4 prove that old voices
    // are overwritten.
    result.voice1 = 0;
    result.voice2 = 0;
    for (const int voice : voices)
        result.notes.append(answer.noteOf(0, voice));
    result.setVoicesFromNotes(*answer.map);
    QCOMPARE(result.voice1, voice1);
    QCOMPARE(result.voice2, voice2);
}

void tst_RuleChecks::voicesFromVoiceNumbers()
{
    Note tenor;
    tenor.voice = 3;
    Note none;
    none.voice = 0;
    RuleResult result;
    // Voice numbers are lowered by one, so 3 becomes 2. The 0 of a note without a voice becomes 4,
    // not -1.
    setVoicesFromVoiceNumbers(result, tenor, none);
    QCOMPARE(result.voice1, 2);
    QCOMPARE(result.voice2, 4);
}

void tst_RuleChecks::findingRecipe()
{
    const CheckScore answer = checkScore({"E6 F6", "C6 C6", "G5 A5", "C4 F4"}, {1, 10});
    RuleBase rule;
    rule.errorType = QStringLiteral("Type");
    rule.errorDesc = QStringLiteral("Description");
    rule.errorTip = QStringLiteral("Tip");
    rule.definition = QStringLiteral("Definition");
    const QList<TNotationNote *> notes{answer.noteOf(1, 2), answer.noteOf(1, 3)};

    // The flag true means that the rule found a mistake. It gives status 2, and false gives status
    // 1 further down.
    RuleResult failed = findingResult(rule, true, notes, answer.chord(1));
    QCOMPARE(failed.status, 2);
    QCOMPARE(failed.notes, notes);
    QVERIFY(failed.message.isEmpty());
    // The chord passed in serves to fill the position fields; the result itself carries no chord.
    QVERIFY(!failed.chord);
    QCOMPARE((QStringList{failed.errorType, failed.errorDesc, failed.errorTip, failed.definition}),
             (QStringList{"Type", "Description", "Tip", "Definition"}));
    // The second chord of the first bar: bar index 0, one chord before it, and so ordinal 2, which
    // counts from 1. The second bar stays -1 because the finding concerns a single chord.
    QCOMPARE((QList<int>{failed.barIndex1, failed.precedingInBar1, failed.ordinalInBar1, failed.barIndex2}),
             (QList<int>{0, 1, 2, -1}));
    // findingResult stores the notes but marks none of them. The feedback items come from
    // markFailedNotes, one per note and in the order of the notes.
    QVERIFY(failed.feedbackItems.isEmpty());
    markFailedNotes(failed, *answer.map);
    QCOMPARE(failed.feedbackItems.size(), 2);
    QCOMPARE(failed.feedbackItems.at(1).start, answer.map->noteIndexesOf(notes.at(1)));

    RuleResult passed = findingResult(rule, false, notes, answer.chord(1));
    QCOMPARE(passed.status, 1);
    // The passed result was given the same two notes, yet nothing is marked, because marking
    // depends on the status.
    markFailedNotes(passed, *answer.map);
    QVERIFY(passed.feedbackItems.isEmpty());

    // The walk gives one child per chord, in order.
    QList<int> visited;
    const RuleResult walked = testChordPositions(*answer.map, [&visited](const ChordPosition &position) {
        visited.append(position.index);
        RuleResult result = notApplicableResult();
        // The last chord returns 0, which childStatuses shows as "na", and the chord before it
        // returns 1, "pass".
        result.status = position.isLast ? 0 : 1;
        return result;
    });
    QCOMPARE(visited, (QList<int>{0, 1}));
    QCOMPARE(childStatuses(walked), QStringLiteral("pass na"));
    // One child that passed is enough for the whole to pass; the child that does not apply does
    // not pull it down.
    QCOMPARE(walked.status, 1);
    QVERIFY(!walked.chord);
}

void tst_RuleChecks::adjacentPairsAndNoteEntries()
{
    // The rest in the alto leaves the second chord with three notes, while the first has all four.
    const CheckScore answer = checkScore({"E6 E6", "C6 r", "G5 G5", "C4 C4"}, {1, 1});
    const QList<NotePair> four = adjacentNotePairs(answer.chord(0).notes);
    QCOMPARE(four.size(), 3);
    QList<QPair<int, int>> voices;
    for (const NotePair &pair : four)
        voices.append({pair.first.voice, pair.second.voice});
    QCOMPARE(voices, (QList<QPair<int, int>>{{1, 2}, {2, 3}, {3, 4}}));
    // The pairs carry the score's own note pointers, so they can be compared with noteOf.
    QCOMPARE(four.at(2).second.note, answer.noteOf(0, 4));

    // Without the alto, the pairs join the notes that are there.
    const QList<NotePair> three = adjacentNotePairs(answer.chord(1).notes);
    QCOMPARE(three.size(), 2);
    QCOMPARE(three.at(0).first.note, answer.map->chords.at(1).notes.at(0).note);
    QCOMPARE(three.at(0).second.note, answer.map->chords.at(1).notes.at(1).note);
    // A single note has no neighbour, which gives an empty list.
    QVERIFY(adjacentNotePairs(answer.chord(0).notes.mid(0, 1)).isEmpty());

    const QList<const Note *> cs = Chord::noteEntriesWithNoteName(answer.chord(0).notes, TNoteNameNS::nnC);
    QCOMPARE(cs.size(), 2);
    // The entries are pointers into the list that was passed in, here to C6 at position 1 and C4
    // at position 3. The octave plays no part, and the list must outlive the pointers.
    QCOMPARE(cs.at(0), &answer.chord(0).notes.at(1));
    QCOMPARE(cs.at(1), &answer.chord(0).notes.at(3));
    QVERIFY(Chord::noteEntriesWithNoteName(answer.chord(0).notes, TNoteNameNS::nnD).isEmpty());
}

void tst_RuleChecks::patternsOfTheNextChord()
{
    const CheckScore answer = checkScore({"E6 D6 C6", "C6 B5 C6", "G5 G5 G5", "C4 G4 C4"}, {1, 13, 1});
    const QList<ChordPosition> positions = listChordPositions(answer.map.get());
    const ChordHarmony &dominant = *answer.chord(1).harmony;
    const ChordLabel label(dominant.info.chord, dominant.key.keyTonality);

    QCOMPARE(indexOfMatchingPattern({}, label), -1);
    // The first match counts: "V" stands at 1 and 2, and the answer is 1. With no match, or with
    // no patterns at all, it is -1.
    QCOMPARE(indexOfMatchingPattern(patterns({"IV", "V", "V"}), label), 1);
    QCOMPARE(indexOfMatchingPattern(patterns({"IV", "ii"}), label), -1);

    // The position names the chord before the one tested. Position 0 therefore looks at the
    // dominant in the middle, and position 1 at the last chord.
    QVERIFY(nextChordMatchesAny(positions.at(0), patterns({"IV", "V"})));
    QVERIFY(!nextChordMatchesAny(positions.at(0), patterns({"I"})));
    QVERIFY(nextChordMatchesAny(positions.at(1), patterns({"I"})));
    // Nothing follows the last chord, whatever the patterns.
    QVERIFY(!nextChordMatchesAny(positions.at(2), patterns({"I", "V", "IV"})));
}

void tst_RuleChecks::notesOfEachVoice()
{
    const QList<VoiceID> ids = fourPartVoiceIds();
    // Each id is a part and a voice within it, both from zero, in the order soprano, alto, tenor,
    // bass on two staves.
    QCOMPARE(ids, (QList<VoiceID>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    const CheckScore answer = checkScore({"E6", "C6+G5", "r", "C4"}, {1});
    // "C6+G5" puts two notes in the alto and "r" leaves the tenor silent, so one chord covers a
    // voice with one note, with several and with none.
    const QList<TNotationNote *> &slotNotes = answer.chord(0).harmony->notes;
    QCOMPARE(notesOfVoiceId(slotNotes, *answer.map, ids.at(0)), QList<TNotationNote *>{answer.noteOf(0, 1)});
    QCOMPARE(notesOfVoiceId(slotNotes, *answer.map, ids.at(1)).size(), 2);
    QVERIFY(notesOfVoiceId(slotNotes, *answer.map, ids.at(2)).isEmpty());
    // A part that the score does not have gives an empty list.
    QVERIFY(notesOfVoiceId(slotNotes, *answer.map, VoiceID{2, 0}).isEmpty());
}

QTEST_MAIN(tst_RuleChecks)
#include "tst_rule_checks.moc"
