/*
 * Shows one legal document in a dialog and reports whether the user ticked the box and confirmed
 * with the button. The constructor works out the web address and the built-in page, then either
 * starts a download or shows the built-in page at once. A finished download ends in showPage(),
 * which falls back to the built-in page when it is handed no bytes. The button and a close of the
 * visible window share on_btnClose_clicked(), which accepts a ticked box and otherwise asks before
 * rejecting.
 */
#include "application/dialogs/license_viewer.h"

#include "ui_license_viewer.h"

#include "application/i18n/i18n_system.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/updates/content_update.h"
#include "core/file/file_helpers.h"
#include "core/program_version.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

QString trViewer(const char *text)
{
    return QCoreApplication::translate("LicenseViewer", text);
}

} // namespace

bool TLicenseViewer::execAgreement(int documentType, QWidget *parent)
{
    // exec() runs its own event loop, in which the parent may be destroyed and take the viewer
    // with it. The QPointer then turns null, so the viewer is touched afterwards only while it
    // still exists.
    QPointer<TLicenseViewer> viewer = new TLicenseViewer(documentType, parent);
    const bool accepted = viewer->exec() == QDialog::Accepted;
    if (viewer)
        viewer->deleteLater();
    return accepted;
}

TLicenseViewer::TLicenseViewer(int documentType, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , mDocumentType(documentType)
    , ui(std::make_unique<Ui::LicenseViewer>())
{
    ui->setupUi(this);
    ui->acceptance->setChecked(false);
    ui->acceptance->setEnabled(true);
    ui->acceptance->setFocus();
    ui->btnClose->setEnabled(true);
    // The box and the button are usable at once: no hint says they wait for the reading.
    ui->label->hide();
    applyHeading();

    const QString address = pageAddress(mDocumentType, Ti18nSystem::instance()->languageCode());
    // Must be set before showPage() can run, since that reads it; the early return below already
    // relies on it.
    mFallbackPage = fallbackPage(mDocumentType, TProgramSettings::instance()->isGermanLanguage());
    connect(&mNetwork, &QNetworkAccessManager::finished, this, &TLicenseViewer::network_finished);
    // Only the support folder's host, or the service's, is asked for the page, and a
    // redirect may lead only there over https; any other address shows the built-in page.
    const QUrl url(address);
    if (!TContentUpdate::isSupportAddress(url)) {
        showPage(QByteArray());
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, TProgramVersion::instance()->userAgent().toUtf8());
    // Under this policy the reply waits at a redirect until redirectAllowed() is emitted, so the
    // handler below has to answer with that signal or with abort().
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = mNetwork.get(request);
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        // A relative target is completed from the reply's own address. Aborting finishes the reply
        // with an error, so network_finished() then shows the built-in page.
        const QUrl resolved = reply->url().resolved(target);
        if (resolved.scheme() == QLatin1String("https") && TContentUpdate::isSupportAddress(resolved))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
}

TLicenseViewer::~TLicenseViewer() = default;

QString TLicenseViewer::pageAddress(int documentType, const QString &languageCode)
{
    // The folder is joined without a separator, so it has to end in a slash itself: Agreement with
    // de_DE appends "licence_de_DE.html".
    const QString folder = TProgramBuildSettings::current().supportDownloadBaseUrl;
    switch (documentType) {
    case Agreement:
        return folder + QStringLiteral("licence_%1.html").arg(languageCode);
    case PrivacyPolicy:
        return folder + QStringLiteral("privacy_%1.html").arg(languageCode);
    default:
        return QString();
    }
}

QString TLicenseViewer::fallbackPage(int documentType, bool german)
{
    switch (documentType) {
    case Agreement:
        return german ? QStringLiteral(":/setup/german_licence.html") : QStringLiteral(":/setup/english_licence.html");
    case PrivacyPolicy:
        // The privacy page is the English one for either value of german.
        return QStringLiteral(":/setup/english_privacy.html");
    default:
        return QString();
    }
}

void TLicenseViewer::applyHeading()
{
    if (mDocumentType == Agreement)
        ui->heading->setText(trViewer("License agreement"));
    else if (mDocumentType == PrivacyPolicy)
        ui->heading->setText(trViewer("Privacy policy"));
}

void TLicenseViewer::network_finished(QNetworkReply *reply)
{
    // Without an HTTP answer the attribute is empty and status becomes 0. A status such as 204
    // counts as no page although it reports no error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    showPage(reply->error() == QNetworkReply::NoError && status == 200 ? reply->readAll() : QByteArray());
    // The manager is still signalling for this reply, so its deletion waits for the event loop.
    reply->deleteLater();
}

// An empty page (no page fetched) shows the built-in one.
void TLicenseViewer::showPage(const QByteArray &page)
{
    // With neither a page nor a fallback, as for an unknown document type, the view is left empty.
    const QByteArray shown = !page.isEmpty() || mFallbackPage.isEmpty() ? page : readFileBytes(mFallbackPage);
    ui->textView->setHtml(QString::fromUtf8(shown));
}

void TLicenseViewer::on_acceptance_clicked()
{
    ui->btnClose->setText(ui->acceptance->isChecked() ? trViewer("I accept") : trViewer("Close"));
}

void TLicenseViewer::on_btnClose_clicked()
{
    if (ui->acceptance->isChecked()) {
        accept();
        return;
    }
    if (!askYesNo(trViewer("You have not accepted the agreement and you will NOT be able to use the software without "
                           "accepting the agreement.\n\nAre you sure you wish to close?"),
                  QMessageBox::No))
        return;
    error(trViewer("You have not accepted the agreement."), true);
    reject();
}

void TLicenseViewer::closeEvent(QCloseEvent *event)
{
    // Closed by the window (a window manager's close or Alt+F4) while shown: the same as the
    // button, so that leaving unticked asks and ends the program, never as an acceptance
    // nor silently.
    if (!isVisible() || result() != 0) {
        // QDialog::Rejected is 0, so the result alone cannot tell a rejected dialog from an
        // undecided one; the visibility check covers that case.
        TKoldarForm::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the window open; accept() or reject() in the button's slot closes
    // it if the user decides to leave.
    event->ignore();
    on_btnClose_clicked();
}

void TLicenseViewer::retranslateUi()
{
    ui->retranslateUi(this);
    applyHeading();
    // The form's retranslation resets the button's text, so the caption is chosen again from the
    // state of the box.
    on_acceptance_clicked();
}
