#pragma once

#include "content/solfege/solfege_options.h"
#include "topics/drill/drill_assessor.h"

#include <QtCore/QString>

#include <optional>

// Marks a stored chord question for courses and tests. The base keeps the question type
// (0 name the chord, 1 write it), the asked chord's number in questionValue, the question
// score in notation and, for naming questions, the offered chord names in choices with
// their chord numbers in values and the right one's index in choice. The correct notes are
// kept as a note string, and the solfege ladder's options when the question used it. It
// can be made by its type name.
class TZChoAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString correctMPNotes READ correctMPNotes WRITE setCorrectMPNotes)
    Q_PROPERTY(std::optional<TSolfegeOptions> solfege READ solfege WRITE setSolfege)

public:
    explicit TZChoAssessor(QObject *parent = nullptr);
    ~TZChoAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString correctMPNotes() const { return mCorrectMPNotes; }
    void setCorrectMPNotes(const QString &value) { mCorrectMPNotes = value; }
    std::optional<TSolfegeOptions> solfege() const { return mSolfege; }
    void setSolfege(const std::optional<TSolfegeOptions> &value);

private:
    QString mCorrectMPNotes;
    std::optional<TSolfegeOptions> mSolfege;
};
