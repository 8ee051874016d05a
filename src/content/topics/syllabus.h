#pragma once

#include "content/drill_options.h"
#include "content/library/question_extract.h"
#include "content/topics/syllabus_topic.h"
#include "core/object_counter.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

class QSqlDatabase;
class TSqlQuery;
class TTaskResult;
class TTopicManager;

// A named curriculum: per topic an ordered list of levels, and one set of drill options
// that every drill run inside it uses. Numbers below 1000000 are supplied with the
// program (their texts are stored untranslated and shown translated), higher ones are the
// school's own. Always held through QSharedPointer.
class TSyllabus : public TDataRecord, public TObjectCounter<TSyllabus>
{
    Q_DECLARE_TR_FUNCTIONS(TSyllabus)

public:
    TSyllabus() = default;
    ~TSyllabus() override;

    // Record.
    bool modified() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    QString keyString() const override;
    QString tableName() const override;
    FieldFilter extraInsertColumns() const override;
    bool isUpdateOrInsert() const override;
    void bindValues(TSqlQuery &query, bool keyOnly) const override;

    // Empty when the syllabus may be saved, else the first problem.
    QString check(const QSqlDatabase &database) const;
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);
    static int descMaxLength(const QSqlDatabase &database);
    // Copies the syllabus in the database under a new number; the number, or below 1.
    static int copySyllabus(TTaskResult &result, int sourceNum, const QSqlDatabase &database);

    bool isTranslatable() const;
    bool isLocked() const { return imported && lockWhenImported; }
    // Whether the content catalogue of the current language lacks the name.
    bool missingTranslation() const;
    void retranslate();

    QSharedPointer<TSyllabusTopic> findTopic(int topicNum) const;
    // The topic's entry, made empty when the syllabus has none and the topic manager knows
    // the topic; null for a topic it does not know.
    QSharedPointer<TSyllabusTopic> topicLevels(int topicNum, const TTopicManager &topicManager);
    TLevelPtr findLevel(int levelNum) const;
    TLevelPtr findTopicLevel(int topicNum, int levelNum) const;
    // The topics with at least one level, in topic order, leaving out the excluded ones.
    QList<int> topicNums(const QList<int> &excludedTopicNums) const;
    bool levelsModified() const;
    // Each topic's levels, deleted ones first; the caller holds the transaction.
    bool writeLevels(TTaskResult &result, TSqlQuery &query);

    int syllabusNum = 0;
    TTranslatedField<69> name;
    QStringList countries;
    QList<QSharedPointer<TSyllabusTopic>> topics;
    QDateTime created;
    QString syllabusCountry;
    TTranslatedField<70> description;
    TDrillOptions drillOptions;
    bool editable = true;
    bool enableUsers = true;
    bool enableAdmin = true;
    TTranslatedField<71> copyrightMessage;
    bool allowTerminologyChange = false;
    bool allowSolfegeChange = false;
    bool imported = false;
    bool lockWhenImported = false;
    bool translate = false;
    int createdBy = 0;
    bool hidden = false;
    QString sortKey;
    bool isDeprecated = false;
    bool adminHidden = false;
    QUuid uuid;
    QString downloadPdfYar;
    QString downloadPdfZen;

private:
    void giveCustomUuid(TSqlQuery &query);

    TUndoLifeToken mLife;
};

using TSyllabusPtr = QSharedPointer<TSyllabus>;
