/*
 * Checks the supplied chord data against a fixed table of chord numbers. The supplied harmony is
 * loaded once into one shared THarData, and the tests do not run if loading or the consistency
 * check reports an error. The contract table drives two tests, one from each promised number to
 * its loaded chord and one from the loaded chords back to the promised numbers. The others follow
 * links between chords, such as sevenths to triads and applied chords to their targets, and check
 * row names and doublings. Notes are compared as text, so a failure shows both spellings.
 */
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
    // Dropping the slots with degree 0 leaves three notes for a triad and four for a seventh, in
    // stored order, so the first entry is the bass.
    QList<TScaDeg> notes;
    for (const TScaDeg &degree : chord->pureConstruction.notes) {
        if (degree.scaleDegree != 0)
            notes.append(degree);
    }
    return notes;
}

// Orders the notes by degree and then by accidental, which removes the effect of the inversion.
// Chord 2 (3,0 5,0 1,0) and its root chord 1 (1,0 3,0 5,0) both become 1,0 3,0 5,0.
QList<TScaDeg> sortedMembers(const THar_DBChord *chord)
{
    QList<TScaDeg> notes = members(chord);
    std::sort(notes.begin(), notes.end(), [](const TScaDeg &a, const TScaDeg &b) {
        return std::pair(a.scaleDegree, a.accidental) < std::pair(b.scaleDegree, b.accidental);
    });
    return notes;
}

// Writes the notes in the same form as the members column of the contract, for example "2,-1 4,0
// 6,0" for chord 57. The comma and the single space must stay in step with that table, as the two
// are compared as plain strings.
QString degreesText(const QList<TScaDeg> &degrees)
{
    QStringList texts;
    for (const TScaDeg &degree : degrees)
        texts.append(QStringLiteral("%1,%2").arg(degree.scaleDegree).arg(degree.accidental));
    return texts.join(QLatin1Char(' '));
}

// One promised chord. The strings point to literals, so a row owns nothing and the table needs no
// clean-up.
struct ContractRow
{
    int chordNum;
    const char *major; // symbol as stored, "|" between figures; empty: not used in major
    // Same form as major; an empty string means the chord is not used in minor. At least one of
    // the two symbols is filled in for each row.
    const char *minor;
    // 0 for root position, 1 to 3 for the chord note that lies in the bass. The augmented sixths
    // count as 0 in spite of their figures, because each is its own root chord.
    int inversion;
    bool seventh;
    // Equal to chordNum when the inversion is 0; otherwise the number of the row with the same
    // notes in root position.
    int rootChordNum;
    // An accidental is a shift from the scale of the key. As the minor scale here is the harmonic
    // one, 7,0 is the leading note in both modes, 7,-1 is the natural seventh of the minor key and
    // 6,1 its raised sixth.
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
    // The chromatic and modal chords of the harmony level page: IV7 of both modes; the minor
    // key's Picardy tonic, the natural-minor v and VII, the melodic-minor IV, ii, ii7 and
    // half-diminished vii7; the major key's Neapolitan, augmented triads and mixture chords;
    // the augmented sixths of each mode, standing on the lowered sixth.
    {26, "IV|7", "iv|7", 0, true, 26, "4,0 6,0 1,0 3,0"},
    {27, "IV|6|5", "iv|6|5", 1, true, 26, "6,0 1,0 3,0 4,0"},
    {28, "IV|4|3", "iv|4|3", 2, true, 26, "1,0 3,0 4,0 6,0"},
    {29, "IV|4|2", "iv|4|2", 3, true, 26, "3,0 4,0 6,0 1,0"},
    {38, "", "I", 0, false, 38, "1,0 3,1 5,0"},
    {39, "", "I|6", 1, false, 38, "3,1 5,0 1,0"},
    {40, "", "I|6|4", 2, false, 38, "5,0 1,0 3,1"},
    {41, "v", "v", 0, false, 41, "5,0 7,-1 2,0"},
    {42, "v|6", "v|6", 1, false, 41, "7,-1 2,0 5,0"},
    {43, "v|6|4", "v|6|4", 2, false, 41, "2,0 5,0 7,-1"},
    {44, "", "VII", 0, false, 44, "7,-1 2,0 4,0"},
    {45, "", "VII|6", 1, false, 44, "2,0 4,0 7,-1"},
    {46, "", "VII|6|4", 2, false, 44, "4,0 7,-1 2,0"},
    {47, "", "IV", 0, false, 47, "4,0 6,1 1,0"},
    {48, "", "IV|6", 1, false, 47, "6,1 1,0 4,0"},
    {49, "", "IV|6|4", 2, false, 47, "1,0 4,0 6,1"},
    {50, "", "ii", 0, false, 50, "2,0 4,0 6,1"},
    {51, "", "ii|6", 1, false, 50, "4,0 6,1 2,0"},
    {52, "", "ii|6|4", 2, false, 50, "6,1 2,0 4,0"},
    {53, "", "ii|7", 0, true, 53, "2,0 4,0 6,1 1,0"},
    {54, "", "ii|6|5", 1, true, 53, "4,0 6,1 1,0 2,0"},
    {55, "", "ii|4|3", 2, true, 53, "6,1 1,0 2,0 4,0"},
    {56, "", "ii|4|2", 3, true, 53, "1,0 2,0 4,0 6,1"},
    {60, "bII", "", 0, false, 60, "2,-1 4,0 6,-1"},
    {61, "bII|6", "", 1, false, 60, "4,0 6,-1 2,-1"},
    {63, "", "It|6", 0, false, 63, "6,0 1,0 4,1"},
    {64, "", "Fr|4|3", 0, false, 64, "6,0 1,0 2,0 4,1"},
    {65, "", "Ger|6|5", 0, false, 65, "6,0 1,0 3,0 4,1"},
    {66, "It|6", "", 0, false, 66, "6,-1 1,0 4,1"},
    {67, "Fr|4|3", "", 0, false, 67, "6,-1 1,0 2,0 4,1"},
    {68, "Ger|6|5", "", 0, false, 68, "6,-1 1,0 3,-1 4,1"},
    {69, "I|+", "", 0, false, 69, "1,0 3,0 5,1"},
    {70, "I|+6", "", 1, false, 69, "3,0 5,1 1,0"},
    {71, "V|+", "", 0, false, 71, "5,0 7,0 2,1"},
    {72, "V|+6", "", 1, false, 71, "7,0 2,1 5,0"},
    {73, "i", "", 0, false, 73, "1,0 3,-1 5,0"},
    {74, "i|6", "", 1, false, 73, "3,-1 5,0 1,0"},
    {75, "i|6|4", "", 2, false, 73, "5,0 1,0 3,-1"},
    {76, "ii|o", "", 0, false, 76, "2,0 4,0 6,-1"},
    {77, "ii|o6", "", 1, false, 76, "4,0 6,-1 2,0"},
    {78, "ii|o6|4", "", 2, false, 76, "6,-1 2,0 4,0"},
    {79, "iv", "", 0, false, 79, "4,0 6,-1 1,0"},
    {80, "iv|6", "", 1, false, 79, "6,-1 1,0 4,0"},
    {81, "iv|6|4", "", 2, false, 79, "1,0 4,0 6,-1"},
    {82, "bVI", "", 0, false, 82, "6,-1 1,0 3,-1"},
    {83, "bVI|6", "", 1, false, 82, "1,0 3,-1 6,-1"},
    {84, "bVI|6|4", "", 2, false, 82, "3,-1 6,-1 1,0"},
    {85, "bVII", "", 0, false, 85, "7,-1 2,0 4,0"},
    {86, "bVII|6", "", 1, false, 85, "2,0 4,0 7,-1"},
    {87, "bVII|6|4", "", 2, false, 85, "4,0 7,-1 2,0"},
    {88, "ii|\u00f87", "", 0, true, 88, "2,0 4,0 6,-1 1,0"},
    {89, "ii|\u00f86|5", "", 1, true, 88, "4,0 6,-1 1,0 2,0"},
    {90, "ii|\u00f84|3", "", 2, true, 88, "6,-1 1,0 2,0 4,0"},
    {91, "ii|\u00f84|2", "", 3, true, 88, "1,0 2,0 4,0 6,-1"},
    {92, "iv|7", "", 0, true, 92, "4,0 6,-1 1,0 3,-1"},
    {93, "iv|6|5", "", 1, true, 92, "6,-1 1,0 3,-1 4,0"},
    {94, "iv|4|3", "", 2, true, 92, "1,0 3,-1 4,0 6,-1"},
    {95, "iv|4|2", "", 3, true, 92, "3,-1 4,0 6,-1 1,0"},
    {96, "vii|o7", "", 0, true, 96, "7,0 2,0 4,0 6,-1"},
    {97, "vii|o6|5", "", 1, true, 96, "2,0 4,0 6,-1 7,0"},
    {98, "vii|o4|3", "", 2, true, 96, "4,0 6,-1 7,0 2,0"},
    {99, "vii|o4|2", "", 3, true, 96, "6,-1 7,0 2,0 4,0"},
    {149, "bIII", "", 0, false, 149, "3,-1 5,0 7,-1"},
    {150, "bIII|6", "", 1, false, 149, "5,0 7,-1 3,-1"},
    {151, "bIII|6|4", "", 2, false, 149, "7,-1 3,-1 5,0"},
    {153, "", "vii|\u00f87", 0, true, 153, "7,0 2,0 4,0 6,1"},
    {154, "", "vii|\u00f86|5", 1, true, 153, "2,0 4,0 6,1 7,0"},
    {155, "", "vii|\u00f84|3", 2, true, 153, "4,0 6,1 7,0 2,0"},
    {156, "", "vii|\u00f84|2", 3, true, 153, "6,1 7,0 2,0 4,0"},
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, after initTestCase. A slot
// ending in _data is not a test itself but supplies the rows for the test of the same name.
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
    void rowNames_data();
    void rowNames();
    void chromaticVoicingsDoubleNoTendencyTone();

private:
    // Passed to loadSuppliedHarmony as the source of the data; the tests themselves do not use it.
    TPackagedTestDatabase mDatabases;
    // Filled once by initTestCase and shared by the tests. A test that changed it would alter what
    // the later ones see.
    THarData mData;
};

// A failure here makes Qt Test skip the remaining tests, so they can rely on a complete,
// consistent mData.
void TstHarDataNumbers::initTestCase()
{
    // The same list serves both checks. The first QVERIFY2 returns from the function if it holds
    // anything, so checkConsistency starts with an empty list and sees only data that loaded
    // without errors.
    QStringList errors = loadSuppliedHarmony(mDatabases, mData);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    mData.checkConsistency(errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Turns the contract into test rows. The columns must keep the names and types that QFETCH asks
// for in chordNumbers, and the order in which the values are streamed below.
void TstHarDataNumbers::chordNumbers_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<bool>("seventh");
    QTest::addColumn<int>("rootChordNum");
    QTest::addColumn<QString>("expectedMembers");

    // The row name joins the number and both symbols, such as "3 I|6|4 i|6|4", so a failure names
    // the chord. The symbols need fromUtf8 because of the ø; the members are plain ASCII.
    for (const ContractRow &row : contract) {
        QTest::addRow("%d %s %s", row.chordNum, row.major, row.minor)
            << row.chordNum << QString::fromUtf8(row.major) << QString::fromUtf8(row.minor) << row.inversion
            << row.seventh << row.rootChordNum << QString::fromLatin1(row.members);
    }
}

// Compares one loaded chord with its row, then with its root chord, then with its voicings. The
// first failing check ends the row, but the other rows still run.
void TstHarDataNumbers::chordNumbers()
{
    QFETCH(int, chordNum);
    QFETCH(QString, major);
    QFETCH(QString, minor);
    QFETCH(int, inversion);
    QFETCH(bool, seventh);
    QFETCH(int, rootChordNum);
    QFETCH(QString, expectedMembers);

    // An unknown number has to stop here, since the lines below use the pointer.
    const THar_DBChord *chord = mData.chord(chordNum);
    QVERIFY(chord);
    const TChordLabelOptions options;
    // The label expected in a mode that does not use the chord is its number in brackets: chord 7
    // has no minor symbol, so its minor label must be [7].
    const QString missing = QStringLiteral("[%1]").arg(chordNum);
    // The mode flags must agree with the symbols: an empty symbol in the table means the flag is
    // off.
    QCOMPARE(chord->major, !major.isEmpty());
    QCOMPARE(chord->minor, !minor.isEmpty());
    // The last argument selects the mode, false for major and true for minor.
    QCOMPARE(mData.chordLabel(chordNum, true, options, false), major.isEmpty() ? missing : major);
    QCOMPARE(mData.chordLabel(chordNum, true, options, true), minor.isEmpty() ? missing : minor);
    QCOMPARE(chord->inversion, inversion);
    QCOMPARE(chord->seventh, seventh);
    QCOMPARE(chord->rootChordNum, rootChordNum);
    // Stored order matters here, unlike in the comparison with the root chord below. Chord 14 must
    // read 7,0 2,0 5,0 and not merely hold the notes of V.
    QCOMPARE(degreesText(members(chord)), expectedMembers);
    // The bass is stored on its own as well as in the notes, so both must name the same degree and
    // accidental.
    QCOMPARE(chord->bass, members(chord).first());
    // An inversion has the notes of its root-position chord, in the same modes.
    const THar_DBChord *root = mData.chord(rootChordNum);
    QVERIFY(root);
    // The link must lead straight to a root position and not to another inversion.
    QCOMPARE(root->inversion, 0);
    QCOMPARE(root->root, chord->root);
    // Both sides are sorted because an inversion holds the notes in a different order from the
    // bass up.
    QCOMPARE(degreesText(sortedMembers(chord)), degreesText(sortedMembers(root)));
    QCOMPARE(root->major, chord->major);
    QCOMPARE(root->minor, chord->minor);
    // Every voicing spells the same chord.
    for (const THar_DBConstruction *construction : chord->constructions) {
        // Empty slots are passed over. The check runs from voicing to chord only: a foreign note
        // fails, while a chord note that a voicing leaves out does not.
        for (const TScaDeg &note : construction->notes)
            QVERIFY2(note.scaleDegree == 0 || members(chord).contains(note), qPrintable(degreesText({note})));
    }
}

// A supplied chord under a number that no one has promised would be taken for the chord that
// later gets that number.
void TstHarDataNumbers::everySuppliedChordIsNumbered()
{
    // The reverse of chordNumbers, which starts from the table and so cannot notice an additional
    // chord in the data.
    QList<int> promised;
    for (const ContractRow &row : contract)
        promised.append(row.chordNum);
    // With no chords at all the loop below would pass without checking anything.
    QVERIFY(!mData.chords.isEmpty());
    for (const THar_DBChord *chord : mData.chords)
        QVERIFY2(promised.contains(chord->chordNum), qPrintable(QString::number(chord->chordNum)));
}

// The part-writing checks find the triad a seventh chord resolves to by these pairs.
void TstHarDataNumbers::seventhsShareTheRootOfTheirTriads_data()
{
    // A pair used in both modes is listed twice, once per mode. The altered chords need their own
    // triads: 53 holds the raised sixth 6,1 and pairs with 50, while 4 has 6,0.
    QTest::addColumn<int>("seventhNum");
    QTest::addColumn<int>("triadNum");
    QTest::addColumn<bool>("minor");

    QTest::newRow("ii7 ii major") << 22 << 4 << false;
    QTest::newRow("ii7 ii minor") << 22 << 4 << true;
    QTest::newRow("V7 V") << 30 << 13 << false;
    QTest::newRow("half-diminished vii7 vii") << 34 << 19 << false;
    QTest::newRow("diminished vii7 vii") << 100 << 19 << true;
    QTest::newRow("IV7 IV major") << 26 << 10 << false;
    QTest::newRow("iv7 iv minor") << 26 << 10 << true;
    QTest::newRow("melodic-minor ii7 ii") << 53 << 50 << true;
    QTest::newRow("mixture half-diminished ii7 ii") << 88 << 76 << false;
    QTest::newRow("mixture iv7 iv") << 92 << 79 << false;
    QTest::newRow("diminished vii7 vii major") << 96 << 19 << false;
    QTest::newRow("half-diminished vii7 vii minor") << 153 << 19 << true;
}

// The seventh chord must be its triad plus one note on the same root, within the mode of the row.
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
    // Both chords must exist in the mode under test. Chord 34 is major only and 100 minor only,
    // yet both pair with 19, which is in both modes.
    QVERIFY(minor ? seventh->minor && triad->minor : seventh->major && triad->major);
    // The accidental counts too, so 88 (2,0 4,0 6,-1 1,0) contains 76 (2,0 4,0 6,-1) but would not
    // contain 4 (2,0 4,0 6,0).
    for (const TScaDeg &note : members(triad))
        QVERIFY(members(seventh).contains(note));
}

// base is the chord that is tonicised, here V (13), and applied is the chord's number within that
// key. Both forms of the diminished seventh of V link to 100, the minor form. They differ only in
// spelling: in C, 3,-1 in major and 3,0 in minor are both E flat.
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
    // The numbers alone are not enough; the pointers to both chords must be set before they are
    // followed below.
    QVERIFY(chord->baseChord && chord->appliedChord);
    // The applied chord is the target's own chord moved onto the target's degree.
    const int shift = chord->baseChord->root.scaleDegree - 1;
    // Degrees run from 1 to 7, so the sum is taken from 0 and wrapped. For V/V the shift is 4 and
    // (5 - 1 + 4) % 7 + 1 gives 2; for the diminished seventh of V, (7 - 1 + 4) % 7 + 1 gives 4.
    // Only the degree is compared, as the move can add an accidental, such as the raised 4.
    QCOMPARE((chord->appliedChord->root.scaleDegree - 1 + shift) % 7 + 1, chord->root.scaleDegree);
    // The inversion carries over unchanged: 619, the 6/5 form of V7/V, links to 31, the 6/5 form
    // of V7.
    QCOMPARE(chord->appliedChord->inversion, chord->inversion);
    QCOMPARE(chord->appliedChord->seventh, chord->seventh);
}

// The harmony level page labels each row of chord boxes with the name of its first chord.
void TstHarDataNumbers::rowNames_data()
{
    // The entries are root positions except 61: its row is named after the Neapolitan sixth, the
    // first inversion of 60.
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QString>("name");

    QTest::newRow("IV7") << 26 << "Subdominant seventh";
    QTest::newRow("Picardy I") << 38 << "Major tonic (Picardy third)";
    QTest::newRow("v") << 41 << "Minor dominant";
    QTest::newRow("VII") << 44 << "Subtonic (natural minor)";
    QTest::newRow("IV of the minor key") << 47 << "Major subdominant (melodic minor)";
    QTest::newRow("ii of the minor key") << 50 << "Minor supertonic (melodic minor)";
    QTest::newRow("ii7 of the minor key") << 53 << "Minor supertonic seventh (melodic minor)";
    QTest::newRow("Neapolitan sixth major") << 61 << "Neapolitan sixth";
    QTest::newRow("Italian sixth minor") << 63 << "Italian sixth";
    QTest::newRow("French sixth minor") << 64 << "French sixth";
    QTest::newRow("German sixth minor") << 65 << "German sixth";
    QTest::newRow("Italian sixth major") << 66 << "Italian sixth";
    QTest::newRow("French sixth major") << 67 << "French sixth";
    QTest::newRow("German sixth major") << 68 << "German sixth";
    QTest::newRow("I+") << 69 << "Tonic augmented triad";
    QTest::newRow("V+") << 71 << "Dominant augmented triad";
    QTest::newRow("mixture i") << 73 << "Mixture tonic";
    QTest::newRow("mixture iio") << 76 << "Mixture supertonic";
    QTest::newRow("mixture iv") << 79 << "Mixture subdominant";
    QTest::newRow("mixture bVI") << 82 << "Mixture submediant";
    QTest::newRow("mixture bIII") << 149 << "Mixture mediant";
    QTest::newRow("mixture bVII") << 85 << "Mixture subtonic";
    QTest::newRow("mixture half-diminished ii7") << 88 << "Mixture supertonic seventh";
    QTest::newRow("mixture iv7") << 92 << "Mixture subdominant seventh";
    QTest::newRow("diminished vii7 major") << 96 << "Diminished leading-note seventh";
    QTest::newRow("half-diminished vii7 minor") << 153 << "Half-diminished leading-note seventh";
}

// The name must match to the letter, so a new wording in the chord data has to be entered in the
// rows above as well.
void TstHarDataNumbers::rowNames()
{
    QFETCH(int, chordNum);
    QFETCH(QString, name);

    const THar_DBChord *chord = mData.chord(chordNum);
    QVERIFY(chord);
    QCOMPARE(chord->chordNameBase.text(), name);
}

// Two voices on a tendency tone both resolve to the same note, in octaves: no voicing of a chord
// foreign to its keys doubles the leading note, a chromatic leading note (raised 2, 4 or 5), or
// the lowered sixth of a major key unless the chord stands on it.
void TstHarDataNumbers::chromaticVoicingsDoubleNoTendencyTone()
{
    // Walks through the loaded chords instead of the contract, so a chord added to the data is
    // covered without a new row.
    for (const THar_DBChord *chord : mData.chords) {
        // One diatonic mode is enough to leave a chord out, even if it is chromatic in its other
        // mode.
        if ((chord->major && chord->majDiatonic) || (chord->minor && chord->minDiatonic))
            continue;
        for (const THar_DBConstruction *construction : chord->constructions) {
            const auto &notes = construction->notes;
            for (const TScaDeg &note : notes) {
                // Degree and accidental must both match to count as doubled: 6,0 beside 6,-1 is
                // not a doubling. Empty slots could occur more than once and are left out first.
                if (note.scaleDegree == 0 || std::count(notes.cbegin(), notes.cend(), note) < 2)
                    continue;
                // Names the chord, the voicing and the note, since the test has no data rows that
                // would tell which case failed.
                const QString where = QStringLiteral("chord %1 voicing %2 doubles %3")
                                          .arg(chord->chordNum)
                                          .arg(construction->voicingNum)
                                          .arg(degreesText({note}));
                // Only 7,0 is the leading note. The lowered 7,-1, as in the minor v (41), may be
                // doubled.
                QVERIFY2(!(note.scaleDegree == 7 && note.accidental == 0), qPrintable(where));
                // The raised 3 and 6 are not in the list, so the Picardy third 3,1 of chord 38 and
                // the 6,1 of chord 47 may be doubled.
                QVERIFY2(!(note.accidental > 0 && QList<int>{2, 4, 5}.contains(note.scaleDegree)), qPrintable(where));
                // Limited to major-only chords, because in minor the low sixth is the scale's own
                // 6,0. Chord 82 has 6,-1 as its root and may double it; in chord 79, where it is
                // the third, a doubling fails.
                if (chord->major && !chord->minor && note.scaleDegree == 6 && note.accidental < 0)
                    QVERIFY2(note == chord->root, qPrintable(where));
            }
        }
    }
}

// Supplies main with a QCoreApplication and no GUI. The moc file is included next because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstHarDataNumbers)
#include "tst_har_data_numbers.moc"
