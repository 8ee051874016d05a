/*
 * Copies three independent direction flags between a TLevelScale and three check boxes; a scrape
 * overwrites all three flags, that of a hidden box included.
 */
#include "topics/level_editor/select_directions.h"

#include "topics/level_editor/optional_box_resize.h"
#include "topics/level_scale/level_scale.h"

#include "ui_select_directions.h"

TSelectDirections::TSelectDirections(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::selectDirections>())
{
    ui->setupUi(this);
}

TSelectDirections::~TSelectDirections() = default;

bool TSelectDirections::showUpDown() const
{
    // isHidden reads the box's own hidden flag, so the answer holds before the parent window is
    // shown, when isVisible would still be false.
    return !ui->dirUpDown->isHidden();
}

void TSelectDirections::setShowUpDown(bool show)
{
    ui->dirUpDown->setHidden(!show);
    resizeOptionalBox(this);
}

void TSelectDirections::showDirections(const TLevelScale &scale)
{
    ui->dirUp->setChecked(scale.scaleUp);
    ui->dirDown->setChecked(scale.scaleDown);
    ui->dirUpDown->setChecked(scale.scaleUpDown);
}

void TSelectDirections::scrapeDirections(TLevelScale &scale) const
{
    scale.scaleUp = ui->dirUp->isChecked();
    scale.scaleDown = ui->dirDown->isChecked();
    scale.scaleUpDown = ui->dirUpDown->isChecked();
}
