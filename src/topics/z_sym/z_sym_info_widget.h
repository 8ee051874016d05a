#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidgetItem;
class QRadioButton;
class TListWidget;

namespace Ui {
class TZSymInfoWidget;
}

// The symbol panel of lesson pages: the musical symbols a page names, or all of them or
// those of one category, listed by name; the symbol chosen shows its picture and meaning.
// The numbers are decimal record numbers separated by commas. Declared like the concept
// panel, it lists and shows its records its own way (categories, pictures).
class TZSymInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString symbolNumbers READ symbolNumbers WRITE setSymbolNumbers)

public:
    // The rhythm terminology names the note values (TDuration::Terminology).
    explicit TZSymInfoWidget(int terminology, QWidget *parent = nullptr);
    ~TZSymInfoWidget() override;

    int terminology() const { return mTerminology; }
    QString symbolNumbers() const;
    // Parts that are no decimal number are ignored; the filter shows only without numbers.
    void setSymbolNumbers(const QString &numbers);

    TListWidget *symbolList() const;
    QFrame *filterOptions() const;
    QRadioButton *showAllButton() const;
    QRadioButton *showFilteredButton() const;
    QComboBox *symbolFilter() const;
    QLabel *symbolImage() const;
    QLabel *meaningText() const;

private Q_SLOTS:
    void on_showAll_clicked();
    void on_showFiltered_clicked();
    void on_symbolFilter_currentIndexChanged(int index);
    void on_symbolList_currentItemChanged(QListWidgetItem *current);

private:
    // The page's symbols, or those of the category (-1 for all) without any.
    void fillList(int filter);
    void showSymbol(QListWidgetItem *item);

    int mTerminology = 0;
    QList<int> mNumbers;
    bool mLoading = true;
    std::unique_ptr<Ui::TZSymInfoWidget> ui;
};
