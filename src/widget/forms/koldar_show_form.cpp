#include "widget/forms/koldar_show_form.h"

#include "widget/forms/form_placement.h"
#include "widget/forms/form_properties.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QPushButton>

TKoldarShowForm::TKoldarShowForm(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
    , IMessageRoutines(parent)
    , mWindowFlagsHelper(this, flags)
{
    setProperty("mobile", false);
}

TKoldarShowForm::~TKoldarShowForm() = default;

void TKoldarShowForm::accept()
{
    done(1);
}

void TKoldarShowForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

std::optional<QPoint> TKoldarShowForm::centreKeepingPosition(const QResizeEvent *resize) const
{
    if (!resize || !isWindow() || mShowCount == 0 || !resize->oldSize().isValid())
        return std::nullopt;
    const QSize delta = (resize->size() - resize->oldSize()) / 2;
    return positionOnScreen(this, pos() - QPoint(delta.width(), delta.height()));
}

void TKoldarShowForm::clearSizeHint()
{
    mStoredSize = QSize();
}

void TKoldarShowForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    Q_EMIT finished(mResult);
    if (mResult == 0)
        Q_EMIT rejected();
    else if (mResult == 1)
        Q_EMIT accepted();
}

void TKoldarShowForm::done(int result)
{
    mResult = result;
    hide();
    close();
}

bool TKoldarShowForm::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        ++mShowCount;
        // The lesson viewer is centred once and then stays where the user puts it.
        const bool centre = inherits("TLessonViewer")
            ? mShowCount == 1
            : !inherits("TfrmNotePalette") && !property("no-adjust-size").toBool();
        // Only windows are placed; a form inside another widget belongs to its layout.
        if (centre && isWindow())
            centreOnParentWindow(this, parentWidget());
    }
    const bool result = QFrame::event(event);
    if (event->type() == QEvent::Polish) {
        addButtonImages(this);
        if (!property("no-adjust-size").toBool())
            adjustSize();
    }
    return result;
}

void TKoldarShowForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && event->modifiers() & Qt::KeypadModifier);
    if (enter) {
        const QList<QPushButton *> buttons = findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (button->isDefault() && button->isVisible()) {
                if (button->isEnabled())
                    button->click();
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void TKoldarShowForm::reject()
{
    done(0);
}

void TKoldarShowForm::setSizeHint(int width, int height)
{
    setSizeHint(QSize(width, height));
}

void TKoldarShowForm::setSizeHint(const QSize &size)
{
    mStoredSize = size;
    updateGeometry();
}

QSize TKoldarShowForm::sizeHint() const
{
    const QSize hint = QFrame::sizeHint();
    return mStoredSize.isEmpty() ? hint : hint.expandedTo(mStoredSize);
}
