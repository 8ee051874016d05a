#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtTest/QTest>

// A throwaway Firebird database for one test: created through fbclient in a temporary
// folder, or in a given folder (embedded engine), or on the loopback server that tools/test
// starts, and dropped again when the object ends.
class TTestDatabase
{
public:
    enum Mode { Embedded, Server };

    explicit TTestDatabase(Mode mode = Embedded, const QString &baseName = QString(),
                           const QString &folder = QString());
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase &) = delete;
    TTestDatabase &operator=(const TTestDatabase &) = delete;

    QString attachString() const;
    QString errorText() const { return mError; }
    bool execute(const QString &sql, QString *error = nullptr);
    QString filePath() const { return mFilePath; }
    QString hostName() const;
    bool isValid() const { return mValid; }
    Mode mode() const { return mMode; }
    QString password() const;
    int port() const;
    QVariant selectValue(const QString &sql, QString *error = nullptr);
    QString userName() const { return QStringLiteral("SYSDBA"); }

    static bool serverAvailable();
    static QString serverUnavailableReason();
    static QString temporaryRoot();

private:
    Mode mMode;
    QString mFilePath;
    QString mError;
    bool mValid = false;
};

// Skips the test outside CI, and fails it in CI, when the loopback server is not running.
#define KD_REQUIRE_FB_SERVER()                                                          \
    do {                                                                               \
        if (!TTestDatabase::serverAvailable()) {                                       \
            if (qEnvironmentVariableIsSet("CI"))                                       \
                QFAIL(qPrintable(TTestDatabase::serverUnavailableReason()));           \
            QSKIP(qPrintable(TTestDatabase::serverUnavailableReason()));               \
        }                                                                              \
    } while (false)
