/*
 * Tests the key arithmetic of TModulation and the MIDI examples stored for each modulation.
 * initTestCase() opens a database with two extra example files, and later slots read files from it
 * through load(). The helpers at the top write a small MIDI file byte by byte and reduce play
 * lists and MIDI events to plain note numbers, so results can be compared as lists of integers.
 * Slots with a _data twin run once for each row of its table.
 */
#include "content/theory_reference/modulation.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// Encodes a MIDI variable-length quantity: seven bits to a byte, high bits first, with the top bit
// set on every byte but the last. The loop starts at the low end and prepends. For 480 the low
// seven bits give 0x60, then 480 >> 7 = 3 gives 0x83, so the result is 83 60. Zero still yields
// one byte.
QByteArray variableLength(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char((value & 0x7F) | 0x80));
    return bytes;
}

QByteArray trackChunk(const QByteArray &body)
{
    // The end-of-track event is added before the size is taken, because the chunk length covers
    // it. The length is four bytes, high byte first, so an empty body gives 00 00 00 04.
    const QByteArray events = body + QByteArray::fromHex("00FF2F00");
    QByteArray chunk("MTrk");
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.append(char((events.size() >> shift) & 0xFF));
    return chunk + events;
}

// A format 1 file: a conductor track, then one track of quarter notes per list.
QByteArray twoPartFile(const QList<int> &upper, const QList<int> &lower)
{
    // The header states format 1, three tracks and 0x01E0 = 480 ticks to a quarter note. The track
    // count is fixed, so it fits only the conductor track and exactly two note lists.
    QByteArray file = QByteArray::fromHex("4D546864000000060001000301E0");
    file += trackChunk(QByteArray::fromHex("00FF58040402180800FF510307A120"));
    int channel = 0;
    for (const QList<int> &notes : {upper, lower}) {
        QByteArray body;
        for (const int note : notes) {
            // A note starts as soon as the one before it ends (delta 0) and is released 480 ticks
            // later. The upper list goes to channel 0, the lower to channel 1.
            body += variableLength(0) + char(0x90 | channel) + char(note) + char(80);
            body += variableLength(480) + char(0x80 | channel) + char(note) + char(0);
        }
        file += trackChunk(body);
        ++channel;
    }
    return file;
}

QList<int> numbers(const TMidiPlayList &list)
{
    QList<int> notes;
    for (const TMidiPlayNote &note : list) {
        if (note.isNote())
            notes.append(note.noteNum);
    }
    return notes;
}

QList<int> smfNotes(const TSMF &smf)
{
    QList<int> notes;
    for (const TSMF::Event &event : smf.events()) {
        // The note number is the second byte of the packed message, hence the shift by 8 below.
        if (event.type == TSMF::NoteOn)
            notes.append(int((event.message >> 8) & 0x7F));
    }
    return notes;
}

} // namespace

class TstModulation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nineModulations();
    void startKeys();
    void targetKeys_data();
    void targetKeys();
    void targetsStayWithinSevenAccidentals();
    void loadErrors();
    void playListsInTheStartKey_data();
    void playListsInTheStartKey();
    void examplesReachTheirTargets();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstModulation::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // Both rows belong to modulation id 2, which is the modulation at index 0. Number 30 is two
    // bytes that form no MIDI file; number 31 is a well-formed file in C major. They lie beyond
    // the supplied numbers 1 to 24.
    mDatabase = mDatabases.open({QStringLiteral("INSERT INTO C_MODULATION_MIDI VALUES (2, 30, x'0102')"),
                                 QStringLiteral("INSERT INTO C_MODULATION_MIDI VALUES (2, 31, x'%1')")
                                     .arg(QString::fromLatin1(twoPartFile({72, 76, 79}, {48, 43}).toHex()))});
    QVERIFY(mDatabase.isOpen());
}

void TstModulation::nineModulations()
{
    const QList<TModulation> &modulations = TModulation::modulationNames();
    QCOMPARE(modulations.size(), TModulation::count);
    QSet<int> ids;
    // The index has to equal the position, while the database ids follow an order of their own
    // (index 0 has id 2). The set only shows that none of 1 to 9 is missing.
    for (int i = 0; i < modulations.size(); ++i) {
        QCOMPARE(modulations.at(i).index, i);
        ids.insert(modulations.at(i).modulationId);
    }
    QCOMPARE(ids, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(QString::fromLatin1(modulations.at(8).name),
             QStringLiteral("Minor Tonic to Relative Major of the Dominant"));
    QCOMPARE(modulations.at(8).highestStartKey, 6);
    // Compares addresses, not contents: a second call must return the same list, so references
    // into it stay usable.
    QCOMPARE(&TModulation::modulationNames(), &modulations);
}

void TstModulation::startKeys()
{
    const TModulation &major = TModulation::modulationNames().at(0);
    // A start key is a signed count of accidentals, negative for flats: -3 is E flat major here,
    // while 3 in a modulation that starts in minor is F sharp minor.
    QCOMPARE(major.startKey(-3), TKey(TTonalityNS::tonMajor, 3, false));
    const TKey cMajor = major.startKey(0);
    QCOMPARE(cMajor.keySignature.accidentals, 0);
    QVERIFY(cMajor.keySignature.sharps);
    const TKey fSharpMinor = TModulation::modulationNames().at(4).startKey(3);
    QCOMPARE(fSharpMinor.keyTonality, TTonalityNS::tonHarmonicMinor);
    QCOMPARE(fSharpMinor.tonicNoteName(), TNoteNameNS::nnFsh);
}

void TstModulation::targetKeys_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("startSignature");
    QTest::addColumn<int>("tonic");
    QTest::addColumn<bool>("major");

    QTest::newRow("0 from C: F major") << 0 << 0 << int(TNoteNameNS::nnF) << true;
    QTest::newRow("1 from E flat: B flat major") << 1 << -3 << int(TNoteNameNS::nnBfl) << true;
    QTest::newRow("2 from C: A minor") << 2 << 0 << int(TNoteNameNS::nnA) << false;
    QTest::newRow("3 from D: E minor") << 3 << 2 << int(TNoteNameNS::nnE) << false;
    QTest::newRow("4 from A minor: E minor") << 4 << 0 << int(TNoteNameNS::nnE) << false;
    QTest::newRow("5 from A minor: D minor") << 5 << 0 << int(TNoteNameNS::nnD) << false;
    QTest::newRow("6 from A minor: A major") << 6 << 0 << int(TNoteNameNS::nnA) << true;
    QTest::newRow("7 from A minor: C major") << 7 << 0 << int(TNoteNameNS::nnC) << true;
    QTest::newRow("8 from A minor: G major") << 8 << 0 << int(TNoteNameNS::nnG) << true;
    // Six sharps is the highest start key for index 8 and leads to seven sharps, the last target
    // that still has a key signature.
    QTest::newRow("8 from D sharp minor: C sharp major") << 8 << 6 << int(TNoteNameNS::nnCsh) << true;
}

void TstModulation::targetKeys()
{
    QFETCH(int, index);
    QFETCH(int, startSignature);
    QFETCH(int, tonic);
    QFETCH(bool, major);

    const TModulation &modulation = TModulation::modulationNames().at(index);
    const TKey target = modulation.targetKey(modulation.startKey(startSignature));
    QCOMPARE(int(target.tonicNoteName()), tonic);
    QCOMPARE(target.keyTonality, major ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor);
}

// A target beyond seven accidentals has no key signature: no start key allowed may lead there.
void TstModulation::targetsStayWithinSevenAccidentals()
{
    for (const TModulation &modulation : TModulation::modulationNames()) {
        for (int signature = modulation.lowestStartKey; signature <= modulation.highestStartKey; ++signature) {
            const TKey start = modulation.startKey(signature);
            const TKey target = modulation.targetKey(start);
            QVERIFY2(target.isValid() && target.keySignature.accidentals >= 0 && target.keySignature.accidentals <= 7,
                     qPrintable(QStringLiteral("%1 from %2").arg(QLatin1String(modulation.name), start.name())));
            // The target's tonic is the start tonic moved by the modulation's interval.
            const int semitones = (target.tonicPitchClass() - start.tonicPitchClass() + 12) % 12;
            // value() returns 0 for an interval that is not listed, so a modulation by another
            // interval needs an entry here.
            static const QHash<int, int> upward{{TIntervalNameNS::intUnison, 0}, {TIntervalNameNS::intMaj2, 2},
                                                {TIntervalNameNS::intMin3, 3}, {TIntervalNameNS::intPer4, 5},
                                                {TIntervalNameNS::intPer5, 7}};
            const int step = upward.value(modulation.interval);
            // Going down by a step equals going up by 12 minus the step: a minor third down gives
            // 9. The % 12 keeps a unison at 0 instead of 12.
            QCOMPARE(semitones, modulation.direction == TDirectionNS::dirDown ? (12 - step) % 12 : step);
        }
    }
}

void TstModulation::loadErrors()
{
    const TModulation &first = TModulation::modulationNames().at(0);
    TSMF smf;
    QCOMPARE(first.load(smf, mDatabase, 25), QStringLiteral("Internal error: Unable to read modulation 0 file id 2 num 25."));
    // A corrupt file gives the reader's own error.
    TSMF reader;
    // The expected text comes from a second reader given the same two bytes, so the check does not
    // depend on its wording.
    const QString corrupt = reader.loadFromBlob(QByteArray::fromHex("0102"), -1);
    QVERIFY(!corrupt.isEmpty());
    QCOMPARE(first.load(smf, mDatabase, 30), corrupt);
    QCOMPARE(first.load(smf, mDatabase, 31), QString());

    // The table is dropped in a database opened just for this, as later slots still load from
    // mDatabase. The warning must be announced before the load that causes it, and Qt Test reports
    // a failure if it never arrives.
    const QSqlDatabase without = mDatabases.open({QStringLiteral("DROP TABLE C_MODULATION_MIDI")});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("C_MODULATION_MIDI")));
    const QString error = first.load(smf, without, 1);
    QVERIFY2(error.startsWith(QStringLiteral("Unable to execute modulation query.  Executing query: ")), qPrintable(error));
}

void TstModulation::playListsInTheStartKey_data()
{
    QTest::addColumn<int>("signature");
    QTest::addColumn<QList<int>>("upper");
    QTest::addColumn<QList<int>>("lower");

    QTest::newRow("C major stays") << 0 << QList<int>{72, 76, 79} << QList<int>{48, 43};
    QTest::newRow("D major: up two") << 2 << QList<int>{74, 78, 81} << QList<int>{50, 45};
    // B flat is reached by going up 10 semitones, not down 2: 72 becomes 82 and 48 becomes 58.
    QTest::newRow("B flat major: up ten") << -2 << QList<int>{82, 86, 89} << QList<int>{58, 53};
}

void TstModulation::playListsInTheStartKey()
{
    QFETCH(int, signature);
    QFETCH(QList<int>, upper);
    QFETCH(QList<int>, lower);

    const TModulation &subdominant = TModulation::modulationNames().at(0);
    TSMF smf;
    QCOMPARE(subdominant.load(smf, mDatabase, 31), QString());
    const TKey start = subdominant.startKey(signature);
    const TKey target = subdominant.targetKey(start);
    TMidiPlayList first;
    TMidiPlayList second;
    // load() is not told the key, so the transposition happens in this call. It fills both lists
    // and also changes the notes held in smf, which are compared below.
    subdominant.buildPlayLists(smf, start, target, first, second);
    QCOMPARE(numbers(first), upper);
    QCOMPARE(numbers(second), lower);
    // The file itself sounds in the start key too.
    QList<int> sounding = smfNotes(smf);
    // The order of events from two tracks need not be upper part first, then lower, so both sides
    // are sorted.
    std::sort(sounding.begin(), sounding.end());
    QList<int> expected = upper + lower;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sounding, expected);
    // Note 78 can be spelled F sharp or G flat; D major requires the sharp.
    if (signature == 2)
        QCOMPARE(first.at(1).noteName, TNoteNameNS::nnFsh);
}

// Every supplied example starts on the start tonic, and its last three chords lie in the target key:
// the dominant in the bass going to the tonic, the leading tone (or, from C minor to C
// major, the supertonic) rising to the tonic triad above it, and a note of the target key
// that the starting key does not have.
void TstModulation::examplesReachTheirTargets()
{
    for (const TModulation &modulation : TModulation::modulationNames()) {
        const TKey start = modulation.startKey(0);
        const TKey target = modulation.targetKey(start);
        const int tonic = target.tonicPitchClass();
        const QSet<int> targetScale = target.keyTonality == TTonalityNS::tonMajor
            ? QSet<int>{0, 2, 4, 5, 7, 9, 11}
            : QSet<int>{0, 2, 3, 5, 7, 8, 11};
        const QSet<int> startScale = modulation.startMajor ? QSet<int>{0, 2, 4, 5, 7, 9, 11}
                                                           : QSet<int>{0, 2, 3, 5, 7, 8, 11};
        QSet<QByteArray> files;
        for (int fileId = 1; fileId <= 24; ++fileId) {
            const QString where = QStringLiteral("%1 file %2").arg(QLatin1String(modulation.name)).arg(fileId);
            TSMF smf;
            QCOMPARE(modulation.load(smf, mDatabase, fileId), QString());
            TMidiPlayList upper;
            TMidiPlayList bass;
            modulation.buildPlayLists(smf, start, target, upper, bass);
            const QList<int> top = numbers(upper);
            const QList<int> low = numbers(bass);
            QVERIFY2(top.size() == 8 && low.size() == 8, qPrintable(where));
            // Taken as bytes after transposing, so 24 entries at the end mean that no two examples
            // of a modulation are the same.
            files.insert(smf.toBytes());
            // In C++ % keeps the sign of the left operand, so 12 is added before the second %.
            // With F (5) as tonic, a bass note of 48 gives 43 % 12 = 7, the dominant.
            auto degree = [tonic](int note) { return ((note - tonic) % 12 + 12) % 12; };
            QVERIFY2(degree(low.at(7)) == 0 && degree(low.at(6)) == 7, qPrintable(where));
            const int last = degree(top.at(7));
            // The top voice may close on the tonic or on the third, 3 semitones up in minor and 4
            // in major, but not on the fifth.
            QVERIFY2(last == 0 || last == (target.isMinor() ? 3 : 4), qPrintable(where));
            QVERIFY2(top.at(7) > top.at(6) && top.at(7) - top.at(6) <= 2, qPrintable(where));
            bool foreign = false;
            for (int i = 5; i < 8; ++i) {
                for (const int note : {top.at(i), low.at(i)}) {
                    QVERIFY2(targetScale.contains(degree(note)), qPrintable(where));
                    // One such note is enough. From C to F, a B flat of 70 is 10 above C and so
                    // foreign, yet 65 % 12 = 5 above F and so part of the target scale.
                    foreign = foreign || !startScale.contains((note - start.tonicPitchClass() + 12) % 12);
                }
            }
            QVERIFY2(foreign, qPrintable(where));
            // The opening is in the start key: its first bass note is the start tonic.
            QCOMPARE(low.first() % 12, start.tonicPitchClass());
        }
        QCOMPARE(files.size(), 24);
    }
}

QTEST_GUILESS_MAIN(TstModulation)
#include "tst_modulation.moc"
