#include "widget/controls/group_box.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLayout>

Q_LOGGING_CATEGORY(lcGroupBox, "kd.widget.group_box", QtDebugMsg)

namespace {
// Created at start-up with the other categories of the widgets, though nothing logs here yet.
[[maybe_unused]] const QLoggingCategory &groupBoxCategory = lcGroupBox();
} // namespace

TGroupBox::TGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
}

QSize TGroupBox::minimumSizeHint() const
{
    QSize hint = QGroupBox::minimumSizeHint();
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    int needed = metrics.horizontalAdvance(title()) + metrics.horizontalAdvance(QLatin1Char(' ')) + margins.left()
        + margins.right();
    if (const QLayout *own = layout()) {
        const QMargins layoutMargins = own->contentsMargins();
        needed += layoutMargins.left() + layoutMargins.right();
    }
    if (hint.width() < needed)
        hint.setWidth(needed);
    return hint;
}
