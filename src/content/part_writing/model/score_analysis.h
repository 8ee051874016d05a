#pragma once

#include <memory>

class TNotationScore;

namespace TPartWriting {

class ScoreMap;

// Holds the score under analysis and its score map; owns the map, and the score when it
// made the score itself.
class ScoreAnalysis
{
public:
    // Without a score the holder makes an empty one and owns it.
    explicit ScoreAnalysis(TNotationScore *score = nullptr);
    ~ScoreAnalysis();
    ScoreAnalysis(const ScoreAnalysis &) = delete;
    ScoreAnalysis &operator=(const ScoreAnalysis &) = delete;

    // Replaces the score map by one built from the score as it is now.
    void buildMap();

    TNotationScore *score = nullptr;
    bool ownsScore = false;
    // Null until the first buildMap.
    std::unique_ptr<ScoreMap> scoreMap;
};

} // namespace TPartWriting
