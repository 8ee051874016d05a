/*
 * Checks the wording helpers that turn interval values, directions and yes/no flags into text for
 * rules. The interval and direction helpers also take values outside their range, and these give
 * an empty key or "stationary", not a failure. No score or database is needed.
 */
#include "content/part_writing/rules/rule_wording.h"

#include <QtTest/QtTest>

using namespace TPartWriting;
using namespace TIntervalNameNS;

class tst_RuleWording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intervalEnumKey_data();
    void intervalEnumKey();
    void directionTexts_data();
    void directionTexts();
    void flagWords();
};

void tst_RuleWording::intervalEnumKey_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("key");

    // The second number is how many leading characters to drop from the enum key: 3 takes "int"
    // off "intMaj6" and leaves "Maj6", and 0 keeps the whole key.
    QTest::newRow("prefix dropped") << int(intMaj6) << 3 << "Maj6";
    QTest::newRow("whole key") << int(intMaj6) << 0 << "intMaj6";
    QTest::newRow("first value") << int(intQuadDim1) << 3 << "QuadDim1";
    QTest::newRow("last value") << int(intCompTritone) << 3 << "CompTritone";
    QTest::newRow("none has a key") << int(intNone) << 3 << "None";
    // NUM_INTERVALS only closes the enum and is no interval, so it gives an empty text, like the
    // values beyond it.
    QTest::newRow("the closing count") << int(NUM_INTERVALS) << 3 << "";
    QTest::newRow("out of range") << int(NUM_INTERVALS) + 1 << 3 << "";
    QTest::newRow("below range") << -2 << 0 << "";
}

void tst_RuleWording::intervalEnumKey()
{
    QFETCH(int, interval);
    QFETCH(int, n);
    QFETCH(QString, key);
    // The namespace is needed because the test slot has the same name and would hide the function.
    QCOMPARE(TPartWriting::intervalEnumKey(TIntervalName(interval), n), key);
}

void tst_RuleWording::directionTexts_data()
{
    QTest::addColumn<QList<int>>("directions");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QList<int>{} << "[]";
    QTest::newRow("ascending and stationary") << QList<int>{0, 2} << "[ascending, stationary]";
    QTest::newRow("descending") << QList<int>{1} << "[descending]";
    // Only 0 and 1 have words of their own, "ascending" and "descending"; -1 and 5 fall back to
    // "stationary", as 2 does.
    QTest::newRow("out of range is stationary") << QList<int>{-1, 5} << "[stationary, stationary]";
}

void tst_RuleWording::directionTexts()
{
    QFETCH(QList<int>, directions);
    QFETCH(QString, text);
    QCOMPARE(intervalListText(directions), text);
    // With one direction the list text is just the word in brackets, which ties directionText to
    // the same rows.
    if (directions.size() == 1)
        QCOMPARE(u'[' + directionText(directions.first()) + u']', text);
}

void tst_RuleWording::flagWords()
{
    QCOMPARE(allowedText(true), QStringLiteral("allowed"));
    QCOMPARE(allowedText(false), QStringLiteral("not allowed"));
    QCOMPARE(matchText(true), QStringLiteral("match"));
    QCOMPARE(matchText(false), QStringLiteral("do not match"));
    QCOMPARE(passFailText(true), QStringLiteral("pass"));
    QCOMPARE(passFailText(false), QStringLiteral("fail"));
}

QTEST_APPLESS_MAIN(tst_RuleWording)
#include "tst_rule_wording.moc"
