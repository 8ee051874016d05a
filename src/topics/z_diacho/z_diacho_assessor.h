#pragma once

#include "topics/drill/drill_assessor.h"

#include <QtCore/QString>

// Marks a stored diatonic chord question for courses and tests. The base keeps the
// question type (0 name the chord shown, 1 write the named chord), the asked chord's
// number in questionValue, the question score in notation and, for naming questions, the
// offered labels in choices with their chord numbers in values and the right one's index
// in choice. Its own properties keep the asked chord's label, whether a written chord's
// first note was given, and the key packed as TKey::toCode. It can be made by its type
// name.
class TZDiaChoAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString questionChord READ questionChord WRITE setQuestionChord)
    Q_PROPERTY(bool questionDisplayFirstNote READ questionDisplayFirstNote WRITE setQuestionDisplayFirstNote)
    Q_PROPERTY(int keyNum READ keyNum WRITE setKeyNum)

public:
    explicit TZDiaChoAssessor(QObject *parent = nullptr);
    ~TZDiaChoAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString questionChord() const { return mQuestionChord; }
    void setQuestionChord(const QString &value) { mQuestionChord = value; }
    bool questionDisplayFirstNote() const { return mQuestionDisplayFirstNote; }
    void setQuestionDisplayFirstNote(bool value) { mQuestionDisplayFirstNote = value; }
    int keyNum() const { return mKeyNum; }
    void setKeyNum(int value) { mKeyNum = value; }

private:
    QString mQuestionChord;
    bool mQuestionDisplayFirstNote = true;
    int mKeyNum = 0;
};
