#pragma once

#include "topics/level_interval/level_interval_group.h"

#include <QtCore/QObject>

class TCenteredCheckBox;
class TTableWidget;

// Fills a table with an interval-group block (intervals as rows, direction groups as
// columns) and reads the ticked cells back. The descending groups of a unison have no
// cell to tick.
class TSelectIntervalsGridController : public QObject
{
    Q_OBJECT

public:
    explicit TSelectIntervalsGridController(TTableWidget *grid);

    void showIntervals(const TLevelIntervalGroup &block);
    // Writes exactly the ticked cells into the block's selections.
    void scrapeIntervals(TLevelIntervalGroup &block);
    void setAllChecked(bool checked);

signals:
    void intervalChanged();

public slots:
    void on_grid_itemChanged();
    void on_grid_resized();
    // Ticks the group column, or unticks it when its first tickable cell is ticked.
    void column_select(int column);

private:
    bool isUsable(int row, int column) const;

    TTableWidget *grid;
    // Off while the controller itself changes cells in bulk.
    bool updating = true;
    TCenteredCheckBox *delegate;
    TLevelIntervalGroup shown;
};
