#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QString>

// The scale panel of lesson pages: the scales a page names, each with its notation and its
// step pattern.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZScaInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString scaleNumbers READ scaleNumbers WRITE setScaleNumbers)

public:
    explicit TZScaInfoWidget(QWidget *parent = nullptr);

    QString scaleNumbers() const { return mScaleNumbers; }
    void setScaleNumbers(const QString &numbers) { mScaleNumbers = numbers; }

private:
    QString mScaleNumbers;
};
