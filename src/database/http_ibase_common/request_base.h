#pragma once

#include "core/task_result.h"

#include <QtCore/QEventLoop>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlRecord>
#include <QtSql/QSql>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include <functional>

class QSqlDatabase;
class QSqlQuery;
class QXmlStreamReader;
class TCloudLoginData;

namespace THttpIBase {

namespace Private {
struct ResultColumn;
}

// The documents of the cloud SQL protocol and the text encoding of SQL values, shared by
// the cloud driver (which writes requests and reads responses) and by whatever answers
// them (the service, or a local run of the same request). It keeps no state besides the
// outcome of its last operation: each operation records its failure in the object itself,
// except the static readers, which record into the task result they are given.
class RequestBase : public TTaskResult
{
public:
    // How a result set carries its rows.
    enum RowForm {
        PlainRows,     // one record element per row, one value element per column
        CompressedRows // one records element: Base64 of a zlib-compressed data stream
    };

    // One row of a result set as the cloud driver holds it: its values in column order,
    // each as the row's record would give it.
    using RowValues = QList<QVariant>;

    // One bound value of a statement, as the statement names it (colon included).
    struct Bind
    {
        QString name;
        QVariant value;
        QSql::ParamType direction = QSql::In;
    };

    // The protocol version this client speaks ("1025"); responses must share its first
    // two characters.
    static QString protocolVersion();
    // The lowest version a start response may carry ("1020").
    static QString minimumServerVersion();

    // Envelope. Empties the document and gives it the declaration and a root element named
    // after the request, with the header attributes taken from the sign-in data.
    static QDomElement newRequestDoc(QDomDocument &document, const QString &requestName,
                                     const TCloudLoginData &loginData, int programId);
    // The answering side: a root element named after the request with "Response" added.
    static QDomElement newResponseDoc(QDomDocument &document, const QString &requestName,
                                      const QString &version = protocolVersion());
    // The answering side: a complete error document. A character of the message that XML
    // cannot carry (a control character, a lone surrogate), as a message quoting a malformed
    // request may hold, travels as U+FFFD, so that the document stays readable (as in the
    // texts and column names of result sets).
    static QByteArray errorDocument(TErrorType errorType, const QString &message);
    // A document as it travels: UTF-8, indented by one blank.
    static QByteArray documentBytes(const QDomDocument &document);

    // Values. encodeValue writes a non-null value into the element by its protocol type;
    // false for a type the protocol does not carry. Doubles are written in their shortest
    // exact fixed-point form, whatever the precision.
    bool encodeValue(QDomDocument &document, QDomElement element, QMetaType type, const QVariant &value,
                     int precision);
    // Reads the element's value ("v", or the text when "v" is missing or empty). An empty
    // text leaves the value as it was; a text that does not parse as its type fails.
    bool decodeValue(const QDomElement &element, QMetaType type, QVariant &value);
    // The protocol name of a Qt type; empty for a type the protocol does not carry.
    static QString typeName(QMetaType type);
    // The Qt type of a protocol name (case-sensitive); invalid for any other text.
    static QMetaType typeFromName(const QString &name);
    // The attribute as a base-10 integer; the default when missing or not a number.
    static int intAttribute(const QDomElement &element, const QString &name, int defaultValue);
    // Whether a statement returns rows: after leading "--" comment lines it begins with
    // "select" in any case.
    static bool isSelectStatement(const QString &statement);
    // The text read as Latin-1, Base64-decoded and parsed as JSON.
    static QJsonObject base64TextToJsonObject(const QString &text, bool *isObject);

    // Statements. Writes the query element, one bind element per distinct placeholder
    // name (first occurrence wins) and "bindcount" into the target.
    bool writeStatement(QDomElement target, const QString &statement, const QList<Bind> &binds);
    // The answering side: the statement and its bound values as writeStatement wrote them.
    bool readStatement(const QDomElement &source, QString &statement, QList<Bind> &binds);

    // Result sets. Writes the columns and every remaining row of an executed query.
    bool writeQueryResults(QSqlQuery &query, QDomElement target, RowForm rowForm = PlainRows);
    // Reads a result set (plain or compressed rows) into a column layout and rows. A
    // filter column of 0 or more keeps only the rows whose value there equals the filter
    // value, and then the row count is not checked. Fails at once, without a message of
    // its own, when the result already holds an error as a column or a row is about to be
    // read (events are processed every tenth plain row, with the flags given).
    static bool readResultSet(TTaskResult &result, const QDomElement &source, int filterColumn,
                              const QVariant &filterValue, QSqlRecord &fieldLayout, QList<QSqlRecord> &rows,
                              QEventLoop::ProcessEventsFlags eventFlags = QEventLoop::ExcludeUserInputEvents);
    // The same from a reader on the result set's start element, read up to its end: the
    // fields must come before the rows. A document that breaks off fails as invalid XML,
    // unless the result held an error first.
    static bool readResultSet(TTaskResult &result, QXmlStreamReader &reader, int filterColumn,
                              const QVariant &filterValue, QSqlRecord &fieldLayout, QList<QSqlRecord> &rows,
                              QEventLoop::ProcessEventsFlags eventFlags = QEventLoop::ExcludeUserInputEvents);
    // The same, each row as its values.
    static bool readResultSet(TTaskResult &result, QXmlStreamReader &reader, int filterColumn,
                              const QVariant &filterValue, QSqlRecord &fieldLayout, QList<RowValues> &rows,
                              QEventLoop::ProcessEventsFlags eventFlags = QEventLoop::ExcludeUserInputEvents);
    // How a reading of a whole response body went.
    enum class BodyRead {
        Read,    // the rows are there
        Failed,  // the result held an error (a Cancel) when a row was to be read
        Declined // nothing recorded, the layout and rows as they were: an XML reader is to read it
    };
    // The same from the whole body of a SELECT's response document, read straight from its
    // UTF-8 bytes, many times faster than through an XML reader. It reads the markup that
    // peers write (XmlByteReader) and makes of it what the reader above makes: a document it
    // does not read so, or one that the reader above would refuse, is declined, so that the
    // caller reads it with the reader above, which reports the failure. Before each row
    // progress is told how many bytes are read.
    static BodyRead readResultSetBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                      const QVariant &filterValue, QSqlRecord &fieldLayout, QList<QSqlRecord> &rows,
                                      const std::function<void(qsizetype)> &progress,
                                      QEventLoop::ProcessEventsFlags eventFlags = QEventLoop::ExcludeUserInputEvents);
    // The same, each row as its values.
    static BodyRead readResultSetBody(TTaskResult &result, QByteArrayView body, int filterColumn,
                                      const QVariant &filterValue, QSqlRecord &fieldLayout, QList<RowValues> &rows,
                                      const std::function<void(qsizetype)> &progress,
                                      QEventLoop::ProcessEventsFlags eventFlags = QEventLoop::ExcludeUserInputEvents);
    // The answering side: the whole response document of an executed SELECT, byte for byte
    // what documentBytes gives for writeQueryResults into the root of newResponseDoc
    // (attributes in the order they are set there), without building the document. An
    // empty version leaves the version attribute out. With a limit of 0 or more, the rows'
    // markup may hold no more bytes than that: the reading stops there and fails, and
    // stoppedAtLimit, when given, says so.
    bool writeQueryResponse(QSqlQuery &query, const QString &requestName, const QString &version, RowForm rowForm,
                            QByteArray &body, qsizetype maxRowBytes = -1, bool *stoppedAtLimit = nullptr);
    // Why writeQueryResponse stopped at the limit.
    static QString answerLimitText(qsizetype maxRowBytes);

    // The same document of plain rows in pieces, for an answer sent while its rows are
    // read: the head, which holds the number of rows and so is written once that is known,
    // each row, and the end. Between the rows and the end, an error element tells the
    // reader that the rows stop short, and why. Failures are recorded in the base.
    class QueryResponseWriter
    {
    public:
        QueryResponseWriter(RequestBase &base, QSqlQuery &query, const QString &requestName, const QString &version);
        ~QueryResponseWriter();
        QueryResponseWriter(const QueryResponseWriter &) = delete;
        QueryResponseWriter &operator=(const QueryResponseWriter &) = delete;

        // The columns of the executed query; false when one cannot travel.
        bool readColumns();
        QByteArray head(int recordCount) const;
        // Appends the query's current row.
        bool appendRow(QByteArray &rows);
        QByteArray tail() const;
        static QByteArray errorElement(TErrorType errorType, const QString &message);
        const QList<Private::ResultColumn> &columns() const { return mColumns; }

    private:
        RequestBase &mBase;
        QSqlQuery &mQuery;
        QString mRootName;
        QString mVersion;
        QList<Private::ResultColumn> mColumns;
        QString mText;
        bool mInAttribute = false;
    };

    // Answers a topiclevels request on a connection: one result set per requested table,
    // holding that table's rows of the requested levels, appended to the response element.
    // Level numbers must be integers and tables must hold level rows (a LEVEL_DEF_NUM
    // column) before either reaches the statement.
    bool processTopicLevels(const QDomElement &request, QDomElement response, const QSqlDatabase &database);

    // Responses. A body that does not begin with '<' is scrambled: XOR with the response
    // key, repeated from its first byte; the same operation scrambles and unscrambles.
    static bool isScrambled(const QByteArray &body);
    static void xorResponse(QByteArray &body, const QByteArray &responseKey);
    // Empty, or not beginning with "<?xml": a network error (worth retrying).
    bool checkResponseBody(const QByteArray &body);
    // An error document, a protocol version whose first two characters differ, or a root
    // element other than the request name followed by "Response".
    bool checkResponseRoot(const QDomElement &root, const QString &requestName);
    // The start response must not compare below minimumServerVersion() as text.
    bool checkStartVersion(const QDomElement &root);
    // Every acceptance step on a whole body: unscramble, check, parse, check the root.
    bool readResponse(QByteArray body, const QString &requestName, const QByteArray &responseKey,
                      QDomDocument &response);
};

} // namespace THttpIBase
