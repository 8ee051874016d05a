/*
 * Compares rewriting a filled value widget with filling an empty one, for a combo box, a list, a
 * table and a tree. Two templates hold the measuring loops, and small lambdas adapt each widget's
 * own setValueList call to the common form refill(widget, list). The lists are built once and
 * shared by the benchmarks. Event processing inside the timed part counts the layout and painting
 * that a refill leaves pending.
 */
#include "core/int_text_list.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// Forms refill their value lists on every record change; the longest lists (users, content
// files, questions) reach thousands of entries. A refill runs on the GUI thread while the
// user waits, so both the refill in place and the first fill from empty are measured.

namespace {

constexpr int entryCount = 10000;

// Numbers the entries from 1 to entryCount and puts the same number into the text, so the format
// needs a %1 place. Lists made from different formats therefore agree in numbers and order and
// differ only in text.
TIntTextList entries(const QString &format)
{
    TIntTextList list(entryCount);
    for (int i = 0; i < entryCount; ++i)
        list.add(i + 1, format.arg(i + 1));
    return list;
}

const TIntTextList &firstList()
{
    // The static local is built on the first call, and the reference stays valid until the program
    // ends.
    static const TIntTextList list = entries(QStringLiteral("Entry number %1"));
    return list;
}

const TIntTextList &secondList()
{
    static const TIntTextList list = entries(QStringLiteral("Another entry %1 with a longer text"));
    return list;
}

// Refills the widget alternately with two lists of the same size but other texts, so
// every item is rewritten and none is created or deleted.
template<typename Widget, typename Refill>
void refillInPlace(benchmark::State &state, Refill refill)
{
    Widget widget;
    widget.resize(400, 300);
    widget.show();
    // The untimed first fill uses the second list because the loop starts with the first one;
    // starting with the same list would make the first pass rewrite identical texts.
    refill(widget, secondList());
    bool first = true;
    for (auto _ : state) {
        refill(widget, first ? firstList() : secondList());
        // Flips after each pass, so consecutive refills never receive the same list.
        first = !first;
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

// Fills an empty widget: every item is created.
template<typename Widget, typename Refill, typename Empty>
void fillFromEmpty(benchmark::State &state, Refill refill, Empty empty)
{
    Widget widget;
    widget.resize(400, 300);
    widget.show();
    for (auto _ : state) {
        // Emptying, and the events it leaves behind, stay outside the measured time; only the fill
        // and its own events count. On the first pass the widget is already empty.
        state.PauseTiming();
        empty(widget);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        refill(widget, firstList());
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

// 5000 is one of the numbers in both lists, about halfway through, so the combo box, list and
// table calls name an entry that exists in either list.
const auto refillCombo = [](TComboBox &box, const TIntTextList &list) { box.setValueList(list, 5000, 0); };
const auto refillList = [](TListWidget &list, const TIntTextList &values) {
    list.setValueList(values, 5000, 0, true);
};
const auto refillTable = [](TTableWidget &table, const TIntTextList &list) {
    table.setValueList(list, 5000, 0, false, 0);
};
const auto refillTree = [](TTreeWidget &tree, const TIntTextList &list) {
    tree.setValueList(list, 0, nullptr, 1);
};

} // namespace

static void BM_ComboBoxRefill(benchmark::State &state)
{
    refillInPlace<TComboBox>(state, refillCombo);
}
BENCHMARK(BM_ComboBoxRefill)->Unit(benchmark::kMillisecond);

static void BM_ComboBoxFill(benchmark::State &state)
{
    fillFromEmpty<TComboBox>(state, refillCombo, [](TComboBox &box) { box.clear(); });
}
BENCHMARK(BM_ComboBoxFill)->Unit(benchmark::kMillisecond);

static void BM_ListWidgetRefill(benchmark::State &state)
{
    refillInPlace<TListWidget>(state, refillList);
}
BENCHMARK(BM_ListWidgetRefill)->Unit(benchmark::kMillisecond);

static void BM_ListWidgetFill(benchmark::State &state)
{
    fillFromEmpty<TListWidget>(state, refillList, [](TListWidget &list) { list.clear(); });
}
BENCHMARK(BM_ListWidgetFill)->Unit(benchmark::kMillisecond);

static void BM_TableWidgetRefill(benchmark::State &state)
{
    refillInPlace<TTableWidget>(state, refillTable);
}
BENCHMARK(BM_TableWidgetRefill)->Unit(benchmark::kMillisecond);

static void BM_TableWidgetFill(benchmark::State &state)
{
    // Setting the row count to 0 removes the rows and their items but leaves the columns in place,
    // unlike clear(), which keeps the table's dimensions.
    fillFromEmpty<TTableWidget>(state, refillTable, [](TTableWidget &table) { table.setRowCount(0); });
}
BENCHMARK(BM_TableWidgetFill)->Unit(benchmark::kMillisecond);

static void BM_TreeWidgetRefill(benchmark::State &state)
{
    refillInPlace<TTreeWidget>(state, refillTree);
}
BENCHMARK(BM_TreeWidgetRefill)->Unit(benchmark::kMillisecond);

static void BM_TreeWidgetFill(benchmark::State &state)
{
    fillFromEmpty<TTreeWidget>(state, refillTree, [](TTreeWidget &tree) { tree.removeChildren(nullptr, 0); });
}
BENCHMARK(BM_TreeWidgetFill)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform only when none is chosen, so the same benchmarks can
    // also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Turns off debug logging before the first benchmark, so message output does not enter the
    // timings.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken its own flags out of argv; whatever is left is unknown, and the
    // run ends with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
