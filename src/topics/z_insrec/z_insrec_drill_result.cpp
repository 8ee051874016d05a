// The instrument recognition drill's result page: the pictures of the instrument played
// and, after a wrong answer, of the one chosen, each playing its recording when clicked.

#include "topics/z_insrec/z_insrec_drill.h"

#include "forms/results/result_form.h"
#include "sound/audio/audio_system.h"
#include "topics/z_insrec/z_insrec_pictures.h"
#include "topics/z_insrec/z_insrec_result_widget.h"
#include "widget/controls/label_widget.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

QWidget *TZInsRecDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    auto *widget = new TZInsRecResultWidget;
    widget->userAnswer()->setVisible(!correct);
    const QString folder = TZInsRecPictures::folder();
    const QPointer<TZInsRecDrill> drill(this);
    widget->correctImage()->setImageName(folder + (questionInstrument ? questionInstrument->imageName : QString()));
    connect(widget->correctImage(), &TLabelWidget::clicked, widget, [drill] {
        if (drill)
            TAudioSystem::instance()->playBlob(drill->questionSound, nullptr, false, 1.0f);
    });
    if (!correct) {
        widget->userImage()->setImageName(folder + (answerInstrument ? answerInstrument->imageName : QString()));
        connect(widget->userImage(), &TLabelWidget::clicked, widget, [drill] {
            if (drill)
                TAudioSystem::instance()->playBlob(drill->answerSound, nullptr, false, 1.0f);
        });
    }
    // The caption holds escaped names: it is shown as rich text, so they show as written,
    // and its two blanks after a sentence are kept.
    QString caption = correct ? answerText : feedbackText;
    caption.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
    page->setCustomWidget(widget, caption);
    if (auto *caption = page->findChild<QLabel *>(QStringLiteral("customWidgetCaption")))
        caption->setTextFormat(Qt::RichText);
    return page;
}
