/*
 * Holds the default behaviour of an assessor and the setters of its stored state. A topic's
 * assessor has to supply the full marking; the other virtual methods here give neutral answers,
 * except the one for the correct answer, which reports an error until it is overridden. The
 * setters all pass through one template, which stores a value and emits the property's signal only
 * when the value differs.
 */
#include "topics/drill/drill_assessor.h"

#include "core/task_result.h"

#include <QtCore/QCoreApplication>

TDrillAssessor::TDrillAssessor(QObject *parent)
    : QObject(parent)
{
}

TDrillAssessor::~TDrillAssessor() = default;

bool TDrillAssessor::assessAnswerShort(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, int,
    TTaskResult &result)
{
    // The mode is dropped, so any value leads to the full marking.
    return assessAnswer(answer, feedback, result);
}

void TDrillAssessor::resetAttachedNotations()
{
    TDrill::Question::resetMouseMode(mNotation);
    // Both choice sets start as null and stay so for a question that has none, hence the checks.
    if (mChoices)
        mChoices->resetMouseModes();
    if (mChoices2)
        mChoices2->resetMouseModes();
}

QString TDrillAssessor::isAnswerComplete()
{
    return QString();
}

QString TDrillAssessor::isAnswerComplete(const TDrill::UserAnswer &)
{
    // The call is virtual, so a subclass whose check doesn't depend on the answer needs to
    // override only the overload without one.
    return isAnswerComplete();
}

bool TDrillAssessor::tapsDuringPlay()
{
    return false;
}

int TDrillAssessor::correctAnswer(TDrill::UserAnswer &, TTaskResult &result)
{
    result.setError(QCoreApplication::translate("TDrillAssessor", "Correct answer not implemented"),
        TErrorTypeNS::etGeneralError);
    // The outcome is not a success flag: filled is 0 and this error is 1, so callers must compare
    // it with the enum.
    return CorrectAnswerError;
}

// The member, the new value and the signal arrive together, so a new setter must name the signal
// that belongs to its member. The template is defined in this source file, which is enough because
// the setters that use it are here too.
template<class T>
void TDrillAssessor::assign(T &member, const T &value, void (TDrillAssessor::*changed)())
{
    // Setting a tempo of 90 over 90 ends here without a signal; 90 over 80 goes on.
    if (member == value)
        return;
    // Stored before the signal, so that a directly connected slot reading the property sees the
    // new value.
    member = value;
    emit(this->*changed)();
}

void TDrillAssessor::setTopicNum(int value) { assign(mTopicNum, value, &TDrillAssessor::topicNumChanged); }
void TDrillAssessor::setTopicCode(const QString &value) { assign(mTopicCode, value, &TDrillAssessor::topicCodeChanged); }
void TDrillAssessor::setLevelDefNum(int value) { assign(mLevelDefNum, value, &TDrillAssessor::levelDefNumChanged); }
void TDrillAssessor::setEvaluateAnswerLater(bool value)
{
    assign(mEvaluateAnswerLater, value, &TDrillAssessor::evaluateAnswerLaterChanged);
}
void TDrillAssessor::setNoFeedbackOrScore(bool value)
{
    assign(mNoFeedbackOrScore, value, &TDrillAssessor::noFeedbackOrScoreChanged);
}
void TDrillAssessor::setAllowedRetries(int value) { assign(mAllowedRetries, value, &TDrillAssessor::allowedRetriesChanged); }
void TDrillAssessor::setIsTest(bool value) { assign(mIsTest, value, &TDrillAssessor::isTestChanged); }
void TDrillAssessor::setTaskAttemptId(const QUuid &value) { assign(mTaskAttemptId, value, &TDrillAssessor::taskAttemptIdChanged); }
void TDrillAssessor::setTaskEntryNum(int value) { assign(mTaskEntryNum, value, &TDrillAssessor::taskEntryNumChanged); }
void TDrillAssessor::setGiveFeedback(bool value) { assign(mGiveFeedback, value, &TDrillAssessor::giveFeedbackChanged); }
void TDrillAssessor::setDrillQuestionNum(int value)
{
    assign(mDrillQuestionNum, value, &TDrillAssessor::drillQuestionNumChanged);
}
void TDrillAssessor::setAllowAttachments(bool value)
{
    assign(mAllowAttachments, value, &TDrillAssessor::allowAttachmentsChanged);
}
void TDrillAssessor::setPreview(bool value) { assign(mPreview, value, &TDrillAssessor::previewChanged); }
void TDrillAssessor::setQuestionType(int value) { assign(mQuestionType, value, &TDrillAssessor::questionTypeChanged); }
void TDrillAssessor::setQuestionValue(int value) { assign(mQuestionValue, value, &TDrillAssessor::questionValueChanged); }
// The pointer is shared, not the choices copied. Changing the choices in place and setting the
// same pointer again therefore emits nothing.
void TDrillAssessor::setChoices(const QSharedPointer<TDrill::Choices> &value)
{
    assign(mChoices, value, &TDrillAssessor::choicesChanged);
}
void TDrillAssessor::setChoices2(const QSharedPointer<TDrill::Choices> &value)
{
    assign(mChoices2, value, &TDrillAssessor::choices2Changed);
}
// Equal contents count as no change even in a separate list: 1, 2 over 1, 2 is silent, while 2, 1
// notifies because order matters.
void TDrillAssessor::setValues(const QList<int> &value) { assign(mValues, value, &TDrillAssessor::valuesChanged); }
void TDrillAssessor::setValues2(const QList<int> &value) { assign(mValues2, value, &TDrillAssessor::values2Changed); }
void TDrillAssessor::setChoice(int value) { assign(mChoice, value, &TDrillAssessor::choiceChanged); }
void TDrillAssessor::setChoice2(int value) { assign(mChoice2, value, &TDrillAssessor::choice2Changed); }
void TDrillAssessor::setNotation(const QSharedPointer<TNotationScore> &value)
{
    assign(mNotation, value, &TDrillAssessor::notationChanged);
}
void TDrillAssessor::setText(const QString &value) { assign(mText, value, &TDrillAssessor::textChanged); }
void TDrillAssessor::setTextMaxWords(int value) { assign(mTextMaxWords, value, &TDrillAssessor::textMaxWordsChanged); }
void TDrillAssessor::setTempo(int value) { assign(mTempo, value, &TDrillAssessor::tempoChanged); }
void TDrillAssessor::setTempoNote(int value) { assign(mTempoNote, value, &TDrillAssessor::tempoNoteChanged); }
void TDrillAssessor::setTimeSigCompound(bool value)
{
    assign(mTimeSigCompound, value, &TDrillAssessor::timeSigCompoundChanged);
}
void TDrillAssessor::setWordWrap(bool value) { assign(mWordWrap, value, &TDrillAssessor::wordWrapChanged); }
void TDrillAssessor::setInstrument(int value) { assign(mInstrument, value, &TDrillAssessor::instrumentChanged); }
void TDrillAssessor::setSendNotationXml(bool value)
{
    assign(mSendNotationXml, value, &TDrillAssessor::sendNotationXmlChanged);
}
