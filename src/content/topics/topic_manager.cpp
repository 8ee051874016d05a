#include "content/topics/topic_manager.h"

#include "content/topics/generic_topic.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill.h"

#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlError>

Q_LOGGING_CATEGORY(lcTopicManager, "kd.content.topic_manager")

namespace {

// G_COURSE.COURSE_TYPE of the course that holds a topic's lessons.
constexpr int LessonsCourseType = 2;

// Every topic has its library questions and its level options per level; the tables
// exist from these database versions on.
const QList<TTopicLinkTable> &commonLinkTables()
{
    static const QList<TTopicLinkTable> tables = {{QStringLiteral("L_CONTENT_QUESTION"), 68},
                                                  {QStringLiteral("G_LEVEL_OPTIONS"), 750}};
    return tables;
}

bool appFilters(int appNum)
{
    return appNum != 0 && appNum != 3 && appNum != 4;
}

bool fetchFailed(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
    return true;
}

// Topics without a code: generic topics and plain records; with customOnly only the
// school's own.
void removeUncoded(TTopicList &list, bool customOnly)
{
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const TTopicPtr &topic = list.at(i);
        if (topic->code.isEmpty() && (!customOnly || topic->customTopic))
            list.removeAt(i);
    }
}

} // namespace

TTopicManager::TTopicManager()
{
    for (const TRegisteredTopicPtr &topic : TRegisteredTopic::registry()) {
        mRegisteredTopics.append(topic);
        mAllTopics.append(topic);
    }
}

TTopicManager::~TTopicManager()
{
    removeUncoded(mRegisteredTopics, false);
    removeUncoded(mAllTopics, false);
}

void TTopicManager::addTopic(const TRegisteredTopicPtr &topic)
{
    if (const TTopicPtr present = mAllTopics.findTopic(topic->topicNum)) {
        if (present.data() != topic.data())
            qWarning().noquote() << "Topic" << topic->topicNum << topic->code << "already registered.";
        return;
    }
    mAllTopics.append(topic);
    mRegisteredTopics.append(topic);
}

TDrillAssessor *TTopicManager::createAssessor(int topicNum) const
{
    const TRegisteredTopicPtr topic = findRegisteredTopic(topicNum);
    return topic ? topic->createAssessor() : nullptr;
}

TDrillForm *TTopicManager::createDrillForm(TDrill *drill, QWidget *parent) const
{
    if (!drill || !drill->topic)
        return nullptr;
    const TRegisteredTopicPtr topic = findRegisteredTopic(drill->topic->topicNum);
    return topic ? topic->createDrillForm(drill, parent) : nullptr;
}

TLevelEditor *TTopicManager::createLevelEditor(int topicNum, QWidget *parent) const
{
    const TRegisteredTopicPtr topic = findRegisteredTopic(topicNum);
    return topic ? topic->createLevelEditor(parent) : nullptr;
}

TDrill *TTopicManager::createTopicDrill(int topicNum, QObject *parent)
{
    const TRegisteredTopicPtr topic = findRegisteredTopic(topicNum);
    if (!topic)
        return nullptr;
    TDrill *drill = topic->createDrill(parent);
    if (drill)
        drill->topicManager = this;
    return drill;
}

TRegisteredTopicPtr TTopicManager::findRegisteredTopic(int topicNum) const
{
    return qSharedPointerDynamicCast<TRegisteredTopic>(mRegisteredTopics.findTopic(topicNum));
}

bool TTopicManager::readDB(TTaskResult &result, const QSqlDatabase &database, int appNum, bool customOnly)
{
    const bool filtered = appFilters(appNum);
    mGroups.clear();
    removeUncoded(mRegisteredTopics, customOnly);
    removeUncoded(mAllTopics, customOnly);

    QSet<int> topicNums;
    if (!readTopics(result, database, customOnly, topicNums) || !readGroups(result, database, appNum, filtered)
        || !readLessonsCourses(result, database, appNum, filtered, topicNums)
        || !readLinkTables(result, database, topicNums))
        return false;
    retranslate();
    return true;
}

// A group is the run of rows with its application and number: with every application
// read, two applications may use the same group number one after the other.
bool TTopicManager::readGroups(TTaskResult &result, const QSqlDatabase &database, int appNum, bool filtered)
{
    QString sql = QStringLiteral("select G.*, TG.TOPIC_NUM, TG.TOPIC_INDEX from G_GROUPS G left join G_TOPIC_GROUPS TG "
                                 "  on TG.APP_NUM = G.APP_NUM   and TG.GROUP_NUM = G.GROUP_NUM");
    if (filtered)
        sql += QStringLiteral(" where G.APP_NUM = %1").arg(appNum);
    sql += QStringLiteral(" order by G.APP_NUM, G.GROUP_INDEX, G.GROUP_NUM, TG.TOPIC_INDEX, TG.TOPIC_NUM");
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return false;
    TTopicGroup *group = nullptr;
    while (query.next()) {
        const int rowApp = query.valueInt(QStringLiteral("APP_NUM"));
        const int rowGroup = query.valueInt(QStringLiteral("GROUP_NUM"));
        if (!group || group->appNum != rowApp || group->groupNum != rowGroup) {
            group = new TTopicGroup;
            group->loadData(query);
            mGroups.append(group);
        }
        // A group without topics comes as one row without a topic.
        const std::optional<int> topicNum = query.valueOptionalInt(QStringLiteral("TOPIC_NUM"));
        if (!topicNum)
            continue;
        const TTopicPtr topic = mAllTopics.findTopic(*topicNum);
        if (!topic)
            continue;
        if (topic->customTopic)
            topic->customTopicAppNum = group->appNum;
        group->topics.append(topic);
        group->links.append(
            new TTopicGroupLink(rowApp, rowGroup, *topicNum, query.valueInt(QStringLiteral("TOPIC_INDEX"))));
    }
    return !fetchFailed(result, query);
}

bool TTopicManager::readLessonsCourses(TTaskResult &result, const QSqlDatabase &database, int appNum, bool filtered,
                                       const QSet<int> &topicNums)
{
    QString sql = QStringLiteral("select C.COURSE_NUM, C.LESSON_TOPIC_NUM from G_COURSE C where C.COURSE_TYPE = %1")
                      .arg(LessonsCourseType);
    if (filtered)
        sql += QStringLiteral(" and C.APP_NUM = %1").arg(appNum);
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return false;
    while (query.next()) {
        const int topicNum = query.valueIntAt(1);
        if (!topicNums.contains(topicNum))
            continue;
        if (const TTopicPtr topic = mAllTopics.findTopic(topicNum))
            topic->lessonsCourse = query.valueIntAt(0);
    }
    return !fetchFailed(result, query);
}

bool TTopicManager::readLinkTables(TTaskResult &result, const QSqlDatabase &database, const QSet<int> &topicNums)
{
    for (const TTopicPtr &topic : std::as_const(mAllTopics)) {
        if (topicNums.contains(topic->topicNum))
            topic->linkTables.append(commonLinkTables());
    }
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT link.topic_num, link_table.link_table_name, link_table.db_version_from "
                                           "FROM g_topic_link link,  g_topic_link_table link_table "
                                           "WHERE link_table.link_table_name = link.link_table_name "
                                           "ORDER BY link.topic_num, link_table.link_sequence, link.link_table_name")))
        return false;
    TTopicPtr topic;
    while (query.next()) {
        const int topicNum = query.valueIntAt(0);
        if (!topicNums.contains(topicNum))
            continue;
        if (!topic || topic->topicNum != topicNum)
            topic = mAllTopics.findTopic(topicNum);
        if (topic)
            topic->linkTables.append({query.valueStringAt(1), query.valueIntAt(2)});
    }
    return !fetchFailed(result, query);
}

// A topic read again starts its lessons course and link tables afresh, so that a second
// read neither keeps a course that is gone nor lists a table twice.
bool TTopicManager::readTopics(TTaskResult &result, const QSqlDatabase &database, bool customOnly,
                               QSet<int> &topicNums)
{
    TSqlQuery query(database);
    const QString sql = QStringLiteral("select * from G_TOPICS %1 order by TOPIC_NUM")
                            .arg(customOnly ? QStringLiteral("WHERE CUSTOM_TOPIC = 1") : QString());
    if (!query.exec(result, sql))
        return false;
    const TTopic::ColumnIndexes columns = TTopic::ColumnIndexes::read(query.record());
    while (query.next()) {
        const int topicNum = query.valueIntAt(columns.topicNum);
        topicNums.insert(topicNum);
        TTopicPtr topic = mAllTopics.findTopic(topicNum);
        if (!topic) {
            if (query.valueBoolAt(columns.customTopic) || !isBuiltInNum(topicNum)) {
                const TRegisteredTopicPtr generic(new TGenericTopic(topicNum));
                addTopic(generic);
                topic = generic;
            } else {
                topic = TTopicPtr::create();
                topic->topicNum = topicNum;
                mAllTopics.append(topic);
            }
        }
        topic->loadData(query, columns);
        topic->customTopicAppNum = 0;
        topic->lessonsCourse = 0;
        topic->linkTables.clear();
    }
    return !fetchFailed(result, query);
}

void TTopicManager::retranslate()
{
    for (const TTopicPtr &topic : std::as_const(mAllTopics))
        topic->retranslate();
    sortTopics();
    for (TTopicGroup *group : std::as_const(mGroups)) {
        if (!group->customGroup)
            group->retranslate();
    }
}

void TTopicManager::sortTopics()
{
    mRegisteredTopics.sortByName();
    mAllTopics.sortByName();
}

QString TTopicManager::topicName(int topicNum) const
{
    const TRegisteredTopicPtr topic = findRegisteredTopic(topicNum);
    return topic ? topic->name.text() : QString();
}
