/*
 * Writes imported XML records into the database and swaps a replaced course or syllabus for its
 * newly imported version. For a record, the element's name is the table, its attributes are the
 * columns, and the SQL text is built once and kept per table in mStatements until the record's
 * shape changes. Empty attribute values become either NULL or empty text, decided by the column
 * tables at the top and by the schema's types. The two replace methods each run a stored procedure
 * in a transaction of their own. Every failure to prepare, execute or commit ends in an EXmlError.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

#include <QtXml/QDomElement>

#include <algorithm>

namespace {

// Columns whose empty text stands for NULL, by table.
const QHash<QString, QSet<QString>> &nullableColumns()
{
    // Shared by the six tables below whose only listed column is this one; it has to be
    // initialised before the map that copies it.
    static const QSet<QString> timeSignature{QStringLiteral("TIME_SIGNATURE")};
    static const QHash<QString, QSet<QString>> columns{
        {QStringLiteral("C_CHORD"),
         {QStringLiteral("DEFAULT_CONTEXT_MAJOR"), QStringLiteral("DEFAULT_CONTEXT_MINOR"),
          QStringLiteral("JAZZ_EXTENSION"), QStringLiteral("JAZZ_TONALITY")}},
        {QStringLiteral("C_COMPOSER"), {QStringLiteral("COUNTRY_BIRTH"), QStringLiteral("MUSIC_PERIOD")}},
        {QStringLiteral("C_CONTENT_FILE"), {QStringLiteral("COMPOSER_NUM")}},
        {QStringLiteral("C_CONTENT_EXTRACT"), {QStringLiteral("META_INFO"), QStringLiteral("META_INFO_BLOB")}},
        {QStringLiteral("C_CONTENT_FILE_DATA"), {QStringLiteral("FILE_BLOB")}},
        {QStringLiteral("C_CONTENT_QUESTION"),
         {QStringLiteral("QUESTION_TEXT"), QStringLiteral("INSTRUCTIONS"), QStringLiteral("INSTRUCTIONS_BLOB")}},
        {QStringLiteral("C_PARWRI_RULESET"), {QStringLiteral("BLOB")}},
        {QStringLiteral("C_QUESTION_CHOICE"), {QStringLiteral("FEEDBACK_TEXT")}},
        {QStringLiteral("C_QUESTION_EXTRACT"),
         {QStringLiteral("EXTRACT_NUM"), QStringLiteral("OPTIONS"), QStringLiteral("OPTIONS_BLOB")}},
        {QStringLiteral("G_COURSE"), {QStringLiteral("APP_NUM"), QStringLiteral("LESSON_TOPIC_NUM")}},
        {QStringLiteral("G_COURSE_ENTRY"),
         {QStringLiteral("LESSON_NUM"), QStringLiteral("TEST_NUM"), QStringLiteral("DISPLAY_DESC"),
          QStringLiteral("DISPLAY_DESC_BLOB")}},
        {QStringLiteral("G_COURSE_ENTRY_DRILL"), {QStringLiteral("LEVEL_DEF_NUM")}},
        {QStringLiteral("G_COURSE_TIMESLOT"), {QStringLiteral("TIME_ZONE_NUM")}},
        {QStringLiteral("G_DRILL_OPTIONS"), {QStringLiteral("PARWRI_RULESET_NUM"), QStringLiteral("COUPOI_RULESET_NUM")}},
        {QStringLiteral("G_LEVEL"), {QStringLiteral("SYLLABUS_NUM"), QStringLiteral("USER_NUM")}},
        {QStringLiteral("G_SYLLABUS"), {QStringLiteral("CREATED_BY")}},
        {QStringLiteral("Y_ADVCHOPRO"), timeSignature},
        {QStringLiteral("Y_ADVPARDIC"), timeSignature},
        {QStringLiteral("Y_CHOPRO"), timeSignature},
        {QStringLiteral("Y_PARDIC"), timeSignature},
        {QStringLiteral("Z_ADVCHOPRO"), timeSignature},
        {QStringLiteral("Z_CHOPRO"), timeSignature},
    };
    // A table that is not listed yields an empty set through value(), so its empty texts stay
    // empty unless the column's type is not text.
    return columns;
}

// In these tables OPTIONS and OPTIONS_BLOB arrive as base64 text and are stored as the decoded
// bytes.
bool hasBase64Columns(const QString &table)
{
    return table == QLatin1String("G_LEVEL_OPTIONS") || table == QLatin1String("G_COURSE_ENTRY_OPTIONS");
}

// Texts keep their empty value; an empty number, date, time or flag can only be NULL.
bool isTextType(int typeId)
{
    // An unknown type counts as text, so a column whose type the schema can't tell keeps its empty
    // value instead of turning into NULL.
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray || typeId == QMetaType::UnknownType;
}

} // namespace

// Writes one element as one row. The optional update mode finds the existing row by primary key,
// so the caller's wish for it is dropped when the table has none.
void TXmlImport::insertRecord(const QDomElement &element, int type)
{
    const QString table = element.nodeName();
    const QSqlIndex primary = TSqlSchema::primaryIndex(database(), table);
    // A table without a primary key has no row to update: its rows are only inserted.
    const bool upsert = type == TSqlQuery::uoiUpdateOrInsert && primary.count() > 0;
    const QString verb = upsert ? QStringLiteral("update or insert") : QStringLiteral("insert");
    // Goes up before the statement runs, and also in update or insert mode, whether or not the row
    // was already there.
    ++mCounts[table].inserted;

    const QDomNamedNodeMap attributes = element.attributes();
    const int count = attributes.count();
    // Only the SQL text and the column sets are kept between records. They are rebuilt when the
    // mode or the number of attributes differs from the table's previous record.
    TStatement &statement = mStatements[table];
    if (statement.type != int(upsert) || statement.attributeCount != count) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(attributes.item(i).nodeName());
        statement = TStatement();
        statement.type = int(upsert);
        statement.attributeCount = count;
        for (int k = 0; k < primary.count(); ++k) {
            // Key columns that the element does not carry are left out. The positions serve the
            // log line only, not the SQL.
            const int position = int(names.indexOf(primary.fieldName(k)));
            if (position >= 0)
                statement.keyPositions.append(position);
        }
        QStringList placeholders;
        for (const QString &name : std::as_const(names))
            placeholders.append(QStringLiteral(":p") + name);
        // For a table T with attributes A and B this gives "insert into T(A,B) values (:pA,:pB)".
        // The same ":p" prefix must be used when the values are bound below.
        statement.sql = verb + QStringLiteral(" into ") + table + QLatin1Char('(') + names.join(QLatin1Char(','))
            + QStringLiteral(") values (") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
        statement.nullable = nullableColumns().value(table);
        if (hasBase64Columns(table))
            statement.base64 = {QStringLiteral("OPTIONS"), QStringLiteral("OPTIONS_BLOB")};
        const TSqlSchema *schema = TSqlSchema::forDatabase(database());
        for (const QString &name : std::as_const(names)) {
            // Without a schema this set stays empty, and then only the nullable columns turn empty
            // text into NULL.
            if (schema && !isTextType(schema->field(table, name).metaType().id()))
                statement.nonText.insert(name);
        }
    }

    QStringList keyValues;
    for (const int position : std::as_const(statement.keyPositions))
        keyValues.append(attributes.item(position).nodeValue());
    Q_EMIT addLog(QStringLiteral("Inserting ") + table + QLatin1Char(' ') + keyValues.join(QStringLiteral(", ")));

    // One query serves all tables, so it is prepared again for each record, even when the text is
    // reused.
    if (!query().prepare(result(), statement.sql))
        throw EXmlError(QStringLiteral("Unable to prepare %2 for '%1'").arg(table, verb));
    for (int i = 0; i < count; ++i) {
        const QDomNode attribute = attributes.item(i);
        const QString name = attribute.nodeName();
        const QString value = attribute.nodeValue();
        const QString placeholder = QStringLiteral(":p") + name;
        if (statement.base64.contains(name)) {
            // "AQI=" is bound as the two bytes 1 and 2; text that decodes to nothing is bound as
            // NULL.
            const QByteArray bytes = QByteArray::fromBase64(value.toLatin1());
            query().bindValue(placeholder, bytes.isEmpty() ? QVariant() : QVariant(bytes));
        } else if (!value.isEmpty()) {
            // Numbers and dates are bound as text too; turning them into the column's type is left
            // to the database side.
            query().bindString(placeholder, value);
        } else if (statement.nullable.contains(name) || statement.nonText.contains(name)) {
            // An empty USER_NUM in G_LEVEL ends here as NULL, because an empty string is no valid
            // number.
            query().bindValue(placeholder, QVariant());
        } else {
            query().bindString(placeholder, value);
        }
    }
    if (!query().exec(result()))
        throw EXmlError(QStringLiteral("Unable to execute %2 for '%1'").arg(table, verb));
}

void TXmlImport::replaceCourse(int oldKey, int newKey, const QString &name)
{
    // Declared before the query, so the query is destroyed first. An exception on the way leaves
    // the block before commit is reached.
    TSqlTransaction transaction(database());
    TSqlQuery replace(database());
    if (!replace.prepare(result(), QStringLiteral("execute procedure PROC_REPLACE_COURSE(:oldID,:newID,:name)")))
        throw EXmlError(QStringLiteral("replaceCourse: Unable to prepare replace course"));
    replace.bindInt(QStringLiteral(":oldID"), oldKey);
    replace.bindInt(QStringLiteral(":newID"), newKey);
    replace.bindString(QStringLiteral(":name"), name);
    if (!replace.exec(result()))
        throw EXmlError(QStringLiteral("replaceCourse: Unable to execute replace course"));
    if (!transaction.commit(result()))
        throw EXmlError(QStringLiteral("replaceCourse: Unable to commit."));
}

// Hands the procedure the old and new level numbers as two comma-separated lists that match by
// position. With levels 3 to 12 and 8 to 15 these are "3,8" and "12,15"; with no replaced levels
// both are empty and the procedure still runs.
void TXmlImport::replaceSyllabus(int oldKey, int newKey, const QString &name)
{
    QList<int> oldLevels = mReplacedLevels.keys();
    std::sort(oldLevels.begin(), oldLevels.end());
    QStringList oldTexts;
    QStringList newTexts;
    for (const int oldLevel : std::as_const(oldLevels)) {
        const int newLevel = mReplacedLevels.value(oldLevel, 0);
        // A new number that is also another level's old number would be ambiguous: with 5 to 7 and
        // 7 to 9, a 7 could mean either level, so this throws. A level that keeps its number, 5 to
        // 5, passes. The check comes before the transaction, so nothing has been written yet.
        if (newLevel != oldLevel && mReplacedLevels.contains(newLevel))
            throw EXmlError(
                QStringLiteral("replaceSyllabus: new level number %1 is also an old level number").arg(newLevel));
        oldTexts.append(QString::number(oldLevel));
        newTexts.append(QString::number(newLevel));
    }
    const QString oldText = oldTexts.join(QLatin1Char(','));
    const QString newText = newTexts.join(QLatin1Char(','));
    // The lengths are in characters, not levels: "3,8,12" counts 3 levels and has length 6.
    Q_EMIT addLog(QStringLiteral("replaceSyllabus: levels count %1, old levels length %2, new levels length %3")
                      .arg(oldLevels.size())
                      .arg(oldText.size())
                      .arg(newText.size()));

    TSqlTransaction transaction(database());
    TSqlQuery replace(database());
    if (!replace.prepare(result(), QStringLiteral("execute procedure "
                                                  "PROC_REPLACE_SYLLABUS(:oldID,:newID,:name,:oldLevels,:newLevels)")))
        throw EXmlError(QStringLiteral("replaceSyllabus: Unable to prepare replace syllabus"));
    replace.bindInt(QStringLiteral(":oldID"), oldKey);
    replace.bindInt(QStringLiteral(":newID"), newKey);
    replace.bindString(QStringLiteral(":name"), name);
    replace.bindString(QStringLiteral(":oldLevels"), oldText);
    replace.bindString(QStringLiteral(":newLevels"), newText);
    if (!replace.exec(result()))
        throw EXmlError(QStringLiteral("replaceSyllabus: Unable to execute replace syllabus"));
    if (!transaction.commit(result()))
        throw EXmlError(QStringLiteral("replaceSyllabus: Unable to commit replace syllabus"));
}
