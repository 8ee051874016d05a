/*
 * Checks how THar_SymbolMap splits chord symbols into base, figure and applied numeral and files
 * them under palette positions. initTestCase loads the supplied harmony data once into mData,
 * which the map tests then share. Each of them calls build on a map of its own, with a chord set,
 * label options and a tonality, and then compares the map's tables with known chords.
 * cadentialBaseChord needs no map and checks a free function.
 */
#include "../supplied_harmony.h"
#include "content/harmony/har_symbol_map.h"

#include <QtTest/QTest>

using FiguredSystemNS::FiguredSystem;

class TstHarSymbolMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void symbolsSplitIntoTheirParts_data();
    void symbolsSplitIntoTheirParts();
    void appliedChord();
    void cadentialEntries_data();
    void cadentialEntries();
    void sortOrderStartsPerTonality();
    void cadentialBaseChord_data();
    void cadentialBaseChord();

private:
    // Loaded together with mData in initTestCase and kept as long as the test object. Declared
    // first, it is destroyed after mData.
    TPackagedTestDatabase mDatabases;
    THarData mData;
};

void TstHarSymbolMap::initTestCase()
{
    const QStringList errors = loadSuppliedHarmony(mDatabases, mData);
    // A failure here makes QtTest skip the test slots, so none of them runs on data that is only
    // partly loaded.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Base, figure and applied numeral of supplied chords, and the palette position of the base.
void TstHarSymbolMap::symbolsSplitIntoTheirParts_data()
{
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("figureKey");
    QTest::addColumn<int>("position");

    // Figure bars kept: the figures of V6/5 are never read as a chord applied to 5.
    QTest::newRow("major V6/5") << false << 31 << "V" << "|6|5" << 11 << 5;
    QTest::newRow("minor V6/5") << true << 31 << "V" << "|6|5" << 11 << 9;
    QTest::newRow("major I6") << false << 2 << "I" << "|6" << 1 << 1;
    QTest::newRow("minor i6") << true << 2 << "i" << "|6" << 1 << 1;
    QTest::newRow("minor iio6") << true << 5 << "ii|o" << "|6" << 1 << 2;
    // The half-diminished sevenths (root-position chords 34 and, in minor, 22) carry the 7 in the base.
    QTest::newRow("major half-diminished seventh root") << false << 34 << "vii|\u00f87" << "|7" << 10 << 8;
    QTest::newRow("minor half-diminished supertonic seventh") << true << 22 << "ii|\u00f87" << "|7" << 10 << 3;
    QTest::newRow("major minor supertonic seventh") << false << 23 << "ii" << "|6|5" << 11 << 2;
    QTest::newRow("major half-diminished seventh") << false << 35 << "vii|\u00f87" << "|6|5" << 11 << 8;
    QTest::newRow("minor diminished seventh") << true << 100 << "vii|o" << "|7" << 10 << 13;
    QTest::newRow("minor diminished triad") << true << 19 << "vii|o" << "" << 0 << 12;
    // A negative position marks a chromatic base: figuresAt is keyed by -23, chromaticBases by 23.
    QTest::newRow("minor Neapolitan sixth") << true << 58 << "bII" << "|6" << 1 << -23;
}

void TstHarSymbolMap::symbolsSplitIntoTheirParts()
{
    QFETCH(bool, minor);
    QFETCH(int, chordNum);
    QFETCH(QString, base);
    QFETCH(QString, figure);
    QFETCH(int, figureKey);
    QFETCH(int, position);

    TChordLabelOptions options;
    // This system adds no cadential entry. In major, V64 or Cad64 would take position 6 and push
    // the later bases up by one, so the positions in the rows would no longer fit.
    options.figuredSystem = FiguredSystem::I64;
    THar_SymbolMap map;
    map.build({}, options, minor, true, mData);
    // Checked first because value() returns a default symbol for a missing chord, which would hide
    // the real cause behind a wrong base.
    QVERIFY(map.chordToSymbol.contains(chordNum));
    const THar_ChordSymbol symbol = map.chordToSymbol.value(chordNum);
    QCOMPARE(symbol.base, base);
    QCOMPARE(symbol.figure, figure);
    QCOMPARE(symbol.applied, QString());
    QCOMPARE(symbol.figureKey, figureKey);
    // The way back: the three parts together must lead to the same chord number.
    QCOMPARE(map.symbolToChord.value({base, figure, QString()}), chordNum);
    QVERIFY(map.figuresAt.value(position).contains(figureKey));
    QCOMPARE(position > 0 ? map.diatonicBases.value(position) : map.chromaticBases.value(-position), base);
}

void TstHarSymbolMap::appliedChord()
{
    TChordLabelOptions options;
    THar_SymbolMap map;
    map.build({}, options, false, true, mData);
    // V6/5 of V: applied to V (key 10), at the applied-dominant position 20.
    const THar_ChordSymbol symbol = map.chordToSymbol.value(619);
    // The blank after the slash belongs to the base and is part of its key in the tables.
    QCOMPARE(symbol.base, QStringLiteral("V/ "));
    QCOMPARE(symbol.figure, QStringLiteral("|6|5"));
    QCOMPARE(symbol.applied, QStringLiteral("V"));
    QCOMPARE(symbol.figureKey, 11);
    QCOMPARE(map.chromaticBases.value(20), QStringLiteral("V/ "));
    // Applied numerals are filed under position and figure key together: -20 for the chromatic
    // base at 20, and 11 for the figures 6/5. The 10 found there is the key that appliedTexts
    // turns into V.
    QVERIFY(map.appliedsAt.value({-20, 11}).contains(10));
    QCOMPARE(map.appliedTexts.value(10), QStringLiteral("V"));
    // std::find compares the map's values, so this looks up the button by chord number; the
    // iterator then gives its key.
    const auto button = std::find(map.buttonSequences.cbegin(), map.buttonSequences.cend(), 619);
    // Must precede the calls of key(), which need an iterator that points to an entry.
    QVERIFY(button != map.buttonSequences.cend());
    QCOMPARE(button.key().kind, int(THar_ButtonSequence::bkApplied));
    QCOMPARE(button.key().position, 10);
    // The applied chords of the major key are not in the minor map.
    map.build({}, options, true, true, mData);
    // The same map was built for major just before, so this also shows that build drops what an
    // earlier call put in.
    QVERIFY(!map.chordToSymbol.contains(619));
}

void TstHarSymbolMap::cadentialEntries_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QList<int>>("chordSet");
    QTest::addColumn<QList<int>>("specials");
    QTest::addColumn<int>("submediantPosition");

    // The system is passed as an int and cast back in the test. With V64 the cadential base takes
    // position 6, so vi moves from 6 to 7.
    QTest::newRow("V64 with every chord") << int(FiguredSystem::V64) << QList<int>{} << QList<int>{2048, 2049, 2050, 2051}
                                          << 7;
    // The set lacks chord 30, the base chord of 2051. The two codes with a seventh or an octave
    // figure, 2051 and 2049, both drop out, while 2048 and 2050 remain through chords 3 and 13.
    QTest::newRow("V64 without the seventh") << int(FiguredSystem::V64) << QList<int>{1, 3, 13, 16}
                                             << QList<int>{2048, 2050} << 7;
    // Cad64 has a single code in place of the four, but it takes up a position too, so vi stands
    // at 7 as well.
    QTest::newRow("Cad64") << int(FiguredSystem::Cad64) << QList<int>{} << QList<int>{4096} << 7;
    QTest::newRow("I64") << int(FiguredSystem::I64) << QList<int>{} << QList<int>{} << 6;
    // Without chord 3 no cadential entry is made, although V64 is chosen, and vi stays at 6.
    QTest::newRow("no tonic six-four") << int(FiguredSystem::V64) << QList<int>{1, 13, 16} << QList<int>{} << 6;
}

void TstHarSymbolMap::cadentialEntries()
{
    QFETCH(int, system);
    QFETCH(QList<int>, chordSet);
    QFETCH(QList<int>, specials);
    QFETCH(int, submediantPosition);

    TChordLabelOptions options;
    options.figuredSystem = FiguredSystem(system);
    THar_SymbolMap map;
    map.build(chordSet, options, false, true, mData);
    // Goes through all five codes, so that a row also fails on an entry it doesn't expect.
    for (int code : {2048, 2049, 2050, 2051, 4096})
        QCOMPARE(map.chordToSymbol.contains(code), specials.contains(code));
    QCOMPARE(map.diatonicBases.value(submediantPosition), QStringLiteral("vi"));
    if (specials.contains(2048)) {
        QCOMPARE(map.diatonicBases.value(6), QStringLiteral("V|6-|4-"));
        QCOMPARE(map.figureTexts.value(2048), QStringLiteral("|6-|4-"));
        QCOMPARE(map.figureTexts.value(2050), QStringLiteral("|5|3"));
        // The resolution 5/3 is filed under the cadential base and not under plain V, which keeps
        // 2050 apart from the ordinary chord 13.
        QCOMPARE(map.symbolToChord.value({"V|6-|4-", "|5|3", ""}), 2050);
    }
    if (specials.contains(4096)) {
        const THar_ChordSymbol symbol = map.chordToSymbol.value(4096);
        // The base of 4096 already contains its figures, and they are repeated in figure.
        QCOMPARE(symbol.base, QStringLiteral("Cad|6|4"));
        QCOMPARE(symbol.figure, QStringLiteral("|6|4"));
        const auto button = std::find(map.buttonSequences.cbegin(), map.buttonSequences.cend(), 4096);
        QCOMPARE(button.key().kind, int(THar_ButtonSequence::bkDiatonicTriad));
    }
}

void TstHarSymbolMap::sortOrderStartsPerTonality()
{
    const TChordLabelOptions options;
    for (bool minor : {false, true}) {
        THar_SymbolMap map;
        map.build({}, options, minor, true, mData);
        QList<int> orders;
        for (const THar_ChordSymbol &symbol : std::as_const(map.chordToSymbol))
            orders.append(symbol.sortOrder);
        std::sort(orders.begin(), orders.end());
        // Sort numbers start at 1 in major and at 10001 in minor.
        QCOMPARE(orders.first(), minor ? 10001 : 1);
        // The tonic's root position comes first: position 1, figure key 0.
        QCOMPARE(map.chordToSymbol.value(1).sortOrder, orders.first());
        // The code pending during the build must be used up by its end. The cadential position
        // comes right after V, which is at 5 in major and at 9 in minor: hence 6 and 10.
        QCOMPARE(map.pendingCadentialCode, 0);
        QCOMPARE(map.cadentialPosition, minor ? 10 : 6);
    }
}

void TstHarSymbolMap::cadentialBaseChord_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("chord");

    // The six-four codes lead to chord 3, the resolutions to 13 or, with the seventh, 30. A number
    // that is no cadential code comes back unchanged, as 16 does.
    QTest::newRow("2048") << 2048 << 3;
    QTest::newRow("2049") << 2049 << 3;
    QTest::newRow("4096") << 4096 << 3;
    QTest::newRow("2050") << 2050 << 13;
    QTest::newRow("2051") << 2051 << 30;
    QTest::newRow("a chord") << 16 << 16;
}

void TstHarSymbolMap::cadentialBaseChord()
{
    QFETCH(int, code);
    QFETCH(int, chord);
    QCOMPARE(::cadentialBaseChord(code), chord);
}

QTEST_GUILESS_MAIN(TstHarSymbolMap)
#include "tst_har_symbol_map.moc"
