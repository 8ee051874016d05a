/*
 * Runs the try-again question as a modal dialog. The constructor fills in the text, starts the
 * wrong-answer sound and puts the focus on Yes; ask shows the dialog and turns its result code
 * into a bool. Either button, like a close event, stops whatever sound is still playing.
 */
#include "forms/results/retry_form.h"

#include "ui_retry_form.h"

#include "application/settings/program_settings.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/answer_clearance.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

TRetryForm::TRetryForm(TDrill *drill, bool ignoreSpace, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , mIgnoreSpace(ignoreSpace)
    , ui(std::make_unique<Ui::RetryForm>())
{
    Q_UNUSED(drill)
    ui->setupUi(this);
    ui->image->hide();
    ui->correctText->setFont(QApplication::font());

    TProgramSettings *settings = TProgramSettings::instance();
    const QString retryText = settings->questionRetryText();
    // An empty setting falls back to the built-in text, looked up in the TProgramSettings
    // translation context.
    ui->correctText->setText(retryText.isEmpty() ? QCoreApplication::translate("TProgramSettings", "Not quite...")
                                                 : retryText);
    setWindowTitle(QStringLiteral(" "));
    setObjectName(QStringLiteral("retryForm"));

    const QByteArray sound = settings->getAnswerSound(false);
    if (!sound.isEmpty())
        TAudioSystem::instance()->playBlob(sound, nullptr, false, 1.0f);

    // The filter has to sit on the buttons themselves, because the focused button receives a key
    // press before the form does.
    for (QAbstractButton *button : ui->buttons->buttons())
        button->installEventFilter(this);
    if (QPushButton *yes = ui->buttons->button(QDialogButtonBox::Yes)) {
        yes->setDefault(true);
        yes->setFocus();
    }
}

TRetryForm::~TRetryForm() = default;

bool TRetryForm::ask(TDrill *drill, bool ignoreSpace, QWidget *parent)
{
    auto *form = new TRetryForm(drill, ignoreSpace, parent);
    const int result = TScriptedAnswers::runDialog(
        {QStringLiteral("TRetryForm"), form->ui->correctText->text(), form->ui->continueText->text(), QString()},
        [form, parent] {
            placeClearOfTheAnswer(*form, parent);
            return form->exec();
        });
    form->deleteLater();
    return result == RetryChosen;
}

void TRetryForm::on_buttons_clicked(QAbstractButton *button)
{
    TAudioSystem::instance()->stopAll();
    // RetryChosen is 2, not QDialog's Accepted value of 1, so ask reports a retry for the Yes
    // button alone; No ends with 0.
    done(button == ui->buttons->button(QDialogButtonBox::Yes) ? RetryChosen : 0);
}

bool TRetryForm::eventFilter(QObject *watched, QEvent *event)
{
    // With mIgnoreSpace set, Space pressed on a button is swallowed here, so it cannot click Yes,
    // which has the focus from the start. Other keys still reach the button.
    if (mIgnoreSpace && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space
        && qobject_cast<QAbstractButton *>(watched))
        return true;
    return TKoldarForm::eventFilter(watched, event);
}

void TRetryForm::closeEvent(QCloseEvent *event)
{
    TAudioSystem::instance()->stopAll();
    TKoldarForm::closeEvent(event);
}

void TRetryForm::retranslateUi()
{
    ui->retranslateUi(this);
}
