#pragma once

#include "widget/value/table_widget.h"

#include <QtCore/QSet>
#include <QtCore/QString>

class QShowEvent;
class QTableWidgetItem;
class TCenteredCheckBox;
class TIntTextList;

// A two-column table: which of a list of named items a record uses (column 0) and which one
// of those is its default (column 1, "Primary"). Several records can be shown at once; a
// row that only some of them use, or only some of them have as default, shows a partly
// checked box, and scraping writes back only what the user decided for all of them.
// Callers fill the rows (setNames), show the first record, merge each further one and
// scrape into each record in turn.
class TNameDefaultEditor : public TTableWidget
{
    Q_OBJECT

public:
    explicit TNameDefaultEditor(QWidget *parent = nullptr);

    void setNames(const TIntTextList &names, const QString &header);
    // A null set includes no row.
    void showValues(const QSet<int> *values, int defaultValue);
    void mergeValues(const QSet<int> *values, int defaultValue);
    // Rows partly checked leave the record's membership of their value as it was; the
    // default changes only to a fully included row that is fully marked as default.
    void scrapeValues(QSet<int> &values, int &defaultValue) const;
    void makeDefaultRow(int row);
    // Whenever any row is included, exactly one row is the default.
    void ensureDefaultRow();
    // The row given the text, or -1 when no row has the value.
    int renameValue(int value, const QString &text);

Q_SIGNALS:
    // After every change the user made to a check box; never after the editor's own.
    void detailsChanged();

public Q_SLOTS:
    void myItemChanged(QTableWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Qt::CheckState state(int row, int column) const;
    void setState(int row, int column, Qt::CheckState state);
    void setTristate(int row, int column, bool on);
    void setDefaultCheckable(int row, bool on);

    TCenteredCheckBox *delegate = nullptr;
    bool updating = false;
};
