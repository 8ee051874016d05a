#pragma once

#include "database/records/data_record.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QStringMatcher;

// The school's own tags of a library question: the USER_TAGS of its C_CONTENT_QUESTION
// row. It writes only QUESTION_NUM and USER_TAGS, and inserts as update-or-insert, so a
// new override of an existing question only sets its tags.
class TContentQuestionUserOverride : public TDataRecord
{
public:
    TContentQuestionUserOverride() = default;
    TContentQuestionUserOverride(const TContentQuestionUserOverride &other) = default;
    TContentQuestionUserOverride(TContentQuestionUserOverride &&other) = default;
    TContentQuestionUserOverride &operator=(const TContentQuestionUserOverride &other) = default;
    TContentQuestionUserOverride &operator=(TContentQuestionUserOverride &&other) = default;

    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    FieldFilter extraInsertColumns() const override;
    bool isUpdateOrInsert() const override;
    QString keyString() const override;
    QString tableName() const override;

    bool containsText(const QStringMatcher &matcher) const;

    int questionNum = 0;
    QString userTags;
};

using TContentQuestionUserOverridePtr = QSharedPointer<TContentQuestionUserOverride>;
