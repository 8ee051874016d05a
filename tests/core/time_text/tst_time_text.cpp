/*
 * Checks how seconds, times and date-times are turned into text, with tables for the two
 * formatters of seconds and direct comparisons for the rest. The rows sit on both sides of the
 * points where the format changes.
 */
#include "core/text/time_text.h"

#include <QtTest/QtTest>

class TTimeTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatSecondsHms_data();
    void formatSecondsHms();
    void formatDuration_data();
    void formatDuration();
    void dateTimeIsoText();
    void timeText();
};

// Hours are not padded, minutes and seconds take two digits: 307 is 5 * 60 + 7, so "0:05:07". The
// largest value shown is 999 * 3600 + 59 * 60 + 59 = 3599999; one second more gives asterisks.
void TTimeTextTest::formatSecondsHms_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("negative") << -1 << QString();
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("59") << 59 << "0:00:59";
    QTest::newRow("307") << 307 << "0:05:07";
    QTest::newRow("one hour") << 3600 << "1:00:00";
    QTest::newRow("last before overflow") << 3599999 << "999:59:59";
    QTest::newRow("overflow") << 3600000 << "******";
}

void TTimeTextTest::formatSecondsHms()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(::formatSecondsHms(seconds), text);
}

void TTimeTextTest::formatDuration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("showZero");
    QTest::addColumn<QString>("text");

    // showZero matters for zero alone; a negative duration stays empty even with it.
    QTest::newRow("negative with show zero") << -5 << true << QString();
    QTest::newRow("zero") << 0 << false << QString();
    QTest::newRow("zero with show zero") << 0 << true << "0:00";
    QTest::newRow("59") << 59 << false << "0:59";
    // Below 3600 the hour part is left out: 754 is 12 * 60 + 34.
    QTest::newRow("minutes unpadded") << 754 << false << "12:34";
    QTest::newRow("last below an hour") << 3599 << false << "59:59";
    QTest::newRow("one hour") << 3600 << false << "1:00:00";
    QTest::newRow("3661") << 3661 << false << "1:01:01";
    QTest::newRow("overflow") << 3600000 << true << "******";
}

void TTimeTextTest::formatDuration()
{
    QFETCH(int, seconds);
    QFETCH(bool, showZero);
    QFETCH(QString, text);
    QCOMPARE(::formatDuration(seconds, showZero), text);
}

void TTimeTextTest::dateTimeIsoText()
{
    // 45 milliseconds must come out as ".045", since ".45" would read as 450.
    const QDateTime dateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    QCOMPARE(::dateTimeIsoText(dateTime), QStringLiteral("2024-03-05 14:07:09.045"));
    QCOMPARE(::dateTimeIsoText(QDateTime()), QString());
}

void TTimeTextTest::timeText()
{
    QCOMPARE(::timeText(QTime(9, 5, 3, 7)), QStringLiteral("09:05:03.007"));
}

QTEST_APPLESS_MAIN(TTimeTextTest)
#include "tst_time_text.moc"
