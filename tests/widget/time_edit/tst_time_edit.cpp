/*
 * Checks that stepping one section of the time edit carries into the next larger one, where a
 * plain wrapping edit would turn only the section itself. Each row gives a start time, a section,
 * a number of steps and the time expected after them.
 */
#include "widget/controls/time_edit.h"

#include <QtTest/QtTest>

class TTimeEditTest : public QObject
{
    Q_OBJECT

private slots:
    void stepsCarryIntoNextUnit_data();
    void stepsCarryIntoNextUnit();
};

void TTimeEditTest::stepsCarryIntoNextUnit_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QDateTimeEdit::Section>("section");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QTime>("result");

    QTest::newRow("minute carries into hour") << QTime(10, 59) << QDateTimeEdit::MinuteSection << 1 << QTime(11, 0);
    QTest::newRow("minute down borrows") << QTime(11, 0) << QDateTimeEdit::MinuteSection << -1 << QTime(10, 59);
    QTest::newRow("second carries into minute") << QTime(10, 0, 59) << QDateTimeEdit::SecondSection << 1
                                                << QTime(10, 1, 0);
    QTest::newRow("second within minute") << QTime(23, 59, 30) << QDateTimeEdit::SecondSection << 1
                                          << QTime(23, 59, 31);
    QTest::newRow("second past midnight") << QTime(23, 59, 59) << QDateTimeEdit::SecondSection << 1
                                          << QTime(0, 0, 0);
    // Two minutes from 23:59:10 pass midnight and give 00:01:10; the seconds are kept.
    QTest::newRow("minute past midnight") << QTime(23, 59, 10) << QDateTimeEdit::MinuteSection << 2
                                          << QTime(0, 1, 10);
    // There is no larger unit than the hour, so 23 turns to 0 and the minutes stay.
    QTest::newRow("hour wraps in its range") << QTime(23, 15) << QDateTimeEdit::HourSection << 1 << QTime(0, 15);
}

void TTimeEditTest::stepsCarryIntoNextUnit()
{
    QFETCH(QTime, start);
    QFETCH(QDateTimeEdit::Section, section);
    QFETCH(int, steps);
    QFETCH(QTime, result);

    TTimeEdit edit;
    QVERIFY(edit.wrapping());
    // The format must show the seconds before that section can be made current.
    edit.setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edit.setTime(start);
    // stepBy acts on the current section, so this comes first.
    edit.setCurrentSection(section);
    edit.stepBy(steps);
    QCOMPARE(edit.time(), result);
}

QTEST_MAIN(TTimeEditTest)
#include "tst_time_edit.moc"
