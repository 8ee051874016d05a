#pragma once

#include "content/library/question_extract.h"
#include "core/object_counter.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"
#include "notation/transpose/level_course_entry_options.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

class QSqlDatabase;
class QSqlRecord;
class TSqlQuery;
class TTaskResult;

// Where the level columns sit in one result, -1 for a column the result lacks. Found once
// per result, so that reading many level rows looks no column up by name.
struct TLevelColumnIndexes
{
    int levelDefNum = -1;
    int syllabusNum = -1;
    int userNum = -1;
    int topicNum = -1;
    int levelSeqNum = -1;
    int levelName = -1;
    int levelDesc = -1;
    int testOnly = -1;
    int useContentPercentage = -1;
    int isDeprecated = -1;
    int figuredChordsSelectionType = -1;
    int libraryQuestionCount = -1;
    int uuid = -1;
    int preventUse = -1;
    int optionsJson = -1;
    int optionsBlob = -1;
};

// One step of a topic inside a syllabus: a G_LEVEL row with its options, which are kept as
// JSON in G_LEVEL_OPTIONS only while they differ from the defaults. Copying and moving
// levels is left to procedures of the database, which also keep the level's rows in the
// topic's tables in step with it.
class TLevel : public TDataRecord, public TObjectCounter<TLevel>
{
    Q_DECLARE_TR_FUNCTIONS(TLevel)

public:
    TLevel() = default;
    TLevel(const TLevel &other) = default;
    TLevel &operator=(const TLevel &other) = default;
    ~TLevel() override;

    // Record.
    bool modified() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    QString keyString() const override;
    QString tableName() const override;
    FieldFilter extraInsertColumns() const override;
    bool isUpdateOrInsert() const override;
    void bindValues(TSqlQuery &query, bool keyOnly) const override;

    bool readDB(TTaskResult &result, const QSqlDatabase &database, int levelNum, bool retranslate);
    bool readRow(TTaskResult &result, TSqlQuery &query, const TLevelColumnIndexes &columns, bool retranslate);
    static TLevelColumnIndexes columnIndexes(const QSqlRecord &record);

    // Empty when the level can be stored, else the problem.
    QString check() const;
    // Takes what the syllabus reader found out about the other level's library questions.
    void copyQuestionInfo(const TLevel &other);

    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);

    // The new level's number, or -1 (or the failed key) with the failure in the result.
    static int copyLevel(TTaskResult &result, int levelNum, int newSeqNum, const QSqlDatabase &database);
    static int copyLevelToSyllabus(TTaskResult &result, int levelNum, int newSeqNum, int newSyllabusNum,
                                   const QString &newLevelName, const QSqlDatabase &database);
    // Swap the level at levelSeqNum with the one before (up) or after (down) it; nothing
    // happens at either end of the topic.
    static bool moveLevelUp(TTaskResult &result, int syllabusNum, int topicNum, int levelSeqNum,
                            const QSqlDatabase &database);
    static bool moveLevelDown(TTaskResult &result, int syllabusNum, int topicNum, int levelSeqNum,
                              const QSqlDatabase &database);

    int levelNum = -1;
    int syllabusNum = 0;
    int userNum = 0;
    int topicNum = 0;
    int levelSeqNum = 0;
    TTranslatedField<61> name;
    TTranslatedField<62> description;
    bool testOnly = false;
    int useContentPercentage = 0;
    bool isDeprecated = false;
    // A TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType.
    int figuredChordsSelectionType = 0;
    QUuid uuid;
    // Never written by the program.
    bool preventUse = false;
    TLevelCourseEntryOptions options;
    bool hasDesktopOnlyQuestions = false;
    bool hasHarmonyWritingQuestions = false;
    bool hasRecordingQuestions = false;
    bool hasVideoQuestions = false;
    int libraryQuestionCount = 0;

private:
    bool writeOptions(TTaskResult &result, TSqlQuery &query);
    void giveCustomLevelUuid(TSqlQuery &query);

    TUndoLifeToken mLife;
};

using TLevelPtr = QSharedPointer<TLevel>;
