#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QString>

// The instrument facts panel of lesson pages: the instruments a page names, with the family,
// the sound production and the other facts of the one chosen.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZInsKnoInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString insNumbers READ insNumbers WRITE setInsNumbers)

public:
    explicit TZInsKnoInfoWidget(QWidget *parent = nullptr);

    QString insNumbers() const { return mInsNumbers; }
    void setInsNumbers(const QString &numbers) { mInsNumbers = numbers; }

private:
    QString mInsNumbers;
};
