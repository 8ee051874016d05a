/*
 * Small independent helpers for laying out, focusing and styling widgets. They keep no state
 * between calls, and those taking a widget, scroll bar or wizard pointer return early on null.
 */
#include "widget/helpers/widget_helpers.h"

#include "widget/forms/koldar_form_log_p.h"

#include <QtCore/QEvent>
#include <QtGui/QFontInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QWizard>

namespace {

// Reaches the scroll bar's own style option set-up, which Qt keeps protected.
struct TScrollBarOption : QScrollBar
{
    using QScrollBar::initStyleOption;
};

} // namespace

void activateLayouts(QWidget *widget)
{
    if (!widget)
        return;
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            activateLayouts(static_cast<QWidget *>(child));
    }
    if (QLayout *layout = widget->layout()) {
        // activate() skips a layout it holds to be up to date, so the layout is invalidated first.
        layout->invalidate();
        layout->activate();
    }
}

QWidget *focusNextChild(QWidget *widget)
{
    if (!widget)
        return nullptr;
    // The walk starts at the widget itself, not at the child that has the focus, so repeated calls
    // find the same first match.
    QWidget *w = widget;
    while (true) {
        w = w->nextInFocusChain();
        qCDebug(lcKoldarForm) << "focus loop" << w;
        // The focus chain is a ring through the whole window: reaching the widget again, or a
        // widget outside it, ends the search.
        if (!w || w == widget || !widget->isAncestorOf(w))
            return nullptr;
        // TabFocus is one bit of the policy, so StrongFocus passes and ClickFocus does not.
        // isVisibleTo lets a child count before the widget itself is shown.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(widget)) {
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
    }
}

QFont resolvedFont(const QFont &font)
{
    const QFontInfo info(font);
    // A font built anew has just what is set here; other attributes, such as letter spacing, fall
    // back to their defaults.
    QFont result(info.family(), info.pointSize(), info.weight(), info.italic());
    result.setFixedPitch(info.fixedPitch());
    result.setOverline(info.overline());
    result.setStrikeOut(info.strikeOut());
    result.setStyle(info.style());
    result.setStyleHint(info.styleHint());
    result.setUnderline(info.underline());
    return result;
}

int scrollBarExtent(QScrollBar *scrollBar)
{
    if (!scrollBar)
        return 0;
    // The using declaration still names QScrollBar's own member, so the pointer to it applies to a
    // plain scroll bar, and no TScrollBarOption is created.
    QStyleOptionSlider option;
    (scrollBar->*(&TScrollBarOption::initStyleOption))(&option);
    return scrollBar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, scrollBar);
}

void setWizardButtonTexts(QWizard *wizard, QString *nextText, QString *finishText)
{
    if (!wizard)
        return;
    const QString next = wizard->wizardStyle() != QWizard::ClassicStyle ? QWizard::tr("&Next") : QWizard::tr("&Next >");
    const QString finish = QWizard::tr("&Finish");
    const QString back = QWizard::tr("< &Back");
    const QString cancel = QWizard::tr("Cancel");
    const auto setText = [wizard](QWizard::WizardButton which, const QString &text) {
        if (QAbstractButton *button = wizard->button(which))
            button->setText(text);
    };
    setText(QWizard::NextButton, next);
    setText(QWizard::FinishButton, finish);
    setText(QWizard::BackButton, back);
    setText(QWizard::CancelButton, cancel);
    // For instruction texts "&Next >" becomes "Next".
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')).remove(QLatin1String(" >")); };
    if (nextText)
        *nextText = plain(next);
    if (finishText)
        *finishText = plain(finish);
}

bool isPointerInputEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}
