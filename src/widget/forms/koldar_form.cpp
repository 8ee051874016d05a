#include "widget/forms/koldar_form.h"

#include "widget/forms/form_properties.h"
#include "widget/forms/koldar_form_log_p.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>

TKoldarForm::TKoldarForm(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , IMessageRoutines(parent)
    , mWindowFlagsHelper(this, flags)
{
    setProperty("mobile", false);
}

TKoldarForm::~TKoldarForm() = default;

void TKoldarForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TKoldarForm::clearSizeHint()
{
    mStoredSize = QSize();
}

bool TKoldarForm::event(QEvent *event)
{
    const bool result = QDialog::event(event);
    if (event->type() == QEvent::Polish) {
        addButtonImages(this);
        if (!property("no-adjust-size").toBool())
            adjustSize();
    }
    return result;
}

void TKoldarForm::keyPressEvent(QKeyEvent *event)
{
    // A dialog is closed by its buttons, never by a stray Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TKoldarForm::setSizeHint(int width, int height)
{
    setSizeHint(QSize(width, height));
}

void TKoldarForm::setSizeHint(const QSize &size)
{
    mStoredSize = size;
    updateGeometry();
}

void TKoldarForm::showEvent(QShowEvent *event)
{
    qCDebug(lcKoldarForm) << "Form size:" << size();
    if (const QScreen *s = screen()) {
        const QRect available = s->availableGeometry();
        const QRect frame = frameGeometry();
        if (frame.width() > available.width() || frame.height() > available.height())
            qCWarning(lcKoldarForm) << "** Form exceeds desktop width or height";
    }
    // A modal dialog opened during a long-running task would sit under the task's progress
    // window, which is modal for the whole program: the window goes, as for a message box.
    if (isModal() && !inherits("TProgressForm")) {
        if (TProgressForm *progress = TLongRunningTask::sharedForm())
            progress->hideForMessage();
    }
    QDialog::showEvent(event);
}

QSize TKoldarForm::sizeHint() const
{
    const QSize hint = QDialog::sizeHint();
    return mStoredSize.isEmpty() ? hint : hint.expandedTo(mStoredSize);
}
