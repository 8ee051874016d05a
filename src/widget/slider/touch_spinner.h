#pragma once

#include <QtWidgets/QFrame>

#include <memory>

namespace Ui {
class TTouchSpinner;
}

// A number input for touch screens: a wide "-" button, the value, and a wide "+"
// button. A press steps at once; holding a button repeats the step after a delay,
// faster and faster. The bounds limit the steps only: the value set by the program may
// lie outside them.
class TTouchSpinner : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(bool valueHidden READ valueHidden WRITE setValueHidden)
    Q_PROPERTY(bool accelerated READ accelerated WRITE setAccelerated)

public:
    explicit TTouchSpinner(QWidget *parent = nullptr);
    ~TTouchSpinner() override;

    bool accelerated() const { return mAccelerated; }
    int maximum() const { return mMaximum; }
    int minimum() const { return mMinimum; }
    void setAccelerated(bool accelerated);
    void setMaximum(int maximum);
    void setMinimum(int minimum);
    void setValue(int v);
    void setValueHidden(bool hidden);
    int value() const { return mValue; }
    bool valueHidden() const { return mValueHidden; }

Q_SIGNALS:
    // Every setValue, also when the value stays the same.
    void valueChanged(int value);

protected:
    void timerEvent(QTimerEvent *event) override;

private Q_SLOTS:
    void step_pressed();
    void step_released();

private:
    // Steps towards the button held down; false, changing nothing, when a bound is reached.
    bool step();
    void stopTimers();

    std::unique_ptr<Ui::TTouchSpinner> ui;
    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
    bool mValueHidden = false;
    bool mAccelerated = true;
    // Milliseconds already taken off the repeat interval while a button is held.
    int speedUp = 0;
    int repeatTimerId = -1;
    int repeatInterval = 100;
    int delayTimerId = -1;
    int initialDelay = 300;
};
