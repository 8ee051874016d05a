#include "topics/drill/answer_clearance.h"

#include "notation/controls/jazz_chord_frame.h"
#include "notation/widget/notation_widget.h"

#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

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

bool keptInSight(const QWidget *widget)
{
    return qobject_cast<const TNotation *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QRadioButton *>(widget) || qobject_cast<const QCheckBox *>(widget)
        || qobject_cast<const QToolButton *>(widget) || qobject_cast<const TJazzChordFrame *>(widget);
}

} // namespace

void placeClearOfTheAnswer(QWidget &dialog, const QWidget *asking)
{
    const QWidget *owner = asking ? asking->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    QList<QRect> kept;
    QRect united;
    for (const QWidget *widget : owner->findChildren<QWidget *>()) {
        if (!keptInSight(widget) || !widget->isVisible() || widget->window() != owner)
            continue;
        const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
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
        for (const QRect &widget : std::as_const(kept))
            covered += overlap(rect, widget);
        if (bestOverlap < 0 || covered < bestOverlap) {
            best = rect;
            bestOverlap = covered;
        }
        if (covered == 0)
            break;
    }
    dialog.move(best.topLeft());
}
