#pragma once

#include "notation/model/notation_enums.h"
#include "notation/options/notation_content_options.h"

// Takes the content options as the parts step of TNotationScore::ContentOptionsApply left
// them (legacy voice usages adjusted to the level's voice rule).
class IContentOptionsReceiver
{
public:
    virtual ~IContentOptionsReceiver() = default;
    virtual void ContentOptionsReceive(const TNotationContentOptions &options) = 0;
};

// What the caller of TNotationScore::ContentOptionsApply knows beyond the options: the
// drill level's voice rule and how the question uses the score. Filled for each call.
struct ContentApplyContext
{
    // Selection entries take effect only in parts that are editable.
    bool selectedPartsOnly = false;
    // With the keep editing state set, hidden bar lines are drawn in the disabled colour
    // instead of being made transparent.
    bool editorColours = false;
    // The voice rule of the drill level (a TNotationContentOptions::AllowedVoicesV1): read by
    // the legacy format and for stem directions. It is kept as the number a stored level
    // holds, which may be none of the rules, as a cast to the type would not allow.
    int allowedVoices = TNotationContentOptions::AllowVoice1Either;
    // Editable voices get the stem direction of the voice rule; when the selections are
    // blanks it is also the rest flag of the answer clearing.
    bool setStemDirections = false;
    // Receives the adjusted options of the parts step; may be null.
    IContentOptionsReceiver *optionsReceiver = nullptr;
    // Widens the voice rule to both voices.
    bool bothVoices = false;
    // Figured chords whose key action is Edit get their entry flags.
    bool figuredEditable = false;
    // A figured chord is created when the start-key action is Edit.
    bool figuredCreate = false;
};

// Which voices a drill level's voice rule lets the student edit, and their stem directions
// (TNotationStemDirection).
struct TAllowedVoicesRule
{
    bool voice1 = false;
    bool voice2 = false;
    int stem1 = TNotationStemDirectionNS::StemEither;
    int stem2 = TNotationStemDirectionNS::StemEither;

    friend bool operator==(const TAllowedVoicesRule &, const TAllowedVoicesRule &) = default;
};

// The rule of allowed; bothVoices allows both voices in every rule but StemsAsLoaded and
// leaves the stem directions alone.
inline TAllowedVoicesRule allowedVoicesRule(int allowed, bool bothVoices)
{
    using namespace TNotationStemDirectionNS;
    TAllowedVoicesRule rule;
    switch (allowed) {
    case TNotationContentOptions::AllowVoice1Either:
    case TNotationContentOptions::AllowVoice1ShouldBeEither:
        rule.voice1 = true;
        break;
    case TNotationContentOptions::AllowVoice2Down:
        rule.voice2 = true;
        rule.stem2 = StemDown;
        break;
    case TNotationContentOptions::AllowVoice1And2:
        rule = {true, true, StemUp, StemDown};
        break;
    case TNotationContentOptions::AllowVoice1Up:
        rule.voice1 = true;
        rule.stem1 = StemUp;
        break;
    case TNotationContentOptions::StemsAsLoaded:
        return rule;
    }
    // A value outside the enumeration allows nothing, but still widens with bothVoices.
    if (bothVoices) {
        rule.voice1 = true;
        rule.voice2 = true;
    }
    return rule;
}
