/*
 * Builds the page from its form and hands out the form's widgets for the caller to fill. They
 * belong to the page, so the pointers must not outlive it.
 */
#include "topics/z_insrec/z_insrec_result_widget.h"

#include "ui_z_insrec_result_widget.h"

TZInsRecResultWidget::TZInsRecResultWidget(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TZInsRecResultWidget>())
{
    ui->setupUi(this);
}

TZInsRecResultWidget::~TZInsRecResultWidget() = default;

QFrame *TZInsRecResultWidget::userAnswer() const
{
    return ui->userAnswer;
}

TLabelWidget *TZInsRecResultWidget::correctImage() const
{
    return ui->correctImage;
}

TLabelWidget *TZInsRecResultWidget::userImage() const
{
    return ui->userImage;
}
