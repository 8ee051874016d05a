#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QListWidget>

class TIntTextList;

// The program's single-column list. Every item carries an int value in Qt::UserRole
// beside its text, optionally with a check box. Forms fill it from a value list, read
// back the values of the current, selected or checked items, and before deleting a
// record ask it which neighbour to make current.
class TListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit TListWidget(QWidget *parent = nullptr);

    // Adds a new item; the list takes ownership. It gets a tooltip when its text is long.
    QListWidgetItem *addValue(const QString &text, int value, bool checked = false, bool checkable = false);
    // An item was checked when its state is Qt::Checked (partial checks do not count).
    bool allChecked() const;
    void appendItem(QListWidgetItem *item);
    int checkedCount() const;
    QList<int> checkedValues() const;
    QSet<int> checkedValueSet() const;
    // Hides QListWidget::clear so that subclasses report no check changes while it runs.
    void clear();
    bool currentChecked() const;
    QString currentText() const;
    int currentValue(int noValue = 0) const;
    QList<int> enabledValues() const;
    QListWidgetItem *insertValue(int row, const QString &text, int value, bool checked = false,
                                 bool checkable = false);
    bool itemChecked(const QListWidgetItem *item) const;
    // True when the item has any of the flags.
    bool itemHasFlags(const QListWidgetItem *item, Qt::ItemFlags flags) const;
    int itemValue(const QListWidgetItem *item, int noValue = 0) const;
    void moveRow(int from, int to);
    void replaceValueName(int value, const QString &text);
    bool rowChecked(int row) const;
    int rowOfItem(const QListWidgetItem *item) const;
    int rowOfTextOrFirst(const QString &text) const;
    int rowOfValue(int value) const;
    int rowOfValueOrFirst(int value) const;
    int rowValue(int row, int noValue = 0) const;
    QList<int> selectedValues(int noValue = 0) const;
    int selectFirstChecked();
    // Makes the row current and scrolls it into view, from the top of the list.
    void selectRow(int row);
    void setCheckedValues(const QList<int> &values, bool select = false);
    void setCheckedValueSet(const QSet<int> &values, bool select = false);
    int setCurrentValueOrFirst(int value);
    void setItemFlags(QListWidgetItem *item, Qt::ItemFlags flags, bool on);
    void setItemText(QListWidgetItem *item, const QString &text);
    void setRowChecked(int row, bool checked);
    // Texts at least this long get themselves as tooltip; below 1 turns tooltips off.
    void setToolTipLength(int length);
    void setValueChecked(int value, bool checked);
    // Refills the list in place and returns the row made current, under the same value
    // and noValue rule as TComboBox::setValueList. A checkable refill keeps the checks by
    // value, so an entry that moved keeps its check and a new entry starts unchecked.
    int setValueList(const TIntTextList &list, int value = 0, int noValue = 0, bool checkable = false);
    QSize sizeHint() const override;
    QString textOfValue(int value) const;
    int toolTipLength() const { return mToolTipLength; }
    bool valueChecked(int value) const;
    // The value to make current once the item holding value is deleted: the next row's,
    // else the previous row's, else noValue.
    int valueAfterRemoval(int value, int noValue = 0) const;

public Q_SLOTS:
    void checkAll();
    void hideAll();
    void showAll();
    void uncheckAll();

Q_SIGNALS:
    // The user changed the check of the item at index. Declared here for the subclasses
    // that report check changes; this class never emits it.
    void itemToggled(int index, bool checked);

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // Set while the widget itself changes items or check states, so that a subclass
    // turning itemChanged into itemToggled reports only the user's changes.
    bool suppressItemToggled = false;

private:
    void applyToolTip(QListWidgetItem *item) const;
    QListWidgetItem *newValueItem(const QString &text, int value, bool checked, bool checkable) const;
    void setAllCheckStates(Qt::CheckState state);
    void setAllHidden(bool hidden);

    int mToolTipLength = 20;
};
