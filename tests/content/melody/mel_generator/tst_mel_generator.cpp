/*
 * Runs the melody generator over many seeds and checks rules that must hold for any draw, then
 * tests its parts alone: rhythm, pickup, motion rules, last note and playback in the caller's key.
 * initTestCase loads the supplied tables first, since the tests look up note sets, rhythm
 * fragments and metres from them. A typical test seeds TRandom, fills a TMel_Params, generates
 * into it and reads the bars back. An empty error string means success. The lists reached through
 * instance() are shared by the tests, so a test that adds to one must take its entries out again.
 */
#include "packaged_time_signatures.h"

#include "content/melody/mel_generator.h"
#include "content/melody/mel_motion_rules.h"
#include "content/melody/mel_note_set_list.h"
#include "content/melody/mel_phrase.h"
#include "content/melody/mel_rhythm_frag_list.h"
#include "content/melody/melody_db.h"
#include "core/random/random.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QCryptographicHash>
#include <QtTest/QTest>

namespace {

// Semitones above the tonic of each degree: C major, and C harmonic minor with its raised
// seventh. Worked out here from the scales, not asked of the code under test.
int pitchOf(const TMel_ScaDeg &degree, int tonality)
{
    // Both tables count from C, so the result is a number of semitones: degree 7 in octave 4 gives
    // 4 * 12 + 11 = 59, one below the tonic of octave 5 at 60. The minor table has the raised
    // seventh built in, so the accidental of the degree is not added. A degree outside 1 to 7
    // would read outside the table, so rests must be left out by the caller.
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 11};
    return degree.octave * 12 + (tonality == 2 ? minor : major)[degree.scaleDegree - 1];
}

QString describe(const TMel_Params &params)
{
    // Text for failure messages. A note reads degree/octave:choice, such as 1/5:LN for a closing
    // tonic, with an r in front of a rest and a bar line between bars.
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

// An augmented second: degrees 6 and 7 of the harmonic minor next to each other, three
// semitones apart (the raised leading note against the sixth).
bool augmentedSecond(const TMel_ScaDeg &a, const TMel_ScaDeg &b)
{
    const bool sixAndSeven = (a.scaleDegree == 6 && b.scaleDegree == 7) || (a.scaleDegree == 7 && b.scaleDegree == 6);
    // The distance is needed as well as the degrees: 6 and 7 of octave 4 are 56 and 59, three
    // apart, but 7 of octave 4 and 6 of octave 5 are 59 and 68, which is no augmented second.
    return sixAndSeven && std::abs(pitchOf(a, 2) - pitchOf(b, 2)) == 3;
}

// Everything a generated melody holds: each note's length, degree and how it was chosen,
// then the pitches it plays in its key.
QByteArray fingerprint(const TMel_Params &melody, const QString &error)
{
    // The recorded digests are taken over this text, so any change to its layout, even a space,
    // changes them all although the melodies are the same.
    QByteArray text = error.toUtf8();
    for (const TMel_Bar &bar : melody.bars) {
        text += '|';
        for (const TMel_Note &note : bar)
            text += QStringLiteral(" %1%2:%3%4/%5:%6")
                        .arg(note.isRest() ? QStringLiteral("r") : QString())
                        .arg(note.duration.ticks())
                        .arg(note.degree.scaleDegree)
                        .arg(note.degree.accidental)
                        .arg(note.degree.octave)
                        .arg(note.choice)
                        .toUtf8();
    }
    if (error.isEmpty()) {
        // The played pitches are added only for a melody that was made. They are taken from a
        // copy, because the caller's melody is const, and the 0 asks for all notes without a
        // limit.
        TMidiPlayList out;
        TMel_Params copy = melody;
        TMel_Generator::appendMelodyNotes(copy, out, 0);
        for (const TMidiPlayNote &note : std::as_const(out))
            text += QByteArray(' ' + note.pitch().toString().toUtf8());
    }
    return text;
}

const char *metreName(int timeSig)
{
    // The default answers 6/8 for any other value, so a metre added to the tables of the tests
    // needs its own case here, or its rows would carry a wrong name.
    switch (timeSig) {
    case TTimeSigNS::ts24:
        return "2/4";
    case TTimeSigNS::ts34:
        return "3/4";
    case TTimeSigNS::ts44:
        return "4/4";
    default:
        return "6/8";
    }
}

// The columns of a table whose rows each ask for one kind of melody.
void addMelodyRequestColumns()
{
    // The columns must stay in this order, since the rows stream their values by position.
    // seededMelodiesStayTheSame_data adds its digest after these six.
    QTest::addColumn<int>("numBars");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("anacrusis");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("noteSet");
    QTest::addColumn<int>("rhythmLevel");
}

} // namespace

class TstMelGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void melodiesKeepTheRules_data();
    void melodiesKeepTheRules();
    void seededMelodiesStayTheSame_data();
    void seededMelodiesStayTheSame();
    void pickupsKeepMinorRulesAndNoteSet_data();
    void pickupsKeepMinorRulesAndNoteSet();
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
    void randomDegreesFailures_data();
    void randomDegreesFailures();

private:
    TMel_Params params(int numBars, int timeSig, bool anacrusis, int tonality, int noteSet) const;

    // The supplied tables; the metres are read with them.
    TPackagedTimeSignatures mSupplied;
};

// The request most tests start from: at most a perfect fifth between notes and rhythm level 2,
// which callers overwrite where they need something else. Tonality 2 gets three flats, C minor,
// and others get no accidentals, so pitchOf can measure the notes with its C tables.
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
    addMelodyRequestColumns();
    // Two rows for each mix of 4 lengths, 2 metres, pickup or not and 2 tonalities make 64. The
    // level of the wide rows is 1 + numBars % 3, so 1 and 4 bars use level 2, and 2 and 8 bars use
    // level 3.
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
        // Seeding inside the loop makes each melody depend on its own seed alone, so the seed in a
        // failure message is enough to make it again.
        TRandom::seed(seed);
        TMel_Params melody = params(numBars, timeSig, anacrusis, tonality, noteSet);
        melody.rhythmLevel = rhythmLevel;
        const QString error = TMel_Generator::generateMelody(melody);
        const QString where = QStringLiteral("seed %1: %2").arg(seed).arg(describe(melody));
        QVERIFY2(error.isEmpty(), qPrintable(error + QLatin1Char(' ') + where));

        // A one-bar melody has no room for a pickup.
        const bool pickup = anacrusis && numBars > 1;
        // With a pickup there is one bar more than asked for: 4 bars of 4/4 with a crotchet pickup
        // are 256 ticks, three bars of 1024 and a last bar of 768, which together make four whole
        // bars.
        QCOMPARE(melody.bars.size(), numBars + (pickup ? 1 : 0));
        // The first and last bars are short when there is a pickup, so the loop starts at 1 and
        // stops one early; without one it covers all the bars.
        for (qsizetype bar = pickup ? 1 : 0; bar < melody.bars.size() - (pickup ? 1 : 0); ++bar)
            QVERIFY2(melody.bars.at(bar).ticks() == barTicks, qPrintable(where));
        if (pickup) {
            QCOMPARE(melody.anacrusisTicks, melody.bars.first().ticks());
            QVERIFY2(melody.bars.first().ticks() + melody.bars.last().ticks() == barTicks, qPrintable(where));
        } else {
            QCOMPARE(melody.anacrusisTicks, 0);
        }

        // These point into the notes of melody.bars and are kept from bar to bar, so a leap over a
        // bar line is measured too. The loop goes through std::as_const because a detach could
        // leave them pointing at old data.
        const TMel_Note *previous = nullptr;
        const TMel_Note *last = nullptr;
        for (const TMel_Bar &bar : std::as_const(melody.bars)) {
            for (const TMel_Note &note : bar) {
                // A rest does not reset previous, so the notes on either side of it must also lie
                // within the fifth.
                if (note.isRest())
                    continue;
                QVERIFY2(note.degree.scaleDegree >= 1 && note.degree.scaleDegree <= 7, qPrintable(where));
                // Notes the generator chooses (not the pickup) stay within the largest interval
                // of the one before; notes chosen by their motion come from the note set.
                if (!note.choice.isEmpty()) {
                    // LN has two characters and a code may end in 0; neither is held to the note
                    // set here.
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
        // A melody made of rests alone would leave last null and fail here, before it is read
        // below.
        QVERIFY(last);
        QVERIFY2(last->degree.scaleDegree == 1 && last->choice == QLatin1String("LN"), qPrintable(where));
    }
}

void TstMelGenerator::seededMelodiesStayTheSame_data()
{
    addMelodyRequestColumns();
    QTest::addColumn<QByteArray>("digest");
    // Recorded from the generator before pickups were held to the minor-key rules and the
    // note set: melodies without a pickup, and major ones whose note set holds every pickup
    // of the tables, come out note for note as they did (with the supplied melody material).
    const QHash<QString, QByteArray> recorded = {
        {QStringLiteral("1 bars, 2/4, major, set 1, level 1"), "123f80d5481a24ef154935bc12866c8b67cadeb9"},
        {QStringLiteral("1 bars, 2/4, minor, set 13, level 2"), "a586946a62cadefb026614139e9f1445d5c8eee2"},
        {QStringLiteral("1 bars, 3/4, major, set 4, level 3"), "6d86d18fa037a12dc6c08b2402d60a0c779af143"},
        {QStringLiteral("1 bars, 3/4, minor, set 16, level 1"), "2bdd5b6514e25d063bd0cf3c8ac67c3f130d6f18"},
        {QStringLiteral("1 bars, 4/4, major, set 1, level 2"), "b9c5c47c67c620f2a1454a25d681a42ef5665f19"},
        {QStringLiteral("1 bars, 4/4, minor, set 13, level 3"), "a33e567eabcc11e19bfb628bdbf769102291387c"},
        {QStringLiteral("1 bars, 6/8, major, set 4, level 1"), "91254d598fc7092721391406bb5bb187b442b328"},
        {QStringLiteral("1 bars, 6/8, minor, set 16, level 2"), "268e9f058553410423659cf68007883ca803fb42"},
        {QStringLiteral("2 bars, 2/4, major, set 1, level 3"), "7288ee5e18534860b82ff164f06f2d204c2f25ee"},
        {QStringLiteral("2 bars, 2/4, minor, set 13, level 1"), "d49b5686aeb210e2d3c1407a8979c959eb670a55"},
        {QStringLiteral("2 bars, 2/4, pickup, major, set 35, level 2"), "5e0505a7dd9cf7d65110787921ff837ffa41c3fa"},
        {QStringLiteral("2 bars, 3/4, major, set 4, level 2"), "8562916cce24121f83fb99eb6472f0d91dd28dad"},
        {QStringLiteral("2 bars, 3/4, minor, set 16, level 3"), "103ecd7c697c64d35c9703ce91512bd614eed5df"},
        {QStringLiteral("2 bars, 3/4, pickup, major, set 35, level 1"), "baf6f113710a732ab00f7c1c423518eb073cf79e"},
        {QStringLiteral("2 bars, 4/4, major, set 1, level 1"), "c66056bc94d688df18b23db2240c1b6d6c7f066a"},
        {QStringLiteral("2 bars, 4/4, minor, set 13, level 2"), "1a7541988ce273597eef6ec9bf3ea62958d68ab0"},
        {QStringLiteral("2 bars, 4/4, pickup, major, set 35, level 3"), "99b756c0b2ed91700f9e7143166a0b959566bdd1"},
        {QStringLiteral("2 bars, 6/8, major, set 4, level 3"), "6a2dea0e6095899e49badc35f46590c2803548c6"},
        {QStringLiteral("2 bars, 6/8, minor, set 16, level 1"), "4ec5be902f69765e8e32a51e8462ca8e7dbc4284"},
        {QStringLiteral("2 bars, 6/8, pickup, major, set 35, level 2"), "d8d5ff67f16d8198a996ebe59ecd3b9db051c284"},
        {QStringLiteral("4 bars, 2/4, major, set 1, level 2"), "6ea6d28699b8b8cbc44077cd4d763256e5217a01"},
        {QStringLiteral("4 bars, 2/4, minor, set 13, level 3"), "208a35bc4dc42107eef8b25743527edee0eae1ae"},
        {QStringLiteral("4 bars, 2/4, pickup, major, set 35, level 1"), "22482f91220150a4d31d3df2ee400b475f00cd73"},
        {QStringLiteral("4 bars, 3/4, major, set 4, level 1"), "fc0f0b5aec752fa90ba53b035eab4df4403042f5"},
        {QStringLiteral("4 bars, 3/4, minor, set 16, level 2"), "a6673d1d3c7c56821ba4f15e5259b7dce27573ce"},
        {QStringLiteral("4 bars, 3/4, pickup, major, set 35, level 3"), "fd2343e41cf9417e5b37ffd47ca920a620e69942"},
        {QStringLiteral("4 bars, 4/4, major, set 1, level 3"), "7cb7f9557b1a2e73e9dfcaf56fe7948773523607"},
        {QStringLiteral("4 bars, 4/4, minor, set 13, level 1"), "708061835ca48e0ed245b39a1ebde7fcbc56d824"},
        {QStringLiteral("4 bars, 4/4, pickup, major, set 35, level 2"), "b6ee68f4f5080f678e029ba9c9be7e788a82706c"},
        {QStringLiteral("4 bars, 6/8, major, set 4, level 2"), "712c23c4d9b1a19c0e6330cece6a6f92e2bb49b2"},
        {QStringLiteral("4 bars, 6/8, minor, set 16, level 3"), "2f28d15f10b9306243cf751b4ef94d04ddc52b0e"},
        {QStringLiteral("4 bars, 6/8, pickup, major, set 35, level 1"), "500d6503410a742e73feeb3bebffaa1722556ee0"},
        {QStringLiteral("8 bars, 2/4, major, set 1, level 1"), "33d574b5d5bc913eb88023be8c2a35f0af85fa5c"},
        {QStringLiteral("8 bars, 2/4, minor, set 13, level 2"), "8f126e91a33211aee741601af167b95f40631820"},
        {QStringLiteral("8 bars, 2/4, pickup, major, set 35, level 3"), "2244c9d2d78a85fa50c7278e4c014479a6d65212"},
        {QStringLiteral("8 bars, 3/4, major, set 4, level 3"), "676174e3959a2f3543eb28fe710826ef2300505f"},
        {QStringLiteral("8 bars, 3/4, minor, set 16, level 1"), "299be2dd3dd26ea9b922df3485fbd762fc7366eb"},
        {QStringLiteral("8 bars, 3/4, pickup, major, set 35, level 2"), "9a90fa46b2d1c9cb8a88e73ed9b328b38c5c2632"},
        {QStringLiteral("8 bars, 4/4, major, set 1, level 2"), "801d0622ceee07dd57d22d3f8a11de10c80287a4"},
        {QStringLiteral("8 bars, 4/4, minor, set 13, level 3"), "05cb561ee5a8f2cdb81c0c62812a1718a3c34a4b"},
        {QStringLiteral("8 bars, 4/4, pickup, major, set 35, level 1"), "be9d4a8543288539cb2bcbde9d93ccb316d88857"},
        {QStringLiteral("8 bars, 6/8, major, set 4, level 1"), "5b6d79238e3c537117535c5db0e6180ca8bc9a8c"},
        {QStringLiteral("8 bars, 6/8, minor, set 16, level 2"), "21036bc1fcf8c2798807a08850f9e517a257f2e2"},
        {QStringLiteral("8 bars, 6/8, pickup, major, set 35, level 3"), "4226c7fa35c55ce8075c430d63effbeaac14d294"},
    };
    const int metres[] = {TTimeSigNS::ts24, TTimeSigNS::ts34, TTimeSigNS::ts44, TTimeSigNS::ts68};
    // row picks the note set and level, so the order and number of the loops are part of the
    // recorded names. Row 0 is major with set 1 and level 1, row 1 minor with set 13 and level 2,
    // row 2 major in 3/4 with set 4 and level 3.
    int row = 0;
    for (int numBars : {1, 2, 4, 8}) {
        for (int timeSig : metres) {
            for (int tonality : {1, 2}) {
                const int sets[2][4] = {{1, 3, 4, 35}, {11, 13, 14, 16}};
                const int noteSet = sets[tonality - 1][row % 4];
                const int level = 1 + row % 3;
                const QString name = QStringLiteral("%1 bars, %2, %3, set %4, level %5")
                                         .arg(numBars)
                                         .arg(QLatin1String(metreName(timeSig)))
                                         .arg(tonality == 1 ? QStringLiteral("major") : QStringLiteral("minor"))
                                         .arg(noteSet)
                                         .arg(level);
                // A name missing from the table gives an empty digest, which no hash equals, so a
                // renamed or added row fails instead of passing unseen.
                QTest::newRow(qPrintable(name)) << numBars << timeSig << false << tonality << noteSet << level
                                                << recorded.value(name);
                ++row;
            }
            // A single bar has no room for a pickup. row is read but not raised here, so the level
            // is the one the next row will use: for 2 bars in 2/4 row is 10, which gives 1 + 10 %
            // 3 = 2.
            if (numBars > 1) {
                const QString name = QStringLiteral("%1 bars, %2, pickup, major, set 35, level %3")
                                         .arg(numBars)
                                         .arg(QLatin1String(metreName(timeSig)))
                                         .arg(1 + row % 3);
                QTest::newRow(qPrintable(name))
                    << numBars << timeSig << true << 1 << 35 << 1 + row % 3 << recorded.value(name);
            }
        }
    }
}

void TstMelGenerator::seededMelodiesStayTheSame()
{
    QFETCH(int, numBars);
    QFETCH(int, timeSig);
    QFETCH(bool, anacrusis);
    QFETCH(int, tonality);
    QFETCH(int, noteSet);
    QFETCH(int, rhythmLevel);
    QFETCH(QByteArray, digest);
    // One digest covers the 40 melodies of a row. It tells that something changed but not in which
    // seed, so compare the fingerprint lines themselves to find the first melody that differs.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        TMel_Params melody = params(numBars, timeSig, anacrusis, tonality, noteSet);
        melody.rhythmLevel = rhythmLevel;
        const QString error = TMel_Generator::generateMelody(melody);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QByteArray line = QByteArray::number(seed) + ':' + fingerprint(melody, error) + '\n';
        hash.addData(line);
    }
    QCOMPARE(hash.result().toHex(), digest);
}

void TstMelGenerator::pickupsKeepMinorRulesAndNoteSet_data()
{
    QTest::addColumn<int>("numBars");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<int>("noteSet");
    QTest::addColumn<int>("rhythmLevel");
    // Every supplied note set, in several keys; the three-note pickups come in 4/4 and 6/8.
    const int metres[] = {TTimeSigNS::ts24, TTimeSigNS::ts34, TTimeSigNS::ts44, TTimeSigNS::ts68};
    const QList<int> sets[2] = {{1, 2, 3, 4, 5, 6, 35}, {11, 12, 13, 14, 15, 16}};
    // Each key is a number of accidentals and a flag for sharps: C, G, E flat and B major, then A,
    // F sharp, C and B flat minor.
    const int keys[2][4][2] = {{{0, 1}, {1, 1}, {3, 0}, {5, 1}}, {{0, 1}, {3, 1}, {3, 0}, {5, 0}}};
    int row = 0;
    for (int tonality : {1, 2}) {
        for (int timeSig : metres) {
            for (int numBars : {2, 4, 8}) {
                for (int level : {1, 2, 3}) {
                    const int noteSet = sets[tonality - 1].at(row % sets[tonality - 1].size());
                    const auto &key = keys[tonality - 1][row % 4];
                    QTest::addRow("%s, %d %s, %s, %d bars, set %d, level %d", tonality == 1 ? "major" : "minor",
                                  key[0], key[1] ? "sharps" : "flats", metreName(timeSig), numBars, noteSet, level)
                        << numBars << timeSig << tonality << key[0] << bool(key[1]) << noteSet << level;
                    ++row;
                }
            }
        }
    }
}

void TstMelGenerator::pickupsKeepMinorRulesAndNoteSet()
{
    QFETCH(int, numBars);
    QFETCH(int, timeSig);
    QFETCH(int, tonality);
    QFETCH(int, accidentals);
    QFETCH(bool, sharps);
    QFETCH(int, noteSet);
    QFETCH(int, rhythmLevel);
    const TMel_NoteSet *set = TMel_NoteSetList::instance().find(noteSet);
    QVERIFY(set);
    // Every supplied set holds degrees 1 to 3 around the tonic, so each pickup table offers
    // a pattern inside it (1; 1 2 before 1; 1 2 1): no pickup note may lie outside the set.
    QVERIFY(set->hasDegree(1, 5) && set->hasDegree(2, 5) && set->hasDegree(3, 5));
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        TMel_Params melody = params(numBars, timeSig, true, tonality, noteSet);
        melody.key = TKey(TTonality(tonality), TKeySignature(accidentals, sharps));
        melody.rhythmLevel = rhythmLevel;
        const QString error = TMel_Generator::generateMelody(melody);
        const QString where = QStringLiteral("seed %1: %2").arg(seed).arg(describe(melody));
        QVERIFY2(error.isEmpty(), qPrintable(error + QLatin1Char(' ') + where));
        QList<TMel_ScaDeg> notes;
        for (const TMel_Note &note : melody.bars.first()) {
            QVERIFY2(!note.isRest(), qPrintable(where));
            QVERIFY2(set->hasDegree(note.degree.scaleDegree, note.degree.octave), qPrintable(where));
            notes << note.degree;
        }
        // The downbeat is added to the pickup notes so that the step over the bar line is tested
        // for an augmented second as well.
        notes << melody.bars.at(1).first().degree;
        // The tonality is part of the loop condition, so major rows skip the test: 6 to 7 is a
        // plain whole tone there. pitchOf measures in C minor whatever the key, which is enough
        // for a distance.
        for (qsizetype i = 1; tonality == 2 && i < notes.size(); ++i)
            QVERIFY2(!augmentedSecond(notes.at(i - 1), notes.at(i)), qPrintable(where));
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
    // These rows hold the three pickup notes themselves, without the downbeat, which is checked
    // apart below. {7, 4, 6, 4, 7, 4} is degrees 7, 6, 7 in octave 4.
    const QList<QList<int>> threeNotes = {{1, 5, 2, 5, 1, 5}, {1, 5, 7, 4, 1, 5}, {2, 5, 1, 5, 2, 5},
                                          {2, 5, 3, 5, 2, 5}, {3, 5, 2, 5, 3, 5}, {3, 5, 4, 5, 3, 5},
                                          {5, 5, 4, 5, 5, 5}, {5, 5, 6, 5, 5, 5}, {7, 4, 6, 4, 7, 4}};
    const TMel_NoteSet *set = TMel_NoteSetList::instance().find(noteSet);
    QSet<int> lengths;
    // The lengths are gathered over all the seeds and compared at the end, so a pickup length that
    // does not turn up fails the row just like one that should not occur.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        TMel_Params melody = params(2, timeSig, true, tonality, noteSet);
        melody.rhythmLevel = 2;
        QString error = TMel_Generator::generate_rhythm(melody);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // generate_rhythm and generate_anacrusis are called directly here, so the test sets the
        // note set, the largest interval and the working key itself before the second call. The 7
        // semitones are the perfect fifth that params asks for.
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
        // generate_anacrusis chooses the downbeat too, though it belongs to the next bar.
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
            // The stream operator appends the downbeat to notes itself, giving six numbers: a
            // pickup of 1 and 7 before a tonic becomes {1, 5, 7, 4, 1, 5}.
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
    // This row lacks an interval too: the error shows that the note set is checked before the
    // interval.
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
    // Three bars pass the rhythm step and are refused when notes are chosen, with the same message
    // as no bars at all. The rule tests above generate 1, 2, 4 and 8 bars.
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
    // The whole message is compared, so a change to its wording must be made in the rows as well.
    QCOMPARE(TMel_Generator::generateMelody(melody), error);
}

void TstMelGenerator::impossibleRhythmEnds_data()
{
    QTest::addColumn<int>("rhythmLevel");
    QTest::addColumn<bool>("allowRests");
    QTest::addColumn<bool>("allowTriplets");
    QTest::addColumn<QString>("error");
    // A rest or triplet that the fragments of a level cannot supply must end in an error; a
    // generator that kept drawing would hang this test instead of failing it. The message names
    // what was asked for.
    QTest::newRow("rests at level 1") << 1 << true << false
                                      << "melody.generate_rhythm: No rhythm with a rest found for rhythm level 1 in "
                                         "time signature 4/4.";
    QTest::newRow("rests and triplets at level 2")
        << 2 << true << true
        << "melody.generate_rhythm: No rhythm with a rest and a quaver triplet found for rhythm level 2 in time "
           "signature 4/4.";
    // Level 3 can supply both, so the search succeeds, which shows that the errors above come from
    // the fragments and not from the two flags.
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
            // Allowing rests and triplets means that the rhythm must contain both, not just that
            // it may.
            QVERIFY(melody.hasRest());
            QVERIFY(melody.hasTripletQuaver());
        }
    }
}

void TstMelGenerator::fragmentsWithoutLengthAreNeverDrawn()
{
    // This is the shared list that later tests draw from as well. The added fragments have level
    // 8, where no supplied regular fragment exists for 4/4, so the draw depends on them alone.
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
    // The new fragments are pushed at the end, so cutting the list back to this size removes them
    // and nothing else.
    const size_t supplied = list.size();
    // Neither an empty rhythm nor xyz gives any ticks. Drawing such a fragment would not bring a
    // bar nearer to its end, so the generator must act as if they were not there.
    addFragment(9001, TMel_RhythmFrag::Regular, QString());
    addFragment(9002, TMel_RhythmFrag::Regular, QStringLiteral("xyz"));
    // The closing fragment is playable, a whole bar of 1024, so it is the lack of regular ones
    // that makes the request fail.
    addFragment(9003, TMel_RhythmFrag::RegularEnd, QStringLiteral("W"));

    TMel_Params melody = params(2, TTimeSigNS::ts44, false, 1, 35);
    melody.rhythmLevel = 8;
    const QString error = TMel_Generator::generateMelody(melody);
    // MM is 512 + 512 = 1024 ticks, one bar of 4/4, and is now the one regular fragment of this
    // level with a length, so the melody can be made although the two without length are still in
    // the list.
    addFragment(9004, TMel_RhythmFrag::Regular, QStringLiteral("MM"));
    TMel_Params playable = params(4, TTimeSigNS::ts44, false, 1, 35);
    playable.rhythmLevel = 8;
    const QString playableError = TMel_Generator::generateMelody(playable);
    // This must come before the first QCOMPARE. A failing check returns from the test at once, and
    // the added fragments would stay behind for the tests that follow.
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
    // 4 up to 7 is 6 semitones, from 65 to 71, and so within the limit of 7. It is refused for its
    // direction: the next row goes 6 semitones down, to 59, and is allowed.
    QTest::newRow("major 4 to 7 up") << 1 << QList<int>{4, 5, 7, 5} << 7 << false;
    QTest::newRow("major 4 to 7 down") << 1 << QList<int>{4, 5, 7, 4} << 7 << true;
    // The limit is raised to 12 so that the fall of 11 semitones is not refused for its size.
    // Major turns it down all the same, while the minor row below with these numbers is allowed.
    QTest::newRow("major 7 to 1 down") << 1 << QList<int>{7, 5, 1, 5} << 12 << false;
    QTest::newRow("major 7 to 1 up") << 1 << QList<int>{7, 4, 1, 5} << 7 << true;
    QTest::newRow("major 7 to 3") << 1 << QList<int>{7, 4, 3, 5} << 7 << false;
    QTest::newRow("beyond the largest interval") << 1 << QList<int>{1, 5, 6, 5} << 7 << false;
    // With three notes the leap already made limits the next one. After a fifth up from 1 to 5,
    // going on to 6 is refused and turning back to 4 is allowed.
    QTest::newRow("fifth up then step up") << 1 << QList<int>{1, 5, 5, 5, 6, 5} << 7 << false;
    QTest::newRow("fifth up then step down") << 1 << QList<int>{1, 5, 5, 5, 4, 5} << 7 << true;
    QTest::newRow("fifth up then fourth down") << 1 << QList<int>{1, 5, 5, 5, 1, 5} << 7 << false;
    QTest::newRow("third then third up") << 1 << QList<int>{1, 5, 3, 5, 5, 5} << 7 << true;
    QTest::newRow("fourth then fourth up") << 1 << QList<int>{2, 5, 5, 5, 1, 6} << 7 << false;
    QTest::newRow("third then fifth down") << 1 << QList<int>{3, 6, 1, 6, 4, 5} << 7 << false;
    // 7 up to 4 spans 6 semitones and has to resolve: 5 above is refused, 3 below is allowed. In
    // minor the leap itself is refused, as a later row shows.
    QTest::newRow("7 up to 4 must fall") << 1 << QList<int>{7, 4, 4, 5, 5, 5} << 7 << false;
    QTest::newRow("7 up to 4 falls a step") << 1 << QList<int>{7, 4, 4, 5, 3, 5} << 7 << true;
    // In minor 6 and 7 are three semitones apart, 8 and 11 above the tonic, so the step is refused
    // in both directions although it is well within the limit.
    QTest::newRow("minor 6 to 7 up") << 2 << QList<int>{6, 4, 7, 4} << 7 << false;
    QTest::newRow("minor 7 to 6 down") << 2 << QList<int>{7, 4, 6, 4} << 7 << false;
    QTest::newRow("minor 2 to 6 down") << 2 << QList<int>{2, 5, 6, 4} << 7 << false;
    QTest::newRow("minor 7 to 4 up") << 2 << QList<int>{7, 4, 4, 5} << 7 << false;
    QTest::newRow("minor 7 to 1 down") << 2 << QList<int>{7, 5, 1, 5} << 12 << true;
    QTest::newRow("minor 2 up to 6 must fall") << 2 << QList<int>{2, 5, 6, 5, 4, 5} << 7 << false;
    QTest::newRow("minor 2 up to 6 falls a step") << 2 << QList<int>{2, 5, 6, 5, 5, 5} << 7 << true;
    // The leap that major refuses from 4 up to 7 passes in tonality 6, so that direction rule does
    // not apply there.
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
    // The interval and its size in semitones are two separate fields and must agree. A row with 12
    // uses the octave, the others, with 7, the perfect fifth.
    melody.maxInterval = maxSemitones == 12 ? TIntervalNameNS::intPer8 : TIntervalNameNS::intPer5;
    melody.maxIntervalSemitones = maxSemitones;
    QList<TMel_ScaDeg> degrees;
    for (qsizetype i = 0; i < notes.size(); i += 2)
        degrees.append(TMel_ScaDeg(notes[i], tonality == 2 && notes[i] == 7 ? 1 : 0, notes[i + 1]));
    // Two notes mean that no earlier note exists, passed on as a null pointer. Otherwise the
    // pointer goes into degrees, which must not be changed before the call.
    const TMel_ScaDeg *w = degrees.size() == 3 ? &degrees[0] : nullptr;
    QCOMPARE(TMel_MotionRules::allows(melody, w, degrees.at(degrees.size() - 2), degrees.last()), allowed);
}

void TstMelGenerator::lastNoteRule_data()
{
    QTest::addColumn<int>("noteSet");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("expectedOctave");
    // In these first rows the nearest tonic wins: 3 is four semitones above the tonic, 6 is three
    // below the next one, and 7 is one below.
    QTest::newRow("3 falls to the tonic below") << 35 << 3 << 5 << 5;
    QTest::newRow("6 rises to the tonic above") << 35 << 6 << 5 << 6;
    QTest::newRow("7 below rises") << 35 << 7 << 4 << 5;
    QTest::newRow("6 below without a low tonic") << 35 << 6 << 4 << 5;
    QTest::newRow("6 without a high tonic falls") << 3 << 6 << 5 << 5;
    QTest::newRow("high 5 without either tonic") << 35 << 5 << 6 << 6;
    // No tonic of set 1 lies next to this note, so the tonic of octave 5 is the fallback. The row
    // below, without a note before, gets the same one.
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
    // Degree 0 marks the row without an earlier note: lastNote then gets a null pointer instead of
    // previous.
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
    // Octaves of a degree count from the tonic, not from C: in D major degree 1 of octave 5 is D5,
    // and degree 7 of the same octave is C#6.
    QTest::newRow("D major") << 1 << 2 << true << QList<int>{1, 3, 5, 7} << QStringList{"D5", "F#5", "A5", "C#6"};
    QTest::newRow("B flat major") << 1 << 2 << false << QList<int>{1, 4, 7} << QStringList{"Bb5", "Eb6", "A6"};
    QTest::newRow("C major") << 1 << 0 << true << QList<int>{2, 6} << QStringList{"D5", "A5"};
    QTest::newRow("A minor") << 2 << 0 << true << QList<int>{1, 3, 7} << QStringList{"A5", "C6", "G#6"};
    // The spelling matters too: the raised seventh is E#6 and not F6, which would sound the same.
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
    // The working key has C as its tonic, while the expected pitches belong to key: reading the
    // wrong one would turn D5 into C5 in the first row.
    melody.key = TKey(TTonality(tonality), TKeySignature(accidentals, sharps));
    melody.workingKey = TKey(TTonality(tonality), TKeySignature(tonality == 2 ? 3 : 0, tonality != 2));
    melody.fitToClef = false;
    // One crotchet for each degree and a crotchet rest at the end; for the four degrees of D major
    // the string is CCCCc. The rest must come out as an entry of the play list with degree 0.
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
    // The ten quavers are cut to five notes by the limit below. The first four stay and the fifth
    // place goes to the last note, so degrees 5, 6, 7, 3 and 2 are dropped and the melody still
    // ends on 1.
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
        // Only the key is set. The call itself fills in the note set, the largest interval and the
        // permission for rests, which the checks below read back.
        melody.key = TKey(TTonalityNS::tonMajor, TKeySignature(2, true));
        const QString error = TMel_Generator::generateMelodyForRhythm(melody, TTimeSigNS::ts44, 2, rhythm);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(melody.noteSetNum, 35);
        QCOMPARE(melody.maxInterval, int(TIntervalNameNS::intPer5));
        QVERIFY(melody.allowRests);
        QCOMPARE(melody.bars.size(), 2);
        QCOMPARE(melody.bars.at(1).size(), 3);
        QVERIFY(melody.bars.at(1).at(2).isRest());
        // The tonic goes to the second note, since the third is a rest; the closing rule looks
        // past rests.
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
            // The notes come from the two given degrees and nothing else, the last one included:
            // there is no closing tonic here.
            QVERIFY(note.degree.scaleDegree == 2 || note.degree.scaleDegree == 6);
            QCOMPARE(note.degree.octave, 5);
        }
    }
}

void TstMelGenerator::randomDegreesFailures_data()
{
    QTest::addColumn<int>("numBars");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<QString>("error");

    const QString noBars = QStringLiteral("melody.generate_notes: No bars in melody.");
    QTest::newRow("three bars") << 3 << int(TTimeSigNS::ts44) << noBars;
    QTest::newRow("no bars") << 0 << int(TTimeSigNS::ts44) << noBars;
    QTest::newRow("rhythm error passed on")
        << 2 << int(TTimeSigNS::tsNone) << QStringLiteral("melody.generate_rhythm: Time signature not set.");
    QTest::newRow("four bars") << 4 << int(TTimeSigNS::ts44) << QString();
}

// A melody without sounding notes is not reported as made: a bar count the rhythm cannot
// make and a rhythm that fails both give their error, and bars left from an earlier
// melody do not stand in for the new one.
void TstMelGenerator::randomDegreesFailures()
{
    QFETCH(int, numBars);
    QFETCH(int, timeSig);
    QFETCH(QString, error);
    TMel_Params melody = params(2, TTimeSigNS::ts44, false, 1, 35);
    TRandom::seed(5);
    // A good melody of two bars is made first, so that old bars are present when the second
    // request comes and a failure that took them for new ones would be noticed.
    QVERIFY(TMel_Generator::generateRandomDegrees(melody, {1, 3}).isEmpty());
    QVERIFY(!melody.bars.isEmpty());
    melody.numBars = numBars;
    melody.timeSig = timeSig;
    QCOMPARE(TMel_Generator::generateRandomDegrees(melody, {1, 3}), error);
    if (error.isEmpty())
        QCOMPARE(melody.bars.size(), numBars);
}

// No test needs a window, so a plain core application is started. The moc include below is needed
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstMelGenerator)
#include "tst_mel_generator.moc"
