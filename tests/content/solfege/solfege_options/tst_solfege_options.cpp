/*
 * Checks how TSolfegeOptions picks the note for do, builds its table of notes and finds the
 * syllable for a note. Texts and notes share one layout: three slots per degree (natural, sharp,
 * flat), so degree d and column c sit at (d - 1) * 3 + c. The 42 texts hold two such blocks of 21,
 * fixed do first and movable do second, and doStyle selects the block. The note table must be
 * rebuilt after doNoteName or degreeBase changes, by updateNoteNames() or by one of the prepare
 * calls. No test needs a database or a window.
 */
#include "content/music/key.h"
#include "content/music/pitch.h"
#include "content/music/sca_deg.h"
#include "content/solfege/solfege_options.h"

#include <QtTest/QTest>

using namespace TNoteNameNS;

namespace {

// A new TSolfegeOptions has empty texts, so tests that compare syllables start here. The note
// table is still all nnNone afterwards; syllableFor() needs updateNoteNames() as well.
TSolfegeOptions withDefaults(TSolfegeDoStyle style)
{
    TSolfegeOptions options;
    TSolfegeOptions::syllableChoices(options.syllableTexts);
    options.doStyle = style;
    return options;
}

} // namespace

class TstSolfegeOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void defaultSyllables_data();
    void defaultSyllables();
    void defaultsKeepFlatOfDegreeTwoOnItsOwnSyllable();
    void noteTableFromDo();
    void syllableForNote_data();
    void syllableForNote();
    void prepareForKeyChoosesDo_data();
    void prepareForKeyChoosesDo();
    void ladderStartsOnDoAtOrBelowFirstNote_data();
    void ladderStartsOnDoAtOrBelowFirstNote();
    void unknownStyleKeepsDo();
    void sameSyllablesIsExact();
};

void TstSolfegeOptions::defaults()
{
    const TSolfegeOptions options;
    QVERIFY(std::all_of(options.syllableTexts.begin(), options.syllableTexts.end(),
                        [](const QString &text) { return text.isEmpty(); }));
    QVERIFY(std::all_of(options.degreeTable.begin(), options.degreeTable.end(),
                        [](TNoteName note) { return note == nnNone; }));
    // Degrees count from 1, while the slots of degreeTable count from 0.
    QCOMPARE(options.degreeBase, 1);
    QCOMPARE(options.doNoteName, nnC);
    QCOMPARE(options.doStyle, TSolfegeEnumNS::movableDo);
    QCOMPARE(options.octaveBase, 5);
    QCOMPARE(options.octaveCount, 3);
    QVERIFY(!options.visible && options.enabled && !options.sticky && !options.ascending);
    QVERIFY(options.isMovable());
}

void TstSolfegeOptions::defaultSyllables_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // The style travels as an int and is cast back in defaultSyllables(). The columns are 0
    // natural, 1 sharp and 2 flat.
    QTest::newRow("fixed do 1") << int(TSolfegeEnumNS::fixedDo) << 1 << 0 << "Do";
    QTest::newRow("fixed sol sharp") << int(TSolfegeEnumNS::fixedDo) << 5 << 1 << "Sol #";
    QTest::newRow("fixed ti") << int(TSolfegeEnumNS::fixedDo) << 7 << 0 << "Si";
    // No syllable exists for a sharp 3 or 7 or a flat 1 or 4, where the neighbouring degree is
    // only a semitone away. Those slots stay empty in both blocks.
    QTest::newRow("fixed 7 sharp") << int(TSolfegeEnumNS::fixedDo) << 7 << 1 << "";
    QTest::newRow("movable 7 sharp") << int(TSolfegeEnumNS::movableDo) << 7 << 1 << "";
    QTest::newRow("movable 3 sharp") << int(TSolfegeEnumNS::movableDo) << 3 << 1 << "";
    QTest::newRow("movable 1 flat") << int(TSolfegeEnumNS::movableDo) << 1 << 2 << "";
    QTest::newRow("fixed 4 flat") << int(TSolfegeEnumNS::fixedDo) << 4 << 2 << "";
    QTest::newRow("movable te") << int(TSolfegeEnumNS::movableDo) << 7 << 2 << "te";
    // Slot 21 + (6 - 1) * 3 + 2 = 38: the la-based style has no block of its own and reads the
    // second one.
    QTest::newRow("la-based minor takes the movable block") << int(TSolfegeEnumNS::movableDoLa) << 6 << 2 << "le";
}

void TstSolfegeOptions::defaultSyllables()
{
    QFETCH(int, style);
    QFETCH(int, degree);
    QFETCH(int, column);
    QFETCH(QString, text);

    QCOMPARE(withDefaults(TSolfegeDoStyle(style)).syllable(degree, column), text);
}

// Every fixed-do flat is its degree's syllable followed by " b"; the movable block keeps "ra".
void TstSolfegeOptions::defaultsKeepFlatOfDegreeTwoOnItsOwnSyllable()
{
    std::array<QString, TSolfegeOptions::SyllableCount> texts;
    // The filler shows up any slot that syllableChoices() skips. Slots without a syllable must be
    // emptied too, or the count at the end falls short of 8.
    texts.fill(QStringLiteral("stale"));
    TSolfegeOptions::syllableChoices(texts);
    QCOMPARE(texts[1 * 3 + 2], QStringLiteral("Re b"));
    QCOMPARE(texts[TSolfegeOptions::DegreeSlotCount + 1 * 3 + 2], QStringLiteral("ra"));
    // Only the first block is walked; the movable flats are words of their own and would not match
    // the pattern.
    for (int degree = 0; degree < 7; ++degree) {
        const QString flat = texts[degree * 3 + 2];
        if (!flat.isEmpty())
            QCOMPARE(flat, texts[degree * 3] + QStringLiteral(" b"));
    }
    // Four empty slots in each of the two blocks.
    QCOMPARE(int(std::count(texts.begin(), texts.end(), QString())), 8);
}

void TstSolfegeOptions::noteTableFromDo()
{
    TSolfegeOptions options;
    options.updateNoteNames();
    // One row of three per degree. nnNone stands exactly where the default texts are empty: slots
    // 2, 7, 11 and 19.
    const std::array<TNoteName, TSolfegeOptions::DegreeSlotCount> onC = {
        nnC, nnCsh, nnNone, nnD, nnDsh, nnDfl, nnE, nnNone, nnEfl, nnF, nnFsh, nnNone,
        nnG, nnGsh, nnGfl, nnA, nnAsh, nnAfl, nnB, nnNone, nnBfl};
    QCOMPARE(options.degreeTable, onC);

    options.doNoteName = nnEfl;
    options.updateNoteNames();
    QCOMPARE(options.degreeTable[0], nnEfl);
    // The flat of do stays unused whatever note do is.
    QCOMPARE(options.degreeTable[2], nnNone);
    // Slot 5 is the flat of degree 2: with do on E flat, re is F and its flat F flat. Slots 18 and
    // 20 are degree 7, D and D flat.
    QCOMPARE(options.degreeTable[5], nnFfl);
    QCOMPARE(options.degreeTable[18], nnD);
    QCOMPARE(options.degreeTable[20], nnDfl);

    // Do moved to degree 3: re and mi follow it, ti wraps round to degree 2.
    options.doNoteName = nnC;
    options.degreeBase = 3;
    options.updateNoteNames();
    // Slot 6 is (3 - 1) * 3, the natural of degree 3; slot 3 is degree 2, where the seventh note
    // above do lands after passing degree 7.
    QCOMPARE(options.degreeTable[6], nnC);
    QCOMPARE(options.degreeTable[9], nnD);
    QCOMPARE(options.degreeTable[3], nnB);
}

void TstSolfegeOptions::syllableForNote_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("doNote");
    QTest::addColumn<int>("note");
    QTest::addColumn<QString>("syllable");

    // F sharp is the third above D, so both rows find slot 6. The style only decides between "mi"
    // and "Mi", because do is set directly here and not derived from the style.
    QTest::newRow("movable, do D, F sharp") << int(TSolfegeEnumNS::movableDo) << int(nnD) << int(nnFsh) << "mi";
    QTest::newRow("fixed block, do D, F sharp") << int(TSolfegeEnumNS::fixedDo) << int(nnD) << int(nnFsh) << "Mi";
    QTest::newRow("movable, do C, A flat") << int(TSolfegeEnumNS::movableDo) << int(nnC) << int(nnAfl) << "le";
    // E sharp would be the sharp of degree 3, whose slot holds nnNone, so the search finds
    // nothing.
    QTest::newRow("note in no slot") << int(TSolfegeEnumNS::movableDo) << int(nnC) << int(nnEsh) << "";
    // nnNone also marks the unused slots, but these have no syllable, so the answer is empty
    // either way.
    QTest::newRow("no note") << int(TSolfegeEnumNS::movableDo) << int(nnC) << int(nnNone) << "";
}

void TstSolfegeOptions::syllableForNote()
{
    QFETCH(int, style);
    QFETCH(int, doNote);
    QFETCH(int, note);
    QFETCH(QString, syllable);

    TSolfegeOptions options = withDefaults(TSolfegeDoStyle(style));
    options.doNoteName = TNoteName(doNote);
    // Must follow the assignment of doNoteName: the lookup goes through the table, which knows
    // nothing of the new do until it is rebuilt.
    options.updateNoteNames();
    QCOMPARE(options.syllableFor(TNoteName(note)), syllable);
}

void TstSolfegeOptions::prepareForKeyChoosesDo_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("doNote");

    // The arguments are tonality, number of accidentals and whether they are sharps: none for A
    // minor, three sharps for A major, three flats for E flat major.
    const TKey aMinor(TTonalityNS::tonHarmonicMinor, 0, true);
    const TKey aMajor(TTonalityNS::tonMajor, 3, true);
    const TKey eFlatMajor(TTonalityNS::tonMajor, 3, false);
    // The la-based style puts do on the relative major's tonic, C for A minor, and differs from
    // plain movable do only in minor keys.
    QTest::newRow("la-based, A minor") << int(TSolfegeEnumNS::movableDoLa) << aMinor << 1 << int(nnC);
    QTest::newRow("la-based, A major") << int(TSolfegeEnumNS::movableDoLa) << aMajor << 1 << int(nnA);
    QTest::newRow("movable, A minor") << int(TSolfegeEnumNS::movableDo) << aMinor << 1 << int(nnA);
    // The given degree moves do within the key: the fifth note of E flat major is B flat.
    QTest::newRow("movable, degree 5 of E flat") << int(TSolfegeEnumNS::movableDo) << eFlatMajor << 5 << int(nnBfl);
    QTest::newRow("fixed, E flat") << int(TSolfegeEnumNS::fixedDo) << eFlatMajor << 1 << int(nnC);
}

void TstSolfegeOptions::prepareForKeyChoosesDo()
{
    QFETCH(int, style);
    QFETCH(TKey, key);
    QFETCH(int, degree);
    QFETCH(int, doNote);

    TSolfegeOptions options;
    options.doStyle = TSolfegeDoStyle(style);
    // A value other than the default, so the check below sees that prepareForKey() sets the base
    // back to 1.
    options.degreeBase = 4;
    options.prepareForKey(key, TPitch(nnC, 6), true, 0, 1, TScaDeg(degree));
    QCOMPARE(int(options.doNoteName), doNote);
    QCOMPARE(options.degreeBase, 1);
    // The count is one more than the number passed in: 1 gives 2 here, and 0 gives 1 in the
    // prepareForDo() tests.
    QCOMPARE(options.octaveCount, 2);
    QVERIFY(options.ascending);
    // The prepare call has rebuilt the table itself, without a separate updateNoteNames().
    QCOMPARE(int(options.degreeTable[0]), doNote);
}

void TstSolfegeOptions::ladderStartsOnDoAtOrBelowFirstNote_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("doNote");
    QTest::addColumn<TPitch>("first");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("octaveBase");

    // G4 lies above C4, so the ladder starts on G3. An ascending ladder ignores the shift of 1;
    // otherwise the base would be 2.
    QTest::newRow("do G above C4") << int(TSolfegeEnumNS::movableDo) << int(nnG) << TPitch(nnC, 4) << true << 1 << 3;
    QTest::newRow("do C, B3") << int(TSolfegeEnumNS::movableDo) << int(nnC) << TPitch(nnB, 3) << true << 1 << 3;
    QTest::newRow("do C, C4") << int(TSolfegeEnumNS::movableDo) << int(nnC) << TPitch(nnC, 4) << true << 1 << 4;
    // The same drop to octave 3, then one further down for the shift, which counts when
    // descending.
    QTest::newRow("descending shifts one more") << int(TSolfegeEnumNS::movableDoLa) << int(nnG) << TPitch(nnC, 4)
                                                << false << 1 << 2;
    // Octave 4 less the shift of 2 is 2. The drop below the first note is left out for fixed do,
    // and the G passed in does not bring it about.
    QTest::newRow("fixed do never drops") << int(TSolfegeEnumNS::fixedDo) << int(nnG) << TPitch(nnCfl, 4) << false
                                          << 2 << 2;
}

void TstSolfegeOptions::ladderStartsOnDoAtOrBelowFirstNote()
{
    QFETCH(int, style);
    QFETCH(int, doNote);
    QFETCH(TPitch, first);
    QFETCH(bool, ascending);
    QFETCH(int, shift);
    QFETCH(int, octaveBase);

    TSolfegeOptions options;
    options.doStyle = TSolfegeDoStyle(style);
    options.prepareForDo(TNoteName(doNote), first, ascending, shift, 0);
    QCOMPARE(options.octaveBase, octaveBase);
    QCOMPARE(options.octaveCount, 1);
    QCOMPARE(options.ascending, ascending);
}

void TstSolfegeOptions::unknownStyleKeepsDo()
{
    TSolfegeOptions options;
    options.doStyle = TSolfegeDoStyle(7);
    options.doNoteName = nnF;
    // The text must match the warning exactly, and the test fails if no such warning comes.
    QTest::ignoreMessage(QtWarningMsg, "TSsolfegeOptions: Unhandled doStyle 7");
    options.prepareForDo(nnD, TPitch(nnC, 5), false, 1, 2);
    // The D passed in is ignored and F stays. The octave is still worked out, 5 less the shift of
    // 1, without a drop although F5 lies above C5, and the table is rebuilt on F.
    QCOMPARE(options.doNoteName, nnF);
    QCOMPARE(options.octaveBase, 4);
    QCOMPARE(options.degreeTable[0], nnF);
}

void TstSolfegeOptions::sameSyllablesIsExact()
{
    const TSolfegeOptions a = withDefaults(TSolfegeEnumNS::movableDo);
    TSolfegeOptions b = a;
    // The second argument selects the block to compare: 0 fixed, 1 movable.
    QVERIFY(a.sameSyllables(b, 0));
    QVERIFY(a.sameSyllables(b, 1));
    // Slot 21 + 4 is the sharp of degree 2 in the movable block, so only block 1 may differ.
    b.syllableTexts[TSolfegeOptions::DegreeSlotCount + 4] = QStringLiteral("RI");
    QVERIFY(a.sameSyllables(b, 0));
    QVERIFY(!a.sameSyllables(b, 1));
    // A stored list of fewer than 42 texts leaves the rest empty.
    b.setSyllables(a.syllables().mid(0, 21));
    QVERIFY(a.sameSyllables(b, 0));
    QVERIFY(!a.sameSyllables(b, 1));
    b.doStyle = TSolfegeEnumNS::fixedDo;
    QCOMPARE(b.syllable(1, 0), QStringLiteral("Do"));
    b.doStyle = TSolfegeEnumNS::movableDo;
    QVERIFY(b.syllable(1, 0).isEmpty());
}

QTEST_GUILESS_MAIN(TstSolfegeOptions)
#include "tst_solfege_options.moc"
