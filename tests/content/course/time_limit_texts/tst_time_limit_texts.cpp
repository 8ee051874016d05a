/*
 * Checks the English texts for time spans, time limits and timer alerts. Two table-driven tests
 * take their rows from their _data() partners, and a third compares a few fixed values. Spans are
 * given in seconds and split into minutes and seconds; a part that is zero is left out, unless the
 * whole span is zero.
 */
#include "content/course/time_limit_texts.h"

#include <QtTest/QTest>

class TstTimeLimitTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeSpan_data();
    void timeSpan();
    void timeLimits_data();
    void timeLimits();
    void remainingAndAlerts();
};

void TstTimeLimitTexts::timeSpan_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("adjectival");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0 << false << "0 seconds";
    QTest::newRow("one second") << 1 << false << "1 second";
    QTest::newRow("seconds") << 59 << false << "59 seconds";
    QTest::newRow("seconds before a noun") << 30 << true << "30 second";
    QTest::newRow("one minute") << 60 << false << "1 minute";
    QTest::newRow("one minute one second") << 61 << false << "1 minute, 1 second";
    QTest::newRow("one minute and seconds") << 90 << false << "1 minute, 30 seconds";
    QTest::newRow("minutes") << 120 << false << "2 minutes";
    QTest::newRow("minutes one second") << 121 << false << "2 minutes, 1 second";
    QTest::newRow("minutes and seconds") << 150 << false << "2 minutes, 30 seconds";
    QTest::newRow("minutes before a noun") << 300 << true << "5 minute";
    // Before a noun both units stay singular: 150 is 2 * 60 + 30, which gives "2 minute, 30
    // second".
    QTest::newRow("minutes and seconds before a noun") << 150 << true << "2 minute, 30 second";
    // The sign stands once, in front, and the split uses the size of the number: 90 is 1 * 60 +
    // 30.
    QTest::newRow("negative") << -90 << false << "-1 minute, 30 seconds";
    QTest::newRow("negative seconds") << -5 << false << "-5 seconds";
}

void TstTimeLimitTexts::timeSpan()
{
    QFETCH(int, seconds);
    QFETCH(bool, adjectival);
    QFETCH(QString, expected);
    QCOMPARE(timeSpanText(seconds, adjectival), expected);
}

void TstTimeLimitTexts::timeLimits_data()
{
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << 0 << 0 << "Unlimited";
    QTest::newRow("whole only") << 600 << 0 << "Whole task 10 minutes";
    // An entry limit equal to the whole limit adds nothing, so it is left out.
    QTest::newRow("both the same") << 600 << 600 << "Whole task 10 minutes";
    QTest::newRow("both") << 900 << 600 << "Whole task 15 minutes.  Entries 10 minutes";
    // A whole limit of 300 is below the entry limit of 600 and is dropped, so only the entries are
    // named.
    QTest::newRow("whole shorter than entries") << 300 << 600 << "Entries 10 minutes";
    QTest::newRow("entries only") << 0 << 600 << "Entries 10 minutes";
    // A negative limit counts as no limit.
    QTest::newRow("negative whole") << -1 << 0 << "Unlimited";
}

void TstTimeLimitTexts::timeLimits()
{
    QFETCH(int, whole);
    QFETCH(int, entries);
    QFETCH(QString, expected);
    QCOMPARE(timeLimitsText(whole, entries), expected);
}

void TstTimeLimitTexts::remainingAndAlerts()
{
    QCOMPARE(timeRemainingText(61), QStringLiteral("You have 1 minute, 1 second remaining!"));
    const TIntTextList alerts = alertTypeTexts();
    // The two lists run in parallel, so their order ties each number to its text: 2 is "Show popup
    // alert".
    QCOMPARE(alerts.values(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(alerts.texts(),
             (QStringList{"None", "Highlight timer", "Show popup alert", "Highlight and popup"}));
}

QTEST_GUILESS_MAIN(TstTimeLimitTexts)
#include "tst_time_limit_texts.moc"
