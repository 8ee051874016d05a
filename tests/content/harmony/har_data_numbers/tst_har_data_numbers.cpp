#include "../supplied_harmony.h"

#include <QtTest/QTest>

#include <algorithm>

// Other parts of the program (the part-writing checks, the harmony level page, the symbol
// map) name supplied chords by their fixed numbers, so every number below is a promise: the
// chord under it, its symbols in both modes, its inversion, whether it is a seventh chord,
// the root-position chord it belongs to and its notes from the bass up.

namespace {

// The chord's notes from the bass up (a triad's fourth slot is empty).
QList<TScaDeg> members(const THar_DBChord *chord)
{
    QList<TScaDeg> notes;
    for (const TScaDeg &degree : chord->pureConstruction.notes) {
        if (degree.scaleDegree != 0)
            notes.append(degree);
    }
    return notes;
}

QList<TScaDeg> sortedMembers(const THar_DBChord *chord)
{
    QList<TScaDeg> notes = members(chord);
    std::sort(notes.begin(), notes.end(), [](const TScaDeg &a, const TScaDeg &b) {
        return std::pair(a.scaleDegree, a.accidental) < std::pair(b.scaleDegree, b.accidental);
    });
    return notes;
}

QString degreesText(const QList<TScaDeg> &degrees)
{
    QStringList texts;
    for (const TScaDeg &degree : degrees)
        texts.append(QStringLiteral("%1,%2").arg(degree.scaleDegree).arg(degree.accidental));
    return texts.join(QLatin1Char(' '));
}

struct ContractRow
{
    int chordNum;
    const char *major; // symbol as stored, "|" between figures; empty: not used in major
    const char *minor;
    int inversion;
    bool seventh;
    int rootChordNum;
    const char *members; // degree,accidental from the bass up; minor as harmonic minor
};

const ContractRow contract[] = {
    // The triads and sevenths common to both modes.
    {1, "I", "i", 0, false, 1, "1,0 3,0 5,0"},
    {2, "I|6", "i|6", 1, false, 1, "3,0 5,0 1,0"},
    {3, "I|6|4", "i|6|4", 2, false, 1, "5,0 1,0 3,0"},
    {4, "ii", "ii|o", 0, false, 4, "2,0 4,0 6,0"},
    {5, "ii|6", "ii|o6", 1, false, 4, "4,0 6,0 2,0"},
    {6, "ii|6|4", "ii|o6|4", 2, false, 4, "6,0 2,0 4,0"},
    {7, "iii", "", 0, false, 7, "3,0 5,0 7,0"},
    {8, "iii|6", "", 1, false, 7, "5,0 7,0 3,0"},
    {9, "iii|6|4", "", 2, false, 7, "7,0 3,0 5,0"},
    {10, "IV", "iv", 0, false, 10, "4,0 6,0 1,0"},
    {11, "IV|6", "iv|6", 1, false, 10, "6,0 1,0 4,0"},
    {12, "IV|6|4", "iv|6|4", 2, false, 10, "1,0 4,0 6,0"},
    {13, "V", "V", 0, false, 13, "5,0 7,0 2,0"},
    {14, "V|6", "V|6", 1, false, 13, "7,0 2,0 5,0"},
    {15, "V|6|4", "V|6|4", 2, false, 13, "2,0 5,0 7,0"},
    {16, "vi", "VI", 0, false, 16, "6,0 1,0 3,0"},
    {17, "vi|6", "VI|6", 1, false, 16, "1,0 3,0 6,0"},
    {18, "vi|6|4", "VI|6|4", 2, false, 16, "3,0 6,0 1,0"},
    {19, "vii|o", "vii|o", 0, false, 19, "7,0 2,0 4,0"},
    {20, "vii|o6", "vii|o6", 1, false, 19, "2,0 4,0 7,0"},
    {21, "vii|o6|4", "vii|o6|4", 2, false, 19, "4,0 7,0 2,0"},
    {22, "ii|7", "ii|\u00f87", 0, true, 22, "2,0 4,0 6,0 1,0"},
    {23, "ii|6|5", "ii|\u00f86|5", 1, true, 22, "4,0 6,0 1,0 2,0"},
    {24, "ii|4|3", "ii|\u00f84|3", 2, true, 22, "6,0 1,0 2,0 4,0"},
    {25, "ii|4|2", "ii|\u00f84|2", 3, true, 22, "1,0 2,0 4,0 6,0"},
    {30, "V|7", "V|7", 0, true, 30, "5,0 7,0 2,0 4,0"},
    {31, "V|6|5", "V|6|5", 1, true, 30, "7,0 2,0 4,0 5,0"},
    {32, "V|4|3", "V|4|3", 2, true, 30, "2,0 4,0 5,0 7,0"},
    {33, "V|4|2", "V|4|2", 3, true, 30, "4,0 5,0 7,0 2,0"},
    // The leading-note seventh: half-diminished in major, diminished in minor.
    {34, "vii|\u00f87", "", 0, true, 34, "7,0 2,0 4,0 6,0"},
    {35, "vii|\u00f86|5", "", 1, true, 34, "2,0 4,0 6,0 7,0"},
    {36, "vii|\u00f84|3", "", 2, true, 34, "4,0 6,0 7,0 2,0"},
    {37, "vii|\u00f84|2", "", 3, true, 34, "6,0 7,0 2,0 4,0"},
    {100, "", "vii|o7", 0, true, 100, "7,0 2,0 4,0 6,0"},
    {101, "", "vii|o6|5", 1, true, 100, "2,0 4,0 6,0 7,0"},
    {102, "", "vii|o4|3", 2, true, 100, "4,0 6,0 7,0 2,0"},
    {103, "", "vii|o4|2", 3, true, 100, "6,0 7,0 2,0 4,0"},
    // Chords of the minor key only: the Neapolitan chord and its sixth, the mediant with the
    // natural seventh, the submediant of the parallel major (A-C-E in C minor).
    {57, "", "bII", 0, false, 57, "2,-1 4,0 6,0"},
    {58, "", "bII|6", 1, false, 57, "4,0 6,0 2,-1"},
    {104, "", "III", 0, false, 104, "3,0 5,0 7,-1"},
    {105, "", "III|6", 1, false, 104, "5,0 7,-1 3,0"},
    {106, "", "III|6|4", 2, false, 104, "7,-1 3,0 5,0"},
    {130, "", "vi", 0, false, 130, "6,1 1,0 3,1"},
    // Applied chords: V/V and V7/V in major, the diminished seventh of V in each mode.
    {501, "V/V", "", 0, false, 501, "2,0 4,1 6,0"},
    {618, "V|7/V", "", 0, true, 618, "2,0 4,1 6,0 1,0"},
    {619, "V|6|5/V", "", 1, true, 618, "4,1 6,0 1,0 2,0"},
    {624, "vii|o7/V", "", 0, true, 624, "4,1 6,0 1,0 3,-1"},
    {774, "", "vii|o7/V", 0, true, 774, "4,1 6,1 1,0 3,0"},
};

} // namespace

class TstHarDataNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chordNumbers_data();
    void chordNumbers();
    void everySuppliedChordIsNumbered();
    void seventhsShareTheRootOfTheirTriads_data();
    void seventhsShareTheRootOfTheirTriads();
    void appliedChordsLinkToTheirTarget_data();
    void appliedChordsLinkToTheirTarget();

private:
    TPackagedTestDatabase mDatabases;
    THarData mData;
};

void TstHarDataNumbers::initTestCase()
{
    QStringList errors = loadSuppliedHarmony(mDatabases, mData);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    mData.checkConsistency(errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstHarDataNumbers::chordNumbers_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<bool>("seventh");
    QTest::addColumn<int>("rootChordNum");
    QTest::addColumn<QString>("expectedMembers");

    for (const ContractRow &row : contract) {
        QTest::addRow("%d %s %s", row.chordNum, row.major, row.minor)
            << row.chordNum << QString::fromUtf8(row.major) << QString::fromUtf8(row.minor) << row.inversion
            << row.seventh << row.rootChordNum << QString::fromLatin1(row.members);
    }
}

void TstHarDataNumbers::chordNumbers()
{
    QFETCH(int, chordNum);
    QFETCH(QString, major);
    QFETCH(QString, minor);
    QFETCH(int, inversion);
    QFETCH(bool, seventh);
    QFETCH(int, rootChordNum);
    QFETCH(QString, expectedMembers);

    const THar_DBChord *chord = mData.chord(chordNum);
    QVERIFY(chord);
    const TChordLabelOptions options;
    const QString missing = QStringLiteral("[%1]").arg(chordNum);
    QCOMPARE(chord->major, !major.isEmpty());
    QCOMPARE(chord->minor, !minor.isEmpty());
    QCOMPARE(mData.chordLabel(chordNum, true, options, false), major.isEmpty() ? missing : major);
    QCOMPARE(mData.chordLabel(chordNum, true, options, true), minor.isEmpty() ? missing : minor);
    QCOMPARE(chord->inversion, inversion);
    QCOMPARE(chord->seventh, seventh);
    QCOMPARE(chord->rootChordNum, rootChordNum);
    QCOMPARE(degreesText(members(chord)), expectedMembers);
    QCOMPARE(chord->bass, members(chord).first());
    // An inversion has the notes of its root-position chord, in the same modes.
    const THar_DBChord *root = mData.chord(rootChordNum);
    QVERIFY(root);
    QCOMPARE(root->inversion, 0);
    QCOMPARE(root->root, chord->root);
    QCOMPARE(degreesText(sortedMembers(chord)), degreesText(sortedMembers(root)));
    QCOMPARE(root->major, chord->major);
    QCOMPARE(root->minor, chord->minor);
    // Every voicing spells the same chord.
    for (const THar_DBConstruction *construction : chord->constructions) {
        for (const TScaDeg &note : construction->notes)
            QVERIFY2(note.scaleDegree == 0 || members(chord).contains(note), qPrintable(degreesText({note})));
    }
}

// A supplied chord under a number that no one has promised would be taken for the chord that
// later gets that number.
void TstHarDataNumbers::everySuppliedChordIsNumbered()
{
    QList<int> promised;
    for (const ContractRow &row : contract)
        promised.append(row.chordNum);
    QVERIFY(!mData.chords.isEmpty());
    for (const THar_DBChord *chord : mData.chords)
        QVERIFY2(promised.contains(chord->chordNum), qPrintable(QString::number(chord->chordNum)));
}

// The part-writing checks find the triad a seventh chord resolves to by these pairs.
void TstHarDataNumbers::seventhsShareTheRootOfTheirTriads_data()
{
    QTest::addColumn<int>("seventhNum");
    QTest::addColumn<int>("triadNum");
    QTest::addColumn<bool>("minor");

    QTest::newRow("ii7 ii major") << 22 << 4 << false;
    QTest::newRow("ii7 ii minor") << 22 << 4 << true;
    QTest::newRow("V7 V") << 30 << 13 << false;
    QTest::newRow("half-diminished vii7 vii") << 34 << 19 << false;
    QTest::newRow("diminished vii7 vii") << 100 << 19 << true;
}

void TstHarDataNumbers::seventhsShareTheRootOfTheirTriads()
{
    QFETCH(int, seventhNum);
    QFETCH(int, triadNum);
    QFETCH(bool, minor);

    const THar_DBChord *seventh = mData.chord(seventhNum);
    const THar_DBChord *triad = mData.chord(triadNum);
    QVERIFY(seventh && triad);
    QVERIFY(seventh->seventh && !triad->seventh);
    QCOMPARE(seventh->root, triad->root);
    QVERIFY(minor ? seventh->minor && triad->minor : seventh->major && triad->major);
    for (const TScaDeg &note : members(triad))
        QVERIFY(members(seventh).contains(note));
}

void TstHarDataNumbers::appliedChordsLinkToTheirTarget_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("applied");

    QTest::newRow("V/V") << 501 << 13 << 13;
    QTest::newRow("V7/V") << 618 << 13 << 30;
    QTest::newRow("V65/V") << 619 << 13 << 31;
    QTest::newRow("viio7/V major") << 624 << 13 << 100;
    QTest::newRow("viio7/V minor") << 774 << 13 << 100;
}

void TstHarDataNumbers::appliedChordsLinkToTheirTarget()
{
    QFETCH(int, chordNum);
    QFETCH(int, base);
    QFETCH(int, applied);

    const THar_DBChord *chord = mData.chord(chordNum);
    QVERIFY(chord);
    QCOMPARE(chord->chordNumBase, base);
    QCOMPARE(chord->chordNumApplied, applied);
    QVERIFY(chord->baseChord && chord->appliedChord);
    // The applied chord is the target's own chord moved onto the target's degree.
    const int shift = chord->baseChord->root.scaleDegree - 1;
    QCOMPARE((chord->appliedChord->root.scaleDegree - 1 + shift) % 7 + 1, chord->root.scaleDegree);
    QCOMPARE(chord->appliedChord->inversion, chord->inversion);
    QCOMPARE(chord->appliedChord->seventh, chord->seventh);
}

QTEST_GUILESS_MAIN(TstHarDataNumbers)
#include "tst_har_data_numbers.moc"
