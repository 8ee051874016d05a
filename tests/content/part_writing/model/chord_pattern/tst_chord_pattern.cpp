/*
 * Checks the small pattern language that picks out chords by their label. A pattern is cut at
 * underscores into groups, each with optional negation, alternative terms and arguments, and
 * matching asks every group to hold for the chord. The parsing test prints the groups back as
 * text, the matching test runs patterns against hand-built labels, and the last test covers lists
 * of patterns separated by commas, where the first match wins.
 */
#include "content/harmony/har_db_chord.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_pattern.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_ChordPattern : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void matches_data();
    void matches();
    void patternLists();
};

void tst_ChordPattern::parse_data()
{
    QTest::addColumn<QString>("text");
    // Per group: "!" when negated, the terms joined by "|", then "(" arguments joined by "|" ")".
    QTest::addColumn<QStringList>("groups");

    QTest::newRow("plain terms") << "viio_!seventh_!applied" << QStringList{"viio()", "!seventh()", "!applied()"};
    // Brackets without a name in front hold alternative terms. After a known name, as in the next
    // row, they hold the arguments of that one term.
    QTest::newRow("alternatives") << "[viio|viiø]_seventh" << QStringList{"viio|viiø()", "seventh()"};
    QTest::newRow("named term with arguments")
        << "!inversions[43|42|65]" << QStringList{"!inversions(43|42|65)"};
    QTest::newRow("negated single alternative") << "![bII]" << QStringList{"!bII()"};
    QTest::newRow("argument with blanks") << "contains[/ vi]" << QStringList{"contains(/ vi)"};
    // Without the closing bracket nothing is split at the bars: the whole text, bracket included,
    // becomes one term. matches_data() shows that such a term matches no chord.
    QTest::newRow("unclosed bracket is one plain term")
        << "inversions[43|42|65" << QStringList{"inversions[43|42|65()"};
    QTest::newRow("empty brackets are one plain term") << "inversions[]" << QStringList{"inversions[]()"};
    QTest::newRow("plain keyword carries one empty argument") << "contains" << QStringList{"contains()"};
    QTest::newRow("lone ! is not a negation") << "!" << QStringList{"!()"};
    // Empty text still gives one group with an empty term, not an empty list of groups. This is
    // why the empty pattern below fails on a chord with a numeral instead of matching everything.
    QTest::newRow("empty text") << "" << QStringList{"()"};
    QTest::newRow("doubled separator") << "V__7" << QStringList{"V()", "()", "7()"};
    // The constructor does not split at commas; chordPatternList() does that, as patternLists()
    // shows.
    QTest::newRow("a comma is part of a single pattern") << "iii, applied_x" << QStringList{"iii, applied()", "x()"};
}

void tst_ChordPattern::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, groups);
    const ChordPattern pattern(text);
    QStringList parsed;
    for (const ChordPatternGroup &group : pattern.groups) {
        // Holds even for empty text and doubled separators, where the single term is an empty
        // string.
        QVERIFY(!group.terms.isEmpty());
        parsed.append(QStringLiteral("%1%2(%3)").arg(group.negated ? QStringLiteral("!") : QString(),
                                                     group.terms.join(QLatin1Char('|')),
                                                     group.arguments.join(QLatin1Char('|'))));
    }
    QCOMPARE(parsed, groups);
    // Each group keeps its raw piece, with the "!" and brackets that parsing removes from the
    // terms. split() keeps empty pieces, so "V__7" gives three and the indexes stay in step.
    const QStringList pieces = text.split(QLatin1Char('_'));
    for (int n = 0; n < pattern.groups.size(); ++n)
        QCOMPARE(pattern.groups.at(n).text, pieces.at(n));
}

void tst_ChordPattern::matches_data()
{
    QTest::addColumn<QString>("pattern");
    // The chord seen through its label: numeral, figure, applied target, symbol text.
    QTest::addColumn<QString>("numeral");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("applied");
    QTest::addColumn<QString>("symbolText");
    QTest::addColumn<bool>("seventh");
    QTest::addColumn<bool>("minorKey");
    QTest::addColumn<bool>("expected");

    QTest::newRow("* matches all") << "*" << "IV" << "" << "" << "IV" << false << false << true;
    QTest::newRow("numeral") << "V" << "V" << "" << "" << "V" << false << false << true;
    QTest::newRow("numeral is case-sensitive") << "v" << "V" << "" << "" << "V" << false << false << false;
    QTest::newRow("V_applied on V / V") << "V_applied" << "V" << "" << "V" << "V / V" << false << false << true;
    QTest::newRow("V_!applied on V / V") << "V_!applied" << "V" << "" << "V" << "V / V" << false << false << false;
    QTest::newRow("second alternative") << "[viio|viiø]" << "viiø" << "7" << "" << "vii|ø7" << true << false << true;
    // The first group holds, as the numeral is viio, but the chord is not flagged as a seventh.
    // One failing group is enough to reject the chord.
    QTest::newRow("alternatives then a failing group")
        << "[viio|viiø]_seventh" << "viio" << "" << "" << "viio" << false << false << false;
    // All four groups hold: the numeral is an alternative, the seventh flag is set, there is no
    // applied target, and figure 7 is not among 43, 42 and 65. In the next row figure 65 is in
    // that list, so the negated group fails.
    QTest::newRow("option pattern, root-position seventh")
        << "[viio|viiø]_seventh_!applied_!inversions[43|42|65]" << "viio" << "7" << "" << "vii|o7" << true << false
        << true;
    QTest::newRow("option pattern, excluded inversion")
        << "[viio|viiø]_seventh_!applied_!inversions[43|42|65]" << "viio" << "65" << "" << "vii|o6|5" << true
        << false << false;
    QTest::newRow("inversions[7]") << "inversions[7]" << "V" << "7" << "" << "V|7" << true << false << true;
    QTest::newRow("inversions never a root-position triad")
        << "inversions[6|64]" << "I" << "" << "" << "I" << false << false << false;
    // A bare keyword carries one empty argument, which equals the empty figure of a root-position
    // triad. Figure 6 in the next row differs from it, so bare "inversions" selects the opposite
    // of what the word suggests.
    QTest::newRow("plain inversions: empty figure") << "inversions" << "I" << "" << "" << "I" << false << false << true;
    QTest::newRow("plain inversions: a figure") << "inversions" << "I" << "6" << "" << "I|6" << false << false << false;
    // Every text contains the empty argument, so the bare keyword always holds and its negation in
    // the next row never does.
    QTest::newRow("plain contains matches all") << "contains" << "ii" << "" << "" << "ii" << false << false << true;
    QTest::newRow("!contains matches none") << "!contains" << "ii" << "" << "" << "ii" << false << false << false;
    // The search runs over the symbol text, so the blank in the argument counts: "/ vi" is found
    // in "V / vi".
    QTest::newRow("contains the target") << "contains[/ vi]" << "V" << "" << "vi" << "V / vi" << false << false
                                         << true;
    QTest::newRow("contains is case-sensitive") << "contains[/ vi]" << "V" << "" << "VI" << "V / VI" << false << false
                                                << false;
    QTest::newRow("![bII] on bII") << "![bII]" << "bII" << "6" << "" << "bII|6" << false << false << false;
    QTest::newRow("![bII] on ii") << "![bII]" << "ii" << "" << "" << "ii" << false << false << true;
    QTest::newRow("triad") << "triad" << "ii" << "" << "" << "ii" << false << false << true;
    QTest::newRow("uppercase") << "uppercase" << "IV" << "" << "" << "IV" << false << false << true;
    QTest::newRow("lowercase on upper case") << "lowercase" << "IV" << "" << "" << "IV" << false << false << false;
    // The record used by matches() is diatonic in minor only, so the same iv is a mixture chord in
    // a major key and an ordinary one in a minor key.
    QTest::newRow("mix in major") << "mix" << "iv" << "" << "" << "iv" << false << false << true;
    QTest::newRow("mix in minor") << "mix" << "iv" << "" << "" << "iv" << false << true << false;
    QTest::newRow("empty pattern, numeral present") << "" << "I" << "" << "" << "I" << false << false << false;
    QTest::newRow("unclosed bracket matches nothing")
        << "inversions[43|42|65" << "V" << "43" << "" << "V|4|3" << true << false << false;
}

void tst_ChordPattern::matches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, numeral);
    QFETCH(QString, figure);
    QFETCH(QString, applied);
    QFETCH(QString, symbolText);
    QFETCH(bool, seventh);
    QFETCH(bool, minorKey);
    QFETCH(bool, expected);

    // A chord diatonic in minor only (the minor iv), as the harmony record flags it.
    THar_DBChord record;
    record.seventh = seventh;
    record.majDiatonic = false;
    record.minDiatonic = true;
    ChordLabel label;
    label.chord = &record;
    // Tonality 1 stands for a major key and 2 for a minor one, and only the minorKey column
    // decides which is used.
    label.tonality = minorKey ? 2 : 1;
    label.numeral = numeral;
    label.figure = figure;
    label.appliedText = applied;
    label.symbolText = symbolText;
    QCOMPARE(ChordPattern(pattern).matches(label), expected);
}

void tst_ChordPattern::patternLists()
{
    // The blank after the comma is dropped, or the second pattern's first term would not be
    // recognised, while the blank inside the brackets is kept as part of the argument.
    const QList<ChordPattern> patterns = chordPatternList(QStringLiteral("iii, applied_contains[/ vi]"));
    QCOMPARE(patterns.size(), 2);
    // These labels have no harmony record set. The two patterns need only the texts: numeral,
    // applied target and symbol.
    ChordLabel applied;
    applied.numeral = QStringLiteral("V");
    applied.appliedText = QStringLiteral("vi");
    applied.symbolText = QStringLiteral("V / vi");
    ChordLabel mediant;
    mediant.numeral = QStringLiteral("iii");
    mediant.symbolText = QStringLiteral("iii");
    ChordLabel other;
    other.numeral = QStringLiteral("IV");
    QCOMPARE(firstMatchingPattern(patterns, mediant), 0);
    // For V / vi the first pattern fails on the numeral and the second holds in both its groups,
    // which gives index 1. The result is a position in the list, so 0 is a match and only -1 means
    // none.
    QCOMPARE(firstMatchingPattern(patterns, applied), 1);
    QCOMPARE(firstMatchingPattern(patterns, other), -1);
}

QTEST_MAIN(tst_ChordPattern)
#include "tst_chord_pattern.moc"
