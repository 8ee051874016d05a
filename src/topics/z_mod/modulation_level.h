#pragma once

#include "content/topics/topic_level.h"

#include <array>

// A level of key-change questions: which of the two question types may be asked (name
// the kind of modulation, name the key it reaches), which of the nine modulations of
// TModulation may be asked, and how many sharps or flats the starting key may have.
class TLevelModulation : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 2;
    static constexpr int ModulationTypeCount = 9;

    explicit TLevelModulation(QObject *parent = nullptr);
    ~TLevelModulation() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;

    // Indexed by the drill's question type: ASK_MODTYPE is type 0, ASK_FINALKEY type 1.
    std::array<bool, QuestionTypeCount> questionTypes{false, false};
    // Indexed by the modulation's index in TModulation::modulationNames().
    std::array<bool, ModulationTypeCount> modulationTypes{};
    int sharps = 0;
    int flats = 0;
};
