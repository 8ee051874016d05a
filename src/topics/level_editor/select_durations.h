#pragma once

#include "content/music/duration_list.h"

#include <QtWidgets/QWidget>

#include <memory>

class QAbstractButton;
class QTableWidgetItem;

namespace Ui {
class select_durations;
}

// The note and rest values a level may use, ticked in a grid: rows plain, dotted and
// double-dotted notes, then the same rests; columns breve to thirty-second. Only values on
// offer get a check box. Ticking a value ticks the companion the host linked to it (its
// partner index in the offered list); double clicks on a header tick or untick a whole
// row, column or the grid. The widget keeps no level data beyond the offered list.
class TSelectDurations : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool showRests READ showRests WRITE setShowRests)

public:
    static constexpr int RowCount = 6;
    static constexpr int ColumnCount = 7;

    explicit TSelectDurations(QWidget *parent = nullptr);
    ~TSelectDurations() override;

    // Offered values get check boxes, selected ones that are offered are ticked (with their
    // companions); values without a cell are ignored.
    void setDurations(const TDurationList &offered, const TDurationList &selected);
    // The ticked values, row by row from the top, left to right.
    void selectedDurations(TDurationList &out) const;

    bool showRests() const;
    // Hides or shows the rest rows; setDurations must run again to map the values anew.
    void setShowRests(bool show);

    // The grid cell of a value, false when it has none (more than two dots, shorter than
    // a thirty-second, a rest while rests are hidden).
    bool cellOf(const TDuration &duration, int &row, int &column) const;

Q_SIGNALS:
    void durationSelected();

public Q_SLOTS:
    void onAllDoubleClicked();
    void onColDoubleClicked(int col);
    void onRowDoubleClicked(int row);
    void on_Durations_cellChanged(int row, int col);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidgetItem *checkableItem(int row, int column) const;
    // The first checkable cell of the list decides: ticked, all are unticked; else all ticked.
    void toggleCells(const QList<QTableWidgetItem *> &cells);

    std::unique_ptr<Ui::select_durations> ui;
    TDurationList mOffered;
    QAbstractButton *mCornerButton = nullptr;
    bool mPressOnCurrent = false;
    bool mUpdating = false;
    bool mShowRests = true;
};
