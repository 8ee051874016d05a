#pragma once

#include "cloud_peer_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/user_access/access_level_codes.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QMessageBox>

#include <memory>

// What the tests of the settings forms share: a school served by the stand-in, whose
// accounts sign in as the program does, the settings read through such a session, and the
// message boxes answered and kept.
struct TSettingsFormSchool
{
    static QList<TCloudPeerProcess::Account> accounts()
    {
        return {{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4},
                {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3}};
    }

    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    TProgramSettings defaults;
    // "kind: text" of every box, each answered with answer.
    QStringList boxes;
    int answer = QMessageBox::Yes;
    int connections = 0;

    // The school without a System Administrator, its stored passwords set as an earlier
    // program left them.
    bool start(const QString &name, QString *error)
    {
        if (!folder.isValid()) {
            *error = folder.errorString();
            return false;
        }
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        const QStringList fixture{
            QStringLiteral("UPDATE G_USER SET USER_ACCESS = %1 WHERE USER_ACCESS = %2")
                .arg(accessLevelToDb(int(TUserAccessLevel::Admin)))
                .arg(accessLevelToDb(int(TUserAccessLevel::SysAdmin))),
            QStringLiteral("UPDATE G_SETTINGS SET SECURITY_LEVEL = 2, ADMIN_PASSWORD_ENC = 'AB', "
                           "USER_AUTO_PASSWORD_ENC = 'CD', LANG_CADENCE = 0")};
        if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), name, transport, error)
            || !TCloudPeerFixture::prepareDatabase(path, accounts(), fixture, error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, error);
        defaults = *TProgramSettings::instance();
        return peer != nullptr;
    }

    // The settings as a program signed in with the login reads them, and boxes answered.
    QSqlDatabase signIn(const QString &login, QString *error)
    {
        TProgramSettings::setInstance(defaults);
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mDatabaseCloud = true;
        boxes.clear();
        TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            boxes.append(asked.kind + QStringLiteral(": ") + asked.text);
            return answer;
        });
        QSqlDatabase database = open(login, error);
        if (!database.isOpen())
            return database;
        TTaskResult result;
        if (!settings->readDB(result, database))
            *error = result.fullMessage();
        return database;
    }

    // A session of the login, as the program opens it.
    QSqlDatabase open(const QString &login, QString *error)
    {
        QString password;
        for (const TCloudPeerProcess::Account &account : accounts()) {
            if (account.loginName == login)
                password = account.password;
        }
        QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("settings-form-%1").arg(++connections),
                                                              QStringLiteral("DEMO"), login, password, 2, true,
                                                              peer->entryPoint().toString(), true);
        if (!database.open())
            *error = database.lastError().text();
        return database;
    }

    // A column of the school's row as stored, read through the connection.
    static QVariant stored(const QSqlDatabase &database, const QString &column)
    {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("SELECT %1 FROM G_SETTINGS WHERE APP_NUM = 1").arg(column)) || !query.next())
            return query.lastError().text();
        return query.value(0);
    }

    void finish()
    {
        TScriptedAnswers::clear();
        TProgramSettings::setInstance(defaults);
        for (const QString &name : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
};
