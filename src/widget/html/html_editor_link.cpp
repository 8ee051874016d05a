/*
 * Runs the link dialog and turns what was typed into a usable address. getLink fills the field and
 * blocks until the window closes; each attempt to close passes through done, which checks the
 * completed address and may keep the window open. The same completion then supplies the result, so
 * the address returned is the one that was checked.
 */
#include "widget/html/html_editor_link.h"

#include "ui_html_editor_link.h"

#include "widget/forms/dpi_scale.h"
#include "widget/helpers/link_policy_p.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

THtmlEditorLink::THtmlEditorLink(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::HtmlEditorLink>())
{
    ui->setupUi(this);
    retranslateUi();
    setWindowTitle(QStringLiteral(" "));
    setMinimumWidth(int(400 * dpiScaleForWidget(this)));
}

THtmlEditorLink::~THtmlEditorLink() = default;

QString THtmlEditorLink::completedAddress() const
{
    static const QRegularExpression schemePattern(QStringLiteral("^[A-Za-z][A-Za-z0-9+\\-.]*:"));
    QString address = ui->link->text().trimmed();
    // The scheme test comes first, so an address that already starts with "mailto:" is not
    // prefixed again.
    if (address.isEmpty() || schemePattern.match(address).hasMatch())
        return address;
    if (address.contains(QLatin1Char('@')))
        return QStringLiteral("mailto:") + address;
    if (address.startsWith(QLatin1String("//")))
        return QStringLiteral("http:") + address;
    return QStringLiteral("http://") + address;
}

void THtmlEditorLink::done(int result)
{
    // A link that could start a script, open a local file or hand itself to another
    // program is not taken: the user corrects or clears it.
    const QString address = completedAddress();
    if (!address.isEmpty() && !isAllowedLink(QUrl(address, QUrl::StrictMode))) {
        warning(QCoreApplication::translate("HtmlEditorLink",
                                            "The address \"%1\" cannot be used for a link. Links may only lead "
                                            "to web pages (http, https) or mail addresses (mailto).")
                    .arg(address));
        // Returning without calling the base class keeps the dialog open. A blank field skips the
        // check, so a link can always be removed.
        return;
    }
    TKoldarForm::done(result);
}

QString THtmlEditorLink::getLink(const QString &initialAddress, QWidget *parent)
{
    // The nested event loop may destroy the parent and the dialog with it; the guarded pointer
    // then becomes null and the result is empty.
    QPointer<THtmlEditorLink> dialog = new THtmlEditorLink(parent);
    dialog->ui->link->setText(initialAddress);
    // Closing the window is the only way out; the field decides, not the result code.
    dialog->exec();
    if (!dialog)
        return QString();
    // Deletion waits for the event loop, so the field can still be read on the next line.
    dialog->deleteLater();
    return dialog->completedAddress();
}

void THtmlEditorLink::retranslateUi()
{
    ui->retranslateUi(this);
}
