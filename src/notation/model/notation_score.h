#pragma once

// The score model: parts, bars, measures and every display and editing setting. Drill
// records hold scores through shared pointers. Hosts such as the notation widget derive
// from it, so it is polymorphic.
class TNotationScore
{
public:
    TNotationScore() = default;
    TNotationScore(const TNotationScore &) = delete;
    TNotationScore &operator=(const TNotationScore &) = delete;
    virtual ~TNotationScore() = default;
};
