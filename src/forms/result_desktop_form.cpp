#include "forms/result_desktop_form.h"

#include "topics/drill/drill_form.h"

#include <QtWidgets/QVBoxLayout>

TResultDesktopForm::TResultDesktopForm(TDrillForm *drillForm, QWidget *resultFrame, QWidget *parent)
    : QDialog(parent)
    , mResultFrame(resultFrame)
{
    auto *layout = new QVBoxLayout(this);
    if (resultFrame)
        layout->addWidget(resultFrame);
    if (!drillForm)
        return;
    QSize size = sizeHint();
    drillForm->fitResultWindowSize(this, size);
    drillForm->fitWidgetToScreen(this);
}

TResultDesktopForm::~TResultDesktopForm() = default;
