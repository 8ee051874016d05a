/*
 * Checks the random functions against the standard library, against themselves after reseeding,
 * and by statistics. Uniform draws must equal those of std::uniform_int_distribution over
 * std::mt19937 with the same seed. The decaying generators, which make a repeat of the last value
 * unlikely, are checked for their repeat rate, their range and how copies share memory. The engine
 * state belongs to the thread and carries over from one test to the next, so a test that expects
 * certain values seeds first; the statistical tests seed too, which makes their outcome
 * repeatable.
 */
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/random.h"
#include "core/random/range_generator_impl.h"

#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>

using DecayingInt = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;
using Decaying64 = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<qint64>>;

namespace {

// Records what it is asked and answers the upper bound.
class TRecordingGenerator : public TRandom::IGenericRangeGenerator<int>
{
public:
    // Answering the upper bound makes results predictable: an index among 5 asks for 0 to 4 and
    // gets 4.
    int generate(int min, int max) override
    {
        calls.append({min, max});
        return max;
    }

    QList<QPair<int, int>> calls;
};

// 64-bit words made of two draws of the standard 32-bit engine, the first the high half:
// fed to the standard distribution, it gives what randomInt64 must give for large counts.
struct TwoDrawEngine
{
    using result_type = std::uint64_t;
    // The distribution learns from min and max how wide a word is, so they must span all 64 bits
    // for one word to count as one draw.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()()
    {
        // The first draw needs a statement of its own, since the operands of | may be evaluated in
        // either order. Draws of 1 and then 2 give 2^32 + 2 = 4294967298.
        const std::uint64_t high = engine();
        return (high << 32) | engine();
    }
    std::mt19937 engine;
};

// A little of everything, so that a seed is seen to fix every kind of draw.
QList<qint64> drawMixture()
{
    QList<qint64> values;
    // The operands of a chain of << are evaluated from left to right since C++17, so the engine is
    // used in a fixed order and two runs can be compared value by value.
    values << TRandom::randomInt(1000) << TRandom::randomRange(50, -50) << TRandom::randomInt64(1'000'000'000'000)
           << TRandom::defaultGenerator().generate(1, 6) << TRandom::weightedIndex({1, 2, 3});
    // Both decaying generators are made anew on each call, so no memory from an earlier mixture
    // can change the result; it depends on the state of the engines alone.
    DecayingInt decaying;
    for (int i = 0; i < 4; ++i)
        values << decaying.generate(0, 9);
    // The 64-bit generator does not draw from the engine of the other functions, so its values
    // show whether seeding reaches that second engine too.
    Decaying64 decaying64;
    for (int i = 0; i < 2; ++i)
        values << decaying64.generate(0, 1'000'000'000'000'000);
    for (int value : TRandom::randomSequence({1, 2, 3, 4, 5}, 7))
        values << value;
    return values;
}

// Without a seed the new thread draws from whatever state its engines start in.
QList<qint64> drawMixtureOnNewThread(std::optional<unsigned> seed = std::nullopt)
{
    QList<qint64> values;
    // The lambda writes to values by reference. That holds only because wait() below returns after
    // the thread has finished, so the list is neither read too early nor gone while the thread
    // still runs.
    std::unique_ptr<QThread> thread(QThread::create([&values, seed] {
        if (seed)
            TRandom::seed(*seed);
        values = drawMixture();
    }));
    thread->start();
    // Must precede both the return and the end of the unique_ptr, as a QThread may not be deleted
    // while it is running.
    thread->wait();
    return values;
}

// An engine stuck at its highest output: the canonical value it feeds a distribution
// rounds to 1.0.
template <typename Word>
struct TopEngine
{
    using result_type = Word;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    // There is no state to advance: each call gives the same word, with all bits set.
    result_type operator()() { return max(); }
};

} // namespace

class TstRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uniformMatchesStandardDistribution_data();
    void uniformMatchesStandardDistribution();
    void randomInt64OfLargeCounts_data();
    void randomInt64OfLargeCounts();
    void emptyCountsDrawNothing();
    void rangesAndChances();
    void singleValueRangeKeepsMemory();
    void newRangeRestartsMemory();
    void decayingRepeats_data();
    void decayingRepeats();
    void decayingFirstDrawIsUniform();
    void decaying64UsesItsOwnEngine();
    void decayingDrawAtTopOfUnitInterval_data();
    void decayingDrawAtTopOfUnitInterval();
    void decayingTopEngineOutputsStayInRange_data();
    void decayingTopEngineOutputsStayInRange();
    void decayingCopiesShareOneSequence();
    void decayingCopyOnAnotherRangeLeavesTheSharedMemory();
    void decayingAlternatingRangesDrawAfresh();
    void decayingChangeIsUniformAmongTheOthers();
    void weightedIndex_data();
    void weightedIndex();
    void randomSequence_data();
    void randomSequence();
    void seedRepeatsDraws();
    void workerThreadsStartFromSeedZero();
    void seedingIsPerThread();
};

void TstRandom::uniformMatchesStandardDistribution_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");

    QTest::newRow("single") << 0 << 0;
    QTest::newRow("coin") << 0 << 1;
    QTest::newRow("die") << 1 << 6;
    QTest::newRow("reversed") << 5 << 2;
    QTest::newRow("around zero") << -3 << 3;
    // A count of 1000003 does not divide 2^32, so an even distribution has to reject some raw
    // draws. The results match only if the same ones are rejected.
    QTest::newRow("odd large") << 0 << 1'000'002;
    // Both ends belong to the range, so this holds INT_MAX values, the largest count that
    // randomInt can be given.
    QTest::newRow("half span") << 0 << INT_MAX - 1;
    // One step further: 2^31 + 1 values no longer fit an int, so only randomRange and generate are
    // compared.
    QTest::newRow("more than half span") << -1 << INT_MAX;
    QTest::newRow("whole span") << INT_MAX << INT_MIN;
}

// The standard uniform distribution over the standard engine is the reference: every
// uniform draw of ours must give what it gives from the same seed.
void TstRandom::uniformMatchesStandardDistribution()
{
    QFETCH(int, a);
    QFETCH(int, b);
    // The standard distribution requires low <= high. randomRange alone gets a and b as they
    // stand, to show that it takes them in either order.
    const int low = qMin(a, b);
    const int high = qMax(a, b);
    // Needs 64 bits, as the range from INT_MIN to INT_MAX holds 2^32 values.
    const qint64 count = qint64(high) - low + 1;
    constexpr int draws = 300;

    for (unsigned seed : {0u, 12345u, 4000000000u}) {
        std::mt19937 reference(seed);
        std::uniform_int_distribution<int> distribution(low, high);
        QList<int> expected;
        for (int i = 0; i < draws; ++i)
            expected << distribution(reference);

        QList<int> ranged, generated, below, below64, fromEngine;
        // Each function under test starts again from the seed, so that its first draw meets the
        // same engine state as the first draw of the reference.
        TRandom::seed(seed);
        for (int i = 0; i < draws; ++i)
            ranged << TRandom::randomRange(a, b);
        TRandom::seed(seed);
        for (int i = 0; i < draws; ++i)
            generated << TRandom::defaultGenerator().generate(low, high);
        QCOMPARE(ranged, expected);
        QCOMPARE(generated, expected);

        if (count <= INT_MAX) {
            TRandom::seed(seed);
            for (int i = 0; i < draws; ++i)
                below << low + TRandom::randomInt(int(count));
            TRandom::seed(seed);
            for (int i = 0; i < draws; ++i)
                below64 << int(low + TRandom::randomInt64(count));
            TRandom::seed(seed);
            // A reference and not a copy: the draws advance the engine of this thread, which has
            // just been seeded.
            std::mt19937 &engine = TRandom::engine();
            for (int i = 0; i < draws; ++i)
                fromEngine << low + TRandom::randomIntFrom(engine, int(count));
            QCOMPARE(below, expected);
            QCOMPARE(below64, expected);
            QCOMPARE(fromEngine, expected);
        }
    }
}

void TstRandom::randomInt64OfLargeCounts_data()
{
    QTest::addColumn<qint64>("n");

    // The smallest count for which one 32-bit draw can no longer reach every value.
    QTest::newRow("2^32 + 1") << (qint64(1) << 32) + 1;
    QTest::newRow("odd 2^40") << (qint64(1) << 40) + 7;
    QTest::newRow("2^62 + 1") << (qint64(1) << 62) + 1;
    QTest::newRow("largest") << std::numeric_limits<qint64>::max();
}

void TstRandom::randomInt64OfLargeCounts()
{
    QFETCH(qint64, n);
    constexpr int draws = 300;

    TwoDrawEngine reference{std::mt19937(777)};
    // The bound is inclusive, hence n - 1, while randomInt64(n) answers 0 to n - 1.
    std::uniform_int_distribution<std::uint64_t> distribution(0, std::uint64_t(n) - 1);
    TRandom::seed(777);
    for (int i = 0; i < draws; ++i)
        QCOMPARE(TRandom::randomInt64(n), qint64(distribution(reference)));

    // 2^32 itself still takes one draw: the draw is the result.
    std::mt19937 raw(777);
    TRandom::seed(777);
    for (int i = 0; i < draws; ++i)
        QCOMPARE(TRandom::randomInt64(qint64(1) << 32), qint64(raw()));
}

void TstRandom::emptyCountsDrawNothing()
{
    TRandom::seed(99);
    // Remembered as a probe: if the calls below leave the engine alone, the same seed gives this
    // value again after them.
    const int firstDraw = TRandom::randomInt(1000);

    TRandom::seed(99);
    QCOMPARE(TRandom::randomInt(0), 0);
    QCOMPARE(TRandom::randomInt(-5), 0);
    QCOMPARE(TRandom::randomIntFrom(TRandom::engine(), 0), 0);
    QCOMPARE(TRandom::randomIntFrom(TRandom::engine(), -5), 0);
    QCOMPARE(TRandom::randomInt64(0), qint64(0));
    QCOMPARE(TRandom::randomInt64(std::numeric_limits<qint64>::min()), qint64(0));
    // Had one of the calls above taken a draw, this one would be the second after the seed instead
    // of the first.
    QCOMPARE(TRandom::randomInt(1000), firstDraw);

    TRecordingGenerator recorder;
    QCOMPARE(TRandom::randomIndex(0, recorder), 0);
    QCOMPARE(TRandom::randomIndex(-3, recorder), 0);
    // For an empty count the generator is not even asked, so a decaying one would keep its memory.
    QVERIFY(recorder.calls.isEmpty());
    QCOMPARE(TRandom::randomIndex(5, recorder), 4);
    QCOMPARE(recorder.calls, (QList<QPair<int, int>>{{0, 4}}));
    // The recorder answers 1 and the result is false, so it is the 0 of the range 0 to 1 that
    // stands for true.
    QVERIFY(!TRandom::randomBoolFrom(recorder));
    QCOMPARE(recorder.calls.last(), (QPair<int, int>(0, 1)));
}

void TstRandom::rangesAndChances()
{
    TRandom::seed(2024);
    constexpr int draws = 20000;
    QMap<int, int> reversed;
    int percent30 = 0, heads = 0, alternations = 0;
    DecayingInt coin;
    int lastCoin = coin.generate(0, 1);
    for (int i = 0; i < draws; ++i) {
        ++reversed[TRandom::randomRange(5, 2)];
        QCOMPARE(TRandom::randomRange(3, 3), 3);
        QVERIFY(!TRandom::randomPercent(0));
        QVERIFY(!TRandom::randomPercent(-5));
        QVERIFY(TRandom::randomPercent(100));
        QVERIFY(TRandom::randomPercent(150));
        percent30 += TRandom::randomPercent(30);
        heads += TRandom::randomBool();
        // Turns the bool back into the drawn number, 0 for true, so that it can be compared with
        // lastCoin, which started as a plain draw from 0 to 1.
        const int nextCoin = TRandom::randomBoolFrom(coin) ? 0 : 1;
        alternations += nextCoin != lastCoin;
        lastCoin = nextCoin;
    }
    QCOMPARE(reversed.keys(), QList<int>({2, 3, 4, 5}));
    // Each of the four values is expected 5000 times and may lie between 4500 and 5500, many
    // standard deviations (about 61) wide.
    for (int n : reversed)
        QVERIFY2(n > draws / 4 * 0.9 && n < draws / 4 * 1.1, qPrintable(QString::number(n)));
    QVERIFY2(percent30 > draws * 0.27 && percent30 < draws * 0.33, qPrintable(QString::number(percent30)));
    QVERIFY2(heads > draws * 0.47 && heads < draws * 0.53, qPrintable(QString::number(heads)));
    // A decaying coin mostly alternates: about four changes in five draws.
    QVERIFY2(alternations > draws * 0.7, qPrintable(QString::number(alternations)));
}

// generate(v, v) answers v without a draw and leaves the generator's memory alone.
void TstRandom::singleValueRangeKeepsMemory()
{
    TRandom::seed(31);
    DecayingInt plain;
    QList<int> expected;
    for (int i = 0; i < 8; ++i)
        expected << plain.generate(0, 9);
    // A closing draw from the uniform generator shows that the engine stands at the same place in
    // both runs, not only that the decaying values agree.
    expected << TRandom::defaultGenerator().generate(0, 99);

    TRandom::seed(31);
    DecayingInt interrupted;
    QList<int> actual;
    for (int i = 0; i < 8; ++i) {
        actual << interrupted.generate(0, 9);
        // Comes between two draws for 0 to 9. If it counted as a change of range, the next draw
        // would forget the previous value and the two lists would part.
        QCOMPARE(interrupted.generate(4, 4), 4);
        QCOMPARE(TRandom::defaultGenerator().generate(-7, -7), -7);
    }
    actual << TRandom::defaultGenerator().generate(0, 99);
    QCOMPARE(actual, expected);
}

void TstRandom::newRangeRestartsMemory()
{
    TRandom::seed(5);
    DecayingInt reused;
    // Leaves a last value and perhaps a run of repeats behind, which must not influence the draws
    // for 0 to 2.
    for (int i = 0; i < 6; ++i)
        reused.generate(0, 1);
    QList<int> afterSwitch;
    for (int i = 0; i < 10; ++i)
        afterSwitch << reused.generate(0, 2);

    TRandom::seed(5);
    DecayingInt old;
    // These draws only bring the engine to the point where the first run changed its range; the
    // generator is not used again.
    for (int i = 0; i < 6; ++i)
        old.generate(0, 1);
    DecayingInt fresh;
    QList<int> fromFresh;
    for (int i = 0; i < 10; ++i)
        fromFresh << fresh.generate(0, 2);
    QCOMPARE(afterSwitch, fromFresh);
}

void TstRandom::decayingRepeats_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("two values") << 0 << 1;
    QTest::newRow("ten values") << 0 << 9;
    // Both ends count, so this is 13 values and the chance of a repeat after a change is 1 / 26.
    QTest::newRow("octave and a half") << 60 << 72;
}

// Right after a change of value the chance to repeat it is 1 / (2 count), and each repeat
// halves the chance of the next one. Over all draws the repeat rate is then R / (1 + R),
// R being the expected number of repeats that follow a change:
// q0 + q0 q1 + q0 q1 q2 + ..., with qk = 1 / (2^(k+1) count).
void TstRandom::decayingRepeats()
{
    QFETCH(int, min);
    QFETCH(int, max);
    constexpr int draws = 100000;
    const int count = max - min + 1;

    // For two values this is 1/4, for ten 1/20.
    const double repeatAfterChange = 1.0 / (2 * count);
    double repeatsPerChange = 0, run = 1, chance = repeatAfterChange;
    // In each round run becomes the product q0 ... qk. For two values the sum is 0.25 + 0.03125 +
    // 0.00195 + ..., about 0.283; the terms shrink so fast that 30 are more than enough.
    for (int k = 0; k < 30; ++k, chance /= 2) {
        run *= chance;
        repeatsPerChange += run;
    }
    // A change and its repeats make 1 + R draws on average, R of them repeats. For two values that
    // is 0.283 / 1.283, or about 0.22.
    const double repeatOverall = repeatsPerChange / (1 + repeatsPerChange);

    TRandom::seed(424242);
    DecayingInt generator;
    QList<int> values;
    for (int i = 0; i < draws; ++i) {
        const int value = generator.generate(min, max);
        QVERIFY2(value >= min && value <= max, qPrintable(QString::number(value)));
        values << value;
    }
    int changes = 0, repeatsAfterChange = 0, repeats = 0;
    // Starts at 2, because telling whether the previous draw was a change takes two values before
    // this one. The overall rate is divided by draws - 2 for the same reason.
    for (int i = 2; i < draws; ++i) {
        repeats += values[i] == values[i - 1];
        if (values[i - 1] != values[i - 2]) {
            ++changes;
            repeatsAfterChange += values[i] == values[i - 1];
        }
    }
    const double afterChange = double(repeatsAfterChange) / changes;
    const double overall = double(repeats) / (draws - 2);
    // The tolerance is relative, 15 percent of the expected rate, so it is narrower for large
    // counts: about 0.0058 around 0.0385 for 13 values.
    QVERIFY2(std::abs(afterChange - repeatAfterChange) < repeatAfterChange * 0.15, qPrintable(QString::number(afterChange)));
    QVERIFY2(std::abs(overall - repeatOverall) < repeatOverall * 0.15, qPrintable(QString::number(overall)));
    QCOMPARE(QSet<int>(values.begin(), values.end()).size(), count);
}

void TstRandom::decayingFirstDrawIsUniform()
{
    TRandom::seed(8);
    constexpr int generators = 13000;
    QMap<int, int> firsts;
    for (int i = 0; i < generators; ++i) {
        // A new generator each time, so that only first draws are counted.
        DecayingInt generator;
        ++firsts[generator.generate(60, 72)];
    }
    QCOMPARE(firsts.firstKey(), 60);
    QCOMPARE(firsts.lastKey(), 72);
    QCOMPARE(firsts.size(), 13);
    // About 1000 are expected for each of the 13 values. If a new generator treated one value as
    // just drawn, that value would come with a chance of 1/26, about 500 times, and fall below the
    // limit.
    for (int n : firsts)
        QVERIFY2(n > 800 && n < 1200, qPrintable(QString::number(n)));
}

void TstRandom::decaying64UsesItsOwnEngine()
{
    TRandom::seed(77);
    QList<int> expected;
    // The reference holds the uniform draws alone, with no 64-bit draw between them.
    for (int i = 0; i < 5; ++i)
        expected << TRandom::randomInt(1000);

    TRandom::seed(77);
    Decaying64 generator;
    const qint64 max = qint64(1) << 40;
    bool above32Bits = false;
    QList<int> actual;
    for (int i = 0; i < 5; ++i) {
        // Twenty 64-bit draws before each uniform one: if they used the same engine, actual would
        // differ from expected.
        for (int j = 0; j < 20; ++j) {
            const qint64 value = generator.generate(0, max);
            QVERIFY(value >= 0 && value <= max);
            // With a maximum of 2^40 about 255 of 256 values lie above 32 bits, so among a hundred
            // draws at least one is to be expected unless the values are cut to 32 bits.
            above32Bits = above32Bits || value > 0xFFFFFFFFll;
        }
        actual << TRandom::randomInt(1000);
    }
    QCOMPARE(actual, expected);
    QVERIFY(above32Bits);

    // Also its first draw stays inside a range that does not start at 0.
    for (int i = 0; i < 200; ++i) {
        // Made anew in each round, so that each value checked is a first draw.
        Decaying64 fresh;
        const qint64 value = fresh.generate(-5, 5);
        QVERIFY(value >= -5 && value <= 5);
    }
}

void TstRandom::decayingDrawAtTopOfUnitInterval_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("u");

    // The largest double below 1. Multiplied by a count it may come very close to the next whole
    // number, so it is tried beside 1.0 itself.
    const double belowOne = std::nextafter(1.0, 0.0);
    QTest::newRow("two values, u = 1") << 2 << 1.0;
    QTest::newRow("two values, u just below 1") << 2 << belowOne;
    QTest::newRow("nine values, u = 1") << 9 << 1.0;
    QTest::newRow("nine values, u just below 1") << 9 << belowOne;
}

// A raw value at the top of [0, 1] picks the highest value not just drawn: the maximum
// from a fresh distribution (whose last index is 0), then the one below it. It must never
// step past the maximum.
void TstRandom::decayingDrawAtTopOfUnitInterval()
{
    QFETCH(int, count);
    QFETCH(double, u);

    const int min = 10;
    const int max = min + count - 1;
    // Used without the generator around it, because draw(u) takes the raw value directly and so
    // reaches the edge that an engine would hardly ever produce.
    TRandom::decaying_sequence_distribution<int> distribution(min, max);
    QCOMPARE(distribution.draw(u), max);
    // The maximum has just been drawn, so the highest other value is the one below it: for nine
    // values from 10 to 18 the two draws give 18 and 17.
    QCOMPARE(distribution.draw(u), max - 1);

    // Lies beyond 32 bits, so a result computed in int on the way would miss the expected value.
    const qint64 min64 = qint64(1) << 33;
    TRandom::decaying_sequence_distribution<qint64> distribution64(min64, min64 + count - 1);
    QCOMPARE(distribution64.draw(u), min64 + count - 1);
    QCOMPARE(distribution64.draw(u), min64 + count - 2);
}

void TstRandom::decayingTopEngineOutputsStayInRange_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("two values") << 2;
    QTest::newRow("nine values") << 9;
}

// The same top of the unit interval, reached through the call operator from the highest
// raw outputs of a 32-bit and of a 64-bit engine.
void TstRandom::decayingTopEngineOutputsStayInRange()
{
    QFETCH(int, count);

    // A negative start checks that the offset is added properly: two values are -3 and -2, nine
    // run from -3 to 5.
    const int min = -3;
    const int max = min + count - 1;
    TopEngine<std::uint32_t> engine32;
    TopEngine<std::uint64_t> engine64;
    TRandom::decaying_sequence_distribution<int> from32(min, max);
    TRandom::decaying_sequence_distribution<int> from64(min, max);
    const qint64 min64 = qint64(1) << 40;
    TRandom::decaying_sequence_distribution<qint64> wide(min64, min64 + count - 1);
    QSet<int> seen;
    for (int i = 0; i < 50; ++i) {
        const int a = from32(engine32);
        const int b = from64(engine64);
        const qint64 c = wide(engine64);
        QVERIFY2(a >= min && a <= max, qPrintable(QString::number(a)));
        QVERIFY2(b >= min && b <= max, qPrintable(QString::number(b)));
        QVERIFY2(c >= min64 && c <= min64 + count - 1, qPrintable(QString::number(c)));
        // Only the draws of from32 are collected for the check after the loop; the other two
        // distributions are checked for their range.
        seen << a;
    }
    // Never a repeat at the top, so the two highest values alternate.
    QCOMPARE(seen, QSet<int>({max, max - 1}));
}

// Copies of a generator continue one sequence: a value drawn on one copy is the previous
// value for the other.
void TstRandom::decayingCopiesShareOneSequence()
{
    TRandom::seed(2024);
    DecayingInt single;
    QList<int> expected;
    for (int i = 0; i < 40; ++i)
        expected << single.generate(0, 3);

    TRandom::seed(2024);
    DecayingInt first;
    QList<int> actual;
    actual << first.generate(0, 3);
    // Copied after a first draw, so there is already a previous value for the two to share.
    DecayingInt second = first;
    // Odd draws go to the copy and even ones to the original. Together they must give what one
    // generator gives alone, which fails if either misses a value drawn by the other.
    for (int i = 1; i < 40; ++i)
        actual << (i % 2 ? second.generate(0, 3) : first.generate(0, 3));
    QCOMPARE(actual, expected);

    // Separate generators on the same engine state do not share memory: made apart, they
    // draw a different sequence.
    TRandom::seed(2024);
    // The same alternation as above, but with two generators that were never copies. Each knows
    // only its own last value, so the mixed sequence departs from that of the single one.
    DecayingInt apart1;
    DecayingInt apart2;
    QList<int> separate;
    separate << apart1.generate(0, 3);
    for (int i = 1; i < 40; ++i)
        separate << (i % 2 ? apart2.generate(0, 3) : apart1.generate(0, 3));
    QVERIFY(separate != expected);
}

// A copy that draws for another range gets memory of its own; the copies it shared with
// go on as before.
void TstRandom::decayingCopyOnAnotherRangeLeavesTheSharedMemory()
{
    TRandom::seed(99);
    DecayingInt single;
    QList<int> expected;
    for (int i = 0; i < 5; ++i)
        expected << single.generate(0, 3);
    // Takes one first draw for 0 to 9 at the point where the copy does so below. Both runs then
    // use the engine equally, and a difference can only come from the memory of the generator.
    DecayingInt other;
    other.generate(0, 9);
    for (int i = 0; i < 20; ++i)
        expected << single.generate(0, 3);

    TRandom::seed(99);
    DecayingInt first;
    QList<int> actual;
    for (int i = 0; i < 5; ++i)
        actual << first.generate(0, 3);
    DecayingInt copy = first;
    // The change of range must detach the copy before it restarts the memory; otherwise first
    // would lose its last value here and go on as if new.
    copy.generate(0, 9);
    for (int i = 0; i < 20; ++i)
        actual << first.generate(0, 3);
    QCOMPARE(actual, expected);
}

// Drawing alternately for two ranges through one generator restarts its memory each time:
// every draw is a first draw, the same as one of a new generator, and uniform.
void TstRandom::decayingAlternatingRangesDrawAfresh()
{
    constexpr int draws = 40000;
    TRandom::seed(123);
    DecayingInt alternating;
    QList<int> actual;
    // Even draws are for 0 to 3, odd ones for 0 to 4, so the range differs from the previous one
    // at each call.
    for (int i = 0; i < draws; ++i)
        actual << (i % 2 ? alternating.generate(0, 4) : alternating.generate(0, 3));

    TRandom::seed(123);
    QList<int> expected;
    for (int i = 0; i < draws; ++i) {
        // Lives for one draw only, which makes each expected value a first draw from the same
        // engine state.
        DecayingInt fresh;
        expected << (i % 2 ? fresh.generate(0, 4) : fresh.generate(0, 3));
    }
    QCOMPARE(actual, expected);

    // Without memory a value of the same range comes again as often as any other.
    int sameAsBefore = 0;
    QMap<int, int> fours;
    // Steps by two to stay on the even draws, which are all for 0 to 3, and compares each with the
    // one before it for that range.
    for (int i = 2; i < draws; i += 2) {
        sameAsBefore += actual[i] == actual[i - 2];
        ++fours[actual[i]];
    }
    // Of about 20000 pairs a quarter, 5000, should be equal, give or take 500. Remembered values
    // would push this well below.
    QVERIFY2(std::abs(sameAsBefore - (draws / 2) / 4) < draws / 80, qPrintable(QString::number(sameAsBefore)));
    QCOMPARE(fours.keys(), QList<int>({0, 1, 2, 3}));
    for (int n : fours)
        QVERIFY2(std::abs(n - draws / 8) < draws / 80, qPrintable(QString::number(n)));
}

// A new value is any of the others with the same chance.
void TstRandom::decayingChangeIsUniformAmongTheOthers()
{
    constexpr int draws = 60000;
    constexpr int count = 4;
    TRandom::seed(7);
    DecayingInt generator;
    int previous = generator.generate(0, count - 1);
    // Rows are the previous value, columns the new one; the diagonal counts the repeats.
    int transitions[count][count] = {};
    for (int i = 0; i < draws; ++i) {
        const int value = generator.generate(0, count - 1);
        ++transitions[previous][value];
        previous = value;
    }
    for (int from = 0; from < count; ++from) {
        int changes = 0;
        // Repeats are left out of the total, so the shares of a row add up to 1 over the three
        // other values, and each should be near 1/3.
        for (int to = 0; to < count; ++to)
            changes += to == from ? 0 : transitions[from][to];
        for (int to = 0; to < count; ++to) {
            if (to == from)
                continue;
            const double share = double(transitions[from][to]) / changes;
            QVERIFY2(std::abs(share - 1.0 / (count - 1)) < 0.03,
                     qPrintable(QStringLiteral("%1 to %2: %3").arg(from).arg(to).arg(share)));
        }
    }
}

void TstRandom::weightedIndex_data()
{
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<QList<double>>("shares"); // empty: always -1

    QTest::newRow("equal") << QList<int>{1, 1} << QList<double>{0.5, 0.5};
    // The lowest possible draw must already skip the leading zero weight.
    QTest::newRow("zero first") << QList<int>{0, 5} << QList<double>{0, 1};
    QTest::newRow("one to three") << QList<int>{1, 3} << QList<double>{0.25, 0.75};
    QTest::newRow("zero between") << QList<int>{2, 0, 2} << QList<double>{0.5, 0, 0.5};
    QTest::newRow("zeros around") << QList<int>{0, 3, 0, 1} << QList<double>{0, 0.75, 0, 0.25};
    // The sum is 6442450941, past both int and 32 unsigned bits, so it has to be added up in 64
    // bits.
    QTest::newRow("sum beyond int") << QList<int>{INT_MAX, INT_MAX, INT_MAX} << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3};
    QTest::newRow("all zero") << QList<int>{0, 0} << QList<double>{};
    // A single negative weight makes the answer -1, even though the sum, 2, is positive.
    QTest::newRow("negative") << QList<int>{3, -1} << QList<double>{};
    QTest::newRow("empty") << QList<int>{} << QList<double>{};
}

void TstRandom::weightedIndex()
{
    QFETCH(QList<int>, weights);
    QFETCH(QList<double>, shares);
    constexpr int draws = 20000;

    TRandom::seed(11);
    if (shares.isEmpty()) {
        // Asked several times, since the answer must not depend on the draw.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(TRandom::weightedIndex(weights), qsizetype(-1));
        return;
    }
    QList<int> counts(weights.size(), 0);
    for (int i = 0; i < draws; ++i) {
        const qsizetype index = TRandom::weightedIndex(weights);
        QVERIFY(index >= 0 && index < weights.size());
        ++counts[index];
    }
    for (qsizetype i = 0; i < counts.size(); ++i) {
        // A weight of 0 is checked exactly, not within the tolerance: such an index may not come
        // up even once.
        if (shares.at(i) == 0)
            QCOMPARE(counts.at(i), 0);
        else
            QVERIFY2(std::abs(double(counts.at(i)) / draws - shares.at(i)) < 0.02, qPrintable(QString::number(counts.at(i))));
    }
}

void TstRandom::randomSequence_data()
{
    QTest::addColumn<QList<int>>("source");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("length");

    // The values are distinct, which the check for duplicates within a pass relies on.
    const QList<int> three{0, 1, 2};
    QTest::newRow("one pass") << three << qint64(3) << 3;
    QTest::newRow("two passes") << three << qint64(6) << 6;
    QTest::newRow("two passes and one") << three << qint64(7) << 7;
    QTest::newRow("count 0 is one pass") << three << qint64(0) << 3;
    QTest::newRow("part of a pass") << three << qint64(2) << 2;
    // With two values the rule about the seam leaves no choice after the first pass: each pass
    // repeats its order, 4 9 4 9 ... or 9 4 9 4 ...
    QTest::newRow("two values alternate") << QList<int>{4, 9} << qint64(9) << 9;
    // Here the same value has to follow itself, so the seam check below leaves out sources of one
    // value.
    QTest::newRow("single value") << QList<int>{5} << qint64(3) << 3;
    QTest::newRow("empty source") << QList<int>{} << qint64(5) << 0;
    QTest::newRow("negative count") << three << qint64(-2) << 0;
}

// Every pass over the source is a permutation of it (the last one possibly cut short), and
// no pass opens with the value that closed the previous one.
void TstRandom::randomSequence()
{
    QFETCH(QList<int>, source);
    QFETCH(qint64, count);
    QFETCH(int, length);

    QList<int> sortedSource = source;
    std::sort(sortedSource.begin(), sortedSource.end());
    // One seed could meet the seam rule by luck: with three values freely shuffled, a pass would
    // open with the last value in one of three cases.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        const QList<int> sequence = TRandom::randomSequence(source, count);
        QCOMPARE(sequence.size(), length);
        // An empty source would make the step 0, but its sequence is empty as well, so the loop is
        // not entered. mid() gives a shorter list where the last pass is cut.
        for (qsizetype start = 0; start < sequence.size(); start += source.size()) {
            QList<int> pass = sequence.mid(start, source.size());
            if (start > 0 && source.size() > 1)
                QVERIFY2(pass.first() != sequence.at(start - 1), qPrintable(QString::number(seed)));
            std::sort(pass.begin(), pass.end());
            // std::unique finds only equal neighbours, which is why the pass is sorted first. This
            // also covers a cut pass, which cannot be compared with the whole source.
            QVERIFY(std::unique(pass.begin(), pass.end()) == pass.end());
            for (int value : pass)
                QVERIFY(sortedSource.contains(value));
            if (pass.size() == source.size())
                QCOMPARE(pass, sortedSource);
        }
    }
}

void TstRandom::seedRepeatsDraws()
{
    // seed answers the seed it was given.
    QCOMPARE(TRandom::seed(12345), 12345u);
    const QList<qint64> first = drawMixture();
    TRandom::seed(54321);
    const QList<qint64> other = drawMixture();
    TRandom::seed(12345);
    QCOMPARE(drawMixture(), first);
    QVERIFY(other != first);

    // The seed taken from the device is returned, so that a run started this way can be repeated.
    const unsigned deviceSeed = TRandom::seedFromDevice();
    const QList<qint64> fromDevice = drawMixture();
    TRandom::seed(deviceSeed);
    QCOMPARE(drawMixture(), fromDevice);
}

void TstRandom::workerThreadsStartFromSeedZero()
{
    TRandom::seed(0);
    const QList<qint64> fromZero = drawMixture();
    // The GUI thread's seed is not inherited: each new thread begins at 0.
    TRandom::seed(12345);
    // Run twice, as the second new thread must begin at 0 too and not where the first one stopped.
    QCOMPARE(drawMixtureOnNewThread(), fromZero);
    QCOMPARE(drawMixtureOnNewThread(), fromZero);
}

void TstRandom::seedingIsPerThread()
{
    TRandom::seed(12345);
    // Two mixtures in a row, so that the second depends on the engine state the first one left.
    QList<qint64> uninterrupted = drawMixture();
    uninterrupted += drawMixture();

    TRandom::seed(12345);
    QList<qint64> interrupted = drawMixture();
    // The worker seeds and draws between the two mixtures; a shared engine would change the second
    // one.
    const QList<qint64> worker = drawMixtureOnNewThread(999);
    interrupted += drawMixture();
    QCOMPARE(interrupted, uninterrupted);

    TRandom::seed(999);
    // The same seed gives the same values on either thread.
    QCOMPARE(worker, drawMixture());
}

QTEST_MAIN(TstRandom)
#include "tst_random.moc"
