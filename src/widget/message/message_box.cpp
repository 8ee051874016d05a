/*
 * Fits message-box buttons to their captions, picks rich or plain display for a text, and sends
 * link clicks through the link policy. Button widths are set again whenever the box is shown,
 * resized or laid out. The static helpers take any QMessageBox, so boxes that are not of this
 * class can use them too.
 */
#include "widget/message/message_box.h"

#include "widget/helpers/link_policy_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QUrl>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

TMessageBox::TMessageBox(QWidget *parent)
    : QMessageBox(parent)
{
}

bool TMessageBox::event(QEvent *event)
{
    // The base class handles the event first, so the widths set below come after its own layout
    // work.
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

Qt::TextFormat TMessageBox::textFormatFor(const QString &text)
{
    const QString trimmed = text.trimmed();
    // "<p>Saved</p>" is rich. "Name <b>" is plain because it does not begin with a tag, and "<3
    // files" is plain because no tag is found in it.
    return trimmed.startsWith(QLatin1Char('<')) && Qt::mightBeRichText(trimmed) ? Qt::RichText : Qt::PlainText;
}

void TMessageBox::setInformativeTextOf(QMessageBox *box, const QString &text)
{
    box->setInformativeText(text);
    // Qt creates this label when an informative text is set, so the lookup must follow the call
    // above and may find nothing for an empty text.
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(textFormatFor(text));
}

void TMessageBox::guardLinks(QMessageBox *box)
{
    if (!box)
        return;
    const QList<QLabel *> labels = box->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        // QLabel emits linkActivated only while it does not open links itself, so the handler
        // below depends on this.
        label->setOpenExternalLinks(false);
        // The mark keeps a second call on the same box from connecting the handler twice, which
        // would handle one click two times.
        if (label->property("kd-links-guarded").toBool())
            continue;
        label->setProperty("kd-links-guarded", true);
        QObject::connect(label, &QLabel::linkActivated, label, [label](const QString &link) {
            // A link the policy refuses stays closed; an allowed one that no browser opens is
            // shown so that it can be copied.
            if (!isAllowedLink(QUrl(link)) || openAllowedLink(QUrl(link)))
                return;
            // Without a browser that opens it, the user is told where the link leads.
            QMessageBox notice(QMessageBox::Information, QString(),
                               QCoreApplication::translate("TMessageBox",
                                                           "No web browser could open the link. You can copy its "
                                                           "address into one:\n\n%1")
                                   .arg(link),
                               QMessageBox::Ok, label->window());
            // The link is inserted unchanged, so plain text keeps any markup characters in it
            // visible as typed.
            notice.setTextFormat(Qt::PlainText);
            notice.setTextInteractionFlags(Qt::TextSelectableByMouse);
            notice.exec();
        });
    }
}
