#include "content/course/date_time_format.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>

class TstDateTimeFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weekdayAddedAndSecondsDroppedThenKept();
};

void TstDateTimeFormat::weekdayAddedAndSecondsDroppedThenKept()
{
    // German short formats are "dd.MM.yy" and "HH:mm": the weekday goes in front.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(dateTimeFormat(), QStringLiteral("ddd dd.MM.yy HH:mm"));
    QCOMPARE(dateFormatWithDay(), QStringLiteral("ddd dd.MM.yy"));
    QCOMPARE(timeFormatNoSeconds(), QStringLiteral("HH:mm"));
    // Worked out once: a later change of the default locale does not change it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(dateTimeFormat(), QStringLiteral("ddd dd.MM.yy HH:mm"));
    QCOMPARE(dateFormatWithDay(), QStringLiteral("ddd dd.MM.yy"));
    QCOMPARE(timeFormatNoSeconds(), QStringLiteral("HH:mm"));
}

QTEST_GUILESS_MAIN(TstDateTimeFormat)
#include "tst_date_time_format.moc"
