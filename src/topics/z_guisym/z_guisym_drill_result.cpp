// The guitar chord symbol drill's result page: the tab of the correct symbol beside the
// tab of the one chosen.

#include "topics/z_guisym/z_guisym_drill.h"

#include "forms/results/result_form.h"

namespace {

QStringList stringTexts(const TGuitarSymbol *symbol)
{
    QStringList texts;
    if (!symbol)
        return texts;
    for (const QString &text : symbol->strings)
        texts.append(text);
    return texts;
}

} // namespace

QWidget *TZGuiSymDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    const TGuitarSymbol *correct = correctSymbol();
    const TGuitarSymbol *chosen = chosenSymbol();
    page->showGuitarTabPage(tr("Correct answer - %1").arg(correct ? correct->description : QString()),
                            stringTexts(correct),
                            tr("Your answer - %1").arg(chosen ? chosen->description : QString()),
                            stringTexts(chosen));
    return page;
}
