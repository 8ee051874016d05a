/*
 * Collects the form's numbered check boxes into one list, on which the two buttons act as a whole.
 */
#include "topics/level_editor/select_intervals_comp.h"

#include "topics/level_editor/enabled_boxes.h"

#include "ui_select_intervals_comp.h"

namespace {

constexpr int LargestInterval = 24;

} // namespace

TSelectIntervalsComp::TSelectIntervalsComp(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::intervals_comp>())
{
    ui->setupUi(this);
    // The list position equals the number of semitones because the names are looked up in
    // ascending order, so the boxes in the form must keep this naming pattern.
    for (int semitones = 0; semitones <= LargestInterval; ++semitones)
        boxes.append(findChild<QCheckBox *>(QStringLiteral("checkBox%1").arg(semitones)));
}

TSelectIntervalsComp::~TSelectIntervalsComp() = default;

bool TSelectIntervalsComp::showUnison() const
{
    return !ui->checkBox0->isHidden();
}

void TSelectIntervalsComp::setShowUnison(bool show)
{
    // A hidden unison box stays in the list and is still handed to both buttons' bulk change.
    ui->checkBox0->setHidden(!show);
}

void TSelectIntervalsComp::on_btnIntervalsSelect_clicked()
{
    setEnabledBoxesChecked(boxes, this, true);
}

void TSelectIntervalsComp::on_btnIntervalsClear_clicked()
{
    setEnabledBoxesChecked(boxes, this, false);
}
