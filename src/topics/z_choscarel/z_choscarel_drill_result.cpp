// The chord-scale relationship drill's result page: a message naming the correct scale,
// or the feedback of a wrong answer.

#include "topics/z_choscarel/z_choscarel_drill.h"

#include "forms/results/result_form.h"

QWidget *TZChoScaRelDrill::resultForm(QWidget *parent)
{
    TResultForm *form = TResultForm::getForDrill(this, parent);
    if (correct)
        form->showMessagePage(tr("The answer was <i>%1</i>.").arg(choiceTexts.value(answerIndex).toHtmlEscaped()),
                              Qt::AlignLeft | Qt::AlignVCenter);
    else
        form->showMessagePage(feedbackText, Qt::AlignCenter);
    return form;
}
