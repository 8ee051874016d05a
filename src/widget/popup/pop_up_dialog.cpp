#include "widget/popup/pop_up_dialog.h"

#include "widget/skin/skinning.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

Q_LOGGING_CATEGORY(lcPopUp, "kd.widget.popup")

TPopUpDialog::TPopUpDialog(QWidget *parent)
    : QWidget(parent)
    , pointer(new QLabel(this))
{
    setObjectName(QStringLiteral("popup"));
    hide();
    pointer->setObjectName(QStringLiteral("pointer"));
    style()->unpolish(pointer);
    style()->polish(pointer);
    installEventFilter(this);
}

TPopUpDialog::~TPopUpDialog() = default;

void TPopUpDialog::beforeShow()
{
}

bool TPopUpDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Presses that no control inside took travel up to here: they close the pop-up.
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TPopUpDialog::placeFrame(int dy, int margin)
{
    if (!frame || !background)
        return;
    int x = pointer->x() + pointer->width() / 2 - frame->width() / 2;
    if (x < margin)
        x = margin;
    // Last, so that a frame wider than the room keeps its right side inside.
    if (x + frame->width() + margin > width())
        x = width() - frame->width() - margin;
    int y = background->mapFrom(this, pointer->geometry().bottomRight()).y() + dy;
    if (y + frame->height() > background->height()) {
        // No room below the target: the frame sits at the bottom and the arrow would
        // point into it.
        pointer->hide();
        y = background->height() - frame->height();
    }
    frame->move(x, y);
}

void TPopUpDialog::popUp(QWidget *target, const QRect &cover)
{
    if (!target || !frame || !background) {
        qCWarning(lcPopUp) << "Pop-up" << metaObject()->className() << "shown without a target or frame";
        return;
    }
    pointer->adjustSize();
    qCDebug(lcPopUp) << "Pointing to widget at " << target->geometry() << " covering " << cover;
    prepareSize();

    int pointerOffset = 0;
    int frameOffset = -8;
    int sideMargin = 0;
    switch (TSkinning::instance()->skinSize()) {
    case 1:
        pointerOffset = -8;
        frameOffset = -4;
        sideMargin = 10;
        break;
    case 2:
        pointerOffset = -16;
        frameOffset = -8;
        sideMargin = 20;
        break;
    default:
        break;
    }

    if (QWidget *owner = parentWidget())
        setGeometry(0, 0, owner->width(), owner->height());
    setCoverRect(cover);

    pointer->show();
    const QPoint underTarget(target->width() / 2 - pointer->width() / 2, target->height() + pointerOffset);
    pointer->move(mapFromGlobal(target->mapToGlobal(underTarget)));
    pointer->raise();

    placeFrame(frameOffset, sideMargin);
    const QRect space(frame->pos(), QPoint(background->width(), background->height()));
    fitToSpace(space.size());

    beforeShow();
    show();
    raise();
}

void TPopUpDialog::setCoverRect(const QRect &cover)
{
    if (!background)
        return;
    bool clear;
    if (cover.isNull()) {
        background->setGeometry(geometry());
        clear = true;
    } else {
        background->setGeometry(cover);
        clear = false;
    }
    if (background->property("clearBg").toBool() != clear) {
        background->setProperty("clearBg", clear);
        // The style sheet selects on the property: it applies again only after a repolish.
        style()->unpolish(background);
        style()->polish(background);
    }
}
