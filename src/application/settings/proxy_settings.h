#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QSettings;

// How the program reaches the network: no proxy, the system's proxies, or one given by
// hand. Stored in the group "database" of the INI files; the password is kept in the
// keyring, never in the file.
class TProxySettings
{
public:
    enum Mode { ModeNone = 0, ModeSystem = 1, ModeManual = 2 };
    enum Type { TypeHttp = 0, TypeSocks5 = 1 };

    // The stored texts of the modes and types; empty for a number without one.
    static QString modeText(int mode);
    static QString typeText(int type);

    // Reads the record's keys. A password still stored scrambled by an older version is
    // taken, handed to the keyring and erased from the file.
    void readIni(QSettings &settings);
    // What reading a file without any of the keys gives.
    void readAbsent();
    // Writes the record's keys and hands the password to the keyring.
    void writeIni(QSettings &settings) const;

    bool operator==(const TProxySettings &other) const = default;

    int mMode = ModeSystem;
    QString mHost;
    quint16 mPort = 8080;
    int mType = TypeHttp;
    bool mUseAuth = false;
    QString mUserName;
    QString mPassword;

private:
    void read(QSettings *settings);
};
