/*
 * Edits a TZIntLevel on a set of tabs: showLevel copies the level into the widgets and saveLevel
 * copies the widgets back. The intervals are spread over many grids, and the grids table ties each
 * one to the interval numbers it offers and to the two groups, up and down, that it fills. Both
 * copies walk this table, so a grid takes part only through its entry there. updateStartMode and
 * question_type_clicked keep tabs and options in line with the start and question types chosen.
 */
#include "topics/z_int/z_int_level_editor.h"

#include "topics/level_controllers/level_controllers.h"
#include "topics/level_editor/select_intervals_grid.h"
#include "topics/z_int/z_int_level.h"

#include "ui_z_int_level_editor.h"

#include <QtCore/QDebug>
#include <QtWidgets/QButtonGroup>

#include <algorithm>

namespace {

constexpr int EditorMinimumWidth = 800;
constexpr int TonicPagesMinimumWidth = 400;

// Unison, minor and major 2nds, 3rds, 6ths and 7ths, perfect 4th, 5th and octave, the
// augmented 4th and diminished 5th; then their compounds.
const QList<int> BasicSimple{4, 13, 14, 23, 24, 33, 34, 43, 44, 53, 54, 63, 64, 73};
const QList<int> BasicCompound{82, 83, 92, 93, 102, 103, 112, 113, 122, 123, 132, 133, 142};
// The augmented and diminished intervals by how many times they are altered; the
// augmented octave is among the simple ones.
const QList<int> SingleSimple{3, 5, 12, 15, 22, 25, 32, 45, 52, 55, 62, 65, 72, 74};
// The lists from BasicSimple to Quintuple hold each number from 0 to 146 exactly once. Around the
// unison, 4, the numbers 3 and 5 are altered once, 2 and 6 twice, 1 and 7 three times, 0 and 8
// four times. Keep it so: a number in no list can't be selected, and one in two lists would be
// offered by two random grids.
const QList<int> SingleCompound{81, 84, 91, 94, 101, 114, 121, 124, 131, 134, 141, 143};
const QList<int> DoubleSimple{2, 6, 11, 16, 21, 26, 31, 35, 42, 46, 51, 56, 61, 66, 71, 75};
const QList<int> DoubleCompound{80, 85, 90, 95, 100, 104, 111, 115, 120, 125, 130, 135, 140, 144};
const QList<int> TripleSimple{1, 7, 10, 17, 20, 27, 30, 36, 41, 47, 50, 57, 60, 67, 70, 76};
const QList<int> TripleCompound{79, 86, 89, 96, 99, 105, 110, 116, 119, 126, 129, 136, 139, 145};
const QList<int> QuadSimple{0, 8, 9, 18, 19, 28, 29, 37, 40, 48, 49, 58, 59, 68, 69, 77};
const QList<int> QuadCompound{78, 87, 88, 97, 98, 106, 109, 117, 118, 127, 128, 137, 138, 146};
// The quintuple augmented 4th and 11th and quintuple diminished 5th and 12th.
const QList<int> Quintuple{38, 39, 107, 108};

} // namespace

TZIntLevelEditor::TZIntLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZIntEditForm>())
    , questions(new QButtonGroup(this))
{
    ui->setupUi(this);
    setMinimumWidth(qRound(EditorMinimumWidth * uiScale()));
    ui->tonicPages->setMinimumWidth(qRound(TonicPagesMinimumWidth * uiScale()));

    // A level may ask several question types, so the buttons must not exclude one another. The
    // group is there to report a click on any of them through one signal.
    questions->setExclusive(false);
    questions->addButton(ui->questionIdentify, 0);
    questions->addButton(ui->questionNotate, 1);
    questions->addButton(ui->questionInverse, 2);
    connect(questions, &QButtonGroup::idClicked, this, &TZIntLevelEditor::question_type_clicked);

    using G = TZIntLevel::IntervalGroup;
    // Several grids share a pair of groups: two for major, two for minor, eleven for random. The
    // tonic starts offer the basic intervals only. The order here becomes the order of the saved
    // selections, and TZIntLevel::onlyUnisonFirst looks at the first of those.
    grids = {
        {ui->majorSimple, BasicSimple, G::MajorAscending, G::MajorDescending},
        {ui->majorCompound, BasicCompound, G::MajorAscending, G::MajorDescending},
        {ui->minorSimple, BasicSimple, G::MinorAscending, G::MinorDescending},
        {ui->minorCompound, BasicCompound, G::MinorAscending, G::MinorDescending},
        {ui->randomSimple, BasicSimple, G::RandomAscending, G::RandomDescending},
        {ui->randomCompound, BasicCompound, G::RandomAscending, G::RandomDescending},
        {ui->randomSimpleSingle, SingleSimple, G::RandomAscending, G::RandomDescending},
        {ui->randomCompoundSingle, SingleCompound, G::RandomAscending, G::RandomDescending},
        {ui->randomSimpleDouble, DoubleSimple, G::RandomAscending, G::RandomDescending},
        {ui->randomCompoundDouble, DoubleCompound, G::RandomAscending, G::RandomDescending},
        {ui->randomSimpleTriple, TripleSimple, G::RandomAscending, G::RandomDescending},
        {ui->randomCompoundTriple, TripleCompound, G::RandomAscending, G::RandomDescending},
        {ui->randomSimpleQuad, QuadSimple, G::RandomAscending, G::RandomDescending},
        {ui->randomCompoundQuad, QuadCompound, G::RandomAscending, G::RandomDescending},
        {ui->randomQuin, Quintuple, G::RandomAscending, G::RandomDescending},
    };
    // Until a level is shown, the tabs follow the start type that is checked in the form.
    updateStartMode();
}

// The Ui type is complete here, as the unique_ptr that deletes it requires.
TZIntLevelEditor::~TZIntLevelEditor() = default;

void TZIntLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated texts name the pages as the form holds them.
    updateStartMode();
}

// Gives null when there is no level or when it is of another type; showLevel and saveLevel then
// return without doing anything.
TZIntLevel *TZIntLevelEditor::intervalLevel() const
{
    return qobject_cast<TZIntLevel *>(level());
}

void TZIntLevelEditor::showEvent(QShowEvent *event)
{
    TLevelEditor::showEvent(event);
    // The larger of the two widths is kept, so showing the editor never lowers a minimum that is
    // already set.
    setMinimumWidth(std::max(minimumWidth(), qRound(EditorMinimumWidth * uiScale())));
}

void TZIntLevelEditor::showLevel()
{
    const TZIntLevel *current = intervalLevel();
    if (!current)
        return;
    ui->questionIdentify->setChecked(current->identifyQuestion);
    ui->questionNotate->setChecked(current->notateQuestion);
    ui->questionInverse->setChecked(current->inverseQuestion);
    ui->identify_hide_notation->setChecked(current->identifyHideNotation);

    for (const IntervalGrid &entry : std::as_const(grids)) {
        // Each grid is handed the full list of selections together with its own intervals and
        // groups, which mark out the part that concerns it.
        TLevelIntervalGroup block;
        block.allowedIntervals = entry.intervals;
        block.allowedGroups = {entry.ascending, entry.descending};
        block.selections = current->intervals.selections;
        entry.grid->showIntervals(block);
    }

    ui->clefBox->showClefs(current->clefs);
    ui->startRandom->setChecked(current->startRandom);
    ui->startTonic->setChecked(current->startTonic);
    ui->showKeySignature->setChecked(current->showKeySignature);
    ui->selectKeys->setSelectedKeys(current->keys.keys);
    ui->selectControllers->showControllers(current->controllers);
    qDebug() << "showLevel: finished";
    // setChecked does not emit clicked, so the two updates that normally follow a click are called
    // here. They come after the buttons are set, because they read their state from them.
    updateStartMode();
    question_type_clicked();
}

void TZIntLevelEditor::saveLevel()
{
    TZIntLevel *current = intervalLevel();
    if (!current)
        return;
    current->identifyQuestion = ui->questionIdentify->isChecked();
    current->notateQuestion = ui->questionNotate->isChecked();
    current->inverseQuestion = ui->questionInverse->isChecked();
    current->identifyHideNotation = ui->identify_hide_notation->isChecked();

    // The list is rebuilt from nothing: what no grid gives back is gone after a save. Without the
    // clear, each save would add the same selections again.
    current->intervals.selections.clear();
    // All grids are read, including those on tabs that are not shown. Selections for a tonic start
    // are thus kept while the random start is chosen, and the other way round.
    for (const IntervalGrid &entry : std::as_const(grids)) {
        TLevelIntervalGroup block;
        entry.grid->scrapeIntervals(block);
        current->intervals.selections.append(block.selections);
    }

    ui->clefBox->scrapeClefs(current->clefs);
    current->startRandom = ui->startRandom->isChecked();
    current->startTonic = ui->startTonic->isChecked();
    current->showKeySignature = ui->showKeySignature->isChecked();
    current->keys.keys = ui->selectKeys->selectedKeys();
    ui->selectControllers->scrapeControllers(current->controllers);
    // Set on every save, whether or not a value differs from before.
    current->valuesModified = true;
}

void TZIntLevelEditor::on_startRandom_clicked()
{
    updateStartMode();
}

void TZIntLevelEditor::on_startTonic_clicked()
{
    updateStartMode();
}

// Swaps the interval tabs for the chosen start. Random counts whenever it is checked, which agrees
// with TZIntLevel::check, where it wins over the tonic start.
void TZIntLevelEditor::updateStartMode()
{
    const bool random = ui->startRandom->isChecked();
    qDebug() << "on_start_clicked: random" << random;
    ui->grpBoxOptions->setEnabled(!random);

    // The first tab stays; whatever follows it is taken off from position 1 until one is left.
    // removeTab does not delete the page, so it can be added again later with its selections. A
    // random start ends with six tabs, a tonic start with two.
    while (count() > 1)
        removeTab(1);
    if (random) {
        addTab(ui->intervalsRandomBasic, tr("Intervals Basic"));
        addTab(ui->intervalsRandomSingle, tr("Single Aug/Dim"));
        addTab(ui->intervalsRandomDouble, tr("Double Aug/Dim"));
        addTab(ui->intervalsRandomTriple, tr("Triple Aug/Dim"));
        addTab(ui->intervalsRandomQuad, tr("Other Aug/Dim"));
    } else {
        addTab(ui->intervalsTonic, tr("Intervals"));
    }
}

void TZIntLevelEditor::on_selectKeys_tonalityChanged(TTonalityNS::TTonality tonality, bool enabled)
{
    qDebug() << "on_selectKeys: tonality" << tonality << "enabled" << enabled;
    // A tonality of 0 or a tonality that is not enabled turns the pages off, so intervals can't be
    // changed for it. In the line after, anything but minor brings up the major page.
    ui->tonicPages->setEnabled(tonality != 0 && enabled);
    ui->tonicPages->setCurrentWidget(tonality == TTonalityNS::tonMinor ? ui->pageMinor : ui->pageMajor);
}

void TZIntLevelEditor::question_type_clicked()
{
    // Hiding the notation applies to questions that show an interval, so either of those two types
    // is enough to offer it.
    ui->identify_hide_notation->setEnabled(ui->questionIdentify->isChecked() || ui->questionInverse->isChecked());
    const bool notate = ui->questionNotate->isChecked();
    // The MIDI device and the restriction to instruments concern the entry of notes;
    // TZIntDrillForm uses them only for notate questions.
    ui->selectControllers->setControllerEnabled(TLevelControllers::MidiDevice, notate);
    ui->selectControllers->setDisableOtherAllowed(notate);
}
