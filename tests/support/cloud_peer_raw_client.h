#pragma once

#include "cloud_peer_process.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtTest/QSignalSpy>
#include <QtXml/QDomDocument>

#include <memory>
#include <optional>

// A client of the service that posts protocol documents itself, over a connection of its
// own, so that a request can be left pending while others are sent (the program's cloud
// connection waits for each answer). Header-only, for tests that link the database area.
class TCloudPeerRawClient
{
public:
    TCloudPeerRawClient(const TCloudPeerProcess &peer, const QSslConfiguration &tls)
        : mPeer(peer)
        , mTls(tls)
    {
    }

    bool signIn(const TCloudPeerProcess::Account &account, QString *error)
    {
        return takeSignIn(post(startBody(account)), error);
    }

    // Waits for the answer of a sign-in sent with post(startBody()) and takes its session;
    // false with the reason. The reply is deleted.
    bool takeSignIn(QNetworkReply *reply, QString *error)
    {
        QDomDocument answer;
        if (!answerOf(reply, QStringLiteral("start"), answer, error))
            return false;
        mLogin.userNum = THttpIBase::RequestBase::intAttribute(answer.documentElement(), QStringLiteral("userNum"), -2);
        mLogin.sessionId = answer.documentElement().attribute(QStringLiteral("sessionId"));
        return !mLogin.sessionId.isEmpty();
    }

    // The body of a sign-in; padding adds an attribute of that many characters.
    QByteArray startBody(const TCloudPeerProcess::Account &account, int padding = 0)
    {
        mLogin.schoolCode = QStringLiteral("DEMO");
        QDomDocument start;
        QDomElement root = THttpIBase::RequestBase::newRequestDoc(start, QStringLiteral("start"), mLogin, 2);
        root.setAttribute(QStringLiteral("loginName"), account.loginName);
        root.setAttribute(QStringLiteral("password"), account.password);
        if (padding > 0)
            root.setAttribute(QStringLiteral("padding"), QString(padding, QLatin1Char('p')));
        return THttpIBase::RequestBase::documentBytes(start);
    }

    // A request of one statement, sent now; its answer comes to the reply.
    QNetworkReply *postStatement(const QString &statement) { return post(statementBody(statement)); }

    // The body of a request of one statement, with the session's id or another.
    QByteArray statementBody(const QString &statement, const std::optional<QString> &sessionId = std::nullopt) const
    {
        TCloudLoginData login = mLogin;
        if (sessionId)
            login.sessionId = *sessionId;
        QDomDocument document;
        THttpIBase::RequestBase base;
        base.writeStatement(THttpIBase::RequestBase::newRequestDoc(document, QStringLiteral("sql"), login, 2), statement, {});
        return THttpIBase::RequestBase::documentBytes(document);
    }

    // A transaction document of the statements, sent now.
    QNetworkReply *postTransaction(const QStringList &statements)
    {
        QDomDocument document;
        QDomElement root = THttpIBase::RequestBase::newRequestDoc(document, QStringLiteral("transaction"), mLogin, 2);
        THttpIBase::RequestBase base;
        for (const QString &statement : statements) {
            QDomElement element = document.createElement(QStringLiteral("sql"));
            root.appendChild(element);
            base.writeStatement(element, statement, {});
        }
        return post(THttpIBase::RequestBase::documentBytes(document));
    }

    // A change of the session's own password, sent now.
    QNetworkReply *postOwnPasswordChange(const QString &current, const QString &newPassword)
    {
        QDomDocument document;
        QDomElement root = THttpIBase::RequestBase::newRequestDoc(document, QStringLiteral("changepassword"), mLogin, 2);
        root.setAttribute(QStringLiteral("userNum"), mLogin.userNum);
        root.setAttribute(QStringLiteral("password"), current);
        root.setAttribute(QStringLiteral("newpassword"), newPassword);
        return post(THttpIBase::RequestBase::documentBytes(document));
    }

    // The first value of the statement's answer; empty with the reason when it failed.
    QString firstValue(const QString &statement, QString *error)
    {
        QDomDocument answer;
        if (!answerOf(postStatement(statement), QStringLiteral("sql"), answer, error))
            return QString();
        const QDomElement value = answer.elementsByTagName(QStringLiteral("value")).at(0).toElement();
        if (value.isNull())
            *error = QStringLiteral("no value in the answer");
        return value.attribute(QStringLiteral("v"), value.text());
    }

    // Waits for the reply's answer and reads it; false with the reason, also for an error
    // document (whose message is then the reason). The reply is deleted.
    static bool answerOf(QNetworkReply *reply, const QString &requestName, QDomDocument &answer, QString *error)
    {
        const std::unique_ptr<QNetworkReply> owned(reply);
        if (!reply->isFinished() && !QSignalSpy(reply, &QNetworkReply::finished).wait(AnswerWaitMs)) {
            *error = QStringLiteral("no answer");
            return false;
        }
        THttpIBase::RequestBase base;
        if (!base.readResponse(reply->readAll(), requestName, TCloudSettings::builtIn().responseKey, answer)) {
            *error = base.message();
            return false;
        }
        return true;
    }

    // A request of the body, sent now.
    QNetworkReply *post(const QByteArray &body)
    {
        QNetworkRequest request(mPeer.entryPoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        request.setSslConfiguration(mTls);
        request.setTransferTimeout(0);
        return mNetwork.post(request, body);
    }

    // An answer the service gives in far less than this, also on a loaded machine.
    static constexpr int AnswerWaitMs = 60000;

private:
    const TCloudPeerProcess &mPeer;
    QSslConfiguration mTls;
    QNetworkAccessManager mNetwork;
    TCloudLoginData mLogin;
};

