// The ornaments drill's result page: the ornament sign with the correct example or name
// and, after a wrong answer, the one chosen, drawn from the records' pictures.

#include "topics/z_orn/z_orn_drill.h"

#include "forms/results/result_form.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

namespace {

// Finds the pixel ratio for drawing the pictures. A page without a parent is its own window, so
// the active window is asked in its place, and the page itself comes last.
double pageDevicePixelRatio(const QWidget *page)
{
    if (const QWidget *window = page->window(); window && window != page)
        return window->devicePixelRatioF();
    if (const QWidget *active = QApplication::activeWindow())
        return active->devicePixelRatioF();
    return page->devicePixelRatioF();
}

} // namespace

QWidget *TZOrnDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showImagesPage();
    page->resetImagesLayout();
    const double ratio = pageDevicePixelRatio(page);
    // Without an ornament the type is -1 and the pictures are null.
    const int type = ornament ? ornament->type : -1;
    const QString questionCaption = tr("Question - %1").arg(TOrnamentData::ornamentTypeName(type));
    const QPixmap questionPicture = ornament ? ornament->questionPixmap(accidentals, ratio) : QPixmap();
    const bool right = chosenIndex == correctIndex;

    page->addImagesSpacer();
    page->addImage(questionPicture, questionCaption);
    if (questionKind == 0) {
        page->addImagesSpacer();
        // value() gives a null pointer for an index outside the list, so a missing example leads
        // to an empty picture.
        const auto correct = examples.value(correctIndex);
        page->addImage(correct ? correct->answerPixmap(accidentals, turns, ratio) : QPixmap(),
                       tr("Correct Interpretation"));
        // After a right answer, the chosen example is the correct one already on the page.
        if (!right) {
            page->addImagesSpacer();
            const auto chosen = examples.value(chosenIndex);
            page->addImage(chosen ? chosen->answerPixmap(accidentals, turns, ratio) : QPixmap(),
                           tr("Your answer - %1").arg(TOrnamentData::ornamentTypeName(chosen ? chosen->type : -1)));
        }
    } else if (!right) {
        // For a name question the right name already stands in the question's caption, so just the
        // wrong choice is added. chosenIndex is a type number here, and the first ornament of that
        // type lends its sign, drawn without accidentals.
        page->addImagesSpacer();
        const QString caption = tr("Your answer - %1").arg(TOrnamentData::ornamentTypeName(chosenIndex));
        // No ornament of the chosen type in the list: the caption stands alone.
        if (const auto ofType = TOrnamentData::instance().firstOfType(chosenIndex))
            page->addImage(ofType->questionPixmap(false, ratio), caption);
        else
            page->addImageText(caption, Qt::AlignCenter);
    }
    page->addImagesSpacer();
    return page;
}
