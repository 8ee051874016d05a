/*
 * Checks the constant tables and text helpers that the part-writing model starts from: voice
 * layouts, scale degree numbers, list formatting, option names and the patterns that read option
 * texts. Most expectations compare whole texts or exact sizes, so adding or reordering a table
 * entry shows up here. The data-driven tests take their rows from the function of the same name
 * ending in _data.
 */
#include "content/part_writing/model/list_texts.h"
#include "content/part_writing/model/option_tables.h"
#include "content/part_writing/model/start_tables.h"
#include "content/part_writing/model/text_helpers.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_StartTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void voiceStacks();
    void scaleDegreeNumbers_data();
    void scaleDegreeNumbers();
    void listTexts_data();
    void listTexts();
    void optionTables();
    void optionPatterns_data();
    void optionPatterns();
};

void tst_StartTables::voiceStacks()
{
    QCOMPARE(TPartWriting::voiceStacks.size(), 4);
    QCOMPARE(TPartWriting::voiceStacks.keyList().toString(), QStringLiteral("[satb, instruments, cpAbove, cpBelow]"));
    // Each pair is a part and a voice within it. In satb two parts carry two voices each, so the
    // tenor is {1 0}; with instruments each voice has a part to itself, so the tenor is {2 0}.
    QCOMPARE(TPartWriting::voiceStacks.value(SE(SE::Satb)).toString(),
             QStringLiteral("[soprano: {0 0}, alto: {0 1}, tenor: {1 0}, bass: {1 1}]"));
    QCOMPARE(TPartWriting::voiceStacks.value(SE(SE::Instruments)).toString(),
             QStringLiteral("[soprano: {0 0}, alto: {1 0}, tenor: {2 0}, bass: {3 0}]"));
    QCOMPARE(TPartWriting::voiceStacks.value(SE(SE::CpAbove)).toString(),
             QStringLiteral("[counterpoint: {0 0}, cantusfirmus: {1 0}]"));
    QCOMPARE(TPartWriting::voiceStacks.value(SE(SE::CpBelow)).toString(),
             QStringLiteral("[cantusfirmus: {0 0}, counterpoint: {1 0}]"));
}

void tst_StartTables::scaleDegreeNumbers_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<int>("number");

    // Invalid does have a number, -2, outside the degrees 1 to 7. Rows whose hasNumber is false
    // carry 0 only to fill the column, and that 0 is not compared.
    QTest::newRow("invalid") << int(S::Invalid) << true << -2;
    QTest::newRow("true") << int(S::True) << false << 0;
    QTest::newRow("false") << int(S::False) << false << 0;
    QTest::newRow("tonic") << int(S::Tonic) << true << 1;
    QTest::newRow("supertonic") << int(S::Supertonic) << true << 2;
    QTest::newRow("mediant") << int(S::Mediant) << true << 3;
    QTest::newRow("sub_dominant") << int(S::SubDominant) << true << 4;
    QTest::newRow("dominant") << int(S::Dominant) << true << 5;
    QTest::newRow("sub_mediant") << int(S::SubMediant) << true << 6;
    QTest::newRow("leading_tone") << int(S::LeadingTone) << true << 7;
    QTest::newRow("undefined") << int(S::Undefined) << false << 0;
}

void tst_StartTables::scaleDegreeNumbers()
{
    QFETCH(int, value);
    QFETCH(bool, hasNumber);
    QFETCH(int, number);
    // Braces are needed: with parentheses this line would declare a function that takes a
    // parameter called value.
    const S function{S::Value(value)};
    QCOMPARE(TPartWriting::scaleDegreeNumbers.forward.contains(function), hasNumber);
    // The number is looked up in both directions, so two functions sharing one number would fail
    // for one of them.
    if (hasNumber) {
        QCOMPARE(TPartWriting::scaleDegreeNumbers.forward.value(function), number);
        QCOMPARE(TPartWriting::scaleDegreeNumbers.reverse.value(number), function);
    }
    // Numbers without a function fall back to what the caller asks for.
    QVERIFY(!TPartWriting::scaleDegreeNumbers.reverse.contains(0));
    QVERIFY(!TPartWriting::scaleDegreeNumbers.reverse.contains(8));
    // 8 has no entry, so the second argument comes back as the result.
    QCOMPARE(TPartWriting::scaleDegreeNumbers.reverseKey(8, S(S::Invalid)), S(S::Invalid));
}

void tst_StartTables::listTexts_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("text");

    QTest::newRow("three") << QList<int>{1, 3, 5} << "[1, 3, 5]";
    QTest::newRow("negative") << QList<int>{-2} << "[-2]";
    QTest::newRow("mixed") << QList<int>{1, -2, 3} << "[1, -2, 3]";
    QTest::newRow("empty") << QList<int>{} << "[]";
}

void tst_StartTables::listTexts()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, text);
    QCOMPARE(listText(numbers), text);
    // Joins the four constants to check them in one comparison: "[", ", ", "]" and "%1" give "[,
    // ]%1".
    QCOMPARE(LIST_OPEN + LIST_SEPARATOR + LIST_CLOSE + LIST_ITEM_FORMAT, QStringLiteral("[, ]%1"));
}

void tst_StartTables::optionTables()
{
    // Four voices make 4 * 3 / 2 = 6 pairs, beginning at the top with soprano and alto.
    QCOMPARE(fourPartVoicePairs.size(), 6);
    QCOMPARE(fourPartVoicePairs.first().toString(), QStringLiteral("soprano-alto"));
    QCOMPARE(checkBoxParamStrings.forwardValue(CheckBoxParam::On), QStringLiteral("on"));
    QCOMPARE(checkBoxParamStrings.forwardValue(CheckBoxParam::Off), QStringLiteral("off"));
    QCOMPARE(checkBoxParamStrings.reverseKey(QStringLiteral("off")), CheckBoxParam::Off);
    // The ten entries run from 59 to 68 inclusive, and the fifth of them is the minor seventh.
    QCOMPARE(seventhIntervals.size(), 10);
    QCOMPARE(int(seventhIntervals.first().value), 59);
    QCOMPARE(int(seventhIntervals.last().value), 68);
    QCOMPARE(seventhIntervals.at(4).toString(), QStringLiteral("Min7"));
    QCOMPARE(RANGE_PATTERN, QStringLiteral("(.+)-(.+)"));
    QCOMPARE(FOUR_VOICE_PATTERN, QStringLiteral("soprano: (.+), alto: (.+), tenor: (.+), bass: (.+)"));
}

void tst_StartTables::optionPatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("voices");

    QTest::newRow("four ranges") << "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4"
                                 << QStringList{"C4-G5", "G3-D5", "C3-G4", "E2-D4"};
    // The pattern names all four voices, so without the tenor nothing matches and all four
    // captures are empty, including those for voices that are present.
    QTest::newRow("a voice missing") << "soprano: C4-G5, alto: G3-D5, bass: E2-D4"
                                     << QStringList{"", "", "", ""};
}

void tst_StartTables::optionPatterns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, voices);
    const auto captured = regexCaptures4(text, FOUR_VOICE_PATTERN);
    QCOMPARE(QStringList(captured.begin(), captured.end()), voices);
    if (!voices.first().isEmpty()) {
        // A captured range is split again by the second pattern: "C4-G5" gives "C4" and "G5". The
        // missing-voice row skips this because its captures are empty.
        const auto [low, high] = regexCaptures(voices.first(), RANGE_PATTERN);
        QCOMPARE(low, QStringLiteral("C4"));
        QCOMPARE(high, QStringLiteral("G5"));
    }
}

// Runs the tests without creating an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(tst_StartTables)
#include "tst_start_tables.moc"
