/*
 * Checks how option texts are split into key, label and default, and how check box and integer
 * options built from such texts load, reset and save. A text like "k: Label [default: 7]" supplies
 * both the key used in JSON and the value that a reset or a missing key brings back. A key that is
 * present with an unusable value is treated differently from a missing one: it gives "off" or 0,
 * not the default. Both kinds of option are written even at their default.
 */
#include "content/part_writing/rules/options/option_line.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_ValueOption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionLine_data();
    void optionLine();
    void chordTag_data();
    void chordTag();
    void keyLabel_data();
    void keyLabel();
    void checkBoxDefaults_data();
    void checkBoxDefaults();
    void integerDefaults_data();
    void integerDefaults();
    void checkBoxFromJson_data();
    void checkBoxFromJson();
    void integerFromJson_data();
    void integerFromJson();
    void alwaysWritten();
};

void tst_ValueOption::optionLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("defaultText");

    QTest::newRow("plain") << "3a: Require [default: off]" << "3a" << "Require" << "off";
    // The key ends at the first colon, so later colons belong to the label. parseKeyLabel splits
    // by another rule, see its rows below.
    QTest::newRow("label with a colon") << "spelling_max: Chord spelling: Marks per chord (max) [default: 2]"
                                        << "spelling_max" << "Chord spelling: Marks per chord (max)" << "2";
    // The default may hold brackets of its own: only the closing bracket at the very end is taken
    // off, which leaves "x[y]" whole.
    QTest::newRow("tag value runs to the last bracket")
        << "1: Voices [default: soprano: C4-G5, x[y]]" << "1" << "Voices" << "soprano: C4-G5, x[y]";
    // The label loses its trailing blanks, and a missing tag gives an empty default text, not an
    // error.
    QTest::newRow("no tag") << "2: Major 1st inv. triad  " << "2" << "Major 1st inv. triad" << "";
    QTest::newRow("no colon is all key") << "just a text" << "just a text" << "" << "";
    // The tag counts only when its bracket is the last character of the text. Here a blank
    // follows, so the tag stays in the label, which is trimmed afterwards, and the default text is
    // empty.
    QTest::newRow("blank after the tag keeps it in the label")
        << "4: Label [default: on] " << "4" << "Label [default: on]" << "";
    // The key is not trimmed, unlike the label. The blanks become part of the key and would have
    // to match in any lookup by it.
    QTest::newRow("leading blanks stay in the key") << "  5: Label [default: on]" << "  5" << "Label" << "on";
    QTest::newRow("chord tag stays in the label")
        << "16: Augmented chords [chord: contains[+]] [default: on]" << "16" << "Augmented chords [chord: contains[+]]"
        << "on";
}

// Runs each row through parseOptionLine and compares all three parts, so a character that moves
// from one part to another shows up in both.
void tst_ValueOption::optionLine()
{
    QFETCH(QString, text);
    const OptionLine line = parseOptionLine(text);
    QTEST(line.key, "key");
    QTEST(line.label, "label");
    QTEST(line.defaultText, "defaultText");
}

void tst_ValueOption::chordTag_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("plainLabel");
    QTest::addColumn<QString>("patternText");

    QTest::newRow("brackets inside the pattern") << "Augmented chords [chord: contains[+]]" << "Augmented chords"
                                                 << "contains[+]";
    // The text after "chord:" comes back as one piece. Splitting it at the comma into separate
    // patterns is not done here.
    QTest::newRow("pattern list") << "13a followed by iii [chord: iii, applied_contains[/ vi]]"
                                  << "13a followed by iii" << "iii, applied_contains[/ vi]";
    // Without a tag the label is still trimmed at both ends.
    QTest::newRow("no tag") << "  Spaced label " << "Spaced label" << "";
}

void tst_ValueOption::chordTag()
{
    QFETCH(QString, label);
    const ChordTaggedLabel tagged = parseChordTag(label);
    QTEST(tagged.label, "plainLabel");
    QTEST(tagged.patternText, "patternText");
}

void tst_ValueOption::keyLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");

    QTest::newRow("leading blanks skipped") << "   1b: Major Root Position Triads" << "1b" << "Major Root Position Triads";
    QTest::newRow("no blank after the colon")
        << "iii:and the exposed part resolves by step" << "iii" << "and the exposed part resolves by step";
    // Here the split falls at the last colon that has text after it: "a: b: c" gives "a: b" and
    // "c". A colon that ends the text has nothing after it, so "a: b:" splits at the first one and
    // the label keeps its colon.
    QTest::newRow("split at the last colon with text after it") << "a: b: c" << "a: b" << "c";
    QTest::newRow("trailing colon") << "a: b:" << "a" << "b:";
    QTest::newRow("no colon is all key") << "label only" << "label only" << "";
}

void tst_ValueOption::keyLabel()
{
    QFETCH(QString, text);
    const KeyLabel parsed = parseKeyLabel(text);
    QTEST(parsed.key, "key");
    QTEST(parsed.label, "label");
}

void tst_ValueOption::checkBoxDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("defaultValue");

    QTest::newRow("on") << "1: Label [default: on]" << "on";
    QTest::newRow("off") << "1: Label [default: off]" << "off";
    // Only the exact text "on" switches the default on; other words, other case and a missing tag
    // all end as "off".
    QTest::newRow("neither on nor off") << "1: Label [default: yes]" << "off";
    QTest::newRow("case matters") << "1: Label [default: On]" << "off";
    QTest::newRow("no tag") << "1: Label" << "off";
}

void tst_ValueOption::checkBoxDefaults()
{
    QFETCH(QString, text);
    QFETCH(QString, defaultValue);
    CheckBoxOption option(text);
    QCOMPARE(option.defaultValue, defaultValue);
    QCOMPARE(option.value, defaultValue);
    QCOMPARE(option.isOn(), defaultValue == QLatin1String("on"));
    // The value is moved to the opposite of the default first, otherwise the reset would have
    // nothing to undo and the last comparison would hold anyway.
    option.value = defaultValue == QLatin1String("on") ? QStringLiteral("off") : QStringLiteral("on");
    option.reset();
    QCOMPARE(option.value, defaultValue);
}

void tst_ValueOption::integerDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("defaultValue");

    QTest::newRow("number") << "vl_max: Voice-leading [default: 4]" << 4;
    QTest::newRow("negative") << "n: Label [default: -3]" << -3;
    QTest::newRow("not a number") << "n: Label [default: four]" << 0;
    // A fraction is not rounded or cut: "2.5" gives 0, just as a word does.
    QTest::newRow("fraction") << "n: Label [default: 2.5]" << 0;
    QTest::newRow("no tag") << "n: Label" << 0;
}

void tst_ValueOption::integerDefaults()
{
    QFETCH(QString, text);
    QFETCH(int, defaultValue);
    IntegerOption option(text);
    QCOMPARE(option.defaultValue, defaultValue);
    QCOMPARE(option.value, defaultValue);
    // No row has 99 as its default, so the reset must really change the value.
    option.value = 99;
    option.reset();
    QCOMPARE(option.value, defaultValue);
}

void tst_ValueOption::checkBoxFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("value");

    // The option's default is "on"; the value before loading is "off".
    QTest::newRow("on") << QByteArray(R"({"k":"on"})") << "on";
    QTest::newRow("off") << QByteArray(R"({"k":"off"})") << "off";
    QTest::newRow("missing gives the default") << QByteArray(R"({"other":"off"})") << "on";
    // A JSON true is not the text "on", so it loads as "off" even though the default is "on".
    QTest::newRow("boolean true") << QByteArray(R"({"k":true})") << "off";
    QTest::newRow("upper case") << QByteArray(R"({"k":"ON"})") << "off";
    QTest::newRow("number") << QByteArray(R"({"k":1})") << "off";
    QTest::newRow("null") << QByteArray(R"({"k":null})") << "off";
}

void tst_ValueOption::checkBoxFromJson()
{
    QFETCH(QByteArray, json);
    CheckBoxOption option(QStringLiteral("k: Label [default: on]"));
    // Starting from "off" with a default of "on" separates a missing key, which must bring "on",
    // from a load that does nothing.
    option.value = QStringLiteral("off");
    option.fromJson(QJsonDocument::fromJson(json).object());
    QTEST(option.value, "value");
}

void tst_ValueOption::integerFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("value");

    // The option's default is 7; the value before loading is 1.
    QTest::newRow("number") << QByteArray(R"({"k":3})") << 3;
    // JSON has one number type, so 3.0 counts as the whole number 3, while 2.5 below has no int
    // value and gives 0.
    QTest::newRow("integral double") << QByteArray(R"({"k":3.0})") << 3;
    QTest::newRow("missing gives the default") << QByteArray(R"({})") << 7;
    // Digits inside a text are not converted: "3" gives 0, neither 3 nor the default 7.
    QTest::newRow("text") << QByteArray(R"({"k":"3"})") << 0;
    QTest::newRow("fraction") << QByteArray(R"({"k":2.5})") << 0;
    // 3000000000 is whole but larger than the greatest 32-bit int, 2147483647. It gives 0 and is
    // neither wrapped nor clamped.
    QTest::newRow("beyond int") << QByteArray(R"({"k":3000000000})") << 0;
    QTest::newRow("boolean") << QByteArray(R"({"k":true})") << 0;
}

void tst_ValueOption::integerFromJson()
{
    QFETCH(QByteArray, json);
    IntegerOption option(QStringLiteral("k: Label [default: 7]"));
    // The value 1 is neither the default nor expected by any row, so a load that kept the old
    // value would be noticed.
    option.value = 1;
    option.fromJson(QJsonDocument::fromJson(json).object());
    QTEST(option.value, "value");
}

void tst_ValueOption::alwaysWritten()
{
    const CheckBoxOption onOff(QStringLiteral("a: A [default: on]"));
    const IntegerOption number(QStringLiteral("b: B [default: 2]"));
    QJsonObject object;
    onOff.toJson(object);
    number.toJson(object);
    // Both options stand at their defaults and are written all the same, the check box as a text
    // and the integer as a number. Each adds its own key to the shared object and leaves the
    // other's entry in place.
    QCOMPARE(object, QJsonObject({{"a", "on"}, {"b", 2}}));
    // The copy keeps the key "a", so it can be loaded by itself, and its value is separate from
    // that of the option it came from.
    CheckBoxOption copy = onOff;
    copy.fromJson(QJsonObject{{"a", "off"}});
    QCOMPARE(copy.value, QStringLiteral("off"));
    QCOMPARE(onOff.value, QStringLiteral("on"));
}

QTEST_GUILESS_MAIN(tst_ValueOption)
#include "tst_value_option.moc"
