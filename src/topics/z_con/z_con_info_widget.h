#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QListWidgetItem;

namespace Ui {
class TZConInfoWidget;
}

// The concept panel of lesson pages: the concepts a page names (all of them when it names
// none), with the meaning of the one chosen.
// The numbers are decimal record numbers separated by commas.
class TZConInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString conceptNumbers READ conceptNumbers WRITE setConceptNumbers)

public:
    // The rhythm terminology names the note values of the list (TDuration::Terminology).
    explicit TZConInfoWidget(int terminology, QWidget *parent = nullptr);
    ~TZConInfoWidget() override;

    int terminology() const { return mTerminology; }
    QString conceptNumbers() const;
    // Parts that are no whole numbers are skipped.
    void setConceptNumbers(const QString &numbers);
    // Refills the list, keeping the current concept current when it stays listed.
    void fillConcepts();


private slots:
    void on_conceptList_currentItemChanged(QListWidgetItem *current);

private:
    std::unique_ptr<Ui::TZConInfoWidget> ui;
    int mTerminology = 0;
    QList<int> mNumbers;
};
