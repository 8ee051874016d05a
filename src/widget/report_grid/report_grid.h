#pragma once

#include "database/sql/sql_query.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QFrame>

#include <memory>

class QAbstractItemDelegate;
class QSqlDatabase;
class QTableWidgetItem;
class TReportParams;
class TTableWidget;
class TTaskResult;

// A tabular report: a body table with one line per record and under it a one-line totals
// table whose columns follow the body's widths and horizontal scrolling. The grid runs the
// report's query and keeps the forward-only result; subclasses lay out the columns and
// fill the lines from it with the heading and cell helpers below.
class TReportGrid : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QFrame::Shape subframeShape READ subframeShape WRITE setFrameShape)

public:
    explicit TReportGrid(QWidget *parent = nullptr);
    ~TReportGrid() override;

    // Builds the report's statement and executes it; the tables stay as they are.
    bool setReport(TReportParams *params, TTaskResult &result, const QSqlDatabase &db);
    // The integer under Qt::UserRole + n of the current line's first cell; 0 without one.
    int selectedValue(int n = 0) const;
    QFrame::Shape subframeShape() const { return mSubframeShape; }
    // The frame of both tables; the grid's own frame stays.
    void setFrameShape(QFrame::Shape shape);
    void resizeRows();
    bool isEmpty() const;
    void setWordWrap(bool on);
    void setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate);

    TTableWidget *bodyTable() const { return body; }
    TTableWidget *summaryTable() const { return summary; }

Q_SIGNALS:
    void itemSelectionChanged();
    void columnResized(int logicalIndex, int oldSize, int newSize);

public Q_SLOTS:
    void reportSectionResized(int logicalIndex, int oldSize, int newSize);
    void reportSelectionChanged();
    void resizeSummaryHeight();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Both tables get count columns; every totals column an empty header item, column 0's
    // reading "Total".
    void setColumnCount(int count);
    // The body heading of an existing column and its width: above 0 a fixed width in
    // device-independent pixels (widened to fit each heading line), 0 stretches, below 0
    // fits the contents. A transparent background leaves the item's own.
    QTableWidgetItem *setHeader(int column, const QString &text, int width, Qt::Alignment alignment,
                                const QColor &background = QColor(Qt::transparent));
    // The score heading and its "%" heading in column and column + 1; nothing for -1.
    void setScoreHeaders(int column, bool marks, bool plain);
    // The questions heading and, with percent, its "%" heading; nothing for -1.
    void setQuestionsHeaders(int column, bool marks, bool plain, bool withPercent);
    // New cells owned by the caller until placed: "-" when blank.
    QTableWidgetItem *durationItem(int seconds, bool blank) const;
    QTableWidgetItem *fractionItem(int part, int total, bool blank) const;
    QTableWidgetItem *percentItem(int part, int total, bool blank) const;
    // Off also releases the query and its database.
    void setFilling(bool on);

    bool filling = true;
    QFrame::Shape mSubframeShape = QFrame::StyledPanel;
    // Never null: an empty query when no report result is kept.
    std::unique_ptr<TSqlQuery> query;
    TTableWidget *body = nullptr;
    TTableWidget *summary = nullptr;
};
