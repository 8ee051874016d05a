// The musical symbols drill's result page: the verdict and the symbol's picture at the
// active window's device pixel ratio.

#include "topics/z_sym/z_sym_drill.h"

#include "forms/results/result_form.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QApplication>

QWidget *TZSymDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    const QString text = mFeedback.isEmpty()
                             ? tr("The symbol means <i>%1</i>.").arg(answerTexts.value(correctIndex).toHtmlEscaped())
                             : mFeedback;
    QWidget *window = QApplication::activeWindow();
    const double ratio = window ? devicePixelRatioOf(window) : qApp->devicePixelRatio();
    page->showImagesPage();
    page->resetImagesLayout();
    page->addImagesSpacer();
    page->addImageText(text, Qt::AlignCenter);
    if (currentSymbol)
        page->addImage(currentSymbol->pixmap(ratio, ratio), QString());
    page->addImagesSpacer();
    return page;
}
