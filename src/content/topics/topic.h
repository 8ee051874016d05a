#pragma once

#include "content/music/pitch_range.h"
#include "database/records/data_record.h"
#include "database/records/shared_data_record_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

class QSqlDatabase;
class QSqlRecord;
class TIntTextList;

// A table that holds rows per level of a topic, with the database version from which the
// table exists.
struct TTopicLinkTable
{
    QString name;
    int dbVersionFrom = 0;

    friend bool operator==(const TTopicLinkTable &a, const TTopicLinkTable &b) = default;
};

// One kind of exercise, a row of G_TOPICS: a supplied topic, run by its topic class, or a
// school's own topic built from library questions. Topics numbered below 200 belong to
// Zentoria, the other supplied ones to Yarvela; a custom topic belongs to the application
// of the group that holds it.
class TTopic : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TTopic)

public:
    // Range kinds of the default note range, stored as "U", "D", "V" and "C".
    enum RangeKind { RangeUnused = 0, RangeFixed = 1, RangeVocal = 2, RangeCustom = 3 };

    // The positions of the G_TOPICS columns in one query's rows, -1 for a column the
    // query lacks; looked up once per query.
    struct ColumnIndexes
    {
        static ColumnIndexes read(const QSqlRecord &record);

        int topicNum = -1;
        int topicName = -1;
        int topicNameFormatted = -1;
        int drumNeeded = -1;
        int metronomeNeeded = -1;
        int defaultTempoComp = -1;
        int defaultTempoSimp = -1;
        int databaseName = -1;
        int replays = -1;
        int replays2 = -1;
        int expandDrillForm = -1;
        int expandResultForm = -1;
        int usesComplexScoring = -1;
        int customTopic = -1;
        int singing = -1;
        int defaultMarks = -1;
        int libraryMidiMixer = -1;
        int defaultRangeType = -1;
        int defaultRangeStart = -1;
        int defaultRangeFinish = -1;
        int uuid = -1;
    };

    TTopic();
    ~TTopic() override;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    int recordNum() const { return topicNum; }
    QString tableName() const override;
    // The G_TOPICS row; a new topic also gets its G_TOPIC_LINK rows.
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);
    // Whether the application's lists show only its own custom topics (every application
    // but 0, 3 and 4, whose lists show every topic).
    static bool appFilters(int appNum);

    // The application the topic belongs to.
    int applicationNum() const;
    // Empty when the topic can be saved, else the problem for the user.
    QString check() const;
    // The level table, or for a topic without one its name marked as custom.
    QString displayName() const;
    // The formatted name as one line of label text.
    QString labelText() const;
    // Fills the topic from the current row of a "select *" on G_TOPICS.
    void loadData(TSqlQuery &query, const ColumnIndexes &columns);
    void retranslate();

    int topicNum = 0;
    TTranslatedField<73> name;
    // "&&" stands for one "&", and "^" marks where a label may wrap.
    TTranslatedField<74> nameFormatted;
    bool drumNeeded = false;
    bool metronomeNeeded = false;
    int defaultTempoSimp = 0;
    int defaultTempoComp = 0;
    // The table with one row per level of the topic (upper case); empty when there is none.
    QString databaseName;
    // Copied into every new level of the topic.
    TPitchRange defaultRange;
    int defaultRangeKind = RangeUnused;
    bool replays = false;
    bool replays2 = false;
    bool expandDrillForm = false;
    bool expandResultForm = false;
    bool usesComplexScoring = false;
    bool customTopic = false;
    bool singing = false;
    int defaultMarks = 5;
    bool libraryMidiMixer = false;
    // A custom topic gets one at its first write.
    mutable QUuid uuid;
    // The registration code of a topic class; never stored.
    QString code;
    // The lessons course (COURSE_TYPE 2) that names this topic.
    int lessonsCourse = 0;
    QList<TTopicLinkTable> linkTables;
    // For a custom topic, the application of the group that holds it.
    int customTopicAppNum = 0;
};

using TTopicPtr = QSharedPointer<TTopic>;

// Topics shared with the topic manager, the groups and the drills.
class TTopicList : public TSharedDataRecordList<TTopic>
{
public:
    using TSharedDataRecordList<TTopic>::TSharedDataRecordList;

    TTopicPtr findTopic(int topicNum) const;
    // (number, shown formatted name) for every topic, as it is.
    TIntTextList formattedValues() const;
    // The first topic other than exceptTopicNum, not marked deleted, whose shown name
    // equals name ignoring case; -1 when none.
    qsizetype indexOfName(int exceptTopicNum, const QString &name) const;
    qsizetype indexOfTopic(int topicNum) const;
    // By shown name with the thread's collator ignoring case; not stable.
    void sortByName();
    // (number, shown name) in list order, leaving out the custom topics of other
    // applications than the program's; with the prefix, the level table's first two
    // characters go in front of the name.
    TIntTextList values(bool withProductPrefix) const;
    TIntTextList valuesOf(const QList<int> &topicNums, bool withProductPrefix) const;
};
