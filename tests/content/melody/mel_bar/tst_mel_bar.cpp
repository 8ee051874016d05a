/*
 * Checks bars built from rhythm strings: where each note starts, how long the bar is, whether it
 * holds rests or triplets, and whether a string fills one bar of a time signature. Lower-case
 * letters stand for rests, and fromRhythm leaves the notes without a degree.
 */
#include "content/melody/mel_bar.h"
#include "content/music/time_sig.h"

#include <QtTest/QTest>

class TstMelBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lengths_data();
    void lengths();
    void wholeBars_data();
    void wholeBars();
};

void TstMelBar::lengths_data()
{
    QTest::addColumn<QString>("rhythm");
    QTest::addColumn<QList<int>>("starts"); // ticks before each note, 1,024 to the whole note
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("rest");
    QTest::addColumn<bool>("triplet");
    QTest::newRow("crotchets") << "CCCC" << QList<int>{0, 256, 512, 768} << 1024 << false << false;
    // The dot adds half: 256 + 128 = 384, then a quaver of 128 brings the minim to 512.
    QTest::newRow("dotted") << "C.QM" << QList<int>{0, 384, 512} << 1024 << false << false;
    // A triplet quaver lasts 85 ticks; the note after the group starts on the beat.
    QTest::newRow("triplet") << "CTTTM" << QList<int>{0, 256, 341, 426, 512} << 1024 << false << true;
    QTest::newRow("rest") << "CcM" << QList<int>{0, 256, 512} << 1024 << true << false;
    QTest::newRow("nothing") << "" << QList<int>{} << 0 << false << false;
}

void TstMelBar::lengths()
{
    QFETCH(QString, rhythm);
    QFETCH(QList<int>, starts);
    QFETCH(int, ticks);
    QFETCH(bool, rest);
    QFETCH(bool, triplet);
    const TMel_Bar bar = TMel_Bar::fromRhythm(rhythm);
    QList<int> found;
    for (qsizetype i = 0; i < bar.size(); ++i) {
        found << bar.ticksBefore(i);
        QVERIFY(!bar.at(i).hasDegree());
    }
    QCOMPARE(found, starts);
    QCOMPARE(bar.ticks(), ticks);
    QCOMPARE(bar.hasRest(), rest);
    QCOMPARE(bar.hasTripletQuaver(), triplet);
}

void TstMelBar::wholeBars_data()
{
    QTest::addColumn<QString>("rhythm");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("whole");
    // Time signatures that are not loaded are taken as 4/4, whose bar this test knows.
    QTest::newRow("four crotchets") << "CCCC" << int(TTimeSigNS::ts44) << true;
    QTest::newRow("three crotchets") << "CCC" << int(TTimeSigNS::ts44) << false;
    // Six triplet quavers of 85 ticks would give 510, but each group of three fills 256, so 2 *
    // 256 + 512 = 1024 is a whole bar.
    QTest::newRow("triplets fill") << "TTTTTTM" << int(TTimeSigNS::ts44) << true;
    // 1024 + 256 = 1280 ticks, so a string that overruns the bar is refused just as a short one
    // is.
    QTest::newRow("too long") << "WC" << int(TTimeSigNS::ts44) << false;
}

void TstMelBar::wholeBars()
{
    QFETCH(QString, rhythm);
    QFETCH(int, timeSig);
    QFETCH(bool, whole);
    QCOMPARE(TMel_Bar::isWholeBar(rhythm, timeSig), whole);
}

QTEST_GUILESS_MAIN(TstMelBar)
#include "tst_mel_bar.moc"
