#include "topics/drill/answer_clearance.h"

#include "topics/drill/drill_form.h"

#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>

#include <algorithm>
#include <utility>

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

// The drill form the asking widget is or lies in; else its window.
const QWidget *answerArea(const QWidget *asking)
{
    for (const QWidget *widget = asking; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const TDrillForm *>(widget))
            return widget;
        if (widget->isWindow())
            break;
    }
    return asking->window();
}

// A row of the window's commands (Submit, Clear My Answer, Replay and the like), a widget in
// one, or a widget that holds a shown one: what a dialog may cover.
bool commandsOrAround(const QWidget *widget)
{
    for (const QWidget *up = widget; up; up = up->parentWidget()) {
        if (qobject_cast<const QDialogButtonBox *>(up))
            return true;
        if (up->isWindow())
            break;
    }
    const QList<QDialogButtonBox *> held = widget->findChildren<QDialogButtonBox *>();
    return std::any_of(held.cbegin(), held.cend(), [](const QDialogButtonBox *box) { return box->isVisible(); });
}

// The shown buttons of the window's rows of commands: a dialog covers them only where every
// other place would hide more.
QList<QRect> commandButtons(const QWidget *area, const QWidget *owner)
{
    QList<QRect> buttons;
    for (const QDialogButtonBox *box : area->findChildren<QDialogButtonBox *>()) {
        if (!box->isVisible() || box->window() != owner)
            continue;
        for (const QAbstractButton *button : box->buttons()) {
            if (!button->isVisible())
                continue;
            buttons.append(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
        }
    }
    return buttons;
}

qint64 covered(const QRect &rect, const QList<QRect> &widgets)
{
    qint64 sum = 0;
    for (const QRect &widget : widgets)
        sum += overlap(rect, widget);
    return sum;
}

// Where the widget shows on the screen: its rectangle within those of the widgets it lies
// in (the contents of a scrolled view reach beyond the view).
QRect shownRect(const QWidget *widget)
{
    QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && !rect.isEmpty(); up = up->parentWidget()) {
        rect &= QRect(up->mapToGlobal(QPoint(0, 0)), up->size());
        if (up->isWindow())
            break;
    }
    return rect;
}

} // namespace

void placeClearOfTheAnswer(QWidget &dialog, const QWidget *asking)
{
    const QWidget *owner = asking ? asking->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // Everything the form shows but its commands: the question, whatever it is drawn with,
    // and every control the answer is given with, whatever its kind.
    QList<QRect> kept;
    QRect united;
    for (const QWidget *widget : answerArea(asking)->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->window() != owner || commandsOrAround(widget))
            continue;
        const QRect rect = shownRect(widget);
        if (rect.isEmpty())
            continue;
        kept.append(rect);
        united = united.united(rect);
    }
    if (kept.isEmpty())
        return;
    dialog.ensurePolished();
    dialog.adjustSize();
    // Not shown yet, the dialog has no frame: it takes the owner's.
    const QRect window = owner->frameGeometry();
    const QSize frame = dialog.size() + (window.size() - owner->size());
    const QScreen *screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : window;
    const int centredX = window.center().x() - frame.width() / 2;
    const int centredY = window.center().y() - frame.height() / 2;
    // In the window the dialog stands centred, else beside the commands where that hides
    // fewer of them (a row of commands beside or below the answer's last row).
    const QList<QRect> commands = commandButtons(answerArea(asking), owner);
    QList<int> inWindowX{centredX};
    if (!commands.isEmpty()) {
        QRect allCommands;
        for (const QRect &button : commands)
            allCommands |= button;
        inWindowX << allCommands.left() - Gap - frame.width() << allCommands.right() + 1 + Gap;
    }
    // Below them in the window, above them, below or above the window, then beside it.
    QList<QPoint> places;
    for (const int y : {united.bottom() + 1 + Gap, united.top() - Gap - frame.height()}) {
        for (const int x : std::as_const(inWindowX))
            places.append({x, y});
    }
    places << QPoint(centredX, window.bottom() + 1 + Gap) << QPoint(centredX, window.top() - Gap - frame.height())
           << QPoint(window.right() + 1 + Gap, centredY) << QPoint(window.left() - Gap - frame.width(), centredY);
    // The place that hides least of the answer; of those, the one that hides least of the
    // commands.
    QRect best;
    std::pair<qint64, qint64> bestCovered{-1, -1};
    for (const QPoint &place : places) {
        const QRect rect = keptInside(QRect(place, frame), area);
        const std::pair<qint64, qint64> hidden{covered(rect, kept), covered(rect, commands)};
        if (bestCovered.first < 0 || hidden < bestCovered) {
            best = rect;
            bestCovered = hidden;
        }
        if (hidden == std::pair<qint64, qint64>{0, 0})
            break;
    }
    dialog.move(best.topLeft());
}
