/*
 * Tests transposition on real scores in three stages: availableOptions() gathers facts from a
 * score, paramsFromOptions() resolves a choice against those facts into an interval, octaves, key
 * and clef, and transposeScore() applies them. Scores are written as short note strings by
 * staffAdd() and read back in the same form by staffNotes(), so expected music can be compared as
 * text. The middle stage is tested on made-up facts from infoOf(), the last one mostly on
 * hand-built Params, and bestFitChoiceEndToEnd() runs all three in a row. initTestCase() loads the
 * tonality data from the database first.
 */
#include "../transpose_choice.h"
#include "../../content/music/packaged_tonalities.h"

#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/transpose/transpose_operations.h"
#include "notation/transpose/transpose_stored_options.h"
#include "notation/voice/notation_voice.h"
#include "test_database.h"

#include <QtTest/QtTest>

using namespace TClefTypeNS;
using namespace TDirectionNS;
using namespace TIntervalNameNS;
using namespace TTonalityNS;
using Transpose::Direction;
using Transpose::Type;

namespace {

// Adds a staff: its clef, its key signature (signed, positive for sharps) in every bar,
// and bars of quarter-note events written as "C5+E5 G5 r": the notes of a chord joined
// by '+', "r" a rest.
TNotationPart *staffAdd(TNotationScore &score, int clef, int keySig, const QStringList &bars)
{
    // Staves are numbered in the order they are added; the tests reach them later by that index.
    TNotationPart *part = score.PartAdd(-1);
    part->ClefSet(clef);
    for (int b = 0; b < bars.size(); ++b) {
        TNotationVoice *voice = part->Measure(b)->Voice(0);
        for (const QString &token : bars.at(b).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto *event = new TNotationEvent;
            event->duration = 4;
            event->rest = token == QLatin1String("r");
            if (!event->rest) {
                for (const QString &note : token.split(QLatin1Char('+'))) {
                    int name = TNoteNameNS::nnNone;
                    // The last character is the octave and the rest the name: F#3 splits into F#
                    // and 3. That limits octaves to one digit, 0 to 9. A misspelt note ends the
                    // program, so a typing error cannot pass as a transposition result.
                    if (!notationNoteNameParse(note.chopped(1), name))
                        qFatal("bad note %s", qPrintable(note));
                    event->notes.NoteAdd(name, note.right(1).toInt(), false, false);
                }
            }
            voice->Append(event);
        }
        voice->GapsCompute();
    }
    // The signature is applied after the loop, when the bars that take it exist. Only the
    // signature of the key is used, so tonMajor here says nothing about the music being major.
    part->KeySigApply(TKey::fromSignedAccidentals(keySig, tonMajor).keySignature, -1);
    score.PartsMeasuresEqualize();
    return part;
}

// The notes of a staff as staffAdd takes them, bars joined by " | ".
QString staffNotes(const TNotationScore &score, int partIndex)
{
    const TNotationPart *part = score.Part(partIndex);
    QStringList bars;
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationVoice *voice = part->MeasureAt(m)->VoiceAt(0);
        QStringList events;
        // The loop allows for a missing voice: such a bar becomes an empty string, so the bar
        // positions in the text stay right.
        for (int e = 0; voice && e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            if (event->IsRest()) {
                events.append(QStringLiteral("r"));
                continue;
            }
            QStringList notes;
            for (int n = 0; n < event->NoteCount(); ++n)
                notes.append(notationNoteNameText(event->NoteAt(n)->noteName) + QString::number(event->NoteAt(n)->octave));
            events.append(notes.join(QLatin1Char('+')));
        }
        bars.append(events.join(QLatin1Char(' ')));
    }
    return bars.join(QStringLiteral(" | "));
}

// Bar measureIndex of the staff changes to a key of its own; the staff's key stays.
void keyChange(TNotationPart *part, int measureIndex, int keySig)
{
    TNotationMeasure *measure = part->MeasureAt(measureIndex);
    measure->KeySigSet(TKey::fromSignedAccidentals(keySig, tonMajor).keySignature);
    // Without this the bar could still be marked as copying the key of the bar before it.
    measure->keySigCopyPrev = false;
}

int signedKey(const TKeySignature &signature)
{
    // The reverse of fromSignedAccidentals(): three flats give -3, and no accidentals give 0
    // whatever the sharps flag says.
    return signature.sharps ? signature.accidentals : -signature.accidentals;
}

// A Roman-numeral chord below the staves that modulates to a key of its own.
TNotationBarChord *modulationAdd(TNotationScore &score, int barIndex, bool minor, int keySig)
{
    // The chord goes into the bar's widgets and the pointer stays usable, so a test can still
    // alter it after insertion, for example to turn it into a jazz chord with above.
    auto *chord = new TNotationBarChord;
    chord->barIndex = barIndex;
    chord->chordNum = 1;
    chord->figureKeySet = true;
    chord->figureKeyMinor = minor;
    chord->figureKeySig = keySig;
    score.BarAt(barIndex)->WidgetInsert(chord);
    return chord;
}

Transpose::Params intervalParams(TIntervalName interval, TDirection direction, int octavesAdjust = 0)
{
    // required and clef keep their defaults: the transposition is carried out, and the staves stay
    // in their clefs unless a test sets one.
    Transpose::Params params;
    params.interval = TTranspositionInterval(interval, direction);
    params.octavesAdjust = octavesAdjust;
    return params;
}

Transpose::SelectedOption keyChoice(const TKey &key, Direction direction, TClefType clef)
{
    return transposeChoice(Type::Key, direction, intNone, key, clef);
}

Transpose::SelectedOption intervalChoice(TIntervalName interval, Direction direction, TClefType clef)
{
    // The key is left at its default, since an interval choice reaches its key from the score's.
    return transposeChoice(Type::Interval, direction, interval, TKey(), clef);
}

// Facts of a score in a key whose staves agree on a clef, with notes averaging average.
Transpose::ScoreInfo infoOf(const TKey &key, TClefType clef, bool mixed, int average, int notes = 4)
{
    Transpose::ScoreInfo info;
    info.key = key;
    info.clefs.clef = clef;
    info.clefs.mixed = mixed;
    info.totalNotes = notes;
    // Multiplied so that dividing by the count gives back the average exactly. With notes at 0
    // both totals are 0, the case of a score without notes.
    info.totalMidiSum = average * notes;
    return info;
}

// The message of the error, empty for success (no message is empty).
QString errorText(const std::optional<Transpose::Error> &error)
{
    if (!error)
        return QString();
    // The first text is expected to be empty. One that is not is turned into a message no test
    // expects, so it fails the comparison instead of being dropped.
    if (!error->first.isEmpty())
        return QStringLiteral("first text not empty: ") + error->first;
    return error->second;
}

} // namespace

// Lets a ScoreInfo be stored in a QVariant, which a test data column needs; the macro has to stand
// outside the namespace above.
Q_DECLARE_METATYPE(Transpose::ScoreInfo)

class tst_TransposeScore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void keys_data();
    void keys();
    void scoreFacts();
    void scoreFactsJazzKey();
    void params_data();
    void params();
    void paramsErrors_data();
    void paramsErrors();
    void transposeKeysAndNotes();
    void transposeOctavesAndClefs();
    void transposeJazzKey();
    void transposeKeepsBracedMixedAndPercussion();
    void transposeNothingRequired();
    void failureLeavesScoreUntouched_data();
    void failureLeavesScoreUntouched();
    void bestFitChoiceEndToEnd();

private:
    // Holds the database copy. It is declared before mDatabase, so it is destroyed after it and
    // the file is not removed under an open connection.
    QTemporaryDir mTemp;
    QSqlDatabase mDatabase;
};

// Opens a copy of the packaged database and fills the TTonalityData instance from it. A failed
// check ends this method, and Qt Test then does not run the tests.
void tst_TransposeScore::initTestCase()
{
    QVERIFY(mTemp.isValid());
    TTestDatabase::temporaryRoot();
    QString error;
    mDatabase = openPackagedCopy(mTemp, QStringLiteral("transpose"), error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void tst_TransposeScore::cleanupTestCase()
{
    mDatabase.close();
    // removeDatabase() wants no QSqlDatabase object left on the connection, so the member lets go
    // of it first. The name is the one passed to openPackagedCopy().
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("transpose"));
}

// On the circle of fifths, a major second down adds two flats, so Eb with three becomes Db with
// five, and a fourth up adds one, so F with one becomes Bb with two. A row whose result has
// tonNone expects an invalid key, the outcome beyond seven accidentals.
void tst_TransposeScore::keys_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<TTranspositionInterval>("interval");
    QTest::addColumn<TKey>("result");

    QTest::newRow("C up an augmented unison") << TKey(tonMajor, 0, true) << TTranspositionInterval(intAug1, dirUp)
                                              << TKey(tonMajor, 7, true);
    QTest::newRow("C# up a major second: eight sharps") << TKey(tonMajor, 7, true) << TTranspositionInterval(intMaj2, dirUp)
                                                        << TKey(tonNone, 0, true);
    QTest::newRow("A minor up a minor third") << TKey(tonHarmonicMinor, 0, true) << TTranspositionInterval(intMin3, dirUp)
                                              << TKey(tonHarmonicMinor, 3, false);
    QTest::newRow("Eb down a major second") << TKey(tonMajor, 3, false) << TTranspositionInterval(intMaj2, dirDown)
                                            << TKey(tonMajor, 5, false);
    QTest::newRow("F up a perfect fourth") << TKey(tonMajor, 1, false) << TTranspositionInterval(intPer4, dirUp)
                                           << TKey(tonMajor, 2, false);
    QTest::newRow("no key gives C major") << TKey(tonNone, 2, true) << TTranspositionInterval(intMaj2, dirUp)
                                          << TKey(tonMajor, 0, true);
}

void tst_TransposeScore::keys()
{
    QFETCH(TKey, key);
    QFETCH(TTranspositionInterval, interval);
    QFETCH(TKey, result);
    const TKey moved = Transpose::transposeKey(key, interval);
    // An invalid key is compared by its validity alone; this test does not fix its other contents.
    QCOMPARE(moved.isValid(), result.isValid());
    if (result.isValid())
        QCOMPARE(moved, result);
}

void tst_TransposeScore::scoreFacts()
{
    TNotationScore score;
    // C major; a treble melody with a key change to G in bar 2, a braced piano pair, a
    // drum staff and an alto staff in Bb.
    keyChange(staffAdd(score, ctTreble, 0, {"C5+E5 G5", "r D6"}), 1, 1);
    // The brace is set on the upper staff and joins it with the staff after it, so the bass staff
    // below belongs to the pair as well.
    staffAdd(score, ctTreble, 0, {"A4", "B4"})->hasBrace = true;
    staffAdd(score, ctBass, 0, {"F#3", "C3"});
    staffAdd(score, ctPercussion, 0, {"Gb2", "Ab8"});
    staffAdd(score, ctAlto, -2, {"Bb4", "Eb4"});
    modulationAdd(score, 1, true, -1);
    modulationAdd(score, 0, false, 0);
    TNotationBarChord *jazz = modulationAdd(score, 1, false, 5);
    // As a chord above the staves it must not count as a modulation; its five sharps would
    // otherwise add 1 * 256 + 12.
    jazz->above = true;

    // Key codes below are the tonality, 1 for major and 2 for minor, times 256, plus 7, plus the
    // signed accidentals: Bb major is 256 + 7 - 2 and D minor 512 + 7 - 1.
    const Transpose::ScoreInfo info = Transpose::availableOptions(score);
    QCOMPARE(info.clefs.clef, ctTreble);
    QVERIFY(info.clefs.mixed); // the alto staff
    QVERIFY(info.clefs.braced);
    // No key signature at all reads as C major.
    QCOMPARE(info.key.toCode(), TKey(tonMajor, 0, true).toCode());
    // C major; G major of the key change; Bb major of the alto staff; D minor of the
    // modulation. The C major modulation and the jazz chord add nothing.
    QCOMPARE(info.keyCodes, (QSet<int>{1 * 256 + 7, 1 * 256 + 8, 1 * 256 + 5, 2 * 256 + 6}));
    using namespace TNoteNameNS;
    // Names come from the four pitched staves, the braced and the alto ones too, though these are
    // left out of the totals further down.
    QCOMPARE(info.noteNames, (QSet<int>{nnC, nnE, nnG, nnD, nnA, nnB, nnFsh, nnBfl, nnEfl}));
    // Not the drums' Gb2 and Ab8.
    QCOMPARE(info.highestNote, 74); // D6
    QCOMPARE(info.highestNoteName, nnD);
    // Note numbers are twelve times the octave plus the semitones above C, so C3 is 36 and D6, at
    // 72 + 2, is 74. MIDI note 60 is C5 in this count.
    QCOMPARE(info.lowestNote, 36); // C3
    QCOMPARE(info.lowestNoteName, nnC);
    // The drum staff keeps a place with 0, so an index here is still the index of the staff.
    QCOMPARE(info.partNoteCounts, (QList<int>{4, 2, 2, 0, 2}));
    QCOMPARE(info.partMidiSums, (QList<int>{60 + 64 + 67 + 74, 57 + 59, 42 + 36, 0, 58 + 51}));
    // Only the melody is unbraced and in the common clef.
    QCOMPARE(info.totalNotes, 4);
    QCOMPARE(info.totalMidiSum, 60 + 64 + 67 + 74);
}

void tst_TransposeScore::scoreFactsJazzKey()
{
    TNotationScore score;
    score.jazzKeyUse = true;
    score.jazzKeyValue = 3;
    staffAdd(score, ctBass, -2, {"C4"});
    staffAdd(score, ctBass, 0, {"E4"});
    modulationAdd(score, 0, false, 3);
    // Minor with two sharps is B minor, code 512 + 7 + 2. The A major modulation before it equals
    // the jazz key, whose code 256 + 7 + 3 is already there.
    modulationAdd(score, 0, true, 2);

    const Transpose::ScoreInfo info = Transpose::availableOptions(score);
    QCOMPARE(info.key, TKey(tonMajor, 3, true));
    // The staves' own keys do not count beside a jazz key; the modulation to the jazz
    // key itself adds nothing.
    QCOMPARE(info.keyCodes, (QSet<int>{1 * 256 + 10, 2 * 256 + 9}));
    QCOMPARE(info.clefs.clef, ctBass);
    QVERIFY(!info.clefs.mixed);
    QVERIFY(!info.clefs.braced);
    QCOMPARE(info.totalNotes, 2);
    // Both staves share the bass clef, so both count: C4 is 48 and E4 is 52.
    QCOMPARE(info.totalMidiSum, 48 + 52);
}

// Each row pairs facts and a choice with the Params they must give. A chosen ctPercussion means
// the staves' own clefs, so it comes out as ctNone, or under best fit as the common clef if there
// is one. The octaves come on top of the interval: an octave down with -1 moves the music 24
// semitones, from an average of 74 to 50.
void tst_TransposeScore::params_data()
{
    QTest::addColumn<Transpose::ScoreInfo>("info");
    QTest::addColumn<Transpose::SelectedOption>("choice");
    QTest::addColumn<bool>("required");
    QTest::addColumn<TTranspositionInterval>("interval");
    QTest::addColumn<int>("octaves");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("clef");
    QTest::addColumn<QString>("action");

    const TKey cMajor(tonMajor, 0, true);
    const TKey dMajor(tonMajor, 2, true);
    const Transpose::ScoreInfo treble = infoOf(cMajor, ctTreble, false, 67);
    const Transpose::ScoreInfo mixed = infoOf(cMajor, ctTreble, true, 67);

    // By interval: the key reached names the action.
    QTest::newRow("interval up, clef chosen") << treble << intervalChoice(intMaj2, Direction::Up, ctBass) << true
                                              << TTranspositionInterval(intMaj2, dirUp) << 0 << dMajor << int(ctBass)
                                              << "D Major";
    QTest::newRow("interval down, own clefs") << treble << intervalChoice(intMaj2, Direction::Down, ctPercussion) << true
                                              << TTranspositionInterval(intMaj2, dirDown) << 0 << TKey(tonMajor, 2, false)
                                              << int(ctNone) << "Bb Major";
    // The key reached keeps the score's tonality: A minor up a fifth is E minor, with one sharp.
    QTest::newRow("interval in minor") << infoOf(TKey(tonHarmonicMinor, 0, true), ctTreble, false, 67)
                                       << intervalChoice(intPer5, Direction::Up, ctTreble) << true
                                       << TTranspositionInterval(intPer5, dirUp) << 0 << TKey(tonHarmonicMinor, 1, true)
                                       << int(ctTreble) << "E Minor";

    // By key.
    QTest::newRow("up") << treble << keyChoice(dMajor, Direction::Up, ctTreble) << true
                        << TTranspositionInterval(intMaj2, dirUp) << 0 << dMajor << int(ctTreble) << "Major 2nd Up";
    // Going down to D from C is a seventh, not the second that leads up to it: 12 - 2 = 10
    // semitones.
    QTest::newRow("down") << treble << keyChoice(dMajor, Direction::Down, ctTreble) << true
                          << TTranspositionInterval(intMin7, dirDown) << 0 << dMajor << int(ctTreble) << "Minor 7th Down";
    QTest::newRow("closest, narrow") << treble << keyChoice(dMajor, Direction::Closest, ctPercussion) << true
                                     << TTranspositionInterval(intMaj2, dirUp) << 0 << dMajor << int(ctNone)
                                     << "Major 2nd Up";
    // C to A is a major sixth up: the closest way is a minor third down.
    QTest::newRow("closest, inverted") << treble << keyChoice(TKey(tonMajor, 3, true), Direction::Closest, ctPercussion)
                                       << true << TTranspositionInterval(intMin3, dirDown) << 0 << TKey(tonMajor, 3, true)
                                       << int(ctNone) << "Minor 3rd Down";
    // An augmented fourth is kept, a diminished fifth turns into an augmented fourth.
    QTest::newRow("closest, augmented fourth") << treble << keyChoice(TKey(tonMajor, 6, true), Direction::Closest, ctTreble)
                                               << true << TTranspositionInterval(intAug4, dirUp) << 0
                                               << TKey(tonMajor, 6, true) << int(ctTreble) << "Augmented 4th Up";
    QTest::newRow("closest, diminished fifth") << treble << keyChoice(TKey(tonMajor, 6, false), Direction::Closest, ctTreble)
                                               << true << TTranspositionInterval(intAug4, dirDown) << 0
                                               << TKey(tonMajor, 6, false) << int(ctTreble) << "Augmented 4th Down";
    // Neither notes nor clefs would change, so nothing is required. The action ends in a space
    // because a unison has no direction word after it.
    QTest::newRow("same key, own clefs") << treble << keyChoice(cMajor, Direction::Closest, ctPercussion) << false
                                         << TTranspositionInterval(intUnison, dirStationary) << 0 << cMajor << int(ctNone)
                                         << "Perfect Unison ";
    // The clef alone makes this required; the direction Up has no effect when the key is the same.
    QTest::newRow("same key, new clef") << treble << keyChoice(cMajor, Direction::Up, ctBass) << true
                                        << TTranspositionInterval(intUnison, dirStationary) << 0 << cMajor << int(ctBass)
                                        << "Perfect Unison ";
    // The tonality of a key chosen without one follows the score's.
    QTest::newRow("tonality from the score") << infoOf(TKey(tonHarmonicMinor, 0, true), ctTreble, false, 69)
                                             << keyChoice(TKey(tonNone, 1, true), Direction::Up, ctTreble) << true
                                             << TTranspositionInterval(intPer5, dirUp) << 0 << TKey(tonHarmonicMinor, 1, true)
                                             << int(ctTreble) << "Perfect 5th Up";

    // Best fit to the bass clef (centre D3, MIDI 50) from music averaging 74: down, and
    // whole octaves until the average lies within six semitones of 50.
    QTest::newRow("best fit, same key, two octaves down")
        << infoOf(cMajor, ctTreble, false, 74) << keyChoice(cMajor, Direction::BestFit, ctBass) << true
        << TTranspositionInterval(intPer8, dirDown) << -1 << cMajor << int(ctBass) << "Perfect Octave Down";
    // 74 - 10 (minor seventh down) = 64, one octave more gives 52.
    QTest::newRow("best fit, to D") << infoOf(cMajor, ctTreble, false, 74) << keyChoice(dMajor, Direction::BestFit, ctBass)
                                    << true << TTranspositionInterval(intMin7, dirDown) << -1 << dMajor << int(ctBass)
                                    << "Minor 7th Down";
    // Own clefs: the common treble clef (centre B4, 71) is the target; 60 lies below, so
    // up a fifth to 67, which needs no octave.
    QTest::newRow("best fit, common clef") << infoOf(cMajor, ctTreble, false, 60)
                                           << keyChoice(TKey(tonMajor, 1, true), Direction::BestFit, ctPercussion) << true
                                           << TTranspositionInterval(intPer5, dirUp) << 0 << TKey(tonMajor, 1, true)
                                           << int(ctTreble) << "Perfect 5th Up";
    // Mixed clefs give no target: as closest.
    QTest::newRow("best fit, mixed clefs") << mixed << keyChoice(TKey(tonMajor, 3, true), Direction::BestFit, ctPercussion)
                                           << true << TTranspositionInterval(intMin3, dirDown) << 0
                                           << TKey(tonMajor, 3, true) << int(ctNone) << "Minor 3rd Down";
    // Without notes the common clef's centre stands in for the average: the bass centre
    // 50 is not below 50, so down a minor seventh to 40 and an octave back up.
    QTest::newRow("best fit, no notes") << infoOf(cMajor, ctBass, false, 0, 0) << keyChoice(dMajor, Direction::BestFit, ctPercussion)
                                        << true << TTranspositionInterval(intMin7, dirDown) << 1 << dMajor << int(ctBass)
                                        << "Minor 7th Down";
    // The same key in the same clef is required only when octaves are needed.
    QTest::newRow("best fit, same key and clef") << infoOf(cMajor, ctTreble, false, 70)
                                                 << keyChoice(cMajor, Direction::BestFit, ctPercussion) << false
                                                 << TTranspositionInterval(intUnison, dirStationary) << 0 << cMajor
                                                 << int(ctTreble) << "Perfect Unison ";
    // The average 55 lies 16 below the treble centre 71; an octave up gives 67, within six. The
    // octave is the interval itself, so no extra octaves are needed, and it makes the
    // transposition required although key and clef stay.
    QTest::newRow("best fit, same key an octave up") << infoOf(cMajor, ctTreble, false, 55)
                                                     << keyChoice(cMajor, Direction::BestFit, ctPercussion) << true
                                                     << TTranspositionInterval(intPer8, dirUp) << 0 << cMajor
                                                     << int(ctTreble) << "Perfect Octave Up";
}

void tst_TransposeScore::params()
{
    QFETCH(Transpose::ScoreInfo, info);
    QFETCH(Transpose::SelectedOption, choice);
    QFETCH(bool, required);
    QFETCH(TTranspositionInterval, interval);
    QFETCH(int, octaves);
    QFETCH(TKey, key);
    QFETCH(int, clef);
    QFETCH(QString, action);
    const Transpose::Params params = Transpose::paramsFromOptions(info, choice);
    QVERIFY(params.errors.isEmpty());
    QCOMPARE(params.required, required);
    QCOMPARE(params.interval, interval);
    QCOMPARE(params.octavesAdjust, octaves);
    QCOMPARE(params.key, key);
    QCOMPARE(int(params.clef), clef);
    QCOMPARE(params.action, action);
}

void tst_TransposeScore::paramsErrors_data()
{
    QTest::addColumn<Transpose::ScoreInfo>("info");
    QTest::addColumn<Transpose::SelectedOption>("choice");
    QTest::addColumn<QString>("error");

    // Seven sharps is the limit, so raising C# major by a second leaves no valid key.
    const Transpose::ScoreInfo cSharp = infoOf(TKey(tonMajor, 7, true), ctTreble, false, 67);
    QTest::newRow("interval beyond seven sharps") << cSharp << intervalChoice(intMaj2, Direction::Up, ctTreble)
                                                  << "Cannot transpose starting key C# Major by Major 2nd Up.";
    // A key choice that names a tonality must match the score's; one with tonNone would have taken
    // over major instead.
    QTest::newRow("other tonality") << infoOf(TKey(tonMajor, 0, true), ctTreble, false, 67)
                                    << keyChoice(TKey(tonHarmonicMinor, 1, true), Direction::Up, ctTreble)
                                    << "Cannot transpose starting key C Major to Minor.";
    // The type is what gets reported, although the interval it carries would also fail from C#
    // major.
    Transpose::SelectedOption instrument = intervalChoice(intMaj2, Direction::Up, ctTreble);
    instrument.type = Type::Instrument;
    QTest::newRow("instrument") << cSharp << instrument << "Unhandled transpose type Instrument.";
}

void tst_TransposeScore::paramsErrors()
{
    QFETCH(Transpose::ScoreInfo, info);
    QFETCH(Transpose::SelectedOption, choice);
    QFETCH(QString, error);
    const Transpose::Params params = Transpose::paramsFromOptions(info, choice);
    QCOMPARE(params.errors, (QList<std::pair<QString, QString>>{{QString(), error}}));
}

void tst_TransposeScore::transposeKeysAndNotes()
{
    TNotationScore score;
    TNotationPart *part = staffAdd(score, ctTreble, 0, {"C5+E5 G5 r", "F#4 Bb4"});
    // Gives bar 2 Bb major while the staff stays in C, so the key change has to be moved on its
    // own: two flats plus two sharps leave none.
    keyChange(part, 1, -2);
    TNotationBarChord *modulation = modulationAdd(score, 1, true, 1);
    TNotationBarChord *plain = modulationAdd(score, 0, false, 0);
    // Without this flag the chord does not modulate; if it were treated as a modulation, its 0
    // would become 2.
    plain->figureKeySet = false;

    // C major up a major second.
    QCOMPARE(errorText(Transpose::transposeScore(intervalParams(intMaj2, dirUp), score)), QString());
    QCOMPARE(score.KeyGet(), TKey(tonMajor, 2, true));
    QVERIFY(score.modified);
    QCOMPARE(signedKey(part->KeySigGet()), 2);
    QCOMPARE(signedKey(part->MeasureAt(0)->KeySigGet()), 2);
    QCOMPARE(signedKey(part->MeasureAt(1)->KeySigGet()), 0); // Bb major up a second: C major
    // The octave number changes at C: Bb4 up a major second is C5, while F#4 stays in octave 4 as
    // G#4.
    QCOMPARE(staffNotes(score, 0), QStringLiteral("D5+F#5 A5 r | G#4 C5"));
    // E minor up a second: F# minor. A chord that does not modulate keeps its key.
    QCOMPARE(modulation->figureKeySig, 3);
    QVERIFY(modulation->figureKeyMinor);
    QCOMPARE(plain->figureKeySig, 0);

    // The Part's example: C up an augmented unison is C# major.
    TNotationScore cMajor;
    staffAdd(cMajor, ctTreble, 0, {"C5 E5 B5"});
    QCOMPARE(errorText(Transpose::transposeScore(intervalParams(intAug1, dirUp), cMajor)), QString());
    QCOMPARE(cMajor.KeyGet(), TKey(tonMajor, 7, true));
    QCOMPARE(signedKey(cMajor.Part(0)->KeySigGet()), 7);
    // The octave belongs to the letter: B5 becomes B#5, although it sounds like C6.
    QCOMPARE(staffNotes(cMajor, 0), QStringLiteral("C#5 E#5 B#5"));
}

void tst_TransposeScore::transposeOctavesAndClefs()
{
    TNotationScore score;
    TNotationPart *part = staffAdd(score, ctTreble, 0, {"C6 G5", "E6"});
    // Gives bar 2 a clef of its own, which the chosen clef has to replace.
    part->MeasureAt(1)->clefType = ctAlto;
    part->MeasureAt(1)->clefCopyPrev = false;
    // Set to check that a note keeps this mark when its pitch is rewritten.
    part->MeasureAt(0)->Voice(0)->Event(0)->NoteAt(0)->courtesy = true;
    // The interval is one octave and the adjustment another in the same direction, so C6 goes to
    // C4.
    Transpose::Params params = intervalParams(intPer8, dirDown, -1);
    params.clef = ctBass;

    QCOMPARE(errorText(Transpose::transposeScore(params, score)), QString());
    QCOMPARE(staffNotes(score, 0), QStringLiteral("C4 G3 | E4"));
    QVERIFY(part->MeasureAt(0)->VoiceAt(0)->Event(0)->NoteAt(0)->courtesy);
    QCOMPARE(part->clefType, int(ctBass));
    // Every bar takes the new clef; the later ones copy it.
    QCOMPARE(part->MeasureAt(0)->clefType, int(ctBass));
    QCOMPARE(part->MeasureAt(1)->clefType, int(ctBass));
    QVERIFY(part->MeasureAt(1)->clefCopyPrev);
    QCOMPARE(part->MeasureAt(1)->staffLines, 5);
    // An octave keeps the key.
    QCOMPARE(score.KeyGet().toCode(), TKey(tonMajor, 0, true).toCode());
}

void tst_TransposeScore::transposeJazzKey()
{
    TNotationScore score;
    score.jazzKeyUse = true;
    // -1 is F major; two more on the circle of fifths give 1, G major.
    score.jazzKeyValue = -1;
    TNotationPart *part = staffAdd(score, ctTreble, 0, {"F5 A5"});

    QCOMPARE(errorText(Transpose::transposeScore(intervalParams(intMaj2, dirUp), score)), QString());
    // The jazz key moves from F to G; the score and staff keys stay.
    QCOMPARE(score.jazzKeyValue, 1);
    QCOMPARE(score.KeyGet().toCode(), TKey(tonMajor, 0, true).toCode());
    QCOMPARE(signedKey(part->KeySigGet()), 0);
    QCOMPARE(staffNotes(score, 0), QStringLiteral("G5 B5"));

    // F# major has six sharps; a major third up adds four, past the limit of seven, so the call
    // must refuse.
    score.jazzKeyValue = 6;
    const QByteArray before = score.SaveData(false);
    QCOMPARE(errorText(Transpose::transposeScore(intervalParams(intMaj3, dirUp), score)),
             QStringLiteral("Cannot transpose key for jazz chords F# Major by Major 3rd Up."));
    QCOMPARE(score.SaveData(false), before);
}

void tst_TransposeScore::transposeKeepsBracedMixedAndPercussion()
{
    Transpose::Params params = intervalParams(intMin3, dirUp);
    params.clef = ctAlto;

    TNotationScore score;
    TNotationPart *melody = staffAdd(score, ctTreble, 0, {"C5"});
    TNotationPart *upper = staffAdd(score, ctTreble, 0, {"E5"});
    // Braces the treble staff with the bass staff added next. Their clefs must stay, while key and
    // notes still move, as checked on the lower one.
    upper->hasBrace = true;
    TNotationPart *lower = staffAdd(score, ctBass, 0, {"C3"});
    TNotationPart *drums = staffAdd(score, ctPercussion, 0, {"D4"});
    QCOMPARE(errorText(Transpose::transposeScore(params, score)), QString());
    QCOMPARE(melody->clefType, int(ctAlto));
    QCOMPARE(upper->clefType, int(ctTreble));
    QCOMPARE(lower->clefType, int(ctBass));
    QCOMPARE(staffNotes(score, 2), QStringLiteral("Eb3"));
    QCOMPARE(signedKey(lower->KeySigGet()), -3);
    // Drums keep their clef, key and notes.
    QCOMPARE(drums->clefType, int(ctPercussion));
    QCOMPARE(signedKey(drums->KeySigGet()), 0);
    QCOMPARE(staffNotes(score, 3), QStringLiteral("D4"));

    // Unbraced staves in treble and bass clefs keep their clefs whatever is chosen.
    TNotationScore mixed;
    staffAdd(mixed, ctTreble, 0, {"C5"});
    staffAdd(mixed, ctBass, 0, {"C3"});
    QCOMPARE(errorText(Transpose::transposeScore(params, mixed)), QString());
    QCOMPARE(mixed.Part(0)->clefType, int(ctTreble));
    QCOMPARE(mixed.Part(1)->clefType, int(ctBass));
    QCOMPARE(staffNotes(mixed, 0), QStringLiteral("Eb5"));
}

void tst_TransposeScore::transposeNothingRequired()
{
    TNotationScore score;
    staffAdd(score, ctTreble, 0, {"C5"});
    const QByteArray before = score.SaveData(false);
    Transpose::Params params = intervalParams(intMaj2, dirUp);
    // Must keep the score as it is, although both the interval and the clef ask for a change.
    params.required = false;
    params.clef = ctBass;
    QCOMPARE(errorText(Transpose::transposeScore(params, score)), QString());
    QCOMPARE(score.SaveData(false), before);

    // A unison moves nothing but may change the clef.
    params = Transpose::Params();
    // Default Params ask for a stationary unison and are required, so the clef is the one thing to
    // change.
    params.clef = ctBass;
    QCOMPARE(errorText(Transpose::transposeScore(params, score)), QString());
    QCOMPARE(score.Part(0)->clefType, int(ctBass));
    QCOMPARE(staffNotes(score, 0), QStringLiteral("C5"));
    QCOMPARE(score.KeyGet().toCode(), TKey(tonMajor, 0, true).toCode());
}

// Each failure is found before anything changes: the score stays as it was, although the
// steps before the failing one would have changed it.
void tst_TransposeScore::failureLeavesScoreUntouched_data()
{
    // The number picks the one defect that the test body builds into its score; the other parts of
    // that score could be transposed.
    QTest::addColumn<int>("fault");
    QTest::addColumn<Transpose::Params>("params");
    QTest::addColumn<QString>("error");

    QTest::newRow("score key") << 0 << intervalParams(intMaj2, dirUp)
                               << "Cannot transpose notation key C# Major by Major 2nd Up.";
    QTest::newRow("staff key") << 1 << intervalParams(intMaj2, dirUp)
                               << "Cannot transpose key for part Violin C# Major by Major 2nd Up.";
    // Parts and bars are counted from 1 in the message: the change sits in the second staff, index
    // 1, and its bar of index 1.
    QTest::newRow("key change") << 2 << intervalParams(intMaj2, dirUp)
                                << "Cannot transpose key change at part 2, bar 2 C# Major by Major 2nd Up.";
    QTest::newRow("modulation") << 3 << intervalParams(intMaj2, dirUp)
                                << "Cannot transpose modulation at bar 2 C# Major by Major 2nd Up.";
    // G5 up a fifth is D6, and four octaves more make D10. The highest of the other notes, E5,
    // ends at B9, so G5 alone goes too far.
    QTest::newRow("note out of range") << 4 << intervalParams(intPer5, dirUp, 4)
                                       << "Transposed note G by Perfect 5th Up is out of range.";
    // Here the interval alone carries the note past octave 9, from B9 to C#10, and the message
    // differs from that of the octave adjustment.
    QTest::newRow("note beyond the octaves") << 5 << intervalParams(intMaj2, dirUp)
                                             << "Cannot transpose note B by Major 2nd Up.";
}

void tst_TransposeScore::failureLeavesScoreUntouched()
{
    QFETCH(int, fault);
    QFETCH(Transpose::Params, params);
    QFETCH(QString, error);

    TNotationScore score;
    // Seven sharps is C# major, which a major second up cannot move within the limit; the other
    // key faults use the same value in another place.
    score.KeySigSetSigned(fault == 0 ? 7 : 0);
    TNotationPart *first = staffAdd(score, ctTreble, fault == 1 ? 7 : 0, {"C5 D5", "E5"});
    first->partName = QStringLiteral("Violin");
    TNotationPart *second = staffAdd(score, ctTreble, 0, {"G4", fault == 4 ? "G5" : "B4"});
    if (fault == 2)
        keyChange(second, 1, 7);
    // Without the fault this is G major, which can be transposed; a step that wrote too early
    // would show in the saved score.
    modulationAdd(score, 1, false, fault == 3 ? 7 : 1);
    if (fault == 5)
        staffAdd(score, ctTreble, 0, {"C5", "B9"});
    // A clef change is asked for as well, so a clef set before the failing step would be noticed
    // at the end.
    params.clef = ctBass;

    const QByteArray before = score.SaveData(false);
    // Read after the score is built, so building it does not count as a change by
    // transposeScore().
    const bool modified = score.modified;
    QCOMPARE(errorText(Transpose::transposeScore(params, score)), error);
    QCOMPARE(score.SaveData(false), before);
    QCOMPARE(score.modified, modified);
    QCOMPARE(first->clefType, int(ctTreble));
}

// A stored choice expanded, resolved against the score and applied: music averaging MIDI
// 74 in the treble clef goes to the bass clef two octaves down.
void tst_TransposeScore::bestFitChoiceEndToEnd()
{
    TNotationScore score;
    // The four notes are 72, 76, 74 and 74, which average 74.
    staffAdd(score, ctTreble, 0, {"C6 E6", "D6 D6"});

    Transpose::Options stored;
    stored.type = Type::Key;
    stored.direction = Direction::BestFit;
    stored.tonality = tonMajor;
    stored.keySigs = {0};
    stored.clefs = {ctBass};
    // transposeOriginal keeps its default of true, so the original comes first and the key choice
    // is at index 1.
    Transpose::StoredOptions options;
    options.transposeList = {stored};
    const QList<Transpose::SelectedOption> choices = options.toSelectedOptions();
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices.at(1).toText(), QStringLiteral("Key C Major best fit; Clef Bass"));

    const Transpose::ScoreInfo info = Transpose::availableOptions(score);
    QCOMPARE(info.totalMidiSum / info.totalNotes, 74);
    // The bass centre is 50, so 74 goes down an octave to 62 and by one extra octave to 50.
    const Transpose::Params params = Transpose::paramsFromOptions(info, choices.at(1));
    QVERIFY(params.errors.isEmpty());
    QCOMPARE(errorText(Transpose::transposeScore(params, score)), QString());
    QCOMPARE(staffNotes(score, 0), QStringLiteral("C4 E4 | D4 D4"));
    QCOMPARE(score.Part(0)->clefType, int(ctBass));

    // The original choice changes nothing.
    const QByteArray before = score.SaveData(false);
    // The facts are gathered anew, as the score has changed since info was taken.
    const Transpose::Params original = Transpose::paramsFromOptions(Transpose::availableOptions(score), choices.at(0));
    QCOMPARE(original.action, QStringLiteral("Original"));
    QCOMPARE(errorText(Transpose::transposeScore(original, score)), QString());
    QCOMPARE(score.SaveData(false), before);
}

QTEST_MAIN(tst_TransposeScore)
#include "tst_transpose_score.moc"
