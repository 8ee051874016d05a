#pragma once

#include "content/topics/registered_topic.h"
#include "content/topics/topic_level.h"
#include "database/sql/sql_query.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A topic of the scales kind (its levels' batch holds L_CONTROLLER and L_SCALE) whose
// level class keeps two columns of its own level table and the scales of its levels, as a
// real topic's level class does.

constexpr int FixtureTopicNum = 112;

inline const QString &fixtureLevelTable()
{
    static const QString name = QStringLiteral("Z_FIXTURE_LEVEL");
    return name;
}

class TFixtureLevel : public TTopicLevel
{
public:
    QString check() const override
    {
        return drillType > 0 ? QString() : QStringLiteral("Choose a drill type.");
    }
    void bindValues(TSqlQuery &query) const override
    {
        query.bindValue(QStringLiteral("DRILL_TYPE"), drillType);
        query.bindValue(QStringLiteral("START_NOTE"), startNote);
    }
    void initDefaults() override
    {
        drillType = 4;
        ++defaultsGiven;
    }
    void readValues(TSqlQuery &query) override
    {
        drillType = query.valueInt(QStringLiteral("DRILL_TYPE"));
        startNote = query.valueString(QStringLiteral("START_NOTE"));
    }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        return subLevelRead(result, batch, levelNum, QStringLiteral("L_SCALE"), QStringLiteral("SCALE_NUM"), scales);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        return subLevelWrite(result, database, levelNum, QStringLiteral("L_SCALE"), QStringLiteral("SCALE_NUM"),
                             scales);
    }

    int drillType = 1;
    QString startNote;
    QList<int> scales;
    int defaultsGiven = 0;
};

class TFixtureTopic : public TRegisteredTopic
{
public:
    TFixtureTopic()
        : TRegisteredTopic(FixtureTopicNum, "Z_FIXTURE")
    {
        databaseName = fixtureLevelTable();
    }

    TDrill *createDrill(QObject *) override { return nullptr; }
    TDrillForm *createDrillForm(TDrill *, QWidget *) override { return nullptr; }
    TTopicLevel *createLevel() override { return new TFixtureLevel; }
    TLevelEditor *createLevelEditor(QWidget *) override { return nullptr; }
};

// The topic's own level table in a copy of the packaged database, whose schema has the
// scales topic's child tables.
inline QStringList fixtureTableStatements()
{
    return {QStringLiteral("CREATE TABLE Z_FIXTURE_LEVEL (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                           "DRILL_TYPE INTEGER DEFAULT 1 NOT NULL, START_NOTE VARCHAR(20) DEFAULT '' NOT NULL)")};
}

// Level 5 with everything, level 6 with a level row only, and a level row of level 8 that
// nobody asks for; rows inserted out of order.
inline QStringList fixtureRowStatements()
{
    return {QStringLiteral("INSERT INTO Z_FIXTURE_LEVEL VALUES (5, 3, 'N60')"),
            QStringLiteral("INSERT INTO Z_FIXTURE_LEVEL VALUES (6, 0, '')"),
            QStringLiteral("INSERT INTO Z_FIXTURE_LEVEL VALUES (8, 2, 'N62')"),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (5, 2, 302)"),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (5, 3, 301)"),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (5, 1, 303)"),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (8, 1, 399)"),
            QStringLiteral("INSERT INTO L_QUESTION_FIGURED_CHORD VALUES (5, 3, 22)"),
            QStringLiteral("INSERT INTO L_QUESTION_FIGURED_CHORD VALUES (5, 1, 10)"),
            QStringLiteral("INSERT INTO L_QUESTION_FIGURED_CHORD VALUES (5, 2, 21)"),
            QStringLiteral("INSERT INTO L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) VALUES (5, 7)"),
            QStringLiteral("INSERT INTO L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) VALUES (5, 2)"),
            QStringLiteral("INSERT INTO L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) VALUES (8, 9)")};
}
