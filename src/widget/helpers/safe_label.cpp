/*
 * Label links go through openAllowedLink. The label's own opening must be off, because with it on
 * QLabel opens links itself instead of emitting linkActivated.
 */
#include "widget/helpers/safe_label.h"

#include "widget/helpers/link_policy_p.h"

#include <QtCore/QUrl>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>

void openLabelLinksSafely(QLabel *label)
{
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { openAllowedLink(QUrl(link, QUrl::StrictMode)); });
}

QString safeLabelText(const QString &text)
{
    return Qt::mightBeRichText(text) ? withoutLocalResources(text) : text;
}
