/*
 * Sets a label's text with outside resources blanked and sends its links to openAllowedLink; a
 * second routeLabelLinks call would open each link twice.
 */
#include "widget/helpers/safe_label_text.h"

#include "widget/helpers/link_policy_p.h"

#include <QtCore/QUrl>
#include <QtWidgets/QLabel>

void setSafeLabelText(QLabel *label, const QString &html)
{
    label->setText(withoutLocalResources(html));
}

void routeLabelLinks(QLabel *label)
{
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) {
        openAllowedLink(QUrl(link, QUrl::StrictMode));
    });
}
