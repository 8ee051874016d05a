#pragma once

#include "content/drill_options.h"
#include "content/music/result_counters.h"
#include "core/int_text_list.h"
#include "notation/transpose/transpose_selected_option.h"
#include "topics/level_controllers/level_controllers.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>

#include <functional>

class QWidget;
class TClass;
class TCourseEntryDrill;
class TDrillAssessor;
class TDrillLibraryEngine;
class TDrillTopicAccess;
class TLevel;
class TMidiPlayList;
class TSyllabus;
class TTaskResult;
class TTopic;
class TTopicLevel;
class TTopicManager;
class TUser;

namespace Tapping {
class Question;
}

// A drill of one topic: what every topic's drill class builds on. The topic's drill
// factory makes it with the topic it runs (null for a drill built for a single library
// question); the topic manager that asked the factory hands itself over, so that the drill
// can make its topic levels.
//
// The base keeps what the runners and the drill form share: who the drill runs for, its
// levels and the current one, the drill options, the state of the current question and
// the running score. Whenever the next question is to come from the content library, the
// library engine stands in for the topic's own generator and answer check.
//
// The records that pass between a drill, its form and the runner are nested here; each is
// defined in its own header. They are gadgets whose readable properties are their JSON
// members.
class TDrill : public QObject
{
    Q_OBJECT

public:
    class Choice;
    class ChoiceSetRow;
    class ChoiceSets;
    class Choices;
    class ContentInfo;
    class ControllerParams;
    class CounterpointFeedback;
    class Feedback;
    class FeedbackSection;
    class FeedbackSectionGroup;
    class Image;
    class IncorrectNotification;
    class NullFeedback;
    class PartWritingFeedback;
    class PianoParams;
    class PianoRollParams;
    class PlayNotationAChoCom;
    class PlayNotationParams;
    class PlayNotationRequest;
    class PlayNotationResponse;
    class ProfessorOptions;
    class Question;
    class RecordParams;
    class SingingParams;
    class SolfegeNote;
    class Spacing;
    class TextEntryParams;
    class UserAnswer;
    class Video;

    // How often something may be used for a question; a limit of -1 is no limit.
    struct UseLimit
    {
        int limit = -1;
        int used = 0;
    };

    // Makes the library engine of a drill; installed by the library drill at start. Without
    // one, library questions fall back to the topic's own generator.
    using LibraryEngineFactory = std::function<QSharedPointer<TDrillLibraryEngine>(TDrill *drill)>;

    TDrill(TTopic *topic, QObject *parent);
    ~TDrill() override;

    // The question types that an application offers, with their display names. With
    // notation-only set, only the types whose answer is entered in a score.
    static TIntTextList questionTypeNames(int appNum, bool notationOnly);

    static void setLibraryEngineFactory(LibraryEngineFactory factory);

    // What a topic's drill supplies.
    //
    // Generates the next question from the current level; an error text, empty on success.
    virtual QString generateQuestion();
    // Diagnostic text about the current question.
    virtual QString drillInfo();
    // Why the answer is not complete yet; empty when it is.
    virtual QString isAnswerComplete();
    // Empty when the answer is correct, else the feedback text.
    virtual QString isAnswerCorrect();
    virtual void showDrillInformation(QWidget *parent);
    // The topic's frame with the result of the current question; null when it has none.
    virtual QWidget *resultForm(QWidget *parent);
    // Fills the question record, and what the assessor keeps of it, for the current
    // question.
    virtual bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) = 0;
    virtual QSharedPointer<Tapping::Question> tapQuestion();
    // The answer record of the current question; null when the drill keeps none.
    virtual QSharedPointer<TDrill::UserAnswer> answerRecord();

    // Setting up, before the first question.
    void setSyllabus(const QSharedPointer<TSyllabus> &syllabus);
    void setUser(const QSharedPointer<TUser> &newUser);
    void setClassTopic(const QSharedPointer<TClass> &cls);
    void setLevels(const QList<QSharedPointer<TLevel>> &newLevels);
    // The levels of the topic in the syllabus from the class's start level on, without
    // test-only levels; returns the index of the user's last level in them (0 when absent).
    int loadSyllabusLevels(const QSharedPointer<TSyllabus> &syllabus);
    // Builds the topic levels of levels, all read in one batch.
    bool readTopicLevel(TTaskResult &result, const QSqlDatabase &db);
    bool loadLevel(TTaskResult &result, const QSqlDatabase &db, const QSharedPointer<TLevel> &level);
    // The drill asks the given level only; the caller keeps owning it.
    void setSingleLevel(TTopicLevel *level, const QList<int> &questionNums);
    // The drill asks the given library questions in order.
    void setQuestionList(const QList<int> &questionNums);
    void resetToCustomLevel();
    void setTranspositions(const QList<Transpose::SelectedOption> &list);
    bool saveLevel(TTaskResult &result, const QSqlDatabase &db);

    // Levels.
    TTopicLevel *currentLevel() const;
    void selectLevel(int levelDefNum);
    bool hasLevel(int levelDefNum) const;
    void nextLevel();
    void previousLevel();
    bool hasNextLevel() const;
    bool hasPreviousLevel() const;
    QString levelDescription(int i) const;
    bool getProfessorOptions(TDrill::ProfessorOptions &out) const;
    int classSyllabusNum() const;
    int userNum() const;
    bool topicLevelsFromRecords() const { return mTopicLevelsFromRecords; }
    const QList<TTopicLevel *> &topicLevels() const { return mTopicLevels; }
    int currentLevelIndex() const { return mCurrentLevelIndex; }

    // The question protocol, in calling order.
    bool useLibraryQuestion();
    bool newQuestion(TTaskResult &result);
    bool getQuestion(TDrill::Question &question, TDrillAssessor &assessor, TTaskResult &result, int drillQuestionNum,
                     int levelDefNum, bool giveFeedback, int taskEntryNum, const QUuid &taskAttemptId);
    // A further attempt at the current question starts.
    void startAttempt();
    QString checkAnswerComplete();
    void checkAnswer();
    bool canRetry() const;
    void countAttempt(const QSharedPointer<TCourseEntryDrill> &entry);
    QWidget *createResultForm(QWidget *parent);
    void copyScoreToResult(TDrill::ContentInfo &record) const;
    void copyFromReviewQuestion(TDrill::ContentInfo *record);
    QSharedPointer<Tapping::Question> currentTapQuestion();
    // The library engine's answer for a library question, else the drill's own.
    QSharedPointer<TDrill::UserAnswer> currentAnswerRecord();

    // Other operations.
    QString drillTitle() const;
    int instrumentClef() const;
    bool isMixerAvailable() const;
    QString resultsSummaryHtml() const;
    // False, with the advice in result, when the current level fails to make questions.
    bool checkLevelGenerates(TTaskResult &result, const QString &programName);
    void buildControllerParams(TDrill::ControllerParams &out, TMidiPlayList &notes, bool sharpsHint,
                               bool showFirstNote) const;
    void callShowDrillInformation(QWidget *parent);
    void setComplexResult(int expected, int incorrect, int correct);

    static QString tapHint();
    static QString tapHintKeyboard();
    static QString tapHintTwoHands();
    static constexpr int defaultPlayDelay() { return 2000; }
    static int remainingCount(const UseLimit &limit);
    static bool consumeUse(UseLimit &limit);

    // Flags and per-question tries.
    bool userMayChangeMetronome = false;
    bool useMetronome = false;
    bool useMetronomeDefault = false;
    bool isTest = false;
    int triesCounted = 0;
    bool autoFitForm = false;

    // A stored question of an earlier attempt that is shown again.
    QSharedPointer<TDrill::UserAnswer> reviewAnswer;
    QSharedPointer<TDrillAssessor> reviewAssessor;
    QSharedPointer<TDrill::Question> reviewQuestion;
    int reviewQuestionNum = 0; // the library question, 0 for a level question
    // The library engine, made on first need.
    QSharedPointer<TDrillLibraryEngine> genericInfo;

    // The manager that made the drill, which makes its topic levels; not owned.
    TTopicManager *topicManager = nullptr;
    QSharedPointer<TUser> user;
    int complexExpected = 0;
    int complexCorrect = 0;
    int complexIncorrect = 0;
    // Of the class's settings for the topic only the score thresholds and the tries
    // allowed are used.
    struct ClassTopicValues
    {
        int percUp = 80;
        int percDown = 30;
        int minAttempted = 15;
        int numRetries = 1;
    };
    ClassTopicValues classTopic;
    // The controllers allowed for the current question; the topic's generator fills it.
    TLevelControllers controllers;
    QSharedPointer<TClass> schoolClass;
    TResultCounters counters;
    // The level may not be changed.
    bool fixedLevel = false;
    QSqlDatabase database;
    int databaseVersion = 0;
    bool expandForm = false;
    bool expandResultForm = false;
    bool spaceIsAnswerKey = false;
    int instrument = 1;
    QList<QSharedPointer<TLevel>> levels;
    bool mixerShown = false;
    bool playAutomatically = false;
    QString title; // of the syllabus
    int syllabusNum = 0;
    TDrillOptions options;
    bool tempoAdjustable = true;
    // The topic record the drill runs; not owned.
    TTopic *topic = nullptr;
    bool libraryQuestion = false;
    QString questionCaption;
    QString answerText;
    QString correctAnswerText;
    QList<int> figuredChordQuestions;
    QList<int> figuredChordNotations;
    int figuredChordsSelection = 2;
    // The figured chords a level or course entry offers in major and in minor keys; empty
    // when it does not narrow them.
    QList<int> figuredMajorChords;
    QList<int> figuredMinorChords;
    QByteArray counterpointRules;
    QByteArray partWritingRules;
    int recordOptions = 0;
    // The transposition options of library questions, and those of them not yet dealt
    // to a question in a major key and in a minor key.
    QList<Transpose::SelectedOption> transpositions;
    QList<Transpose::SelectedOption> transpositionsPrepared;
    QList<Transpose::SelectedOption> transpositionsUsed;
    bool keepOriginal = true;
    bool keepOriginalNow = true;
    bool resultsNotKept = false;
    // The course or test runner that owns the drill; not owned.
    QObject *runner = nullptr;
    float allowanceChecks = 1.0f;
    // Settings of library questions: the figured-chord override word (nibbles from bit 4
    // up), the course entry's play-option bits (0x10: no starting material), the question
    // only presents, and the chord-symbol comparison assesses inversions (as set up for the
    // question, and the drill's own setting).
    int figuredOptions = 0;
    int entryPlayOptions = 0;
    bool presentation = false;
    bool assessInversions = false;
    bool assessInversionsSetting = false;
    int attempts = 0; // further attempts started at the current question
    bool correct = false;
    bool evaluateLater = false;
    bool noFeedbackOrScore = false;
    QString feedbackText;
    UseLimit plays;
    UseLimit plays2;
    UseLimit records;
    // Preview mode: set for every single-drill run; a practice run takes it from its start
    // request. Nothing of the answer is stored for good in it.
    bool previewMode = false;
    // Practice: a question only heard, whose sound cannot be heard on this computer, offers
    // the next question in place of an answer and is not counted.
    bool passUnheard = false;

    // Replaces the topic levels; the drill deletes those in owned when they are replaced.
    void replaceTopicLevels(const QList<TTopicLevel *> &list, const QList<TTopicLevel *> &owned, bool fromRecords,
                            int currentIndex);

private:
    QString generate();

    // Topic levels the drill made itself; a level given by setSingleLevel or the topic's
    // custom level belongs to someone else.
    QList<TTopicLevel *> mTopicLevels;
    QList<TTopicLevel *> mOwnedLevels;
    bool mTopicLevelsFromRecords = false;
    int mCurrentLevelIndex = -1;
};
