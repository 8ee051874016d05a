#pragma once

#include "cloud_peer_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

// What the tests of the school's settings pages share.
namespace TSettingsPageSupport {

// Writes that fail on request: a row of FAIL_GATE naming "settings" or "band" refuses the
// writes of the settings row or of the scoring bands; "commit" refuses the commit of a
// transaction that wrote either.
inline QStringList failureGates()
{
    return {QStringLiteral("CREATE TABLE FAIL_GATE (WHAT VARCHAR(10))"),
            QStringLiteral("CREATE EXCEPTION E_GATE_REFUSED 'refused by the gate'"),
            QStringLiteral("CREATE TRIGGER T_SETTINGS_GATE FOR G_SETTINGS BEFORE INSERT OR UPDATE AS DECLARE X INTEGER; "
                           "BEGIN IF (EXISTS (SELECT 1 FROM FAIL_GATE WHERE WHAT = 'settings')) THEN EXCEPTION "
                           "E_GATE_REFUSED; X = RDB$SET_CONTEXT('USER_TRANSACTION', 'GATED_WRITE', '1'); END"),
            QStringLiteral("CREATE TRIGGER T_BAND_GATE FOR G_SCORING_BAND BEFORE INSERT OR UPDATE OR DELETE AS DECLARE X "
                           "INTEGER; BEGIN IF (EXISTS (SELECT 1 FROM FAIL_GATE WHERE WHAT = 'band')) THEN EXCEPTION "
                           "E_GATE_REFUSED; X = RDB$SET_CONTEXT('USER_TRANSACTION', 'GATED_WRITE', '1'); END"),
            QStringLiteral("CREATE TRIGGER T_COMMIT_GATE ON TRANSACTION COMMIT AS BEGIN IF (RDB$GET_CONTEXT("
                           "'USER_TRANSACTION', 'GATED_WRITE') = '1' AND EXISTS (SELECT 1 FROM FAIL_GATE WHERE WHAT = "
                           "'commit')) THEN EXCEPTION E_GATE_REFUSED; END")};
}

inline bool setGate(const QSqlDatabase &database, const QString &what)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("DELETE FROM FAIL_GATE")))
        return false;
    return what.isEmpty() || query.exec(QStringLiteral("INSERT INTO FAIL_GATE VALUES ('%1')").arg(what));
}

// The one row of the school's settings, each column as NAME=value.
inline QStringList settingsRow(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT * FROM G_SETTINGS WHERE APP_NUM = 1")) || !query.next())
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.append(record.fieldName(i) + QLatin1Char('=') + query.value(i).toString());
    return row;
}

// The value of the column in a row of settingsRow(); "<missing>" when the row has none.
inline QString columnOf(const QStringList &row, const QString &column)
{
    for (const QString &field : row) {
        if (field.startsWith(column + QLatin1Char('=')))
            return field.mid(column.size() + 1);
    }
    return QStringLiteral("<missing>");
}

// The row of settingsRow() with the column given the value.
inline QStringList withColumn(QStringList row, const QString &column, const QString &value)
{
    for (QString &field : row) {
        if (field.startsWith(column + QLatin1Char('=')))
            field = column + QLatin1Char('=') + value;
    }
    return row;
}

// The page's child of the name.
template<class T>
T *child(QWidget *page, const QString &name)
{
    return page->findChild<T *>(name);
}

// The settings page's form as Page::createForm makes it for the session, shown; none when
// the form made is not the generic one that hosts a page.
template<class Page>
std::unique_ptr<TAdminFormGeneric> openForm(int formId, TAppSession *session)
{
    TAdminForm *form = Page::createForm(formId, session, nullptr);
    auto *generic = qobject_cast<TAdminFormGeneric *>(form);
    if (!generic) {
        delete form;
        return nullptr;
    }
    generic->show();
    return std::unique_ptr<TAdminFormGeneric>(generic);
}

// The scoring bands as from|to|text.
inline QStringList bandRows(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT FROM_PERCENT, TO_PERCENT, BAND_TEXT FROM G_SCORING_BAND ORDER BY 1")))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList rows;
    while (query.next())
        rows.append(QStringLiteral("%1|%2|%3").arg(query.value(0).toString(), query.value(1).toString(),
                                                   query.value(2).toString()));
    return rows;
}

// The seven bands of the supplied scoring system, in place of those the database holds.
inline QStringList sevenBands()
{
    return {QStringLiteral("DELETE FROM G_SCORING_BAND"),
            QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (0, 9, 'Start again')"),
            QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (10, 39, 'Keep practising')"),
            QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (40, 49, 'Nearly there')"),
            QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (50, 64, 'Pass')"),
            QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (65, 79, 'Good')"),
            QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (80, 99, 'Very good')"),
            QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (100, 100, 'Excellent')")};
}

// A signed-in user of the level in the session, with the school at user logins.
inline void signInAs(TAppSession &session, TUserAccessLevel level, int userNum = 1)
{
    TProgramSettings::instance()->mSecurityLevel = 2;
    TUser user;
    user.userNum = userNum;
    user.loginName = QStringLiteral("signed_in");
    user.access = level;
    session.setCurrentUser(user, false, false);
}

// Every message box of the program's routines, as "kind: text", answered with OK.
struct TBoxes
{
    QStringList seen;

    TBoxes()
    {
        TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            seen.append(asked.kind + QStringLiteral(": ") + asked.text);
            return QMessageBox::Ok;
        });
    }
    ~TBoxes() { TScriptedAnswers::clear(); }
    TBoxes(const TBoxes &) = delete;
    TBoxes &operator=(const TBoxes &) = delete;
};

// A school served by the local service, its accounts signing in as the program does.
struct TServedSchool
{
    static QList<TCloudPeerProcess::Account> accounts()
    {
        return {{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4},
                {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
                {QStringLiteral("sysadmin"), QStringLiteral("Sys4dmin pass"), 5}};
    }

    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    int connections = 0;

    // The school at user logins, with the statements run on its database.
    bool start(const QString &name, const QStringList &statements, QString *error)
    {
        if (!folder.isValid()) {
            *error = folder.errorString();
            return false;
        }
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        QStringList fixture{QStringLiteral("UPDATE G_SETTINGS SET SECURITY_LEVEL = 2")};
        fixture += statements;
        if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), name, transport, error)
            || !TCloudPeerFixture::prepareDatabase(path, accounts(), fixture, error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, error);
        return peer != nullptr;
    }

    // A session of the login as the program opens it, with the settings read through it.
    QSqlDatabase signIn(const QString &login, QString *error)
    {
        QString password;
        for (const TCloudPeerProcess::Account &account : accounts()) {
            if (account.loginName == login)
                password = account.password;
        }
        QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("settings-page-%1").arg(++connections),
                                                              QStringLiteral("DEMO"), login, password, 2, true,
                                                              peer->entryPoint().toString(), true);
        if (!database.open()) {
            *error = database.lastError().text();
            return database;
        }
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mDatabaseCloud = true;
        TTaskResult result;
        if (!settings->readDB(result, database))
            *error = result.fullMessage();
        return database;
    }

    // The statement run through a System Administrator's session, which may set any value
    // of the settings a test starts from.
    bool run(const QString &statement, QString *error)
    {
        const QString name = QStringLiteral("settings-page-setter");
        bool ok = false;
        {
            QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), QStringLiteral("sysadmin"),
                                                                  QStringLiteral("Sys4dmin pass"), 2, true,
                                                                  peer->entryPoint().toString(), true);
            ok = database.open();
            if (!ok)
                *error = database.lastError().text();
            QSqlQuery query(database);
            if (ok && !query.exec(statement)) {
                *error = statement + QStringLiteral(": ") + query.lastError().text();
                ok = false;
            }
            query.finish();
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    static void closeConnections()
    {
        for (const QString &name : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
};

} // namespace TSettingsPageSupport
