#pragma once

#include "widget/controls/button_group.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSelectRhythmElementsBtn;
}

// Every rhythm element as a checkable picture button, simple-time elements on one page and
// compound-time ones on the other; one element at a time is selected.
class TSelectRhythmElementsBtn : public QWidget
{
    Q_OBJECT

public:
    explicit TSelectRhythmElementsBtn(QWidget *parent = nullptr);
    ~TSelectRhythmElementsBtn() override;

Q_SIGNALS:
    void elementClicked(int elementIndex);

private:
    std::unique_ptr<Ui::formSelectRhythmElementsBtn> ui;
    TButtonGroup mGroup;
};
