#pragma once

#include "core/int_text_list.h"
#include "database/records/data_record.h"
#include "database/records/shared_data_record_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QUuid>

class QSqlDatabase;

// A named, stored rule-settings document of C_PARWRI_RULESET: four-part writing (type 1) or
// counterpoint (type 2). Numbers from 1000000 up belong to rule sets made by the school.
class TPartWritingRuleset : public TDataRecord
{
public:
    ~TPartWritingRuleset() override;

    // The number always; the other columns unless deleting, the newer ones (EDITABLE, UUID,
    // RULESET_TYPE with TYPE_VERSION) only when the connection's table has them. A school's
    // rule set without UUID gets one here.
    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordNum() const { return number; }
    QString tableName() const override;

    // Maximum lengths of the name and the description in characters.
    static int descMaxLength(const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);
    // The next free number from the table's key procedure; -1 with the failure in result.
    static int nextRulesetNum(TTaskResult &result, const QSqlDatabase &database);
    // Stores the object's compact JSON text and marks the record modified, only when it
    // differs from the stored bytes.
    void setRules(const QJsonObject &rules);

    int number = 0;
    TTranslatedField<34> name;
    TTranslatedField<33> description;
    QByteArray rulesBlob;
    bool editable = true;
    // Bound with the record, which may give a school's rule set its UUID.
    mutable QUuid uuid;
    int rulesetType = 1;
    int typeVersion = 0;
};

// The stored rule sets in number order, as the session holds them.
class TPartWritingRulesetList : public TSharedDataRecordList<TPartWritingRuleset>
{
public:
    // Numbers of the default rule sets of the two types.
    static constexpr int FOUR_PART_DEFAULT_NUM = 1;
    static constexpr int COUNTERPOINT_DEFAULT_NUM = 1000;

    // The default rule set of the type (number 1 for type 1, 1000 for type 2); null for
    // another type or when that row is missing.
    QSharedPointer<TPartWritingRuleset> defaultRuleset(int rulesetType) const;
    // Whether another rule set of the same type has the same name, ignoring case.
    bool isNameTaken(const TPartWritingRuleset &ruleset) const;
    // (number, name) of the type's rule sets, sorted by name.
    TIntTextList intTextList(int rulesetType) const;
    // Every row, in number order; an empty list and false with the failure in result when
    // the select fails.
    bool loadRulesets(TTaskResult &result, const QSqlDatabase &database);
    // A copy of the rule set's document; empty for a number that no rule set has.
    QByteArray rulesBlob(int rulesetNum) const;
};

namespace TPartWriting {
using RulesetList = TPartWritingRulesetList;
} // namespace TPartWriting
