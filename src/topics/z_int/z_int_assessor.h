#pragma once

#include "content/music/clef_type.h"
#include "content/music/direction.h"
#include "content/music/interval_name.h"
#include "content/music/key.h"
#include "topics/drill/drill_assessor.h"

#include <QtCore/QString>

class TMidiPlayList;

// Marks a stored interval question for courses and tests. The base keeps the question
// type (0 identify, 1 notate, 2 inverse) and, for identify and inverse questions, the
// offered interval names in choices with their intervals in values and the right one's
// index in choice; the properties below keep the rest, the notes as note strings. The
// answer is judged by the stored correct interval, as the drill judged it when it asked.
// It can be made by its type name.
class TZIntAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(TClefTypeNS::TClefType questionClef READ questionClef WRITE setQuestionClef)
    Q_PROPERTY(TDirectionNS::TDirection questionDirection READ questionDirection WRITE setQuestionDirection)
    Q_PROPERTY(TIntervalNameNS::TIntervalName questionInterval READ questionInterval WRITE setQuestionInterval)
    Q_PROPERTY(TKey questionKey READ questionKey WRITE setQuestionKey)
    Q_PROPERTY(QString questionMP READ questionMP WRITE setQuestionMP)
    Q_PROPERTY(QString questionMPFeedback READ questionMPFeedback WRITE setQuestionMPFeedback)
    Q_PROPERTY(bool questionShowKeySig READ questionShowKeySig WRITE setQuestionShowKeySig)
    Q_PROPERTY(TIntervalNameNS::TIntervalName correctInterval READ correctInterval WRITE setCorrectInterval)
    Q_PROPERTY(QString correctMP READ correctMP WRITE setCorrectMP)

public:
    explicit TZIntAssessor(QObject *parent = nullptr);
    ~TZIntAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    TClefTypeNS::TClefType questionClef() const { return mQuestionClef; }
    void setQuestionClef(TClefTypeNS::TClefType value) { mQuestionClef = value; }
    // Up or down as presented: identify and inverse questions are always up.
    TDirectionNS::TDirection questionDirection() const { return mQuestionDirection; }
    void setQuestionDirection(TDirectionNS::TDirection value) { mQuestionDirection = value; }
    // The interval asked, the tritones kept as such; intNone when none.
    TIntervalNameNS::TIntervalName questionInterval() const { return mQuestionInterval; }
    void setQuestionInterval(TIntervalNameNS::TIntervalName value) { mQuestionInterval = value; }
    // The key of a tonic start; tonality tonNone for a random start.
    TKey questionKey() const { return mQuestionKey; }
    void setQuestionKey(const TKey &value) { mQuestionKey = value; }
    QString questionMP() const { return mQuestionMP; }
    void setQuestionMP(const QString &value) { mQuestionMP = value; }
    // The notes the result shows for the question.
    QString questionMPFeedback() const { return mQuestionMPFeedback; }
    void setQuestionMPFeedback(const QString &value) { mQuestionMPFeedback = value; }
    bool questionShowKeySig() const { return mQuestionShowKeySig; }
    void setQuestionShowKeySig(bool value) { mQuestionShowKeySig = value; }
    // The right answer: the inverse for inverse questions; intNone when none.
    TIntervalNameNS::TIntervalName correctInterval() const { return mCorrectInterval; }
    void setCorrectInterval(TIntervalNameNS::TIntervalName value) { mCorrectInterval = value; }
    QString correctMP() const { return mCorrectMP; }
    void setCorrectMP(const QString &value) { mCorrectMP = value; }

private:
    // The stored data hold what the question type needs, each value in its range.
    bool storedDataValid() const;
    // A one-staff score to look at and play from: the question's clef, its key signature
    // when shown, the notes, and the second notes as a measure of their own when given.
    QSharedPointer<TNotationScore> feedbackScore(const TMidiPlayList &notes, const TMidiPlayList *secondNotes) const;

    TClefTypeNS::TClefType mQuestionClef = TClefTypeNS::ctTreble;
    TDirectionNS::TDirection mQuestionDirection = TDirectionNS::dirUp;
    TIntervalNameNS::TIntervalName mQuestionInterval = TIntervalNameNS::intNone;
    TKey mQuestionKey;
    QString mQuestionMP;
    QString mQuestionMPFeedback;
    bool mQuestionShowKeySig = false;
    TIntervalNameNS::TIntervalName mCorrectInterval = TIntervalNameNS::intNone;
    QString mCorrectMP;
};
