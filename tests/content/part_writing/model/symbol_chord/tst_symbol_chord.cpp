/*
 * Checks how a SymbolChord names the notes of a chord in its key and how it holds the notes voiced
 * in a score column. The harmony and tonality tables are loaded once into shared instances before
 * the first test, and the lookups by chord number depend on them. The spelling rows use a score
 * holding one chord and pass empty voicing maps, while the voicing test loads a fixture score and
 * fills the maps itself. Results are mostly compared as text, in which a name that does not exist
 * reads "nn".
 */
#include "../../../harmony/supplied_harmony.h"
#include "../part_writing_scores.h"

#include "content/music/tonality_data.h"
#include "content/part_writing/model/score_index.h"
#include "content/part_writing/model/symbol_chord.h"
#include "notation/symbols/notation_note.h"
#include "test_paths.h"

#include <QtTest/QtTest>

#include <deque>

using namespace TPartWriting;

class tst_SymbolChord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void spelling_data();
    void spelling();
    void seventhAndDegreesOfNoRecord();
    void voicingTexts();

private:
    TPackagedTestDatabase databases{QStringLiteral("symbol_chord")};
};

void tst_SymbolChord::initTestCase()
{
    // The errors come back as a list, so one failed run shows them all, each on its own line.
    const QStringList errors = loadSuppliedHarmony(databases, THarData::instance());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, databases.open()), qPrintable(result.fullMessage()));
}

void tst_SymbolChord::spelling_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("noteNames");
    // Bass, root, third, fifth, seventh, leading note and tonic.
    QTest::addColumn<QString>("names");

    // In a plain triad bass and root are both C, the seventh is nn, and the closing B and C belong
    // to the key, not to the chord.
    QTest::newRow("I") << 1 << false << "I" << "tonMajor C" << "[C, E, G]" << "C C E G nn B C";
    QTest::newRow("I6: bass from the record, third and fifth from root position")
        << 2 << false << "I6" << "tonMajor C" << "[E, G, C]" << "E C E G nn B C";
    QTest::newRow("V7") << 30 << false << "V7" << "tonMajor C" << "[G, B, D, F]" << "G G B D F B C";
    QTest::newRow("V6/5") << 31 << false << "V6/5" << "tonMajor C" << "[B, D, F, G]" << "B G B D F B C";
    QTest::newRow("V4/2") << 33 << false << "V4/2" << "tonMajor C" << "[F, G, B, D]" << "F G B D F B C";
    // The score stays in C major, but the chord key is the applied one: D, F#, A is V of G, so
    // leading note and tonic become F# and G.
    QTest::newRow("V/V spelled in G") << 501 << false << "V/V" << "tonMajor G" << "[D, F#, A]" << "D D F# A nn F# G";
    QTest::newRow("V7/V spelled in G") << 618 << false << "V7/V" << "tonMajor G" << "[D, F#, A, C]"
                                       << "D D F# A C F# G";
    // The minor rows use harmonic minor, hence the raised G# both as the third of V and as the
    // leading note.
    QTest::newRow("V in A minor") << 13 << true << "V" << "tonHarmonicMinor A" << "[E, G#, B]" << "E E G# B nn G# A";
    QTest::newRow("i6 in A minor") << 2 << true << "i6" << "tonHarmonicMinor A" << "[C, E, A]" << "C A C E nn G# A";
    QTest::newRow("cadential code for V") << 2050 << false << "V" << "tonMajor C" << "[G, B, D]" << "G G B D nn B C";
    // Without a harmony record the chord names are nn and the note list is empty, yet B and C
    // remain, since they come from the key alone.
    QTest::newRow("no record") << 9999 << false << "null" << "tonMajor C" << "[]" << "nn nn nn nn nn B C";
}

void tst_SymbolChord::spelling()
{
    QFETCH(int, chordNum);
    QFETCH(bool, minor);
    QFETCH(QString, symbol);
    QFETCH(QString, key);
    QFETCH(QString, noteNames);
    QFETCH(QString, names);

    TNotationScore score;
    pwScoreSetUp(score, 1, 2);
    // Zero accidentals mean C major or A minor, depending on the row.
    score.KeySet(TKey::fromSignedAccidentals(0, minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor));
    TNotationBarChord *barChord = pwChordAdd(score, 0, 0, chordNum);
    const ScoreIndex index(&score);
    const SymbolChord chord(barChord, &index, {}, {});

    // Compares two conditions, so a missing record fails in a row that expects a chord, and a
    // found one fails in the "null" row.
    QCOMPARE(chord.harmonyChord == nullptr, symbol == QLatin1String("null"));
    QCOMPARE(chord.symbolText, symbol);
    QCOMPARE(chord.chordKey.toString(), key);
    QCOMPARE(chord.noteNames.toString(), noteNames);
    const QStringList spelled{chord.bassName.toString(),     chord.rootName.toString(),  chord.thirdName.toString(),
                              chord.fifthName.toString(),    chord.seventhName.toString(),
                              chord.leadingToneName.toString(), chord.tonicName.toString()};
    QCOMPARE(spelled.join(QLatin1Char(' ')), names);
}

void tst_SymbolChord::seventhAndDegreesOfNoRecord()
{
    // Both static functions accept a null record and answer with an empty or invalid value.
    QVERIFY(SymbolChord::scaleDegrees(nullptr).isEmpty());
    QVERIFY(!SymbolChord::seventhDegree(nullptr).isValid());
    // A triad has no seventh; the applied seventh's seventh is that of its applied record.
    QVERIFY(!SymbolChord::seventhDegree(THarData::instance().chord(13)).isValid());
    // V7/V is D, F#, A, C, and C is the fourth degree of G, the applied key.
    QCOMPARE(SymbolChord::seventhDegree(THarData::instance().chord(618)).toString(), QStringLiteral("Sub Dominant"));
    QCOMPARE(SymbolChord::scaleDegrees(THarData::instance().chord(501)).toString(),
             QStringLiteral("[Dominant, Leading Note, Supertonic]"));
}

void tst_SymbolChord::voicingTexts()
{
    TNotationScore score;
    QVERIFY(score.LoadFile(kdTestPath(KD_PW_FIXTURES "/satb_rest_double_note_shared_column.kdml")).isEmpty());
    pwLayOut(score);
    const ScoreIndex index(&score);
    TNotationBarChord *barChord = index.barChords.first();

    // One voice per identity from the column's notes; the score map's work, done by hand.
    std::deque<MappedNote> notes;
    Voicing voicing;
    ComplexVoicing complexVoicing;
    for (TNotationNote *note : index.barChordNotes.value(barChord)) {
        // The maps keep pointers to these elements. A deque leaves them valid while it grows at
        // the end, whereas a vector could move the notes.
        notes.emplace_back(note, &index);
        const VoiceID id = index.noteVoiceId.value(note);
        // One note per voice remains here, so of the two alto notes G4 and C5 the later C5 wins;
        // complexVoicing keeps both in column order.
        voicing.insert(id, &notes.back());
        complexVoicing[id].append(&notes.back());
    }
    const SymbolChord chord(barChord, &index, voicing, complexVoicing);
    QCOMPARE(chord.symbolText, QStringLiteral("I"));
    QCOMPARE(chord.voicing.toString(), QStringLiteral("{soprano: E5, alto: C5, tenor: G4, bass: C3}"));
    QCOMPARE(chord.complexVoicing.toString(),
             QStringLiteral("{soprano: [E5], alto: [G4, C5], tenor: [G4], bass: [C3]}"));
    // The place (0, 1) is the alto; its short text is the opening bracket and the first note only.
    QCOMPARE(chord.complexVoicing.value({0, 1}).toShortString(), QStringLiteral("[G4"));
    QCOMPARE(Voice().toString(), QStringLiteral("[]"));
    // A mapped note without a score note still gives a text, so an incomplete voice can be
    // printed.
    const MappedNote empty;
    Voice loose;
    loose.append(&empty);
    QCOMPARE(loose.toString(), QStringLiteral("[nn-2]"));
}

QTEST_MAIN(tst_SymbolChord)
#include "tst_symbol_chord.moc"
