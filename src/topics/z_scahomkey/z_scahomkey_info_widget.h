#pragma once

#include "widget/controls/group_box.h"

#include <memory>

namespace Ui {
class TZScaHomKeyInfoWidget;
}

// The home-key panel of lesson pages: every mode of the home-key data in the data's order
// (by source scale, then degree); for the mode chosen its source scale and the degree of
// the source on which it starts, and both scales written one above the other in whole
// notes, the mode's first note highlighted in each. It has no properties of its own.
class TZScaHomKeyInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TZScaHomKeyInfoWidget(QWidget *parent = nullptr);
    ~TZScaHomKeyInfoWidget() override;

public Q_SLOTS:
    // Shows the home key of the current mode; connected by name to the list.
    void on_scaleList_currentRowChanged();

private:
    std::unique_ptr<Ui::TZScaHomKeyInfoWidget> ui;
};
