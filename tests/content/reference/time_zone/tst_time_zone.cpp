/*
 * Tests the time zone list: its order by offset and name, its display labels, the offset lookup
 * with a fallback, and the sorting after a language change. Most tests share one list read at the
 * start. The language test reads its own, because translating sorts the list again and would
 * disturb the others.
 */
#include "content/reference/time_zone.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QTranslator>
#include <QtTest/QTest>

namespace {

// Compares the untranslated name, so a zone is found whatever language is shown. Gives -1 if no
// zone has that name.
qsizetype indexOfName(const TTimeZoneList &list, const QString &name)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i)->name.source() == name)
            return i;
    }
    return -1;
}

} // namespace

class TstTimeZone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsZonesByOffsetThenName();
    void labels();
    void offsets();
    void offsetText_data();
    void offsetText();
    void languageChangeSortsAgain();

private:
    TPackagedTestDatabase mDatabases;
    TTimeZoneList mZones;
};

void TstTimeZone::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(mZones.readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstTimeZone::readsZonesByOffsetThenName()
{
    QVERIFY(mZones.count() > 300);
    for (qsizetype i = 1; i < mZones.size(); ++i) {
        const auto &before = mZones.at(i - 1);
        const auto &after = mZones.at(i);
        // Within one offset the names are compared in upper case, so that letter case does not
        // affect the order. Equal names are allowed.
        QVERIFY(before->utcOffsetMins < after->utcOffsetMins
                || (before->utcOffsetMins == after->utcOffsetMins
                    && before->name.source().toUpper() <= after->name.source().toUpper()));
    }
}

void TstTimeZone::labels()
{
    const TIntTextList values = mZones.values();
    QCOMPARE(values.size(), mZones.size());
    const qsizetype kolkata = indexOfName(mZones, QStringLiteral("Asia/Kolkata"));
    QVERIFY(kolkata >= 0);
    // The labels stand in the same order as the zones, so an index found in one list serves for
    // the other.
    QCOMPARE(values.at(kolkata).text, QStringLiteral("(UTC+05:30) Asia/Kolkata"));
    QCOMPARE(values.at(kolkata).value, mZones.at(kolkata)->timeZoneNum);
    const qsizetype newfoundland = indexOfName(mZones, QStringLiteral("America/St Johns"));
    QCOMPARE(values.at(newfoundland).text, QStringLiteral("(UTC-03:30) America/St Johns"));
}

void TstTimeZone::offsets()
{
    const auto berlin = mZones.at(indexOfName(mZones, QStringLiteral("Europe/Berlin")));
    // The flag adds the hour of summer time, 60 to 120 minutes for Berlin. The last argument is
    // the fallback for an unknown number; 7 cannot be mistaken for Berlin's offset.
    QCOMPARE(mZones.offsetMins(berlin->timeZoneNum, false, 7), 60);
    QCOMPARE(mZones.offsetMins(berlin->timeZoneNum, true, 7), 120);
    for (const int number : {0, -3, 999999}) {
        QCOMPARE(mZones.offsetMins(number, false, 7), 7);
        QCOMPARE(mZones.offsetMins(number, true, 7), 7);
    }
}

void TstTimeZone::offsetText_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("west with half hour") << -330 << "-05:30";
    QTest::newRow("Nepal") << 345 << "+05:45";
    QTest::newRow("UTC") << 0 << "+00:00";
    // The whole hours of -45 minutes are 0, which has no sign, so the minus must be taken from the
    // minutes and not from the hours.
    QTest::newRow("less than an hour west") << -45 << "-00:45";
    QTest::newRow("fourteen hours") << 840 << "+14:00";
}

void TstTimeZone::offsetText()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(utcOffsetText(minutes), text);
}

void TstTimeZone::languageChangeSortsAgain()
{
    TTimeZoneList zones;
    TTaskResult result;
    QVERIFY2(zones.readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    const QString vienna = QStringLiteral("Europe/Vienna");
    const QString andorra = QStringLiteral("Europe/Andorra");
    // In the source names Andorra comes before Vienna, which gives the later check a change of
    // order to detect.
    QVERIFY(indexOfName(zones, vienna) > indexOfName(zones, andorra));
    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    QCoreApplication::installTranslator(&catalogue);
    zones.retranslate();
    // The names and their order were settled by retranslate(), so the checks below still see
    // German after the catalogue is gone.
    QCoreApplication::removeTranslator(&catalogue);
    const qsizetype wien = indexOfName(zones, vienna);
    QCOMPARE(zones.at(wien)->name.text(), QStringLiteral("Europa/Wien"));
    // Europa/Wien sorts before Europe/Andorra because the sixth letter, a, precedes e.
    QVERIFY(wien < indexOfName(zones, andorra));
    QCOMPARE(zones.values().at(wien).text, QStringLiteral("(UTC+01:00) Europa/Wien"));
    QCOMPARE(zones.at(wien - 1)->utcOffsetMins, 60); // still within its offset
}

QTEST_GUILESS_MAIN(TstTimeZone)
#include "tst_time_zone.moc"
