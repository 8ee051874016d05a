/*
 * Fills the page from the program-wide proxy settings when it opens; Connect copies it back only
 * if it passes validation and differs from what is held.
 */
#include "forms/admin/frm_proxy_settings.h"

#include "ui_frm_proxy_settings.h"

#include "application/settings/program_settings.h"
#include "application/settings/proxy_settings.h"

TfrmProxySettings::TfrmProxySettings(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::frmProxySettings>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->proxyGroup->showSettings(TProgramSettings::instance()->mProxy);
}

TfrmProxySettings::~TfrmProxySettings() = default;

void TfrmProxySettings::on_btnCancel_clicked()
{
    reject();
}

void TfrmProxySettings::on_btnConnect_clicked()
{
    if (!ui->proxyGroup->validateSettings(*this))
        return;
    TProxySettings proxy;
    ui->proxyGroup->scrapeSettings(proxy);
    TProgramSettings *settings = TProgramSettings::instance();
    // An unchanged record skips the INI write but still accepts, so the connection can be retried
    // as it stands.
    if (!(proxy == settings->mProxy)) {
        settings->mProxy = proxy;
        settings->writeIniUser(false);
    }
    accept();
}

void TfrmProxySettings::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated call can set the form's own title again, so the blank one is put back.
    setWindowTitle(QStringLiteral(" "));
}
