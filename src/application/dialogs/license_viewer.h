#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QString>
#include <QtNetwork/QNetworkAccessManager>

#include <memory>

class QNetworkReply;

namespace Ui {
class LicenseViewer;
}

// Shows the terms of use or the privacy policy and asks the user to accept them. The
// current page is fetched from the support folder in the user's language; when that fails
// in any way the copy built into the program is shown. The only way out is the button:
// closing without accepting, once confirmed, ends the program.
class TLicenseViewer : public TKoldarForm
{
    Q_OBJECT

public:
    enum DocumentType { Agreement = 0, PrivacyPolicy = 1 };

    // Runs the viewer modally; true when the user accepted.
    static bool execAgreement(int documentType, QWidget *parent);

    TLicenseViewer(int documentType, QWidget *parent);
    ~TLicenseViewer() override;

    // The address the page is fetched from; empty for an unknown document type.
    static QString pageAddress(int documentType, const QString &languageCode);
    // The built-in page shown when the fetch fails; empty for an unknown document type.
    static QString fallbackPage(int documentType, bool german);

protected:
    void retranslateUi() override;
    // A close of the window goes the button's way: it accepts nothing unticked.
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_acceptance_clicked();
    void on_btnClose_clicked();
    void network_finished(QNetworkReply *reply);

private:
    void applyHeading();
    void showPage(const QByteArray &page);

    int mDocumentType;
    std::unique_ptr<Ui::LicenseViewer> ui;
    QNetworkAccessManager mNetwork;
    QString mFallbackPage;
};
