#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QListWidgetItem;

namespace Ui {
class TZTerInfoWidget;
}

// The term panel of lesson pages: the musical terms a page names (all of them, filtered by
// category, when it names none), with the meaning of the term chosen.
// The numbers are decimal record numbers separated by commas.
class TZTerInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString termNumbers READ termNumbers WRITE setTermNumbers)

public:
    explicit TZTerInfoWidget(QWidget *parent = nullptr);
    ~TZTerInfoWidget() override;

    QString termNumbers() const;
    // Parts that are no whole numbers are skipped; the filter shows only without numbers.
    void setTermNumbers(const QString &numbers);
    // Refills the list with the terms of the category (-1 all), keeping the current term
    // current when it stays listed, else the first.
    void fillTerms(int category);


private slots:
    void on_showAll_clicked();
    void on_showFiltered_clicked();
    void on_termList_currentItemChanged(QListWidgetItem *current);
    void on_termFilter_currentIndexChanged(int index);

private:
    void showTerm(QListWidgetItem *item);

    std::unique_ptr<Ui::TZTerInfoWidget> ui;
    QList<int> mNumbers;
};
