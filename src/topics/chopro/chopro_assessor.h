#pragma once

#include "topics/drill/drill_assessor.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class TSMF;

// Marks a stored chord progression question for courses and tests: the expected score is
// the base's notation; its own properties keep which answer rows were entered, shown or
// hidden, whether the first chord symbol and the first note of each voice were given, the
// question's MIDI file, the number of staves the student's score must have and whether
// inversions of chord symbols count. It can be made by its type name.
class TChoProAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(bool questionChordsEnter READ questionChordsEnter WRITE setQuestionChordsEnter)
    Q_PROPERTY(bool questionDisplayFirstChord READ questionDisplayFirstChord WRITE setQuestionDisplayFirstChord)
    Q_PROPERTY(bool questionDisplayFirstNote READ questionDisplayFirstNote WRITE setQuestionDisplayFirstNote)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)
    Q_PROPERTY(QList<int> questionVoiceActions READ questionVoiceActions WRITE setQuestionVoiceActions)
    Q_PROPERTY(int questionVoiceEnter READ questionVoiceEnter WRITE setQuestionVoiceEnter)
    Q_PROPERTY(int answerExpectedPartCount READ answerExpectedPartCount WRITE setAnswerExpectedPartCount)
    Q_PROPERTY(bool choproAssessInversions READ choproAssessInversions WRITE setChoproAssessInversions)

public:
    explicit TChoProAssessor(QObject *parent = nullptr);
    ~TChoProAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    bool questionChordsEnter() const { return mChordsEnter; }
    void setQuestionChordsEnter(bool value) { mChordsEnter = value; }
    bool questionDisplayFirstChord() const { return mDisplayFirstChord; }
    void setQuestionDisplayFirstChord(bool value) { mDisplayFirstChord = value; }
    bool questionDisplayFirstNote() const { return mDisplayFirstNote; }
    void setQuestionDisplayFirstNote(bool value) { mDisplayFirstNote = value; }
    QSharedPointer<TSMF> questionSMF() const { return mQuestionSMF; }
    void setQuestionSMF(const QSharedPointer<TSMF> &value) { mQuestionSMF = value; }
    QList<int> questionVoiceActions() const { return mVoiceActions; }
    void setQuestionVoiceActions(const QList<int> &value) { mVoiceActions = value; }
    int questionVoiceEnter() const { return mVoiceEnter; }
    void setQuestionVoiceEnter(int value) { mVoiceEnter = value; }
    int answerExpectedPartCount() const { return mExpectedPartCount; }
    void setAnswerExpectedPartCount(int value) { mExpectedPartCount = value; }
    bool choproAssessInversions() const { return mAssessInversions; }
    void setChoproAssessInversions(bool value) { mAssessInversions = value; }

private:
    bool mChordsEnter = false;
    bool mDisplayFirstChord = false;
    bool mDisplayFirstNote = false;
    QSharedPointer<TSMF> mQuestionSMF;
    QList<int> mVoiceActions;
    int mVoiceEnter = 0;
    int mExpectedPartCount = 0;
    bool mAssessInversions = true;
};
