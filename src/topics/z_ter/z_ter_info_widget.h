#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QString>

// The term panel of lesson pages: the musical terms a page names, filtered by category, with
// the meaning of the term chosen.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZTerInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString termNumbers READ termNumbers WRITE setTermNumbers)

public:
    explicit TZTerInfoWidget(QWidget *parent = nullptr);

    QString termNumbers() const { return mTermNumbers; }
    void setTermNumbers(const QString &numbers) { mTermNumbers = numbers; }

private:
    QString mTermNumbers;
};
