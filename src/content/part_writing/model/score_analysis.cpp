/*
 * Keeps a score together with the map built from it.
 */
#include "content/part_writing/model/score_analysis.h"

#include "content/part_writing/model/score_map.h"
#include "notation/model/notation_score.h"

namespace TPartWriting {

ScoreAnalysis::ScoreAnalysis(TNotationScore *score) : score(score)
{
    if (!this->score) {
        this->score = new TNotationScore;
        ownsScore = true;
    }
}

ScoreAnalysis::~ScoreAnalysis()
{
    // The map was built on the score, so it goes first.
    scoreMap.reset();
    if (ownsScore)
        delete score;
}

void ScoreAnalysis::buildMap()
{
    // The old map is destroyed here, so pointers to it must not be kept across a rebuild.
    scoreMap.reset();
    scoreMap = std::make_unique<ScoreMap>(score);
}

} // namespace TPartWriting
