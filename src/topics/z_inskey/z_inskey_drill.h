#pragma once

#include "content/music/note_name.h"
#include "content/reference/instrument.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <array>

// The drill of the instrument keys topic: the key of an instrument's common model (type 0)
// or another key it is also built in (type 1), chosen among up to seven keys. The drill
// form writes the student's choice into chosenIndex.
class TZInsKeyDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 7;
    // The keys offered, in their order: C, D, E flat, F, G, A and B flat.
    static const std::array<TNoteName, SlotCount> &answerKeys();

    struct Slot
    {
        TNoteName noteName = TNoteNameNS::nnNone;
        QString text;
    };

    TZInsKeyDrill(TTopic *topic, QObject *parent);
    ~TZInsKeyDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    void clearQuestion();
    // The texts of the filled slots, in slot order.
    QStringList slotTexts() const;

    // The instruments of the level for each question type, kept from the first question
    // of the type on.
    std::array<TInstrumentList, 2> cachedInstruments;
    QSharedPointer<TInstrument> instrument;
    QSharedPointer<TInstrumentKeyRange> shownKeyRange;
    QSharedPointer<TInstrumentKeyRange> answerKeyRange;
    QString questionText;
    // Rich text: the instrument's name and the key escaped.
    QString correctMessage;
    int questionType = 0;
    int correctIndex = -1;
    std::array<Slot, SlotCount> answerSlots;
    int chosenIndex = -1;
};
