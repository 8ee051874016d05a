#pragma once

#include "content/topics/registered_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_group.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtCore/QString>

class QObject;
class QSqlDatabase;
class QWidget;
class TDrill;
class TDrillAssessor;
class TDrillForm;
class TLevelEditor;
class TSyllabusList;
class TTaskResult;
class TTopicLevel;

// The session's view of the topics: the registered topic classes joined with the rows of
// G_TOPICS, the school's own topics (one generic topic each), plain records of the
// supplied topics this program has no class for, and the topic groups with their links.
// It makes drills, drill forms, level editors and assessors by topic number. GUI thread
// only.
class TTopicManager
{
    Q_DECLARE_TR_FUNCTIONS(TTopicManager)

public:
    TTopicManager();
    ~TTopicManager();
    TTopicManager(const TTopicManager &) = delete;
    TTopicManager &operator=(const TTopicManager &) = delete;

    // Topics, groups, lessons courses and link tables. appNum 0, 3 and 4 read the groups
    // and lessons courses of every application; customOnly reads only the custom topics
    // again and keeps the supplied ones of the earlier read.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, int appNum, bool customOnly);

    // Null for a number without a runnable topic.
    TDrillAssessor *createAssessor(int topicNum) const;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) const;
    // A new level of the topic's level class with the topic set; the caller owns it.
    TTopicLevel *createLevel(int topicNum) const;
    TLevelEditor *createLevelEditor(int topicNum, QWidget *parent) const;
    TDrill *createTopicDrill(int topicNum, QObject *parent);
    // The topic's custom level, the same object on every call; the topic keeps it.
    TTopicLevel *customLevel(int topicNum) const;
    TRegisteredTopicPtr findRegisteredTopic(int topicNum) const;
    // The shown name of a runnable topic; empty for another number.
    QString topicName(int topicNum) const;

    // Edits of the topic administration. Each runs in one transaction on db; a group is
    // found by (appNum, groupNum). The manager's lists change with the database: a new
    // or removed topic goes back out of or into the lists when the write or the commit
    // fails, and moves and swaps change memory only after their commit.
    //
    // A custom topic named "< New Topic >" at the end of the group; topicNum receives its
    // number.
    bool newTopic(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum, int &topicNum);
    // To the end of another group of the same application.
    bool moveTopic(TTaskResult &result, const QSqlDatabase &db, int topicNum, int appNum, int fromGroupNum,
                   int toGroupNum) const;
    // With its neighbour in the group: offset -1 for up, +1 for down.
    bool swapTopicIndexes(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum, int topicNum,
                          int offset) const;
    // The group with its neighbour in the group list.
    bool swapTopicGroupIndexes(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum, int offset);
    // Custom topics of the group that no syllabus has levels of; every topic is checked
    // before anything is written.
    bool removeTopics(TTaskResult &result, const QSqlDatabase &db, int appNum, int groupNum,
                      const QList<int> &topicNums, const TSyllabusList &syllabi);

    // After a change of language: topic names, the order of the topic lists, and the
    // names of the supplied groups.
    void retranslate();
    void sortTopics();

    // The runnable topics: every registered class instance and one generic topic per
    // custom topic. The program's selection lists come from it.
    TTopicList &registeredTopics() { return mRegisteredTopics; }
    const TTopicList &registeredTopics() const { return mRegisteredTopics; }
    // The runnable topics and a plain record of every other supplied topic read; the groups
    // take their topics from it.
    TTopicList &allTopics() { return mAllTopics; }
    const TTopicList &allTopics() const { return mAllTopics; }
    // The groups in display order.
    TTopicGroupList &groups() { return mGroups; }
    const TTopicGroupList &groups() const { return mGroups; }

private:
    // Adds a topic to both lists unless another object has its number.
    void addTopic(const TRegisteredTopicPtr &topic);
    TTopicGroup *findGroup(TTaskResult &result, int appNum, int groupNum) const;
    bool readGroups(TTaskResult &result, const QSqlDatabase &database, int appNum, bool filtered);
    bool readLessonsCourses(TTaskResult &result, const QSqlDatabase &database, int appNum, bool filtered,
                            const QSet<int> &topicNums);
    bool readLinkTables(TTaskResult &result, const QSqlDatabase &database, const QSet<int> &topicNums);
    bool readTopics(TTaskResult &result, const QSqlDatabase &database, bool customOnly, QSet<int> &topicNums);

    TTopicGroupList mGroups{true};
    TTopicList mRegisteredTopics;
    TTopicList mAllTopics;
};
