#include "cloud_peer_demo_school.h"

#include "peer_certificate_authority.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMetaEnum>
#include <QtCore/QRandomGenerator>
#include <QtNetwork/QSslCertificate>

namespace {

const QString AuthorityName = QStringLiteral("demo");

// Long enough not to bother a developer; renewed when little of it is left.
constexpr int CertificateDays = 825;
constexpr int RenewDaysBefore = 14;

QString randomPassword()
{
    // No characters that are easily mistaken for one another.
    static const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 16; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return password;
}

bool certificateUsable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    return !certificates.isEmpty()
        && certificates.first().expiryDate() > QDateTime::currentDateTimeUtc().addDays(RenewDaysBefore);
}

} // namespace

QString TCloudPeerDemoSchool::accountsText(const QString &schoolCode,
                                           const QList<TCloudPeerDatabase::Account> &accounts)
{
    const QMetaEnum levels = QMetaEnum::fromType<TUserAccessLevel>();
    QString text = QStringLiteral("Demo school %1 made. Its accounts' passwords are shown this once and kept "
                                  "nowhere in clear:\n")
                       .arg(schoolCode);
    for (const TCloudPeerDatabase::Account &account : accounts) {
        QString kind = QString::fromLatin1(levels.valueToKey(int(account.accessLevel)));
        if (account.mustChangePassword)
            kind += QStringLiteral(", must change the password at the first sign-in");
        text += QStringLiteral("  login: %1  password: %2  (%3)\n")
                    .arg(account.loginName.leftJustified(9), account.password, kind);
    }
    return text;
}

bool TCloudPeerDemoSchool::addMessages(TCloudPeerDatabase &database,
                                       const QList<TCloudPeerDatabase::Account> &accounts, QString *error)
{
    // The applications of both products.
    static const QList<int> appNums{1, 2};
    const QSqlDatabase connection = database.connection();
    TTaskResult result;
    TSqlTransaction transaction(connection);
    TSqlQuery query(connection);
    const int messageNum = query.nextTableKey(result, QStringLiteral("G_SCHOOL_MESSAGE"));
    if (result.isOk()
        && query.prepare(result, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, "
                                                "MESSAGE_TITLE, MESSAGE_TEXT, MESSAGE_CREATED_UTC, SHOW_POPUP) VALUES "
                                                "(:MESSAGE_NUM, :MESSAGE_NAME, :MESSAGE_TITLE, :MESSAGE_TEXT, "
                                                ":MESSAGE_CREATED_UTC, 1)"))) {
        query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum);
        query.bindString(QStringLiteral(":MESSAGE_NAME"), QStringLiteral("Demo welcome"));
        query.bindString(QStringLiteral(":MESSAGE_TITLE"), QStringLiteral("Welcome to the demo school"));
        query.bindString(QStringLiteral(":MESSAGE_TEXT"),
                         QStringLiteral("Your teacher sends the school's news here. Practise a little every day!"));
        query.bindDateTime(QStringLiteral(":MESSAGE_CREATED_UTC"), QDateTime::currentDateTimeUtc());
        query.exec(result);
    }
    for (const int appNum : appNums) {
        if (result.isOk()
            && query.prepare(result, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES "
                                                    "(:MESSAGE_NUM, :APP_NUM)"))) {
            query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum);
            query.bindInt(QStringLiteral(":APP_NUM"), appNum);
            query.exec(result);
        }
    }
    for (const TCloudPeerDatabase::Account &account : accounts) {
        if (account.accessLevel != TUserAccessLevel::Student || !result.isOk())
            continue;
        if (query.prepare(result, QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) SELECT "
                                                 ":MESSAGE_NUM, USER_NUM FROM G_USER WHERE LOGIN_NAME = :LOGIN_NAME"))) {
            query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum);
            query.bindString(QStringLiteral(":LOGIN_NAME"), account.loginName);
            query.exec(result);
        }
    }
    if (result.isOk())
        transaction.commit(result);
    if (!result.isOk()) {
        *error = result.message();
        return false;
    }
    return true;
}

QList<TCloudPeerDatabase::Account> TCloudPeerDemoSchool::newAccounts()
{
    using Level = TUserAccessLevel;
    return {
        {QStringLiteral("admin"), randomPassword(), Level::Admin, QStringLiteral("Alex"), QStringLiteral("Admin")},
        {QStringLiteral("teacher"), randomPassword(), Level::Teacher, QStringLiteral("Terry"), QStringLiteral("Teacher")},
        {QStringLiteral("student1"), randomPassword(), Level::Student, QStringLiteral("Sam"), QStringLiteral("Student")},
        {QStringLiteral("student2"), randomPassword(), Level::Student, QStringLiteral("Robin"), QStringLiteral("Student"),
         true},
    };
}

bool TCloudPeerDemoSchool::prepare(TCloudPeerOptions &options, QString *error)
{
    const QString folder = QDir(options.demoFolder).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    // The folder holds the service's private key and the password hashes.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    TPeerCertificateAuthority authority;
    authority.useExisting(folder, AuthorityName);
    if (!certificateUsable(authority.serverCertificateFile()) || !QFile::exists(authority.serverKeyFile())
        || !certificateUsable(authority.caCertificateFile())) {
        if (!authority.create(folder, AuthorityName, error, CertificateDays))
            return false;
    }
    options.certificateFile = authority.serverCertificateFile();
    options.keyFile = authority.serverKeyFile();
    options.databaseFile = QDir(folder).filePath(QStringLiteral("school.fdb"));
    return true;
}
