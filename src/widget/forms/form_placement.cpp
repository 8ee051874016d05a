#include "widget/forms/form_placement.h"

#include "widget/forms/form_area.h"
#include "widget/forms/koldar_form_log_p.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

namespace {

// Window frame sizes of the desktop, measured on the visible top-level windows.
// Unlikely values (none measured, or very large ones) fall back to typical ones.
void frameMargins(int &left, int &top)
{
    left = 0;
    top = 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (left != 0 && top != 0)
            break;
        if (!window->isVisible())
            continue;
        left = qMax(left, window->geometry().x() - window->x());
        top = qMax(top, window->geometry().y() - window->y());
    }
    if (left == 0 || top == 0 || left >= 10 || top >= 40) {
        left = 10;
        top = 40;
    }
}

QScreen *screenOf(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

QPoint positionOnScreen(const QWidget *window, const QPoint &position)
{
    if (!window)
        return position;
    const QRect area = screenOf(window)->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    const int x = qMax(area.left(), qMin(position.x(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(position.y(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

void centreOnParentWindow(QWidget *widget, QWidget *parent)
{
    if (!widget)
        return;
    QWidget *reference = parent ? parent->window() : nullptr;
    const QRect area = screenOf(reference ? reference : widget)->availableGeometry();
    int left, top;
    frameMargins(left, top);
    QPoint centre;
    if (reference)
        centre = reference->mapToGlobal(QPoint(0, 0)) + QPoint(reference->width() / 2, reference->height() / 2);
    else
        centre = QPoint(area.x() + area.width() / 2, area.y() + area.height() / 2);
    int x = centre.x() - widget->width() / 2 - left;
    int y = centre.y() - widget->height() / 2 - top;
    if (x + widget->width() + left > area.x() + area.width())
        x = area.x() + area.width() - left - widget->width();
    if (x < area.x())
        x = area.x();
    if (y + widget->height() + top > area.y() + area.height())
        y = area.y() + area.height() - top - widget->height();
    if (y < area.y())
        y = area.y();
    widget->move(x, y);
}

void fitToMainWindow(QWidget *widget, QWidget *mainWindow, const QSize &preferred, int margin)
{
    if (!widget)
        return;
    if (!mainWindow) {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
            if (w->inherits("QMainWindow")) {
                mainWindow = w;
                break;
            }
        }
        if (!mainWindow)
            mainWindow = widget->parentWidget();
    }
    if (!mainWindow)
        return;
    const QRect g = widget->geometry();
    const QRect f = widget->frameGeometry();
    qCDebug(lcKoldarForm) << widget->objectName() << "orig geometry" << g << "frame" << f;
    const int left = g.x() - f.x();
    const int right = f.width() - g.width() - left;
    const int top = g.y() - f.y();
    const int bottom = f.height() - g.height() - top;

    // The area the main window names for its forms, or its central area, so that its tool
    // bars and status line stay in sight.
    const QWidget *host = mainWindow;
    const auto *main = qobject_cast<const QMainWindow *>(mainWindow);
    if (const auto *named = dynamic_cast<const IFormArea *>(mainWindow); named && named->formArea())
        host = named->formArea();
    else if (main && main->centralWidget())
        host = main->centralWidget();
    QRect area(host->mapToGlobal(QPoint(0, 0)), host->size());
    qCDebug(lcKoldarForm) << "sizeFrom geometry" << area;
    area.adjust(margin, margin, -margin, -margin);
    area.adjust(left, top, -right, -bottom);
    qCDebug(lcKoldarForm) << "sizeFrom after margins & frame" << area;

    QSize size = area.size();
    if (preferred.width() >= 0 && preferred.height() >= 0) {
        size = size.boundedTo(preferred);
        qCDebug(lcKoldarForm) << "preferred after bounding to central" << size;
    }
    widget->resize(size);
    size = widget->size();
    qCDebug(lcKoldarForm) << "size after resize" << size;

    const QRect avail = screenOf(mainWindow)->availableGeometry();
    qCDebug(lcKoldarForm) << "screen available geometry" << avail;
    const int x = qMax(area.x() + (area.width() - size.width()) / 2 - left, avail.left());
    const int y = qMax(area.y() + (area.height() - size.height()) / 2 - top, avail.top());
    widget->move(x, y);
    qCDebug(lcKoldarForm) << "new geometry" << widget->geometry() << "frame" << widget->frameGeometry();
}
