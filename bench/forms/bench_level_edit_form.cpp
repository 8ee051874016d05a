// Opening the level edit window: construction, the first show and layout, until the window
// has painted once, offscreen under the program's stylesheet and style. The editor holds
// every option selector that the level pages embed, filled as a page fills them. A teacher
// waits for this each time a level is opened for editing. Target: under 150 ms.
//
// The editor's pages are made from the list of selector entries below: a selector is added
// to the measured editor with one line there.

#include "bench_first_paint.h"

#include "application/session/app_session.h"
#include "content/topics/level.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "forms/level_edit/level_edit_form.h"
#include "topics/drill/drill.h"
#include "topics/level_controllers/level_controllers.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_harmony/level_harmony.h"
#include "topics/level_interval/level_interval_group.h"
#include "topics/level_keys/level_key_sigs.h"
#include "topics/level_scale/level_scale.h"
#include "topics/level_editor/level_editor.h"
#include "topics/level_editor/select_available.h"
#include "topics/level_editor/select_chord_symbols.h"
#include "topics/level_editor/select_chord_term.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_controllers.h"
#include "topics/level_editor/select_directions.h"
#include "topics/level_editor/select_durations.h"
#include "topics/level_editor/select_intervals_comp.h"
#include "topics/level_editor/select_intervals_grid.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/level_editor/select_keys.h"
#include "topics/level_editor/select_note_widget.h"
#include "topics/level_editor/select_notes.h"
#include "topics/level_editor/select_notes_grid.h"
#include "topics/level_editor/select_rhythm_accuracy.h"
#include "topics/level_editor/select_starting_pitch.h"
#include "topics/level_editor/select_tonalities.h"
#include "widget/stylesheet/stylesheet_loader.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QStyleFactory>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// Three places must agree on this number: the topic registers under it, the drill is created by
// it, and each level record carries it as topicNum.
constexpr int BenchTopicNum = 195;
// Must stay at or above the largest value in TBenchLevel::chosen (101), or that value has no item
// in the picker to select.
constexpr int Candidates = 120;

// The level the editor shows: the blocks the selectors show.
class TBenchLevel : public TTopicLevel
{
public:
    // This block and the ones below keep their default contents; only chosen and noteNames are
    // given values here.
    TLevelClefs clefs;
    TLevelControllers controllers;
    TLevelKeySigs keySigs;
    TLevelIntervalGroup intervals;
    TLevelHarmony harmony;
    TLevelScale scale;
    // Values of picker items, which are numbered from 1, so a 0 here would match none. Five of the
    // 120 items get selected.
    QList<int> chosen{3, 17, 42, 77, 101};
    QList<int> noteNames{0, 5, 12, 19, 26};
};

// Whole to thirty-second notes, plain, dotted and double-dotted; the plain ones chosen.
TDurationList offeredDurations()
{
    TDurationList list;
    // Six values with three dot counts each give 18 durations, in the order whole, dotted whole,
    // double-dotted whole, half and so on.
    for (const int value : {1, 2, 4, 8, 16, 32})
        for (int dots = 0; dots <= 2; ++dots)
            list.append(TDuration(value, dots, false));
    return list;
}

// Quarter, eighth and sixteenth, without dots. Each is built with the same arguments as one of the
// 18 offered durations, so it has an equal among them; keep it so when changing either list.
TDurationList chosenDurations()
{
    TDurationList list;
    for (const int value : {4, 8, 16})
        list.append(TDuration(value, 0, false));
    return list;
}

// One selector of the editor: how it is made on a page, and how showLevel fills it.
struct TSelectorEntry
{
    // Called once for each editor built. The page passed in becomes the selector's parent, which
    // then deletes it.
    std::function<QWidget *(QWidget *page)> create;
    // May be left empty for a selector that has nothing to show. showLevel tests for that first,
    // because calling an empty std::function throws.
    std::function<void(QWidget *selector, const TBenchLevel &level)> show;
};

// The cast is unchecked: the type named in an entry's show must be the one its create makes. A
// mismatch still compiles and is undefined behaviour.
template<typename Selector>
Selector *as(QWidget *widget)
{
    return static_cast<Selector *>(widget);
}

// Built on the first call and shared by every editor after that. The order matters: the first
// entry gets a page to itself, and an entry's position is also its index in mSelectors.
const QList<TSelectorEntry> &selectorEntries()
{
    static const QList<TSelectorEntry> entries{
        {[](QWidget *page) {
             auto *picker = new TSelectAvailable(page);
             picker->setAvailableTitle(QStringLiteral("Available Chord Symbols"));
             picker->setSelectedTitle(QStringLiteral("Included Chord Symbols"));
             // The items are added while the selector is being created, so filling the picker
             // counts as part of building the editor, not of showing a level.
             for (int value = 1; value <= Candidates; ++value)
                 picker->addItem(value, QStringLiteral("Chord symbol number %1").arg(value), false);
             return picker;
         },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectAvailable>(w)->setSelectedValues(level.chosen); }},
        {[](QWidget *page) { return new TSelectClefs(page); },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectClefs>(w)->showClefs(level.clefs); }},
        {[](QWidget *page) { return new TSelectControllers(page); },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectControllers>(w)->showControllers(level.controllers); }},
        {[](QWidget *page) { return new TSelectTonalities(page); }, {}},
        {[](QWidget *page) { return new TSelectKeySigs(page); },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectKeySigs>(w)->showKeySigs(level.keySigs); }},
        {[](QWidget *page) { return new TSelectKeys(page); },
         [](QWidget *w, const TBenchLevel &) { as<TSelectKeys>(w)->setSelectedKeys(TKeyList()); }},
        {[](QWidget *page) { return new TSelectIntervalsGrid(page); },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectIntervalsGrid>(w)->showIntervals(level.intervals); }},
        {[](QWidget *page) { return new TSelectIntervalsComp(page); }, {}},
        {[](QWidget *page) { return new TSelectNotesGrid(page); },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectNotesGrid>(w)->showNotes(level.noteNames); }},
        {[](QWidget *page) { return new TSelectNotes(page); }, {}},
        {[](QWidget *page) { return new TSelectDurations(page); },
         [](QWidget *w, const TBenchLevel &) {
             // Both lists are built anew each time a level is shown.
             as<TSelectDurations>(w)->setDurations(offeredDurations(), chosenDurations());
         }},
        {[](QWidget *page) { return new TSelectRhythmAccuracy(page); }, {}},
        {[](QWidget *page) { return new TSelectChordTerm(page); },
         [](QWidget *w, const TBenchLevel &) { as<TSelectChordTerm>(w)->showTerms(true, false, true, false); }},
        {[](QWidget *page) { return new TSelectChordSymbols(page); },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectChordSymbols>(w)->showOptions(level.harmony); }},
        {[](QWidget *page) { return new TSelectDirections(page); },
         [](QWidget *w, const TBenchLevel &level) { as<TSelectDirections>(w)->showDirections(level.scale); }},
        {[](QWidget *page) { return new TSelectStartingPitch(page); }, {}},
        {[](QWidget *page) { return new TSelectNoteWidget(page); },
         [](QWidget *w, const TBenchLevel &) { as<TSelectNoteWidget>(w)->setNote(TStartNoteRange(), TClefTypeNS::ctNone); }},
    };
    return entries;
}

// Two pages: the picker alone on the first, every other selector in a grid on the second.
class TBenchEditor : public TLevelEditor
{
public:
    explicit TBenchEditor(QWidget *parent)
        : TLevelEditor(parent)
    {
        // The pages start without a parent; addTab below takes them into the editor.
        auto *first = new QWidget;
        auto *firstLayout = new QGridLayout(first);
        auto *second = new QWidget;
        auto *secondLayout = new QGridLayout(second);
        int index = 0;
        for (const TSelectorEntry &entry : selectorEntries()) {
            QWidget *page = index == 0 ? first : second;
            QWidget *selector = entry.create(page);
            // The grid has three columns and its count starts at the second entry. Entry 4 goes to
            // row 1, column 0, and the last one, entry 16, to row 5, column 0.
            if (index == 0)
                firstLayout->addWidget(selector, 0, 0);
            else
                secondLayout->addWidget(selector, (index - 1) / 3, (index - 1) % 3);
            mSelectors.append(selector);
            ++index;
        }
        // Added with an empty title, which retranslateUi sets. That call has to come after addTab,
        // since it addresses the tab by index 0.
        addTab(first, QString());
        addTab(second, QStringLiteral("Options"));
        retranslateUi();
    }

    void retranslateUi() override { setTabText(0, QStringLiteral("Custom Level")); }
    void showLevel() override
    {
        // Relies on the topic's levels being TBenchLevel objects, as createLevel and the
        // benchmark's own array make them. With no level set, the loop below does not run and the
        // selectors stay as they were.
        const auto *current = static_cast<const TBenchLevel *>(level());
        for (qsizetype i = 0; current && i < mSelectors.size(); ++i) {
            if (selectorEntries().at(i).show)
                selectorEntries().at(i).show(mSelectors.at(i), *current);
        }
    }
    // Nothing is written back, so this editor leaves the levels unchanged from one iteration to
    // the next.
    void saveLevel() override {}

private:
    // In the order of selectorEntries, which showLevel relies on to pair them by index. The pages
    // own the widgets.
    QList<QWidget *> mSelectors;
};

class TBenchDrill : public TDrill
{
public:
    using TDrill::TDrill;
    // Reports success and leaves the question untouched; the benchmark only edits levels and asks
    // nothing.
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

class TBenchTopic : public TRegisteredTopic
{
public:
    TBenchTopic()
        : TRegisteredTopic(BenchTopicNum, "Z_LEVELEDITBENCH")
    {
        name.setText(QStringLiteral("Selectors"));
    }
    TDrill *createDrill(QObject *parent) override { return new TBenchDrill(this, parent); }
    TDrillForm *createDrillForm(TDrill *, QWidget *) override { return nullptr; }
    TTopicLevel *createLevel() override { return new TBenchLevel; }
    // Joins the topic to the measured editor: whoever asks this topic for a level editor gets the
    // two pages of selectors.
    TLevelEditor *createLevelEditor(QWidget *parent) override { return new TBenchEditor(parent); }
};

// Constructed before main, so before QApplication exists: its constructor must not create widgets.
TBenchTopic benchTopic;

void BM_OpenLevelEditForm(benchmark::State &state)
{
    TAppSession session;
    const QSharedPointer<TTopicManager> manager = session.topicManager();
    // Created without a parent, so the unique_ptr is the only owner.
    std::unique_ptr<TDrill> drill(manager->createTopicDrill(BenchTopicNum, nullptr));
    if (!drill) {
        state.SkipWithError("the bench topic is not registered");
        return;
    }
    // The drill receives the addresses of these elements, so the array has to stay in place
    // through all iterations.
    TBenchLevel levels[3];
    for (int i = 0; i < 3; ++i) {
        auto record = QSharedPointer<TLevel>::create();
        record->levelNum = 5 + i;
        record->topicNum = BenchTopicNum;
        record->name.setText(QStringLiteral("Level %1").arg(i + 1));
        // Records are appended in the order in which the level addresses are passed below: numbers
        // 5, 6 and 7 for levels 0, 1 and 2.
        drill->levels.append(record);
    }
    drill->replaceTopicLevels({&levels[0], &levels[1], &levels[2]}, {}, false, 1);

    for (auto _ : state) {
        // Session and drill are reused, and only the form is new in each iteration. A false result
        // ends the run.
        if (!timeUntilFirstPaint(state, [&] { return new TLevelEditForm(&session, drill.get(), true, nullptr); }, 5000))
            return;
    }
}
// With manual time the library counts only what is set on the state. Nothing in the loop sets it,
// so timeUntilFirstPaint has to.
BENCHMARK(BM_OpenLevelEditForm)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which loads its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    // Local to main, so the loader outlives every benchmark run.
    TStylesheetLoader stylesheet(QStringLiteral("zentoria"));
    stylesheet.setSource(QStringLiteral(":/styles/common_main.scss"));
    // Only a warning: the benchmark still runs, but its time then leaves out the cost of styling.
    if (qApp->styleSheet().isEmpty())
        qWarning("The program stylesheet is not compiled in: the window opens unstyled.");
    // Removes the library's own flags from argv, so whatever remains is reported as unrecognized
    // and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Also reached when a benchmark was skipped with an error, which shows in the report and not
    // in the exit code.
    return 0;
}
