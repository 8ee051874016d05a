#pragma once

#include "content/files/content_file_data.h"
#include "content/library/content_question_list.h"
#include "content/library/content_question_user_override.h"
#include "content/library/content_rating.h"
#include "core/int_text_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <optional>

class TRecordChangeTracker;
class TSqlQuery;

Q_DECLARE_LOGGING_CATEGORY(lcContentQuestion)

// The library questions in memory: one shared store for the whole run. The administration
// reads the whole library, runners add the questions of their task; a read with numbers
// refreshes the questions it finds in place, so pointers held elsewhere stay valid. GUI
// thread only.
class TContentQuestionData
{
    Q_DECLARE_TR_FUNCTIONS(TContentQuestionData)

public:
    // Where one question is used: the levels (only their numbers are read), and the
    // entries of tests and of courses that use it.
    struct TCourseEntryUsage
    {
        int courseNum = 0;
        int entryNum = 0;
        QString entryTitle;
        int plays = 0;
        QString courseName;
        QString classNames;
    };
    struct TLevelUsage
    {
        int levelDefNum = 0;
        QString topicName;
        QString levelName;
    };
    struct TQuestionUsage
    {
        int questionNum = 0;
        QList<TLevelUsage> levels;
        QList<TCourseEntryUsage> tests;
        QList<TCourseEntryUsage> courses;
    };

    TContentQuestionData();
    TContentQuestionData(const TContentQuestionData &) = delete;
    TContentQuestionData &operator=(const TContentQuestionData &) = delete;

    static QSharedPointer<TContentQuestionData> instance();

    // Reading.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, const std::optional<QSet<int>> &questionNums,
                TKoldarContentType contentType);
    bool readFromDatabases(TTaskResult &result, const QSqlDatabase &database, int appNum,
                           const std::optional<QSet<int>> &questionNums = std::nullopt);
    bool loadMissingQuestions(TTaskResult &result, const QSqlDatabase &database, TContentFileData &fileData,
                              const QSet<int> &questionNums, bool strictChoiceLinks, QSet<QUuid> &neededBlobs,
                              int &neededKb);
    void retranslate();
    void clear();

    // Lookups and list queries.
    bool isLoaded() const { return mLoaded; }
    TContentQuestionPtr findQuestion(int questionNum) const;
    TContentQuestionUserOverridePtr userOverride(int questionNum) const;
    void addQuestion(const TContentQuestionPtr &question, const TContentQuestionUserOverridePtr &userOverride);
    // The library item (its extract) a new question was made from, so that the question's
    // media choosers start on it; kept for the run, never stored; 0 when there is none.
    void setMadeFrom(int questionNum, int extractNum) { mMadeFrom.insert(questionNum, extractNum); }
    int madeFrom(int questionNum) const { return mMadeFrom.value(questionNum); }
    // A question made for its editor is held back: no save of the library writes it or its
    // user override, nor counts it as a change, until the editor releases it to store it
    // with its save, so that leaving the editor otherwise leaves nothing in the database.
    // The favourite flag says it becomes the current user's favourite once stored.
    void holdBack(int questionNum, bool favourite);
    void release(int questionNum);
    bool isHeldBack(int questionNum) const { return mHeldBack.contains(questionNum); }
    bool heldAsFavourite(int questionNum) const { return mHeldBack.value(questionNum); }
    TIntTextList values(const QList<int> &questionNums, int appNum, bool withSummary) const;
    int suggestedMarksPerQuestion(const QList<int> &questionNums) const;
    bool anyRequiresFiguredChords(const QList<int> &questionNums) const;
    bool anyOfQuestionTypes(const QList<int> &questionNums, const QSet<int> &questionTypes) const;
    bool anyRecordQuestion(const QList<int> &questionNums) const;
    QSet<int> teacherAssessedQuestionNums() const { return mQuestions.teacherAssessedNums(); }
    // How many loaded questions are the school's own (numbered from 1000000 up).
    int customQuestionCount() const;
    // The loaded questions of the numbers asked for, by number; numbers that are not loaded
    // are absent, and the first loaded question of a number wins.
    QHash<int, TContentQuestionPtr> questionsByNumbers(const QList<int> &questionNums) const;
    QHash<int, TContentQuestionPtr> questionsByNumbers(const QSet<int> &questionNums) const;
    QString questionTypeName(int questionType) const { return mTypeNames.value(questionType); }
    const QHash<int, QString> &questionTypeNames() const { return mTypeNames; }
    // The questions in list order. Changes to the list go through the store.
    const TContentQuestionList &questions() const { return mQuestions; }
    // The overrides for changing: counted as a change of the store.
    QMap<int, TContentQuestionUserOverridePtr> &userOverrides()
    {
        noteChange();
        return mUserOverrides;
    }
    const QMap<int, TContentQuestionUserOverridePtr> &userOverrides() const { return mUserOverrides; }
    const TContentRatingList &ratings() const { return mRatings; }

    // Grows with every change of the store or of a record in it, so that the same count again
    // means the same content: the store counts its own changes (reads, additions, saves, the
    // order, the language, clearing, handing out the overrides for changing), and records
    // edited in place are counted by their marks (TRecordChangeTracker counts every mark of
    // any record program-wide).
    quint64 changeCount() const;
    // Counts a change that neither the store nor a mark tells.
    void noteChange() { ++mChangeCount; }

    // Saving, usage and ratings.
    bool saveQuestions(TTaskResult &result, const QSqlDatabase &database);
    // Whether a question, one of its choices or links, its ratings or a user override needs
    // writing. It looks only at the records marked since the last save, as the store tracks
    // them, unless a record it does not track was marked: then it looks at every record once.
    bool isModified() const;
    bool getHasResults(TTaskResult &result, const QSqlDatabase &database, int appNum, int questionNum);
    bool getSingleUsage(TTaskResult &result, const QSqlDatabase &database, TQuestionUsage &usage);
    TIntTextList ratingValues(int nameType) const { return mRatings.values(nameType); }

private:
    bool readRatings(TTaskResult &result, TSqlQuery &query);
    bool readPass(TTaskResult &result, TSqlQuery &query, QHash<int, TContentQuestionPtr> &index, int &highWater,
                  const QString &condition, TKoldarContentType contentType, const QString &overrideCondition);
    bool readChoices(TTaskResult &result, TSqlQuery &query, const QHash<int, TContentQuestionPtr> &index,
                     const QString &condition);
    bool readLinks(TTaskResult &result, TSqlQuery &query, const QHash<int, TContentQuestionPtr> &index,
                   const QString &condition);
    void retranslateTypeNames();
    // The loaded question of a number through the index beside the list.
    const TContentQuestion *findLoaded(int questionNum) const;
    void invalidateIndex();

    bool mLoaded = false;
    QHash<int, int> mMadeFrom;
    // The held-back questions, by number, with their favourite flag.
    QHash<int, bool> mHeldBack;
    QHash<int, QString> mTypeNames;
    TContentRatingList mRatings;
    TContentQuestionList mQuestions;
    QMap<int, TContentQuestionUserOverridePtr> mUserOverrides;
    // The questions by number, for the list queries; rebuilt when the list has changed
    // (the store's own changes clear it, a rolled-back save changes the count).
    mutable QHash<int, TContentQuestion *> mIndex;
    mutable qsizetype mIndexedCount = -1;
    quint64 mChangeCount = 0;
    // The records marked since the last save; a store that is cleared starts a new one.
    std::shared_ptr<TRecordChangeTracker> mChanges;
    TUndoLifeToken mUndoLife;
};
