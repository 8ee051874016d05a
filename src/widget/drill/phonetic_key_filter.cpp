/*
 * Judges a key press by the text it would enter, not by its key code: one printable non-blank
 * character is enough to stop the whole event.
 */
#include "widget/drill/phonetic_key_filter.h"

#include <QtGui/QKeyEvent>

TPhoneticKeyFilter::TPhoneticKeyFilter(QObject *parent)
    : QObject(parent)
{
}

bool TPhoneticKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        for (const QChar c : text) {
            if (c.isPrint() && !c.isSpace())
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
