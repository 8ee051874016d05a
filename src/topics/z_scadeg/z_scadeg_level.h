#pragma once

#include "content/topics/topic_level.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_keys/level_keys.h"

#include <QtCore/QList>

#include <array>

// A level of the scale-degree topic (table Z_SCADEG): the two question types (the degree
// of one note in a key, the degrees under every note of a melody), the melody's bars, the
// clefs, the degrees asked, the keys the questions are drawn from (L_KEY rows) and the
// naming systems of the degrees. The voice clef is not offered. The row's DEG_8 is always
// written as false and never read.
class TZScaDegLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 2;
    static constexpr int DegreeCount = 7;
    static constexpr int TerminologyCount = 3;
    enum Terminology { Technical = 0, Numeric = 1, Solfege = 2 };

    explicit TZScaDegLevel(QObject *parent = nullptr);
    ~TZScaDegLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Replaces the list with the selected degrees 1..7, ascending.
    void enabledDegrees(QList<int> &degrees) const;
    // A key of the list, of any tonality, drawn so that the key drawn last is less likely
    // to come again; no key (tonality 0) when the list is empty.
    TKey randomKey();

    // Indexed by the drill's question type: QUESTION_1 is type 0.
    std::array<bool, QuestionTypeCount> questionTypes{false, false};
    // Read and used as stored, even where the melody generator cannot make that many.
    int numberOfBars = 1;
    TLevelClefs clefs;
    // Degree 1 at index 0.
    std::array<bool, DegreeCount> degrees{};
    TLevelKeys keys;
    // Indexed by Terminology.
    std::array<bool, TerminologyCount> terminology{};

private:
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> mKeyGenerator;
};
