/*
 * Reads and writes the rule sets of C_PARWRI_RULESET and answers lookups on the loaded list.
 * loadRulesets fills the list from the table; bindValues puts one record's values into a query.
 * Both cope with tables that lack the newer columns, one by looking up column indexes and the
 * other by asking the schema. Rules travel as JSON bytes, which setRules replaces and rulesBlob
 * hands out without parsing.
 */
#include "content/part_writing/part_writing_ruleset_db.h"

#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QJsonDocument>
#include <QtSql/QSqlRecord>

namespace {

const QString rulesetTable = QStringLiteral("C_PARWRI_RULESET");

bool hasColumn(const TSqlQuery &query, const QString &column)
{
    return TSqlSchema::hasField(query.connection(), rulesetTable, column);
}

} // namespace

TPartWritingRuleset::~TPartWritingRuleset() = default;

void TPartWritingRuleset::bindValues(TSqlQuery &query, bool deleted) const
{
    // The number is the key, so it is all that a deletion binds.
    query.bindInt(QStringLiteral(":RULESET_NUM"), number);
    if (deleted)
        return;
    // The source form is stored, and loadRulesets hands it back to setSourceUtf8; name checks and
    // lists use text() instead.
    query.bindString(QStringLiteral(":RULESET_NAME"), name.source());
    query.bindString(QStringLiteral(":RULESET_DESC"), description.source());
    query.bindValue(QStringLiteral(":RULES_BLOB"), rulesBlob);
    // The placeholder is bound only when the table has the column, so the statement being bound
    // must leave it out under the same condition.
    if (hasColumn(query, QStringLiteral("EDITABLE")))
        query.bindInt(QStringLiteral(":EDITABLE"), editable ? 1 : 0);
    // The last argument is true only for numbers that are not built in, which limits the creation
    // of a missing UUID to the school's own rule sets.
    TReferenceColumns::bindUuid(query, rulesetTable, uuid, !isBuiltInNum(number));
    // One check stands for two columns: a table with RULESET_TYPE is taken to have TYPE_VERSION as
    // well.
    if (hasColumn(query, QStringLiteral("RULESET_TYPE"))) {
        query.bindInt(QStringLiteral(":RULESET_TYPE"), rulesetType);
        query.bindInt(QStringLiteral(":TYPE_VERSION"), typeVersion);
    }
}

int TPartWritingRuleset::descMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, rulesetTable, QStringLiteral("RULESET_DESC"));
}

QString TPartWritingRuleset::keyString() const
{
    return QString::number(number);
}

int TPartWritingRuleset::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, rulesetTable, QStringLiteral("RULESET_NAME"));
}

int TPartWritingRuleset::nextRulesetNum(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, rulesetTable);
}

void TPartWritingRuleset::setRules(const QJsonObject &rules)
{
    // QJsonObject keeps its keys sorted, so equal objects give equal bytes whatever the order of
    // insertion. Stored text with other spacing still counts as a change, and an empty object is
    // stored as "{}".
    const QByteArray text = QJsonDocument(rules).toJson(QJsonDocument::Compact);
    if (text == rulesBlob)
        return;
    rulesBlob = text;
    setModified();
}

QString TPartWritingRuleset::tableName() const
{
    return rulesetTable;
}

QSharedPointer<TPartWritingRuleset> TPartWritingRulesetList::defaultRuleset(int rulesetType) const
{
    // The default is found by its fixed number alone; the type stored in the row is not compared.
    if (rulesetType == 1)
        return findByNum(FOUR_PART_DEFAULT_NUM);
    if (rulesetType == 2)
        return findByNum(COUNTERPOINT_DEFAULT_NUM);
    return {};
}

TIntTextList TPartWritingRulesetList::intTextList(int rulesetType) const
{
    TIntTextList list;
    for (const auto &ruleset : *this) {
        if (ruleset->rulesetType == rulesetType)
            list.add(ruleset->number, ruleset->name.text());
    }
    // Rows were added in number order, so the list has to be sorted before it is returned.
    list.sortByText();
    return list;
}

bool TPartWritingRulesetList::isNameTaken(const TPartWritingRuleset &ruleset) const
{
    const QString name = ruleset.name.text();
    for (const auto &other : *this) {
        // Skipping the record's own number lets a rule set keep its name when it is saved again.
        // The same name under another type does not count, while "Basic" and "BASIC" within one
        // type clash.
        if (other->number != ruleset.number && other->rulesetType == ruleset.rulesetType
            && other->name.text().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TPartWritingRulesetList::loadRulesets(TTaskResult &result, const QSqlDatabase &database)
{
    // Clearing comes before the select, so a failed load leaves no rows of an earlier one behind.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from C_PARWRI_RULESET order by RULESET_NUM")))
        return false;
    const QSqlRecord columns = query.record();
    // Column positions are looked up once before the loop; indexOf gives -1 for a column the table
    // lacks, which the tests for >= 0 below rely on.
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int number = index("RULESET_NUM");
    const int name = index("RULESET_NAME");
    const int description = index("RULESET_DESC");
    const int blob = index("RULES_BLOB");
    const int editable = index("EDITABLE");
    const int uuid = index("UUID");
    const int rulesetType = index("RULESET_TYPE");
    const int typeVersion = index("TYPE_VERSION");
    while (query.next()) {
        auto ruleset = QSharedPointer<TPartWritingRuleset>::create();
        ruleset->number = query.valueIntAt(number);
        ruleset->name.setSourceUtf8(query.valueByteArrayAt(name), true);
        ruleset->description.setSourceUtf8(query.valueByteArrayAt(description), true);
        ruleset->rulesBlob = query.valueByteArrayAt(blob);
        // Columns an older table lacks read as false and 0.
        ruleset->editable = editable >= 0 && query.valueBoolAt(editable);
        ruleset->uuid = TReferenceColumns::readUuid(query, uuid);
        ruleset->rulesetType = rulesetType >= 0 ? query.valueIntAt(rulesetType) : 0;
        ruleset->typeVersion = typeVersion >= 0 ? query.valueIntAt(typeVersion) : 0;
        // Appending keeps the number order of the select.
        append(ruleset);
    }
    return true;
}

QByteArray TPartWritingRulesetList::rulesBlob(int rulesetNum) const
{
    // The lookup can come back null, so the pointer is tested before the document is read.
    const auto ruleset = findByNum(rulesetNum);
    return ruleset ? ruleset->rulesBlob : QByteArray();
}
