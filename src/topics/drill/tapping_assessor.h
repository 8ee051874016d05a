#pragma once

#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/tapping_assessment.h"
#include "topics/drill/tapping_options.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QSharedPointer>

// What every tapping topic's assessor keeps of a question: the tapping options, the
// expected taps and the file played from the result. The values and their setters are
// here; each topic's assessor declares them as its own properties, in its own order and
// under its own names, since runners store them by the topic class's property list.
// assessAnswer marks the taps with the shared tapping assessment on a playable copy of
// the score.
class TTappingAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TTappingAssessor(QObject *parent = nullptr);
    ~TTappingAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    Tapping::Options options() const { return mOptions; }
    void setOptions(const Tapping::Options &value);
    // The expected taps.
    Tapping::TapList correctTimes() const { return mCorrectTimes; }
    void setCorrectTimes(const Tapping::TapList &value);
    // The question's file, played from the result.
    QSharedPointer<TSMF> questionSMF() const { return mSMF; }
    void setQuestionSMF(const QSharedPointer<TSMF> &value);

protected:
    Tapping::StoredQuestion storedQuestion() const;

private:
    Tapping::Options mOptions;
    Tapping::TapList mCorrectTimes;
    QSharedPointer<TSMF> mSMF;
};
