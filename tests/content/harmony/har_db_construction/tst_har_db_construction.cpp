/*
 * Checks that two random picks, the best-ranked construction and a free slot, return only allowed
 * indices and favour none of them. Each data row gives the input and the indices that may come
 * out. The test slots wrap the pick in a lambda that returns an index, or -1 for no choice, and
 * checkUniformDraws calls it many times and counts the results.
 */
#include "content/harmony/har_db_construction.h"
#include "core/random/random.h"

#include <QtCore/QMap>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Expected hits per allowed index. With 300, a count passes from 241 to 359, since both limits,
// 240 and 360, are excluded.
constexpr int drawsPerChoice = 300;

// Draws until every allowed index had its fair share on average and checks that only allowed
// indices come out (-1 exactly when none is allowed), each of them within a fifth of its
// share: a pick that favours or never reaches some of them fails.
void checkUniformDraws(const std::function<int()> &draw, const QList<int> &allowed)
{
    // A fixed seed makes the sequence of draws repeat, so that a statistical check gives the same
    // verdict on each run.
    TRandom::seed(20240613);
    if (allowed.isEmpty()) {
        for (int i = 0; i < drawsPerChoice; ++i)
            QCOMPARE(draw(), -1);
        return;
    }
    QMap<int, int> counts;
    // The number of draws grows with the choices: three allowed indices mean 900 draws, which
    // keeps the expected count at 300 each.
    for (qsizetype i = 0; i < drawsPerChoice * allowed.size(); ++i) {
        const int index = draw();
        QVERIFY2(allowed.contains(index), qPrintable(QString::number(index)));
        ++counts[index];
    }
    // Goes through the allowed indices and not the counted ones: an index that was never drawn has
    // no entry in counts, reads as 0 and fails.
    for (int index : allowed) {
        const int count = counts.value(index);
        QVERIFY2(count > drawsPerChoice * 4 / 5 && count < drawsPerChoice * 6 / 5,
                 qPrintable(QStringLiteral("index %1 drawn %2 times").arg(index).arg(count)));
    }
}

} // namespace

class TstHarDbConstruction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomBestConstruction_data();
    void randomBestConstruction();
    void randomFreeSlot_data();
    void randomFreeSlot();
};

void TstHarDbConstruction::randomBestConstruction_data()
{
    QTest::addColumn<QList<int>>("rankings");
    QTest::addColumn<QList<int>>("best");

    // The result is a position, not a ranking: in 3, 1, 2, 1 the best ranking stands at indices 1
    // and 3.
    QTest::newRow("ranking 1 wherever it stands") << QList<int>{3, 1, 2, 1} << QList<int>{1, 3};
    QTest::newRow("without ranking 1 the next best") << QList<int>{4, 2, 3, 2, 2} << QList<int>{1, 3, 4};
    QTest::newRow("a single best") << QList<int>{2, 4, 3} << QList<int>{0};
    // Rankings 0, 5 and -1 lie outside 1 to 4 and never count as better, so only index 2 remains.
    QTest::newRow("ranking 4 is still usable") << QList<int>{0, 5, 4, -1} << QList<int>{2};
    QTest::newRow("no ranking from 1 to 4") << QList<int>{0, 5, -1} << QList<int>{};
    QTest::newRow("no constructions") << QList<int>{} << QList<int>{};
}

void TstHarDbConstruction::randomBestConstruction()
{
    QFETCH(QList<int>, rankings);
    QFETCH(QList<int>, best);

    // Owns the constructions while the list below holds plain pointers. Those stay valid when the
    // vector grows, because only the unique_ptrs move.
    std::vector<std::unique_ptr<THar_DBConstruction>> owned;
    QList<THar_DBConstruction *> constructions;
    for (int ranking : rankings) {
        owned.push_back(std::make_unique<THar_DBConstruction>());
        owned.back()->ranking = ranking;
        constructions.append(owned.back().get());
    }
    checkUniformDraws(
        [&constructions] {
            const THar_DBConstruction *chosen = ::randomBestConstruction(constructions);
            // Constructions with equal rankings can be told apart only by address, so the
            // pointer's place in the list gives the index. Null means no usable construction.
            return chosen ? int(constructions.indexOf(chosen)) : -1;
        },
        best);
}

void TstHarDbConstruction::randomFreeSlot_data()
{
    QTest::addColumn<QList<bool>>("used");
    QTest::addColumn<QList<int>>("free");

    QTest::newRow("all free") << QList<bool>{false, false, false, false} << QList<int>{0, 1, 2, 3};
    QTest::newRow("every other") << QList<bool>{true, false, true, false} << QList<int>{1, 3};
    QTest::newRow("only the first") << QList<bool>{false, true, true, true} << QList<int>{0};
    QTest::newRow("only the last") << QList<bool>{true, true, true, false} << QList<int>{3};
    QTest::newRow("all used") << QList<bool>{true, true, true, true} << QList<int>{};
}

void TstHarDbConstruction::randomFreeSlot()
{
    QFETCH(QList<bool>, used);
    QFETCH(QList<int>, free);

    // The function takes a fixed array of four, so a row must have at least four flags; at()
    // doesn't allow an index past the end.
    const std::array<bool, 4> flags{used.at(0), used.at(1), used.at(2), used.at(3)};
    checkUniformDraws([&flags] { return ::randomFreeSlot(flags); }, free);
}

QTEST_GUILESS_MAIN(TstHarDbConstruction)
#include "tst_har_db_construction.moc"
