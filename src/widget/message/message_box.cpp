#include "widget/message/message_box.h"

#include "widget/helpers/link_policy_p.h"

#include <QtCore/QEvent>
#include <QtCore/QUrl>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

TMessageBox::TMessageBox(QWidget *parent)
    : QMessageBox(parent)
{
}

bool TMessageBox::event(QEvent *event)
{
    const bool result = QMessageBox::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest: {
        const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons)
            button->setFixedWidth(button->sizeHint().width());
        break;
    }
    default:
        break;
    }
    return result;
}

void TMessageBox::guardLinks(QMessageBox *box)
{
    if (!box)
        return;
    const QList<QLabel *> labels = box->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        label->setOpenExternalLinks(false);
        if (label->property("kd-links-guarded").toBool())
            continue;
        label->setProperty("kd-links-guarded", true);
        QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) { openAllowedLink(QUrl(link)); });
    }
}
