#pragma once

#include "notation/model/notation_score.h"
#include "topics/drill/drill_assessor.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// Marks a stored beaming question: the beams the student drew against every accepted
// beaming, each kept as the question score with that beaming's groupings and its correct
// part. It can be made by its type name.
class TZBeaAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QList<QSharedPointer<TNotationScore>> beamingCorrect READ beamingCorrect WRITE setBeamingCorrect)
    Q_PROPERTY(int beamingDrum READ beamingDrum WRITE setBeamingDrum)

public:
    explicit TZBeaAssessor(QObject *parent = nullptr);
    ~TZBeaAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QList<QSharedPointer<TNotationScore>> beamingCorrect() const { return mBeamingCorrect; }
    void setBeamingCorrect(const QList<QSharedPointer<TNotationScore>> &value) { mBeamingCorrect = value; }
    // The percussion note the feedback rhythm is played on.
    int beamingDrum() const { return mBeamingDrum; }
    void setBeamingDrum(int value) { mBeamingDrum = value; }

private:
    QList<QSharedPointer<TNotationScore>> mBeamingCorrect;
    int mBeamingDrum = 0;
};
