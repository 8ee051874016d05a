#pragma once

#include "notation/model/notation_score.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_choices.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

class TTaskResult;

// Marks one question of a drill later, without the drill that generated it: the drill
// fills it while it builds the question, and runners keep it with the question's result.
// Each topic has its own kind; the topic's factory makes one and the caller owns it.
//
// Its whole state is its properties, so that a stored question can be marked again when
// an attempt is resumed, reviewed or graded: the runner writes them as JSON (without
// "objectName") and reads them back into an assessor of the question's topic. The
// declaration order below is the meta-object's property order, which callers list by.
//
// A setter changes the value, and notifies, only when the new value differs: lists are
// compared element by element, shared pointers by the object they point to
// (a copy of the same score counts as a change).
class TDrillAssessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int topicNum READ topicNum WRITE setTopicNum NOTIFY topicNumChanged)
    Q_PROPERTY(QString topicCode READ topicCode WRITE setTopicCode NOTIFY topicCodeChanged)
    Q_PROPERTY(int levelDefNum READ levelDefNum WRITE setLevelDefNum NOTIFY levelDefNumChanged)
    Q_PROPERTY(bool evaluateAnswerLater READ evaluateAnswerLater WRITE setEvaluateAnswerLater NOTIFY evaluateAnswerLaterChanged)
    Q_PROPERTY(bool noFeedbackOrScore READ noFeedbackOrScore WRITE setNoFeedbackOrScore NOTIFY noFeedbackOrScoreChanged)
    Q_PROPERTY(int allowedRetries READ allowedRetries WRITE setAllowedRetries NOTIFY allowedRetriesChanged)
    Q_PROPERTY(bool isTest READ isTest WRITE setIsTest NOTIFY isTestChanged)
    Q_PROPERTY(QUuid taskAttemptId READ taskAttemptId WRITE setTaskAttemptId NOTIFY taskAttemptIdChanged)
    Q_PROPERTY(int taskEntryNum READ taskEntryNum WRITE setTaskEntryNum NOTIFY taskEntryNumChanged)
    Q_PROPERTY(bool giveFeedback READ giveFeedback WRITE setGiveFeedback NOTIFY giveFeedbackChanged)
    Q_PROPERTY(int drillQuestionNum READ drillQuestionNum WRITE setDrillQuestionNum NOTIFY drillQuestionNumChanged)
    Q_PROPERTY(bool allowAttachments READ allowAttachments WRITE setAllowAttachments NOTIFY allowAttachmentsChanged)
    Q_PROPERTY(bool preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(int questionType READ questionType WRITE setQuestionType NOTIFY questionTypeChanged)
    Q_PROPERTY(int questionValue READ questionValue WRITE setQuestionValue NOTIFY questionValueChanged)
    Q_PROPERTY(QSharedPointer<TDrill::Choices> choices READ choices WRITE setChoices NOTIFY choicesChanged)
    Q_PROPERTY(QSharedPointer<TDrill::Choices> choices2 READ choices2 WRITE setChoices2 NOTIFY choices2Changed)
    Q_PROPERTY(QList<int> values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QList<int> values2 READ values2 WRITE setValues2 NOTIFY values2Changed)
    Q_PROPERTY(int choice READ choice WRITE setChoice NOTIFY choiceChanged)
    Q_PROPERTY(int choice2 READ choice2 WRITE setChoice2 NOTIFY choice2Changed)
    Q_PROPERTY(QSharedPointer<TNotationScore> notation READ notation WRITE setNotation NOTIFY notationChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int textMaxWords READ textMaxWords WRITE setTextMaxWords NOTIFY textMaxWordsChanged)
    Q_PROPERTY(int tempo READ tempo WRITE setTempo NOTIFY tempoChanged)
    Q_PROPERTY(int tempoNote READ tempoNote WRITE setTempoNote NOTIFY tempoNoteChanged)
    Q_PROPERTY(bool timeSigCompound READ timeSigCompound WRITE setTimeSigCompound NOTIFY timeSigCompoundChanged)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap NOTIFY wordWrapChanged)
    Q_PROPERTY(int instrument READ instrument WRITE setInstrument NOTIFY instrumentChanged)
    Q_PROPERTY(bool sendNotationXml READ sendNotationXml WRITE setSendNotationXml NOTIFY sendNotationXmlChanged)

public:
    explicit TDrillAssessor(QObject *parent = nullptr);
    ~TDrillAssessor() override;

    // Marks the answer and fills the feedback.
    virtual bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) = 0;
    // A shorter marking for the engines that know one; the mode is theirs to define, and
    // an assessor without one marks in full.
    virtual bool assessAnswerShort(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, int mode,
        TTaskResult &result);
    // Gives the notation and every choice's notation back the mouse mode their scores
    // keep for themselves, after a form left them in one of its own.
    virtual void resetAttachedNotations();
    // Why the answer is not complete yet; empty when it is.
    virtual QString isAnswerComplete();
    // The same for the given answer; the base asks the overload without one.
    virtual QString isAnswerComplete(const TDrill::UserAnswer &answer);
    // Whether taps count while the question still plays.
    virtual bool tapsDuringPlay();
    // What correctAnswer did.
    enum CorrectAnswerOutcome {
        CorrectAnswerFilled = 0,
        CorrectAnswerError = 1, // the reason is in the result
        CorrectAnswerByInstructor = 2,
        CorrectAnswerNotSingle = 3 // there is no one correct answer to show
    };
    // Fills the correct answer; a CorrectAnswerOutcome.
    virtual int correctAnswer(TDrill::UserAnswer &answer, TTaskResult &result);

    int topicNum() const { return mTopicNum; }
    void setTopicNum(int value);
    QString topicCode() const { return mTopicCode; }
    void setTopicCode(const QString &value);
    int levelDefNum() const { return mLevelDefNum; }
    void setLevelDefNum(int value);
    bool evaluateAnswerLater() const { return mEvaluateAnswerLater; }
    void setEvaluateAnswerLater(bool value);
    bool noFeedbackOrScore() const { return mNoFeedbackOrScore; }
    void setNoFeedbackOrScore(bool value);
    int allowedRetries() const { return mAllowedRetries; }
    void setAllowedRetries(int value);
    bool isTest() const { return mIsTest; }
    void setIsTest(bool value);
    QUuid taskAttemptId() const { return mTaskAttemptId; }
    void setTaskAttemptId(const QUuid &value);
    int taskEntryNum() const { return mTaskEntryNum; }
    void setTaskEntryNum(int value);
    bool giveFeedback() const { return mGiveFeedback; }
    void setGiveFeedback(bool value);
    int drillQuestionNum() const { return mDrillQuestionNum; }
    void setDrillQuestionNum(int value);
    bool allowAttachments() const { return mAllowAttachments; }
    void setAllowAttachments(bool value);
    bool preview() const { return mPreview; }
    void setPreview(bool value);
    int questionType() const { return mQuestionType; }
    void setQuestionType(int value);
    int questionValue() const { return mQuestionValue; }
    void setQuestionValue(int value);
    QSharedPointer<TDrill::Choices> choices() const { return mChoices; }
    void setChoices(const QSharedPointer<TDrill::Choices> &value);
    QSharedPointer<TDrill::Choices> choices2() const { return mChoices2; }
    void setChoices2(const QSharedPointer<TDrill::Choices> &value);
    QList<int> values() const { return mValues; }
    void setValues(const QList<int> &value);
    QList<int> values2() const { return mValues2; }
    void setValues2(const QList<int> &value);
    int choice() const { return mChoice; }
    void setChoice(int value);
    int choice2() const { return mChoice2; }
    void setChoice2(int value);
    QSharedPointer<TNotationScore> notation() const { return mNotation; }
    void setNotation(const QSharedPointer<TNotationScore> &value);
    QString text() const { return mText; }
    void setText(const QString &value);
    int textMaxWords() const { return mTextMaxWords; }
    void setTextMaxWords(int value);
    int tempo() const { return mTempo; }
    void setTempo(int value);
    int tempoNote() const { return mTempoNote; }
    void setTempoNote(int value);
    bool timeSigCompound() const { return mTimeSigCompound; }
    void setTimeSigCompound(bool value);
    bool wordWrap() const { return mWordWrap; }
    void setWordWrap(bool value);
    int instrument() const { return mInstrument; }
    void setInstrument(int value);
    bool sendNotationXml() const { return mSendNotationXml; }
    void setSendNotationXml(bool value);

signals:
    void topicNumChanged();
    void topicCodeChanged();
    void levelDefNumChanged();
    void evaluateAnswerLaterChanged();
    void noFeedbackOrScoreChanged();
    void allowedRetriesChanged();
    void isTestChanged();
    void taskAttemptIdChanged();
    void taskEntryNumChanged();
    void giveFeedbackChanged();
    void drillQuestionNumChanged();
    void allowAttachmentsChanged();
    void previewChanged();
    void questionTypeChanged();
    void questionValueChanged();
    void choicesChanged();
    void choices2Changed();
    void valuesChanged();
    void values2Changed();
    void choiceChanged();
    void choice2Changed();
    void notationChanged();
    void textChanged();
    void textMaxWordsChanged();
    void tempoChanged();
    void tempoNoteChanged();
    void timeSigCompoundChanged();
    void wordWrapChanged();
    void instrumentChanged();
    void sendNotationXmlChanged();

private:
    template<class T>
    void assign(T &member, const T &value, void (TDrillAssessor::*changed)());

    int mTopicNum = 0; // -1 for a library question
    QString mTopicCode;
    int mLevelDefNum = 0;
    bool mEvaluateAnswerLater = false; // a teacher marks the answer
    bool mNoFeedbackOrScore = false;
    int mAllowedRetries = 0;
    bool mIsTest = false;
    QUuid mTaskAttemptId;
    int mTaskEntryNum = -1;
    bool mGiveFeedback = true;
    int mDrillQuestionNum = 0; // within the drill run
    bool mAllowAttachments = false;
    bool mPreview = false;
    int mQuestionType = -1; // a TDrill::Question::QuestionType
    int mQuestionValue = -1; // the topic's own
    QSharedPointer<TDrill::Choices> mChoices;
    QSharedPointer<TDrill::Choices> mChoices2;
    QList<int> mValues;
    QList<int> mValues2;
    int mChoice = -1; // the correct choice's index
    int mChoice2 = -1;
    QSharedPointer<TNotationScore> mNotation;
    QString mText;
    int mTextMaxWords = 0;
    int mTempo = 0;
    int mTempoNote = 0;
    bool mTimeSigCompound = false;
    bool mWordWrap = false;
    int mInstrument = 1; // General MIDI program
    bool mSendNotationXml = false;
};
