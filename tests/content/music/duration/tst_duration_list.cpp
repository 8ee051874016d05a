/*
 * Checks the list of note values: which ones it offers for a time signature, how it sorts them,
 * and how it finds values by length or by what they divide. Lists are compared in a compact
 * spelling, so one string fixes both content and order. That spelling leaves out tuplet and
 * partner fields, which are checked directly where they matter.
 */
#include "content/music/duration_list.h"
#include "content/music/time_sig.h"

#include <QtTest/QtTest>

namespace {

// A compact spelling of a list: code, then "." per dot, then "r" for a rest.
QString spelled(const TDurationList &list)
{
    // A dotted quarter rest comes out as "4.r". Negative dots are spelled as none.
    QStringList parts;
    for (const TDuration &d : list)
        parts.append(QString::number(d.duration) + QString(qMax(d.dotted, 0), QLatin1Char('.'))
                     + (d.rest ? QStringLiteral("r") : QString()));
    return parts.join(QLatin1Char(' '));
}

TDurationList listOf(std::initializer_list<TDuration> durations)
{
    TDurationList list;
    for (const TDuration &d : durations)
        list.append(d);
    return list;
}

} // namespace

class TestDurationList : public QObject
{
    Q_OBJECT

private slots:
    void setRhythmElement_data();
    void setRhythmElement();
    void restsCopyOnlyValueAndDots();
    void sort();
    void indexOfLength_data();
    void indexOfLength();
    void subdivisionsOf_data();
    void subdivisionsOf();
};

// The undotted values come first, then the dotted ones, then the same sequence again as rests. In
// the simple metres "longer" adds the value that fills a bar, such as the dotted breve in 6/2:
// 3072 ticks for six halves of 512. 6/8 offers its full bar, the dotted half, without being asked.
void TestDurationList::setRhythmElement_data()
{
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("rests");
    QTest::addColumn<bool>("longer");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QString>("values");

    using namespace TTimeSigNS;
    QTest::newRow("4/4 rests dots") << int(ts44) << true << false << 1
                                    << "2 4 8 16 32 2. 4. 8. 16. 2r 4r 8r 16r 32r 2.r 4.r 8.r 16.r";
    QTest::newRow("4/4 longer") << int(ts44) << false << true << 0 << "1 2 4 8 16 32";
    QTest::newRow("cut time like 2/2") << int(tsCC) << false << false << 1 << "2 4 8 16 32 2. 4. 8. 16.";
    // Asking for two dots gives no double-dotted values; the list is the one a single dot would
    // give.
    QTest::newRow("3/2 longer dotted") << int(ts32) << false << true << 2 << "1 2 4 8 16 32 1. 2. 4. 8. 16.";
    QTest::newRow("3/2 without longer") << int(ts32) << false << false << 1 << "1 2 4 8 16 32 2. 4. 8. 16.";
    QTest::newRow("4/2 longer breve") << int(ts42) << false << true << 0 << "5 1 2 4 8 16 32";
    QTest::newRow("6/2 dotted breve") << int(ts62) << false << true << 1 << "1 2 4 8 16 32 5. 1. 2. 4. 8. 16.";
    QTest::newRow("6/2 no longer") << int(ts62) << false << false << 1 << "1 2 4 8 16 32 1. 2. 4. 8. 16.";
    QTest::newRow("2/4") << int(ts24) << false << false << 1 << "4 8 16 32 4. 8. 16.";
    QTest::newRow("3/4 longer") << int(ts34) << false << true << 1 << "2 4 8 16 32 2. 4. 8. 16.";
    QTest::newRow("3/4") << int(ts34) << false << false << 1 << "2 4 8 16 32 4. 8. 16.";
    QTest::newRow("7/4") << int(ts74) << false << false << 1 << "1 2 4 8 16 32 2. 4. 8. 16.";
    QTest::newRow("3/8 longer") << int(ts38) << false << true << 1 << "4 8 16 32 4. 8. 16.";
    QTest::newRow("3/8") << int(ts38) << false << false << 1 << "4 8 16 32 8. 16.";
    QTest::newRow("6/8") << int(ts68) << false << false << 1 << "4 8 16 32 2. 4. 8. 16.";
    QTest::newRow("12/8") << int(ts128) << false << false << 1 << "4 8 16 32 1. 2. 4. 8. 16.";
    QTest::newRow("15/8") << int(ts158) << false << false << 1 << "2 4 8 16 32 2. 4. 8. 16.";
    // Some time signatures have no values to offer. They leave an empty list, just like an unknown
    // code.
    QTest::newRow("1/4 offers nothing") << int(ts14) << true << true << 1 << "";
    QTest::newRow("3/16 offers nothing") << int(ts316) << true << true << 1 << "";
    QTest::newRow("no time signature") << int(tsNone) << true << true << 1 << "";
    QTest::newRow("unknown code") << 99 << true << true << 1 << "";
}

void TestDurationList::setRhythmElement()
{
    QFETCH(int, timeSig);
    QFETCH(bool, rests);
    QFETCH(bool, longer);
    QFETCH(int, dots);
    QFETCH(QString, values);

    // The list starts with a value that no row expects, so the call must replace the old content,
    // even when it has nothing to offer.
    TDurationList list = listOf({ TDuration(64) });
    list.setRhythmElement(timeSig, rests, longer, dots);
    QCOMPARE(spelled(list), values);
}

void TestDurationList::restsCopyOnlyValueAndDots()
{
    TDurationList list;
    list.setRhythmElement(TTimeSigNS::ts24, true, false, 1);
    for (const TDuration &d : list) {
        // A base and partner of -1 mean no tuplet and no partner, for the notes and their rests
        // alike.
        QCOMPARE(d.tupletBase, -1);
        QCOMPARE(d.partnerIndex, -1);
    }
    // 2/4 gives four plain and three dotted notes at 0 to 6. The plain rests take 7 to 10, so the
    // dotted quarter rest is at 11.
    QCOMPARE(list.indexOf(TDuration(4, 1, true)), 11);
}

// Shorter values come first, and a note goes before a rest of the same length. The order of equal
// entries is kept.
void TestDurationList::sort()
{
    TDurationList list = listOf({ TDuration(4, 0, true), TDuration(4), TDuration(8), TDuration(2, 1),
                                  TDuration(4, 0, true), TDuration(8, 1) });
    // Equality ignores the position, so the mark tells the two rests apart without making them
    // different values.
    list[4].tupletPosition = TDuration::TupletLast; // marks the second of two equal rests
    list.sort();
    QCOMPARE(spelled(list), QStringLiteral("8 8. 4 4r 4r 2."));
    QCOMPARE(list.at(4).tupletPosition, TDuration::TupletLast);

    // Tuplets are sorted by their written value.
    TDuration triplet(4);
    triplet.tupletBase = 4;
    triplet.tupletLeft = 3;
    triplet.tupletRight = 2;
    TDurationList withTuplet = listOf({ triplet, TDuration(8, 1) });
    withTuplet.sort();
    QCOMPARE(withTuplet.at(0).duration, 8);
}

// The length is given as a fraction of a whole note. Rests are passed over, so a length that only
// a rest has gives -1, the same as one not in the list.
void TestDurationList::indexOfLength_data()
{
    QTest::addColumn<float>("fraction");
    QTest::addColumn<int>("index");

    QTest::newRow("quarter skips its rest") << 0.25f << 1;
    QTest::newRow("dotted quarter") << 0.375f << 2;
    QTest::newRow("only a rest lasts a half") << 0.5f << -1;
    QTest::newRow("nothing that long") << 2.0f << -1;
}

void TestDurationList::indexOfLength()
{
    QFETCH(float, fraction);
    QFETCH(int, index);

    const TDurationList list = listOf({ TDuration(4, 0, true), TDuration(4), TDuration(4, 1), TDuration(2, 0, true) });
    QCOMPARE(list.indexOfLength(fraction), index);
}

// A value is a subdivision if a whole number of them fills the duration. The duration itself is
// left out, and the found values keep the order of the list. The dotted quarter divides the dotted
// half, 768 / 384 = 2, but not the half.
void TestDurationList::subdivisionsOf_data()
{
    QTest::addColumn<TDuration>("duration");
    QTest::addColumn<QString>("subdivisions");

    QTest::newRow("dotted half") << TDuration(2, 1) << "4 8 8r 16 4.";
    QTest::newRow("half") << TDuration(2) << "4 8 8r 16";
    QTest::newRow("eighth") << TDuration(8) << "8r 16";
    // The rest is a different value, so the eighth divides it.
    QTest::newRow("eighth rest") << TDuration(8, 0, true) << "8 16";
    // A duration without length has no subdivisions, so a count of 0 must not pass for a match.
    QTest::newRow("no length") << TDuration(0) << "";
}

void TestDurationList::subdivisionsOf()
{
    QFETCH(TDuration, duration);
    QFETCH(QString, subdivisions);

    // The value without length must never be counted towards anything.
    const TDurationList list = listOf({ TDuration(2, 1), TDuration(4), TDuration(8), TDuration(8, 0, true),
                                        TDuration(16), TDuration(4, 1), TDuration(0) });
    // The whole note put in beforehand must be gone afterwards: results replace what the target
    // list held.
    TDurationList found = listOf({ TDuration(1) });
    list.subdivisionsOf(found, duration);
    QCOMPARE(spelled(found), subdivisions);
}

QTEST_GUILESS_MAIN(TestDurationList)
#include "tst_duration_list.moc"
