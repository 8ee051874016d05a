/*
 * Checks the proxy settings page and the dialog around it. The page takes a TProxySettings record
 * through showSettings(), enables its groups by mode, validates what was entered and gives a
 * record back through scrapeSettings(). The dialog tests go further: Connect must validate, then
 * update the program settings and the ini file only if something changed, while Cancel must leave
 * both alone. Before each test, init() installs fresh settings and an in-memory password store and
 * removes the ini file, so the mere existence of that file shows whether a test wrote it.
 */
#include "application/settings/program_settings.h"
#include "application/settings/proxy_settings.h"
#include "application/settings/remembered_passwords.h"
#include "forms/admin/frm_proxy_settings.h"
#include "forms/admin/settings_network_proxy.h"
#include "memory_secret_store.h"
#include "message_box_catcher.h"
#include "widget/message/message_routines.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

// Lets QTest::addColumn() and QFETCH carry whole records in a QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TProxySettings)

namespace {

// Overrides nothing and only takes over the constructors, so warnings go the base class's way and
// show up as message boxes for TMessageBoxCatcher.
struct TRoutines : IMessageRoutines
{
    using IMessageRoutines::IMessageRoutines;
};

// The warning puts the missing name into the test log before a caller makes use of the null
// result.
template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

// Builds a record in one expression for the data rows. Mode 0 is no proxy, 1 the system's and 2
// manual, while type is the index in the page's combo box. The port is narrowed to 16 bits: 65535
// is the largest that survives, and 65536 would become 0.
TProxySettings record(int mode, const QString &host, int port, int type, bool useAuth, const QString &user,
                      const QString &password)
{
    TProxySettings proxy;
    proxy.mMode = mode;
    proxy.mHost = host;
    proxy.mPort = quint16(port);
    proxy.mType = type;
    proxy.mUseAuth = useAuth;
    proxy.mUserName = user;
    proxy.mPassword = password;
    return proxy;
}

// The catcher reports a box as its title, a colon and its text. This constant must stay above the
// four that use it, because they are initialised in the order written.
const QString title = QStringLiteral("Proxy Settings: ");
const QString hostWarning = title + QStringLiteral("You must enter the host name or address of the proxy server.");
const QString portWarning = title + QStringLiteral("The port number for the proxy server is invalid.");
const QString userWarning = title + QStringLiteral("You must enter your username for the proxy server.");
const QString passwordWarning = title + QStringLiteral("The passwords for the proxy server do not match.");

} // namespace

class TstSettingsNetworkProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void freshPage();
    void shownRecordSetsEnabling_data();
    void shownRecordSetsEnabling();
    void clickedModeSetsEnabling();
    void validation_data();
    void validation();
    void collectedRecordIsTrimmed();
    void dialogConnect_data();
    void dialogConnect();
    void dialogCancelWritesNothing();

private:
    // Lives as long as the test object and removes its directory at the end.
    QTemporaryDir mData;
    // Backs the password store that init() installs in place of the desktop's keyring.
    QHash<QString, QString> mKeyring;
};

void TstSettingsNetworkProxy::initTestCase()
{
    QVERIFY(mData.isValid());
    // On Linux QStandardPaths takes the data directory from this variable, which keeps the user's
    // own data out of the tests. It has to be set before a path is asked for.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mData.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("ProxyTest"));
}

void TstSettingsNetworkProxy::init()
{
    mKeyring.clear();
    TRememberedPasswords::setStore(std::make_unique<TMemorySecretStore>(mKeyring));
    TProgramSettings::setInstance(TProgramSettings());
    // A file left by an earlier row would make the rows that expect no writing fail. Removing a
    // file that does not exist does no harm.
    QFile::remove(TProgramSettings::userIniFile());
}

// The state before any record is shown: system mode, so the host details are disabled, with
// authentication available but switched off.
void TstSettingsNetworkProxy::freshPage()
{
    TSettingsNetworkProxy page;
    QVERIFY(child<QRadioButton>(&page, "proxyModeSystem")->isChecked());
    QVERIFY(!child<QGroupBox>(&page, "proxyHostGroup")->isEnabled());
    auto *authentication = child<QGroupBox>(&page, "proxyUseAuthentication");
    QVERIFY(authentication->isEnabled());
    QVERIFY(authentication->isCheckable());
    QVERIFY(!authentication->isChecked());
    QCOMPARE(child<QComboBox>(&page, "proxyType")->count(), 2);
}

// The host group is enabled in manual mode only, the authentication group in every mode but "no
// proxy". Port 0 lies below the spin box's range and appears as 1.
void TstSettingsNetworkProxy::shownRecordSetsEnabling_data()
{
    QTest::addColumn<TProxySettings>("proxy");
    QTest::addColumn<QString>("checkedMode");
    QTest::addColumn<bool>("hostEnabled");
    QTest::addColumn<bool>("authenticationEnabled");
    QTest::addColumn<int>("shownPort");

    QTest::newRow("no proxy") << record(0, "proxy.school", 3128, 1, true, "pupil", "secret") << "proxyModeNone"
                              << false << false << 3128;
    QTest::newRow("system") << record(1, "", 8080, 0, false, "", "") << "proxyModeSystem" << false << true << 8080;
    QTest::newRow("manual") << record(2, "10.0.0.1", 65535, 1, true, "pupil", "secret") << "proxyModeManual" << true
                            << true << 65535;
    QTest::newRow("port 0 is clamped") << record(2, "10.0.0.1", 0, 0, false, "", "") << "proxyModeManual" << true
                                       << true << 1;
}

void TstSettingsNetworkProxy::shownRecordSetsEnabling()
{
    QFETCH(TProxySettings, proxy);
    QFETCH(QString, checkedMode);
    QFETCH(bool, hostEnabled);
    QFETCH(bool, authenticationEnabled);
    QFETCH(int, shownPort);

    TSettingsNetworkProxy page;
    page.showSettings(proxy);
    QVERIFY(page.findChild<QRadioButton *>(checkedMode)->isChecked());
    QCOMPARE(child<QGroupBox>(&page, "proxyHostGroup")->isEnabled(), hostEnabled);
    auto *authentication = child<QGroupBox>(&page, "proxyUseAuthentication");
    QCOMPARE(authentication->isEnabled(), authenticationEnabled);
    // A disabled group keeps what it holds.
    QCOMPARE(authentication->isChecked(), proxy.mUseAuth);
    QCOMPARE(child<QLineEdit>(&page, "proxyHost")->text(), proxy.mHost);
    QCOMPARE(child<QSpinBox>(&page, "proxyPort")->value(), shownPort);
    QCOMPARE(child<QComboBox>(&page, "proxyType")->currentIndex(), proxy.mType);
    QCOMPARE(child<QLineEdit>(&page, "proxyUsername")->text(), proxy.mUserName);
    QCOMPARE(child<QLineEdit>(&page, "proxyPassword")->text(), proxy.mPassword);
    // The password fills both fields, so a record shown and left untouched passes the comparison
    // of the two.
    QCOMPARE(child<QLineEdit>(&page, "proxyPassword2")->text(), proxy.mPassword);
}

void TstSettingsNetworkProxy::clickedModeSetsEnabling()
{
    TSettingsNetworkProxy page;
    page.show();
    auto *hostGroup = child<QGroupBox>(&page, "proxyHostGroup");
    auto *authentication = child<QGroupBox>(&page, "proxyUseAuthentication");
    // Switched on first, so that the steps below can show the tick surviving while its group is
    // disabled.
    authentication->setChecked(true);
    child<QRadioButton>(&page, "proxyModeManual")->click();
    QVERIFY(hostGroup->isEnabled());
    QVERIFY(authentication->isEnabled());
    child<QRadioButton>(&page, "proxyModeNone")->click();
    QVERIFY(!hostGroup->isEnabled());
    QVERIFY(!authentication->isEnabled());
    QVERIFY(authentication->isChecked());
    child<QRadioButton>(&page, "proxyModeSystem")->click();
    QVERIFY(!hostGroup->isEnabled());
    QVERIFY(authentication->isEnabled());
}

// An empty warning means that the page must be accepted, and an empty focus that the focus is not
// checked. The port text and the repeated password are columns of their own because a record
// cannot hold an emptied port or two different passwords.
void TstSettingsNetworkProxy::validation_data()
{
    QTest::addColumn<TProxySettings>("proxy");
    QTest::addColumn<QString>("portText");
    QTest::addColumn<QString>("repeatedPassword");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");

    // Only manual mode asks for a host.
    QTest::newRow("system without a host") << record(1, "", 8080, 0, false, "", "") << "8080" << "" << "" << "";
    QTest::newRow("manual, complete") << record(2, "proxy", 3128, 0, true, "pupil", "pw") << "3128" << "pw" << ""
                                      << "";
    QTest::newRow("manual without a host") << record(2, "", 3128, 0, false, "", "") << "3128" << "" << hostWarning
                                           << "proxyHost";
    QTest::newRow("manual with a blank host") << record(2, "   ", 3128, 0, false, "", "") << "3128" << ""
                                              << hostWarning << "proxyHost";
    QTest::newRow("manual with the port emptied") << record(2, "proxy", 3128, 0, false, "", "") << "" << ""
                                                  << portWarning << "proxyPort";
    QTest::newRow("system, authentication without a name")
        << record(1, "", 8080, 0, true, "  ", "pw") << "8080" << "pw" << userWarning << "proxyUsername";
    // The name field is disabled with its group and cannot take the focus.
    QTest::newRow("no proxy, authentication still checked")
        << record(0, "", 8080, 0, true, "", "") << "8080" << "" << userWarning << "";
    // The comparison respects letter case.
    QTest::newRow("passwords differ") << record(1, "", 8080, 0, true, "pupil", "pw") << "8080" << "pW" << passwordWarning
                                      << "proxyPassword2";
    // Both sides are trimmed before they are compared: " pw" and "pw " each become "pw".
    QTest::newRow("passwords differ only by blanks")
        << record(1, "", 8080, 0, true, "pupil", " pw") << "8080" << "pw " << "" << "";
    // With authentication off, neither the name nor the passwords are examined.
    QTest::newRow("authentication off, passwords differ")
        << record(1, "", 8080, 0, false, "", "pw") << "8080" << "other" << "" << "";
}

void TstSettingsNetworkProxy::validation()
{
    QFETCH(TProxySettings, proxy);
    QFETCH(QString, portText);
    QFETCH(QString, repeatedPassword);
    QFETCH(QString, warning);
    QFETCH(QString, focus);

    TSettingsNetworkProxy page;
    page.showSettings(proxy);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *port = child<QSpinBox>(&page, "proxyPort");
    // The text goes into the spin box's inner line edit, because setValue() could not leave the
    // field empty. It comes after showSettings(), which would overwrite it, and so does the
    // repeated password.
    port->findChild<QLineEdit *>()->setText(portText);
    child<QLineEdit>(&page, "proxyPassword2")->setText(repeatedPassword);

    TMessageBoxCatcher boxes;
    const bool valid = page.validateSettings(TRoutines(&page));
    QCOMPARE(valid, warning.isEmpty());
    // The whole list is compared, so a page that fails must show one box and a valid page none.
    QCOMPARE(boxes.seen, warning.isEmpty() ? QStringList() : QStringList{warning});
    if (!focus.isEmpty())
        QCOMPARE(page.focusWidget() ? page.focusWidget()->objectName() : QString(), focus);
}

void TstSettingsNetworkProxy::collectedRecordIsTrimmed()
{
    TSettingsNetworkProxy page;
    page.showSettings(record(2, " proxy.school ", 3128, 1, true, " pupil ", " secret "));
    // Collecting does not validate: the differing repeat is ignored and the first password field
    // counts.
    child<QLineEdit>(&page, "proxyPassword2")->setText(QStringLiteral("not stored"));
    child<QRadioButton>(&page, "proxyModeNone")->click();

    TProxySettings collected;
    page.scrapeSettings(collected);
    // The manual details stay in the record for a later switch back.
    QCOMPARE(collected, record(0, "proxy.school", 3128, 1, true, "pupil", "secret"));
}

// "accepted" says that the dialog closes, "written" that the ini file appears. They part in the
// first row, where an unchanged record closes the dialog without writing.
void TstSettingsNetworkProxy::dialogConnect_data()
{
    QTest::addColumn<TProxySettings>("entered");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("warnings");

    const TProxySettings stored = record(2, "proxy.school", 3128, 0, true, "pupil", "secret");
    QTest::newRow("unchanged") << stored << true << false << QStringList();
    QTest::newRow("another host") << record(2, "proxy2.school", 3128, 0, true, "pupil", "secret") << true << true
                                  << QStringList();
    // The password alone differs here. That must count as a change even though the file never
    // holds it.
    QTest::newRow("another password") << record(2, "proxy.school", 3128, 0, true, "pupil", "changed") << true
                                      << true << QStringList();
    QTest::newRow("system proxy") << record(1, "proxy.school", 3128, 0, true, "pupil", "secret") << true << true
                                  << QStringList();
    QTest::newRow("manual without a host") << record(2, "", 3128, 0, true, "pupil", "secret") << false << false
                                           << QStringList{hostWarning};
}

void TstSettingsNetworkProxy::dialogConnect()
{
    QFETCH(TProxySettings, entered);
    QFETCH(bool, accepted);
    QFETCH(bool, written);
    QFETCH(QStringList, warnings);

    TProgramSettings *settings = TProgramSettings::instance();
    // Must equal the record of the same name in dialogConnect_data(), or the "unchanged" row would
    // no longer be unchanged.
    const TProxySettings stored = record(2, "proxy.school", 3128, 0, true, "pupil", "secret");
    // Set before the dialog is created, which fills its page from the program settings. The
    // comparison further down confirms this.
    settings->mProxy = stored;

    TfrmProxySettings dialog(nullptr);
    dialog.show();
    auto *page = child<TSettingsNetworkProxy>(&dialog, "proxyGroup");
    TProxySettings shown;
    page->scrapeSettings(shown);
    QCOMPARE(shown, stored);
    page->showSettings(entered);

    // In place before the click, because the warning would otherwise hold up the test inside a
    // modal box.
    TMessageBoxCatcher boxes;
    child<QPushButton>(&dialog, "btnConnect")->click();
    QCOMPARE(boxes.seen, warnings);
    QCOMPARE(dialog.isVisible(), !accepted);
    // A refused dialog stays open and has not finished, so its result is still the initial 0.
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : 0);
    QCOMPARE(QFile::exists(TProgramSettings::userIniFile()), written);
    QCOMPARE(settings->mProxy, written ? entered : stored);
    if (!written)
        return;
    // What was written reads back; the password is the keyring's, never the file's.
    QSettings file(TProgramSettings::userIniFile(), QSettings::IniFormat);
    // Equality includes the password, so the read must bring it back from the store as well as the
    // rest from the file.
    TProxySettings readBack;
    readBack.readIni(file);
    QCOMPARE(readBack, entered);
    QFile raw(TProgramSettings::userIniFile());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // The raw bytes are searched, so the password would be found under any key. The ones used here
    // are plain ASCII, which the ini format does not escape.
    QVERIFY(!raw.readAll().contains(entered.mPassword.toUtf8()));
}

void TstSettingsNetworkProxy::dialogCancelWritesNothing()
{
    TProgramSettings *settings = TProgramSettings::instance();
    TfrmProxySettings dialog(nullptr);
    dialog.show();
    // Differs from the defaults in mode, host, port and type, so a Cancel that stored anything
    // would show in the last comparison.
    child<TSettingsNetworkProxy>(&dialog, "proxyGroup")->showSettings(record(0, "other", 1080, 1, false, "", ""));
    child<QPushButton>(&dialog, "btnCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!QFile::exists(TProgramSettings::userIniFile()));
    QCOMPARE(settings->mProxy, TProxySettings());
}

// Creates the QApplication that the widgets need. The moc output is included below because the
// test class is declared in this source file and not in a header.
QTEST_MAIN(TstSettingsNetworkProxy)
#include "tst_settings_network_proxy.moc"
