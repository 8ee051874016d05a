#pragma once

#include <QtCore/QString>

#include <functional>

class TCloudPeerAnswerStream;
class TSqlQuery;
class TTaskResult;

namespace THttpIBase {
class RequestBase;
}

// The answer to a select too large to be held in memory, sent through the stream. The head
// of the answer names the number of rows, so the executed query's rows are read once, and
// counted, into a temporary file; the head and then the file are sent. The rows stop with
// an error element past the size limit.
namespace TCloudPeerStreamedSelect {

// Reads and counts the rows, then sends the head and the rows. False with the reason in
// base: nothing was sent when the stream is not begun, else the rows stop there.
// cancelled tells whether the statement's time ran out, having put the reason in base.
bool sendRows(THttpIBase::RequestBase &base, TSqlQuery &query, const QString &requestName, const QString &version,
              qsizetype limit, TCloudPeerAnswerStream &stream, const std::function<bool()> &cancelled);

// Ends a begun answer: the error of the outcome when it failed, then the end of the document.
void end(TCloudPeerAnswerStream &stream, const QString &requestName, const TTaskResult &outcome);

} // namespace TCloudPeerStreamedSelect
