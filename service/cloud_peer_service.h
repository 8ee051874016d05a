#pragma once

#include "cloud_peer_media.h"
#include "cloud_peer_options.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_rights.h"
#include "cloud_peer_sessions.h"
#include "cloud_peer_statement_gate.h"

#include <QtCore/QByteArray>
#include <QtSql/QSqlDatabase>

class QDomDocument;
class QDomElement;
class TTaskResult;

namespace THttpIBase {
class RequestBase;
}

// The protocol documents of the service: signs users in against the users of its own
// database, keeps their sessions, and runs the statements of signed-in users that its
// statement gate admits on that database, each request (a transaction document as a whole) in one database
// transaction that is rolled back when any part of it fails. Every write (a change of rows,
// a procedure call, a password change) is put to the rights before it runs.
class TCloudPeerService
{
public:
    TCloudPeerService(const TCloudPeerOptions &options, const QSqlDatabase &database);

    // The response document (or error document) to a request body whose root element
    // the head describes.
    QByteArray answer(const QByteArray &body, const TCloudPeerRequestReader::Head &head);
    // The media server and locator of the service.
    TCloudPeerMedia &media() { return mMedia; }
    // Reads what the service needs from its database before it serves; false with the reason.
    bool prepare(QString *error);

private:
    QByteArray answerAttachment(const QDomElement &request);
    QByteArray answerChangePassword(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerLtiResult(const QDomElement &request);
    QByteArray answerMediaUpload(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerRecordEvent(const QDomElement &request);
    QByteArray answerSql(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerStart(const QDomElement &request);
    QByteArray answerTopicLevels(const QDomElement &request);
    QByteArray answerTransaction(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerVideo(const QDomElement &request);
    bool changePassword(TTaskResult &result, const QDomElement &element, const TCloudPeerSessions::Session &session);
    static QByteArray failure(const TTaskResult &result);
    QDomElement newResponse(QDomDocument &document, const QString &requestName) const;
    // Runs the statement of an sql element; for a SELECT with a place for it, writes the
    // whole response document of its rows there.
    bool runStatement(THttpIBase::RequestBase &base, const QDomElement &element,
                      const TCloudPeerSessions::Session &session, QByteArray *selectResponse);
    QByteArray success(const QString &requestName) const;

    TCloudPeerOptions mOptions;
    QSqlDatabase mDatabase;
    TCloudPeerSessions mSessions;
    TCloudPeerStatementGate mGate;
    TCloudPeerRights mRights;
    TCloudPeerMedia mMedia;
};
