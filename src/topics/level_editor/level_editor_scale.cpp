/*
 * Offers every scale of the scale library in the two-list picker under its scale number, so that a
 * level's scales pass in and out of the picker as plain numbers.
 */
#include "topics/level_editor/level_editor_scale.h"

#include "content/theory_reference/scale.h"

TLevelEditorScale::TLevelEditorScale(QWidget *parent)
    : TSelectAvailable(parent)
{
    clear();
    for (const QSharedPointer<TScale> &scale : std::as_const(*TScaleData::instance()))
        addItem(scale->scaleNum, scale->displayName(), false);
    setAvailableCurrentRow(0);
    setAvailableTitle(tr("Available Scales"));
    setSelectedTitle(tr("Included Scales"));
}

void TLevelEditorScale::scrapeScales(TScaleList &scales) const
{
    scales = TScaleData::instance()->fromNums(selectedValues());
}

void TLevelEditorScale::showScales(const TScaleList &scales)
{
    setSelectedValues(scales.nums());
    // scrapeScales reads the included rows from top to bottom, so the order set here carries into
    // the level.
    sortItems(Qt::AscendingOrder);
}
