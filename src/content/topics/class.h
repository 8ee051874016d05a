#pragma once

#include "content/topics/class_level_list.h"
#include "content/topics/class_topic_list.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TSqlQuery;
class TTaskResult;

// A school group of students (G_CLASS): the syllabi they may use and start in, how
// practice behaves for them (retries, the professor's advice, metronome, input
// controllers) and, per topic and syllabus, where they start and whether a topic is
// offered. Class 1 is the Default Class, whose name is always stored as "Default Class"
// and shown translated.
class TClass : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TClass)

public:
    static constexpr int DefaultClassNum = 1;
    // The complete supplied syllabus, which every class starts from.
    static constexpr int DefaultSyllabusNum = 47;

    TClass();
    ~TClass() override;

    // Record. Writing a class writes its row, its syllabus links, its levels and its topics.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    FieldFilter extraInsertColumns() const override;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return classNum; }
    QString tableName() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;

    // Empty when the class may be saved, else the first rule it breaks.
    QString check() const;
    // Reads this class again, with its levels, syllabi and topics, from the query's database.
    bool readDB(TTaskResult &result, TSqlQuery &query, int classNum);

    static int nameMaxLength(const QSqlDatabase &database);
    // Below 1 with the failure in the result.
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    // The new class's number; 0 or less when no number could be had, -1 when the copy failed.
    static int copyClass(TTaskResult &result, int classNum, const QSqlDatabase &database);
    // The results of the class's students: those whose primary class it is and those with
    // a further-class row for it. No transaction of their own.
    static bool clearClassCourseResults(TTaskResult &result, int classNum, const QSqlDatabase &database);
    static bool clearClassPracResults(TTaskResult &result, int classNum, const QSqlDatabase &database);
    static bool clearClassTestResults(TTaskResult &result, int classNum, const QSqlDatabase &database);

    // Index 0: hidden from students, 1: hidden from staff; other indexes read false and set
    // nothing. The setter is true when the flag changed.
    bool hidden(int index) const;
    bool setHidden(int index, bool value);
    // Both packed flags as stored: bit 0 and bit 1.
    int keyboardFlags() const;
    void setKeyboardFlags(int flags);
    int hiddenFlags() const;
    void setHiddenFlags(int flags);

    void setSyllabi(const QSet<int> &syllabusNums, int defaultSyllabusNum);

    TClassLevelPtr classLevel(int topicNum, int syllabusNum) const;
    // 0 when the class has none for them.
    int minimumLevel(int topicNum, int syllabusNum) const;
    // A level of 0 or below removes the class's minimum level for them.
    void setMinimumLevel(int topicNum, int syllabusNum, int levelDefNum);

    TClassTopicPtr classTopic(int topicNum) const;
    // In list order.
    QList<int> inactiveTopics() const;
    void setProfessorTopic(int topicNum, int percUp, int percDown, int minAttempted);
    void setRetriesTopic(int topicNum, bool active, int numRetries);

    int classNum = 0;
    // Set by the database; never written.
    QDateTime created;
    QString externalId;
    TTranslatedField<47> name;
    bool retryWrong = true;
    int percUp = 80;
    int percDown = 30;
    int minAttempted = 15;
    bool useProfessor = true;
    // True: the three professor values above apply to every topic; false: each topic's own.
    bool useGeneral = true;
    bool ignoreProfessor = true;
    int syllabusNum = DefaultSyllabusNum;
    // Kept and written back as read.
    bool syllabusChange = true;
    bool useKeyboard = true;
    bool useMidiKeyboard = true;
    bool useGuitar = true;
    bool useSolfege = true;
    bool useMetro = true;
    bool userChangesMetro = true;
    bool canDelete = true;
    bool hiddenFromStudents = false;
    bool hiddenFromStaff = false;
    bool usePianoRoll = true;
    TClassLevelList levels;
    QSet<int> syllabi;
    TClassTopicList topics;
};

using TClassPtr = QSharedPointer<TClass>;
