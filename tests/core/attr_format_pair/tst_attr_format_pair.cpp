/*
 * Pins down the format and pattern texts of the bracketed tags and runs the patterns over sample
 * lines. A format is filled with arg() to write a line, and the matching pattern takes the line
 * apart again through numbered captures. In both patterns the group just before the value holds
 * the whole bracket, so the value is capture 3 for CHORD_ATTR and capture 4 for DEFAULT_ATTR. A
 * line with both tags has to go through DEFAULT_ATTR first, and its label then through CHORD_ATTR.
 */
#include "core/text/attr_format_pair.h"
#include "core/text/option_line_constants.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

// Stored rule settings are written and read with these pairs, so their texts are checked
// exactly, and the reading of option lines through them with the lines the rules carry.
class tst_AttrFormatPair : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pairsOfTheTwoTags();
    void separatorsAndCellKey();
    void labelledLine_data();
    void labelledLine();
    void chordLabel_data();
    void chordLabel();
    void lineWithBothTags();
    void writingALine();
};

void tst_AttrFormatPair::pairsOfTheTwoTags()
{
    QCOMPARE(CHORD_ATTR.format, QStringLiteral("%1 [chord: %2]"));
    // The first group is lazy and the tag optional but tied to the end by `$`, so the text grows
    // only until a closing tag, or the end of the line, can follow. The lengths checked as well
    // catch a stray or lost character.
    QCOMPARE(CHORD_ATTR.pattern, QStringLiteral("^\\s*(.*?)\\s*(\\[chord:\\s*(.+)\\])?$"));
    QCOMPARE(CHORD_ATTR.pattern.size(), 33);
    QCOMPARE(DEFAULT_ATTR.format, QStringLiteral("%1: %2 [default: %3]"));
    QCOMPARE(DEFAULT_ATTR.pattern, QStringLiteral("^(.*?):\\s*(.*?)\\s*(\\[default:\\s*(.+)\\])?$"));
    QCOMPARE(DEFAULT_ATTR.pattern.size(), 41);
    // The placeholder, at sign and all, is replaced wherever it stands.
    const AttrFormatPair other = attrFormatPair(QStringLiteral("key"));
    QCOMPARE(other.format, QStringLiteral("%1 [key: %2]"));
    QVERIFY(!other.pattern.contains(QLatin1Char('@')));
    QCOMPARE(labelledAttrFormatPair(QStringLiteral("chord")).format, QStringLiteral("%1: %2 [chord: %3]"));
    QCOMPARE(attrNamePlaceholder.size(), 10);
}

void tst_AttrFormatPair::separatorsAndCellKey()
{
    QCOMPARE(NEWLINE, QStringLiteral("\n"));
    QCOMPARE(SPACE, QStringLiteral(" "));
    QCOMPARE(DOT, QStringLiteral("."));
    QCOMPARE(COMMA, QStringLiteral(","));
    QCOMPARE(COMMA_SPACE, QStringLiteral(", "));
    // Chained arg() calls fill the lowest numbered marker first, so 0 takes the first place and 12
    // the second.
    QCOMPARE(CELL_INDEX_FORMAT.arg(0).arg(12), QStringLiteral("[0,12]"));
}

void tst_AttrFormatPair::labelledLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("defaultValue");

    QTest::newRow("key, label, default")
        << "1: Allow Aug6 Ger to be spelt as Aug6 Swiss in major keys [default: on]" << true << "1"
        << "Allow Aug6 Ger to be spelt as Aug6 Swiss in major keys" << "on";
    // The key group is lazy and stops at the first colon, giving "1"; the colons inside the value
    // come after the tag has opened and are taken by the greedy value group.
    QTest::newRow("default holding colons")
        << "1: Voices should stay within ranges [default: soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4]"
        << true << "1" << "Voices should stay within ranges" << "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4";
    // Only the first colon splits key from label, so "2b" is the key and the second colon stays in
    // the label.
    QTest::newRow("label holding a colon") << "2b: Leaps: up to a 6th [default: 3]" << true << "2b"
                                           << "Leaps: up to a 6th" << "3";
    // Without a tag the optional group takes no part in the match, and its captures read as empty
    // strings.
    QTest::newRow("no tag") << "4: Check the bass" << true << "4" << "Check the bass" << "";
    // The blanks are eaten by the `\s*` after the key's colon, before the bracket and after
    // "default:", so none reach the captures.
    QTest::newRow("blanks around the parts") << "5:   padded label   [default:   off]" << true << "5" << "padded label"
                                             << "off";
    // The colon after the key is the one required part of the pattern. Without it there is no
    // match, and captures of a failed match are null strings, which compare equal to the empty
    // texts given here.
    QTest::newRow("no colon") << "Allow parallel octaves" << false << "" << "" << "";
}

void tst_AttrFormatPair::labelledLine()
{
    QFETCH(QString, line);
    QFETCH(bool, matches);
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QString, defaultValue);

    const QRegularExpressionMatch match = QRegularExpression(DEFAULT_ATTR.pattern).match(line);
    QCOMPARE(match.hasMatch(), matches);
    QCOMPARE(match.captured(1), key);
    QCOMPARE(match.captured(2), label);
    QCOMPARE(match.captured(4), defaultValue);
    // Capture 3 is the whole bracket and the value in it needs at least one character, so both are
    // empty or neither is.
    QCOMPARE(match.captured(3).isEmpty(), defaultValue.isEmpty());
}

void tst_AttrFormatPair::chordLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chord");

    QTest::newRow("chord tag") << "viio [chord: viio_!seventh_!applied]" << "viio" << "viio_!seventh_!applied";
    // The value group is greedy and gives back just the one bracket that has to close the tag, so
    // of the final "]]" the first stays in the value.
    QTest::newRow("value runs to the last bracket")
        << "only when moving to iii or applied base vi [chord: iii, applied_contains[/ vi]]"
        << "only when moving to iii or applied base vi" << "iii, applied_contains[/ vi]";
    QTest::newRow("no tag, trimmed") << "  plain text  " << "plain text" << "";
    // The value needs a character, so "[chord:]" cannot match as a tag and remains part of the
    // text.
    QTest::newRow("empty value is no tag") << "iio [chord:]" << "iio [chord:]" << "";
}

void tst_AttrFormatPair::chordLabel()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, chord);

    const QRegularExpressionMatch match = QRegularExpression(CHORD_ATTR.pattern).match(label);
    // Text and tag may both be missing, so a label without a tag matches too; whether there was
    // one shows only in the captures.
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1), text);
    QCOMPARE(match.captured(3), chord);
}

void tst_AttrFormatPair::lineWithBothTags()
{
    // The default tag is read off first; the chord tag then from the label alone.
    const QString line = QStringLiteral("7a_v2: viio [chord: viio_!seventh_!applied] [default: on]");
    // The lazy label cannot stop at the chord bracket, because what follows it must be a default
    // tag or the end, so it grows on to "[default:".
    const QRegularExpressionMatch outer = QRegularExpression(DEFAULT_ATTR.pattern).match(line);
    QVERIFY(outer.hasMatch());
    QCOMPARE(outer.captured(1), QStringLiteral("7a_v2"));
    QCOMPARE(outer.captured(2), QStringLiteral("viio [chord: viio_!seventh_!applied]"));
    QCOMPARE(outer.captured(4), QStringLiteral("on"));
    const QRegularExpressionMatch inner = QRegularExpression(CHORD_ATTR.pattern).match(outer.captured(2));
    QCOMPARE(inner.captured(1), QStringLiteral("viio"));
    QCOMPARE(inner.captured(3), QStringLiteral("viio_!seventh_!applied"));

    // Read the other way round, the chord value would swallow the default tag.
    const QRegularExpressionMatch wrong = QRegularExpression(CHORD_ATTR.pattern).match(line);
    // The greedy value runs to the last bracket of the line, which here belongs to the default
    // tag.
    QCOMPARE(wrong.captured(3), QStringLiteral("viio_!seventh_!applied] [default: on"));
}

void tst_AttrFormatPair::writingALine()
{
    // The three-argument arg() replaces all markers in one pass, so a percent sign and digit
    // inside a label would not be taken for a marker, as it could be with chained calls.
    const QString line = DEFAULT_ATTR.format.arg(QStringLiteral("4d"), QStringLiteral("Which the counterpoint must recover by..."),
                                                 QStringLiteral("on"));
    QCOMPARE(line, QStringLiteral("4d: Which the counterpoint must recover by... [default: on]"));
    QCOMPARE(CHORD_ATTR.format.arg(QStringLiteral("viio"), QStringLiteral("viio_!seventh")),
             QStringLiteral("viio [chord: viio_!seventh]"));
    // What is written reads back.
    const QRegularExpressionMatch match = QRegularExpression(DEFAULT_ATTR.pattern).match(line);
    QCOMPARE(match.captured(1), QStringLiteral("4d"));
    QCOMPARE(match.captured(4), QStringLiteral("on"));
}

QTEST_APPLESS_MAIN(tst_AttrFormatPair)
#include "tst_attr_format_pair.moc"
