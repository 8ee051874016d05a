/*
 * Maps a reason code to its printable name through a table indexed by the enum value.
 */
#include "content/progression/har_reason.h"

#include <array>

namespace THar_ReasonNS {

QString reasonName(int code)
{
    // The entries must stay in enum order, so that spacing, code 2, finds the third name. A
    // surplus name fails to compile, but a forgotten one leaves a null pointer at the end of the
    // table.
    static constexpr std::array<const char *, ReasonCount> names{
        "voicing_OK", "invalid_scadeg", "spacing", "consecutives", "basic_voiceleading", "voicecrossing",
        "overlapping", "parallelApproaches", "mel_leaps", "mel_SATleap3", "mel_SATleapdir2",
        "mel_2notesrepeated", "mel_stepwise", "mel_norepeat", "mel_interval", "mel_leadingNoteResolve",
        "mel_seventhResolveDown", "mel_seventhPrepared", "mel_seventhPrepared_exceptDom7", "false_relation",
        "mel_changeDirection", "mel_changeDirection_sopOnly", "mel_sopBassMotion", "mel_noRepeatChordVoicing",
        "baseDegreeMissing", "voiceLeadingMissing", "previousLeadingNote", "previousSeventh", "input_error",
        "no_valid_constructions", "baseDBChord_missing"};
    if (code < 0 || code >= ReasonCount)
        return QString();
    return QString::fromLatin1(names[size_t(code)]);
}

} // namespace THar_ReasonNS
