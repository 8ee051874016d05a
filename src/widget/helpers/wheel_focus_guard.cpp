#include "widget/helpers/wheel_focus_guard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>

namespace {

// The value widget a wheel over watched reaches: the spin box or combo box itself, or the
// one whose line edit or view it is.
QWidget *valueWidget(QObject *watched)
{
    for (QObject *object = watched; object && object->isWidgetType(); object = object->parent()) {
        if (qobject_cast<QAbstractSpinBox *>(object) || qobject_cast<QComboBox *>(object))
            return static_cast<QWidget *>(object);
        // A combo box's open list scrolls as any list does.
        if (static_cast<QWidget *>(object)->isWindow())
            return nullptr;
    }
    return nullptr;
}

} // namespace

TWheelFocusGuard::TWheelFocusGuard(QObject *parent)
    : QObject(parent)
{
}

void TWheelFocusGuard::install(QCoreApplication *application)
{
    if (!application || application->findChild<TWheelFocusGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new TWheelFocusGuard(application));
}

bool TWheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        if (QWidget *widget = qobject_cast<QAbstractSpinBox *>(watched) ? static_cast<QWidget *>(watched)
                                : qobject_cast<QComboBox *>(watched) ? static_cast<QWidget *>(watched)
                                                                      : nullptr;
            widget && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    QWidget *widget = valueWidget(watched);
    if (!widget || widget->hasFocus())
        return false;
    // Left unaccepted, the wheel goes on to the parents, as an ignored wheel does.
    event->ignore();
    return true;
}
