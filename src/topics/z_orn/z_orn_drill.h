#pragma once

#include "content/reference/ornament.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

class TResultForm;

// The drill of the ornaments topic. Kind 0 shows an ornament sign with four played
// examples, one of them its own; kind 1 asks the sign's name among the seven ornament
// types. The drill form writes the student's choice into chosenIndex.
class TZOrnDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ExampleCount = 4;

    TZOrnDrill(TTopic *topic, QObject *parent);
    ~TZOrnDrill() override;

    // Runs the level's check first and returns its message when the level fails it.
    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    // Kind, no ornament, flags off, correct index 0, no instructions, four empty
    // examples, the type names of the current language and chosen index 0.
    void clearQuestion();
    // Puts the ornament at a random position and three others around it, from its own
    // group first; false when the ornament list has fewer than three others.
    bool chooseExamples();

    int questionKind = 0;
    QSharedPointer<TOrnament> ornament;
    QString instructions;
    bool accidentals = false;
    bool turns = false;
    int correctIndex = 0;
    QList<QSharedPointer<TOrnament>> examples;
    QStringList typeNames;
    int chosenIndex = 0;
};
