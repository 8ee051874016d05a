#pragma once

#include <QtCore/QHash>
#include <QtWidgets/QDialogButtonBox>

class QAbstractButton;
class QEvent;
class QPushButton;

// The row of action buttons at the foot of a drill form. The form chooses the buttons by
// their flags; the box makes, names and styles them itself, so that every form's buttons
// look alike and the form can map a clicked button back to its flag.
class TDrillButtonBox : public QDialogButtonBox
{
    Q_OBJECT
    Q_PROPERTY(TDrillButtonBox::DrillButtons drillButtons READ drillButtons WRITE setDrillButtons DESIGNABLE true
            SCRIPTABLE true STORED true)

public:
    enum DrillButton {
        NoDrillButton = 0,
        Submit = 1,
        Replay = 2,
        PlayAnswer = 4,
        ClearAnswer = 8,
        CheckAnswer = 16
    };
    Q_DECLARE_FLAGS(DrillButtons, DrillButton)
    Q_FLAG(DrillButtons)

    explicit TDrillButtonBox(QWidget *parent = nullptr);
    ~TDrillButtonBox() override;

    DrillButtons drillButtons() const { return mDrillButtons; }
    // Replaces every button, even with the same set: a button the form hid, disabled or
    // relabelled comes back as made.
    void setDrillButtons(DrillButtons buttons);

    // The button made for the flag, null when the set has none. Valid until the next
    // setDrillButtons.
    QPushButton *button(DrillButton which) const;
    // The flag of one of this box's buttons; NoDrillButton for any other button.
    DrillButton drillButton(QAbstractButton *button) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void createButtons();
    void createButton(DrillButton which);

    DrillButtons mDrillButtons = DrillButtons(Submit | Replay);
    QHash<QPushButton *, DrillButton> mButtons;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TDrillButtonBox::DrillButtons)
