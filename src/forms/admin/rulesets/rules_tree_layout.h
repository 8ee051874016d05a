#pragma once

class QTreeView;

// What both editors do to a rules tree around a reload of its model: the place of the current
// row kept by position (a reset drops every index), the group rows spanning the tree, and the
// column widths scaled by the screen's DPI.
struct TRulesTreePlace
{
    // The group's row, and the row under it; -1 for the group itself.
    int group = 0;
    int row = 0;
};

TRulesTreePlace rulesTreePlace(const QTreeView *tree);
// The place made current again, expanded, with every group spanning the columns.
void restoreRulesTreePlace(QTreeView *tree, const TRulesTreePlace &place);
// Enabled, Mark and Deduction at 60, 50 and 80 scaled pixels; the rule's text takes the rest
// of the tree's minimum width.
void sizeRulesTreeColumns(QTreeView *tree, double scale);
