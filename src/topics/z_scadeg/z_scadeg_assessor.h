#pragma once

#include "topics/drill/drill_assessor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Marks a stored scale-degree question for courses and tests. The base keeps the question
// type (0 the degree of one note, 1 the degrees under a melody's notes), the degrees (the
// offered ones in choice order, or the expected one of every note), for the note
// question the choices and the correct index, and the question's staff (for the melody,
// with a row of labels holding the correct degrees under the notes). The properties keep
// the note question's message and the melody's texts of the degrees 1 to 7. It can be
// made by its type name.
class TZScaDegAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString correctMessage READ correctMessage WRITE setCorrectMessage)
    Q_PROPERTY(QStringList degreeTexts READ degreeTexts WRITE setDegreeTexts)

public:
    explicit TZScaDegAssessor(QObject *parent = nullptr);
    ~TZScaDegAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    // "The key was ... The correct answer was ..." of a note question; empty for a melody.
    QString correctMessage() const { return mCorrectMessage; }
    void setCorrectMessage(const QString &value) { mCorrectMessage = value; }
    // For a melody: index 0 empty, then what is entered for degrees 1 to 7 (digits or
    // syllables); empty for a note question.
    QStringList degreeTexts() const { return mDegreeTexts; }
    void setDegreeTexts(const QStringList &value) { mDegreeTexts = value; }

private:
    bool assessNote(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result,
                    const TKey &key);
    bool assessMelody(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result,
                      const TKey &key);

    QString mCorrectMessage;
    QStringList mDegreeTexts;
};
