/*
 * Lets the user tick the durations of a note value level. The offered values are built once in the
 * constructor; showLevel hands them to the grid with the level's current selection, and saveLevel
 * reads the ticks back into the level. Both leave early when the editor holds no level of this
 * topic.
 */
#include "topics/z_rhynot/z_rhynot_level_editor.h"

#include "topics/z_rhynot/z_rhynot_level.h"

#include "ui_z_rhynot_level_editor.h"

#include <cmath>

namespace {

// Rhythm element 8 offers whole to thirty-second notes and dotted half to sixteenth.
constexpr int OfferedElement = 8;

} // namespace

TZRhyNotLevelEditor::TZRhyNotLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZRhyNotEditForm>())
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->selectDurations->setMinimumSize(int(std::lround(550 * scale)), int(std::lround(170 * scale)));
    // Must be filled before showLevel runs, since the grid is built from it. The last argument
    // allows one dot.
    mOffered.setRhythmElement(OfferedElement, true, true, 1);
}

TZRhyNotLevelEditor::~TZRhyNotLevelEditor() = default;

void TZRhyNotLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZRhyNotLevel *TZRhyNotLevelEditor::valueLevel() const
{
    return qobject_cast<TZRhyNotLevel *>(level());
}

void TZRhyNotLevelEditor::showLevel()
{
    const TZRhyNotLevel *current = valueLevel();
    if (!current)
        return;
    TDurationList selected;
    selected.append(current->duration.durations);
    ui->selectDurations->setDurations(mOffered, selected);
}

void TZRhyNotLevelEditor::saveLevel()
{
    TZRhyNotLevel *current = valueLevel();
    if (!current)
        return;
    TDurationList selected;
    ui->selectDurations->selectedDurations(selected);
    // Replaces the level's former selection as a whole; an empty one is stored too and left for
    // the level's check to reject.
    current->duration.durations = selected;
    current->childrenModified = true;
}
