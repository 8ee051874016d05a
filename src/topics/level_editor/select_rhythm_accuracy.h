#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

namespace Ui {
class formSelectRhythmAccuracy;
}

// How far a tap may lie from its expected time and still count: one combo box whose item
// position is the stored Tapping::Accuracy. The note names follow the rhythm terminology
// in force when the selector is built.
class TSelectRhythmAccuracy : public QGroupBox
{
    Q_OBJECT

public:
    explicit TSelectRhythmAccuracy(QWidget *parent = nullptr);
    ~TSelectRhythmAccuracy() override;

    // A Tapping::Accuracy.
    int accuracy() const;
    void setAccuracy(int value);

private:
    std::unique_ptr<Ui::formSelectRhythmAccuracy> ui;
};
