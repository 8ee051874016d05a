/*
 * Checks the functions that pick a random set flag from a row of 2, 3, 4 or 9 and give its
 * position, or -1 when none is set. A scripted generator fixes the outcome and logs the ranges,
 * which pins the mapping from outcome to position; a second test draws many picks from the seeded
 * default generator. Both reach the functions through pick().
 */
#include "topics/flag_pickers/random_enabled_index.h"

#include "core/random/random.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// Answers a fixed index and records every range it is asked for.
class TScriptedGenerator : public TRandom::IGenericRangeGenerator<int>
{
public:
    explicit TScriptedGenerator(int answer)
        : mAnswer(answer)
    {
    }
    int generate(int min, int max) override
    {
        // The answer is not clamped to the range, so a data row has to give one that lies within
        // the range it expects.
        ranges.append(QStringLiteral("%1-%2").arg(min).arg(max));
        return mAnswer;
    }

    QStringList ranges;

private:
    int mAnswer;
};

template <std::size_t N>
std::array<bool, N> flagsOf(const QList<int> &set)
{
    // The braces start every flag as false. Positions must be below N, since the index is not
    // checked.
    std::array<bool, N> flags{};
    for (const int position : set)
        flags[std::size_t(position)] = true;
    return flags;
}

// The picker for a row of the given length.
int pick(int size, const QList<int> &set, TRandom::IGenericRangeGenerator<int> &generator)
{
    switch (size) {
    case 2:
        return randomEnabledIndexOf2(flagsOf<2>(set), generator);
    case 3:
        return randomEnabledIndexOf3(flagsOf<3>(set), generator);
    case 4:
        return randomEnabledIndexOf4(flagsOf<4>(set), generator);
    case 9:
        return randomEnabledIndexOf9(flagsOf<9>(set), generator);
    default:
        // Differs from -1, the result for no set flag, so a length without a case can't pass for
        // an empty row.
        return -2;
    }
}

} // namespace

class TstRandomEnabledIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcomes_data();
    void outcomes();
    void seededPicksReachEverySetFlag_data();
    void seededPicksReachEverySetFlag();
};

void TstRandomEnabledIndex::outcomes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("set");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("ranges");

    const QStringList untouched;
    // The empty list of ranges says that the generator must not be called at all.
    for (const int size : {2, 3, 4, 9})
        QTest::addRow("%d: none set", size) << size << QList<int>{} << 0 << -1 << untouched;
    QTest::newRow("2: the second alone") << 2 << QList<int>{1} << 0 << 1 << QStringList{"0-0"};
    QTest::newRow("2: both, first outcome") << 2 << QList<int>{0, 1} << 0 << 0 << QStringList{"0-1"};
    QTest::newRow("3: last two, first outcome") << 3 << QList<int>{1, 2} << 0 << 1 << QStringList{"0-1"};
    // Two flags are set, so the range is 0-1; outcome 1 means the second set flag, which is at
    // position 2.
    QTest::newRow("3: last two, second outcome") << 3 << QList<int>{1, 2} << 1 << 2 << QStringList{"0-1"};
    QTest::newRow("3: the first alone") << 3 << QList<int>{0} << 0 << 0 << QStringList{"0-0"};
    QTest::newRow("4: outer two, second outcome") << 4 << QList<int>{0, 3} << 1 << 3 << QStringList{"0-1"};
    QTest::newRow("4: all, third outcome") << 4 << QList<int>{0, 1, 2, 3} << 2 << 2 << QStringList{"0-3"};
    // Outcome 2 of the range 0-2 is the third set flag, at position 8.
    QTest::newRow("9: three set, last outcome") << 9 << QList<int>{2, 5, 8} << 2 << 8 << QStringList{"0-2"};
    QTest::newRow("9: the last alone") << 9 << QList<int>{8} << 0 << 8 << QStringList{"0-0"};
}

// The generator is asked once, for an index among the set flags in position order, and
// not at all when none is set.
void TstRandomEnabledIndex::outcomes()
{
    QFETCH(int, size);
    QFETCH(QList<int>, set);
    QFETCH(int, answer);
    QFETCH(int, position);
    QFETCH(QStringList, ranges);

    TScriptedGenerator generator(answer);
    QCOMPARE(pick(size, set, generator), position);
    QCOMPARE(generator.ranges, ranges);
}

void TstRandomEnabledIndex::seededPicksReachEverySetFlag_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("set");

    QTest::newRow("2") << 2 << QList<int>{0, 1};
    QTest::newRow("3") << 3 << QList<int>{0, 2};
    QTest::newRow("4") << 4 << QList<int>{1, 2, 3};
    QTest::newRow("9") << 9 << QList<int>{0, 3, 4, 7, 8};
}

// With the thread's uniform generator every set flag comes up and no other, and the same
// seed gives the same picks.
void TstRandomEnabledIndex::seededPicksReachEverySetFlag()
{
    QFETCH(int, size);
    QFETCH(QList<int>, set);

    const auto picks = [&] {
        // Seeding inside the lambda starts each batch from the same state; without it the second
        // batch would go on from where the first ended.
        TRandom::seed(47);
        QList<int> result;
        // With at most five flags set, 200 uniform draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 200; ++i)
            result.append(pick(size, set, TRandom::defaultGenerator()));
        return result;
    };
    const QList<int> first = picks();
    // As sets, the picks lose order and repeats, so a missing position and a foreign one both fail
    // here.
    QCOMPARE(QSet<int>(first.cbegin(), first.cend()), QSet<int>(set.cbegin(), set.cend()));
    QCOMPARE(picks(), first);
}

QTEST_GUILESS_MAIN(TstRandomEnabledIndex)
#include "tst_random_enabled_index.moc"
