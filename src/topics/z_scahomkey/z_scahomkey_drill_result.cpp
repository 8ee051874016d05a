// The scale home key drill's result page: the statement of the right answer, or the
// feedback of a wrong or missing answer.

#include "topics/z_scahomkey/z_scahomkey_drill.h"

#include "forms/results/result_form.h"

QWidget *TZScaHomKeyDrill::resultForm(QWidget *parent)
{
    TResultForm *form = TResultForm::getForDrill(this, parent);
    form->showMessagePage(correct ? correctStatement : feedbackText, Qt::AlignCenter);
    return form;
}
