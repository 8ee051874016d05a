/*
 * Runs the import: checks the document, walks the root's children in order, sends each to the
 * method for its tag and turns a thrown EXmlError into the task result. The helpers below are
 * shared by the record methods and deal with new keys, references, names and UUIDs. A record
 * enters its key map when it is met and later records are translated through that map, so document
 * order matters. Transactions cover single top nodes rather than the run, so earlier nodes are
 * already committed when a later one fails.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import.h"
#include "content/drill_options.h"
#include "core/record_numbers.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QUuid>
#include <QtXml/QDomElement>

Q_LOGGING_CATEGORY(lcXmlImport, "kd.admin.xml_import_export")

bool TXmlImport::importDocument(const TXmlImportOptions &options)
{
    mOptions = options;
    mFileTags = parseTags(options.fileTags);
    mQuestionTags = parseTags(options.questionTags);
    // Built once per run, so records renamed in the same run carry the same time.
    mImportedSuffix =
        tr(" (Imported - %1)").arg(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    try {
        // The analysis has checked the names already; the import checks them again so that
        // no document reaches a statement unchecked.
        checkDocument();
        inputDocument();
        return true;
    } catch (const EXmlError &error) {
        // An empty message keeps an error the task result already holds and falls back to a
        // general one otherwise. A message is set as the error on a result that is still ok, and
        // wraps the error that is there if it is not.
        TTaskResult &taskResult = result();
        if (error.message().isEmpty()) {
            if (taskResult.isOk())
                taskResult.setError(tr("Unknown exception importing data."), TErrorTypeNS::etGeneralError);
        } else if (taskResult.isOk()) {
            taskResult.setError(error.message(), TErrorTypeNS::etGeneralError);
        } else {
            taskResult.wrapError(error.message());
        }
        // The throw may have come while progress was showing, since childrenWithProgress leaves
        // the hiding to its caller.
        Q_EMIT progressHide();
        return false;
    }
}

void TXmlImport::inputDocument()
{
    // Stays 0 until a record method meets the run's own record and stores its local number.
    mImportedNum = 0;
    Q_EMIT message(tr("Importing..."));
    Q_EMIT progressShow();
    const QDomNodeList children = document().documentElement().childNodes();
    const int count = children.count();
    for (int i = 0; i < count; ++i) {
        Q_EMIT progressValue(i, count);
        inputTopNode(children.at(i));
    }
    Q_EMIT progressHide();
    Q_EMIT message(QString());
}

// Syllabuses, courses and file blobs return before the transaction at the end: the first two open
// their own after their reads, and the blobs are handled without one here. A node is counted
// before it is dispatched, so one that fails is counted too.
void TXmlImport::inputTopNode(const QDomNode &node)
{
    QDomElement element = node.toElement();
    // Text or a comment gives a null element but still has a node name, such as #text, and so ends
    // below as an unknown top node.
    const QString name = node.nodeName();
    ++mCounts[name].topNodes;
    qCDebug(lcXmlImport).noquote() << "inputTopNode:" << name;

    if (name == QLatin1String("G_SYLLABUS")) {
        inputSyllabus(element);
        return;
    }
    if (name == QLatin1String("G_COURSE")) {
        inputCourse(element);
        return;
    }
    if (name == QLatin1String("FILE_BLOBS")) {
        inputLibraryFileBlobs(element);
        return;
    }

    using THandler = void (TXmlImport::*)(QDomElement &);
    static const QHash<QString, THandler> handlers{
        {QStringLiteral("C_CHORD"), &TXmlImport::inputChord},
        {QStringLiteral("C_CHORDSCALE_RELATION"), &TXmlImport::inputChordScaleRelation},
        {QStringLiteral("C_CONTENT_FILE"), &TXmlImport::inputLibraryFile},
        {QStringLiteral("C_CONTENT_QUESTION"), &TXmlImport::inputLibraryQuestion},
        {QStringLiteral("C_SCALE"), &TXmlImport::inputScale},
        {QStringLiteral("G_DRILL_OPTIONS"), &TXmlImport::inputDrillOptions},
        {QStringLiteral("G_TOPIC_GROUPS"), &TXmlImport::inputTopicGroup},
        {QStringLiteral("EXTRACT_TAGS"), &TXmlImport::inputExtractTags},
    };
    // These tables need no more than a key, a UUID and a free name, so inputKeyedRecord serves
    // them without a handler of their own.
    static const QSet<QString> keyedRecords{QStringLiteral("C_COMPOSER"), QStringLiteral("C_CONCEPT"),
                                            QStringLiteral("C_TERM"), QStringLiteral("C_PARWRI_RULESET"),
                                            QStringLiteral("G_TOPICS")};
    const auto handler = handlers.constFind(name);
    const bool keyed = keyedRecords.contains(name);
    if (handler == handlers.constEnd() && !keyed)
        throw EXmlError(QStringLiteral("Unknown top node input '%1'").arg(name));

    TSqlTransaction transaction(database());
    if (keyed)
        inputKeyedRecord(element, true);
    else
        (this->**handler)(element);
    if (!transaction.commit(result()))
        throw EXmlError(QStringLiteral("inputTopNode: Unable to commit %1.").arg(name));
}

// Callers use the key unchecked, because a value below 1 ends the import here.
int TXmlImport::getID(const QString &table)
{
    if (table == QLatin1String("G_DRILL_OPTIONS")) {
        int key = 0;
        if (!TDrillOptions::getDrillOptionsNum(result(), query(), key) || key < 1)
            throw EXmlError(QStringLiteral("getID: Unable to get new key for '%1'").arg(table));
        return key;
    }
    const int key = query().nextTableKey(result(), table);
    if (key < 1)
        throw EXmlError(QStringLiteral("getID: Unexpected result %1 for '%2'").arg(key).arg(table));
    return key;
}

// Must run while the element still holds the document's number, which becomes the key of the map
// entry: 70 in the document and a localKey of 512 make later references to 70 resolve to 512. The
// return value is the 70.
int TXmlImport::mapExistingKey(QDomElement &element, const QString &keyColumn, int localKey)
{
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, localKey);
    return oldKey;
}

// Run it once per column and element: afterwards the attribute holds the local number, and a
// second call would look that up as if it came from the document.
int TXmlImport::fixupReference(QDomElement &element, const QString &column, const TKeyMap &keyMap)
{
    const int oldValue = element.attribute(column).toInt();
    // Built-in numbers pass unchanged. Level numbers are the exception and need a map entry in
    // either case, so a reference to a level that was not mapped is caught here.
    if (isBuiltInNum(oldValue) && column != QLatin1String("LEVEL_DEF_NUM"))
        return oldValue;
    const auto found = keyMap.constFind(oldValue);
    if (found == keyMap.constEnd())
        throw EXmlError(QStringLiteral("fixupReference: Old key for node '%1' field '%2' value %3 not found")
                            .arg(element.nodeName(), column)
                            .arg(oldValue));
    element.setAttribute(column, QString::number(*found));
    return oldValue;
}

// Has to run before the record's own insert, or the select could find that very record and call
// its name taken.
void TXmlImport::fixupName(QDomElement &element, int kind)
{
    if (!mOptions.appendTimestamp.value(kind, false))
        return;
    const TableInfo info = tableInfo(element.nodeName());
    if (info.nameColumn.isEmpty())
        return;
    const QString name = element.attribute(info.nameColumn);
    TSqlQuery select(database());
    // Case does not count, so "Blues" and "BLUES" clash.
    if (!select.prepare(result(), QStringLiteral("select %1 from %2 where upper(%1) = upper(:name)")
                                      .arg(info.nameColumn, info.table)))
        throw EXmlError(
            QStringLiteral("fixupName: Unable to prepare select for '%1.%2'").arg(info.table, info.nameColumn));
    select.bindString(QStringLiteral(":name"), name);
    if (!select.exec(result()))
        throw EXmlError(
            QStringLiteral("fixupName: Unable to execute select for '%1.%2'").arg(info.table, info.nameColumn));
    // next() is false both when there is no row and when the fetch failed; fetchEnded tells the
    // two apart, so a failure is not read as a free name.
    const bool taken = select.next();
    if (!taken && !select.fetchEnded(result()))
        throw EXmlError(
            QStringLiteral("fixupName: Unable to execute select for '%1.%2'").arg(info.table, info.nameColumn));
    if (!taken)
        return;
    // The name is shortened and not the suffix: with a column length of 50 and a suffix of 30
    // characters, the first 20 characters of the name remain. With a length of 0 the name is not
    // cut.
    const int room = qMax(0, int(info.nameLength - mImportedSuffix.size()));
    element.setAttribute(info.nameColumn, (info.nameLength > 0 ? name.left(room) : name) + mImportedSuffix);
}

// Text and comments count as child nodes too, not just elements.
void TXmlImport::checkNoSubNodes(const QDomElement &element)
{
    if (element.hasChildNodes())
        throw EXmlError(QStringLiteral("Element '%1' has unexpected sub-nodes").arg(element.nodeName()));
}

void TXmlImport::ensureUuid(QDomElement &element)
{
    if (!element.attribute(QStringLiteral("UUID")).isEmpty())
        return;
    // A UUID takes 38 characters with braces and 36 without. A column of 36 gets the short form;
    // one of 38 or more, or a length reported as 0, gets the long form.
    const int length = TSqlSchema::fieldLength(database(), element.nodeName(), QStringLiteral("UUID"), true);
    const QUuid uuid = QUuid::createUuid();
    element.setAttribute(QStringLiteral("UUID"),
                         uuid.toString(length > 0 && length < 38 ? QUuid::WithoutBraces : QUuid::WithBraces));
}

// Leaves progress showing, for the caller to hide. The child passed on is a handle to the node
// itself, so changes made by input land in the document. A child that is not an element arrives as
// a null element, which input has to cope with.
void TXmlImport::childrenWithProgress(QDomElement &element, const std::function<void(QDomElement &)> &input)
{
    Q_EMIT progressShow();
    const QDomNodeList children = element.childNodes();
    const int count = children.count();
    for (int i = 0; i < count; ++i) {
        Q_EMIT progressValue(i, count);
        QDomElement child = children.at(i).toElement();
        input(child);
    }
}
