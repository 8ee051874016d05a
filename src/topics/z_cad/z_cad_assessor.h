#pragma once

#include "content/music/grouping_pair.h"
#include "content/music/key.h"
#include "content/reference/cadence_filter.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// Marks a stored cadence question for courses and tests. The base keeps the question kind
// (0 one cadence, 1 at the end of a melody, 2 two cadences), the offered names in choices
// and choices2 with their cadence indexes in values and values2, the right positions in
// choice and choice2, and the question score in notation; its own properties keep the
// question's MIDI file, grouping, key, the cadence filter and the grouping numbers drawn,
// from which the student's cadence is loaded again for the feedback.
class TZCadAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)
    Q_PROPERTY(TGroupingPair questionGrouping READ questionGrouping WRITE setQuestionGrouping)
    Q_PROPERTY(TKey questionKey READ questionKey WRITE setQuestionKey)
    Q_PROPERTY(TCadenceFilter cadenceFilter READ cadenceFilter WRITE setCadenceFilter)
    Q_PROPERTY(QList<int> answerGroupingNums READ answerGroupingNums WRITE setAnswerGroupingNums)

public:
    explicit TZCadAssessor(QObject *parent = nullptr);
    ~TZCadAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QSharedPointer<TSMF> questionSMF() const { return mQuestionSMF; }
    void setQuestionSMF(const QSharedPointer<TSMF> &value) { mQuestionSMF = value; }
    TGroupingPair questionGrouping() const { return mQuestionGrouping; }
    void setQuestionGrouping(const TGroupingPair &value) { mQuestionGrouping = value; }
    TKey questionKey() const { return mQuestionKey; }
    void setQuestionKey(const TKey &value) { mQuestionKey = value; }
    TCadenceFilter cadenceFilter() const { return mCadenceFilter; }
    void setCadenceFilter(const TCadenceFilter &value) { mCadenceFilter = value; }
    QList<int> answerGroupingNums() const { return mAnswerGroupingNums; }
    void setAnswerGroupingNums(const QList<int> &value) { mAnswerGroupingNums = value; }

private:
    void buildFeedback(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback) const;

    QSharedPointer<TSMF> mQuestionSMF;
    TGroupingPair mQuestionGrouping;
    TKey mQuestionKey;
    TCadenceFilter mCadenceFilter;
    QList<int> mAnswerGroupingNums;
};
