#include "widget/progress/progress_form.h"

#include "ui_progress_form.h"
#include "widget/forms/dpi_scale.h"
#include "widget/progress/progress_log_p.h"

#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

Q_LOGGING_CATEGORY(lcProgressForm, "kd.progress_form")

namespace {

QString &animationName()
{
    static QString name;
    return name;
}

} // namespace

TProgressForm::TProgressForm(QWidget *parent, const QString &message, bool cancelHidden)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , mCancelHidden(cancelHidden)
    , ui(std::make_unique<Ui::TProgressForm>())
{
    ui->setupUi(this);
    ui->progressBar->hide();
    // Titled with what it waits for, as its task names it.
    setWindowTitle(titleFor(message));
    ui->progressMessage->setText(message);
    ui->btnCancel->setVisible(!mCancelHidden);
    loadAnimation();
    setWindowModality(Qt::ApplicationModal);
}

QString TProgressForm::titleFor(const QString &message)
{
    const QString line = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    return line.isEmpty() ? QStringLiteral(" ") : line;
}

TProgressForm::~TProgressForm()
{
    qCDebug(lcProgressForm) << "ProgressForm: destructor";
}

void TProgressForm::changeEvent(QEvent *event)
{
    TKoldarForm::changeEvent(event);
    // The window system may activate the window after it has gone again (shown and hidden
    // before it answered): the program would then keep no focus widget and drop every key.
    if (event->type() == QEvent::ActivationChange && isHidden() && isActiveWindow())
        giveBackTheKeyboard();
}

// Once the window has gone, the window and field that had the keyboard get it back, so that
// keys typed on go where they went before. A program that has moved the keyboard elsewhere
// meanwhile (another window, another field) keeps that.
void TProgressForm::giveBackTheKeyboard()
{
    QWidget *window = mKeyboardWindow;
    if (!window || !window->isVisible())
        return;
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != this)
        return;
    if (QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
        window->activateWindow();
    }
    if (mKeyboardWidget && mKeyboardWidget->window() == window && mKeyboardWidget->isVisible()
        && mKeyboardWidget->isEnabled())
        mKeyboardWidget->setFocus(Qt::ActiveWindowFocusReason);
}

// Keys the window system still sends to the window once it has gone go on to the window that
// had the keyboard before it showed.
bool TProgressForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == windowHandle() && isHidden() && (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        && mKeyboardWindow && mKeyboardWindow->isVisible() && mKeyboardWindow->windowHandle()) {
        giveBackTheKeyboard();
        QCoreApplication::sendEvent(mKeyboardWindow->windowHandle(), event);
        return true;
    }
    return TKoldarForm::eventFilter(watched, event);
}

void TProgressForm::hideEvent(QHideEvent *event)
{
    TKoldarForm::hideEvent(event);
    giveBackTheKeyboard();
}

void TProgressForm::hideForMessage()
{
    mShowFlag = false;
    hide();
}

void TProgressForm::hideProgressBar()
{
    ui->progressBar->hide();
}

void TProgressForm::loadAnimation()
{
    mMovie.stop();
    QString suffix = QStringLiteral(".gif");
    if (devicePixelRatioOf(this) >= 2)
        suffix = QStringLiteral("@2x.gif");
    else if (dpiScaleForDevice(this) >= 2)
        suffix = QStringLiteral("_large.gif");
    mMovie.setFileName(QStringLiteral(":/images/wait_hourglass") + animationName() + suffix);
    mMovie.start();
    if (mMovie.isValid()) {
        const QPixmap frame = mMovie.currentPixmap();
        const qreal ratio = frame.devicePixelRatio() > 0 ? frame.devicePixelRatio() : 1.0;
        ui->movie->setFixedSize(qRound(frame.width() / ratio), qRound(frame.height() / ratio));
        ui->movie->setMovie(&mMovie);
    }
}

void TProgressForm::on_btnCancel_clicked()
{
    mCancelled = true;
    ui->btnCancel->setEnabled(false);
    Q_EMIT cancelled();
}

QString TProgressForm::progressMessage() const
{
    return ui->progressMessage->text();
}

void TProgressForm::resetForWait()
{
    mShowFlag = true;
    mCancelled = false;
    ui->btnCancel->setEnabled(true);
}

void TProgressForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TProgressForm::setAnimationName(const QString &name)
{
    animationName() = name;
}

void TProgressForm::setCancelHidden(bool hidden)
{
    if (hidden == mCancelHidden)
        return;
    mCancelHidden = hidden;
    ui->btnCancel->setVisible(!hidden);
}

void TProgressForm::setProgressMessage(const QString &message)
{
    ui->progressMessage->setText(message);
}

void TProgressForm::setProgressPercent(int percent)
{
    setProgressValueMaximum(percent, 100);
}

void TProgressForm::setProgressRange(int minValue, int maxValue)
{
    ui->progressBar->setRange(minValue, maxValue);
    ui->progressBar->setValue(minValue);
    ui->progressBar->show();
}

void TProgressForm::setProgressValue(int value)
{
    ui->progressBar->setValue(value);
    ui->progressBar->update();
}

void TProgressForm::setProgressValueMaximum(int value, int maxValue)
{
    QProgressBar *bar = ui->progressBar;
    // Called in loops with the same values: only a change costs anything.
    if (bar->minimum() == 0 && bar->maximum() == maxValue && bar->value() == value && !bar->isHidden())
        return;
    bar->setRange(0, maxValue);
    bar->setValue(value);
    bar->show();
    bar->update();
}

void TProgressForm::showEvent(QShowEvent *event)
{
    if (QWindow *handle = windowHandle())
        handle->installEventFilter(this);
    QWidget *active = QApplication::activeWindow();
    if (active != this) {
        mKeyboardWindow = active;
        mKeyboardWidget = QApplication::focusWidget();
    }
    const double scale = dpiScaleForWidget(window());
    setMinimumSize(qRound(400 * scale), qRound(150 * scale));
    TKoldarForm::showEvent(event);
}

void TProgressForm::timer_show()
{
    if (mShowFlag)
        show();
}
