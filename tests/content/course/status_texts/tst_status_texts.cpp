/*
 * Checks the texts for attempt results and grading statuses, code by code. Each test function
 * takes its rows from its _data() partner, casts the int to the enum and compares the text that
 * comes back. Both tables also hold a number just past the last code.
 */
#include "content/course/status_texts.h"

#include <QtTest/QtTest>

using namespace TCourseEnumsNS;

class TStatusTextsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void courseAttemptResultText_data();
    void courseAttemptResultText();
    void gradingStatusText_data();
    void gradingStatusText();
};

void TStatusTextsTest::courseAttemptResultText_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "Incomplete";
    QTest::newRow("1") << 1 << "Completed";
    QTest::newRow("2") << 2 << "Timed out";
    QTest::newRow("3") << 3 << "Not attempted";
    QTest::newRow("4") << 4 << "Waiting to be submitted";
    QTest::newRow("5") << 5 << "Submitted incomplete";
    QTest::newRow("6") << 6 << "Submitted";
    // Numbers on either side of 0 to 6 give an empty text, not that of a neighbouring code.
    QTest::newRow("7") << 7 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TStatusTextsTest::courseAttemptResultText()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    // The :: picks the free function; without it the name would mean this test method, which takes
    // no arguments.
    QCOMPARE(::courseAttemptResultText(TCourseAttemptResult(result)), text);
}

void TStatusTextsTest::gradingStatusText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upperText");

    QTest::newRow("0") << 0 << "Auto" << "AUTO";
    QTest::newRow("1") << 1 << "Pending" << "PENDING";
    QTest::newRow("2") << 2 << "Ignore" << "IGNORE";
    QTest::newRow("3") << 3 << "Appealed" << "APPEALED";
    QTest::newRow("4") << 4 << "Graded" << "GRADED";
    QTest::newRow("5") << 5 << QString() << QString();
}

void TStatusTextsTest::gradingStatusText()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, upperText);
    // One row serves both values of the flag: status 3 gives "Appealed" with false and "APPEALED"
    // with true.
    QCOMPARE(::gradingStatusText(TCourseGradingStatus(status), false), text);
    QCOMPARE(::gradingStatusText(TCourseGradingStatus(status), true), upperText);
}

QTEST_APPLESS_MAIN(TStatusTextsTest)
#include "tst_status_texts.moc"
