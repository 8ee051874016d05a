#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace Ui {
class TZScaInfoWidget;
}

// The scale panel of lesson pages: a list of scales (those the page names, else every
// scale of the library) and the one chosen written on a staff, ascending, descending or
// both, with the step between each pair of notes below it, its description beside the list
// and its sound on a click on the staff. The steps are half and whole steps or semitones
// and tones, as the program's rhythm terminology names them.
// The numbers are decimal record numbers separated by commas; parts that name no scale are
// dropped.
class TZScaInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString scaleNumbers READ scaleNumbers WRITE setScaleNumbers)

public:
    explicit TZScaInfoWidget(QWidget *parent = nullptr);
    ~TZScaInfoWidget() override;

    QString scaleNumbers() const;
    void setScaleNumbers(const QString &numbers);

    // The label of a step of the given semitones: "HS" or "S" for one, "WS" or "T" for
    // two, the number otherwise; American names with the rhythm terminology 1.
    static QString stepLabel(int semitones, bool american);

public Q_SLOTS:
    void update_scale();
    void on_notation_Clicked();

private:
    void fillScaleList();

    std::unique_ptr<Ui::TZScaInfoWidget> ui;
    QList<int> mScaleNumbers;
    bool mAmerican = false;
};
