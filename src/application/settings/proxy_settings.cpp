/*
 * Moves the proxy record between memory, the INI file and the keyring. Both public readers lead to
 * one private read, which accepts a null file and then yields the values of missing keys. Host,
 * port, type and mode are stored readably and the user name scrambled, while the password passes
 * through TRememberedPasswords. Modes and types are stored as texts, and reading turns them back
 * into numbers.
 */
#include "application/settings/proxy_settings.h"

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/settings/remembered_passwords.h"
#include "core/text/scramble.h"

#include <QtCore/QSettings>

namespace {

const QString proxyModeKey = QStringLiteral("database/proxy");
const QString proxyHostKey = QStringLiteral("database/proxyHost");
const QString proxyPortKey = QStringLiteral("database/proxyPort");
const QString proxyTypeKey = QStringLiteral("database/proxyType");
const QString proxyUseAuthKey = QStringLiteral("database/proxyUseAuth");
const QString proxyUserNameKey = QStringLiteral("database/proxyUsername");
const QString proxyPasswordKey = QStringLiteral("database/proxyPassword");
const QString proxyEnabledKey = QStringLiteral("database/proxyEnabled");

// The position of a text is its number in the Mode or Type enumeration, so both lists must keep
// the order of the enumerations.
const QStringList modeTexts = {QStringLiteral("NONE"), QStringLiteral("SYSTEM"), QStringLiteral("MANUAL")};
const QStringList typeTexts = {QStringLiteral("HTTP"), QStringLiteral("SOCKS5")};

// The number whose text matches in any letter case, or the fallback.
int numberOfText(const QStringList &texts, const QString &text, int fallback)
{
    // With the mode texts, "manual" gives 2, while an unknown or empty text gives the fallback.
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return fallback;
}

} // namespace

QString TProxySettings::modeText(int mode)
{
    return modeTexts.value(mode);
}

// A null file reads as a file without any of the keys.
void TProxySettings::read(QSettings *settings)
{
    auto value = [settings](const QString &name) { return settings ? settings->value(name) : QVariant(); };
    const QByteArray &key = TProgramBuildSettings::builtIn().proxyKey;
    mHost = value(proxyHostKey).toString();
    mPort = quint16(value(proxyPortKey).toUInt());
    mUseAuth = value(proxyUseAuthKey).toBool();
    mUserName = unscrambleHexText(value(proxyUserNameKey).toString(), key);

    const QString scrambledPassword = value(proxyPasswordKey).toString();
    // Text can only come from an open file, so settings is not null in this branch.
    if (!scrambledPassword.isEmpty()) {
        mPassword = unscrambleHexText(scrambledPassword, key);
        TRememberedPasswords::setPassword(proxyPasswordKey, mPassword);
        settings->remove(proxyPasswordKey);
        qCInfo(lcProgramSettings) << "The proxy password is no longer kept in" << settings->fileName();
    } else {
        mPassword = TRememberedPasswords::password(proxyPasswordKey);
    }

    mType = numberOfText(typeTexts, value(proxyTypeKey).toString(), TypeHttp);
    // A missing key and an unknown text both mean the system's proxies.
    mMode = settings && settings->contains(proxyModeKey)
        ? numberOfText(modeTexts, value(proxyModeKey).toString(), ModeSystem)
        : ModeSystem;
}

void TProxySettings::readAbsent()
{
    read(nullptr);
}

void TProxySettings::readIni(QSettings &settings)
{
    read(&settings);
}

QString TProxySettings::typeText(int type)
{
    return typeTexts.value(type);
}

void TProxySettings::writeIni(QSettings &settings) const
{
    const QByteArray &key = TProgramBuildSettings::builtIn().proxyKey;
    settings.setValue(proxyHostKey, mHost);
    settings.setValue(proxyPortKey, uint(mPort));
    settings.setValue(proxyUseAuthKey, mUseAuth);
    settings.setValue(proxyUserNameKey, scrambleToHexText(mUserName, key));
    TRememberedPasswords::setPassword(proxyPasswordKey, mPassword);
    // A password left here would replace the one in the keyring at the next read.
    settings.remove(proxyPasswordKey);
    settings.setValue(proxyTypeKey, typeText(mType));
    settings.setValue(proxyModeKey, modeText(mMode));
    // Nothing here reads this entry; the mode alone tells whether a proxy is used.
    settings.remove(proxyEnabledKey);
}
