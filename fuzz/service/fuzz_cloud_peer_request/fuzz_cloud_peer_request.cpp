// Feeds each input to the service's HTTP side as a request, through the answer its workers
// call on every request that arrived whole (TCloudPeerResponder::answer), on a service over
// a throwaway copy of the packaged database made once. The first byte picks the request:
//
//   bits 0-1  0, 1: a protocol document posted to the entry point (sign-in, sql, transaction,
//                   change of password, media upload, launch, ...), the rest of the input
//                   being its body;
//             2:    a multipart upload posted to the media or (bit 4) the attachment store:
//                   the first line of the rest is the Content-Type header, the rest the body;
//             3:    a GET: the first line of the rest is the path, the rest the If-None-Match
//                   header;
//   bits 2-3  the account whose session the placeholders below stand for.
//
// In the body, "{session}" and "{user}" stand for that account's live session id and user
// number (a request is checked against its session before its body is read, and a session id
// cannot be guessed), "{launch}" for a launch token issued for the account just before, and
// "{token}" for a media upload token issued just before.

#include "cloud_peer_database.h"
#include "cloud_peer_launch_tokens.h"
#include "cloud_peer_options.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_responder.h"
#include "cloud_peer_service.h"
#include "cloud_peer_statement_watch.h"

#include "core/system_time_zone.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "fuzz_start.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomDocument>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using THttpIBase::RequestBase;

namespace {

const QString School = QStringLiteral("DEMO");
const QString Password = QStringLiteral("fuzz pass 1");

struct Account
{
    QString loginName;
    TUserAccessLevel level;
    int userNum = -2;
    QString sessionId;
};

struct Harness
{
    QTemporaryDir folder;
    QString databaseFile;
    TCloudPeerDatabase database;
    TCloudPeerOptions options;
    // Statements the fuzzer writes may run long: the service's watch cancels them well within
    // the time an input may take.
    TCloudPeerStatementWatch watch{std::chrono::milliseconds(3000)};
    std::unique_ptr<TCloudPeerService> service;
    std::unique_ptr<TCloudPeerResponder> responder;
    std::array<Account, 4> accounts = {Account{QStringLiteral("fuzz_student"), TUserAccessLevel::Student, -2, {}},
                                       Account{QStringLiteral("fuzz_assistant"), TUserAccessLevel::Assistant, -2, {}},
                                       Account{QStringLiteral("fuzz_teacher"), TUserAccessLevel::Teacher, -2, {}},
                                       Account{QStringLiteral("fuzz_admin"), TUserAccessLevel::Admin, -2, {}}};
};

QCoreApplication *application = nullptr;
Harness *harness = nullptr;

// At the end of the process the service closes its database and the application ends, as
// the service's main() does, before the libraries' own globals are destroyed.
void end()
{
    delete harness;
    harness = nullptr;
    delete application;
    application = nullptr;
}

[[noreturn]] void stop(const QString &error)
{
    std::fprintf(stderr, "fuzz_cloud_peer_request: %s\n", qPrintable(error));
    std::exit(1);
}

TCloudPeerHttpReply post(const QByteArray &path, const QByteArray &body)
{
    TCloudPeerHttpRequest request;
    request.method = "POST";
    request.path = path;
    request.body = body;
    return harness->responder->answer(request);
}

// Signs the account in as the program does, and keeps its session.
bool signIn(Account &account)
{
    TCloudLoginData login;
    login.schoolCode = School;
    QDomDocument request;
    QDomElement root = RequestBase::newRequestDoc(request, QStringLiteral("start"), login, 2);
    root.setAttribute(QStringLiteral("loginName"), account.loginName);
    root.setAttribute(QStringLiteral("password"), Password);
    QDomDocument response;
    if (!response.setContent(post("/httpibase/", RequestBase::documentBytes(request)).body))
        return false;
    const QDomElement answer = response.documentElement();
    account.sessionId = answer.attribute(QStringLiteral("sessionId"));
    account.userNum = answer.attribute(QStringLiteral("userNum"), QStringLiteral("-2")).toInt();
    return !account.sessionId.isEmpty();
}

// What an input may have done to the harness's own account (a new password, the account
// disabled) is undone, so that its session can be opened again.
void restore(const Account &account)
{
    TTaskResult result;
    const QSqlDatabase owner = harness->database.connection();
    TSqlTransaction transaction(owner);
    TSqlQuery query(owner);
    if (query.prepare(result, QStringLiteral("UPDATE G_USER SET DISABLE_LOGIN = 0, DISABLE_LOGIN_CRM = 0, "
                                             "MUST_CHANGE_PASSWORD = 0 WHERE LOGIN_NAME = :LOGIN_NAME"))) {
        query.bindString(QStringLiteral(":LOGIN_NAME"), account.loginName);
        query.exec(result);
    }
    if (result.isOk() && account.userNum > 0)
        TCloudPeerPasswords::store(result, owner, account.userNum, Password);
    if (result.isOk())
        transaction.commit(result);
}

// The account's live session: the one kept, or a new one.
const Account &liveAccount(int index)
{
    Account &account = harness->accounts.at(std::size_t(index));
    if (!account.sessionId.isEmpty() && harness->service->hasSession(account.sessionId))
        return account;
    if (!signIn(account)) {
        restore(account);
        signIn(account);
    }
    return account;
}

QByteArray lineAndRest(const QByteArray &bytes, QByteArray &rest)
{
    const qsizetype end = bytes.indexOf('\n');
    rest = end < 0 ? QByteArray() : bytes.mid(end + 1);
    return end < 0 ? bytes : bytes.left(end);
}

} // namespace

// LeakSanitizer's scan of the threads' static TLS faults on the embedded engine's threads
// (its tracer stops with SIGSEGV); without it, what our code holds is still found through
// the stacks, registers and globals.
extern "C" const char *__lsan_default_options()
{
    return "use_tls=0";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    TDatabase::setFirebirdEnvironment((*argv)[0]);
    pinSystemTimeZone();
    // The service's log of every request and sign-in would drown the fuzzer's own.
    application = kdfuzz::start<QCoreApplication>(argc, argv, kdfuzz::TQuiet::ProgramLog);
    // The least cost the hash allows: sign-ins cost what the parsing around them costs.
    TCloudPeerPasswords::setHashCost({1, 8, 1});

    harness = new Harness;
    if (!harness->folder.isValid())
        stop(QStringLiteral("no temporary folder"));
    harness->databaseFile = harness->folder.filePath(QStringLiteral("school.fdb"));
    QString error;
    bool created = false;
    if (!harness->database.open(harness->databaseFile, QStringLiteral(KD_PACKAGED_DATABASE), &created, &error))
        stop(error);
    for (const Account &account : harness->accounts) {
        TCloudPeerDatabase::Account added;
        added.loginName = account.loginName;
        added.password = Password;
        added.accessLevel = account.level;
        if (!harness->database.addAccount(added, &error))
            stop(error);
    }
    TCloudPeerOptions &options = harness->options;
    options.version = RequestBase::protocolVersion();
    options.databaseFile = harness->databaseFile;
    options.schoolCode = School;
    // Failed sign-ins of the fuzzer's own making do not lock the harness's accounts.
    options.signInLimits = {1 << 30, 1 << 30};
    harness->service = std::make_unique<TCloudPeerService>(options, harness->database.connection());
    harness->service->setStatementWatch(&harness->watch);
    if (!harness->service->prepare(&error))
        stop(error);
    harness->responder = std::make_unique<TCloudPeerResponder>(options, *harness->service);
    harness->responder->setPort(1);
    for (int index = 0; index < int(harness->accounts.size()); ++index) {
        if (liveAccount(index).sessionId.isEmpty())
            stop(QStringLiteral("%1 could not sign in").arg(harness->accounts.at(std::size_t(index)).loginName));
    }
    std::atexit(end);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    const QByteArray payload(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const Account &account = liveAccount((selector >> 2) & 3);

    TCloudPeerHttpRequest request;
    QByteArray rest;
    switch (selector & 3) {
    case 0:
    case 1: {
        request.method = "POST";
        request.path = "/httpibase/";
        request.body = payload;
        request.body.replace("{session}", account.sessionId.toLatin1())
            .replace("{user}", QByteArray::number(account.userNum));
        if (request.body.contains("{launch}")) {
            QString error;
            const QString token =
                TCloudPeerLaunchTokens(TCloudPeerLaunchTokens::fileFor(harness->databaseFile)).issue(account.loginName, &error);
            request.body.replace("{launch}", token.toLatin1());
        }
        break;
    }
    case 2: {
        request.method = "POST";
        request.path = selector & 0x10 ? "/attachments/" : "/mediaupload/";
        request.headers = {{"content-type", lineAndRest(payload, rest)}};
        request.body = rest;
        if (request.body.contains("{token}")) {
            const QString token =
                harness->service->media().issueToken(QUuid::createUuid(), QStringLiteral("0"), QStringLiteral("a.png"));
            request.body.replace("{token}", token.toLatin1());
        }
        break;
    }
    default:
        request.method = "GET";
        request.path = lineAndRest(payload, rest);
        request.headers = {{"if-none-match", rest}};
        break;
    }
    request.clientAddress = "127.0.0.1";
    // Without an answer stream, as a worker before it hands one over, selects are answered whole.
    const TCloudPeerHttpReply reply = harness->responder->answer(request);
    // The answer to a protocol document is a document the program can read, whatever the
    // request held: a response or an error document.
    if ((selector & 3) <= 1 && !reply.closeWithoutAnswer) {
        QXmlStreamReader reader(reply.body);
        while (!reader.atEnd())
            reader.readNext();
        if (reader.hasError()) {
            std::fprintf(stderr, "answer not well formed (%s): %s\n", qPrintable(reader.errorString()),
                         reply.body.left(600).constData());
            std::abort();
        }
    }
    return 0;
}
