#include "packaged_time_signatures.h"

#include "content/music/duration_partner_finder.h"
#include "content/music/time_sig.h"

#include <QtTest/QtTest>

class TestDurationPartnerFinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void partners_data();
    void partners();
    void lengthWithoutValue();

private:
    TPackagedTimeSignatures mMetres;
};

void TestDurationPartnerFinder::initTestCase()
{
    // The beats and default groupings come from the supplied metres.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDurationPartnerFinder::partners_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QList<int>>("partners");

    using namespace TTimeSigNS;
    // The values each time signature offers with one dot, plain values first.
    // 4/4 (2, 4, 8, 16, 32, 2., 4., 8., 16.) in two half-bar groups: a dotted half needs a
    // quarter to fill the bar, a dotted quarter an eighth to fill its group, a dotted
    // eighth a sixteenth to fill the beat, a dotted sixteenth a thirty-second.
    QTest::newRow("4/4") << int(ts44) << "S" << QList<int>({ -1, -1, -1, -1, -1, 1, 2, 3, 4 });
    // In groups of three beats and one, a half and a dotted half are longer than the short
    // group: a quarter completes them; a dotted quarter (a beat and a half) takes an eighth.
    QTest::newRow("4/4 in 3+1") << int(ts44) << "3,1" << QList<int>({ 1, -1, -1, -1, -1, 1, 2, 3, 4 });
    // 6/8 (4, 8, 16, 32, 2., 4., 8., 16.): a quarter needs the eighth that completes its
    // dotted-quarter group; a dotted eighth takes a sixteenth (a beat and a half).
    QTest::newRow("6/8") << int(ts68) << "S" << QList<int>({ 1, -1, -1, -1, -1, -1, 2, 3 });
    // 5/8 as 3+2 (4, 8, 16, 32, 4., 8., 16.): a dotted quarter is longer than the group of
    // two, which a quarter fills.
    QTest::newRow("5/8") << int(ts58) << "S" << QList<int>({ -1, -1, -1, -1, 0, 2, 3 });
}

void TestDurationPartnerFinder::partners()
{
    QFETCH(int, timeSig);
    QFETCH(QString, grouping);
    QFETCH(QList<int>, partners);

    TDurationList list;
    list.setRhythmElement(timeSig, false, false, 1);
    TDurationPartnerFinder finder(list, timeSig, grouping);
    QList<int> found;
    for (const TDuration &d : std::as_const(list))
        found.append(d.partnerIndex);
    QCOMPARE(found, partners);
}

void TestDurationPartnerFinder::lengthWithoutValue()
{
    // A value without length divides nothing, so it is looked at like any short value and
    // the search ends.
    TDurationList list;
    list.append(TDuration(0));
    list.append(TDuration(16));
    TDurationPartnerFinder finder(list, TTimeSigNS::ts44, QStringLiteral("S"));
    QCOMPARE(list.at(0).partnerIndex, 1);
    QCOMPARE(list.at(1).partnerIndex, -1);
}

QTEST_GUILESS_MAIN(TestDurationPartnerFinder)
#include "tst_duration_partner_finder.moc"
