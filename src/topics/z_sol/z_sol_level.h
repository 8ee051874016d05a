#pragma once

#include "content/topics/topic_level.h"

#include <array>

// A level of the solfege hand-sign topic (level table Z_SOL): its one question type (which
// scale degree a hand sign stands for) and the degrees 1 to 7 whose hand signs are asked.
// The row's DEG_8 is always written as 0 and never read. There are no child tables.
class TZSolLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int DegreeCount = 7;

    explicit TZSolLevel(QObject *parent = nullptr);
    ~TZSolLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;

    // One of the selected degrees, drawn uniformly; -1 when none is selected.
    int chooseDegree() const;
    int degreeCount() const;

    bool question = true;
    // Indexed by degree - 1.
    std::array<bool, DegreeCount> degrees{true, true, true, true, true, true, true};
};
