/*
 * Ties the form's three buttons to the Choice values as group ids, so the host reads the answer
 * from the group, and lets the tonic note option be hidden where it does not apply.
 */
#include "topics/level_editor/select_starting_pitch.h"

#include "topics/level_editor/optional_box_resize.h"

#include "ui_select_starting_pitch.h"

#include <QtWidgets/QButtonGroup>

TSelectStartingPitch::TSelectStartingPitch(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::select_starting_pitch>())
    , mGroup(new QButtonGroup(this))
{
    ui->setupUi(this);
    mGroup->setExclusive(true);
    mGroup->addButton(ui->chord, TonicChord);
    mGroup->addButton(ui->note, TonicNote);
    mGroup->addButton(ui->cadence, PerfectCadence);
}

TSelectStartingPitch::~TSelectStartingPitch() = default;

bool TSelectStartingPitch::showNote() const
{
    // isHidden, unlike isVisible, gives the right answer even while the box itself is not on
    // screen.
    return !ui->note->isHidden();
}

void TSelectStartingPitch::setShowNote(bool show)
{
    ui->note->setHidden(!show);
    resizeOptionalBox(this);
}
