#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QString>

// The instrument keys panel of lesson pages: the instruments a page names, the keys each is
// built in and its range.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZInsKeyInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString insNumbers READ insNumbers WRITE setInsNumbers)
    Q_PROPERTY(bool showRange READ showRange WRITE setShowRange)

public:
    explicit TZInsKeyInfoWidget(QWidget *parent = nullptr);

    QString insNumbers() const { return mInsNumbers; }
    void setInsNumbers(const QString &numbers) { mInsNumbers = numbers; }
    bool showRange() const { return mShowRange; }
    void setShowRange(bool on) { mShowRange = on; }

private:
    QString mInsNumbers;
    bool mShowRange = false;
};
