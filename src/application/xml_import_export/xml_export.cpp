/*
 * Writes database rows as XML, one element per row named after its table and one attribute per
 * column. Keys are gathered with addKey(); outputKeyedRecords() then passes each down through
 * outputRecordTree(), outputTable() and outputQuery() to outputRecord(), all between
 * startDocument() and endDocument(). Rows must come in the order course, entries, drills, because
 * the type of an entry decides which columns of it and its drills are left empty. Failures and a
 * cancel both leave as EXmlError.
 */
#include "application/xml_import_export/xml_export.h"
#include "content/course/course_type_enums.h"

#include "application/xml_import_export/xml_error.h"
#include "content/topics/topic_manager.h"
#include "database/database/database.h"
#include "database/sql/sql_schema.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

// The gap from 0xD800 to 0xDFFF is the surrogates, which are not characters on their own.
bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// False for a text that an XML 1.0 document cannot carry: a control character, a lone
// surrogate, U+FFFE or U+FFFF.
bool isXmlText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper pair stands for a character from U+10000 to U+10FFFF, all of which XML allows,
        // so both halves are passed over unchecked: U+1F600 is stored as D83D DE00.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !isXmlCharacter(c.unicode()))
            return false;
    }
    return true;
}

// The text of a value as the database takes it back when the import binds it as text: dates
// and times in ISO 8601 form with a blank between date and time, since Firebird refuses a "T".
QString valueText(const QVariant &value)
{
    // The formats are spelled out so that the text keeps its milliseconds: half past two becomes
    // "14:30:00.000".
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    default:
        return value.toString();
    }
}

} // namespace

TXmlExport::TXmlExport(const QSqlDatabase &database, QSharedPointer<TTopicManager> topicManager, QObject *parent)
    : QObject(parent)
    , mWriter(&mBuffer)
    , mDatabase(database)
    , mQuery(database)
    , mParentWidget(qobject_cast<QWidget *>(parent))
    , mTopics(std::move(topicManager))
{
    mWriter.setAutoFormatting(true);
    mWriter.setAutoFormattingIndent(1);
    // Read once here; startDocument() writes both versions to the root, where the analysis of an
    // import reads them again.
    TDatabase::dbVersions(mResult, mDatabase, mDbVersion, mContentVersion);
}

TXmlExport::~TXmlExport()
{
    // The form is shared among tasks, so it is hidden and not deleted; only the task belongs to
    // this object.
    if (mTask) {
        if (TProgressForm *form = TLongRunningTask::sharedForm())
            form->hide();
        mTask->deleteLater();
        mTask = nullptr;
    }
}

// Sets a flag and nothing more. The slot runs inside the event loop, through which Qt does not
// support throwing, so checkCancelled() throws in its place.
void TXmlExport::cancelSlot()
{
    mCancelled = true;
}

void TXmlExport::checkCancelled()
{
    // Lets a click on the form's cancel button arrive while the export keeps the GUI thread busy.
    // Other slots may run here as well. The check comes before each select and not for each row.
    QCoreApplication::processEvents();
    if (mCancelled) {
        mResult.setUserCancelled();
        throw EXmlError();
    }
}

// Throws without touching mResult, so an error that callers should find there has to be set first,
// as checkXmlText() does.
void TXmlExport::fail(const QString &text)
{
    throw EXmlError(text);
}

// Keys form a set, so a record reached by several ways is written once. Nothing is written until
// outputKeyedRecords() is called for the column.
void TXmlExport::addKey(const QString &keyColumn, int key)
{
    mKeysToExport[keyColumn].insert(key);
}

void TXmlExport::setProgressMessage(const QString &text)
{
    if (mTask)
        mTask->setProgressMessage(text);
}

void TXmlExport::startProgress()
{
    // Without a parent widget the export runs with no progress form. A second call keeps the first
    // task and connects nothing twice.
    if (!mParentWidget || mTask)
        return;
    mTask = new TLongRunningTask(true, mParentWidget, tr("Exporting"), false, 500);
    if (TProgressForm *form = TLongRunningTask::sharedForm())
        connect(form, &TProgressForm::cancelled, this, &TXmlExport::cancelSlot);
}

// Leaves the root element open for the records; endDocument() closes it.
void TXmlExport::startDocument(const QString &rootName)
{
    mWriter.writeStartDocument();
    mWriter.writeStartElement(rootName);
    mWriter.writeAttribute(QStringLiteral("DBVersion"), QString::number(mDbVersion));
    mWriter.writeAttribute(QStringLiteral("ContentVersion"), QString::number(mContentVersion));
}

void TXmlExport::endDocument()
{
    mWriter.writeEndElement();
    mWriter.writeEndDocument();
}

// Puts the primary key first, then columns with NAME in their name, then the rest by name. With
// the key COURSE_NUM, the columns ZONE, COURSE_NAME, COURSE_NUM, APP come out as COURSE_NUM,
// COURSE_NAME, APP, ZONE. The reference points into the cache, so use it before the next call.
const QList<int> &TXmlExport::columnOrder(const QString &table, const QSqlRecord &record)
{
    auto cached = mColumnOrders.find(table);
    // A cached order is recognised by table and column count alone, so selects that are written
    // under one table name must return the same columns.
    if (cached != mColumnOrders.end() && cached->size() == record.count())
        return *cached;

    QList<int> order;
    QList<bool> placed(record.count(), false);
    const QSqlIndex primary = TSqlSchema::primaryIndex(mDatabase, table);
    for (int k = 0; k < primary.count(); ++k) {
        const int column = record.indexOf(primary.fieldName(k));
        if (column >= 0 && !placed[column]) {
            order.append(column);
            placed[column] = true;
        }
    }
    for (int column = 0; column < record.count(); ++column) {
        if (!placed[column] && record.fieldName(column).contains(QLatin1String("NAME"), Qt::CaseInsensitive)) {
            order.append(column);
            placed[column] = true;
        }
    }
    QList<int> rest;
    for (int column = 0; column < record.count(); ++column) {
        if (!placed[column])
            rest.append(column);
    }
    std::sort(rest.begin(), rest.end(),
              [&record](int a, int b) { return record.fieldName(a) < record.fieldName(b); });
    order.append(rest);
    return *mColumnOrders.insert(table, order);
}

// Names the record by its primary key and the column, since the offending character itself could
// hardly be shown.
void TXmlExport::checkXmlText(const QString &table, const QSqlRecord &record, int column, const QString &text)
{
    if (isXmlText(text))
        return;
    QStringList key;
    const QSqlIndex primary = TSqlSchema::primaryIndex(mDatabase, table);
    for (int k = 0; k < primary.count(); ++k)
        key.append(record.value(primary.fieldName(k)).toString());
    const QString message = tr("The %1 record %2 cannot be exported: its column %3 holds a character that an "
                               "export file cannot carry.")
                                .arg(table, key.join(QStringLiteral(", ")), record.fieldName(column));
    mResult.setError(message, TErrorTypeNS::etGeneralError);
    fail(message);
}

void TXmlExport::outputRecord(TSqlQuery &query, const QString &table, bool open, int firstBase64, int secondBase64)
{
    const QSqlRecord record = query.record();
    const QList<int> &order = columnOrder(table, record);

    // Masked columns, by the entry type of the course being written.
    int maskedTestNum = -1;
    // -1 masks nothing, as no column has that index; indexOf() also gives -1 for a column the
    // table lacks.
    int maskedLessonNum = -1;
    int maskedLevelNum = -1;
    int maskedLessonTopic = -1;
    if (table == QLatin1String("G_COURSE")) {
        // Entry numbers are looked up within the course being written, so those of the course
        // before must go.
        mEntryTypes.clear();
        maskedLessonTopic = record.indexOf(QStringLiteral("LESSON_TOPIC_NUM"));
    } else if (table == QLatin1String("G_COURSE_ENTRY")) {
        const int entryType = query.value(QStringLiteral("ENTRY_TYPE")).toInt();
        mEntryTypes.insert(query.value(QStringLiteral("ENTRY_NUM")).toInt(), entryType);
        if (entryType != int(TCourseTypeEnumNS::TCourseEntryType::cetTest))
            maskedTestNum = record.indexOf(QStringLiteral("TEST_NUM"));
        if (entryType != int(TCourseTypeEnumNS::TCourseEntryType::cetLesson))
            maskedLessonNum = record.indexOf(QStringLiteral("LESSON_NUM"));
    } else if (table == QLatin1String("G_COURSE_ENTRY_DRILL")) {
        // The drill's entry must have been written already, so G_COURSE_ENTRY has to stand before
        // G_COURSE_ENTRY_DRILL among the child tables.
        const auto entry = mEntryTypes.constFind(query.value(QStringLiteral("ENTRY_NUM")).toInt());
        if (entry == mEntryTypes.constEnd())
            fail(QStringLiteral("outputRecord: Course entry not found."));
        if (*entry != int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel))
            maskedLevelNum = record.indexOf(QStringLiteral("LEVEL_DEF_NUM"));
    }

    // An empty element still takes the attributes written below and closes itself; an opened one
    // needs writeEndElement() from the caller.
    if (open)
        mWriter.writeStartElement(table);
    else
        mWriter.writeEmptyElement(table);
    for (const int column : order) {
        const QVariant value = query.value(column);
        QString text;
        // Null and masked columns keep their attribute with an empty value, so each row of a table
        // carries the same attributes.
        if (value.isNull() || column == maskedTestNum || column == maskedLessonNum || column == maskedLevelNum
            || column == maskedLessonTopic) {
            // Written empty.
        } else if (column == firstBase64 || column == secondBase64) {
            // Base64 consists of plain ASCII, so these columns can hold any bytes and need no
            // check of their text.
            const QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                             : value.toString().toUtf8();
            text = QString::fromLatin1(bytes.toBase64());
        } else if (value.typeId() == QMetaType::QByteArray) {
            text = QString::fromUtf8(value.toByteArray());
            checkXmlText(table, record, column, text);
        } else {
            text = valueText(value);
            checkXmlText(table, record, column, text);
        }
        mWriter.writeAttribute(record.fieldName(column), text);
    }
}

// An empty sql passes no statement and runs the query as the caller prepared it. With open set, a
// result of true means an element is waiting to be closed, and false means nothing was written.
bool TXmlExport::outputQuery(TSqlQuery &query, const QString &table, bool open, const QString &sql)
{
    checkCancelled();
    if (!query.exec(mResult, sql.isEmpty() ? std::nullopt : std::optional<QString>(sql)))
        fail(QStringLiteral("outputQuery: Unable to execute select"));
    int firstBase64 = -1;
    int secondBase64 = -1;
    if (table == QLatin1String("G_LEVEL_OPTIONS") || table == QLatin1String("G_COURSE_ENTRY_OPTIONS")) {
        const QSqlRecord record = query.record();
        firstBase64 = record.indexOf(QStringLiteral("OPTIONS"));
        secondBase64 = record.indexOf(QStringLiteral("OPTIONS_BLOB"));
    }
    bool any = false;
    while (query.next()) {
        outputRecord(query, table, open, firstBase64, secondBase64);
        any = true;
        // An open element is for the caller to fill; it selects one row.
        if (open)
            break;
    }
    if (!query.fetchEnded(mResult))
        fail(QStringLiteral("outputQuery: Unable to execute select"));
    return any;
}

bool TXmlExport::outputTable(int key, const QString &keyColumn, const QString &table, bool open)
{
    // Some tables that exports of other installations carry are not in every database: such
    // a database has no rows of them.
    if (!TSqlSchema::hasTable(mDatabase, table))
        return false;
    const QString order = table == QLatin1String("C_CONTENT_EXTRACT") ? QStringLiteral("1") : QStringLiteral("2");
    // The last sort term is a column position in the select. Key 17 of COURSE_NUM in
    // G_COURSE_ENTRY gives "select * from G_COURSE_ENTRY where COURSE_NUM = 17 order by
    // COURSE_NUM, 2".
    const QString sql =
        QStringLiteral("select * from %1 where %2 = %3 order by %2, %4").arg(table, keyColumn).arg(key).arg(order);
    return outputQuery(mQuery, table, open, sql);
}

void TXmlExport::outputRecordTree(int key, const QString &keyColumn, const QString &table,
                                  const QStringList &childTables)
{
    if (childTables.isEmpty()) {
        outputTable(key, keyColumn, table, false);
        return;
    }
    // Without a parent row there is no open element, so the children are skipped too. The parent's
    // single row is finished before the children run, as they all reuse mQuery.
    if (!outputTable(key, keyColumn, table, true))
        return;
    for (const QString &child : childTables)
        outputTable(key, keyColumn, child, false);
    mWriter.writeEndElement();
}

void TXmlExport::outputKeyedRecords(const QString &keyColumn, const QString &table, const QStringList &childTables)
{
    const auto keys = mKeysToExport.constFind(keyColumn);
    if (keys == mKeysToExport.constEnd())
        return;
    // Sorted because a set has no dependable order: the keys 30, 4 and 12 are written as 4, 12,
    // 30.
    QList<int> sorted(keys->cbegin(), keys->cend());
    std::sort(sorted.begin(), sorted.end());
    for (const int key : sorted)
        outputRecordTree(key, keyColumn, table, childTables);
}

// Reads all the rows before returning, so the caller can run further selects on the same query
// while going through the list. Duplicates and the order of the select are kept.
QList<int> TXmlExport::queryIntList(TSqlQuery &query, const QString &sql, int column)
{
    checkCancelled();
    if (!query.exec(mResult, sql))
        fail(QStringLiteral("queryIntList: Unable to execute select"));
    QList<int> values;
    while (query.next())
        values.append(query.valueIntAt(column));
    if (!query.fetchEnded(mResult))
        fail(QStringLiteral("queryIntList: Unable to execute select"));
    return values;
}
