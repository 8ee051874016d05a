#include "forms/results/retry_form.h"

#include "ui_retry_form.h"

#include "application/settings/program_settings.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace {

// The space kept between the dialog and what it keeps clear of.
constexpr int Gap = 8;

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// The rectangle moved, not resized, into the area as far as it fits.
QRect keptInside(QRect rect, const QRect &area)
{
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    return rect;
}

} // namespace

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
    ui->correctText->setText(retryText.isEmpty() ? QCoreApplication::translate("TProgramSettings", "Not quite...")
                                                 : retryText);
    setWindowTitle(QStringLiteral(" "));
    setObjectName(QStringLiteral("retryForm"));

    const QByteArray sound = settings->getAnswerSound(false);
    if (!sound.isEmpty())
        TAudioSystem::instance()->playBlob(sound, nullptr, false, 1.0f);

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
        [form] {
            form->placeClearOfTheAnswer();
            return form->exec();
        });
    form->deleteLater();
    return result == RetryChosen;
}

void TRetryForm::placeClearOfTheAnswer()
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // The scores, the fields the answer was written in, the choices it was picked from and
    // the tool buttons it was entered with (a key signature's sharps and flats).
    QList<QRect> scores;
    QRect united;
    for (const QWidget *widget : owner->findChildren<QWidget *>()) {
        const bool kept = qobject_cast<const TNotation *>(widget) || qobject_cast<const QLineEdit *>(widget)
            || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
            || qobject_cast<const QRadioButton *>(widget) || qobject_cast<const QCheckBox *>(widget)
            || qobject_cast<const QToolButton *>(widget);
        if (!kept || !widget->isVisible() || widget->window() != owner)
            continue;
        const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        scores.append(rect);
        united = united.united(rect);
    }
    if (scores.isEmpty())
        return;
    ensurePolished();
    adjustSize();
    // Not shown yet, the dialog has no frame: it takes the owner's.
    const QRect window = owner->frameGeometry();
    const QSize frame = size() + (window.size() - owner->size());
    const QScreen *screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : window;
    const int centredX = window.center().x() - frame.width() / 2;
    const int centredY = window.center().y() - frame.height() / 2;
    // Below them in the window, above them, below or above the window, then beside it.
    const QList<QPoint> places{
        {centredX, united.bottom() + 1 + Gap},
        {centredX, united.top() - Gap - frame.height()},
        {centredX, window.bottom() + 1 + Gap},
        {centredX, window.top() - Gap - frame.height()},
        {window.right() + 1 + Gap, centredY},
        {window.left() - Gap - frame.width(), centredY},
    };
    QRect best;
    qint64 bestOverlap = -1;
    for (const QPoint &place : places) {
        const QRect rect = keptInside(QRect(place, frame), area);
        qint64 covered = 0;
        for (const QRect &score : std::as_const(scores))
            covered += overlap(rect, score);
        if (bestOverlap < 0 || covered < bestOverlap) {
            best = rect;
            bestOverlap = covered;
        }
        if (covered == 0)
            break;
    }
    move(best.topLeft());
}

void TRetryForm::on_buttons_clicked(QAbstractButton *button)
{
    TAudioSystem::instance()->stopAll();
    done(button == ui->buttons->button(QDialogButtonBox::Yes) ? RetryChosen : 0);
}

bool TRetryForm::eventFilter(QObject *watched, QEvent *event)
{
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
