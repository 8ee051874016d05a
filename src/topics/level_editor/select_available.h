#pragma once

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtWidgets/QWidget>

#include <memory>

class TListWidget;

namespace Ui {
class formSelectAvailable;
}

// The two-list picker with which a level page chooses a subset of a catalogue: the
// candidates not chosen stand in "Available", the chosen ones in "Included", both sorted
// by text. The page fills it, sets the level's choice and reads the included values back
// on saving; the picker keeps nothing of its own.
class TSelectAvailable : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString availableTitle READ availableTitle WRITE setAvailableTitle)
    Q_PROPERTY(QString selectedTitle READ selectedTitle WRITE setSelectedTitle)
    Q_PROPERTY(int tableMaxWidth READ tableMaxWidth WRITE setTableMaxWidth)
    Q_PROPERTY(int toolTipLength READ toolTipLength WRITE setToolTipLength)

public:
    explicit TSelectAvailable(QWidget *parent = nullptr);
    ~TSelectAvailable() override;

    void addItem(int value, const QString &text, bool included);
    void clear();
    // 0 for a row without an item.
    int availableValue(int row) const;
    int includedValue(int row) const;
    // The row of the first included item holding the value; -1 when none does.
    int includedRow(int value) const;
    // The included values in list (display) order.
    QList<int> selectedValues() const;
    void selectedValues(QList<int> &values) const;
    // Exactly these values become the included ones; values no candidate holds are skipped.
    void setSelectedValues(const QList<int> &values);
    void setAvailableCurrentRow(int row);
    void sortItems(Qt::SortOrder order);
    void updateButtons();

    QString availableTitle() const;
    void setAvailableTitle(const QString &title);
    QString selectedTitle() const;
    void setSelectedTitle(const QString &title);
    int tableMaxWidth() const { return mTableMaxWidth; }
    void setTableMaxWidth(int width);
    int toolTipLength() const { return mToolTipLength; }
    void setToolTipLength(int length);

    TListWidget *availableList() const;
    TListWidget *includedList() const;

Q_SIGNALS:
    void selectedRowChanged(int row);
    void availableRowChanged(int row);

private Q_SLOTS:
    void on_btnInclude_clicked();
    void on_availableList_doubleClicked(const QModelIndex &index);
    void on_btnExclude_clicked();
    void on_includedList_doubleClicked(const QModelIndex &index);

private:
    void excludeAll();
    void moveItem(TListWidget *source, int row, TListWidget *target);

    std::unique_ptr<Ui::formSelectAvailable> ui;
    int mToolTipLength = 30;
    int mTableMaxWidth = 0;
};
