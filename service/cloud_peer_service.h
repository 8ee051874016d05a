#pragma once

#include "cloud_peer_attachments.h"
#include "cloud_peer_level_connections.h"
#include "cloud_peer_lti_results.h"
#include "cloud_peer_media.h"
#include "cloud_peer_options.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_rights.h"
#include "cloud_peer_sessions.h"
#include "cloud_peer_sign_in_guard.h"
#include "cloud_peer_sign_in_turns.h"
#include "cloud_peer_statement_gate.h"
#include "cloud_peer_statement_watch.h"

#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QDomDocument;
class QDomElement;
class TTaskResult;

// The protocol documents of the service: signs users in against the users of its own
// database, keeps their sessions, and runs the statements of signed-in users that its
// statement gate admits on that database, each request (a transaction document as a whole) in one database
// transaction that is rolled back when any part of it fails. Every write (a change of rows,
// a procedure call, a password change) is put to the rights before it runs. Client
// statements and password changes run on the connection of the user's access level, whose
// privileges the engine checks beneath the rights; sign-in, sessions and password checks
// run as the owner of the database.
class TCloudPeerAnswerStream;
class TCloudPeerPasswordHashes;

class TCloudPeerService
{
public:
    // The rights are the service's own unless a test gives others.
    TCloudPeerService(const TCloudPeerOptions &options, const QSqlDatabase &database,
                      const QList<TCloudPeerRights::Rule> &rules = TCloudPeerRights::rules());

    // The response document (or error document) to a request body whose root element
    // the head describes, from the client address (whose failed sign-ins are counted; none
    // when empty). A sign-in asked again once it has waited for its turn (see
    // signInTurnWaitMs) has turnTaken set.
    QByteArray answer(const QByteArray &body, const TCloudPeerRequestReader::Head &head,
                      const QString &clientAddress = QString(), bool turnTaken = false);
    // How long the answer just given is to be held before it goes (a wrong password's), in
    // milliseconds; the connection holds it, not the worker.
    int answerHoldMs() const { return mAnswerHoldMs; }
    // How long the sign-in just asked is to wait for its turn before its password is
    // checked, in milliseconds: then there is no answer yet, and the caller waits (on its
    // own thread, not the worker's) and asks again with turnTaken set. 0 once answered.
    int signInTurnWaitMs() const { return mSignInTurnWaitMs; }
    // The user of the session of the request just answered (or of the session a sign-in
    // just opened); -2 for none.
    int answeredUserNum() const { return mAnsweredUserNum; }
    // The id of the session the sign-in just answered opened; empty for none.
    QString openedSessionId() const { return mOpenedSessionId; }
    // Tests drive the clock that the sign-in guard spaces tries by.
    void setSignInClock(TCloudPeerSignInGuard::Clock clock)
    {
        mSignInGuard = TCloudPeerSignInGuard(mDatabase, mOptions.signInLimits, std::move(clock));
        mSignInGuard.shareTurns(mSignInTurns);
    }
    // The turns of slowed sign-ins are those of every service given the same set.
    void shareSignInTurns(std::shared_ptr<TCloudPeerSignInTurns> turns)
    {
        mSignInTurns = std::move(turns);
        mSignInGuard.shareTurns(mSignInTurns);
    }
    // Closes the connections of the access levels (see TCloudPeerLevelConnections::closeAll);
    // false when none was open.
    bool closeLevelConnections() { return mLevels.closeAll(); }
    // Whether the id is that of a live session.
    bool hasSession(const QString &sessionId) { return mSessions.use(sessionId).has_value(); }
    // The media server and locator of the service.
    TCloudPeerMedia &media() { return mMedia; }
    // The store of answer attachments.
    TCloudPeerAttachments &attachments() { return mAttachments; }
    // The content version of the service's database; 0 when it cannot be read.
    int contentVersion() const;
    // Reads what the service needs from its database before it serves; false with the reason.
    bool prepare(QString *error);
    // Client statements that run longer than the watch's limit are cancelled; without a
    // watch they run as long as they take.
    void setStatementWatch(TCloudPeerStatementWatch *watch) { mWatch = watch; }
    // The stream that the answer to the request now served may go by (a large select's),
    // or none.
    void setAnswerStream(TCloudPeerAnswerStream *stream) { mAnswerStream = stream; }
    // The sessions held in memory are those of every service given the same set.
    void shareSessions(std::shared_ptr<TCloudPeerSessions::Recent> recent)
    {
        mSessions = TCloudPeerSessions(mDatabase, std::move(recent));
    }
    // Where the service keeps the learning-platform results it receives, one lti_result
    // document a file, numbered from 1 in the order received, for tests to read.
    static QString ltiResultsFolder(const QString &databaseFile);

private:
    struct User
    {
        int userNum = -2;
        int userAccess = 0;
        QString loginName;
        bool disabled = false;
        bool disabledCrm = false;
        bool mustChangePassword = false;
    };

    QByteArray answerAttachment(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerChangePassword(const QDomElement &request, const TCloudPeerSessions::Session &session);
    // The writes of a request on the session's level connection, in one transaction that
    // follows the account; false with the failure in result, or with the refusal in
    // refused. The passwords they store go in passwordsStored.
    using Writes = std::function<bool(const QSqlDatabase &database, QList<int> &passwordsStored, QByteArray &refused)>;
    // Committed whole once the writes are done; then the sessions that the new passwords
    // ended are forgotten.
    QByteArray answerWrites(const QDomElement &request, const TCloudPeerSessions::Session &session, TTaskResult &result,
                            const Writes &writes);
    QByteArray answerLtiResult(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerMediaUpload(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerRecordEvent(const QDomElement &request);
    QByteArray answerSql(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerStart(const QDomElement &request, const QString &clientAddress);
    // The sign-in with a login name and password: the user; none with the refusal in refused,
    // which stays empty for the failed-sign-in answer.
    std::optional<User> passwordSignIn(const QDomElement &request, const QString &clientAddress, QByteArray &refused);
    QByteArray answerTopicLevels(const QDomElement &request);
    QByteArray answerTransaction(const QDomElement &request, const TCloudPeerSessions::Session &session);
    QByteArray answerVideo(const QDomElement &request);
    // The users whose passwords it stored go in passwordsStored. The new password's hash is
    // taken from hashes (at the index of the element among the request's password changes)
    // when they are given, and made here otherwise.
    bool changePassword(TTaskResult &result, const QSqlDatabase &database, const QDomElement &element,
                        const TCloudPeerSessions::Session &session, QList<int> &passwordsStored,
                        TCloudPeerPasswordHashes *hashes = nullptr, int hashIndex = -1);
    bool mustChangePassword(TTaskResult &result, int userNum, bool &asked) const;
    // After the commit: the sessions that the new passwords ended are forgotten in memory.
    void forgetSessions(const QList<int> &passwordsStored, const TCloudPeerSessions::Session &session);
    static QByteArray failure(const TTaskResult &result);
    std::optional<User> findUser(TTaskResult &result, const QString &loginName) const;
    QByteArray refusedSignIn(const User &user) const;
    // The connection of the session's access level; an invalid one, with the error
    // document in refused, when it cannot be opened.
    QSqlDatabase levelConnection(const TCloudPeerSessions::Session &session, QByteArray &refused);
    QDomElement newResponse(QDomDocument &document, const QString &requestName) const;
    // The statements a transaction document has prepared so far, by their text, with the
    // placeholders bound in them: a statement that comes again with the same placeholders
    // (a row of many) runs on its earlier preparation.
    struct PreparedStatement
    {
        std::unique_ptr<TSqlQuery> query;
        QStringList boundNames;
    };
    using PreparedStatements = std::unordered_map<QString, PreparedStatement>;

    // Runs the statement of an sql element, as read from it with its binds; for a SELECT
    // with a place for it, writes the whole response document of its rows there. With a
    // place for them, the statement's preparation is kept there and taken from there.
    bool runStatement(THttpIBase::RequestBase &base, const QSqlDatabase &database, const QDomElement &element,
                      const QString &statement, const QList<THttpIBase::RequestBase::Bind> &binds,
                      const TCloudPeerSessions::Session &session, QByteArray *selectResponse,
                      PreparedStatements *prepared = nullptr);
    QByteArray success(const QString &requestName) const;

    TCloudPeerOptions mOptions;
    QSqlDatabase mDatabase;
    TCloudPeerSessions mSessions;
    std::shared_ptr<TCloudPeerSignInTurns> mSignInTurns = std::make_shared<TCloudPeerSignInTurns>();
    TCloudPeerSignInGuard mSignInGuard;
    TCloudPeerStatementGate mGate;
    TCloudPeerRights mRights;
    TCloudPeerLevelConnections mLevels;
    TCloudPeerMedia mMedia;
    QString mTokensFile;
    QString mSwitchesFile;
    TCloudPeerAttachments mAttachments;
    TCloudPeerLtiResults mLtiResults;
    TCloudPeerStorageQuota mQuota;
    TCloudPeerStatementWatch *mWatch = nullptr;
    TCloudPeerAnswerStream *mAnswerStream = nullptr;
    // How runStatement answers a select: whole from memory; from memory while its rows fit
    // under the streaming size, else it stops and sets mSelectOverMemory; or through the
    // answer stream.
    enum class SelectAnswer { Whole, WholeWhileSmall, Streamed };
    SelectAnswer mSelectAnswer = SelectAnswer::Whole;
    bool mSelectOverMemory = false;
    int mAnswerHoldMs = 0;
    bool mSignInTurnTaken = false;
    int mSignInTurnWaitMs = 0;
    int mAnsweredUserNum = -2;
    QString mOpenedSessionId;
};
