/*
 * Checks the XML protocol of RequestBase by writing values, statements and query results, reading
 * them back, and comparing both the text in between and the outcome. The helpers at the top build
 * result sets from literals or from Qt's own streaming, and reduce the readers (document, token
 * stream, whole body; rows as records or as bare values) to one TReadOutcome, so that their
 * results can be compared part by part. Tests follow Qt Test's table pattern, where a slot ending
 * in _data fills the rows and the slot of the same name runs once for each. The query tests share
 * the embedded database and the connection opened in initTestCase; the rest work on literals and
 * hand-made blocks.
 */
#include "../sql_test_connection.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtCore/QTextStream>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QtEndian>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <algorithm>
#include <ctime>
#include <functional>

using THttpIBase::RequestBase;

namespace {

// Qt keeps connections in a registry by name, so opening in initTestCase and closing in
// cleanupTestCase must use this same text.
const QString ConnectionName = QStringLiteral("request-base");

// One element as text, without indentation (attribute order is the DOM's own, so the
// elements compared here carry at most one attribute).
QString elementXml(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    // An indent of -1 leaves out line breaks as well as leading blanks, so the result can be
    // compared with a one-line literal.
    element.save(stream, -1);
    return text;
}

// The document through its travelling form and back, so every value really crosses XML.
QDomDocument reparsed(const QDomDocument &document)
{
    QDomDocument copy;
    // The parse stands outside the assertion because Q_ASSERT expands to nothing when assertions
    // are off, and would then take the call away with it.
    const bool parsed = copy.setContent(RequestBase::documentBytes(document));
    Q_ASSERT(parsed);
    return copy;
}

// Root element of a literal. A literal that does not parse is reported as a warning with the
// parser's text and does not stop the test here; the checks of the caller then work on whatever
// root the document has.
QDomElement parsedRoot(const QString &xml)
{
    static QList<QDomDocument> keep; // elements live as long as their document
    QDomDocument document;
    QString error;
    if (!document.setContent(xml, &error))
        qWarning() << "test XML does not parse:" << error;
    // QDomDocument shares its tree, so the copy in the list is a further reference to the same
    // nodes, not a second tree.
    keep.append(document);
    return document.documentElement();
}

// A compressed block as the Part describes it, made with Qt's own stream of
// QVariantLists and qCompress, independently of the writer under test.
QString compressedBlock(const QList<QVariantList> &rows)
{
    // Each row is streamed as a value count followed by that many variants, one row directly
    // behind the other. The block holds no count of rows, so a reader has to know from recordcount
    // how many to expect.
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // The way variants are streamed depends on the stream version, so it is pinned here; with the
    // default of the running Qt the bytes could change from one Qt to the next.
    out.setVersion(QDataStream::Qt_6_0);
    for (const QVariantList &row : rows)
        out << row;
    // qCompress puts the uncompressed length in front of the zlib data as four big-endian bytes,
    // and withDeclaredSize relies on that. Base64 turns the whole into characters that XML text
    // can carry.
    return QString::fromLatin1(qCompress(data).toBase64());
}

// A result set around the given records, by default with an int column A and a string column B.
// The record count is taken from the caller and not counted, so that a test can declare a wrong
// one.
QString resultSetXml(const QString &records, int recordCount, const QString &fields = QString())
{
    const QString fieldXml = fields.isEmpty()
        ? QStringLiteral("<field name=\"A\" type=\"int\" len=\"4\"/><field name=\"B\" type=\"string\" len=\"20\"/>")
        : fields;
    // The field count is the number of "<field " openings, which makes 2 for the default columns.
    // The last two texts go in with a single arg call, which replaces both markers in one pass; in
    // a chain, a percent sign and digit inside the field text could be taken for the marker of the
    // records.
    return QStringLiteral("<sqlResponse version=\"1025\" fieldcount=\"%1\" recordcount=\"%2\"><fields>%3</fields>%4"
                          "</sqlResponse>")
        .arg(fieldXml.count(QStringLiteral("<field ")))
        .arg(recordCount)
        .arg(fieldXml, records);
}

// Uses the default columns, so a block meant to be read needs two values in each row: one for A
// and one for B.
QString compressedResultSetXml(const QString &base64, int recordCount)
{
    return resultSetXml(QStringLiteral("<records>%1</records>").arg(base64), recordCount);
}

// Replaces the length that qCompress wrote and leaves the zlib data as it was, so that the
// declared size is the one thing wrong with the block. The decoded block must have at least the
// four bytes that are overwritten.
QByteArray withDeclaredSize(const QString &base64, quint32 declaredSize)
{
    QByteArray block = QByteArray::fromBase64(base64.toLatin1());
    qToBigEndian(declaredSize, block.data());
    return block.toBase64();
}

// A NULL field stays in the list as a NULL variant, so positions keep matching the columns.
QVariantList rowValues(const QSqlRecord &record)
{
    QVariantList values;
    for (int i = 0; i < record.count(); ++i)
        values.append(record.value(i));
    return values;
}

// The document tree writes the attributes of an element in an order of its own, which
// changes from run to run; sorted, two documents of the same attributes compare equal.
QString withSortedAttributes(const QByteArray &bytes)
{
    // Matches start tags and empty-element tags with at least one attribute. The XML declaration
    // and end tags do not match, since a letter must follow the "<", and they are copied
    // unchanged. A ">" inside a quoted value does not end the match early.
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z]+)((?: [A-Za-z]+=\"[^\"]*\")+)(/?)>"));
    // The leading blank belongs to the match, so the sorted pieces can be joined with nothing
    // between them and the tag keeps its length.
    static const QRegularExpression attribute(QStringLiteral(" [A-Za-z]+=\"[^\"]*\""));
    const QString text = QString::fromUtf8(bytes);
    QString sorted;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : tag.globalMatch(text)) {
        QStringList attributes;
        for (const QRegularExpressionMatch &one : attribute.globalMatch(match.captured(2)))
            attributes.append(one.captured());
        // Sorting whole attributes orders them by name: <field type="int" name="A"/> becomes
        // <field name="A" type="int"/>.
        attributes.sort();
        // Copies what lies between the previous tag and this one, so that text and unmatched
        // markup reach the result in their place.
        sorted += text.mid(from, match.capturedStart() - from);
        sorted += u'<' + match.captured(1) + attributes.join(QString()) + match.captured(3) + u'>';
        from = match.capturedEnd();
    }
    // What follows the last matched tag, or the whole text if no tag matched.
    return sorted + text.mid(from);
}

// What a reader of either kind made of a result set.
struct TReadOutcome
{
    // These defaults are also what an untouched outcome looks like, which the tests of declined
    // bodies compare with.
    bool ok = false;
    QString message;
    TErrorType errorType = TErrorTypeNS::etNoError;
    QStringList layout; // name and type of each column
    // Plain values rather than records, so that readers giving QSqlRecord and readers giving bare
    // value lists can be compared with each other.
    QList<QVariantList> rows;
};

// Brings the results of a read into comparable form, also after a failure, so that the rows read
// before an error can be counted. A layout entry joins name and protocol type, for example
// "A:int".
TReadOutcome outcomeOf(bool ok, const TTaskResult &result, const QSqlRecord &layout, const QList<QSqlRecord> &rows)
{
    TReadOutcome outcome;
    outcome.ok = ok;
    outcome.message = result.message();
    outcome.errorType = result.errorType();
    for (int column = 0; column < layout.count(); ++column)
        outcome.layout.append(layout.fieldName(column) + u':' + RequestBase::typeName(layout.field(column).metaType()));
    for (const QSqlRecord &row : rows)
        outcome.rows.append(rowValues(row));
    return outcome;
}

// Reads with the token reader and without a filter, which is what column -1 with an invalid value
// means. The result is taken by value so that a caller can start the read with an error already
// recorded in it.
TReadOutcome readByStream(const QString &xml, TTaskResult result = TTaskResult())
{
    QXmlStreamReader reader(xml);
    // Matches the document parse of parsedRoot, which leaves namespaces unprocessed too; otherwise
    // a prefixed name could make the two readers differ for a reason outside RequestBase.
    reader.setNamespaceProcessing(false);
    // The reader is handed over standing on the start tag of the root, the place from which
    // readResultSet goes on to the fields and records.
    reader.readNextStartElement();
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    const bool ok = RequestBase::readResultSet(result, reader, -1, QVariant(), layout, rows);
    return outcomeOf(ok, result, layout, rows);
}

// The byte reader on a whole body; declined tells whether it left the body to the token
// reader (and then the outcome must be untouched).
TReadOutcome readByBody(const QByteArray &body, bool &declined, TTaskResult result = TTaskResult())
{
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    const RequestBase::BodyRead read =
        RequestBase::readResultSetBody(result, body, -1, QVariant(), layout, rows, {});
    // A read ends as Read, Declined or Failed. When both ok and declined are false the reader took
    // the body on and failed, so callers need both flags to tell the cases apart.
    declined = read == RequestBase::BodyRead::Declined;
    return outcomeOf(read == RequestBase::BodyRead::Read, result, layout, rows);
}

// The byte reader declines a body that has no XML declaration, so literals made for the other
// readers get one before they go to it.
QByteArray withDeclaration(const QString &xml)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml.toUtf8() + '\n';
}

// The token reader and the byte reader with each row as its values, the form the cloud
// driver holds rows in.
TReadOutcome valuesByStream(const QString &xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    reader.readNextStartElement();
    TTaskResult result;
    QSqlRecord layout;
    QList<RequestBase::RowValues> rows;
    const bool ok = RequestBase::readResultSet(result, reader, -1, QVariant(), layout, rows);
    // The records are left empty here because this overload delivers rows that are already value
    // lists; they are put into the outcome directly.
    TReadOutcome outcome = outcomeOf(ok, result, layout, {});
    outcome.rows = rows;
    return outcome;
}

// Uses the same body reader as readByBody but asks for bare values, so a difference between the
// two outcomes would come from the form of the rows.
TReadOutcome valuesByBody(const QByteArray &body, bool &declined)
{
    TTaskResult result;
    QSqlRecord layout;
    QList<RequestBase::RowValues> rows;
    const RequestBase::BodyRead read = RequestBase::readResultSetBody(result, body, -1, QVariant(), layout, rows, {});
    declined = read == RequestBase::BodyRead::Declined;
    TReadOutcome outcome = outcomeOf(read == RequestBase::BodyRead::Read, result, layout, {});
    outcome.rows = rows;
    return outcome;
}

// The document reader serves as the reference for the other readers: the tests compare the token
// reader with it, and the byte reader with the token reader.
TReadOutcome readByDocument(const QString &xml)
{
    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    const bool ok = RequestBase::readResultSet(result, parsedRoot(xml), -1, QVariant(), layout, rows);
    return outcomeOf(ok, result, layout, rows);
}

} // namespace

// Both types are used as columns of test tables, and addColumn and QFETCH need them known to the
// meta-type system.
Q_DECLARE_METATYPE(TErrorType)
Q_DECLARE_METATYPE(RequestBase::RowForm)

class TstRequestBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void typeNames_data();
    void typeNames();
    void valuesTravelExactly_data();
    void valuesTravelExactly();
    void skippedLocalHourTravels_data();
    void skippedLocalHourTravels();
    void decodeTakesVThenText_data();
    void decodeTakesVThenText();
    void malformedValuesFail_data();
    void malformedValuesFail();
    void unsupportedTypesAreRefused();
    void intAttribute_data();
    void intAttribute();
    void isSelectStatement_data();
    void isSelectStatement();
    void requestHeader();
    void statementBinds();
    void statementBindFailures_data();
    void statementBindFailures();
    void queryResultsRoundTrip_data();
    void queryResultsRoundTrip();
    void queryResultsRefuseUncarriedColumns();
    void streamedResponseIsTheDocumentForm_data();
    void streamedResponseIsTheDocumentForm();
    void resultSetFailures_data();
    void resultSetFailures();
    void resultSetFilter();
    void resultSetStopsOnEarlierError();
    void streamReaderReadsAsDocumentReader_data();
    void streamReaderReadsAsDocumentReader();
    void bodyReaderDeclines_data();
    void bodyReaderDeclines();
    void bodyReaderProgressAndCancel();
    void streamReaderFailures_data();
    void streamReaderFailures();
    void compressedRows();
    void compressedRowFailures_data();
    void compressedRowFailures();
    void compressedDateTimeZones_data();
    void compressedDateTimeZones();
    void responseAcceptance_data();
    void responseAcceptance();
    void scrambledResponses();
    void startVersion_data();
    void startVersion();
    void base64Json();

private:
    // Created in initTestCase and deleted in cleanupTestCase, after the connection to it has been
    // closed.
    TTestDatabase *mDatabase = nullptr;
    // A handle on the named connection, shared by the tests that run queries. It has to let go
    // before the connection is removed.
    QSqlDatabase mConnection;
    // Holds a copy of a time-zone file for compressedDateTimeZones; the folder disappears with the
    // test object.
    QTemporaryDir mFolder;
};

// When a check in here fails, Qt Test runs none of the test slots, so they can take an open
// connection and filled tables for granted.
void TstRequestBase::initTestCase()
{
    mDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("request_base"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // Row 1 holds 2^53 + 1, which a double would round to 9007199254740992, so a BIGINT that
    // passes through a double shows. Row 2 has a text of blanks and an empty blob, row 3 is NULL
    // in every column but the key, and row 4 has an empty text and a number that is often printed
    // with an exponent. UNCARRIED has a TIME column, a type the protocol has no name for.
    const QStringList statements{
        QStringLiteral("CREATE TABLE VALS (ID INTEGER NOT NULL PRIMARY KEY, BIG BIGINT, DBL DOUBLE PRECISION, "
                       "FLT FLOAT, TXT VARCHAR(40), BIN BLOB SUB_TYPE 0, DAY_VAL DATE, STAMP TIMESTAMP)"),
        QStringLiteral("INSERT INTO VALS VALUES (1, 9007199254740993, 0.1, 0.5, 'Ab & <c>', x'0AFF', "
                       "'2024-01-31', '2024-01-31 23:59:59.0070')"),
        QStringLiteral("INSERT INTO VALS VALUES (2, -1, 1e21, -2.25, '   ', x'', '1900-02-28', "
                       "'2000-02-29 00:00:00')"),
        QStringLiteral("INSERT INTO VALS (ID) VALUES (3)"),
        QStringLiteral("INSERT INTO VALS VALUES (4, 0, 0.0000001, 0, '', x'00', '2099-12-31', "
                       "'1999-12-31 12:34:56.7890')"),
        QStringLiteral("CREATE TABLE UNCARRIED (ID INTEGER, AT_TIME TIME)"),
    };
    for (const QString &sql : statements) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(error));
    }
    QString error;
    mConnection = openTestConnection(*mDatabase, ConnectionName, &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
}

void TstRequestBase::cleanupTestCase()
{
    // Gives up the member's handle first, because Qt expects no QSqlDatabase object to refer to a
    // connection at the time it is removed.
    mConnection = QSqlDatabase();
    closeTestConnection(ConnectionName);
    TSqlSchema::clearAll();
    // Comes last, when no connection uses the database any more.
    delete mDatabase;
}

void TstRequestBase::typeNames_data()
{
    QTest::addColumn<QMetaType>("type");
    QTest::addColumn<QString>("name");
    // False where the name does not lead back to the same type: float shares its name with double,
    // and types outside the protocol have an empty name.
    QTest::addColumn<bool>("readsBack");

    QTest::newRow("int") << QMetaType::fromType<int>() << "int" << true;
    QTest::newRow("longlong") << QMetaType::fromType<qlonglong>() << "longlong" << true;
    QTest::newRow("double") << QMetaType::fromType<double>() << "double" << true;
    // A float goes out under the name "double" and therefore comes back as a double.
    QTest::newRow("float as double") << QMetaType::fromType<float>() << "double" << false;
    QTest::newRow("string") << QMetaType::fromType<QString>() << "string" << true;
    QTest::newRow("bytes") << QMetaType::fromType<QByteArray>() << "bytes" << true;
    QTest::newRow("date") << QMetaType::fromType<QDate>() << "date" << true;
    QTest::newRow("datetime") << QMetaType::fromType<QDateTime>() << "datetime" << true;
    // From here on the types have no name. Callers see the empty text and refuse the column or
    // bind.
    QTest::newRow("bool") << QMetaType::fromType<bool>() << "" << false;
    QTest::newRow("uint") << QMetaType::fromType<uint>() << "" << false;
    QTest::newRow("short") << QMetaType::fromType<short>() << "" << false;
    QTest::newRow("time") << QMetaType::fromType<QTime>() << "" << false;
}

void TstRequestBase::typeNames()
{
    QFETCH(QMetaType, type);
    QFETCH(QString, name);
    QFETCH(bool, readsBack);

    // For the types without a name the text is empty, and stays empty in upper case, so the last
    // check of this slot also shows that an empty name gives no type.
    QCOMPARE(RequestBase::typeName(type), name);
    if (readsBack)
        QCOMPARE(RequestBase::typeFromName(name), type);
    // Names compare exactly.
    QVERIFY(!RequestBase::typeFromName(name.toUpper()).isValid());
}

// Each value written, carried as XML text, and read back under its type name.
void TstRequestBase::valuesTravelExactly_data()
{
    // Each row gives the value sent, the element expected for it and the value expected back. The
    // last differs from the first for the float alone, which returns as a double.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QVariant>("readBack");

    // Written as 20240131 235959007: year, month and day, a blank, then hours, minutes, seconds
    // and three digits of milliseconds, so that 7 ms become 007.
    const QDateTime stamp(QDate(2024, 1, 31), QTime(23, 59, 59, 7));
    // Numbers and dates travel in the attribute "v"; strings and bytes travel as element text,
    // apart from strings made of blanks.
    QTest::newRow("int") << QVariant(42) << "<value v=\"42\"/>" << QVariant(42);
    QTest::newRow("negative int") << QVariant(-7) << "<value v=\"-7\"/>" << QVariant(-7);
    QTest::newRow("longlong beyond 2^53") << QVariant(qlonglong(9007199254740993LL))
                                         << "<value v=\"9007199254740993\"/>"
                                         << QVariant(qlonglong(9007199254740993LL));
    // Doubles travel in their shortest exact fixed-point form: no exponent, no loss.
    QTest::newRow("double 2.5") << QVariant(2.5) << "<value v=\"2.5\"/>" << QVariant(2.5);
    // A general number format would give 1e-07 here; the expected form writes out all seven
    // decimals.
    QTest::newRow("double 1e-7") << QVariant(0.0000001) << "<value v=\"0.0000001\"/>" << QVariant(0.0000001);
    QTest::newRow("double 0.1") << QVariant(0.1) << "<value v=\"0.1\"/>" << QVariant(0.1);
    QTest::newRow("double 1/3") << QVariant(1.0 / 3.0) << "<value v=\"0.3333333333333333\"/>"
                                << QVariant(1.0 / 3.0);
    // The integer part is written in full, 22 digits, again without an exponent.
    QTest::newRow("double 1e21") << QVariant(1e21) << "<value v=\"1000000000000000000000\"/>" << QVariant(1e21);
    QTest::newRow("double -123.456") << QVariant(-123.456) << "<value v=\"-123.456\"/>" << QVariant(-123.456);
    // 0.5 is exact in both widths, so the double that comes back can be compared without rounding.
    QTest::newRow("float") << QVariant(0.5f) << "<value v=\"0.5\"/>" << QVariant(0.5);
    QTest::newRow("string") << QVariant(QStringLiteral("Ab & <c>")) << "<value>Ab &amp; &lt;c></value>"
                            << QVariant(QStringLiteral("Ab & <c>"));
    // The string is empty but not NULL, and an element with neither "v" nor text must bring it
    // back that way. For an int or a date the same element means NULL.
    QTest::newRow("empty string") << QVariant(QString(u""_qs)) << "<value/>" << QVariant(QString(u""_qs));
    // A parser drops text made of blanks only, so it travels in "v".
    QTest::newRow("blank string") << QVariant(QStringLiteral("   ")) << "<value v=\"   \"/>"
                                  << QVariant(QStringLiteral("   "));
    // A parser turns a carriage return with line feed into a line feed, so the carriage return is
    // written as a character reference. Line feed and tab survive in text as they are.
    QTest::newRow("string with line breaks") << QVariant(QStringLiteral(" a\r\nb\t")) << "<value> a&#xd;\nb\t</value>"
                                             << QVariant(QStringLiteral(" a\r\nb\t"));
    // Two lower-case hexadecimal digits for each byte: 0x0A and 0xFF become "0aff".
    QTest::newRow("bytes") << QVariant(QByteArray("\x0a\xff", 2)) << "<value>0aff</value>"
                           << QVariant(QByteArray("\x0a\xff", 2));
    QTest::newRow("empty bytes") << QVariant(QByteArray("")) << "<value/>" << QVariant(QByteArray(""));
    QTest::newRow("date") << QVariant(QDate(2024, 1, 31)) << "<value v=\"20240131\"/>" << QVariant(QDate(2024, 1, 31));
    QTest::newRow("datetime") << QVariant(stamp) << "<value v=\"20240131 235959007\"/>" << QVariant(stamp);
    // The year is filled up to four digits, 99 becoming 0099, so that the date keeps its eight
    // characters.
    QTest::newRow("date before year 1000") << QVariant(QDate(99, 1, 2)) << "<value v=\"00990102\"/>"
                                           << QVariant(QDate(99, 1, 2));
    // A time of midnight is still written out in full; without it the text would have the form of
    // a plain date.
    QTest::newRow("datetime at midnight") << QVariant(QDateTime(QDate(2000, 2, 29), QTime(0, 0)))
                                          << "<value v=\"20000229 000000000\"/>"
                                          << QVariant(QDateTime(QDate(2000, 2, 29), QTime(0, 0)));
}

void TstRequestBase::valuesTravelExactly()
{
    QFETCH(QVariant, value);
    QFETCH(QString, xml);
    QFETCH(QVariant, readBack);

    // The element is placed under a root of its own, because reparsed needs a complete document.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("record"));
    document.appendChild(root);
    QDomElement element = document.createElement(QStringLiteral("value"));
    root.appendChild(element);
    RequestBase writer;
    QVERIFY(writer.encodeValue(document, element, value.metaType(), value, 6));
    QVERIFY(writer.isOk());
    QCOMPARE(elementXml(element), xml);

    const QDomDocument carried = reparsed(document);
    const QDomElement carriedElement = carried.documentElement().firstChildElement(QStringLiteral("value"));
    // The type for reading is found through the name, as a receiver would find it, and not taken
    // from the value that was sent.
    const QMetaType type = RequestBase::typeFromName(RequestBase::typeName(value.metaType()));
    // A typed NULL, which decodeValue replaces; should the element be empty for a number or date,
    // this NULL is what remains.
    QVariant decoded(type);
    RequestBase reader;
    QVERIFY2(reader.decodeValue(carriedElement, type, decoded), qPrintable(reader.message()));
    // Compared on its own because variants holding different number types can compare equal, such
    // as an int 42 and a longlong 42.
    QCOMPARE(decoded.metaType(), readBack.metaType());
    QCOMPARE(decoded, readBack);
}

void TstRequestBase::skippedLocalHourTravels_data()
{
    QTest::addColumn<QDateTime>("value");
    // On this day the local clocks of Europe/Berlin go from 02:00 to 03:00.
    QTest::newRow("local") << QDateTime(QDate(2027, 3, 28), QTime(2, 30, 0, 5));
    // The same clock reading, but valid in its own zone. It must give the same text as the local
    // value, so the writer may not convert it to local time, which would make it 04:30.
    QTest::newRow("utc") << QDateTime(QDate(2027, 3, 28), QTime(2, 30, 0, 5), Qt::UTC);
}

void TstRequestBase::skippedLocalHourTravels()
{
    QFETCH(QDateTime, value);
    // A timestamp holds a wall-clock reading; in the hour the local zone skips it is not a
    // valid local date-time, yet travels with its date and time both ways.
    const QByteArray oldZone = qgetenv("TZ");
    // The variable alone is not enough: tzset makes the C library take over the new zone for the
    // local-time calculations that follow.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // A failed QVERIFY or QCOMPARE returns from the slot at once, so the zone is put back by a
    // guard; otherwise later tests would run under Europe/Berlin. A variable that was not set
    // before is removed again.
    const auto restoreZone = qScopeGuard([&oldZone] {
        if (oldZone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
    });
    // Confirms that the change of zone has taken effect. 02:30 is missing on this day under the
    // rules of Berlin, and without that the rest would show nothing.
    QVERIFY(!QDateTime(value.date(), value.time()).isValid());

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("record"));
    document.appendChild(root);
    QDomElement element = document.createElement(QStringLiteral("value"));
    root.appendChild(element);
    RequestBase writer;
    const QVariant sent(value);
    QVERIFY(writer.encodeValue(document, element, sent.metaType(), sent, 6));
    QCOMPARE(elementXml(element), QStringLiteral("<value v=\"20270328 023000005\"/>"));

    const QDomElement carried =
        reparsed(document).documentElement().firstChildElement(QStringLiteral("value"));
    QVariant decoded(QMetaType::fromType<QDateTime>());
    RequestBase reader;
    QVERIFY2(reader.decodeValue(carried, QMetaType::fromType<QDateTime>(), decoded), qPrintable(reader.message()));
    QCOMPARE(decoded.metaType(), QMetaType::fromType<QDateTime>());
    // Date and time are compared separately, since a date-time in the skipped hour is not valid as
    // a whole and says little when compared as one value.
    const QDateTime read = decoded.toDateTime();
    QCOMPARE(read.date(), value.date());
    QCOMPARE(read.time(), value.time());
}

void TstRequestBase::decodeTakesVThenText_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("expected");

    // An empty "v" counts as missing, so the text decides. Only a non-empty "v" takes precedence
    // over the text, as the row with 7 and 8 shows.
    QTest::newRow("text when v is empty") << "<value v=\"\">12</value>" << "int" << QVariant(12);
    QTest::newRow("text when v is missing") << "<value>-5</value>" << "longlong" << QVariant(qlonglong(-5));
    QTest::newRow("v before text") << "<value v=\"7\">8</value>" << "int" << QVariant(7);
    QTest::newRow("string in v") << "<value v=\"abc\"/>" << "string" << QVariant(QStringLiteral("abc"));
    // The writer uses lower case, but the reader takes hexadecimal digits of both cases.
    QTest::newRow("bytes upper case") << "<value>0AFF</value>" << "bytes" << QVariant(QByteArray("\x0a\xff", 2));
    // The writer does not produce exponents, yet a number written with one by another sender is
    // read.
    QTest::newRow("double with exponent") << "<value v=\"1e3\"/>" << "double" << QVariant(1000.0);
    // An empty number or date is NULL: the value stays as it was.
    QTest::newRow("empty int stays null") << "<value/>" << "int" << QVariant(QMetaType::fromType<int>());
    QTest::newRow("empty date stays null") << "<value v=\"\"/>" << "date" << QVariant(QMetaType::fromType<QDate>());
}

void TstRequestBase::decodeTakesVThenText()
{
    QFETCH(QString, xml);
    QFETCH(QString, type);
    QFETCH(QVariant, expected);

    const QMetaType metaType = RequestBase::typeFromName(type);
    QVariant value(metaType);
    RequestBase reader;
    QVERIFY2(reader.decodeValue(parsedRoot(xml), metaType, value), qPrintable(reader.message()));
    // Two variants can be equal although one of them is NULL, such as a NULL int and the int 0, so
    // being NULL is compared first.
    QCOMPARE(value.isNull(), expected.isNull());
    QCOMPARE(value, expected);
}

// A text that is there but does not read as its type damages the whole response.
void TstRequestBase::malformedValuesFail_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");

    // The message names the type and quotes the text as received; a reader of result sets puts the
    // record and field in front of it.
    QTest::newRow("int 12x") << "<value v=\"12x\"/>" << "int" << "invalid int value '12x'";
    QTest::newRow("int in text 12x") << "<value>12x</value>" << "int" << "invalid int value '12x'";
    QTest::newRow("int with fraction") << "<value v=\"1.5\"/>" << "int" << "invalid int value '1.5'";
    // 2147483648 is 2^31, one more than the largest int. It has to fail and may not wrap round to
    // a negative number.
    QTest::newRow("int overflow") << "<value v=\"2147483648\"/>" << "int" << "invalid int value '2147483648'";
    QTest::newRow("longlong") << "<value v=\"abc\"/>" << "longlong" << "invalid longlong value 'abc'";
    QTest::newRow("double comma") << "<value v=\"1,5\"/>" << "double" << "invalid double value '1,5'";
    // Eight digits as required, but no such day, so checking the form alone would let it pass.
    QTest::newRow("date 30 February") << "<value v=\"20240230\"/>" << "date" << "invalid date value '20240230'";
    QTest::newRow("date too short") << "<value v=\"2024013\"/>" << "date" << "invalid date value '2024013'";
    QTest::newRow("datetime hour 25") << "<value v=\"20240131 250000000\"/>" << "datetime"
                                      << "invalid datetime value '20240131 250000000'";
    // The fifth character is the letter O instead of a zero.
    QTest::newRow("date with a letter") << "<value v=\"2024O131\"/>" << "date" << "invalid date value '2024O131'";
    // Eight characters long like a proper date, so the length test does not catch the sign; each
    // character has to be a digit.
    QTest::newRow("date with a sign") << "<value v=\"+2024131\"/>" << "date" << "invalid date value '+2024131'";
    QTest::newRow("date with time") << "<value v=\"20240131 000000000\"/>" << "date"
                                    << "invalid date value '20240131 000000000'";
    QTest::newRow("datetime without blank") << "<value v=\"20240131T235959007\"/>" << "datetime"
                                            << "invalid datetime value '20240131T235959007'";
    // The time has six digits where nine are required; the milliseconds may not be left out.
    QTest::newRow("datetime without milliseconds") << "<value v=\"20240131 235959\"/>" << "datetime"
                                                   << "invalid datetime value '20240131 235959'";
    // 2023 is not a leap year, and a time that is correct does not make up for the day.
    QTest::newRow("datetime 29 February 2023") << "<value v=\"20230229 120000000\"/>" << "datetime"
                                               << "invalid datetime value '20230229 120000000'";
    // Three hexadecimal digits leave half a byte over, which is an error and is not dropped or
    // filled up.
    QTest::newRow("bytes odd length") << "<value>abc</value>" << "bytes" << "invalid bytes value 'abc'";
    QTest::newRow("bytes not hex") << "<value>0g</value>" << "bytes" << "invalid bytes value '0g'";
}

void TstRequestBase::malformedValuesFail()
{
    QFETCH(QString, xml);
    QFETCH(QString, type);
    QFETCH(QString, message);

    const QMetaType metaType = RequestBase::typeFromName(type);
    QVariant value(metaType);
    RequestBase reader;
    QVERIFY(!reader.decodeValue(parsedRoot(xml), metaType, value));
    QCOMPARE(reader.message(), message);
    // Bad data is put down to the server response; faults in what the caller passes in are
    // reported as other kinds.
    QCOMPARE(reader.errorType(), TErrorTypeNS::etInvalidServerResponse);
    // After a failure the variable still holds the NULL it started with, not a half-read value.
    QVERIFY(value.isNull());
}

void TstRequestBase::unsupportedTypesAreRefused()
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("value"));
    document.appendChild(element);
    RequestBase writer;
    // The refusal comes before anything is written: the element stays without attributes and
    // children, so no half-made value can be sent.
    QVERIFY(!writer.encodeValue(document, element, QMetaType::fromType<bool>(), QVariant(true), 6));
    QVERIFY(!writer.isOk());
    QVERIFY(!element.hasAttributes() && !element.hasChildNodes());

    // Reading under a type the protocol does not carry gives the text, and fails.
    QVariant value;
    RequestBase reader;
    QVERIFY(!reader.decodeValue(parsedRoot(QStringLiteral("<value v=\"12:00\"/>")), QMetaType::fromType<QTime>(),
                                value));
    // The caller gets the raw text although the call failed, so the return value is what tells a
    // usable value from this one.
    QCOMPARE(value, QVariant(QStringLiteral("12:00")));
}

void TstRequestBase::intAttribute_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("expected");

    QTest::newRow("number") << "<e a=\"12\"/>" << 12;
    QTest::newRow("negative") << "<e a=\"-3\"/>" << -3;
    // Missing, empty and unreadable attributes all give the fallback passed by the caller, 99 in
    // these rows, and no error is raised.
    QTest::newRow("missing") << "<e/>" << 99;
    QTest::newRow("empty") << "<e a=\"\"/>" << 99;
    QTest::newRow("not a number") << "<e a=\"x1\"/>" << 99;
    // With the base detected from the prefix this would be 16; fixed to base 10, the text is no
    // number and the fallback applies.
    QTest::newRow("hexadecimal is not base 10") << "<e a=\"0x10\"/>" << 99;
}

void TstRequestBase::intAttribute()
{
    QFETCH(QString, xml);
    QFETCH(int, expected);

    QCOMPARE(RequestBase::intAttribute(parsedRoot(xml), QStringLiteral("a"), 99), expected);
}

void TstRequestBase::isSelectStatement_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("isSelect");

    QTest::newRow("select") << "select * from T" << true;
    QTest::newRow("upper case after blanks") << "  \n SELECT 1 FROM RDB$DATABASE" << true;
    QTest::newRow("comment line then select") << "-- rows of T\nselect * from T" << true;
    // Comment lines and blanks in front are skipped repeatedly, with either kind of line end,
    // until the first real word is reached.
    QTest::newRow("two comment lines") << "-- a\n  -- b\r\n Select 1" << true;
    // The word inside the comment does not count, and no statement follows it.
    QTest::newRow("comment only") << "-- select * from T" << false;
    QTest::newRow("update") << "update T set A = 1" << false;
    // This does return rows, but the test looks at the first word alone and so reports no select.
    QTest::newRow("with") << "with X as (select 1 from RDB$DATABASE) select * from X" << false;
    QTest::newRow("execute procedure") << "execute procedure P" << false;
    QTest::newRow("empty") << "" << false;
}

void TstRequestBase::isSelectStatement()
{
    QFETCH(QString, statement);
    QFETCH(bool, isSelect);

    QCOMPARE(RequestBase::isSelectStatement(statement), isSelect);
}

void TstRequestBase::requestHeader()
{
    TCloudLoginData login;
    login.schoolCode = QStringLiteral("SCH01");
    QDomDocument document;
    // Starts with other content in the document, to show that newRequestDoc replaces it instead of
    // adding to it.
    document.setContent(QStringLiteral("<old/>"));
    QDomElement root = RequestBase::newRequestDoc(document, QStringLiteral("start"), login, 2);

    // Before sign-in: no user, no session.
    const QByteArray bytes = RequestBase::documentBytes(document);
    QVERIFY2(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<start "), bytes.constData());
    QCOMPARE(document.documentElement(), root);
    // The XML declaration and the root element. A remainder of the old content would make it
    // three.
    QCOMPARE(document.childNodes().count(), 2);
    // version, school, programid, userNum and sessionId, each checked below.
    QCOMPARE(root.attributes().count(), 5);
    QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1025"));
    QCOMPARE(root.attribute(QStringLiteral("school")), QStringLiteral("SCH01"));
    QCOMPARE(root.attribute(QStringLiteral("programid")), QStringLiteral("2"));
    // No user number was set above, so this is what a login without a user sends.
    QCOMPARE(root.attribute(QStringLiteral("userNum")), QStringLiteral("-2"));
    // attribute() returns an empty text for a missing attribute as well, so its presence has to be
    // checked separately from its being empty.
    QVERIFY(root.hasAttribute(QStringLiteral("sessionId")));
    QCOMPARE(root.attribute(QStringLiteral("sessionId")), QString());

    login.userNum = 1000017;
    login.sessionId = QStringLiteral("abc-123");
    // The same document is used again for the second request, and its root is then the new one,
    // not the "start" element.
    root = RequestBase::newRequestDoc(document, QStringLiteral("sql"), login, 5);
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("sql"));
    QCOMPARE(root.attribute(QStringLiteral("userNum")), QStringLiteral("1000017"));
    QCOMPARE(root.attribute(QStringLiteral("sessionId")), QStringLiteral("abc-123"));
    QCOMPARE(root.attribute(QStringLiteral("programid")), QStringLiteral("5"));
}

void TstRequestBase::statementBinds()
{
    const QString statement = QStringLiteral("update T set A = :A, B = :B, C = :C, D = :D where A = :A");
    // Five binds for four placeholders. The second :A, with 8, is left out, and the value given
    // first, 7, is the one that travels.
    const QList<RequestBase::Bind> binds{
        {QStringLiteral(":A"), QVariant(7)},
        {QStringLiteral(":B"), QVariant(0.0000001)},
        {QStringLiteral(":C"), QVariant()},
        {QStringLiteral(":D"), QVariant(QStringLiteral("x y"))},
        {QStringLiteral(":A"), QVariant(8)}, // the same placeholder again carries one value
    };
    QDomDocument document;
    QDomElement root = RequestBase::newRequestDoc(document, QStringLiteral("sql"), TCloudLoginData(), 2);
    RequestBase writer;
    QVERIFY2(writer.writeStatement(root, statement, binds), qPrintable(writer.message()));

    QCOMPARE(root.attribute(QStringLiteral("bindcount")), QStringLiteral("4"));
    QCOMPARE(root.firstChildElement(QStringLiteral("query")).text(), statement);
    QStringList bindXml;
    for (QDomElement e = root.firstChildElement(QStringLiteral("bind")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("bind"))) {
        // Joins name, type, null, "v" and text with single blanks, so a part that is missing shows
        // as two blanks in a row: ":A int  7 " has no null attribute and no text.
        bindXml.append(e.attribute(QStringLiteral("name")) + QLatin1Char(' ') + e.attribute(QStringLiteral("type"))
                       + QLatin1Char(' ') + e.attribute(QStringLiteral("null")) + QLatin1Char(' ')
                       + e.attribute(QStringLiteral("v")) + QLatin1Char(' ') + e.text());
    }
    // :C was bound with a variant of no type, so it carries no type name and just the mark for
    // NULL. The number goes in "v" and the string as text, as for the values of a result set.
    QCOMPARE(bindXml, QStringList({u":A int  7 "_qs, u":B double  0.0000001 "_qs, u":C  true  "_qs,
                                   u":D string   x y"_qs}));

    // The answering side reads what was written.
    QString readStatement;
    QList<RequestBase::Bind> readBinds;
    RequestBase reader;
    // Goes through bytes and a fresh parse, so the reader sees what a receiver would see and not
    // the nodes built by the writer.
    QVERIFY2(reader.readStatement(reparsed(document).documentElement(), readStatement, readBinds),
             qPrintable(reader.message()));
    QCOMPARE(readStatement, statement);
    QCOMPARE(readBinds.size(), 4);
    QCOMPARE(readBinds.at(0).value, QVariant(7));
    QCOMPARE(readBinds.at(1).value, QVariant(0.0000001));
    // A NULL of no type comes back as an invalid variant, the same as was bound.
    QVERIFY(!readBinds.at(2).value.isValid());
    QCOMPARE(readBinds.at(3).value, QVariant(QStringLiteral("x y")));

    // Without binds the count is still written.
    QDomElement plain = RequestBase::newRequestDoc(document, QStringLiteral("sql"), TCloudLoginData(), 2);
    QVERIFY(writer.writeStatement(plain, QStringLiteral("select 1 from RDB$DATABASE"), {}));
    QCOMPARE(plain.attribute(QStringLiteral("bindcount")), QStringLiteral("0"));
}

void TstRequestBase::statementBindFailures_data()
{
    QTest::addColumn<QVariant>("value");
    // The parameter direction is kept as an int in the table and turned back into QSql::ParamType
    // in the test.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("message");

    QTest::newRow("bool") << QVariant(true) << int(QSql::In) << "bind :P unrecognised variant type bool";
    QTest::newRow("unsigned") << QVariant(3u) << int(QSql::In) << "bind :P unrecognised variant type uint";
    QTest::newRow("time") << QVariant(QTime(1, 2)) << int(QSql::In) << "bind :P unrecognised variant type QTime";
    // The value itself could travel; it is refused because the protocol sends values in one
    // direction, towards the statement.
    QTest::newRow("output") << QVariant(1) << int(QSql::Out) << "bind :P is not type QSql::In";
}

void TstRequestBase::statementBindFailures()
{
    QFETCH(QVariant, value);
    QFETCH(int, direction);
    QFETCH(QString, message);

    QDomDocument document;
    QDomElement root = RequestBase::newRequestDoc(document, QStringLiteral("sql"), TCloudLoginData(), 2);
    RequestBase writer;
    QVERIFY(!writer.writeStatement(root, QStringLiteral("update T set A = :P"),
                                   {{QStringLiteral(":P"), value, QSql::ParamType(direction)}}));
    QCOMPARE(writer.message(), message);
    // The caller supplied the bind, so the error counts as a mistake on the client side and not as
    // a bad response.
    QCOMPARE(writer.errorType(), TErrorTypeNS::etClientLogic);
    // The missing count marks the statement as unfinished: it is not there once a bind has been
    // refused.
    QVERIFY(!root.hasAttribute(QStringLiteral("bindcount")));
}

void TstRequestBase::queryResultsRoundTrip_data()
{
    QTest::addColumn<RequestBase::RowForm>("rowForm");

    QTest::newRow("plain rows") << RequestBase::PlainRows;
    QTest::newRow("compressed rows") << RequestBase::CompressedRows;
}

// Every row of a real query, written by the answering side and read by the client,
// equals what the database gives directly.
void TstRequestBase::queryResultsRoundTrip()
{
    QFETCH(RequestBase::RowForm, rowForm);
    const QString sql = QStringLiteral("select * from VALS order by ID");

    // The reference is a run of the same statement that does not touch XML; writer and reader are
    // compared with it.
    QSqlQuery direct(mConnection);
    QVERIFY2(direct.exec(sql), qPrintable(direct.lastError().text()));
    QList<QVariantList> expected;
    while (direct.next())
        expected.append(rowValues(direct.record()));
    QCOMPARE(expected.size(), 4);

    QSqlQuery query(mConnection);
    QVERIFY(query.exec(sql));
    QDomDocument document;
    QDomElement root = RequestBase::newResponseDoc(document, QStringLiteral("sql"));
    RequestBase writer;
    QVERIFY2(writer.writeQueryResults(query, root, rowForm), qPrintable(writer.message()));
    QCOMPARE(root.attribute(QStringLiteral("fieldcount")), QStringLiteral("8"));
    QCOMPARE(root.attribute(QStringLiteral("recordcount")), QStringLiteral("4"));
    // Exactly one row form is used: a single "records" element for the compressed block, or
    // separate "record" elements without it.
    QCOMPARE(root.firstChildElement(QStringLiteral("records")).isNull(), rowForm == RequestBase::PlainRows);

    QDomDocument response;
    RequestBase accept;
    // The response goes through the checks a client makes on a received body before its rows are
    // read. The body is plain, so an empty key will do.
    QVERIFY2(accept.readResponse(RequestBase::documentBytes(document), QStringLiteral("sql"), QByteArray(), response),
             qPrintable(accept.message()));
    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY2(RequestBase::readResultSet(result, response.documentElement(), -1, QVariant(), layout, rows),
             qPrintable(result.message()));

    QCOMPARE(layout.count(), 8);
    // In the order of the columns of VALS. The FLOAT column is declared as double, like DBL.
    const QStringList types{u"int"_qs, u"longlong"_qs, u"double"_qs, u"double"_qs,
                            u"string"_qs, u"bytes"_qs, u"date"_qs, u"datetime"_qs};
    for (int column = 0; column < layout.count(); ++column) {
        // The reference query has moved past its last row here, but its record still gives the
        // column names.
        QCOMPARE(layout.fieldName(column), direct.record().fieldName(column));
        QCOMPARE(RequestBase::typeName(layout.field(column).metaType()), types.at(column));
    }
    QCOMPARE(rows.size(), expected.size());
    for (int row = 0; row < rows.size(); ++row) {
        const QVariantList values = rowValues(rows.at(row));
        for (int column = 0; column < values.size(); ++column) {
            const QVariant want = expected.at(row).at(column);
            const QVariant got = values.at(column);
            // Checked first, since a NULL text and an empty one give the same string. Row 3 is
            // NULL nearly throughout, and row 4 has an empty text that may not turn into NULL.
            QVERIFY2(got.isNull() == want.isNull(),
                     qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(layout.fieldName(column))));
            // Comparing as text covers every column, including FLT, where the database gives a
            // float and the reader a double.
            if (!want.isNull())
                QCOMPARE(got.toString(), want.toString());
            // The exact comparison leaves out floats, because for them the types differ by design;
            // 0.5, -2.25 and 0 are covered by the text comparison above.
            if (!want.isNull() && want.metaType() != QMetaType::fromType<float>())
                QCOMPARE(got, want);
        }
    }
}

void TstRequestBase::queryResultsRefuseUncarriedColumns()
{
    QSqlQuery query(mConnection);
    // The table is empty, so the refusal comes from the type of the column and not from a value
    // found in a row.
    QVERIFY(query.exec(QStringLiteral("select * from UNCARRIED")));
    QDomDocument document;
    QDomElement root = RequestBase::newResponseDoc(document, QStringLiteral("sql"));
    RequestBase writer;
    QVERIFY(!writer.writeQueryResults(query, root));
    QCOMPARE(writer.message(), QStringLiteral("field AT_TIME unrecognised variant type QTime"));
    // Here the request is at fault for selecting a type that cannot be sent, unlike the
    // client-side error of a bad bind.
    QCOMPARE(writer.errorType(), TErrorTypeNS::etInvalidRequest);

    QSqlQuery write(mConnection);
    // Matches no row and changes nothing; what matters is that the statement succeeds without
    // having result columns.
    QVERIFY(write.exec(QStringLiteral("update UNCARRIED set ID = 1 where 1 = 0")));
    RequestBase noFields;
    QVERIFY(!noFields.writeQueryResults(write, root));
    QCOMPARE(noFields.message(), QStringLiteral("query has not returned any fields"));
}

void TstRequestBase::streamedResponseIsTheDocumentForm_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<RequestBase::RowForm>("rowForm");
    QTest::addColumn<QString>("version");

    const QString values = QStringLiteral("select * from VALS order by ID");
    // Texts bound as parameters, so that nothing of them is SQL.
    const QString texts = QStringLiteral(
        "select cast(:A as varchar(60)) A, cast(:B as varchar(60)) B, cast(:C as varchar(60)) C, "
        "cast(:D as varchar(60)) D, cast(:E as varchar(60)) E, cast(:F as varchar(60)) F from RDB$DATABASE");
    const QString none = QStringLiteral("select * from VALS where ID < 0");
    QTest::newRow("every column type, NULLs, blank and empty texts") << values << RequestBase::PlainRows << "1025";
    QTest::newRow("texts needing escapes") << texts << RequestBase::PlainRows << "1025";
    // In SQL a doubled quote stands for one, so the first column is called a<b&"c>. Both names go
    // into an attribute value, where quotes, "<" and "&" need escaping.
    QTest::newRow("column names needing escapes")
        << u"select ID as \"a<b&\"\"c>\", TXT as \"]]>\" from VALS order by ID"_qs << RequestBase::PlainRows
        << "1025";
    // Control characters, one of them a blank alone, in values and in a column name: they
    // travel as U+FFFD, the rest of the text as it is.
    QTest::newRow("texts and names XML cannot carry")
        << u"select ascii_char(1) || 'a' || ascii_char(27) as T, ascii_char(11) as V, 1 as \"n\u0002\" from RDB$DATABASE"_qs
        << RequestBase::PlainRows << "1025";
    QTest::newRow("no rows") << none << RequestBase::PlainRows << "1025";
    // An empty version means that the root is written without the attribute.
    QTest::newRow("without version") << values << RequestBase::PlainRows << "";
    QTest::newRow("compressed rows") << values << RequestBase::CompressedRows << "1025";
    QTest::newRow("compressed, no rows") << none << RequestBase::CompressedRows << "1025";
}

// The streamed response is the document form's bytes (attribute order aside, which the
// document form does not keep), and reads back as the document form does.
void TstRequestBase::streamedResponseIsTheDocumentForm()
{
    QFETCH(QString, sql);
    QFETCH(RequestBase::RowForm, rowForm);
    QFETCH(QString, version);

    // Each text has its own difficulty: markup characters, line ends that a parser would change,
    // blanks next to markup, characters beyond ASCII, pieces of "]]>", and text that looks like
    // references and CDATA but has to arrive as typed.
    const QStringList texts{u"a<b>c]]>d\"e'f&g"_qs,  u"line\r\nnext\ttab\r"_qs, u" \t\r\n\"<&]]>"_qs,
                            u"\u00fc \u20ac \U0001D11E"_qs, u"x]>y]]z>]]"_qs,  u"&amp; &#x41; <![CDATA[x]]>"_qs};
    const auto run = [&](QSqlQuery &query) {
        // Has to be set before the statement is prepared and executed to take effect.
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            return false;
        // Binds by letter: index 0 gives ":A" and index 5 gives ":F". The condition skips the loop
        // for statements without placeholders.
        for (int index = 0; index < texts.size() && sql.contains(u":A"_qs); ++index)
            query.bindValue(u':' + QChar(u'A' + index), texts.at(index));
        return query.exec();
    };

    // The statement is run twice, as each writer consumes its query and a forward-only result
    // cannot be rewound.
    QSqlQuery documentQuery(mConnection);
    QVERIFY2(run(documentQuery), qPrintable(documentQuery.lastError().text()));
    QDomDocument document;
    QDomElement root = RequestBase::newResponseDoc(document, QStringLiteral("sql"), version);
    // Brings the document form in line with the streamed one, which has no version attribute when
    // the version is empty.
    if (version.isEmpty())
        root.removeAttribute(QStringLiteral("version"));
    RequestBase documentWriter;
    QVERIFY2(documentWriter.writeQueryResults(documentQuery, root, rowForm), qPrintable(documentWriter.message()));
    const QByteArray documentBytes = RequestBase::documentBytes(document);

    QSqlQuery streamQuery(mConnection);
    QVERIFY2(run(streamQuery), qPrintable(streamQuery.lastError().text()));
    RequestBase streamWriter;
    QByteArray streamBytes;
    QVERIFY2(streamWriter.writeQueryResponse(streamQuery, QStringLiteral("sql"), version, rowForm, streamBytes),
             qPrintable(streamWriter.message()));

    QCOMPARE(withSortedAttributes(streamBytes), withSortedAttributes(documentBytes));
    // Only the order of the attributes may differ.
    QCOMPARE(streamBytes.size(), documentBytes.size());

    QDomDocument parsed;
    RequestBase accept;
    // Without a version readResponse turns the document down, which is right for that row. The
    // readers called below do not look at the version, so the comparison still goes ahead.
    QVERIFY2(accept.readResponse(streamBytes, QStringLiteral("sql"), QByteArray(), parsed) || version.isEmpty(),
             qPrintable(accept.message()));
    const TReadOutcome byDocument = readByDocument(QString::fromUtf8(streamBytes));
    QVERIFY2(byDocument.ok, qPrintable(byDocument.message));
    const TReadOutcome byStream = readByStream(QString::fromUtf8(streamBytes));
    QVERIFY2(byStream.ok, qPrintable(byStream.message));
    QCOMPARE(byStream.layout, byDocument.layout);
    QCOMPARE(byStream.rows, byDocument.rows);
    // Beyond agreeing with each other, the readers must return the very texts that were bound,
    // carriage returns and blanks included.
    if (sql.contains(u":A"_qs))
        QCOMPARE(byStream.rows, QList<QVariantList>{QVariantList(texts.cbegin(), texts.cend())});
    if (sql.contains(u"ascii_char"_qs)) {
        // Character 1, the letter a and character 27 become U+FFFD, a, U+FFFD, and the lone
        // character 11 becomes a single U+FFFD. The letter stays, and each replaced character
        // keeps its place.
        QCOMPARE(byStream.rows, (QList<QVariantList>{{u"\ufffda\ufffd"_qs, u"\ufffd"_qs, 1}}));
        QCOMPARE(byStream.layout.at(2), u"n\ufffd:int"_qs);
    }
    // What the writer writes, the byte reader reads itself.
    bool declined = false;
    const TReadOutcome byBody = readByBody(streamBytes, declined);
    // Were this body declined, a client would still get its rows, but by way of the token reader;
    // the writer's output is meant to suit the byte reader.
    QVERIFY(!declined);
    QVERIFY2(byBody.ok, qPrintable(byBody.message));
    QCOMPARE(byBody.layout, byStream.layout);
    QCOMPARE(byBody.rows, byStream.rows);
    // Read as bare values, by either reader, the rows are the records' values.
    const TReadOutcome valuesStreamed = valuesByStream(QString::fromUtf8(streamBytes));
    QVERIFY2(valuesStreamed.ok, qPrintable(valuesStreamed.message));
    QCOMPARE(valuesStreamed.layout, byStream.layout);
    QCOMPARE(valuesStreamed.rows, byStream.rows);
    const TReadOutcome valuesRead = valuesByBody(streamBytes, declined);
    QVERIFY(!declined);
    QVERIFY2(valuesRead.ok, qPrintable(valuesRead.message));
    QCOMPARE(valuesRead.layout, byStream.layout);
    QCOMPARE(valuesRead.rows, byStream.rows);
}

void TstRequestBase::resultSetFailures_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("message");

    const QString row = QStringLiteral("<record><value v=\"1\"/><value>a</value></record>");
    QTest::newRow("no fields") << "<sqlResponse fieldcount=\"0\" recordcount=\"0\"/>" << "select missing fields node";
    QTest::newRow("unknown type")
        << resultSetXml(QString(), 0, u"<field name=\"A\" type=\"tinyint\"/>"_qs) << "field 'A' unrecognised type 'tinyint'";
    QTest::newRow("type names are case-sensitive")
        << resultSetXml(QString(), 0, u"<field name=\"A\" type=\"Int\"/>"_qs) << "field 'A' unrecognised type 'Int'";
    // The declared count of 3 is compared with the two fields actually present.
    QTest::newRow("field count")
        << u"<sqlResponse fieldcount=\"3\" recordcount=\"0\"><fields><field name=\"A\" type=\"int\"/>"
           "<field name=\"B\" type=\"int\"/></fields></sqlResponse>"_qs
        << "mismatching field count, expected 3, received 2";
    // Plain records are counted from 1 in messages, so the second one is "record 2". Messages
    // about compressed rows count from 0.
    QTest::newRow("value missing") << resultSetXml(row + u"<record><value v=\"2\"/></record>"_qs, 2)
                                   << "record 2 field B missing";
    // The message puts the name between two blanks, and with no name given both blanks remain next
    // to each other.
    QTest::newRow("extra value without name")
        << resultSetXml(u"<record><value v=\"1\"/><value>a</value><value>b</value></record>"_qs, 1)
        << "record 1 field  extra";
    QTest::newRow("extra value with name")
        << resultSetXml(u"<record><value v=\"1\"/><value>a</value><value name=\"C\"/></record>"_qs, 1)
        << "record 1 field C extra";
    // The text of decodeValue follows the record and field, so the message leads to the exact
    // place.
    QTest::newRow("malformed number")
        << resultSetXml(row + u"<record><value v=\"12x\"/><value>b</value></record>"_qs, 2)
        << "record 2 field A invalid int value '12x'";
    QTest::newRow("record count") << resultSetXml(row + row, 3) << "mismatching record count, expected 3, received 2";
    // The literal is made with -1 and that attribute is then cut out. A missing count is taken as
    // 0 and does not switch the check off.
    QTest::newRow("missing record count") << resultSetXml(row, -1).remove(u" recordcount=\"-1\""_qs)
                                          << "mismatching record count, expected 0, received 1";
}

void TstRequestBase::resultSetFailures()
{
    QFETCH(QString, xml);
    QFETCH(QString, message);

    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY(!RequestBase::readResultSet(result, parsedRoot(xml), -1, QVariant(), layout, rows));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidServerResponse);
}

void TstRequestBase::resultSetFilter()
{
    // The first column is a 64-bit integer, the filter value an int of the same value.
    const QString fields = u"<field name=\"LEVEL\" type=\"longlong\"/><field name=\"N\" type=\"int\"/>"_qs;
    // LEVEL is 5, 6, NULL and 5 in these rows. The third is marked null="false", which still means
    // NULL, as the presence of the attribute decides and not its value.
    const QString records = u"<record><value v=\"5\"/><value v=\"1\"/></record>"
                            "<record><value v=\"6\"/><value v=\"2\"/></record>"
                            "<record><value null=\"false\"/><value v=\"0\"/></record>"
                            "<record><value v=\"5\"/><value null=\"true\"/></record>"_qs;
    const QDomElement source = parsedRoot(resultSetXml(records, 99, fields));

    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    // No record-count check with a filter (99 is wrong on purpose).
    QVERIFY2(RequestBase::readResultSet(result, source, 0, QVariant(5), layout, rows), qPrintable(result.message()));
    // The first and the fourth record match, even though the filter is an int and the column a
    // longlong.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).value(1), QVariant(1));
    // "null" in any spelling is NULL.
    QVERIFY(rows.at(1).isNull(1));

    // A NULL never matches, not even a filter value of 0.
    rows.clear();
    // The third record has a NULL LEVEL, and a NULL number converts to 0, so comparing converted
    // values without looking at NULL would keep it.
    QVERIFY(RequestBase::readResultSet(result, source, 0, QVariant(0), layout, rows));
    QVERIFY(rows.isEmpty());

    // A filter column beyond the row keeps nothing.
    QVERIFY(RequestBase::readResultSet(result, source, 2, QVariant(5), layout, rows));
    QVERIFY(rows.isEmpty());
    // A filter that keeps no row is a normal result and records no error, even with column 2 where
    // just 0 and 1 exist.
    QVERIFY(result.isOk());
}

void TstRequestBase::resultSetStopsOnEarlierError()
{
    // The XML is sound and its count correct, so nothing but the error already recorded can stop
    // the read.
    const QDomElement source = parsedRoot(resultSetXml(u"<record><value v=\"1\"/><value>a</value></record>"_qs, 1));
    TTaskResult result(QStringLiteral("User cancelled"), TErrorTypeNS::etUserCancelled);
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY(!RequestBase::readResultSet(result, source, -1, QVariant(), layout, rows));
    // The earlier message and kind stay as they were; the reader adds nothing over them.
    QCOMPARE(result.message(), QStringLiteral("User cancelled"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etUserCancelled);
    QVERIFY(rows.isEmpty());
}

void TstRequestBase::streamReaderReadsAsDocumentReader_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("bodyRead"); // read by the byte reader, not declined

    const QString row = QStringLiteral("<record><value v=\"1\"/><value>a</value></record>");
    const QString fields =
        u"<field name=\"A\" type=\"int\" len=\"4\"/><field name=\"B\" type=\"string\" len=\"20\"/>"_qs;
    QTest::newRow("plain rows")
        << resultSetXml(row + u"<record><value v=\"2\"/><value>b &amp; c</value></record>"_qs, 2) << true;
    QTest::newRow("NULLs and empty texts")
        << resultSetXml(u"<record><value null=\"true\"/><value/></record>"
                        "<record><value/><value null=\"\"/></record>"_qs,
                        2) << true;
    // Text made of blanks counts as no text, also when written as references; "v" and CDATA keep
    // their blanks. The CDATA section is what makes the byte reader decline.
    QTest::newRow("blank texts dropped, CDATA kept")
        << resultSetXml(u"<record><value v=\"1\"> </value><value>&#x20;&#xa;</value></record>"
                        "<record><value v=\"2\"/><value><![CDATA[ <x> ]]></value></record>"
                        "<record><value v=\"3\"/><value v=\"  \"/></record>"_qs,
                        3) << false;
    QTest::newRow("v before text")
        << resultSetXml(u"<record><value v=\"7\">9</value><value v=\"\">t</value></record>"_qs, 1) << true;
    QTest::newRow("text of nested elements")
        << resultSetXml(u"<record><value v=\"1\"/><value>a<b>b</b><!-- c -->d</value></record>"_qs, 1) << false;
    QTest::newRow("other elements passed over")
        << resultSetXml(u"<note>x</note><record><note/><value v=\"1\"/><value>a</value></record><note/>"_qs, 1) << true;
    QTest::newRow("lengths and precisions")
        << resultSetXml(QString(), 0,
                        u"<field name=\"D\" type=\"double\" len=\"8\" prec=\"3\"/>"
                        "<field name=\"E\" type=\"date\" len=\"x\"/>"_qs) << true;
    QTest::newRow("compressed rows")
        << compressedResultSetXml(compressedBlock({{QVariant(1), QVariant(u"one"_qs)}, {QVariant(), QVariant()}}), 2) << true;
    // Here the compressed block says 5 and "five" while the record says 1 and "a", so a reader
    // that preferred the block would be noticed by its values. The count of 1 fits either.
    QTest::newRow("plain rows win over a compressed block")
        << resultSetXml(u"<records>"_qs + compressedBlock({{QVariant(5), QVariant(u"five"_qs)}}) + u"</records>"_qs + row,
                        1) << true;
    // The rows here with a broken result set are declined and not failed by the byte reader. The
    // token reader then reads the body again and gives the error, so that the message is worded in
    // one place.
    QTest::newRow("no fields") << u"<sqlResponse fieldcount=\"0\" recordcount=\"0\"/>"_qs << false;
    QTest::newRow("unknown type") << resultSetXml(QString(), 0, u"<field name=\"A\" type=\"tinyint\"/>"_qs) << false;
    QTest::newRow("field count")
        << resultSetXml(QString(), 0, fields).replace(u"fieldcount=\"2\""_qs, u"fieldcount=\"3\""_qs) << false;
    QTest::newRow("value missing") << resultSetXml(row + u"<record><value v=\"2\"/></record>"_qs, 2) << false;
    // This row has two faults, a malformed A and a missing B. The readers have to agree on which
    // of them is reported.
    QTest::newRow("bad value before a missing one") << resultSetXml(u"<record><value v=\"x\"/></record>"_qs, 1) << false;
    QTest::newRow("extra value with name")
        << resultSetXml(u"<record><value v=\"1\"/><value>a</value><value name=\"C\"/></record>"_qs, 1) << false;
    QTest::newRow("malformed date")
        << resultSetXml(u"<record><value v=\"1\"/><value>a</value></record>"_qs, 1,
                        u"<field name=\"A\" type=\"date\"/><field name=\"B\" type=\"string\"/>"_qs) << false;
    QTest::newRow("record count") << resultSetXml(row + row, 3) << false;
    QTest::newRow("corrupt compressed block") << compressedResultSetXml(u"@@@@"_qs, 1) << false;
    // The references spell out 12 in the attribute and <AB"'>& in the text. Blanks around "=" and
    // before ">" as well as single quotes are valid XML, so the byte reader has to cope with them.
    QTest::newRow("references, quotes and blanks in tags")
        << resultSetXml(u"<record ><value  v = '&#49;2' /><value >&lt;&#x41;&#66;&quot;&apos;&gt;&amp;</value ></record >"
                        "<record><value v=\"-7\"\t/><value>\ta\nb </value></record>"_qs,
                        2)
        << true;
    QTest::newRow("blank texts dropped")
        << resultSetXml(u"<record><value v=\"1\"> </value><value> &#x20;&#xa;\t</value></record>"
                        "<record><value v=\"3\"/><value v=\"  \"/></record>"_qs,
                        2)
        << true;
    // Covers sequences of two, three and four bytes, and a letter given once as a reference and
    // once directly.
    QTest::newRow("text beyond ASCII")
        << resultSetXml(u"<record><value v=\"1\"/><value>\u00fc \u20ac \U0001D11E</value></record>"
                        "<record><value v=\"2\"/><value>&#xfc;\u00e9</value></record>"_qs,
                        2)
        << true;
    // Thirteen digits, yet the value is 12, so the length of the text does not tell whether a
    // number fits. A plus sign is accepted too.
    QTest::newRow("numbers the general reading takes")
        << resultSetXml(u"<record><value v=\"0000000000012\"/><value>a</value></record>"
                        "<record><value v=\"+3\"/><value>b</value></record>"_qs,
                        2)
        << true;
    // One more than the largest int: the byte reader may not wrap it round, and leaves the error
    // to the token reader.
    QTest::newRow("integer beyond its type")
        << resultSetXml(u"<record><value v=\"2147483648\"/><value>a</value></record>"_qs, 1) << false;
}

// The token reader makes of a result set what the document reader makes of it: the
// same layout and rows, or the same failure.
void TstRequestBase::streamReaderReadsAsDocumentReader()
{
    QFETCH(QString, xml);

    const TReadOutcome byDocument = readByDocument(xml);
    const TReadOutcome byStream = readByStream(xml);
    // Message and kind are compared as well as the rows, so a failure has to be the same failure
    // whichever reader meets it.
    QCOMPARE(byStream.ok, byDocument.ok);
    QCOMPARE(byStream.message, byDocument.message);
    QCOMPARE(byStream.errorType, byDocument.errorType);
    QCOMPARE(byStream.layout, byDocument.layout);
    QCOMPARE(byStream.rows, byDocument.rows);

    // The byte reader makes the same of what it reads, and leaves everything else untouched.
    QFETCH(bool, bodyRead);
    bool declined = false;
    // The other two readers took the literal as it is; the byte reader needs the declaration in
    // front, and the result set itself stays the same.
    const TReadOutcome byBody = readByBody(withDeclaration(xml), declined);
    QCOMPARE(!declined, bodyRead);
    if (declined) {
        // Declining is not an error: nothing may be recorded or added, since the token reader goes
        // on with the same result, layout and rows.
        QVERIFY(!byBody.ok);
        QCOMPARE(byBody.errorType, TErrorTypeNS::etNoError);
        QVERIFY(byBody.layout.isEmpty());
        QVERIFY(byBody.rows.isEmpty());
        return;
    }
    QCOMPARE(byBody.ok, byStream.ok);
    QCOMPARE(byBody.layout, byStream.layout);
    QCOMPARE(byBody.rows, byStream.rows);
}

// Markup the byte reader does not read as an XML parser would, and documents that are not
// well-formed, go to the token reader untouched.
void TstRequestBase::bodyReaderDeclines_data()
{
    QTest::addColumn<QByteArray>("body");

    // Everything up to the first row: one string column and a declared count of one. The rows of
    // the table differ in what they put inside the record, apart from the last ones, which change
    // the frame.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sqlResponse version=\"1025\" "
                            "fieldcount=\"1\" recordcount=\"1\"><fields><field name=\"B\" type=\"string\"/></fields>";
    const QByteArray tail = "</sqlResponse>\n";
    // Building a QByteArray explicitly gives the lambda a value of its own to return, also where
    // "+" yields an expression that refers to its operands.
    const auto row = [&](const QByteArray &value) { return QByteArray(head + "<record>" + value + "</record>" + tail); };
    // An empty body stands for the well-formed reference, which the test slot puts in. Without it,
    // a reader that declined everything would pass the whole table.
    QTest::newRow("well-formed") << QByteArray(); // the reference: read
    // The byte C3 announces a second byte from 80 to BF, and 28 is not one.
    QTest::newRow("invalid UTF-8") << row("<value>\xc3\x28</value>");
    // Two bytes for "/", which has to be written as the single byte 2F.
    QTest::newRow("overlong UTF-8") << row("<value>\xc0\xaf</value>");
    // These bytes would be U+D800, half of a surrogate pair, which is not a character in UTF-8.
    QTest::newRow("UTF-8 surrogate") << row("<value>\xed\xa0\x80</value>");
    // The bytes of U+FFFE: correct as UTF-8 but not among the characters XML allows.
    QTest::newRow("non-character") << row("<value>\xef\xbf\xbe</value>");
    QTest::newRow("control character") << row("<value>a\x01</value>");
    // Well-formed, but a parser hands on a line feed for the pair; copying the bytes would give
    // another text.
    QTest::newRow("carriage return") << row("<value>a\r\nb</value>");
    // Well-formed as well: a parser turns the tab in an attribute value into a blank, which a
    // plain copy would miss.
    QTest::newRow("tab in an attribute") << row("<value v=\"a\tb\"/>");
    QTest::newRow("'<' in an attribute") << row("<value v=\"a<b\"/>");
    QTest::newRow("attribute given twice") << row("<value v=\"a\" v=\"b\"/>");
    QTest::newRow("attributes not apart") << row("<value v=\"a\"x=\"b\"/>");
    QTest::newRow("']]>' in text") << row("<value>a]]>b</value>");
    // XML itself defines lt, gt, amp, quot and apos; other names need a document type.
    QTest::newRow("unknown entity") << row("<value>&nbsp;</value>");
    QTest::newRow("reference to no character") << row("<value>&#1;</value>");
    // XML asks for a lower-case x in a hexadecimal reference.
    QTest::newRow("upper-case hexadecimal mark") << row("<value>&#X41;</value>");
    QTest::newRow("unterminated reference") << row("<value>a &amp b</value>");
    QTest::newRow("comment") << row("<!-- x --><value>a</value>");
    QTest::newRow("processing instruction") << row("<?x y?><value>a</value>");
    QTest::newRow("CDATA") << row("<value><![CDATA[a]]></value>");
    QTest::newRow("prefixed name") << row("<x:value>a</x:value>");
    // The name is valid in XML, but this reader leaves names outside ASCII to the token reader.
    QTest::newRow("name beyond ASCII") << row("<value>a</value><n\xc3\xbc/>");
    QTest::newRow("mismatched end tag") << row("<value>a</valu>");
    // The end tag begins with the right name and goes on, so comparing just the length of the open
    // name would accept it.
    QTest::newRow("end tag of a longer name") << row("<value>a</valuex>");
    // Takes away the closing root tag with its line end and three more bytes, so the body ends in
    // "</reco".
    QTest::newRow("cut off") << row("<value>a</value>").chopped(tail.size() + 3);
    QTest::newRow("content after the root") << row("<value>a</value>") + "<x/>";
    QTest::newRow("other declaration")
        << row("<value>a</value>").replace("encoding=\"UTF-8\"", "encoding=\"UTF-8\" standalone=\"yes\"");
    QTest::newRow("document type") << row("<value>a</value>").replace("?>\n", "?>\n<!DOCTYPE sqlResponse>\n");
    // Starts right behind the first line feed, which ends the declaration.
    QTest::newRow("no declaration") << row("<value>a</value>").sliced(head.indexOf('\n') + 1);
}

void TstRequestBase::bodyReaderDeclines()
{
    QFETCH(QByteArray, body);

    const bool reference = body.isEmpty();
    // Has no encoding in its declaration and no line end after the root, both of which the byte
    // reader accepts.
    if (reference)
        body = "<?xml version=\"1.0\"?>\n<sqlResponse version=\"1025\" fieldcount=\"1\" recordcount=\"1\">"
               "<fields><field name=\"B\" type=\"string\"/></fields><record><value>a</value></record></sqlResponse>";
    TTaskResult result;
    QSqlRecord layout;
    // Layout and row list are given content beforehand, so that a reader which clears or extends
    // them before declining is noticed.
    layout.append(QSqlField(QStringLiteral("BEFORE"), QMetaType::fromType<int>()));
    QList<QSqlRecord> rows{layout};
    const RequestBase::BodyRead read = RequestBase::readResultSetBody(result, body, -1, QVariant(), layout, rows, {});
    QVERIFY(result.isOk());
    if (reference) {
        QCOMPARE(read, RequestBase::BodyRead::Read);
        // The row read is added behind the one that was there; the list is not emptied first.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.last().value(0), QVariant(QStringLiteral("a")));
        return;
    }
    QCOMPARE(read, RequestBase::BodyRead::Declined);
    // The column and the row put in above are still there, and they are the only ones.
    QCOMPARE(layout.count(), 1);
    QCOMPARE(layout.fieldName(0), QStringLiteral("BEFORE"));
    QCOMPARE(rows.size(), 1);
}

// Progress is told before every row with the bytes read so far; a Cancel recorded there
// ends the reading with the rows read before it.
void TstRequestBase::bodyReaderProgressAndCancel()
{
    QString records;
    // Both markers take the same number, so row 7 holds 7 and "r7".
    for (int row = 0; row < 50; ++row)
        records += QStringLiteral("<record><value v=\"%1\"/><value>r%1</value></record>").arg(row);
    const QByteArray body = withDeclaration(resultSetXml(records, 50));
    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QList<qsizetype> told;
    const auto progress = [&](qsizetype bytesRead) {
        // The 21st call comes before the 21st row, so a cancel recorded in it leaves the 20 rows
        // already read.
        told.append(bytesRead);
        if (told.size() == 21)
            result.setUserCancelled();
    };
    // A cancelled read counts as Failed. Declined would send the caller to the token reader,
    // although the user wants to stop.
    QCOMPARE(RequestBase::readResultSetBody(result, body, -1, QVariant(), layout, rows, progress),
             RequestBase::BodyRead::Failed);
    QCOMPARE(result.errorType(), TErrorTypeNS::etUserCancelled);
    QCOMPARE(rows.size(), 20);
    QCOMPARE(told.size(), 21);
    QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
    // The second call reports the position just behind the start tag of the second row, so the
    // eight bytes before it are that tag.
    QCOMPARE(body.mid(told.at(1) - 8, 8), QByteArray("<record>"));
}

void TstRequestBase::streamReaderFailures_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("message");
    QTest::addColumn<TErrorType>("errorType");
    QTest::addColumn<int>("rowsRead"); // those before the failure stay

    const QString row = QStringLiteral("<record><value v=\"1\"/><value>a</value></record>");
    const QString whole = resultSetXml(row + row, 2);
    const TErrorType response = TErrorTypeNS::etInvalidServerResponse;
    // The cut is made before the last value, in the middle of the second row. The first row is
    // complete and stays; the half one is not added.
    QTest::newRow("cut off in a row") << whole.left(whole.lastIndexOf(u"<value"_qs)) << false
                                      << "invalid xml, line 1 Premature end of document." << response << 1;
    // The replacement swaps the end tags in both rows, so the first one already fails and no row
    // is kept.
    QTest::newRow("badly nested") << QString(whole).replace(u"</value></record>"_qs, u"</record></value>"_qs) << false
                                  << "invalid xml, line 1 Opening and ending tag mismatch." << response << 0;
    // A stream is read from front to back, and a record ahead of the fields has no columns to be
    // read by.
    QTest::newRow("rows before the fields")
        << u"<sqlResponse fieldcount=\"1\" recordcount=\"1\"><record><value v=\"1\"/></record>"
           "<fields><field name=\"A\" type=\"int\"/></fields></sqlResponse>"_qs
        << false << "select missing fields node" << response << 0;
    // A Cancel cuts the data short; its own error stands.
    QTest::newRow("earlier error") << whole.left(whole.lastIndexOf(u"<value"_qs)) << true << "User cancelled"
                                   << TErrorTypeNS::etUserCancelled << 0;
}

void TstRequestBase::streamReaderFailures()
{
    QFETCH(QString, xml);
    QFETCH(bool, cancelled);
    QFETCH(QString, message);
    QFETCH(TErrorType, errorType);
    QFETCH(int, rowsRead);

    const TReadOutcome outcome = readByStream(
        xml, cancelled ? TTaskResult(QStringLiteral("User cancelled"), TErrorTypeNS::etUserCancelled) : TTaskResult());
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.errorType, errorType);
    QCOMPARE(outcome.rows.size(), rowsRead);
}

void TstRequestBase::compressedRows()
{
    // A NULL may be streamed with a type, as in the second row, or without one, as in the third,
    // and both read as NULL. The third row also brings a longlong for the int column, which is
    // accepted.
    const QList<QVariantList> data{
        {QVariant(1), QVariant(QStringLiteral("one"))},
        {QVariant(QMetaType::fromType<int>()), QVariant(QStringLiteral("two"))},
        {QVariant(qlonglong(3)), QVariant()},
    };
    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY2(RequestBase::readResultSet(result, parsedRoot(compressedResultSetXml(compressedBlock(data), 3)), -1,
                                        QVariant(), layout, rows),
             qPrintable(result.message()));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).value(0), QVariant(1));
    QCOMPARE(rows.at(0).value(1), QVariant(QStringLiteral("one")));
    QVERIFY(rows.at(1).isNull(0));
    QCOMPARE(rows.at(2).value(0), QVariant(qlonglong(3)));
    QVERIFY(rows.at(2).isNull(1));

    // A block of four bytes or fewer carries no rows.
    for (const QString &empty : {QString(), QString::fromLatin1(QByteArray(4, '\0').toBase64())}) {
        // Starts from an empty list, so that rows left by the previous read are not taken for rows
        // of this block.
        rows.clear();
        QVERIFY2(RequestBase::readResultSet(result, parsedRoot(compressedResultSetXml(empty, 0)), -1, QVariant(),
                                            layout, rows),
                 qPrintable(result.message()));
        QVERIFY(rows.isEmpty());
    }
}

void TstRequestBase::compressedRowFailures_data()
{
    QTest::addColumn<QString>("base64");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<QString>("messageStart");
    QTest::addColumn<TErrorType>("errorType");

    const QList<QVariantList> two{{QVariant(1), QVariant(u"a"_qs)}, {QVariant(2), QVariant(u"b"_qs)}};
    const QString good = compressedBlock(two);
    QByteArray corrupt = QByteArray::fromBase64(good.toLatin1());
    // Half the size plus two lies beyond the four length bytes, so the damage is in the zlib data
    // and the declared length stays right.
    corrupt[corrupt.size() / 2 + 2] = char(corrupt[corrupt.size() / 2 + 2] ^ 0x55);
    // Removes the four bytes of checksum at the end of the zlib data and two more before them.
    const QByteArray truncated = QByteArray::fromBase64(good.toLatin1()).chopped(6);
    QByteArray dataLength;
    {
        // The same rows streamed without compression, which gives the true length. The rows of the
        // table that declare one byte too few and one too many are worked out from it.
        QDataStream out(&dataLength, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        for (const QVariantList &row : two)
            out << row;
    }

    // The general kind is used where the block cannot be opened or read to the end, the response
    // kind where the data can be read but does not fit the columns.
    const TErrorType general = TErrorTypeNS::etGeneralError;
    const TErrorType response = TErrorTypeNS::etInvalidServerResponse;
    QTest::newRow("not Base64") << "@@@@####" << 2 << "unable to open compressed data: " << general;
    QTest::newRow("corrupt stream") << QString::fromLatin1(corrupt.toBase64()) << 2
                                    << "unable to open compressed data: " << general;
    QTest::newRow("truncated stream") << QString::fromLatin1(truncated.toBase64()) << 2
                                      << "unable to open compressed data: " << general;
    // Declares one byte short of 4 GiB, which must be turned down by its size before memory for it
    // is requested.
    QTest::newRow("declared size above the limit") << QString::fromLatin1(withDeclaredSize(good, 0xFFFFFFFFu)) << 2
                                                   << "unable to open compressed data: " << general;
    QTest::newRow("inflates beyond declared size")
        << QString::fromLatin1(withDeclaredSize(good, quint32(dataLength.size() - 1))) << 2
        << "unable to open compressed data: " << general;
    QTest::newRow("falls short of declared size")
        << QString::fromLatin1(withDeclaredSize(good, quint32(dataLength.size() + 1))) << 2
        << "unable to open compressed data: " << general;
    // Both rows are read and the third one is missing. It is "record 2" because compressed rows
    // are counted from 0.
    QTest::newRow("fewer rows than declared") << good << 3 << "record 2 could not be read" << general;
    QTest::newRow("row with three values")
        << compressedBlock({{QVariant(1), QVariant(u"a"_qs), QVariant(2)}}) << 1
        << "field count mismatch, expected 2, received 3" << response;
    // The number at the end of the message is the Qt type id, 1 for bool. The next rows leave it
    // out, as only the start of the message is compared.
    QTest::newRow("bool value") << compressedBlock({{QVariant(true), QVariant(u"a"_qs)}}) << 1
                                << "record 0 field A unrecognised variant type 1" << response;
    QTest::newRow("nested list value")
        << compressedBlock({{QVariant(QVariantList(3, QVariant(1))), QVariant(u"a"_qs)}}) << 1
        << "record 0 field A unrecognised variant type " << response;
    QTest::newRow("time value") << compressedBlock({{QVariant(1), QVariant(QTime(1, 2))}}) << 1
                                << "record 0 field B unrecognised variant type " << response;
    // The four bytes are the value count of a row, 4294967295, with nothing behind it. The count
    // has to be compared with the two columns before room is made for the values.
    QByteArray hugeCount(4, '\xff');
    QTest::newRow("row declaring four billion values")
        << QString::fromLatin1(qCompress(hugeCount).toBase64()) << 1
        << "field count mismatch, expected 2, received 4294967295" << response;
}

void TstRequestBase::compressedRowFailures()
{
    QFETCH(QString, base64);
    QFETCH(int, recordCount);
    QFETCH(QString, messageStart);
    QFETCH(TErrorType, errorType);

    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY(!RequestBase::readResultSet(result, parsedRoot(compressedResultSetXml(base64, recordCount)), -1,
                                        QVariant(), layout, rows));
    QVERIFY2(result.message().startsWith(messageStart), qPrintable(result.message()));
    QCOMPARE(result.errorType(), errorType);
}

// A row of an int and a date-time: the date, the time, the time-zone kind and then what
// follows for it, as Qt's stream of a date-time of a zone holds them.
QByteArray zonedDateTimeRow(const std::function<void(QDataStream &)> &zone)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // Written by hand because a QDateTime cannot be made with the zone names wanted here: the
    // number of values, the int, then the second variant as type id, a flag for not NULL, date,
    // time and the mark for a time zone.
    out << quint32(2) << QVariant(7) << quint32(QMetaType::QDateTime) << qint8(0) << QDate(2026, 10, 25)
        << QTime(2, 30) << qint8(Qt::TimeZone);
    // The caller adds the description of the zone, the last part of the row.
    zone(out);
    return data;
}

void TstRequestBase::compressedDateTimeZones_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QDateTime>("expected"); // invalid: the row is refused

    QVERIFY(mFolder.isValid());
    // A real zone file is placed outside the zone folder, so a refusal has to be due to the name;
    // a missing file would be refused in any case. QFile::copy does not overwrite, hence the
    // second condition.
    const QString zoneFile = QDir(mFolder.path()).filePath(u"Berlin"_qs);
    QVERIFY(QFile::copy(u"/usr/share/zoneinfo/Europe/Berlin"_qs, zoneFile) || QFile::exists(zoneFile));
    // The copy as the zone folder's relative name of it.
    const QString outside = u"../../.."_qs + zoneFile;

    const auto rowOf = [](const QDateTime &value) {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QVariantList{QVariant(7), QVariant(value)};
        return data;
    };
    // On this day clocks in Berlin go back from 03:00 to 02:00, so 02:30 comes twice and the exact
    // moment has to survive the stream.
    const QDateTime berlin(QDate(2026, 10, 25), QTime(2, 30), QTimeZone("Europe/Berlin"));
    // Five hours ahead of UTC, a zone with an offset instead of a place.
    const QDateTime fixedOffset(QDate(2026, 10, 25), QTime(2, 30), QTimeZone(5 * 3600));
    QTest::newRow("listed zone") << rowOf(berlin) << berlin;
    QTest::newRow("zone of a fixed offset") << rowOf(fixedOffset) << fixedOffset;
    QTest::newRow("zone named by a path out of the zone folder")
        << zonedDateTimeRow([&outside](QDataStream &out) { out << outside; }) << QDateTime();
    QTest::newRow("zone of a fixed offset named by a path out of the zone folder")
        << zonedDateTimeRow([&outside](QDataStream &out) {
               // After the marker for a fixed offset Qt streams the id, the offset in seconds, the
               // name, the abbreviation, the territory and a comment. The path stands in the place
               // of the id, so checking the first text alone would not find it.
               out << u"OffsetFromUtc"_qs << outside << 3600 << u"Somewhere"_qs << u"SW"_qs << 0 << QString();
           })
        << QDateTime();
}

void TstRequestBase::compressedDateTimeZones()
{
    QFETCH(QByteArray, data);
    QFETCH(QDateTime, expected);

    // Declares B as a date-time, since the default columns have a string there.
    const QString fields = u"<field name=\"A\" type=\"int\" len=\"4\"/><field name=\"B\" type=\"datetime\" len=\"8\"/>"_qs;
    const QString xml =
        resultSetXml(u"<records>"_qs + QString::fromLatin1(qCompress(data).toBase64()) + u"</records>"_qs, 1, fields);
    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    const bool read = RequestBase::readResultSet(result, parsedRoot(xml), -1, QVariant(), layout, rows);
    if (!expected.isValid()) {
        QVERIFY(!read);
        // The message quotes the name, which begins with the steps upwards, and so shows that the
        // name itself was turned down.
        QVERIFY2(result.message().startsWith(u"record 0 field B unknown time zone '../"_qs), qPrintable(result.message()));
        QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidServerResponse);
        return;
    }
    QVERIFY2(read, qPrintable(result.message()));
    QCOMPARE(rows.size(), 1);
    const QDateTime value = rows.at(0).value(1).toDateTime();
    QCOMPARE(value, expected);
    // Equal date-times may stand for the same moment in different zones, so the zone is compared
    // too.
    QCOMPARE(value.timeZone(), expected.timeZone());
}

void TstRequestBase::responseAcceptance_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<TErrorType>("errorType");

    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const TErrorType ok = TErrorTypeNS::etNoError;
    const TErrorType invalid = TErrorTypeNS::etInvalidServerResponse;
    // The marker is filled with the version received; without the attribute that is an empty text,
    // which leaves two blanks in a row in the message.
    const QString versionText = QStringLiteral("Unexpected server version %1 in document element sqlResponse. "
                                               "Client version 1025.");
    QTest::newRow("1025") << xml + "<sqlResponse version=\"1025\"/>" << QString() << ok;
    QTest::newRow("1002") << xml + "<sqlResponse version=\"1002\"/>" << QString() << ok;
    QTest::newRow("1099") << xml + "<sqlResponse version=\"1099\"/>" << QString() << ok;
    // The accepted versions share their first two characters, "10", and this one has no more than
    // these. 1100, 2025 and 9 do not begin that way.
    QTest::newRow("10") << xml + "<sqlResponse version=\"10\"/>" << QString() << ok;
    QTest::newRow("1100") << xml + "<sqlResponse version=\"1100\"/>" << versionText.arg(u"1100"_qs) << invalid;
    QTest::newRow("2025") << xml + "<sqlResponse version=\"2025\"/>" << versionText.arg(u"2025"_qs) << invalid;
    QTest::newRow("9") << xml + "<sqlResponse version=\"9\"/>" << versionText.arg(u"9"_qs) << invalid;
    QTest::newRow("no version") << xml + "<sqlResponse/>" << versionText.arg(QString()) << invalid;
    // Tag names of results have to match in case, while "error", "Error" and "ERROR" below are all
    // taken as error documents.
    QTest::newRow("tag case") << xml + "<SqlResponse version=\"1025\"/>"
                              << "'sql' unexpected response tag 'SqlResponse'" << invalid;
    QTest::newRow("other response") << xml + "<startResponse version=\"1025\"/>"
                                    << "'sql' unexpected response tag 'startResponse'" << invalid;
    // Error documents come before the version test and need no version.
    QTest::newRow("session timeout") << xml + "<error type=\"24\">Session expired</error>" << "Session expired"
                                     << TErrorTypeNS::etSessionTimeout;
    QTest::newRow("login failed, upper case") << xml + "<ERROR type=\"12\">Wrong password</ERROR>"
                                              << "Wrong password" << TErrorTypeNS::etLoginFailed;
    // A number that is no known kind becomes an invalid response, and the text of the server is
    // kept for the user.
    QTest::newRow("kind 99") << xml + "<Error type=\"99\">x</Error>" << "x" << invalid;
    QTest::newRow("kind -1") << xml + "<error type=\"-1\">x</error>" << "x" << invalid;
    QTest::newRow("kind not a number") << xml + "<error type=\"bad\">x</error>" << "x" << invalid;
    QTest::newRow("kind missing") << xml + "<error>x</error>" << "x" << invalid;
    // An error document never reads as success.
    QTest::newRow("kind 0") << xml + "<error type=\"0\">x</error>" << "x" << invalid;
    // An empty body and a page from a gateway count as network errors, as they do not come from
    // the service itself. XML that begins properly but is broken is an invalid response.
    QTest::newRow("empty") << QByteArray() << "Server response is empty." << TErrorTypeNS::etNetworkError;
    QTest::newRow("html") << QByteArray("<html><body>Bad gateway</body></html>") << "Server response is not xml."
                          << TErrorTypeNS::etNetworkError;
    QTest::newRow("not well formed") << xml + "<sqlResponse version=\"1025\">" << "invalid xml, line " << invalid;
}

void TstRequestBase::responseAcceptance()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(TErrorType, errorType);

    RequestBase check;
    QDomDocument response;
    // A key is passed although the bodies are plain, so readResponse has to find out from the body
    // whether to apply it.
    const bool accepted = check.readResponse(body, QStringLiteral("sql"), TCloudSettings::builtIn().responseKey, response);
    QCOMPARE(accepted, errorType == TErrorTypeNS::etNoError);
    QCOMPARE(check.errorType(), errorType);
    // Compares the start, because the message for broken XML goes on with the line and the words
    // of the parser; the check after it makes sure that something follows.
    QVERIFY2(check.message().startsWith(message), qPrintable(check.message()));
    if (message.startsWith(u"invalid xml"_qs))
        QVERIFY(check.message().size() > message.size());
}

void TstRequestBase::scrambledResponses()
{
    const QByteArray key = TCloudSettings::builtIn().responseKey;
    // The loop below repeats the key with a fixed 15, which holds as long as this check does.
    QCOMPARE(key.size(), 15);

    QDomDocument document;
    QDomElement root = RequestBase::newResponseDoc(document, QStringLiteral("start"));
    root.setAttribute(QStringLiteral("sessionId"), QStringLiteral("s-1"));
    QByteArray body = RequestBase::documentBytes(document);
    // Copied first, since xorResponse changes the body in place. Byte 15 meets key byte 0 again,
    // and applying the key a second time would restore the text.
    const QByteArray clear = body;
    RequestBase::xorResponse(body, key);
    QVERIFY(RequestBase::isScrambled(body));
    // Every byte changed by its key byte, the key repeating from its first byte.
    for (int i = 0; i < body.size(); ++i)
        QCOMPARE(char(body.at(i) ^ key.at(i % 15)), clear.at(i));

    RequestBase check;
    QDomDocument response;
    QVERIFY2(check.readResponse(body, QStringLiteral("start"), key, response), qPrintable(check.message()));
    QCOMPARE(response.documentElement().attribute(QStringLiteral("sessionId")), QStringLiteral("s-1"));

    // The wrong key leaves no XML: a network error, worth another endpoint.
    QByteArray wrongKey = key;
    // Changing the lowest bit of one key byte is enough: the first character "<" (3C) comes out as
    // "=" (3D), and every 15th byte after it is wrong as well.
    wrongKey[0] = char(wrongKey[0] ^ 1);
    QVERIFY(!check.readResponse(body, QStringLiteral("start"), wrongKey, response));
    QCOMPARE(check.message(), QStringLiteral("Server response is not xml."));
    QCOMPARE(check.errorType(), TErrorTypeNS::etNetworkError);

    // An error document made by the answering side reads back as its kind and text.
    QVERIFY(!check.readResponse(RequestBase::errorDocument(TErrorTypeNS::etSchoolDisabled, u"School disabled"_qs),
                                QStringLiteral("start"), key, response));
    // The object still held the network error of the call before, so this also shows that a new
    // response replaces an earlier error. The error document is plain and is read despite the key.
    QCOMPARE(check.errorType(), TErrorTypeNS::etSchoolDisabled);
    QCOMPARE(check.message(), QStringLiteral("School disabled"));
}

void TstRequestBase::startVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1019") << "1019" << false;
    QTest::newRow("1020") << "1020" << true;
    // Text is compared character by character, and the longer of two with the same beginning is
    // the greater: 10200 comes after 1020, while 102 comes before it.
    QTest::newRow("10200 compares as text") << "10200" << true;
    QTest::newRow("1025") << "1025" << true;
    QTest::newRow("102 is below 1020 as text") << "102" << false;
}

void TstRequestBase::startVersion()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);

    RequestBase check;
    QCOMPARE(check.checkStartVersion(parsedRoot(u"<startResponse version=\"%1\"/>"_qs.arg(version))), accepted);
    if (!accepted) {
        // Names the version received and the lowest one accepted, so the user can see which side
        // is behind.
        QCOMPARE(check.message(),
                 u"Server version %1 is too old for this client. Version 1020 is required."_qs.arg(version));
        QCOMPARE(check.errorType(), TErrorTypeNS::etInvalidServerResponse);
    }
}

void TstRequestBase::base64Json()
{
    bool isObject = false;
    const QJsonObject object = RequestBase::base64TextToJsonObject(
        QString::fromLatin1(QByteArray(R"({"id":"abc","duration":61})").toBase64()), &isObject);
    QVERIFY(isObject);
    QCOMPARE(object.value(u"duration"_qs).toInt(), 61);

    // The flag is still true from the call before, so the function has to clear it. An array is
    // valid JSON but not an object.
    RequestBase::base64TextToJsonObject(QString::fromLatin1(QByteArray("[1,2]").toBase64()), &isObject);
    QVERIFY(!isObject);
    // Input that is neither Base64 nor JSON is reported through the flag in the same way.
    RequestBase::base64TextToJsonObject(u"not base64 json"_qs, &isObject);
    QVERIFY(!isObject);
}

// Runs with a core application and so needs no display. The moc output is included below because a
// class with Q_OBJECT that is declared in a source file needs it in the same unit.
QTEST_GUILESS_MAIN(TstRequestBase)
#include "tst_request_base.moc"
