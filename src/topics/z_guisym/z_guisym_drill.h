#pragma once

#include "content/reference/guitar_symbol.h"
#include "topics/drill/drill.h"

// The drill of the guitar chord symbol topic: a chord's fret diagram and up to four chord
// symbols of the level to choose from. The drill form writes the student's choice into
// userIndex.
class TZGuiSymDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 4;

    TZGuiSymDrill(TTopic *topic, QObject *parent);
    ~TZGuiSymDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // Empty when the chosen symbol is the correct one, else "Incorrect.".
    QString isAnswerCorrect() override;
    // The display text of the correct symbol.
    QString drillInfo() override;
    // The shared result page with the tabs of the correct and the chosen symbol.
    QWidget *resultForm(QWidget *parent) override;

    // The correct symbol; null before a question.
    const TGuitarSymbol *correctSymbol() const;
    // The chosen symbol; null when none was chosen.
    const TGuitarSymbol *chosenSymbol() const;

    // The symbols offered, sorted by display text; shared with the global guitar symbol
    // list, which owns them.
    TGuitarSymbolList symbols;
    int correctIndex = -1;
    int userIndex = -1;
};
