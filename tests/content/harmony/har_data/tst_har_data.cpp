/*
 * Checks the harmony loader and the lists it fills against the packaged content, both as supplied
 * and with SQL statements that break or replace a part of it. initTestCase reads the tonality and
 * time signature tables and then loads mSupplied, which the tests of the supplied content share
 * and only query. Tests that need other content pass their statements to mDatabases.open and load
 * the result into a THarData of their own. The rhythm and construction tests use no database and
 * work on objects built in place. Where a slot has a partner ending in _data, the partner supplies
 * the rows and the slot runs once for each of them.
 */
#include "content/harmony/har_data.h"
#include "content/music/key.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// Writes each degree as "scaleDegree,accidental" with blanks between them, so a whole list
// compares as one string and a failure prints both sides. The degree 5 followed by a lowered 7
// gives "5,0 7,-1".
QString degreesText(const QList<TScaDeg> &degrees)
{
    QStringList texts;
    for (const TScaDeg &degree : degrees)
        texts.append(QStringLiteral("%1,%2").arg(degree.scaleDegree).arg(degree.accidental));
    return texts.join(QLatin1Char(' '));
}

} // namespace

// Qt Test calls initTestCase before the other slots and pairs each test with its _data slot by
// name, so the two names have to be changed together.
class TstHarData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void suppliedContentIsConsistent();
    void suppliedChordsAreSpelledAsTaught_data();
    void suppliedChordsAreSpelledAsTaught();
    void closedConnectionLoadsNothing();
    void failedChordQueryStopsTheLoad();
    void brokenContentIsReported_data();
    void brokenContentIsReported();
    void voiceLeadingStrings_data();
    void voiceLeadingStrings();
    void phraseRhythms_data();
    void phraseRhythms();
    void constructionContainsAll_data();
    void constructionContainsAll();
    void cadenceQueries();
    void symbolTextFollowsTheTonalityTable_data();
    void symbolTextFollowsTheTonalityTable();
    void chordTableOfATonality_data();
    void chordTableOfATonality();

private:
    // Opened without statements it gives the content as supplied; with a list of SQL statements it
    // gives the content changed by them.
    TPackagedTestDatabase mDatabases;
    // Filled once in initTestCase. A test that altered it would change the ground for the tests
    // that run after it.
    THarData mSupplied;
};

// A failed check here makes Qt Test skip the remaining tests, so they may count on mSupplied being
// loaded without errors.
void TstHarData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    // The symbol texts tested further down depend on which tonalities this table marks minor, so
    // it has to be read before they are asked for.
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    mSupplied.loadHarmonyData(database, errors);
    // The supplied content must give no message at all. The messages are joined, so a failure
    // shows them all at once.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstHarData::suppliedContentIsConsistent()
{
    QVERIFY(mSupplied.loadedCount > 0);
    // The harmony levels look these vocabularies up by number.
    QVERIFY(mSupplied.vocab(10038) && mSupplied.vocab(10038)->major);
    QVERIFY(mSupplied.vocab(20038) && mSupplied.vocab(20038)->minor);
    // Vocabularies come fewest chords first.
    for (qsizetype i = 1; i < mSupplied.vocabs.size(); ++i)
        QVERIFY(mSupplied.vocabs.at(i - 1)->chords.size() <= mSupplied.vocabs.at(i)->chords.size());
    // Every common metre has phrases, and short exercises have standalone ones.
    for (int code : {6, 7, 8, 20}) {
        THar_DBPhraseList found;
        mSupplied.phrases.standalonePhrases(code, false, found);
        QVERIFY2(!found.isEmpty(), qPrintable(QString::number(code)));
        mSupplied.phrases.startingPhrases(code, false, found);
        QVERIFY2(!found.isEmpty(), qPrintable(QString::number(code)));
    }
    // The dominant seventh's seventh (degree 4) falls to degree 3.
    const THar_DBChord *dominantSeventh = mSupplied.chord(30);
    // QVERIFY leaves the function on a null pointer, which keeps the lines below from
    // dereferencing it.
    QVERIFY(dominantSeventh);
    QCOMPARE(dominantSeventh->seventhNote, TScaDeg(4, 0));
    QCOMPARE(dominantSeventh->seventhResolution, TScaDeg(3, 0));
    // The step up is the neighbour above the seventh: from degree 4 that is degree 5, while the
    // resolution goes down to 3.
    QCOMPARE(dominantSeventh->seventhStepUp, TScaDeg(5, 0));
}

// Degrees in a harmonic minor key: 7 unaltered is the leading note, so the dominant is the
// same 5-7-2 in both tonalities; the mediant of the minor key takes the natural seventh.
void TstHarData::suppliedChordsAreSpelledAsTaught_data()
{
    QTest::addColumn<int>("chordNum");
    // The notes of the pure construction, starting from the bass. The dominant reads "5,0 7,0 2,0"
    // in root position, and its first inversion, chord 14, reads "7,0 2,0 5,0".
    QTest::addColumn<QString>("pure");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<bool>("major");
    QTest::addColumn<bool>("minor");

    QTest::newRow("tonic six-four") << 3 << "5,0 1,0 3,0" << 2 << true << true;
    QTest::newRow("dominant") << 13 << "5,0 7,0 2,0" << 0 << true << true;
    QTest::newRow("dominant six-three") << 14 << "7,0 2,0 5,0" << 1 << true << true;
    QTest::newRow("dominant seventh") << 30 << "5,0 7,0 2,0 4,0" << 0 << true << true;
    QTest::newRow("dominant four-two") << 33 << "4,0 5,0 7,0 2,0" << 3 << true << true;
    // The same four degrees appear under two chord numbers, 34 for major only and 100 for minor
    // only, so the flags are what tells these two rows apart.
    QTest::newRow("leading-note seventh of the major key") << 34 << "7,0 2,0 4,0 6,0" << 0 << true << false;
    QTest::newRow("leading-note seventh of the minor key") << 100 << "7,0 2,0 4,0 6,0" << 0 << false << true;
    QTest::newRow("mediant of the minor key") << 104 << "3,0 5,0 7,-1" << 0 << false << true;
    QTest::newRow("mediant of the major key") << 7 << "3,0 5,0 7,0" << 0 << true << false;
    // Here 2,-1 is the lowered second degree. The chord stands on 4, its third, hence inversion 1.
    QTest::newRow("Neapolitan sixth") << 58 << "4,0 6,0 2,-1" << 1 << false << true;
    // Here 4,1 is the raised fourth degree, which acts as leading note to 5. That makes the chord
    // on 2 a dominant seventh of the dominant.
    QTest::newRow("applied dominant seventh") << 618 << "2,0 4,1 6,0 1,0" << 0 << true << false;
}

void TstHarData::suppliedChordsAreSpelledAsTaught()
{
    QFETCH(int, chordNum);
    QFETCH(QString, pure);
    QFETCH(int, inversion);
    QFETCH(bool, major);
    QFETCH(bool, minor);

    const THar_DBChord *chord = mSupplied.chord(chordNum);
    QVERIFY(chord);
    QList<TScaDeg> notes;
    for (const TScaDeg &note : chord->pureConstruction.notes) {
        // Entries with scale degree 0 are not notes of the chord. Without this filter a triad
        // could not match the three degrees of its row.
        if (note.scaleDegree != 0)
            notes.append(note);
    }
    QCOMPARE(degreesText(notes), pure);
    // The list cannot be empty here: each row names at least three notes, and the comparison above
    // has already left the function if they differ.
    QCOMPARE(chord->bass, notes.first());
    QCOMPARE(chord->inversion, inversion);
    QCOMPARE(chord->major, major);
    QCOMPARE(chord->minor, minor);
    // No voicing the generator may use doubles the leading note.
    if (chord->rootChordNum == 13 || chord->rootChordNum == 30) {
        // The limit is at most one, so a voicing without the leading note passes too. The choice
        // goes by rootChordNum, not by the number of the row, and so takes in any row whose root
        // chord is 13 or 30.
        for (const THar_DBConstruction *construction : chord->constructions)
            QVERIFY(construction->countOf(TScaDeg(7, 0)) <= 1);
    }
}

// A default-constructed QSqlDatabase is never open. The load must answer it with exactly one
// message and leave both the row count and the chord list empty.
void TstHarData::closedConnectionLoadsNothing()
{
    THarData data;
    QStringList errors;
    data.loadHarmonyData(QSqlDatabase(), errors);
    QCOMPARE(errors, QStringList{QStringLiteral("loadHarmonyData: Database is not open")});
    QCOMPARE(data.loadedCount, 0);
    QVERIFY(data.chords.isEmpty());
}

// The chord table is dropped before the load, so its query fails. Exactly one error is allowed: a
// load that went on after the failure would add the messages of the later checks.
void TstHarData::failedChordQueryStopsTheLoad()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP TABLE C_CHOPRO_CHORD")});
    QVERIFY(database.isOpen());
    THarData data;
    QStringList errors;
    data.loadHarmonyData(database, errors);
    QCOMPARE(errors.size(), 1);
    // Only the opening words are compared; the text after them is left open by this test and is
    // printed if the check fails.
    QVERIFY2(errors.first().startsWith(QLatin1String("Executing query: ")), qPrintable(errors.first()));
    // Sequences, vocabularies and phrases have tables of their own that are still there, yet
    // nothing of them may be kept once the chords have failed.
    QVERIFY(data.chords.isEmpty() && data.sequences.isEmpty() && data.vocabs.isEmpty() && data.phrases.isEmpty());
}

// Each row gives the statements that damage the content and the messages the load must then
// report. The messages are matched to the letter, blanks and spelling included, so a new wording
// in the loader needs the same change here.
void TstHarData::brokenContentIsReported_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("expected");

    // Deleting the constructions of chord 13 breaks two rules at once: nothing but the pure
    // construction is left, and so none of ranking 1 either.
    QTest::newRow("used chord with only a pure construction")
        << QStringList{"DELETE FROM C_CHOPRO_CHORD_CONS WHERE CHORD_NUM = 13"}
        << QStringList{"Chord 13 is useInProgression, but only has a pure construction",
                       "Chord 13 is useInProgression, but has no constructions of ranking 1"};
    // Chord 14 has degree 7 in the bass. With a 1 written over its first note, construction 1 no
    // longer contains a 7.
    QTest::newRow("construction without the bass")
        << QStringList{"UPDATE C_CHOPRO_CHORD_CONS SET NOTE_1 = 1 WHERE CHORD_NUM = 14 AND VOICING_NUM = 1"}
        << QStringList{"Chord 14, construction 1 does not have the bass note scale_degree 7, accidental 0 in it."
                       "Check that the bass note is valid before changing the construction"};
    // Chord 30 has root 5 and seventh 4. A 5 in the fourth place leaves its first construction
    // without the 4.
    QTest::newRow("seventh chord without its seventh")
        << QStringList{"UPDATE C_CHOPRO_CHORD_CONS SET NOTE_4 = 5 WHERE CHORD_NUM = 30 AND VOICING_NUM = 1"}
        << QStringList{"Chord 30, first construction 1, does not have seventh scale degree 4.  Root is scale degree 5."};
    // One deletion shows in two places, because chord 16 is both a standalone chord and the last
    // chord of sequence 21.
    QTest::newRow("standalone chord outside its groups")
        << QStringList{"DELETE FROM C_CHOPRO_CHORD_GROUP_PERC WHERE CHORD_NUM = 16"}
        << QStringList{"Chord 16 is standalone, but niether group 4 nor 0 found",
                       "Sequence 21 chord 16 at the end isn't represented in our C_CHOPRO_GROUP_PERC table.  Either "
                       "add the chord to the table, or put a chord on the end of the sequence that is in the table."};
    // Emptying sequence 103 is reported for the sequence itself and also for chord 33, which is
    // then left without a sequence that begins with it.
    QTest::newRow("sequence start that starts nothing")
        << QStringList{"DELETE FROM C_CHOPRO_SEQ_L WHERE SEQUENCE_NUM = 103"}
        << QStringList{"Sequence 103 does not have any chords.",
                       "Chord 33 is sequence_start, not standalone, but no sequences begin with it.  Group 1 = 2.  "
                       "Please add some... or, mark it as NOT sequence_start in the CHOPRO_CHORD table."};
    QTest::newRow("sequence internal chord in no sequence")
        << QStringList{"DELETE FROM C_CHOPRO_SEQ_L WHERE CHORD_NUM = 32"}
        << QStringList{"Chord 32 is sequence_internal, not sequence_start, not standalone, but no sequences use "
                       "it.  Please add some... or, mark it as NOT sequence_int in the CHOPRO_CHORD table."};
    // Sequence 1 goes from chord 13 to chord 1, so '76' asks for a 7 over the first and a 6 over
    // the second. The tonic triad has 1, 3 and 5 but no 6, hence the report for position 2.
    QTest::newRow("voice leading no voicing supports")
        << QStringList{"UPDATE C_CHOPRO_SEQ_VOICE SET VOICELEADING = '76' WHERE SEQUENCE_NUM = 1"}
        << QStringList{"Sequence 1 chord 1 at position 2 has voiceleading that isn't supported by any of the "
                       "available constructions for the chord: 6 1"};
    // The natural seventh is no note of the dominant of a harmonic minor key.
    QTest::newRow("voice leading with an altered degree")
        << QStringList{"UPDATE C_CHOPRO_SEQ_VOICE SET VOICELEADING = '-71' WHERE SEQUENCE_NUM = 1"}
        << QStringList{"Sequence 1 chord 13 at position 1 has voiceleading that isn't supported by any of the "
                       "available constructions for the chord: 7(-1) 5"};
    // Chord 33 is 4-5-7-2 with the 4 in the bass, and '43' gives that same 4 to the voice at
    // position 1.
    QTest::newRow("voice leading through the bass of an inverted seventh chord")
        << QStringList{"UPDATE C_CHOPRO_SEQ_VOICE SET VOICELEADING = '43' WHERE SEQUENCE_NUM = 103"}
        << QStringList{"Sequence 103 chord 33 at position 1 has voiceleading specified for a seventh chord, that "
                       "uses the bass notes.  This isn't necessary, as the bass line is fixed by the grammar of the "
                       "sequence!"};
    // The voice leading of the sequence is deleted as well, so that lines written for chord 33 are
    // not tried on chord 15.
    QTest::newRow("sequence starting on an inner chord")
        << QStringList{"UPDATE C_CHOPRO_SEQ_L SET CHORD_NUM = 15 WHERE SEQUENCE_NUM = 103 AND CHORD_POSITION = 1",
                       "DELETE FROM C_CHOPRO_SEQ_VOICE WHERE SEQUENCE_NUM = 103"}
        << QStringList{"Sequence 103 chord 15 at the start is not marked 'sequence_start'."};
    // The blank between the digits is not a sign the parser accepts, and the message quotes the
    // whole string.
    QTest::newRow("unreadable voice leading")
        << QStringList{"UPDATE C_CHOPRO_SEQ_VOICE SET VOICELEADING = '7 1' WHERE SEQUENCE_NUM = 1"}
        << QStringList{"Unable to parse voice leading string '7 1'"};
    // An empty string has a message of its own and is not reported as one that could not be
    // parsed.
    QTest::newRow("empty voice leading")
        << QStringList{"UPDATE C_CHOPRO_SEQ_VOICE SET VOICELEADING = '' WHERE SEQUENCE_NUM = 1"}
        << QStringList{"At least one voice leading string is empty"};
    QTest::newRow("vocabulary without chords")
        << QStringList{"DELETE FROM C_CHOPRO_VOCAB_CHORD WHERE VOCAB_NUM = 10001"}
        << QStringList{"Vocab 10001 has no chords"};
    // A single chord cannot form a cadence. Final and internal cadences are checked apart, so both
    // messages are due.
    QTest::newRow("vocabulary without cadences")
        << QStringList{"INSERT INTO C_CHOPRO_VOCAB (VOCAB_NUM, MAJOR) VALUES (10100, 1)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10100, 16)"}
        << QStringList{"Vocab 10100 won't work with any final cadences",
                       "Vocab 10100 won't work with any internal cadences"};
    // Chord 104 is the mediant of the minor key only, while vocabulary 10001 is a major one.
    QTest::newRow("vocabulary chord of the other tonality")
        << QStringList{"INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10001, 104)"}
        << QStringList{"Vocab 10001 has chord 104 that isn't active in MAJOR.  Perhaps remove the chord from the "
                       "vocab."};
    // Group 3 is in use in this vocabulary, but none of its three chords may open that group. The
    // loader reports this one condition in two messages.
    QTest::newRow("vocabulary group that no chord can open")
        << QStringList{"INSERT INTO C_CHOPRO_VOCAB (VOCAB_NUM, MAJOR) VALUES (10101, 1)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10101, 1)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10101, 12)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10101, 13)"}
        << QStringList{"There are no chords in group 3 that are marked standalone or sequence_start.  This will "
                       "almost certainly cause looping in chooseChord, as it won't be able to move on after the "
                       "group has been chosen.Vocab number 10101",
                       "Vocab 10101 has chord groups active that cannot be used, as there are no chords in that "
                       "group that are standalone or sequence_start"};
    // Chords 1, 10 and 13 are described as I IV V, the same as vocabulary 10001, though the
    // numbers differ. The two blanks after the V belong to the message.
    QTest::newRow("two vocabularies alike")
        << QStringList{"INSERT INTO C_CHOPRO_VOCAB (VOCAB_NUM, MAJOR) VALUES (10102, 1)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10102, 1)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10102, 10)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (10102, 13)"}
        << QStringList{"Major vocab 10102 has the same description I IV V  as vocab 10001"};
    // Minor vocabularies are described in the symbols of the minor key.
    QTest::newRow("two minor vocabularies alike")
        << QStringList{"INSERT INTO C_CHOPRO_VOCAB (VOCAB_NUM, MINOR) VALUES (20102, 1)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (20102, 1)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (20102, 10)",
                       "INSERT INTO C_CHOPRO_VOCAB_CHORD (VOCAB_NUM, CHORD_NUM) VALUES (20102, 13)"}
        << QStringList{"Minor vocab 20102 has the same description i iv V  as vocab 20001"};
    // Chord 34 is in no vocabulary and passes only while it is marked advanced; clearing that mark
    // is enough to have it reported.
    QTest::newRow("chord in no vocabulary")
        << QStringList{"UPDATE C_CHOPRO_CHORD SET ADVANCED = 0 WHERE CHORD_NUM = 34"}
        << QStringList{"Chord 34 is useInProgression and not advanced, but is in no vocab.  Add it to a vocab, or "
                       "mark it as advanced in the CHOPRO_CHORD table."};
    // Two bar lines with nothing between them break two rules: the double bar line and the rhythm
    // without a chord.
    QTest::newRow("phrase of bar lines only")
        << QStringList{"INSERT INTO C_CHOPRO_PHRASE (PHRASE_NUM, TIME_SIGNATURE, RHYTHM) VALUES (900, 8, '||')"}
        << QStringList{"Phrase 900 has double bar lines in rhythm", "Phrase 900 has no chords in rhythm ||"};
    QTest::newRow("phrase without bar lines")
        << QStringList{"INSERT INTO C_CHOPRO_PHRASE (PHRASE_NUM, TIME_SIGNATURE, RHYTHM) VALUES (901, 8, 'MM')"}
        << QStringList{"Phrase 901 has no bars in rhythm MM"};
}

void TstHarData::brokenContentIsReported()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, expected);

    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    THarData data;
    QStringList errors;
    data.loadHarmonyData(database, errors);
    // An expected text has to be among the errors, but others may stand beside it, since one
    // damaged row can offend several checks. A failure prints all the errors of the load.
    for (const QString &text : expected)
        QVERIFY2(errors.contains(text), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstHarData::voiceLeadingStrings_data()
{
    QTest::addColumn<QString>("line");
    // The place in the sequence where the line starts: 0 is its first chord, and a negative value
    // lies ahead of it.
    QTest::addColumn<int>("vlPosition");
    QTest::addColumn<QString>("notes");
    // The rows write their counts as qint64(...) because Qt Test accepts only values of exactly
    // the type of the column.
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("within");
    QTest::addColumn<qint64>("after");

    // Sequence 1 has two chords.
    QTest::newRow("accidentals") << "+4_-7" << 0 << "4,1 -1,0 7,-1" << qint64(0) << qint64(2) << qint64(1);
    // The underscore is a hold and is stored as degree -1. The plus sign is not used up by it but
    // kept for the next digit, so "+_3" becomes a hold and a raised 3.
    QTest::newRow("accidental waits past a hold") << "+_3" << 0 << "-1,0 3,1" << qint64(0) << qint64(2) << qint64(0);
    // Three notes from position -1 take the places -1, 0 and 1. The sequence covers 0 and 1, so
    // one note is before it and two are within.
    QTest::newRow("starts before the sequence") << "171" << -1 << "1,0 7,0 1,0" << qint64(1) << qint64(2) << qint64(0);
    // From position 1 the notes take 1, 2 and 3. Only the first is within the two chords and the
    // other two come after.
    QTest::newRow("starts inside the sequence") << "171" << 1 << "1,0 7,0 1,0" << qint64(0) << qint64(1) << qint64(2);
}

void TstHarData::voiceLeadingStrings()
{
    QFETCH(QString, line);
    QFETCH(int, vlPosition);
    QFETCH(QString, notes);
    QFETCH(qint64, before);
    QFETCH(qint64, within);
    QFETCH(qint64, after);

    // All voice leading of sequence 1 is replaced by the line of the row, so the sequence has
    // exactly one voicing and first() is the one under test.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM C_CHOPRO_SEQ_VOICE WHERE SEQUENCE_NUM = 1"),
         QStringLiteral("INSERT INTO C_CHOPRO_SEQ_VOICE (SEQUENCE_NUM, VL_POSITION, VOICE, VOICELEADING) "
                        "VALUES (1, %1, -1, '%2')")
             .arg(vlPosition)
             .arg(line)});
    QVERIFY(database.isOpen());
    THarData data;
    QStringList errors;
    // The errors are not checked here. The test is about how the line is split and counted, not
    // whether the chords support its degrees.
    data.loadHarmonyData(database, errors);
    const THar_DBSequence *sequence = data.sequences.findSequence(1);
    QVERIFY(sequence);
    QCOMPARE(sequence->voicings.size(), 1);
    const THar_DBVoicing *voicing = sequence->voicings.first();
    QCOMPARE(degreesText(voicing->notes), notes);
    QCOMPARE(voicing->notesBefore, before);
    QCOMPARE(voicing->notesWithin, within);
    QCOMPARE(voicing->notesAfter, after);
    // With a single voicing, the maximum of the sequence must equal the count of that voicing.
    QCOMPARE(sequence->maxNotesAfter, after);
}

void TstHarData::phraseRhythms_data()
{
    QTest::addColumn<QString>("rhythm");
    // A bar between two bar lines counts 1, and an end without its bar line counts a half. "W|W|"
    // is 0.5 + 1 = 1.5, and "W|W|W" is 0.5 + 1 + 0.5 = 2.
    QTest::addColumn<double>("bars");
    QTest::addColumn<int>("chords");
    QTest::addColumn<bool>("startsMidBar");
    QTest::addColumn<bool>("endsMidBar");

    QTest::newRow("two whole bars") << "|W|W|" << 2.0 << 2 << false << false;
    QTest::newRow("no first bar line") << "W|W|" << 1.5 << 2 << true << false;
    QTest::newRow("no last bar line") << "|W|W" << 1.5 << 2 << false << true;
    QTest::newRow("bar lines only between") << "W|W|W" << 2.0 << 3 << true << true;
    // A dot belongs to the letter before it and is no chord of its own, so this rhythm has three
    // chords.
    QTest::newRow("dotted chords in compound time") << "|C.C.|M.|" << 2.0 << 3 << false << false;
    // Without any bar line the count is 0, not two halves, although both ends count as being in
    // the middle of a bar.
    QTest::newRow("no bar lines") << "MM" << 0.0 << 2 << true << true;
}

void TstHarData::phraseRhythms()
{
    QFETCH(QString, rhythm);
    QFETCH(double, bars);
    QFETCH(int, chords);
    QFETCH(bool, startsMidBar);
    QFETCH(bool, endsMidBar);

    // Nothing but the rhythm is set, so all four results must follow from its text, without a time
    // signature.
    THar_DBPhrase phrase;
    phrase.setRhythm(rhythm);
    QCOMPARE(phrase.barCount, bars);
    QCOMPARE(phrase.chordCount, chords);
    QCOMPARE(phrase.startsMidBar, startsMidBar);
    QCOMPARE(phrase.endsMidBar, endsMidBar);
}

// The rows ask for degrees with repetition: each one asked needs a note of its own in the
// construction. The order does not matter, and an empty request is always met.
void TstHarData::constructionContainsAll_data()
{
    QTest::addColumn<QList<int>>("degrees");
    QTest::addColumn<bool>("contained");

    QTest::newRow("nothing asked") << QList<int>{} << true;
    QTest::newRow("the doubled root twice") << QList<int>{1, 1} << true;
    QTest::newRow("the single third twice") << QList<int>{3, 3} << false;
    QTest::newRow("all four notes") << QList<int>{5, 1, 3, 1} << true;
    QTest::newRow("the root three times") << QList<int>{1, 1, 1} << false;
}

void TstHarData::constructionContainsAll()
{
    QFETCH(QList<int>, degrees);
    QFETCH(bool, contained);

    THar_DBConstruction construction;
    // The root is doubled and the third is not. That is why {1, 1} is contained while {3, 3} and
    // {1, 1, 1} are not.
    construction.notes = {TScaDeg(1), TScaDeg(3), TScaDeg(5), TScaDeg(1)};
    QList<TScaDeg> asked;
    for (int degree : degrees)
        asked.append(TScaDeg(degree));
    QCOMPARE(construction.containsAll(asked), contained);
}

void TstHarData::cadenceQueries()
{
    // Perfect V I (1) does not use the tonic six-four; 4 and 5 go through it.
    QVERIFY(!mSupplied.cadencesAllUseI64({}));
    QVERIFY(mSupplied.cadencesAllUseI64({4, 5}));
    // One cadence in the list that avoids the six-four is enough to make the answer false.
    QVERIFY(!mSupplied.cadencesAllUseI64({4, 1}));
    // The number 999 gives true, whereas the empty list above gives false.
    QVERIFY(mSupplied.cadencesAllUseI64({999}));
    // The primary triads make a perfect cadence but not one through the six-four.
    QVERIFY(mSupplied.vocabsHaveCadences({10001}, {}, {1}));
    QVERIFY(!mSupplied.vocabsHaveCadences({10001}, {}, {4}));
    // Cadence 1 is found when it is in the third argument but not when it is in the second, so the
    // two lists cannot be exchanged.
    QVERIFY(!mSupplied.vocabsHaveCadences({10001}, {1}, {}));
    const THar_DBSequenceList finals = mSupplied.sequences.finalCadencesFor(mSupplied.vocab(10001));
    for (const THar_DBSequence *cadence : finals)
        QVERIFY(cadence->cadence >= 1 && cadence->cadence <= 3);
    // The loop above would also pass on an empty list; finding sequences 1 and 3 shows that there
    // are final cadences.
    QVERIFY(finals.findSequence(1) && finals.findSequence(3) && !finals.findSequence(4));
}

// The minor symbols go with every tonality that the tonality table marks minor, modes included;
// a tonality the table lacks counts as major.
void TstHarData::symbolTextFollowsTheTonalityTable_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QString>("expected");

    QTest::newRow("major") << 1 << "ii";
    QTest::newRow("harmonic minor") << 2 << "iio";
    QTest::newRow("natural minor") << 3 << "iio";
    QTest::newRow("minor pentatonic") << 4 << "iio";
    QTest::newRow("Dorian") << 6 << "iio";
    QTest::newRow("Lydian") << 8 << "ii";
    QTest::newRow("not in the table") << 99 << "ii";
}

void TstHarData::symbolTextFollowsTheTonalityTable()
{
    QFETCH(int, tonality);
    QFETCH(QString, expected);

    // The supertonic is a minor triad in major and a diminished one in minor, so its text shows
    // which set of symbols was used.
    const THar_DBChord *supertonic = mSupplied.chord(4);
    QVERIFY(supertonic);
    QCOMPARE(supertonic->symbolTextFor(false, TChordLabelOptions(), tonality), expected);
}

// The chords of one tonality, in the order of the harmony data, named by their figured symbol
// texts as the chord lists draw them; the other tonality's chords are left out.
void TstHarData::chordTableOfATonality_data()
{
    QTest::addColumn<TKey>("key");
    // Here 0 selects the major chords and 1 the minor ones, unlike the test above, where 1 is
    // major and 2 harmonic minor.
    QTest::addColumn<int>("tonality");
    // Only the beginning of the table is compared by name; the number lists that follow pick out
    // single chords that must or must not be there.
    QTest::addColumn<QStringList>("firstNames");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<int>>("left");
    // An empty name means that the whole table must be empty.
    QTest::addColumn<QString>("nameOf4");

    const TKey cMajor;
    const TKey cMinor(TTonalityNS::tonHarmonicMinor, 3, false);
    const QStringList majorFirst{"I", "I|6", "I|6|4", "ii"};
    const QStringList minorFirst{"i", "i|6", "i|6|4", "ii|o"};
    QTest::newRow("major") << cMajor << 0 << majorFirst << QList<int>{7, 34, 501, 618, 624}
                           << QList<int>{57, 100, 104, 130, 774} << "ii";
    // The key is still the major one, so it is the tonality argument and not the key that selects
    // the chords.
    QTest::newRow("minor") << cMajor << 1 << minorFirst << QList<int>{57, 58, 100, 104, 130, 774}
                           << QList<int>{7, 34, 501, 618, 624} << "ii|o";
    QTest::newRow("minor chords for a minor key") << cMinor << 1 << minorFirst << QList<int>{104, 774}
                                                  << QList<int>{7, 501} << "ii|o";
    QTest::newRow("no key") << TKey(TTonalityNS::tonNone, 0, true) << 0 << QStringList() << QList<int>()
                            << QList<int>{1} << "";
    QTest::newRow("a tonality that is neither") << cMajor << 2 << QStringList() << QList<int>() << QList<int>{1}
                                                << "";
}

void TstHarData::chordTableOfATonality()
{
    QFETCH(TKey, key);
    QFETCH(int, tonality);
    QFETCH(QStringList, firstNames);
    QFETCH(QList<int>, listed);
    QFETCH(QList<int>, left);
    QFETCH(QString, nameOf4);

    // The table starts with an entry that belongs to no result. The call has to clear it, even in
    // the rows that end with an empty table.
    THarChordTable table{{QStringLiteral("stale"), 999}};
    mSupplied.chordTable(table, key, tonality);
    QStringList names;
    QList<int> numbers;
    for (const THarChordTableEntry &entry : std::as_const(table)) {
        // Both lists grow in step, so an index found in the numbers also fits the names.
        names.append(entry.name);
        numbers.append(entry.chordNum);
    }
    // If the table is shorter than expected, mid() returns what there is and the comparison fails
    // without reading past the end.
    QCOMPARE(names.mid(0, firstNames.size()), firstNames);
    for (int number : listed)
        QVERIFY2(numbers.contains(number), qPrintable(QString::number(number)));
    for (int number : left)
        QVERIFY2(!numbers.contains(number), qPrintable(QString::number(number)));
    if (nameOf4.isEmpty()) {
        QVERIFY(table.isEmpty());
        // The checks below need chord 4 in the table, and the last one treats any tonality other
        // than 1 as major, which would be wrong for the row with 2.
        return;
    }
    QCOMPARE(names.at(numbers.indexOf(4)), nameOf4);
    // Each chord once, in the order of the harmony data.
    qsizetype previous = -1;
    for (int number : std::as_const(numbers)) {
        const qsizetype position = mSupplied.chords.indexOf(mSupplied.chord(number));
        // The position must grow strictly, so a repeated chord fails as well as one out of order.
        // A chord that is not in the data has position -1 and fails even as the first entry.
        QVERIFY2(position > previous, qPrintable(QString::number(number)));
        previous = position;
    }
    // Every chord of the tonality is in the table.
    for (const THar_DBChord *chord : mSupplied.chords)
        QCOMPARE(numbers.contains(chord->chordNum), tonality == 1 ? chord->minor : chord->major);
}

// A main function with a QCoreApplication is enough, as the tests use no windows. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstHarData)
#include "tst_har_data.moc"
