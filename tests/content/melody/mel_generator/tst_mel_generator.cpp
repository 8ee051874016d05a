#include "packaged_time_signatures.h"

#include "content/melody/mel_generator.h"
#include "content/melody/mel_motion_rules.h"
#include "content/melody/mel_note_set_list.h"
#include "content/melody/mel_phrase.h"
#include "content/melody/mel_rhythm_frag_list.h"
#include "content/melody/melody_db.h"
#include "core/random/random.h"
#include "sound/midi/midi_play_list.h"

#include <QtTest/QTest>

namespace {

// Semitones above the tonic of each degree: C major, and C harmonic minor with its raised
// seventh. Worked out here from the scales, not asked of the code under test.
int pitchOf(const TMel_ScaDeg &degree, int tonality)
{
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 11};
    return degree.octave * 12 + (tonality == 2 ? minor : major)[degree.scaleDegree - 1];
}

QString describe(const TMel_Params &params)
{
    QStringList bars;
    for (const TMel_Bar &bar : params.bars) {
        QStringList notes;
        for (const TMel_Note &note : bar)
            notes << QStringLiteral("%1%2/%3:%4")
                         .arg(note.isRest() ? QStringLiteral("r") : QString())
                         .arg(note.degree.scaleDegree)
                         .arg(note.degree.octave)
                         .arg(note.choice);
        bars << notes.join(QLatin1Char(' '));
    }
    return bars.join(QLatin1String(" | "));
}

} // namespace

class TstMelGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void melodiesKeepTheRules_data();
    void melodiesKeepTheRules();
    void anacrusisLeadsToItsDownbeat_data();
    void anacrusisLeadsToItsDownbeat();
    void refusedRequests_data();
    void refusedRequests();
    void impossibleRhythmEnds_data();
    void impossibleRhythmEnds();
    void fragmentsWithoutLengthAreNeverDrawn();
    void motionRules_data();
    void motionRules();
    void lastNoteRule_data();
    void lastNoteRule();
    void playedInTheCallersKey_data();
    void playedInTheCallersKey();
    void longMelodiesKeepTheirEnd();
    void melodyForGivenRhythm();
    void randomDegrees();

private:
    TMel_Params params(int numBars, int timeSig, bool anacrusis, int tonality, int noteSet) const;

    // The supplied tables; the metres are read with them.
    TPackagedTimeSignatures mSupplied;
};

TMel_Params TstMelGenerator::params(int numBars, int timeSig, bool anacrusis, int tonality, int noteSet) const
{
    TMel_Params params;
    params.numBars = numBars;
    params.timeSig = timeSig;
    params.anacrusis = anacrusis;
    params.key = TKey(TTonality(tonality), TKeySignature(tonality == 2 ? 3 : 0, tonality != 2));
    params.noteSetNum = noteSet;
    params.maxInterval = TIntervalNameNS::intPer5;
    params.rhythmLevel = 2;
    return params;
}

void TstMelGenerator::initTestCase()
{
    const QString error = mSupplied.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    qint64 count = 0;
    const QStringList texts = loadMelodyData(mSupplied.connection(), count);
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
}

void TstMelGenerator::melodiesKeepTheRules_data()
{
    QTest::addColumn<int>("numBars");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("anacrusis");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("noteSet");
    QTest::addColumn<int>("rhythmLevel");
    for (int numBars : {1, 2, 4, 8}) {
        for (int timeSig : {int(TTimeSigNS::ts44), int(TTimeSigNS::ts68)}) {
            for (bool anacrusis : {false, true}) {
                for (int tonality : {1, 2}) {
                    const int wide = tonality == 1 ? 35 : 16;
                    const int narrow = tonality == 1 ? 1 : 11;
                    QTest::addRow("%d bars, %s, %s, %s", numBars, timeSig == TTimeSigNS::ts44 ? "4/4" : "6/8",
                                  anacrusis ? "anacrusis" : "downbeat", tonality == 1 ? "major" : "minor")
                        << numBars << timeSig << anacrusis << tonality << wide << 1 + numBars % 3;
                    QTest::addRow("%d bars, %s, %s, %s, three notes", numBars,
                                  timeSig == TTimeSigNS::ts44 ? "4/4" : "6/8", anacrusis ? "anacrusis" : "downbeat",
                                  tonality == 1 ? "major" : "minor")
                        << numBars << timeSig << anacrusis << tonality << narrow << 3;
                }
            }
        }
    }
}

void TstMelGenerator::melodiesKeepTheRules()
{
    QFETCH(int, numBars);
    QFETCH(int, timeSig);
    QFETCH(bool, anacrusis);
    QFETCH(int, tonality);
    QFETCH(int, noteSet);
    QFETCH(int, rhythmLevel);
    const int barTicks = TTimeSigData::timeSig(timeSig).ticksPerBar;
    const int maxSemitones = 7; // a perfect fifth
    const TMel_NoteSet *set = TMel_NoteSetList::instance().find(noteSet);
    QVERIFY(set);

    for (unsigned seed = 1; seed <= 150; ++seed) {
        TRandom::seed(seed);
        TMel_Params melody = params(numBars, timeSig, anacrusis, tonality, noteSet);
        melody.rhythmLevel = rhythmLevel;
        const QString error = TMel_Generator::generateMelody(melody);
        const QString where = QStringLiteral("seed %1: %2").arg(seed).arg(describe(melody));
        QVERIFY2(error.isEmpty(), qPrintable(error + QLatin1Char(' ') + where));

        // A one-bar melody has no room for a pickup.
        const bool pickup = anacrusis && numBars > 1;
        QCOMPARE(melody.bars.size(), numBars + (pickup ? 1 : 0));
        for (qsizetype bar = pickup ? 1 : 0; bar < melody.bars.size() - (pickup ? 1 : 0); ++bar)
            QVERIFY2(melody.bars.at(bar).ticks() == barTicks, qPrintable(where));
        if (pickup) {
            QCOMPARE(melody.anacrusisTicks, melody.bars.first().ticks());
            QVERIFY2(melody.bars.first().ticks() + melody.bars.last().ticks() == barTicks, qPrintable(where));
        } else {
            QCOMPARE(melody.anacrusisTicks, 0);
        }

        const TMel_Note *previous = nullptr;
        const TMel_Note *last = nullptr;
        for (const TMel_Bar &bar : std::as_const(melody.bars)) {
            for (const TMel_Note &note : bar) {
                if (note.isRest())
                    continue;
                QVERIFY2(note.degree.scaleDegree >= 1 && note.degree.scaleDegree <= 7, qPrintable(where));
                // Notes the generator chooses (not the pickup) stay within the largest interval
                // of the one before; notes chosen by their motion come from the note set.
                if (!note.choice.isEmpty()) {
                    if (note.choice.size() == 3 && !note.choice.endsWith(QLatin1Char('0')))
                        QVERIFY2(set->hasDegree(note.degree.scaleDegree, note.degree.octave), qPrintable(where));
                    if (previous) {
                        const int leap = std::abs(pitchOf(note.degree, tonality) - pitchOf(previous->degree, tonality));
                        QVERIFY2(leap <= maxSemitones, qPrintable(where));
                    }
                }
                previous = &note;
                last = &note;
            }
        }
        QVERIFY(last);
        QVERIFY2(last->degree.scaleDegree == 1 && last->choice == QLatin1String("LN"), qPrintable(where));
    }
}

void TstMelGenerator::anacrusisLeadsToItsDownbeat_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("noteSet");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<QSet<int>>("pickupLengths");
    // The supplied pickups of level 2: one to three notes in 4/4, a quaver or three in 6/8.
    QTest::newRow("major, 4/4") << 1 << 35 << int(TTimeSigNS::ts44) << QSet<int>{1, 2, 3};
    QTest::newRow("minor, 4/4") << 2 << 16 << int(TTimeSigNS::ts44) << QSet<int>{1, 2, 3};
    QTest::newRow("minor, 6/8") << 2 << 16 << int(TTimeSigNS::ts68) << QSet<int>{1, 3};
    QTest::newRow("three degrees, 4/4") << 1 << 1 << int(TTimeSigNS::ts44) << QSet<int>{1, 2, 3};
}

void TstMelGenerator::anacrusisLeadsToItsDownbeat()
{
    QFETCH(int, tonality);
    QFETCH(int, noteSet);
    QFETCH(int, timeSig);
    QFETCH(QSet<int>, pickupLengths);
    // The pickups the generator may write before the downbeat, as (degree, octave) triples
    // with the downbeat last.
    const QList<QList<int>> twoNotes = {{1, 5, 2, 5, 3, 5}, {1, 5, 2, 5, 1, 5}, {1, 5, 7, 4, 1, 5}, {3, 5, 2, 5, 1, 5},
                                        {3, 5, 2, 5, 3, 5}, {3, 5, 4, 5, 3, 5}, {3, 5, 4, 5, 5, 5}, {5, 5, 4, 5, 3, 5},
                                        {5, 5, 4, 5, 5, 5}, {5, 5, 6, 5, 5, 5}};
    const QList<QList<int>> threeNotes = {{1, 5, 2, 5, 1, 5}, {1, 5, 7, 4, 1, 5}, {2, 5, 1, 5, 2, 5},
                                          {2, 5, 3, 5, 2, 5}, {3, 5, 2, 5, 3, 5}, {3, 5, 4, 5, 3, 5},
                                          {5, 5, 4, 5, 5, 5}, {5, 5, 6, 5, 5, 5}, {7, 4, 6, 4, 7, 4}};
    const TMel_NoteSet *set = TMel_NoteSetList::instance().find(noteSet);
    QSet<int> lengths;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        TMel_Params melody = params(2, timeSig, true, tonality, noteSet);
        melody.rhythmLevel = 2;
        QString error = TMel_Generator::generate_rhythm(melody);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        melody.noteSet = set;
        melody.maxIntervalSemitones = 7;
        melody.workingKey = TKey(TTonality(tonality), TKeySignature(tonality == 2 ? 3 : 0, false));
        error = TMel_Phrase::generate_anacrusis(melody);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const TMel_Bar &pickup = melody.bars.first();
        const TMel_Note &downbeat = melody.bars.at(1).first();
        const QString where = QStringLiteral("seed %1: %2").arg(seed).arg(describe(melody));
        QList<int> notes;
        for (const TMel_Note &note : pickup)
            notes << note.degree.scaleDegree << note.degree.octave;
        QVERIFY2(downbeat.hasDegree(), qPrintable(where));
        QCOMPARE(downbeat.degree.accidental, 0);
        lengths.insert(int(pickup.size()));
        switch (pickup.size()) {
        case 1:
            // A pickup on the leading note always rises to the tonic.
            if (notes == QList<int>{7, 4})
                QVERIFY2(downbeat.degree.scaleDegree == 1 && downbeat.degree.octave == 5, qPrintable(where));
            QVERIFY2(set->hasDegree(notes[0], notes[1]), qPrintable(where));
            QVERIFY2(set->hasDegree(downbeat.degree.scaleDegree, downbeat.degree.octave), qPrintable(where));
            break;
        case 2:
            QVERIFY2(twoNotes.contains(notes << downbeat.degree.scaleDegree << downbeat.degree.octave),
                     qPrintable(where));
            break;
        case 3: {
            const QList<int> pickupNotes = notes;
            QVERIFY2(std::any_of(threeNotes.cbegin(), threeNotes.cend(),
                                 [&](const QList<int> &row) { return row == pickupNotes; }),
                     qPrintable(where));
            // Every pickup of three notes reaches a tone of the tonic chord in the set.
            QVERIFY2(QList<int>({1, 3, 5}).contains(downbeat.degree.scaleDegree), qPrintable(where));
            QVERIFY2(set->hasDegree(downbeat.degree.scaleDegree, downbeat.degree.octave), qPrintable(where));
            break;
        }
        default:
            QFAIL(qPrintable(where));
        }
    }
    QCOMPARE(lengths, pickupLengths);
}

void TstMelGenerator::refusedRequests_data()
{
    QTest::addColumn<int>("numBars");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("noteSet");
    QTest::addColumn<int>("maxInterval");
    QTest::addColumn<int>("rhythmLevel");
    QTest::addColumn<bool>("anacrusis");
    QTest::addColumn<QString>("error");
    const int fifth = TIntervalNameNS::intPer5;
    QTest::newRow("no note set") << 2 << int(TTimeSigNS::ts44) << 1 << -1 << int(TIntervalNameNS::intNone) << 2
                                 << false << "melodyGenerate: noteSet number is invalid";
    QTest::newRow("unknown note set") << 2 << int(TTimeSigNS::ts44) << 1 << 999 << fifth << 2 << false
                                      << "melodyGenerate: noteSet number is invalid";
    QTest::newRow("no interval") << 2 << int(TTimeSigNS::ts44) << 1 << 35 << int(TIntervalNameNS::intNone) << 2
                                 << false << "melodyGenerate: maximum interval has not been set.";
    QTest::newRow("no time signature") << 2 << int(TTimeSigNS::tsNone) << 1 << 35 << fifth << 2 << false
                                       << "melody.generate_rhythm: Time signature not set.";
    QTest::newRow("no fragments") << 2 << int(TTimeSigNS::ts44) << 1 << 35 << fifth << 9 << false
                                  << "melody.generate_rhythm: There are no REGULAR fragments (type 4) for rhythm "
                                     "level 9 in time signature 4/4.";
    QTest::newRow("no length") << 0 << int(TTimeSigNS::ts44) << 1 << 35 << fifth << 2 << false
                               << "melody.generate_notes: No bars in melody.";
    QTest::newRow("three bars") << 3 << int(TTimeSigNS::ts44) << 1 << 35 << fifth << 2 << false
                                << "melody.generate_notes: No bars in melody.";
    QTest::newRow("major pentatonic") << 4 << int(TTimeSigNS::ts44) << 5 << 35 << fifth << 2 << false
                                      << "melody.generate_notes: Need to add Major Pentatonic start note selection.";
    QTest::newRow("minor pentatonic") << 4 << int(TTimeSigNS::ts44) << 4 << 35 << fifth << 2 << false
                                      << "melody.generate_notes: Need to add Minor Pentatonic start note selection.";
    QTest::newRow("pentatonic with anacrusis")
        << 4 << int(TTimeSigNS::ts68) << 5 << 35 << fifth << 2 << true
        << "melody.generate_notes: Need to add Major Pentatonic start note selection.";
    QTest::newRow("metre without fragments")
        << 8 << int(TTimeSigNS::ts22) << 1 << 35 << fifth << 2 << false
        << "melody.generate_rhythm: There are no REGULAR fragments (type 4) for rhythm level 2 in time signature 2/2.";
}

void TstMelGenerator::refusedRequests()
{
    QFETCH(int, numBars);
    QFETCH(int, timeSig);
    QFETCH(int, tonality);
    QFETCH(int, noteSet);
    QFETCH(int, maxInterval);
    QFETCH(int, rhythmLevel);
    QFETCH(bool, anacrusis);
    QFETCH(QString, error);
    TRandom::seed(7);
    TMel_Params melody = params(numBars, timeSig, anacrusis, tonality, noteSet);
    melody.maxInterval = maxInterval;
    melody.rhythmLevel = rhythmLevel;
    QCOMPARE(TMel_Generator::generateMelody(melody), error);
}

void TstMelGenerator::impossibleRhythmEnds_data()
{
    QTest::addColumn<int>("rhythmLevel");
    QTest::addColumn<bool>("allowRests");
    QTest::addColumn<bool>("allowTriplets");
    QTest::addColumn<QString>("error");
    QTest::newRow("rests at level 1") << 1 << true << false
                                      << "melody.generate_rhythm: No rhythm with a rest found for rhythm level 1 in "
                                         "time signature 4/4.";
    QTest::newRow("rests and triplets at level 2")
        << 2 << true << true
        << "melody.generate_rhythm: No rhythm with a rest and a quaver triplet found for rhythm level 2 in time "
           "signature 4/4.";
    QTest::newRow("rests and triplets at level 3") << 3 << true << true << QString();
}

void TstMelGenerator::impossibleRhythmEnds()
{
    QFETCH(int, rhythmLevel);
    QFETCH(bool, allowRests);
    QFETCH(bool, allowTriplets);
    QFETCH(QString, error);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        TMel_Params melody = params(4, TTimeSigNS::ts44, false, 1, 35);
        melody.rhythmLevel = rhythmLevel;
        melody.allowRests = allowRests;
        melody.allowTriplets = allowTriplets;
        QCOMPARE(TMel_Generator::generate_rhythm(melody), error);
        if (error.isEmpty()) {
            QVERIFY(melody.hasRest());
            QVERIFY(melody.hasTripletQuaver());
        }
    }
}

void TstMelGenerator::fragmentsWithoutLengthAreNeverDrawn()
{
    TMel_RhythmFragList &list = TMel_RhythmFragList::instance();
    const auto addFragment = [&list](int number, int type, const QString &rhythm) {
        auto fragment = std::make_unique<TMel_RhythmFrag>();
        fragment->melodyRhythmNum = number;
        fragment->rhythmType = type;
        fragment->rhythmLevel = 8;
        fragment->rhythm = rhythm;
        fragment->timeSig = TTimeSigNS::ts44;
        list.push_back(std::move(fragment));
    };
    const size_t supplied = list.size();
    addFragment(9001, TMel_RhythmFrag::Regular, QString());
    addFragment(9002, TMel_RhythmFrag::Regular, QStringLiteral("xyz"));
    addFragment(9003, TMel_RhythmFrag::RegularEnd, QStringLiteral("W"));

    TMel_Params melody = params(2, TTimeSigNS::ts44, false, 1, 35);
    melody.rhythmLevel = 8;
    const QString error = TMel_Generator::generateMelody(melody);
    addFragment(9004, TMel_RhythmFrag::Regular, QStringLiteral("MM"));
    TMel_Params playable = params(4, TTimeSigNS::ts44, false, 1, 35);
    playable.rhythmLevel = 8;
    const QString playableError = TMel_Generator::generateMelody(playable);
    list.resize(supplied);

    QCOMPARE(error, QStringLiteral("melody.generate_rhythm: There are no REGULAR fragments (type 4) for rhythm level 8 "
                                   "in time signature 4/4."));
    QVERIFY2(playableError.isEmpty(), qPrintable(playableError));
    QCOMPARE(playable.bars.size(), 4);
    QCOMPARE(playable.bars.at(0).size(), 2);
}

void TstMelGenerator::motionRules_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QList<int>>("notes"); // (degree, octave) of W, X and N; W may be left out
    QTest::addColumn<int>("maxSemitones");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("major step") << 1 << QList<int>{1, 5, 2, 5} << 7 << true;
    QTest::newRow("major 4 to 7 up") << 1 << QList<int>{4, 5, 7, 5} << 7 << false;
    QTest::newRow("major 4 to 7 down") << 1 << QList<int>{4, 5, 7, 4} << 7 << true;
    QTest::newRow("major 7 to 1 down") << 1 << QList<int>{7, 5, 1, 5} << 12 << false;
    QTest::newRow("major 7 to 1 up") << 1 << QList<int>{7, 4, 1, 5} << 7 << true;
    QTest::newRow("major 7 to 3") << 1 << QList<int>{7, 4, 3, 5} << 7 << false;
    QTest::newRow("beyond the largest interval") << 1 << QList<int>{1, 5, 6, 5} << 7 << false;
    QTest::newRow("fifth up then step up") << 1 << QList<int>{1, 5, 5, 5, 6, 5} << 7 << false;
    QTest::newRow("fifth up then step down") << 1 << QList<int>{1, 5, 5, 5, 4, 5} << 7 << true;
    QTest::newRow("fifth up then fourth down") << 1 << QList<int>{1, 5, 5, 5, 1, 5} << 7 << false;
    QTest::newRow("third then third up") << 1 << QList<int>{1, 5, 3, 5, 5, 5} << 7 << true;
    QTest::newRow("fourth then fourth up") << 1 << QList<int>{2, 5, 5, 5, 1, 6} << 7 << false;
    QTest::newRow("third then fifth down") << 1 << QList<int>{3, 6, 1, 6, 4, 5} << 7 << false;
    QTest::newRow("7 up to 4 must fall") << 1 << QList<int>{7, 4, 4, 5, 5, 5} << 7 << false;
    QTest::newRow("7 up to 4 falls a step") << 1 << QList<int>{7, 4, 4, 5, 3, 5} << 7 << true;
    QTest::newRow("minor 6 to 7 up") << 2 << QList<int>{6, 4, 7, 4} << 7 << false;
    QTest::newRow("minor 7 to 6 down") << 2 << QList<int>{7, 4, 6, 4} << 7 << false;
    QTest::newRow("minor 2 to 6 down") << 2 << QList<int>{2, 5, 6, 4} << 7 << false;
    QTest::newRow("minor 7 to 4 up") << 2 << QList<int>{7, 4, 4, 5} << 7 << false;
    QTest::newRow("minor 7 to 1 down") << 2 << QList<int>{7, 5, 1, 5} << 12 << true;
    QTest::newRow("minor 2 up to 6 must fall") << 2 << QList<int>{2, 5, 6, 5, 4, 5} << 7 << false;
    QTest::newRow("minor 2 up to 6 falls a step") << 2 << QList<int>{2, 5, 6, 5, 5, 5} << 7 << true;
    QTest::newRow("dorian keeps only the interval") << 6 << QList<int>{4, 5, 7, 5} << 7 << true;
}

void TstMelGenerator::motionRules()
{
    QFETCH(int, tonality);
    QFETCH(QList<int>, notes);
    QFETCH(int, maxSemitones);
    QFETCH(bool, allowed);
    TMel_Params melody;
    melody.workingKey = TKey(TTonality(tonality), TKeySignature(tonality == 2 ? 3 : 0, false));
    melody.maxInterval = maxSemitones == 12 ? TIntervalNameNS::intPer8 : TIntervalNameNS::intPer5;
    melody.maxIntervalSemitones = maxSemitones;
    QList<TMel_ScaDeg> degrees;
    for (qsizetype i = 0; i < notes.size(); i += 2)
        degrees.append(TMel_ScaDeg(notes[i], tonality == 2 && notes[i] == 7 ? 1 : 0, notes[i + 1]));
    const TMel_ScaDeg *w = degrees.size() == 3 ? &degrees[0] : nullptr;
    QCOMPARE(TMel_MotionRules::allows(melody, w, degrees.at(degrees.size() - 2), degrees.last()), allowed);
}

void TstMelGenerator::lastNoteRule_data()
{
    QTest::addColumn<int>("noteSet");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("expectedOctave");
    QTest::newRow("3 falls to the tonic below") << 35 << 3 << 5 << 5;
    QTest::newRow("6 rises to the tonic above") << 35 << 6 << 5 << 6;
    QTest::newRow("7 below rises") << 35 << 7 << 4 << 5;
    QTest::newRow("6 below without a low tonic") << 35 << 6 << 4 << 5;
    QTest::newRow("6 without a high tonic falls") << 3 << 6 << 5 << 5;
    QTest::newRow("high 5 without either tonic") << 35 << 5 << 6 << 6;
    QTest::newRow("no neighbouring tonic") << 1 << 3 << 6 << 5;
    QTest::newRow("first note") << 35 << 0 << 0 << 5;
}

void TstMelGenerator::lastNoteRule()
{
    QFETCH(int, noteSet);
    QFETCH(int, degree);
    QFETCH(int, octave);
    QFETCH(int, expectedOctave);
    TMel_Params melody;
    melody.noteSet = TMel_NoteSetList::instance().find(noteSet);
    QVERIFY(melody.noteSet);
    const TMel_ScaDeg previous(degree, 0, octave);
    const TMel_ScaDeg last = TMel_MotionRules::lastNote(melody, degree ? &previous : nullptr);
    QCOMPARE(last.scaleDegree, 1);
    QCOMPARE(last.accidental, 0);
    QCOMPARE(last.octave, expectedOctave);
}

void TstMelGenerator::playedInTheCallersKey_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<QList<int>>("degrees"); // in octave 5
    QTest::addColumn<QStringList>("pitches");
    QTest::newRow("D major") << 1 << 2 << true << QList<int>{1, 3, 5, 7} << QStringList{"D5", "F#5", "A5", "C#6"};
    QTest::newRow("B flat major") << 1 << 2 << false << QList<int>{1, 4, 7} << QStringList{"Bb5", "Eb6", "A6"};
    QTest::newRow("C major") << 1 << 0 << true << QList<int>{2, 6} << QStringList{"D5", "A5"};
    QTest::newRow("A minor") << 2 << 0 << true << QList<int>{1, 3, 7} << QStringList{"A5", "C6", "G#6"};
    QTest::newRow("F sharp minor") << 2 << 3 << true << QList<int>{1, 6, 7} << QStringList{"F#5", "D6", "E#6"};
}

void TstMelGenerator::playedInTheCallersKey()
{
    QFETCH(int, tonality);
    QFETCH(int, accidentals);
    QFETCH(bool, sharps);
    QFETCH(QList<int>, degrees);
    QFETCH(QStringList, pitches);
    TMel_Params melody;
    melody.key = TKey(TTonality(tonality), TKeySignature(accidentals, sharps));
    melody.workingKey = TKey(TTonality(tonality), TKeySignature(tonality == 2 ? 3 : 0, tonality != 2));
    melody.fitToClef = false;
    TMel_Bar bar = TMel_Bar::fromRhythm(QString(degrees.size(), QLatin1Char('C')) + QLatin1Char('c'));
    for (qsizetype i = 0; i < degrees.size(); ++i)
        bar[i].degree = TMel_ScaDeg(degrees[i], tonality == 2 && degrees[i] == 7 ? 1 : 0, 5);
    melody.bars = {bar};

    TMidiPlayList out;
    QList<int> degreesOut;
    TMel_Generator::appendMelodyNotes(melody, out, 0, &degreesOut);
    QCOMPARE(out.size(), degrees.size() + 1);
    QStringList played;
    for (qsizetype i = 0; i < degrees.size(); ++i)
        played << out.at(i).pitch().toString();
    QCOMPARE(played, pitches);
    QVERIFY(out.last().isRest());
    QCOMPARE(degreesOut, degrees + QList<int>{0});
}

void TstMelGenerator::longMelodiesKeepTheirEnd()
{
    TMel_Params melody;
    melody.fitToClef = false;
    melody.octaveShift = -1;
    TMel_Bar bar = TMel_Bar::fromRhythm(QStringLiteral("QQQQQQQQQQ"));
    const QList<int> degrees = {1, 2, 3, 4, 5, 6, 7, 3, 2, 1};
    for (qsizetype i = 0; i < bar.size(); ++i)
        bar[i].degree = TMel_ScaDeg(degrees[i], 0, 5);
    melody.bars = {bar};
    TMidiPlayList out;
    QList<int> degreesOut;
    TMel_Generator::appendMelodyNotes(melody, out, 5, &degreesOut);
    QCOMPARE(degreesOut, (QList<int>{1, 2, 3, 4, 1}));
    QStringList played;
    for (const TMidiPlayNote &note : std::as_const(out))
        played << note.pitch().toString();
    // Moved an octave down as asked.
    QCOMPARE(played, (QStringList{"C4", "D4", "E4", "F4", "C4"}));
}

void TstMelGenerator::melodyForGivenRhythm()
{
    // Two bars of crotchets and a minim ending on a rest: the last sounding note is the tonic.
    const QList<TMel_Bar> rhythm = {TMel_Bar::fromRhythm(QStringLiteral("CCCC")),
                                    TMel_Bar::fromRhythm(QStringLiteral("CCm"))};
    for (unsigned seed = 1; seed <= 50; ++seed) {
        TRandom::seed(seed);
        TMel_Params melody;
        melody.key = TKey(TTonalityNS::tonMajor, TKeySignature(2, true));
        const QString error = TMel_Generator::generateMelodyForRhythm(melody, TTimeSigNS::ts44, 2, rhythm);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(melody.noteSetNum, 35);
        QCOMPARE(melody.maxInterval, int(TIntervalNameNS::intPer5));
        QVERIFY(melody.allowRests);
        QCOMPARE(melody.bars.size(), 2);
        QCOMPARE(melody.bars.at(1).size(), 3);
        QVERIFY(melody.bars.at(1).at(2).isRest());
        QCOMPARE(melody.bars.at(1).at(1).degree.scaleDegree, 1);
        for (const TMel_Bar &bar : std::as_const(melody.bars)) {
            for (const TMel_Note &note : bar)
                QVERIFY(note.isRest() || note.hasDegree());
        }
    }
}

void TstMelGenerator::randomDegrees()
{
    TMel_Params melody = params(2, TTimeSigNS::ts44, false, 1, 35);
    QCOMPARE(TMel_Generator::generateRandomDegrees(melody, {}),
             QStringLiteral("melody.generateRandomDegrees: No scale degrees to choose from."));
    TRandom::seed(3);
    QVERIFY(TMel_Generator::generateRandomDegrees(melody, {2, 6}).isEmpty());
    QCOMPARE(melody.bars.size(), 2);
    for (const TMel_Bar &bar : std::as_const(melody.bars)) {
        for (const TMel_Note &note : bar) {
            QVERIFY(note.degree.scaleDegree == 2 || note.degree.scaleDegree == 6);
            QCOMPARE(note.degree.octave, 5);
        }
    }
}

QTEST_GUILESS_MAIN(TstMelGenerator)
#include "tst_mel_generator.moc"
