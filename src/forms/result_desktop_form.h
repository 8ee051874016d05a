#pragma once

#include <QtWidgets/QDialog>

class TDrillForm;

// The dialog that shows a question's result on the desktop. The drill form that asked the
// question decides its size and place, so that it sits over the form's host like the form.
class TResultDesktopForm : public QDialog
{
    Q_OBJECT

public:
    // Hosts resultFrame (taken over) and lets drillForm place the dialog.
    TResultDesktopForm(TDrillForm *drillForm, QWidget *resultFrame, QWidget *parent);
    ~TResultDesktopForm() override;

    QWidget *resultFrame() const { return mResultFrame; }

private:
    QWidget *mResultFrame = nullptr;
};
