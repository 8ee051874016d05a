#pragma once

#include "widget/forms/koldar_form.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QPushButton;
class QTableWidgetItem;
class TDateRange;
class TTableWidget;

namespace Ui {
class DateRangesEditor;
}

// Edits the program-wide list of named date ranges (TDateRangeList::instance) in a table
// of name, date from and date to, and saves every change to the school database at once:
// when the user leaves a row, adds a range or deletes one. A save that fails keeps the
// records' marks, so the next save writes them again.
class TDateRangesEditor : public TKoldarForm
{
    Q_OBJECT

public:
    TDateRangesEditor(QWidget *parent, const QSqlDatabase &database);
    ~TDateRangesEditor() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnAddRange_clicked();
    void on_btnDeleteRange_clicked();
    void on_buttonBox_accepted();
    void on_ranges_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);

private:
    void addRow(const TDateRange &range);
    TDateRange *recordOfRow(int row) const;
    // Takes the entry row's values into its record and saves; false when the dates are the
    // wrong way round or the save failed.
    bool scrapeEntry();
    bool save();

    std::unique_ptr<Ui::DateRangesEditor> ui;
    QSqlDatabase mDatabase;
    int mEntryRow = -1;
    QPushButton *mDeleteButton = nullptr;
    TTableWidget *mTable = nullptr;
    bool mRemoving = false;
};
