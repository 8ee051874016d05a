/*
 * Shows a modal dialog advising the user to move up a level or to try an easier one, and returns
 * the choice as a bool. One form serves both cases: mNextLevel selects the texts, and the
 * constructor shows the matching yes button.
 */
#include "application/course_runner/frm_professor_advice.h"

#include "ui_frm_professor_advice.h"

#include "application/course_runner/professor_picture.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QCloseEvent>

TfrmProfessorAdvice::TfrmProfessorAdvice(bool nextLevel, bool allowDecline, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::frmProfessorAdvice>())
    , mNextLevel(nextLevel)
{
    ui->setupUi(this);
    showProfessorPicture(ui->label);

    // Without allowDecline just one yes button remains, and it is also the default button.
    ui->btnNo->setVisible(allowDecline);
    ui->btnNextYes->setVisible(nextLevel);
    ui->btnPreviousYes->setVisible(!nextLevel);
    (nextLevel ? ui->btnNextYes : ui->btnPreviousYes)->setDefault(true);
    applyTexts();
}

TfrmProfessorAdvice::~TfrmProfessorAdvice() = default;

bool TfrmProfessorAdvice::ask(bool nextLevel, bool allowDecline, QWidget *parent)
{
    auto *dialog = new TfrmProfessorAdvice(nextLevel, allowDecline, parent);
    // The heading and advice are read from the built dialog, so the constructor must have applied
    // the texts by now.
    const int result = TScriptedAnswers::runDialog(
        {QStringLiteral("TfrmProfessorAdvice"), dialog->ui->heading->text(), dialog->ui->teacher->text(), QString()},
        [dialog] { return dialog->exec(); });
    // Deletion waits for the event loop; the result has already been copied out.
    dialog->deleteLater();
    return result == QDialog::Accepted;
}

void TfrmProfessorAdvice::applyTexts()
{
    if (mNextLevel) {
        ui->heading->setText(tr("Well Done!"));
        ui->teacher->setText(tr("Because you're doing so well, your teacher thinks that you should move on a level!"));
    } else {
        ui->heading->setText(tr("Keep Trying"));
        ui->teacher->setText(tr("Your teacher thinks that this level may be a little too difficult for you at present."));
    }
}

void TfrmProfessorAdvice::closeEvent(QCloseEvent *event)
{
    // Closing the window would decline advice that may not be declined; only a shown
    // button ends it.
    event->ignore();
}

void TfrmProfessorAdvice::retranslateUi()
{
    ui->retranslateUi(this);
    // The form's own retranslation comes first, so that the texts for this case replace whatever
    // it sets.
    applyTexts();
}
