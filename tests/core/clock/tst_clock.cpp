/*
 * Puts a fixed time source into TClock and checks that now() returns it, then sets a null source
 * and checks that now() follows the system clock again.
 */
#include "core/clock.h"

#include <QtTest/QTest>

namespace {

QDateTime setTime()
{
    return QDateTime(QDate(2026, 3, 29), QTime(1, 59));
}

} // namespace

class TstClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceThenSystemClock();
};

void TstClock::sourceThenSystemClock()
{
    TClock::setSource(setTime);
    QCOMPARE(TClock::now(), setTime());

    TClock::setSource(nullptr);
    // Readings on both sides bracket the call, since comparing for equality would fail whenever
    // time moves on between them.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = TClock::now();
    QVERIFY(before <= now);
    QVERIFY(now <= QDateTime::currentDateTime());
}

QTEST_GUILESS_MAIN(TstClock)
#include "tst_clock.moc"
