#pragma once

#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QSize>
#include <QtWidgets/QTableWidget>

class TIntTextList;

// The program's grid. One key column (usually column 0) carries an int value per row in
// Qt::UserRole beside its text; the other columns hold further texts, check boxes or
// numbers. A missing cell reads as defaultValue wherever a value is read. Unlike the
// combo box and the list, a refill reports its new current cell, so a form's selection
// handler runs once after every refill.
class TTableWidget : public QTableWidget
{
    Q_OBJECT
    // Read once, when the table is polished: rows 12 pixels lower than the style's.
    Q_PROPERTY(bool adjustDefaultRowSize READ adjustDefaultRowSize WRITE setAdjustDefaultRowSize)
    Q_PROPERTY(int defaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(int toolTipLength READ toolTipLength WRITE setToolTipLength)

public:
    explicit TTableWidget(QWidget *parent = nullptr);

    bool adjustDefaultRowSize() const { return mAdjustDefaultRowSize; }
    Qt::CheckState cellCheckState(int row, int column) const;
    int cellValue(int row, int column, int role = Qt::UserRole) const;
    QList<int> checkedValues(int column = 0) const;
    QString currentText() const;
    int currentRowValue(int column = 0) const;
    int currentValue() const;
    int defaultValue() const { return mDefaultValue; }
    void fitColumnToHeader(int column);
    void fitColumnWidth(int column, int minimum, int extra);
    int headerTextWidth(int column) const;
    bool itemCheckable(const QTableWidgetItem *item) const;
    bool itemChecked(const QTableWidgetItem *item) const;
    // True when the item has any of the flags.
    bool itemHasFlags(const QTableWidgetItem *item, Qt::ItemFlags flags) const;
    int itemValue(const QTableWidgetItem *item, int role = Qt::UserRole, int noValue = 0) const;
    // The value to make current once the selected rows are deleted: the first unselected
    // row from the current one down, else up; defaultValue when every row goes.
    int nextUnselectedValue(int column = 0) const;
    void replaceValueName(int value, const QString &text, int column = 0);
    // Makes item current again, silently, once the current-item change under way is
    // complete. A null item cancels a pending reselection.
    void reselectItemLater(QTableWidgetItem *item);
    // The first row whose cell in column holds value; a missing cell holds defaultValue.
    int rowOfValue(int value, int column = 0) const;
    QList<int> selectedValues(int column = 0) const;
    void setAdjustDefaultRowSize(bool adjust) { mAdjustDefaultRowSize = adjust; }
    // Writes text and value into a cell, creating it when missing. Without checkable the
    // cell loses its user-checkable flag but keeps any check state it has.
    QTableWidgetItem *setCell(int row, int column, const QString &text, int value, bool checkable = false,
                              bool checked = false);
    void setCellCheckable(int row, int column, Qt::CheckState state);
    void setCellChecked(int row, int column, bool checked);
    // Shows the cell's check box, or removes it altogether.
    void setCellCheckEnabled(int row, int column, bool on);
    void setCellFlags(int row, int column, Qt::ItemFlags flags, bool on);
    QTableWidgetItem *setCellGrowing(int row, int column, const QString &text, int value, bool checkable = false,
                                     bool checked = false);
    // 0 or below -1 stretches the column, -1 fits it to its contents, above 0 fixes its width.
    void setColumnWidthMode(int column, int mode);
    void setCurrentValue(int value, int column = 0);
    void setDefaultValue(int value) { mDefaultValue = value; }
    void setItemChecked(QTableWidgetItem *item, bool checked);
    void setItemFlags(QTableWidgetItem *item, Qt::ItemFlags flags, bool on);
    void setRowBold(int row, bool bold);
    void setSizeHint(const QSize &size);
    void setToolTipLength(int length);
    // Refills the key column in place, sets the row count to the list's size and returns
    // the row made current (see TComboBox::setValueList for the value and noValue rule;
    // with no current cell the table falls back to defaultValue). Cells of other columns
    // in surviving rows stay.
    int setValueList(const TIntTextList &list, int value = 0, int noValue = 0, bool checkable = false,
                     int column = 0);
    QSize sizeHint() const override;
    int sizeHintForColumn(int column) const override;
    void swapRows(int a, int b);
    QString textOfValue(int value, int column = 0) const;
    int toolTipLength() const { return mToolTipLength; }

Q_SIGNALS:
    void resized();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void reselectItem();

private:
    void applyToolTip(QTableWidgetItem *item) const;

    bool mAdjustDefaultRowSize = true;
    int mDefaultValue = 0;
    QTableWidgetItem *mReselectItem = nullptr;
    // Where the remembered item was, so that an item deleted meanwhile is never touched.
    QPersistentModelIndex mReselectIndex;
    QSize mSizeHint;
    int mToolTipLength = 20;
};
