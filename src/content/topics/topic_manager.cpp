/*
 * Keeps the topics and groups of the program in step with the database, and creates drills, forms,
 * editors and assessors through the topic's registered class. Two lists share the same topic
 * objects: mRegisteredTopics holds those with a class behind them, mAllTopics also the plain
 * records. readDB fills topics first, then the groups, lessons courses and link tables that refer
 * to them. Moves and swaps write to the database first and touch memory after the commit, whereas
 * adding and removing change memory first and register an undo action for the rollback. In every
 * change a group's links and topics must stay parallel.
 */
#include "content/topics/topic_manager.h"

#include "content/topics/generic_topic.h"
#include "content/topics/syllabus_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "topics/drill/drill.h"

#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlError>

#include <algorithm>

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

bool fetchFailed(TTaskResult &result, const TSqlQuery &query)
{
    // A read loop ends both after the last row and on an error, so each reader finishes with this
    // test. Without it a broken read would pass for a shorter list.
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
    return true;
}

// Topics without a code: generic topics and plain records; with customOnly only the
// school's own.
void removeUncoded(TTopicList &list, bool customOnly)
{
    // Runs from the end, so that a removal does not shift the entries still to be visited.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const TTopicPtr &topic = list.at(i);
        if (topic->code.isEmpty() && (!customOnly || topic->customTopic))
            list.removeAt(i);
    }
}

// Place of the topic's link among a group's links; -1 when the group has none for it.
qsizetype indexOfLink(const TTopicGroupLinkList &links, int topicNum)
{
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (links.at(i)->topicNum == topicNum)
            return i;
    }
    return -1;
}

// New places go after the last one, 10 apart, so that a place can later be put between
// two others.
int nextTopicIndex(const TTopicGroupLinkList &links)
{
    // Starting from 0 gives the first link of an empty group place 10. Places 10, 20 and 35 give
    // 45.
    int largest = 0;
    for (const TTopicGroupLink *link : links)
        largest = std::max(largest, link->topicIndex);
    return largest + 10;
}

} // namespace

// The registry's topics are shared, not copied, so what readDB loads into them is seen by everyone
// who holds the same pointers.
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

// Adding the same object twice is silently accepted; a different object with a number already
// taken is logged and dropped, and the first one stays. The search covers mAllTopics, so a plain
// record holds its number as well.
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

// Null for an unknown number and for a topic that is only a plain record, as with the other create
// methods; callers have to test for it.
TDrillAssessor *TTopicManager::createAssessor(int topicNum) const
{
    const TRegisteredTopicPtr topic = findRegisteredTopic(topicNum);
    return topic ? topic->createAssessor() : nullptr;
}

TDrillForm *TTopicManager::createDrillForm(TDrill *drill, QWidget *parent) const
{
    if (!drill || !drill->topic)
        return nullptr;
    // Only the number is taken from the drill's topic. The form comes from the object registered
    // here under that number.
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
    // The drill gets its way back to this manager here, so a drill made directly by a topic lacks
    // it.
    if (drill)
        drill->topicManager = this;
    return drill;
}

TRegisteredTopicPtr TTopicManager::findRegisteredTopic(int topicNum) const
{
    // The list is typed for plain topics although registered ones are put into it, hence the cast.
    // A number that is not found stays null through it.
    return qSharedPointerDynamicCast<TRegisteredTopic>(mRegisteredTopics.findTopic(topicNum));
}

// The topics have to be read first: the groups look them up in mAllTopics, and the last two steps
// handle only the numbers collected in topicNums. A failure returns at once and keeps what was
// read until then, without sorting or translating it.
bool TTopicManager::readDB(TTaskResult &result, const QSqlDatabase &database, int appNum, bool customOnly)
{
    const bool filtered = TTopic::appFilters(appNum);
    mGroups.clear();
    // Topics with a code live on as the same objects and are refilled. The others are dropped, so
    // that a deleted row does not stay listed; with customOnly the uncoded topics that are not
    // custom are kept, since the read that follows does not fetch them again.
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
    // Grouping depends on this order: all rows of a group must follow each other, or the group
    // would be created twice. The group number separates groups with equal GROUP_INDEX, and
    // TOPIC_INDEX puts links and topics in display order.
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
        // A link whose topic is not loaded is left out of both lists, which keeps them parallel.
        const TTopicPtr topic = mAllTopics.findTopic(*topicNum);
        if (!topic)
            continue;
        // readTopics has set this to 0 before. For a custom topic linked in groups of several
        // applications, the last group read decides.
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
        // Topics that were not read this time keep the course they have; readTopics reset it only
        // for those in the set.
        if (!topicNums.contains(topicNum))
            continue;
        if (const TTopicPtr topic = mAllTopics.findTopic(topicNum))
            topic->lessonsCourse = query.valueIntAt(0);
    }
    return !fetchFailed(result, query);
}

bool TTopicManager::readLinkTables(TTaskResult &result, const QSqlDatabase &database, const QSet<int> &topicNums)
{
    // Just the topics whose tables readTopics cleared; the others would get the common tables a
    // second time.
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
    // The rows are ordered by topic, so one lookup serves a whole run of rows. The tables found
    // here follow the common ones in each topic's list.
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
    // The column positions are looked up once for the whole result instead of by name in every
    // row.
    const TTopic::ColumnIndexes columns = TTopic::ColumnIndexes::read(query.record());
    while (query.next()) {
        const int topicNum = query.valueIntAt(columns.topicNum);
        // Filled for each row, known topic or new; the later steps of readDB use it to tell which
        // topics were reset.
        topicNums.insert(topicNum);
        TTopicPtr topic = mAllTopics.findTopic(topicNum);
        if (!topic) {
            // Decides how a number without an object is represented. A custom topic, or one
            // outside the built-in numbers, becomes a generic topic in both lists and can create
            // drills. A built-in number without a registered class becomes a plain record in
            // mAllTopics only, so the create methods return null for it.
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
        // Known topics are refilled in place, so pointers to them held elsewhere stay valid and
        // show the new values.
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
    // Sorted after the names have changed, because the order depends on them. Custom groups are
    // left out below and keep their names as loaded.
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
    // Empty also for a plain record, even though it has a name in mAllTopics, because only
    // registered topics are searched.
    return topic ? topic->name.text() : QString();
}

// Sets the error itself, so callers only have to return when they get null.
TTopicGroup *TTopicManager::findGroup(TTaskResult &result, int appNum, int groupNum) const
{
    TTopicGroup *group = mGroups.findByKeyPair(appNum, groupNum);
    if (!group)
        result.setError(tr("Cannot find group %1 for application %2.").arg(groupNum).arg(appNum),
                        TErrorTypeNS::etGeneralError);
    return group;
}

// The topic enters the lists before it is written, so the group writes its row; should the
// write or the commit fail, the rollback takes it out again, so that no topic that was
// never stored stays listed.
bool TTopicManager::newTopic(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum, int &topicNum)
{
    // The failure of this call is seen only in result, which must therefore hold no error on
    // entry. topicNum is assigned even when a later step fails, so it counts only if the method
    // returns true.
    topicNum = TTopic::getNewKey(result, db);
    if (!result.isOk()) {
        result.wrapError(tr("Unable to get new topic number."));
        return false;
    }
    TTopicGroup *group = findGroup(result, appNum, groupNum);
    if (!group)
        return false;

    TSqlTransaction transaction(db);
    const TRegisteredTopicPtr topic(new TGenericTopic(topicNum));
    topic->name.setSource(tr("< New Topic >"), false);
    topic->nameFormatted.setSource(tr("< New Topic >"), false);
    topic->replays = appNum == 1;
    topic->customTopic = true;
    topic->setInserted();
    topic->customTopicAppNum = appNum;
    topic->linkTables = {{QStringLiteral("L_CONTROLLER"), 100}};
    // The place is worked out before the new link joins the list: with places 10 and 20 in the
    // group the topic gets 30.
    auto *link = new TTopicGroupLink(appNum, groupNum, topicNum, nextTopicIndex(group->links));
    link->setInserted();
    mAllTopics.append(topic);
    mRegisteredTopics.append(topic);
    group->topics.append(topic);
    group->links.append(link);
    transaction.addUndoAction([this, group, topic, link] {
        // The lists hold pointers to the base type, so the topic is converted once for the three
        // removals.
        const TTopicPtr plain = topic;
        mAllTopics.removeOne(plain);
        mRegisteredTopics.removeOne(plain);
        group->topics.removeOne(plain);
        // Deleted only when this call took the link out of the list; a link that is no longer
        // there is left alone.
        if (group->links.removeOne(link))
            delete link;
    });

    TSqlQuery query(db);
    // The whole group is written, so other unsaved changes in it are stored along with the new
    // topic.
    if (!group->writeDB(result, query)) {
        result.wrapError(tr("Unable to write new topic"));
        return false;
    }
    if (!transaction.commit(result)) {
        result.wrapError(tr("Unable to commit new topic"));
        return false;
    }
    return true;
}

bool TTopicManager::moveTopic(TTaskResult &result, const QSqlDatabase &db, int topicNum, int appNum, int fromGroupNum,
                              int toGroupNum) const
{
    // Nothing to do, and nothing is checked either: the call succeeds even if the group or the
    // topic does not exist.
    if (fromGroupNum == toGroupNum)
        return true;
    TTopicGroup *from = mGroups.findByKeyPair(appNum, fromGroupNum);
    if (!from) {
        result.setError(tr("MoveTopic: Cannot find from group %1 for application %2.").arg(fromGroupNum).arg(appNum),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    TTopicGroup *to = mGroups.findByKeyPair(appNum, toGroupNum);
    if (!to) {
        result.setError(tr("MoveTopic: Cannot find to group %1 for application %2.").arg(toGroupNum).arg(appNum),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    const qsizetype position = indexOfLink(from->links, topicNum);
    // The topic must stand at the same position as its link, because one position is used below to
    // take both out.
    if (position < 0 || position >= from->topics.size() || from->topics.at(position)->topicNum != topicNum) {
        result.setError(tr("Cannot find topic %1 in group %2 for application %3.")
                            .arg(topicNum)
                            .arg(fromGroupNum)
                            .arg(appNum),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    // Larger than every place in the target group, so appending to its lists keeps them in display
    // order. Places 10 and 20 there give 30.
    const int toIndex = nextTopicIndex(to->links);

    TSqlTransaction transaction(db);
    TSqlQuery query(db);
    if (!query.prepare(result, QStringLiteral("update G_TOPIC_GROUPS set  GROUP_NUM = :toGroupNum ,TOPIC_INDEX = "
                                              ":toIndex where GROUP_NUM = :fromGroupNum and APP_NUM = :appNum and "
                                              "TOPIC_NUM = :topicNum")))
        return false;
    query.bindInt(QStringLiteral(":appNum"), appNum);
    query.bindInt(QStringLiteral(":fromGroupNum"), fromGroupNum);
    query.bindInt(QStringLiteral(":toGroupNum"), toGroupNum);
    query.bindInt(QStringLiteral(":topicNum"), topicNum);
    query.bindInt(QStringLiteral(":toIndex"), toIndex);
    if (!query.exec(result) || !transaction.commit(result))
        return false;

    // Memory changes only after the commit, so a failure above needs no undo. The link object
    // itself moves over to the other group and is not created anew.
    TTopicGroupLink *link = from->links.takeAt(position);
    const TTopicPtr topic = from->topics.takeAt(position);
    link->groupNum = toGroupNum;
    link->topicIndex = toIndex;
    to->links.append(link);
    to->topics.append(topic);
    return true;
}

// Exchanges the topic with the one offset positions away and leaves those between them alone. At
// position 2 an offset of -1 picks position 1, and an offset of 2 picks position 4.
bool TTopicManager::swapTopicIndexes(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum,
                                     int topicNum, int offset) const
{
    TTopicGroup *group = findGroup(result, appNum, groupNum);
    if (!group)
        return false;
    const qsizetype position = indexOfLink(group->links, topicNum);
    const qsizetype neighbour = position + offset;
    const qsizetype count = std::min(group->links.size(), group->topics.size());
    // The position needs its own test: a missing topic gives -1, which an offset of 1 would turn
    // into the valid neighbour 0. The count is the shorter of the two lists, so both can be
    // indexed.
    if (position < 0 || position >= count || neighbour < 0 || neighbour >= count || neighbour == position) {
        result.setError(tr("Cannot move topic %1 by %2 in group %3 for application %4.")
                            .arg(topicNum)
                            .arg(offset)
                            .arg(groupNum)
                            .arg(appNum),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    TTopicGroupLink *link = group->links.at(position);
    TTopicGroupLink *other = group->links.at(neighbour);

    TSqlTransaction transaction(db);
    TSqlQuery query(db);
    // One statement changes both rows. If topic 7 has place 20 and topic 9 place 30, the case
    // gives 7 the 30 and 9 the 20. The moved topic's number occurs twice and is bound under two
    // names.
    if (!query.prepare(result, QStringLiteral("update G_TOPIC_GROUPS set TOPIC_INDEX = case when TOPIC_NUM = :num1a  "
                                              "then cast(:index2 as integer)  else cast(:index1 as integer) end where "
                                              "TOPIC_NUM in (:num1b, :num2) and APP_NUM = :appNum and GROUP_NUM = "
                                              ":groupNum")))
        return false;
    query.bindInt(QStringLiteral(":appNum"), link->appNum);
    query.bindInt(QStringLiteral(":groupNum"), link->groupNum);
    query.bindInt(QStringLiteral(":num1a"), topicNum);
    query.bindInt(QStringLiteral(":num1b"), topicNum);
    query.bindInt(QStringLiteral(":num2"), other->topicNum);
    query.bindInt(QStringLiteral(":index1"), link->topicIndex);
    query.bindInt(QStringLiteral(":index2"), other->topicIndex);
    if (!query.exec(result) || !transaction.commit(result))
        return false;

    // Places and list positions are exchanged together: the lists stay sorted by topicIndex, and
    // links and topics stay parallel.
    std::swap(link->topicIndex, other->topicIndex);
    group->links.swapItemsAt(position, neighbour);
    group->topics.swapItemsAt(position, neighbour);
    return true;
}

bool TTopicManager::swapTopicGroupIndexes(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum,
                                          int offset)
{
    TTopicGroup *group = findGroup(result, appNum, groupNum);
    if (!group)
        return false;
    const qsizetype position = mGroups.indexOf(group);
    const qsizetype neighbour = position + offset;
    // The position itself needs no test, since the group was found in this very list. An offset of
    // 0 is refused, like one that leads outside the list.
    if (neighbour < 0 || neighbour >= mGroups.size() || neighbour == position) {
        result.setError(tr("Cannot move group %1 by %2 for application %3.").arg(groupNum).arg(offset).arg(appNum),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    TTopicGroup *other = mGroups.at(neighbour);

    TSqlTransaction transaction(db);
    TSqlQuery query(db);
    if (!query.prepare(result, QStringLiteral("update G_GROUPS set GROUP_INDEX = case when GROUP_NUM = :num1a  then "
                                              "cast(:index2 as integer)  else cast(:index1 as integer) end where "
                                              "GROUP_NUM in (:num1b, :num2) and APP_NUM = :appNum")))
        return false;
    query.bindInt(QStringLiteral(":appNum"), appNum);
    query.bindInt(QStringLiteral(":num1a"), groupNum);
    query.bindInt(QStringLiteral(":num1b"), groupNum);
    query.bindInt(QStringLiteral(":num2"), other->groupNum);
    query.bindInt(QStringLiteral(":index1"), group->groupIndex);
    query.bindInt(QStringLiteral(":index2"), other->groupIndex);
    if (!query.exec(result) || !transaction.commit(result))
        return false;

    // As with topics, the list follows the database only after the commit, and the index moves
    // along with the position.
    std::swap(group->groupIndex, other->groupIndex);
    mGroups.swapItemsAt(position, neighbour);
    return true;
}

// Every topic is checked before anything is marked. The group's write takes the deleted
// topics and links out of its lists and puts them back on rollback; the undo action here
// does the same for the manager's two lists and clears the marks, so that a failed removal
// leaves everything as it was.
bool TTopicManager::removeTopics(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum,
                                 const QList<int> &topicNums, const TSyllabusList &syllabi)
{
    TTopicGroup *group = findGroup(result, appNum, groupNum);
    if (!group)
        return false;
    // The first pass only collects positions, so that its returns have nothing to undo.
    QList<qsizetype> positions;
    for (const int topicNum : topicNums) {
        const qsizetype position = group->topics.indexOfTopic(topicNum);
        // A topic missing from both lists gives -1 twice and passes this test; the next one
        // reports it as not found.
        if (position != indexOfLink(group->links, topicNum)) {
            result.setError(
                tr("Internal error: Group topics and links not in parallel for topic number %1.").arg(topicNum),
                TErrorTypeNS::etGeneralError);
            return false;
        }
        if (position < 0) {
            result.setError(tr("Cannot find topic %1 in group %2 for application %3.")
                                .arg(topicNum)
                                .arg(groupNum)
                                .arg(appNum),
                            TErrorTypeNS::etGeneralError);
            return false;
        }
        const TTopicPtr listed = mAllTopics.findTopic(topicNum);
        // A topic with a code belongs to the program itself and cannot be removed. One that
        // mAllTopics does not know skips this test.
        if (listed && !listed->code.isEmpty()) {
            result.setError(tr("Internal error: Attempt to delete static topic number %1.").arg(topicNum),
                            TErrorTypeNS::etGeneralError);
            return false;
        }
        const QString syllabusName = syllabi.syllabusUsingTopic(topicNum);
        if (!syllabusName.isEmpty()) {
            result.setError(tr("Internal error: Attempt to delete topic '%1' used by syllabus '%2'.")
                                .arg(group->topics.at(position)->name.text(), syllabusName),
                            TErrorTypeNS::etGeneralError);
            return false;
        }
        positions.append(position);
    }

    TSqlTransaction transaction(db);
    // The two indexes tell the undo action where the topic stood; -1 means it was not in that
    // list, as with a plain record among the registered topics.
    struct Taken
    {
        TTopicPtr topic;
        qsizetype registeredIndex = -1;
        qsizetype allIndex = -1;
    };
    QList<Taken> taken;
    QSet<int> marked;
    // The positions stay valid throughout the loop, because marking takes nothing out of the
    // group's lists.
    for (const qsizetype position : std::as_const(positions)) {
        const TTopicPtr topic = group->topics.at(position);
        // A number given twice yields the same position twice. The second pass over it would find
        // the topic gone from the manager's lists and record -1 for both.
        if (marked.contains(topic->topicNum))
            continue;
        marked.insert(topic->topicNum);
        topic->setDeleted();
        group->links.at(position)->setDeleted();
        Taken entry{topic, mRegisteredTopics.indexOf(topic), mAllTopics.indexOf(topic)};
        if (entry.registeredIndex >= 0)
            mRegisteredTopics.removeAt(entry.registeredIndex);
        if (entry.allIndex >= 0)
            mAllTopics.removeAt(entry.allIndex);
        taken.append(entry);
    }
    // Registered first, so that it runs after the list writers have put the group's topics
    // and links back.
    transaction.addUndoAction([this, group, taken, marked] {
        // Goes backwards, because each index was taken after the removals before it. From A, B, C
        // first B and then C are removed, both at index 1; putting C back at 1 and then B at 1
        // restores A, B, C, while the other order would give A, C, B.
        for (qsizetype i = taken.size() - 1; i >= 0; --i) {
            const Taken &entry = taken.at(i);
            if (entry.allIndex >= 0)
                TRecordListUndo::reinsert(mAllTopics, entry.allIndex, entry.topic);
            if (entry.registeredIndex >= 0)
                TRecordListUndo::reinsert(mRegisteredTopics, entry.registeredIndex, entry.topic);
            entry.topic->setDeleted(false);
        }
        for (TTopicGroupLink *link : std::as_const(group->links)) {
            // Clears the mark only on the links of topics marked by this call; a link marked
            // deleted for another reason keeps its mark.
            if (marked.contains(link->topicNum))
                link->setDeleted(false);
        }
    });

    TSqlQuery query(db);
    // The marks set above make this write delete the rows, so topics, links and the group's own
    // changes go through in one transaction.
    if (!group->writeDB(result, query)) {
        result.wrapError(tr("Unable to remove topics."));
        return false;
    }
    if (!transaction.commit(result)) {
        result.wrapError(tr("Unable to commit removing topics."));
        return false;
    }
    return true;
}
