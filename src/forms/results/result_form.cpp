/*
 * Owns the one result page of the process and writes the verdict on it. getForDrill makes the page
 * on first demand and resets it; the caller fills it, and showResult comes last, because it reads
 * the current page, the sound flag and the title width that were set up before. For the two score
 * pages it hands over to a prefer method, which measures the views and labels not hidden and
 * stores mPreferredSize. A size that is already valid is kept, so the measuring counts once per
 * reset.
 */
#include "forms/results/result_form.h"

#include "ui_result_page_mobile.h"

#include "application/settings/program_settings.h"
#include "notation/model/notation_enums.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

#include <algorithm>

Q_LOGGING_CATEGORY(lcResultPage, "kd.result_page_m")

namespace {

// Returned by reference so that getForDrill can store the new page in it. QPointer turns null when
// the page is deleted, which is what makes shared() return null afterwards.
QPointer<TResultForm> &sharedForm()
{
    static QPointer<TResultForm> form;
    return form;
}

int textWidth(const QLabel *label)
{
    return label->fontMetrics().horizontalAdvance(label->text());
}

} // namespace

TResultForm::TResultForm(QWidget *parent)
    : TResultPageMobile(parent)
{
}

TResultForm *TResultForm::getForDrill(TDrill *drill, QWidget *parent)
{
    Q_UNUSED(parent)
    QPointer<TResultForm> &form = sharedForm();
    if (!form) {
        form = new TResultForm(nullptr);
        // The page is the context object, so the connection goes away with it. The lambda reads
        // the pointer again at quit time, and deleting null does nothing.
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, form.data(), [] { delete sharedForm().data(); });
    }
    form->resetForDrill(drill);
    return form;
}

TResultForm *TResultForm::shared()
{
    return sharedForm();
}

void TResultForm::resetForDrill(TDrill *drill)
{
    reset(drill);
}

void TResultForm::showResult(const QString &title, const QString &marks)
{
    // Without a drill nothing is written and active is not emitted.
    if (!mDrill)
        return;
    // A drill to be evaluated later counts as correct for the property only: with correct false
    // and evaluateLater true the property is true, the title reads "Submitted" and no sound is
    // played.
    const bool later = mDrill->evaluateLater;
    const bool shownCorrect = mDrill->correct || later;
    if (property("correct") != QVariant(shownCorrect))
        setProperty("correct", shownCorrect);

    if (mPlayAnswerSound && !later) {
        const QByteArray sound = TProgramSettings::instance()->getAnswerSound(mDrill->correct);
        if (!sound.isEmpty()) {
            // A sound that fails to play is only logged; the result is still shown.
            const QString error = TAudioSystem::instance()->playBlob(sound, nullptr, false, 1.0f);
            if (!error.isEmpty())
                qCWarning(lcResultPage) << "ResultForm: playWave error:" << error;
        }
    }

    if (mTitleMinimumWidth > 0)
        ui->correctText->setMinimumWidth(mTitleMinimumWidth);
    if (later) {
        ui->correctText->setText(QCoreApplication::translate("TResultPageMobile", "Submitted"));
        ui->scoreMarks->hide();
    } else {
        ui->scoreMarks->setText(marks);
        ui->scoreMarks->setVisible(!marks.isEmpty());
        // A title from the caller replaces the standard verdict. The standard texts name the base
        // class as translation context, because tr() in this class would look under TResultForm.
        if (!title.isEmpty())
            ui->correctText->setText(title);
        else
            ui->correctText->setText(mDrill->correct ? QCoreApplication::translate("TResultPageMobile", "Correct!")
                                                 : QCoreApplication::translate("TResultPageMobile", "Incorrect Answer"));
    }

    // currentWidget is null for an empty stack; the whole page is searched then. The new layout
    // comes before the measuring below, which asks the views for their preferred size.
    QWidget *current = ui->pages->currentWidget();
    QWidget *searched = current ? current : static_cast<QWidget *>(this);
    for (TNotation *view : searched->findChildren<TNotation *>()) {
        // isHidden looks at the view's own flag, so it also works before the page is on screen,
        // when isVisible would be false for every view.
        if (!view->isHidden() && view->justified == TNotationJustifyNS::JustifyMulti) {
            view->justified = TNotationJustifyNS::JustifySingle;
            view->Relayout();
        }
    }

    if (current == ui->pageTwoScore)
        preferTwoScoreSize();
    else if (current == ui->pageOneScore)
        preferOneScoreSize();

    mYesButton->setFocus();
    mYesButton->setDefault(true);
    // Pages other than the two score pages get no computed size, so after a reset they end up
    // here.
    if (!mPreferredSize.isValid() || mPreferredSize.isEmpty())
        adjustSize();
    Q_EMIT active();
}

// Example with scale 1, both captions shown and short, a top view of 500 x 120 and a bottom view
// of 450 x 130: the width is 500 + 100 = 600, the height 150 + 120 + 130 + 2 * 50 = 500.
void TResultForm::preferTwoScoreSize()
{
    TNotation *top = ui->scoreTwoTop;
    TNotation *bottom = ui->scoreTwoBottom;
    const double s = dpiScaleForDevice(top);
    const int topHeight = top->PreferredHeight(false);
    // The minimum keeps the layout from squeezing the staff below its preferred height.
    top->setMinimumHeight(topHeight);
    double width = std::max<double>(top->PreferredWidth(false), 400 * s);
    double height = 150 * s + topHeight;
    if (!bottom->isHidden()) {
        const int bottomHeight = bottom->PreferredHeight(false);
        bottom->setMinimumHeight(bottomHeight);
        height += bottomHeight;
        width = std::max<double>(width, bottom->PreferredWidth(false));
    }
    for (const QLabel *caption : {ui->scoreTwoTopCaption, ui->scoreTwoBottomCaption}) {
        if (caption->isHidden())
            continue;
        width = std::max(width, textWidth(caption) + 30 * s);
        height += 50 * s;
    }
    if (!ui->scoreTwoMessageBottom->isHidden())
        width = std::max<double>(width, textWidth(ui->scoreTwoMessageBottom));
    // Drops the size hints the layout has cached from before the new minimum heights.
    ui->scoreTwoScrolledLayout->invalidate();
    if (!mPreferredSize.isValid())
        mPreferredSize = QSize(int(width + 100), int(height));
    qCDebug(lcResultPage) << "pageTwoScore: after top" << top->minimumSize() << "bottom" << bottom->minimumSize()
                          << "frame" << ui->scoreTwoScrolledFrame->minimumSize() << "preferred" << mPreferredSize;
}

// Example with scale 1.5, short messages and a view of 500 x 200: the width is max(500, 600) + 100
// = 700, the height 225 + 200 = 425.
void TResultForm::preferOneScoreSize()
{
    TNotation *view = ui->scoreOne;
    const double s = dpiScaleForDevice(view);
    ui->scoreOneMessage->setVisible(!ui->scoreOneMessage->text().isEmpty());
    double width = std::max<double>(view->PreferredWidth(false), 400 * s);
    if (!ui->scoreOneMessage->isHidden())
        width = std::max<double>(width, textWidth(ui->scoreOneMessage));
    if (!ui->scoreOneMessageBottom->isHidden())
        width = std::max<double>(width, textWidth(ui->scoreOneMessageBottom));
    if (!mPreferredSize.isValid())
        mPreferredSize = QSize(int(width + 100), int(150 * s + view->PreferredHeight(false)));
    qCDebug(lcResultPage) << "pageOneScore: preferred" << mPreferredSize;
}
