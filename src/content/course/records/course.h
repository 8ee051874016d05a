#pragma once

#include "content/course/course_derived_columns.h"
#include "content/course/course_enums.h"
#include "content/course/course_timeslot_list.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_list.h"
#include "content/course/records/course_filter.h"
#include "content/course/score_display.h"
#include "content/drill_options.h"
#include "database/records/data_record.h"
#include "database/records/undo_life_token.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

class QSqlDatabase;
class TIntTextList;
class TSqlQuery;
class TTaskResult;

// One course, test or lesson set: its G_COURSE row, the classes it is assigned to and its
// drill options. The writer opens no transaction: the caller writes inside one, and when
// that rolls back every flag that the write cleared comes back, so a retry writes again.
class TCourse : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TCourse)

public:
    // What a student sees of one entry of a course or test; the record of entry n sits at
    // position n - 1 of the course's list.
    struct UserEntryInfo
    {
        int entryNum = 0;
        int entryType = 0; // TCourseTypeEnumNS::TCourseEntryType
        QString entryTitle;
        // The title was made automatically: the results screens show the topic instead.
        bool entryTitleIsAuto = true;
        int questions = 0;
        int syllabusNum = 0;
        QString syllabusName;
        QString topicName;
        QString levelName;
        QString entryTypeDesc;
        int testNum = 0;
        QString testName;
        int testNumEntries = 0;
        int marksPerQuestion = 0;
        int totalMarks = 0;
        int plays = 0;
        int plays2 = 0;
        int entryTimeLimitSeconds = 0;
    };

    // The result of one entry within an attempt; entry n sits at position n - 1.
    struct UserEntryResult
    {
        int entryNum = 0;
        int entryType = 0; // TCourseTypeEnumNS::TCourseEntryType
        int attempted = 0;
        int correct = 0;
        int complexCorrect = 0;
        int complexTotal = 0;
        bool entryCompleted = false;
        int correctMarks = 0;
        int complexMarks = 0;
        int marks = 0;
        int entryResult = 0;      // TCourseEnumsNS::TCourseEntryResult
        int gradingStatusMax = 0; // TCourseEnumsNS::TCourseGradingStatus
        QString statsDateText;
        int timeSpentSeconds = 0;
    };

    // One of the student's attempts at the course or test; attempt a sits at position a - 1.
    struct UserAttempt
    {
        int courseUserNum = 0;
        int attemptNum = 0;
        bool db133Attempt = false;
        int attemptResult = TCourseEnumsNS::carIncomplete; // TCourseEnumsNS::TCourseAttemptResult
        QDateTime statsDate;
        // 1.0 is the normal allowance; a student with more time or checks has more.
        float allowanceChecks = 1.0f;
        float allowancePlays = 1.0f;
        float allowanceTimeLimits = 1.0f;
        std::optional<int> maxAttemptsOverride;
        QList<UserEntryResult> entryResults;

        // Pending while a completed drill entry waits for a teacher, graded once one was
        // graded, otherwise marked automatically.
        TCourseEnumsNS::TCourseGradingStatus gradingStatus() const;
        // Not finished yet: incomplete, or waiting to be submitted.
        bool isOpen() const;
    };

    TCourse() = default;
    TCourse(const TCourse &other) = default;
    TCourse &operator=(const TCourse &other) = default;
    ~TCourse() override;

    bool modified() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    // Takes the number of drill options that writeDB would store without one, so that a
    // writer of several courses takes every number before its first write (see
    // TDrillOptions::takeNumber); the course is marked modified, since its row names them.
    bool takeDrillOptionsNumber(TTaskResult &result, TSqlQuery &query);
    QString keyString() const override;
    QString tableName() const override;
    FieldFilter extraInsertColumns() const override;
    void bindValues(TSqlQuery &query, bool keysOnly) const override;

    // The first problem of the course as a message for the editor; empty when valid.
    QString checkCourse(const QSqlDatabase &database) const;
    // Reads the course's drill options when it has an options number.
    bool readDrillOptions(TTaskResult &result, const QSqlDatabase &database);
    // A course or test whose drill options were never stored (no options number, none
    // read) takes the options given as loaded, with their change marks, so that the next
    // write stores them; true when it took them. Lesson sets have no drill options.
    bool adoptDrillOptions(const TDrillOptions &options);
    static int nextCourseNum(TTaskResult &result, const QSqlDatabase &database);
    // In characters, as the editors limit their fields.
    static int courseNameMaxLength(const QSqlDatabase &database);
    static int externalIdMaxLength(const QSqlDatabase &database);
    // The sort key a course of this name is given: the name, cut to the sort key's column,
    // which is narrower than the name's.
    static QString sortKeyFor(const QString &name, const QSqlDatabase &database);

    // Editing. None of these opens a transaction: the caller wraps them in one.
    // A copy of the course under a new number, renamed when a name or group is given: the
    // new number; -1 when the copy or a renaming fails; the key lookup's value when it
    // gave no number.
    static int copyCourse(TTaskResult &result, int sourceNum, const QSqlDatabase &database,
                          const std::optional<QString> &newName = std::nullopt,
                          const std::optional<QString> &newGroupName = std::nullopt);
    // Deletes the entries (numbers in ascending order) with what is stored for them; the
    // later entries move down to close each gap, so the highest goes first.
    static bool deleteCourseEntries(TTaskResult &result, int courseNum, const QList<int> &entryNums, TSqlQuery &query);
    // Exchanges the entry with the one before or after it.
    static bool moveCourseEntryUp(TTaskResult &result, int courseNum, int entryNum, const QSqlDatabase &database);
    static bool moveCourseEntryDown(TTaskResult &result, int courseNum, int entryNum, const QSqlDatabase &database);
    // Removes every student's attempts at the course or test, and the LMS results of the
    // resource links that open it.
    static bool clearCourseSingleResults(TTaskResult &result, int courseNum, const QSqlDatabase &database);
    // Entries that cannot run in the browser: library (question types not allowed), topic
    // (topic not allowed) or test (a test not made for every platform) findings.
    bool findNonBrowserEntries(TTaskResult &result, const QSqlDatabase &database, TIntTextList &found,
                               const QSet<int> &browserQuestionTypes, const QSet<int> &browserTopics) const;
    // Entries whose questions cannot be reviewed one by one, with their topic names.
    bool findNonReviewableEntries(TTaskResult &result, const QSqlDatabase &database, TIntTextList &found) const;

    bool isTranslatable() const;
    // A translatable course whose name the current language's content catalogue lacks.
    bool missingTranslation() const;
    bool isImportLocked() const { return IMPORTED && LOCK_WHEN_IMPORTED; }
    bool isReviewableTest() const;
    bool matchesFilter(const TCourseFilter &filter) const;
    // The name without the group name that it starts with, as lists under the group show it.
    QString nameText() const;
    // The name with the group name in front, unless it already starts with it.
    QString groupedName() const;
    // The ten switches of the administration page's check box group, by its numbering.
    bool optionFlag(int index) const;
    void setOptionFlag(int index, bool value);
    // The entries as read, else the highest stored entry number.
    int entryCount() const;
    // The questions of the drill entries that stay.
    int totalDrillQuestions() const;
    // A whole-course limit, or an entry that stays and has a time limit.
    bool needsTimer() const;
    // Another attempt may be started, or the last one continued.
    bool attemptAvailable() const;
    // The student has attempts and the last one is open.
    bool lastAttemptOpen() const;
    // Stores the entries' total time; a whole-course limit below it is raised to it, which
    // marks the course modified (true).
    bool setTotalEntryTime(int seconds);
    // The same with the sum of the time limits of the loaded entries.
    bool updateTotalEntryTime();
    // The whole-course limit and the entries' total time in words.
    QString timeLimitText() const;
    // What the test runner adds to its time-limit sentence when slots restrict the course.
    QString timeslotSuffix() const;

    QStringList countries;
    int initialEntryCount = 0;
    bool classesModified = false;
    bool timeslotsModified = false;
    int COURSE_NUM = 0;
    TTranslatedField<50> COURSE_NAME;
    TCourseTypeEnumNS::TCourseType COURSE_TYPE = TCourseTypeEnumNS::TCourseType::ctCourse;
    TTranslatedField<51> COURSE_DESC;
    QDateTime CREATED;
    int APP_NUM = 0;
    bool CAN_DELETE = true;
    bool RESUME = true;
    int RETAKE = 1;
    bool HIDDEN = false;
    bool RESULTS_SHOW_END = true;
    bool RESULTS_USER_VIEW = true;
    bool ENTRIES_USER_VIEW = true;
    bool ATTEMPT_USER_VIEW = true;
    TScoreDisplayNS::TScoreDisplay SCORE_DISPLAY = TScoreDisplayNS::scoreDisplayDefault;
    TTranslatedField<52> COPYRIGHT_MESSAGE;
    bool TEST_TELLANSWER = true;
    bool TEST_TEMPO_CHANGE = false;
    int LESSON_TOPIC_NUM = 0;
    QString SORT_KEY;
    bool IMPORTED = false;
    bool LOCK_WHEN_IMPORTED = false;
    bool TRANSLATE = false;
    int TIME_LIMIT = 0;
    int WARNING_TIME_SECS = 60;
    TCourseTypeEnumNS::TCourseTimerAlertType TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType::None;
    TDrillOptions drillOptions;
    bool drillOptionsLoaded = false;
    bool USE_OPTIONS_FOR_NON_FIXED = false;
    TTranslatedField<53> GROUP_NAME;
    TCourseTypeEnumNS::TCoursePlatform TARGET_PLATFORM = TCourseTypeEnumNS::TCoursePlatform::Desktop;
    bool IS_DEPRECATED = false;
    QString EXTERNAL_ID;
    bool ALLOW_QUESTION_REVIEW = false;
    bool TEST_SHOW_NAVIGATOR = false;
    bool TEST_SHOW_SCORE = false;
    bool SHOW_ENTRY_NUMBER = true;
    bool MUST_RESUME = true;
    bool ADMIN_HIDDEN = false;
    QUuid UUID;
    bool optionsBit0 = false;
    QSet<int> classNums;
    TCourseEntryList entries;
    bool entriesLoaded = false;
    int totalEntryTime = 0;
    QSet<int> interests;
    QList<UserEntryInfo> userEntryInfos;
    QList<UserAttempt> userAttempts;
    int storedRetake = 1;
    bool inCustomGroup = false;
    TCourseTimeslotList timeslots;

private:
    bool writeClasses(TTaskResult &result, TSqlQuery &query);
    bool writeTimeslots(TTaskResult &result, TSqlQuery &query);

    // Lets the undo actions of a write tell whether this course still exists.
    TUndoLifeToken mLife;
};

using TCoursePtr = QSharedPointer<TCourse>;

// The next key of G_COURSE_USER, for the row that ties a user to a course or test; -1 on
// failure.
int nextCourseUserNum(TTaskResult &result, const QSqlDatabase &database);
