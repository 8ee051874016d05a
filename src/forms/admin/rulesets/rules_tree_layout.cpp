/*
 * Carries the current row and the column layout of a two-level rules tree across a reload. The
 * place must be taken before the model resets and put back once it is filled again; the column
 * widths follow from the tree's minimum width, not its present one.
 */
#include "forms/admin/rulesets/rules_tree_layout.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>

TRulesTreePlace rulesTreePlace(const QTreeView *tree)
{
    const QModelIndex current = tree->currentIndex();
    // With nothing current the default place {0, 0} is returned, the first rule of the first
    // group.
    if (!current.isValid())
        return {};
    if (current.parent().isValid())
        return {current.parent().row(), current.row()};
    return {current.row(), -1};
}

void restoreRulesTreePlace(QTreeView *tree, const TRulesTreePlace &place)
{
    const QAbstractItemModel *model = tree->model();
    for (int group = 0; group < model->rowCount(); ++group)
        tree->setFirstColumnSpanned(group, {}, true);
    tree->expandAll();
    // A place beyond the end of the reloaded model gives an invalid index, and the current row is
    // then left alone.
    const QModelIndex groupIndex = model->index(place.group, 0);
    const QModelIndex again = place.row < 0 ? groupIndex : model->index(place.row, 0, groupIndex);
    if (again.isValid())
        tree->setCurrentIndex(again);
}

void sizeRulesTreeColumns(QTreeView *tree, double scale)
{
    // Truncated, as the designer sizes were.
    const int enabledWidth = int(60 * scale);
    const int markWidth = int(50 * scale);
    const int deductionWidth = int(80 * scale);
    QHeaderView *header = tree->header();
    header->setStretchLastSection(false);
    header->resizeSection(1, enabledWidth);
    header->resizeSection(2, markWidth);
    header->resizeSection(3, deductionWidth);
    // At scale 1.25 and a minimum width of 563 this gives 563 - 25 - 100 - 62 - 75 = 301.
    header->resizeSection(0, tree->minimumWidth() - int(20 * scale) - deductionWidth - markWidth - enabledWidth);
}
