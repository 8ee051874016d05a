/*
 * Stores topic groups and the links that place topics in them. A group is identified by
 * application and group number together, and a link adds the topic number to these. A group also
 * answers for the topics and links it holds: modified looks through all three, and writeDB writes
 * them in a fixed order. As with topics, custom names are stored as shown and supplied ones as
 * their source text.
 */
#include "content/topics/topic_group.h"

#include "core/int_text_list.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

namespace {

const QString GroupTable = QStringLiteral("G_GROUPS");

} // namespace

TTopicGroupLink::TTopicGroupLink(int appNum, int groupNum, int topicNum, int topicIndex)
    : appNum(appNum)
    , groupNum(groupNum)
    , topicNum(topicNum)
    , topicIndex(topicIndex)
{
}

// The index is the only column outside the key, so moving a topic within its group changes the
// existing row, while moving it to another group needs a different one.
void TTopicGroupLink::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":APP_NUM"), appNum);
    query.bindInt(QStringLiteral(":GROUP_NUM"), groupNum);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    if (!keyOnly)
        query.bindInt(QStringLiteral(":TOPIC_INDEX"), topicIndex);
}

// Application 2, group 5 and topic 17 give "2,5,17"; the commas keep numbers such as 1,23 and 12,3
// apart.
QString TTopicGroupLink::keyString() const
{
    return QStringLiteral("%1,%2,%3").arg(appNum).arg(groupNum).arg(topicNum);
}

QString TTopicGroupLink::tableName() const
{
    return QStringLiteral("G_TOPIC_GROUPS");
}

TTopicGroup::TTopicGroup() = default;

TTopicGroup::~TTopicGroup() = default;

void TTopicGroup::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":APP_NUM"), appNum);
    query.bindInt(QStringLiteral(":GROUP_NUM"), groupNum);
    if (keyOnly)
        return;
    // A supplied group keeps its stored English name whatever language shows it.
    query.bindString(QStringLiteral(":GROUP_NAME"), customGroup ? name.text() : name.source());
    query.bindString(QStringLiteral(":GROUP_NAME_FORMATTED"), customGroup ? nameFormatted.text() : nameFormatted.source());
    query.bindString(QStringLiteral(":RESOURCE_PREFIX"), resourcePrefix);
    query.bindBool(QStringLiteral(":CUSTOM_GROUP"), customGroup);
    query.bindInt(QStringLiteral(":GROUP_INDEX"), groupIndex);
}

QString TTopicGroup::check() const
{
    if (name.trimmed().isEmpty())
        return tr("Each group must have a name!");
    return QString();
}

QString TTopicGroup::keyString() const
{
    return QStringLiteral("%1,%2").arg(appNum).arg(groupNum);
}

void TTopicGroup::loadData(TSqlQuery &query)
{
    appNum = query.valueInt(QStringLiteral("APP_NUM"));
    groupNum = query.valueInt(QStringLiteral("GROUP_NUM"));
    // The source text is loaded, so that a supplied group can be written back unchanged while its
    // translation is shown.
    name.setSourceUtf8(query.valueByteArray(QStringLiteral("GROUP_NAME")), true);
    nameFormatted.setSourceUtf8(query.valueByteArray(QStringLiteral("GROUP_NAME_FORMATTED")), true);
    resourcePrefix = query.valueString(QStringLiteral("RESOURCE_PREFIX"));
    customGroup = query.valueBool(QStringLiteral("CUSTOM_GROUP"));
    groupIndex = query.valueInt(QStringLiteral("GROUP_INDEX"));
}

// The group's own flags say nothing about the records it holds. Without the two loops, an edited
// topic or a moved link in an otherwise unchanged group would go unnoticed.
bool TTopicGroup::modified() const
{
    if (TDataRecord::modified())
        return true;
    for (const TTopicPtr &topic : topics) {
        if (topic->modified())
            return true;
    }
    for (const TTopicGroupLink *link : links) {
        if (link->modified())
            return true;
    }
    return false;
}

int TTopicGroup::nameMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, GroupTable, QStringLiteral("GROUP_NAME"), true);
}

void TTopicGroup::retranslate()
{
    name.retranslate();
    nameFormatted.retranslate();
}

QString TTopicGroup::tableName() const
{
    return GroupTable;
}

// Topics go before their links, so a new topic's row exists before the row that places it,
// and a removed topic's row goes before its place.
bool TTopicGroup::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // The chain stops at the first write that fails, so links are not written when the group row
    // or a topic could not be.
    return TDataRecord::writeDB(result, query) && topics.writeDB(result, query) && links.writeDB(result, query);
}

qsizetype TTopicGroupList::indexOfName(int appNum, int groupNum, const QString &name) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        const TTopicGroup *group = at(i);
        // The group itself is left out only when both numbers match. For group 3 of application 1,
        // group 3 of application 2 is still compared, so the search covers the groups of all
        // applications in the list.
        if ((group->appNum != appNum || group->groupNum != groupNum) && !group->deletedFlag()
            && group->name.text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TIntTextList TTopicGroupList::values() const
{
    TIntTextList list(static_cast<int>(size()));
    for (const TTopicGroup *group : *this) {
        QString text = group->nameFormatted.text();
        text.replace(QLatin1String("&&"), QLatin1String("&"));
        // Entries carry the group number alone, without the application number, so they identify a
        // group only within one application.
        list.add(group->groupNum, text);
    }
    return list;
}
