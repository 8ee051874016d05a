// The solfege hand-sign drill's result page: the hand sign asked and, after a wrong
// answer, the one chosen, each at half its size with its syllable.

#include "topics/z_sol/z_sol_drill.h"

#include "forms/results/result_form.h"
#include "topics/z_sol/z_sol_hand_sign.h"

#include <QtGui/QPixmap>

namespace {

// The hand sign read as PNG, at half its width and height; a chosen degree without a hand
// sign, or a picture that cannot be read, shows the caption alone.
void addHandSign(TResultForm &page, const TSolfege *sign, const QString &caption)
{
    const QImage image = TZSolHandSign::picture(sign, QByteArrayLiteral("png"));
    if (image.isNull()) {
        page.addImageText(caption, Qt::AlignCenter);
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(image).scaled(image.width() / 2, image.height() / 2,
                                                            Qt::IgnoreAspectRatio, Qt::FastTransformation);
    page.addImage(pixmap, caption);
}

} // namespace

QWidget *TZSolDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showImagesPage();
    page->resetImagesLayout();
    page->addImagesSpacer();
    addHandSign(*page, handSign, tr("Correct answer - '%1'").arg(syllable(questionDegree)));
    if (!correct)
        addHandSign(*page, TZSolHandSign::find(chosenDegree), tr("Your answer - '%1'").arg(syllable(chosenDegree)));
    page->addImagesSpacer();
    return page;
}
