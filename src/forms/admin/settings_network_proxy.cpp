/*
 * Moves one proxy record into the page, checks the entries and moves them back. The host calls
 * showSettings(), lets the user edit, and calls scrapeSettings() once validateSettings() has
 * returned true, because scraping checks nothing itself. The mode buttons carry the record's own
 * mode numbers as ids, and applyMode() turns the chosen mode into which groups can be edited.
 */
#include "forms/admin/settings_network_proxy.h"

#include "ui_settings_network_proxy.h"

#include "application/settings/proxy_settings.h"
#include "widget/message/message_routines.h"

#include <QtCore/QCoreApplication>

namespace {

// Looks texts up under the form's translation context instead of this class's own, which tr()
// would use.
QString trProxy(const char *text)
{
    return QCoreApplication::translate("proxySettings", text);
}

} // namespace

TSettingsNetworkProxy::TSettingsNetworkProxy(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::proxySettings>())
{
    ui->setupUi(this);
    // With these ids checkedId() can be stored as the mode directly, and button() finds the radio
    // button for a stored mode.
    ui->proxyMode->setId(ui->proxyModeNone, TProxySettings::ModeNone);
    ui->proxyMode->setId(ui->proxyModeSystem, TProxySettings::ModeSystem);
    ui->proxyMode->setId(ui->proxyModeManual, TProxySettings::ModeManual);
    ui->proxyModeSystem->setChecked(true);
    // Checking a button from code does not emit idClicked, so the state for the system mode is set
    // by hand.
    ui->proxyHostGroup->setEnabled(false);
    ui->proxyUseAuthentication->setChecked(false);
}

TSettingsNetworkProxy::~TSettingsNetworkProxy() = default;

void TSettingsNetworkProxy::on_proxyMode_idClicked(int id)
{
    applyMode(id);
}

// Disabling a group keeps its check and its entries for a later mode.
void TSettingsNetworkProxy::applyMode(int mode)
{
    ui->proxyHostGroup->setEnabled(mode == TProxySettings::ModeManual);
    ui->proxyUseAuthentication->setEnabled(mode == TProxySettings::ModeSystem || mode == TProxySettings::ModeManual);
}

void TSettingsNetworkProxy::showSettings(const TProxySettings &settings)
{
    ui->proxyHost->setText(settings.mHost);
    ui->proxyPort->setValue(settings.mPort);
    if (QAbstractButton *mode = ui->proxyMode->button(settings.mMode))
        mode->setChecked(true);
    ui->proxyType->setCurrentIndex(settings.mType);
    ui->proxyUseAuthentication->setChecked(settings.mUseAuth);
    ui->proxyUsername->setText(settings.mUserName);
    ui->proxyPassword->setText(settings.mPassword);
    // The repeat field gets the same password, so a record shown and left unedited passes the
    // comparison in validateSettings().
    ui->proxyPassword2->setText(settings.mPassword);
    applyMode(settings.mMode);
}

// Returns false in every case, so that a failed check can warn, set the focus and leave in one
// statement.
bool TSettingsNetworkProxy::refuse(const IMessageRoutines &messages, QWidget *field, const QString &text)
{
    messages.warningTitled(trProxy("Proxy Settings"), text);
    field->setFocus();
    return false;
}

bool TSettingsNetworkProxy::validateSettings(const IMessageRoutines &messages)
{
    if (ui->proxyModeManual->isChecked()) {
        if (ui->proxyHost->text().trimmed().isEmpty())
            return refuse(messages, ui->proxyHost, trProxy("You must enter the host name or address of the proxy server."));
        bool isNumber = false;
        const int port = ui->proxyPort->text().trimmed().toInt(&isNumber, 10);
        // Blank text fails the conversion, and 0 and 65536 are both refused; what passes fits the
        // quint16 of the record.
        if (!isNumber || port < 1 || port > 65535)
            return refuse(messages, ui->proxyPort, trProxy("The port number for the proxy server is invalid."));
    }
    // The credentials are checked whatever the mode: a disabled group keeps its check.
    if (ui->proxyUseAuthentication->isChecked()) {
        if (ui->proxyUsername->text().trimmed().isEmpty())
            return refuse(messages, ui->proxyUsername, trProxy("You must enter your username for the proxy server."));
        // Compared trimmed because scrapeSettings() stores the password trimmed: "abc" and "abc "
        // count as equal and both end up as "abc".
        if (ui->proxyPassword2->text().trimmed() != ui->proxyPassword->text().trimmed())
            return refuse(messages, ui->proxyPassword2, trProxy("The passwords for the proxy server do not match."));
    }
    return true;
}

// Every field is collected in every mode, so the manual details outlive a switch to no proxy.
void TSettingsNetworkProxy::scrapeSettings(TProxySettings &settings) const
{
    settings.mHost = ui->proxyHost->text().trimmed();
    settings.mPort = quint16(ui->proxyPort->value());
    // A list with nothing selected reports -1, which is stored as type 0.
    settings.mType = qMax(ui->proxyType->currentIndex(), 0);
    settings.mMode = ui->proxyMode->checkedId();
    settings.mUseAuth = ui->proxyUseAuthentication->isChecked();
    settings.mUserName = ui->proxyUsername->text().trimmed();
    settings.mPassword = ui->proxyPassword->text().trimmed();
}
