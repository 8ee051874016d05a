/*
 * Lets the user tick the durations of a subdivision level. The constructor builds the offered
 * values, showLevel passes them to the grid with the level's own as the selection, and saveLevel
 * copies the ticked ones back. Without a level of this topic both do nothing.
 */
#include "topics/z_rhysub/z_rhysub_level_editor.h"

#include "topics/z_rhysub/z_rhysub_level.h"

#include "ui_z_rhysub_level_editor.h"

#include <cmath>

namespace {

// The rhythm element of 4/4 with the longer values, their rests and up to two dots.
constexpr int EditorRhythmElement = 8;
constexpr int EditorDots = 2;

} // namespace

TZRhySubLevelEditor::TZRhySubLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZRhySubEditForm>())
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->selectDurations->setMinimumSize(int(std::lround(550 * scale)), int(std::lround(170 * scale)));
    // The two flags and the dot limit shape what can be ticked, and so which values a level edited
    // here can hold.
    offered.setRhythmElement(EditorRhythmElement, true, true, EditorDots);
}

TZRhySubLevelEditor::~TZRhySubLevelEditor() = default;

void TZRhySubLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZRhySubLevel *TZRhySubLevelEditor::subLevel() const
{
    // Gives null for a level of another type as well as for none, so callers test the result
    // before use.
    return qobject_cast<TZRhySubLevel *>(level());
}

void TZRhySubLevelEditor::showLevel()
{
    const TZRhySubLevel *current = subLevel();
    if (!current)
        return;
    TDurationList selected;
    selected.append(current->durations.durations);
    ui->selectDurations->setDurations(offered, selected);
}

void TZRhySubLevelEditor::saveLevel()
{
    TZRhySubLevel *current = subLevel();
    if (!current)
        return;
    TDurationList selected;
    ui->selectDurations->selectedDurations(selected);
    // Overwrites the former durations, valid or not; whether the selection can form a question is
    // left to the level's check.
    current->durations.durations = selected;
    current->valuesModified = true;
}
