/*
 * Checks where notes sit on a staff: on a line or in a space, inside a clef's range, drawn at
 * random on or off the staff, and moved to the octave that puts a given letter on a line. Position
 * follows from the letter and octave alone, and accidentals do not shift it. Random tests reseed
 * TRandom for each draw and gather the results in a set, so they are repeatable and can show that
 * each expected outcome occurs. One test passes its own generator to separate the choice of
 * position from the other random choices.
 */
#include "content/music/staff_notes.h"
#include "core/random/random.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TClefTypeNS;

namespace {

// Answers the lowest value asked for, and counts the requests.
class TLowestGenerator : public TRandom::IGenericRangeGenerator<int>
{
public:
    int generate(int min, int) override
    {
        ++calls;
        return min;
    }
    // The count runs on over the object's lifetime, so it has to be read straight after the draw
    // it is meant for.
    int calls = 0;
};

// Texts can be gathered in a set, compared with literals and shown in failure messages, which is
// why the tests below use them in place of pitches.
QString text(const TPitch &pitch)
{
    return pitch.toString();
}

} // namespace

class tst_StaffNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineOrSpace_data();
    void lineOrSpace();
    void clefRange_data();
    void clefRange();
    void staffNotesOnly_data();
    void staffNotesOnly();
    void ledgerPositions_data();
    void ledgerPositions();
    void generatorDecides();
    void unknownClef();
    void nearLineOrSpace_data();
    void nearLineOrSpace();
    void randomSide();
    void clefChoices_data();
    void clefChoices();
    void randomClefs();
};

// Lines and spaces alternate letter by letter, and no clef is needed for the answer: going up from
// A4 on a line, B4 is a space, C5 a line, D5 a space and E5 a line. An octave is seven letters, an
// odd number, so a letter that is on a line in one octave is in a space in the next.
void tst_StaffNotes::lineOrSpace_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("line");

    QTest::newRow("treble bottom line") << int(nnE) << 5 << true;
    QTest::newRow("treble first space") << int(nnF) << 5 << false;
    QTest::newRow("middle C ledger line") << int(nnC) << 5 << true;
    QTest::newRow("B below middle C") << int(nnB) << 4 << false;
    QTest::newRow("bass top line") << int(nnA) << 4 << true;
    QTest::newRow("accidentals do not move") << int(nnAfl) << 4 << true;
    QTest::newRow("bass bottom line") << int(nnG) << 3 << true;
    QTest::newRow("D in an odd octave") << int(nnDsh) << 5 << false;
}

void tst_StaffNotes::lineOrSpace()
{
    QFETCH(int, noteName);
    QFETCH(int, octave);
    QFETCH(bool, line);
    QCOMPARE(noteOnLine(noteName, octave), line);
    QCOMPARE(noteOnSpace(noteName, octave), !line);
    // Without a note the line test says no and the space test says yes. A yes from noteOnSpace()
    // therefore does not prove that there is a note.
    QVERIFY(!noteOnLine(nnNone, octave));
    QVERIFY(noteOnSpace(nnNone, octave));
}

// The range reaches three ledger lines beyond the staff on both sides. For treble these are A6, C7
// and E7 above and C5, A4 and F4 below, so F7 and E4 are the first letters outside.
void tst_StaffNotes::clefRange_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("inside");

    // The letter decides, not the sound: E##7 sounds at 90, above F7 at 89, and is still inside.
    // In the same way Fbb4 is inside although it sounds below E4.
    QTest::newRow("treble E##7") << int(ctTreble) << int(nnEshsh) << 7 << true;
    QTest::newRow("treble F7") << int(ctTreble) << int(nnF) << 7 << false;
    QTest::newRow("treble Fbb4") << int(ctTreble) << int(nnFflfl) << 4 << true;
    QTest::newRow("treble E4") << int(ctTreble) << int(nnE) << 4 << false;
    QTest::newRow("bass Abb2") << int(ctBass) << int(nnAflfl) << 2 << true;
    QTest::newRow("bass G2") << int(ctBass) << int(nnG) << 2 << false;
    QTest::newRow("bass G##5") << int(ctBass) << int(nnGshsh) << 5 << true;
    QTest::newRow("bass A5") << int(ctBass) << int(nnA) << 5 << false;
    QTest::newRow("alto Gbb3") << int(ctAlto) << int(nnGflfl) << 3 << true;
    QTest::newRow("alto G6") << int(ctAlto) << int(nnG) << 6 << false;
    QTest::newRow("tenor D##6") << int(ctTenor) << int(nnDshsh) << 6 << true;
    QTest::newRow("tenor D3") << int(ctTenor) << int(nnD) << 3 << false;
    // Without a clef there is no limit, and even C1 passes.
    QTest::newRow("no clef") << int(ctNone) << int(nnC) << 1 << true;
}

void tst_StaffNotes::clefRange()
{
    QFETCH(int, clef);
    QFETCH(int, noteName);
    QFETCH(int, octave);
    QFETCH(bool, inside);
    QCOMPARE(noteInClefRange(clef, noteName, octave), inside);
}

// With no ledger positions asked for, the draw must stay within the five lines or four spaces of
// the clef's own staff.
void tst_StaffNotes::staffNotesOnly_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<bool>("onLine");
    QTest::addColumn<QStringList>("notes");

    // Every good boy deserves fun; face; good boys deserve fudge always; all cows eat grass.
    QTest::newRow("treble lines") << int(ctTreble) << true << QStringList{"E5", "G5", "B5", "D6", "F6"};
    QTest::newRow("treble spaces") << int(ctTreble) << false << QStringList{"F5", "A5", "C6", "E6"};
    QTest::newRow("bass lines") << int(ctBass) << true << QStringList{"G3", "B3", "D4", "F4", "A4"};
    QTest::newRow("bass spaces") << int(ctBass) << false << QStringList{"A3", "C4", "E4", "G4"};
    QTest::newRow("alto lines") << int(ctAlto) << true << QStringList{"F4", "A4", "C5", "E5", "G5"};
    QTest::newRow("tenor spaces") << int(ctTenor) << false << QStringList{"E4", "G4", "B4", "D5"};
}

void tst_StaffNotes::staffNotesOnly()
{
    QFETCH(int, clef);
    QFETCH(bool, onLine);
    QFETCH(QStringList, notes);
    QSet<QString> drawn;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        TRandom::seed(seed);
        const TPitch pitch = randomStaffNote(clef, onLine, 0, 0);
        QVERIFY2(notes.contains(text(pitch)), qPrintable(text(pitch)));
        // Only notes from the expected list get this far, so equal sizes afterwards mean that each
        // of them was drawn.
        drawn.insert(text(pitch));
    }
    QCOMPARE(drawn.size(), notes.size());
}

// The expected count is five lines or four spaces plus the ledger positions on both sides. Three
// lines either side give 5 + 3 + 3 = 11, and two spaces above give 4 + 2 = 6.
void tst_StaffNotes::ledgerPositions_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<bool>("onLine");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("below");
    QTest::addColumn<int>("positions");
    QTest::addColumn<bool>("withinThreeLedgerLines");

    QTest::newRow("treble lines, three either side") << int(ctTreble) << true << 3 << 3 << 11 << true;
    QTest::newRow("bass spaces, two above") << int(ctBass) << false << 2 << 0 << 6 << true;
    // The fourth ledger line on a side lies beyond the three that noteInClefRange() accepts, so
    // that check is switched off here.
    QTest::newRow("alto lines, four either side") << int(ctAlto) << true << 4 << 4 << 13 << false;
    // Both 9 and 7 are cut to 4, giving 4 + 4 + 4 = 12.
    QTest::newRow("tenor spaces, counts beyond four") << int(ctTenor) << false << 9 << 7 << 12 << false;
}

void tst_StaffNotes::ledgerPositions()
{
    QFETCH(int, clef);
    QFETCH(bool, onLine);
    QFETCH(int, above);
    QFETCH(int, below);
    QFETCH(int, positions);
    QFETCH(bool, withinThreeLedgerLines);

    QSet<int> drawn;
    // Up to 13 positions have to turn up, so this loop uses more seeds than the other tests.
    for (unsigned seed = 1; seed <= 400; ++seed) {
        TRandom::seed(seed);
        const TPitch pitch = randomStaffNote(clef, onLine, above, below);
        QCOMPARE(noteOnLine(pitch.noteName, pitch.octave), onLine);
        // An accidental of 2 means a natural, so only plain letters are drawn.
        QCOMPARE(noteNameAccidental(pitch.noteName), 2);
        if (withinThreeLedgerLines)
            QVERIFY2(noteInClefRange(clef, pitch.noteName, pitch.octave), qPrintable(text(pitch)));
        drawn.insert(pitch.midiNote());
    }
    // The staff's own positions and as many ledger positions as asked, at most four a side.
    QCOMPARE(drawn.size(), positions);
}

void tst_StaffNotes::generatorDecides()
{
    // Answering with the minimum makes the choice of position predictable: the bottom line or the
    // lowest space of the staff.
    TLowestGenerator lowest;
    QCOMPARE(text(randomStaffNote(ctTreble, true, 0, 0, &lowest)), QStringLiteral("E5"));
    // With no ledger positions to choose from, one request to the generator settles the note.
    QCOMPARE(lowest.calls, 1);
    QCOMPARE(text(randomStaffNote(ctBass, false, 0, 0, &lowest)), QStringLiteral("A3"));

    // Off the staff, the lowest draw is the first position above it.
    QSet<QString> drawn;
    // The generator passed in answers the same way each time, yet both E5 and A6 come up. So the
    // choice between staff and ledger positions follows TRandom, and only the position itself
    // comes from the generator.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        drawn.insert(text(randomStaffNote(ctTreble, true, 2, 2, &lowest)));
    }
    QCOMPARE(drawn, QSet<QString>({"E5", "A6"}));
}

void tst_StaffNotes::unknownClef()
{
    // A clef without a staff gives a pitch without a name, whether it is ctNone or a number such
    // as -1, and whether or not ledger positions are asked for.
    QVERIFY(randomStaffNote(ctNone, true, 1, 1).isNone());
    QVERIFY(randomStaffNote(-1, false, 0, 0).isNone());
}

void tst_StaffNotes::nearLineOrSpace_data()
{
    QTest::addColumn<TPitch>("reference");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<bool>("onLine");
    QTest::addColumn<int>("clef");
    QTest::addColumn<TPitch>("result");

    QTest::newRow("E on a line near C5") << TPitch(nnC, 5) << int(nnE) << true << int(ctTreble) << TPitch(nnE, 5);
    // E5 is nearer but sits on a line. The next E in a space is E4, eight semitones from C5,
    // against sixteen for E6.
    QTest::newRow("E in a space near C5") << TPitch(nnC, 5) << int(nnE) << false << int(ctTreble) << TPitch(nnE, 4);
    // A4 and A6 are equally far from A5: the clef's range decides.
    QTest::newRow("treble prefers A6") << TPitch(nnA, 5) << int(nnA) << true << int(ctTreble) << TPitch(nnA, 6);
    QTest::newRow("bass keeps A4") << TPitch(nnA, 5) << int(nnA) << true << int(ctBass) << TPitch(nnA, 4);
    // A5 is in a space, so the candidates on lines are A4 at 57 and A6 at 81, each 12 away from
    // 69. Without a clef to break the tie, the lower one stays.
    QTest::newRow("no clef keeps the first") << TPitch(nnA, 5) << int(nnA) << true << int(ctNone) << TPitch(nnA, 4);
    // F#3 is judged by its letter: F3 is in a space, one semitone below the reference, and the
    // sharp is carried into the result.
    QTest::newRow("accidental kept") << TPitch(nnG, 3) << int(nnFsh) << false << int(ctBass) << TPitch(nnFsh, 3);
    QTest::newRow("no note") << TPitch(nnC, 5) << int(nnNone) << true << int(ctTreble) << TPitch();
}

void tst_StaffNotes::nearLineOrSpace()
{
    QFETCH(TPitch, reference);
    QFETCH(int, noteName);
    QFETCH(bool, onLine);
    QFETCH(int, clef);
    QFETCH(TPitch, result);
    // The false argument switches off the random choice between line and space that randomSide()
    // tests, so a single result can be expected.
    QCOMPARE(pitchOnLineOrSpaceNear(reference, noteName, onLine, false, clef), result);
}

void tst_StaffNotes::randomSide()
{
    QSet<QString> drawn;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        // With the flag set, asking for a line can also give a space: E5 is the nearest E on a
        // line to C5, and E4 the nearest in a space.
        drawn.insert(text(pitchOnLineOrSpaceNear(TPitch(nnC, 5), nnE, true, true, ctTreble)));
    }
    QCOMPARE(drawn, QSet<QString>({"E5", "E4"}));
    // Only a line choice is made random.
    QCOMPARE(pitchOnLineOrSpaceNear(TPitch(nnC, 5), nnE, false, true, ctTreble), TPitch(nnE, 4));
}

// The list follows the order of the parameters, treble, alto, tenor, bass, and leaves out what is
// not chosen. With no choice it is empty, which randomClef() answers with ctNone.
void tst_StaffNotes::clefChoices_data()
{
    QTest::addColumn<bool>("treble");
    QTest::addColumn<bool>("alto");
    QTest::addColumn<bool>("tenor");
    QTest::addColumn<bool>("bass");
    QTest::addColumn<QList<TClefType>>("clefs");

    QTest::newRow("all") << true << true << true << true << QList<TClefType>{ctTreble, ctAlto, ctTenor, ctBass};
    QTest::newRow("bass and treble") << true << false << false << true << QList<TClefType>{ctTreble, ctBass};
    QTest::newRow("none") << false << false << false << false << QList<TClefType>{};
}

void tst_StaffNotes::clefChoices()
{
    QFETCH(bool, treble);
    QFETCH(bool, alto);
    QFETCH(bool, tenor);
    QFETCH(bool, bass);
    QFETCH(QList<TClefType>, clefs);
    QCOMPARE(clefChoiceList(treble, alto, tenor, bass), clefs);
}

void tst_StaffNotes::randomClefs()
{
    QCOMPARE(randomClef({}), ctNone);
    QSet<int> drawn;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        drawn.insert(randomClef({ctAlto, ctBass}));
    }
    QCOMPARE(drawn, QSet<int>({ctAlto, ctBass}));
}

QTEST_GUILESS_MAIN(tst_StaffNotes)
#include "tst_staff_notes.moc"
