#pragma once

#include "application/course_runner/course_runner_question.h"
#include "content/course/course_enums.h"
#include "content/course/records/course_entry.h"
#include "content/music/result_counters.h"
#include "content/topics/lesson.h"
#include "content/topics/syllabus.h"
#include "content/topics/topic.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;
class TAppSession;
class TCourseTestRunner;
class TPitchRange;
class TScaledValue;
class TSyllabusList;
class TTaskResult;
class TTopicLevel;
class TTopicLevelBatch;
class TTopicManager;

// The run-time state of one entry of a course or test while an attempt runs: what the entry
// resolved to (the level of a level drill, the lesson, the test's runner), one result
// record per drill question, the counters, the attempt number, the last action and the time
// used. It also holds the rules of one entry: the question draw, the result, the pass band,
// the feedback after the entry, the time limit and the texts that name it.
class TCourseRunnerEntry
{
    Q_DECLARE_TR_FUNCTIONS(TCourseRunnerEntry)

public:
    explicit TCourseRunnerEntry(const TCourseEntryPtr &entry);
    ~TCourseRunnerEntry();
    TCourseRunnerEntry(const TCourseRunnerEntry &) = delete;
    TCourseRunnerEntry &operator=(const TCourseRunnerEntry &) = delete;

    // --- Set-up and resets ------------------------------------------------------------
    void clear();
    void resetQuestions();
    void resetEntry();
    void resetQuestionCount();
    void setResetOnStart(bool value);
    bool createDrill(TTaskResult &result, TTopicLevelBatch &batch, const QSharedPointer<TSyllabusList> &syllabusList,
                     const QSharedPointer<TTopicManager> &topicManager, bool *needsMicrophone);
    bool checkLevelContent(TTaskResult &result, TTopicLevelBatch &batch, const TPitchRange &vocalRange);
    bool findLesson(TTaskResult &result);
    void recountFromQuestions();

    // --- The question draw ------------------------------------------------------------
    bool chooseQuestions(TTaskResult &result, QStringList *activeThreads, bool allowEmpty);
    bool validateQuestions(TTaskResult &result, TAppSession *appSession, int entryNum);
    void checkNeedsGrading();
    QList<int> entryQuestionNums() const;
    QSet<int> entryQuestionNumSet() const;

    // --- Results and feedback ---------------------------------------------------------
    TCourseEnumsNS::TCourseEntryResult entryResult(bool requireAllCompleted, bool byLastAction) const;
    // The band a score falls in: back to the lessons, stay, or on to the next entry.
    enum PassBand { BandBackward = 0, BandStationary = 1, BandForward = 2 };
    // The PassBand of percent; a negative percent takes it from the counters.
    int entryPassResult(float percent) const;
    TCourseEnumsNS::TCourseDrillAction entryFeedback(int reviewEntryNum, QWidget *parent);
    TCourseEnumsNS::TCourseDrillAction passFeedback(int reviewEntryNum, QWidget *parent);
    TCourseEnumsNS::TCourseDrillAction repeatFeedback(int reviewEntryNum, QWidget *parent);
    static QString scoreText(const TResultCounters &counters, int passPercent);

    // --- Time -------------------------------------------------------------------------
    void setStartTime(const QDateTime &now);
    void updateTime(const QDateTime &now);
    int usedSecs() const;
    int remainingSecs(const TScaledValue &allowance) const;
    bool entryTimedOut() const;

    // --- Texts ------------------------------------------------------------------------
    bool isLessonReady() const;
    QString entryKindText(int terminology) const;
    QString entryKindTextDefault() const;
    QString entryTitle() const;
    QString navigatorText(int terminology) const;
    QString entryPageUrl() const;

    bool resetOnStart = true;
    bool needsGrading = false;
    TCourseEntryPtr courseEntry;
    // The TCourseEnumsNS::TCourseDrillAction that ended or is ending the entry.
    int lastDrillAction = 0;
    int entryAttemptNum = 0;
    QDateTime startTime;
    QDateTime resultTime;
    TResultCounters counters;
    int elapsedMs = 0;
    int usedMs = 0;
    TLessonPtr lesson;
    // Test entries: the runner of the entry's test; owned, deleted later.
    TCourseTestRunner *testRunner = nullptr;
    TSyllabusPtr syllabus;
    TTopicPtr topic;
    // Level drills: the level object made for the drill; owned.
    TTopicLevel *level = nullptr;
    QList<TCourseRunnerQuestionPtr> questions;
};

using TCourseRunnerEntryPtr = QSharedPointer<TCourseRunnerEntry>;
