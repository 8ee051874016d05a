/*
 * Builds the constant tables for voice layouts and degree numbers at start-up, and registers the
 * enumeration texts through the constructor of a global object. Globals in one source are
 * initialised from top to bottom, so the texts are registered before the tables are built.
 */
#include "core/text/option_line_constants.h"

#include "content/part_writing/model/start_tables.h"

#include "content/music/sca_deg.h"

namespace TPartWriting {

EnumStringsRegistrar::EnumStringsRegistrar()
{
    registerEnumStrings();
    registerForwardReverseStrings();
}

const EnumStringsRegistrar enumStringsRegistrar;

// Each pair reads as part, then voice: the tenor is the first voice of the second part in Satb,
// but has the third part to itself in Instruments.
const Map<SE, VoiceStack> voiceStacks{
    {SE(SE::Satb),
     VoiceStack{{SE(SE::Soprano), {0, 0}}, {SE(SE::Alto), {0, 1}}, {SE(SE::Tenor), {1, 0}}, {SE(SE::Bass), {1, 1}}}},
    {SE(SE::Instruments),
     VoiceStack{{SE(SE::Soprano), {0, 0}}, {SE(SE::Alto), {1, 0}}, {SE(SE::Tenor), {2, 0}}, {SE(SE::Bass), {3, 0}}}},
    {SE(SE::CpAbove), VoiceStack{{SE(SE::Counterpoint), {0, 0}}, {SE(SE::CantusFirmus), {1, 0}}}},
    {SE(SE::CpBelow), VoiceStack{{SE(SE::CantusFirmus), {0, 0}}, {SE(SE::Counterpoint), {1, 0}}}},
};

namespace {

BiMap<S, int> buildScaleDegreeNumbers()
{
    // Counting starts from the number TScaDeg gives degree 1, so a tonic of 1 puts the dominant at
    // 5.
    const int tonic = TScaDeg(1, 0).scaleDegree;
    return BiMap<S, int>(Map<S, int>{
        {S(S::Invalid), -2},
        {S(S::Tonic), tonic},
        {S(S::Supertonic), tonic + 1},
        {S(S::Mediant), tonic + 2},
        {S(S::SubDominant), tonic + 3},
        {S(S::Dominant), tonic + 4},
        {S(S::SubMediant), tonic + 5},
        {S(S::LeadingTone), tonic + 6},
    });
}

} // namespace

const BiMap<S, int> scaleDegreeNumbers = buildScaleDegreeNumbers();

} // namespace TPartWriting
