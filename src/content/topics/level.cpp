/*
 * Reads, checks, writes, copies and moves the rows of G_LEVEL together with their transpose
 * options. Reading goes from readDB through columnIndexes to readRow, which code with its own
 * result can also call directly. Writing goes through writeDB: it gives the level a uuid where one
 * is needed, lets TDataRecord write the row and then writes the options to their own table. The
 * uuid and the options flag are changed in memory during a write, so each change is paired with an
 * undo action. Column lengths are cached for the process, and check relies on the one for the
 * description.
 */
#include "content/topics/level.h"

#include "content/topics/options_row.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlRecord>

namespace {

Q_LOGGING_CATEGORY(lcLevel, "kd.content.topic")

const QString levelTable = QStringLiteral("G_LEVEL");
const QString optionsTable = QStringLiteral("G_LEVEL_OPTIONS");

// Column lengths found in the schema once per run.
std::atomic<int> sLevelNameMaxLength{0};
std::atomic<int> sDescriptionMaxLength{0};
std::atomic<int> sOptionsMaxLength{0};

int descriptionMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::cachedFieldLength(sDescriptionMaxLength, database, levelTable,
                                                QStringLiteral("LEVEL_DESC"), true);
}

} // namespace

TLevel::~TLevel() = default;

bool TLevel::modified() const
{
    // Options live in another table and carry their own flag, so a change to them alone must also
    // count as a change of the record.
    return options.modified || TDataRecord::modified();
}

bool TLevel::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Read before the base class writes the row, so that the test after it does not depend on what
    // that write does to the record's flags.
    const bool deleted = deletedFlag();
    // The uuid must be set before the base writes the row, because bindValues takes it from the
    // field.
    if (!deleted && (insertedFlag() || modifiedFlag()))
        giveCustomLevelUuid(query);
    if (!TDataRecord::writeDB(result, query))
        return false;
    if (deleted || !options.modified)
        return true;
    return writeOptions(result, query);
}

// A level the school made is known by its uuid in other databases too, so it gets one when
// it is first written; supplied levels are known by their numbers.
void TLevel::giveCustomLevelUuid(TSqlQuery &query)
{
    // A uuid that is already there is kept, so writing the level again does not change its
    // identity.
    if (isBuiltInNum(levelNum) || !uuid.isNull())
        return;
    if (!TSqlSchema::hasField(query.connection(), levelTable, QStringLiteral("UUID")))
        return;
    uuid = QUuid::createUuid();
    // If the undo action runs, the uuid goes back to null and a later write can create a new one.
    // The lambda captures this, so the weak token is checked first: once it has expired, the level
    // is not touched.
    TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this] {
        if (!life.expired())
            uuid = QUuid();
    });
}

bool TLevel::writeOptions(TTaskResult &result, TSqlQuery &query)
{
    // toJson gives no value when packing fails; that is reported before the stored options are
    // touched.
    const std::optional<QString> json = options.toJson();
    if (!json) {
        result.setError(tr("Unable to pack transpose options"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // The row is keyed by levelNum alone, so the level must have its final number before its
    // options are written.
    const TOptionsRow row{optionsTable, {{QStringLiteral("LEVEL_DEF_NUM"), levelNum}}, &sOptionsMaxLength};
    if (!row.write(result, query.connection(), *json,
                   {tr("Unable to execute delete level options"), tr("Unable to prepare update/insert level options"),
                    tr("Unable to execute update/insert level options")}))
        return false;
    // The flag drops at once, so a second write does not repeat the work; the undo action raises
    // it again, so that the next write includes the options.
    options.modified = false;
    TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this] {
        if (!life.expired())
            options.modified = true;
    });
    return true;
}

QString TLevel::keyString() const
{
    return QString::number(levelNum);
}

QString TLevel::tableName() const
{
    return levelTable;
}

TDataRecord::FieldFilter TLevel::extraInsertColumns() const
{
    // bindValues gives PREVENT_USE no value, so the column is named here to be skipped.
    return FieldFilter{ffSkipFields, {QStringLiteral("PREVENT_USE")}};
}

bool TLevel::isUpdateOrInsert() const
{
    return false;
}

void TLevel::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
    if (keyOnly)
        return;
    query.bindInt(QStringLiteral(":SYLLABUS_NUM"), syllabusNum, TSqlQuery::nmEmptyIsNull, 0);
    query.bindInt(QStringLiteral(":USER_NUM"), userNum, TSqlQuery::nmEmptyIsNull, 0);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    query.bindInt(QStringLiteral(":LEVEL_SEQ_NUM"), levelSeqNum);
    query.bindBool(QStringLiteral(":TEST_ONLY"), testOnly);
    query.bindInt(QStringLiteral(":USE_CONTENT_PERCENTAGE"), useContentPercentage);
    query.bindBool(QStringLiteral(":IS_DEPRECATED"), isDeprecated);
    const QSqlDatabase &database = query.connection();
    // The result is not used: the call fills the cached length that check reads, while a
    // connection is at hand.
    descriptionMaxLength(database);
    if (TSqlSchema::hasField(database, levelTable, QStringLiteral("FIGURED_CHORDS_SELECTION_TYPE")))
        query.bindInt(QStringLiteral(":FIGURED_CHORDS_SELECTION_TYPE"), figuredChordsSelectionType);
    if (TSqlSchema::hasField(database, levelTable, QStringLiteral("UUID")))
        query.bindUuid(QStringLiteral(":UUID"), uuid, TSqlQuery::nmEmptyIsNull);
    // Names of supplied syllabi are stored as written, and shown translated.
    const bool supplied = isBuiltInNum(syllabusNum);
    // The choice rests on the syllabus number, whereas giveCustomLevelUuid goes by the level
    // number.
    query.bindString(QStringLiteral(":LEVEL_NAME"), supplied ? name.source() : name.text());
    query.bindString(QStringLiteral(":LEVEL_DESC"), supplied ? description.source() : description.text());
}

bool TLevel::readDB(TTaskResult &result, const QSqlDatabase &database, int levelNum, bool retranslate)
{
    // The left join keeps a level that has no options row; its option columns are then null.
    // Without the options table the plain select is used, and both option indexes come out as -1.
    const QString sql = TSqlSchema::hasTable(database, optionsTable)
        ? QStringLiteral("select L.*, LO.OPTIONS as OPTIONS_JSON, LO.OPTIONS_BLOB from G_LEVEL L LEFT JOIN "
                         "G_LEVEL_OPTIONS LO ON (LO.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM) where L.LEVEL_DEF_NUM = "
                         ":LEVEL_DEF_NUM")
        : QStringLiteral("select L.* from G_LEVEL L where L.LEVEL_DEF_NUM = :LEVEL_DEF_NUM");
    TSqlQuery query(database);
    if (!query.prepare(result, sql))
        return false;
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
    if (!query.exec(result))
        return false;
    // next returns false both for a fetch error and for an empty result, so hasError tells a
    // database failure from a level that does not exist.
    if (!query.next()) {
        if (query.hasError()) {
            result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
            return false;
        }
        result.setError(tr("Level %1 not on file").arg(levelNum), TErrorTypeNS::etGeneralError);
        return false;
    }
    return readRow(result, query, columnIndexes(query.record()), retranslate);
}

bool TLevel::readRow(TTaskResult &result, TSqlQuery &query, const TLevelColumnIndexes &columns, bool retranslate)
{
    levelNum = query.valueIntAt(columns.levelDefNum);
    syllabusNum = query.valueIntAt(columns.syllabusNum);
    userNum = query.valueIntAt(columns.userNum);
    topicNum = query.valueIntAt(columns.topicNum);
    levelSeqNum = query.valueIntAt(columns.levelSeqNum);
    name.setSourceUtf8(query.valueByteArrayAt(columns.levelName), true);
    description.setSourceUtf8(query.valueByteArrayAt(columns.levelDesc), true);
    testOnly = query.valueBoolAt(columns.testOnly);
    useContentPercentage = query.valueIntAt(columns.useContentPercentage);
    isDeprecated = query.valueBoolAt(columns.isDeprecated);
    // For the optional columns from here on, an index of -1 leaves the field as it was, which in a
    // new object is its default.
    if (columns.figuredChordsSelectionType >= 0)
        figuredChordsSelectionType = query.valueIntAt(columns.figuredChordsSelectionType);
    if (columns.libraryQuestionCount >= 0)
        libraryQuestionCount = query.valueIntAt(columns.libraryQuestionCount);
    if (columns.uuid >= 0)
        uuid = TReferenceColumns::readUuid(query, columns.uuid);
    if (columns.preventUse >= 0)
        preventUse = query.valueBoolAt(columns.preventUse);

    // The blob wins when it holds a value; the text column is read only when the blob is missing
    // or null. With neither column, the text stays empty and is still handed to fromJson.
    QString text;
    if (columns.optionsBlob >= 0 && !query.isNull(columns.optionsBlob))
        text = QString::fromUtf8(query.valueByteArrayAt(columns.optionsBlob));
    else if (columns.optionsJson >= 0)
        text = query.valueStringAt(columns.optionsJson);
    // By now the other fields hold the new row, so a false result does not mean that the level is
    // unchanged.
    if (!options.fromJson(text)) {
        result.setError(tr("Unable to unpack transpose options."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (retranslate) {
        name.retranslate();
        description.retranslate();
    }
    // check() has no connection of its own: it uses the schema the levels were read from.
    descriptionMaxLength(query.connection());
    return true;
}

TLevelColumnIndexes TLevel::columnIndexes(const QSqlRecord &record)
{
    TLevelColumnIndexes columns;
    // QSqlRecord::indexOf returns -1 for a name it does not find, the same mark that readRow tests
    // for.
    columns.levelDefNum = record.indexOf(QLatin1String("LEVEL_DEF_NUM"));
    columns.syllabusNum = record.indexOf(QLatin1String("SYLLABUS_NUM"));
    columns.userNum = record.indexOf(QLatin1String("USER_NUM"));
    columns.topicNum = record.indexOf(QLatin1String("TOPIC_NUM"));
    columns.levelSeqNum = record.indexOf(QLatin1String("LEVEL_SEQ_NUM"));
    columns.levelName = record.indexOf(QLatin1String("LEVEL_NAME"));
    columns.levelDesc = record.indexOf(QLatin1String("LEVEL_DESC"));
    columns.testOnly = record.indexOf(QLatin1String("TEST_ONLY"));
    columns.useContentPercentage = record.indexOf(QLatin1String("USE_CONTENT_PERCENTAGE"));
    columns.isDeprecated = record.indexOf(QLatin1String("IS_DEPRECATED"));
    columns.figuredChordsSelectionType = record.indexOf(QLatin1String("FIGURED_CHORDS_SELECTION_TYPE"));
    columns.libraryQuestionCount = record.indexOf(QLatin1String("LIBRARY_QUESTION_COUNT"));
    columns.uuid = record.indexOf(QLatin1String("UUID"));
    columns.preventUse = record.indexOf(QLatin1String("PREVENT_USE"));
    columns.optionsJson = record.indexOf(QLatin1String("OPTIONS_JSON"));
    columns.optionsBlob = record.indexOf(QLatin1String("OPTIONS_BLOB"));
    return columns;
}

QString TLevel::check() const
{
    if (name.trimmed().isEmpty())
        return tr("Each level must have a name!");
    // Known once a level was read or written; a new level of a fresh run asks the default
    // connection.
    int allowed = sDescriptionMaxLength.load();
    // Passing false keeps this call from opening the default connection if it is closed.
    if (allowed <= 0)
        allowed = descriptionMaxLength(QSqlDatabase::database(QSqlDatabase::defaultConnection, false));
    // With a limit of 200, a description of 212 characters gives an excess of 12 and is refused,
    // while exactly 200 passes. If the limit is still unknown, the length is not checked.
    const qsizetype excess = description.length() - allowed;
    if (allowed > 0 && excess > 0)
        return tr("Your level description is too long - you have %1 characters too many.").arg(excess);
    return QString();
}

void TLevel::copyQuestionInfo(const TLevel &other)
{
    // readRow can fill the count but sets none of the four flags, so a freshly read level has them
    // all false until they are copied from another level.
    hasDesktopOnlyQuestions = other.hasDesktopOnlyQuestions;
    hasHarmonyWritingQuestions = other.hasHarmonyWritingQuestions;
    hasRecordingQuestions = other.hasRecordingQuestions;
    hasVideoQuestions = other.hasVideoQuestions;
    libraryQuestionCount = other.libraryQuestionCount;
}

int TLevel::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, levelTable);
}

int TLevel::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::cachedFieldLength(sLevelNameMaxLength, database, levelTable, QStringLiteral("LEVEL_NAME"),
                                                true);
}

int TLevel::copyLevel(TTaskResult &result, int levelNum, int newSeqNum, const QSqlDatabase &database)
{
    // The key is fetched first because the procedure takes the new number as a parameter. A key of
    // 0 or less goes straight back to the caller and nothing is copied, so success is a number
    // above 0.
    const int newNum = getNewKey(result, database);
    qCDebug(lcLevel) << "copyLevel: result" << newNum;
    if (newNum <= 0)
        return newNum;
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("execute procedure PROC_LEVEL_COPY(:LEVEL_DEF_NUM,:NEW_SEQ_NUM,:NEW_DEF_NUM)")))
        return -1;
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
    query.bindInt(QStringLiteral(":NEW_SEQ_NUM"), newSeqNum);
    query.bindInt(QStringLiteral(":NEW_DEF_NUM"), newNum);
    return query.exec(result) ? newNum : -1;
}

int TLevel::copyLevelToSyllabus(TTaskResult &result, int levelNum, int newSeqNum, int newSyllabusNum,
                                const QString &newLevelName, const QSqlDatabase &database)
{
    const int newNum = getNewKey(result, database);
    qCDebug(lcLevel) << "copyLevel: result" << newNum;
    if (newNum <= 0)
        return newNum;
    TSqlQuery query(database);
    // Differs from copyLevel in the procedure and its two extra values, the target syllabus and
    // the name; keys and failures are handled in the same way.
    if (!query.prepare(result, QStringLiteral("execute procedure PROC_LEVEL_COPY_TO_SYLLABUS(:LEVEL_DEF_NUM,"
                                              ":NEW_SEQ_NUM,:NEW_DEF_NUM,:NEW_SYLLABUS_NUM,:NEW_LEVEL_NAME)")))
        return -1;
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
    query.bindInt(QStringLiteral(":NEW_SEQ_NUM"), newSeqNum);
    query.bindInt(QStringLiteral(":NEW_DEF_NUM"), newNum);
    query.bindInt(QStringLiteral(":NEW_SYLLABUS_NUM"), newSyllabusNum);
    query.bindString(QStringLiteral(":NEW_LEVEL_NAME"), newLevelName);
    return query.exec(result) ? newNum : -1;
}

namespace {

// Shared by both directions, so the SQL passed in must use these three placeholder names. The
// level is given by its place in the topic, and no TLevel object is updated: levels already in
// memory keep their old levelSeqNum until they are read again.
bool moveLevel(TTaskResult &result, const QString &sql, int syllabusNum, int topicNum, int levelSeqNum,
               const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.prepare(result, sql))
        return false;
    query.bindInt(QStringLiteral(":SYLLABUS_NUM"), syllabusNum);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    query.bindInt(QStringLiteral(":LEVEL_SEQ_NUM"), levelSeqNum);
    return query.exec(result);
}

} // namespace

bool TLevel::moveLevelUp(TTaskResult &result, int syllabusNum, int topicNum, int levelSeqNum,
                         const QSqlDatabase &database)
{
    return moveLevel(result, QStringLiteral("execute procedure LEVEL_MOVEUP(:SYLLABUS_NUM,:TOPIC_NUM,:LEVEL_SEQ_NUM)"),
                     syllabusNum, topicNum, levelSeqNum, database);
}

bool TLevel::moveLevelDown(TTaskResult &result, int syllabusNum, int topicNum, int levelSeqNum,
                           const QSqlDatabase &database)
{
    return moveLevel(result,
                     QStringLiteral("execute procedure LEVEL_MOVEDOWN(:SYLLABUS_NUM,:TOPIC_NUM,:LEVEL_SEQ_NUM)"),
                     syllabusNum, topicNum, levelSeqNum, database);
}
