#pragma once

#include "content/topics/topic.h"
#include "database/records/data_record.h"
#include "database/records/data_record_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class QSqlDatabase;
class TIntTextList;

// The place of one topic in a group (G_TOPIC_GROUPS).
class TTopicGroupLink : public TDataRecord
{
public:
    TTopicGroupLink() = default;
    TTopicGroupLink(int appNum, int groupNum, int topicNum, int topicIndex);

    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    int recordNum() const { return appNum; }
    int recordKey2() const { return groupNum; }
    QString tableName() const override;

    int appNum = 0;
    int groupNum = 0;
    int topicNum = 0;
    // Display order within the group.
    int topicIndex = 0;
};

using TTopicGroupLinkList = TDataRecordList<TTopicGroupLink>;

// A heading under which one application shows its topics (G_GROUPS). The group's topics
// and their links run in parallel: the link at a position belongs to the topic at the same
// position, so every change of a group's topics changes both lists alike.
class TTopicGroup : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TTopicGroup)

public:
    TTopicGroup();
    ~TTopicGroup() override;

    // Record. Writing a group writes its own row, then its topics, then its links.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return appNum; }
    int recordKey2() const { return groupNum; }
    QString tableName() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    static int nameMaxLength(const QSqlDatabase &database);

    // Empty when the group can be saved, else the problem for the user.
    QString check() const;
    // Fills the group's own columns from the current row.
    void loadData(TSqlQuery &query);
    void retranslate();

    int appNum = 0;
    int groupNum = 0;
    TTranslatedField<56> name;
    // Label form, as for topics.
    TTranslatedField<57> nameFormatted;
    QString resourcePrefix;
    bool customGroup = false;
    // Display order among the groups of one application.
    int groupIndex = 0;
    TTopicGroupLinkList links{true};
    TTopicList topics;
};

// The groups in display order.
class TTopicGroupList : public TDataRecordList<TTopicGroup>
{
public:
    using TDataRecordList<TTopicGroup>::TDataRecordList;

    // The first group other than (appNum, groupNum), not marked deleted, whose shown name
    // equals name ignoring case; -1 when none.
    qsizetype indexOfName(int appNum, int groupNum, const QString &name) const;
    // (group number, formatted name with "&&" as "&") for every group.
    TIntTextList values() const;
};
