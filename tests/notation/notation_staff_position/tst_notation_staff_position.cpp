/*
 * Checks the conversions between a note, given as name code and octave, and its height on a staff,
 * in both directions and for several clefs, along with the arithmetic on the name codes.
 * Neighbouring steps are 5 units apart and the middle line is 0. staffPosition() counts downwards
 * while staffPositionToNote() takes heights counted upwards, so a round trip has to change the
 * sign. Octaves are numbered so that C5 is middle C.
 */
#include "notation/model/notation_staff_position.h"

#include <QtTest/QtTest>

namespace {

// Note-name codes: letter × 5 + accidental offset (2 natural).
constexpr int C = 2;
constexpr int D = 7;
constexpr int E = 12;
constexpr int F = 17;
constexpr int G = 22;
// Letters count from C, so A is the sixth: 5 * 5 + 2 = 27.
constexpr int A = 27;
constexpr int B = 32;

} // namespace

class tst_NotationStaffPosition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void position_data();
    void position();
    void toNote_data();
    void toNote();
    void positionAndNoteAgree();
    void nameArithmetic();
    void fromLetter_data();
    void fromLetter();
};

void tst_NotationStaffPosition::position_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("unpitched");
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("expected");

    // The middle line of each clef.
    QTest::newRow("B5 treble") << B << 5 << false << int(TClefTypeNS::ctTreble) << 0 << 0;
    QTest::newRow("D4 bass") << D << 4 << false << int(TClefTypeNS::ctBass) << 0 << 0;
    QTest::newRow("C5 alto") << C << 5 << false << int(TClefTypeNS::ctAlto) << 0 << 0;
    QTest::newRow("A4 tenor") << A << 4 << false << int(TClefTypeNS::ctTenor) << 0 << 0;
    // Middle C: a ledger line below the treble staff, above the bass staff.
    QTest::newRow("C5 treble") << C << 5 << false << int(TClefTypeNS::ctTreble) << 0 << 30;
    QTest::newRow("C5 bass") << C << 5 << false << int(TClefTypeNS::ctBass) << 0 << -30;
    // Six steps above C5, which stands at -30 on this clef: -30 - 6 * 5 = -60.
    QTest::newRow("B5 bass") << B << 5 << false << int(TClefTypeNS::ctBass) << 0 << -60;
    // Top line of the treble staff; accidentals do not move a note.
    QTest::newRow("F#6 treble") << F + 1 << 6 << false << int(TClefTypeNS::ctTreble) << 0 << -20;
    // E - 2 is 10, still within the letter E (10 to 14), so the note stays on the treble staff's
    // bottom line.
    QTest::newRow("Ebb5 no clef reads treble") << E - 2 << 5 << false << int(TClefTypeNS::ctNone) << 0 << 20;
    // Treble would put G5 at 10; the percussion clef gives -20, the height G5 has when C5 is the
    // middle line.
    QTest::newRow("G5 percussion") << G << 5 << false << int(TClefTypeNS::ctPercussion) << 0 << -20;
    // Codes 30 to 34 belong to B, so 35 is the first code without a letter; it lands on the middle
    // line.
    QTest::newRow("no pitch") << 35 << 5 << false << int(TClefTypeNS::ctTreble) << 0 << 0;
    // For an unpitched note the side alone decides: 1 is 20 below the middle, 2 is 20 above, 0 is
    // the middle itself, whatever the pitch and clef.
    QTest::newRow("unpitched side 1") << C << 5 << true << int(TClefTypeNS::ctTreble) << 1 << 20;
    QTest::newRow("unpitched side 2") << C << 5 << true << int(TClefTypeNS::ctBass) << 2 << -20;
    QTest::newRow("unpitched no side") << C << 5 << true << int(TClefTypeNS::ctBass) << 0 << 0;
}

void tst_NotationStaffPosition::position()
{
    QFETCH(int, noteName);
    QFETCH(int, octave);
    QFETCH(bool, unpitched);
    QFETCH(int, clef);
    QFETCH(int, side);
    QFETCH(int, expected);
    QCOMPARE(staffPosition(noteName, octave, unpitched, TClefType(clef), side), expected);
}

void tst_NotationStaffPosition::toNote_data()
{
    QTest::addColumn<int>("heightUp");
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");

    QTest::newRow("treble middle line") << 0 << int(TClefTypeNS::ctTreble) << B << 5;
    // Heights between two steps go to the nearer one: -3 is two units from A5 at -5 but three from
    // B5 at 0.
    QTest::newRow("nearest step below") << -3 << int(TClefTypeNS::ctTreble) << A << 5;
    QTest::newRow("nearest step above") << -7 << int(TClefTypeNS::ctTreble) << A << 5;
    QTest::newRow("two units above a step") << 2 << int(TClefTypeNS::ctTreble) << B << 5;
    // Just past the half-way point of 2.5, so the next step wins, and with it the next octave,
    // which starts at C.
    QTest::newRow("three units above a step") << 3 << int(TClefTypeNS::ctTreble) << C << 6;
    QTest::newRow("bass middle line") << 0 << int(TClefTypeNS::ctBass) << D << 4;
    QTest::newRow("bass ledger C") << 30 << int(TClefTypeNS::ctBass) << C << 5;
    QTest::newRow("tenor middle line") << 0 << int(TClefTypeNS::ctTenor) << A << 4;
    // 100 units are 20 steps: two octaves down from C5 reach C3, and six more steps reach D2.
    QTest::newRow("far below crosses octaves") << -100 << int(TClefTypeNS::ctAlto) << D << 2;
    // 80 steps up would leave the range of octaves, so the result stops at its highest note, B9;
    // the next row stops at its lowest, C1.
    QTest::newRow("above octave 9") << 400 << int(TClefTypeNS::ctTreble) << B << 9;
    QTest::newRow("below octave 1") << -400 << int(TClefTypeNS::ctTreble) << C << 1;
}

void tst_NotationStaffPosition::toNote()
{
    QFETCH(int, heightUp);
    QFETCH(int, clef);
    QFETCH(int, noteName);
    QFETCH(int, octave);

    // Neither -1 is a possible answer, so an output left unwritten shows up as a failure.
    int gotName = -1;
    int gotOctave = -1;
    staffPositionToNote(heightUp, TClefType(clef), gotName, gotOctave);
    QCOMPARE(gotName, noteName);
    QCOMPARE(gotOctave, octave);
}

void tst_NotationStaffPosition::positionAndNoteAgree()
{
    // Every natural from octave 1 to 9 on every clef comes back from its own position.
    for (int clef : {TClefTypeNS::ctTreble, TClefTypeNS::ctBass, TClefTypeNS::ctAlto, TClefTypeNS::ctTenor}) {
        for (int octave = 1; octave <= 9; ++octave) {
            for (int letter = 0; letter < 7; ++letter) {
                // The natural of each letter: 0 gives 2 for C, 6 gives 32 for B.
                const int name = letter * 5 + 2;
                const int position = staffPosition(name, octave, false, TClefType(clef), 0);
                int gotName = -1;
                int gotOctave = -1;
                // The sign changes because one function counts down and the other up.
                staffPositionToNote(-position, TClefType(clef), gotName, gotOctave);
                QCOMPARE(gotName, name);
                QCOMPARE(gotOctave, octave);
            }
        }
    }
}

void tst_NotationStaffPosition::nameArithmetic()
{
    const int fSharp = F + 1;
    // The code is 18: 18 / 5 = 3 is the letter F, and the remainder 3 is one above the natural's
    // 2.
    QCOMPARE(noteNameLetter(fSharp), 3);
    QCOMPARE(noteNameAccidentalOffset(fSharp), 3);
    QCOMPARE(noteNameAccidentalType(fSharp), 4); // sharp
    // Offset 0 replaces the sharp by the lowest accidental of the same letter, 17 - 2 = 15.
    QCOMPARE(noteNameWithAccidental(fSharp, 0), F - 2);
    // Only differences are compared, so the count may start anywhere. The octave number changes
    // between B and C, which are still one step apart.
    QCOMPARE(noteNameStep(5, B) - noteNameStep(5, C), 6);
    QCOMPARE(noteNameStep(6, C) - noteNameStep(5, B), 1);
    // A missing clef is taken as treble; a real one is passed through.
    QCOMPARE(keySigClef(TClefTypeNS::ctNone), TClefTypeNS::ctTreble);
    QCOMPARE(keySigClef(TClefTypeNS::ctTenor), TClefTypeNS::ctTenor);
}

void tst_NotationStaffPosition::fromLetter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("noteName");

    QTest::newRow("A") << "A" << 0 << A;
    QTest::newRow("A sharp") << "A" << 1 << A + 1;
    // The shift moves the code within its letter: 32 - 1 = 31 is still a B.
    QTest::newRow("B flat") << "B" << -1 << B - 1;
    QTest::newRow("C") << "C" << 0 << C;
    QTest::newRow("G") << "G" << 0 << G;
    // Lower case, letters past G, longer texts and the empty text all give 35, the code that
    // staffPosition() treats as no pitch.
    QTest::newRow("lower case") << "a" << 0 << 35;
    QTest::newRow("H") << "H" << 0 << 35;
    QTest::newRow("two letters") << "AB" << 0 << 35;
    QTest::newRow("empty") << "" << 0 << 35;
}

void tst_NotationStaffPosition::fromLetter()
{
    QFETCH(QString, text);
    QFETCH(int, shift);
    QFETCH(int, noteName);
    QCOMPARE(noteNameFromLetter(text, shift), noteName);
}

QTEST_APPLESS_MAIN(tst_NotationStaffPosition)
#include "tst_notation_staff_position.moc"
