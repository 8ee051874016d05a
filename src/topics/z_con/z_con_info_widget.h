#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QString>

// The concept panel of lesson pages: the concepts a page names, with the meaning of the one
// chosen.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZConInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString conceptNumbers READ conceptNumbers WRITE setConceptNumbers)

public:
    // The rhythm terminology names the note values (TDuration::Terminology).
    explicit TZConInfoWidget(int terminology, QWidget *parent = nullptr);

    int terminology() const { return mTerminology; }
    QString conceptNumbers() const { return mConceptNumbers; }
    void setConceptNumbers(const QString &numbers) { mConceptNumbers = numbers; }

private:
    int mTerminology = 0;
    QString mConceptNumbers;
};
