#pragma once

#include <QtCore/QString>

// Why a voicing was refused, from the voice-leading rules and the construction trial.
namespace THar_ReasonNS {

enum THar_Reason {
    voicing_OK = 0,
    invalid_scadeg,
    spacing,
    consecutives,
    basic_voiceleading,
    voicecrossing,
    overlapping,
    parallelApproaches,
    mel_leaps,
    mel_SATleap3,
    mel_SATleapdir2,
    mel_2notesrepeated,
    mel_stepwise,
    mel_norepeat,
    mel_interval,
    mel_leadingNoteResolve,
    mel_seventhResolveDown,
    mel_seventhPrepared,
    mel_seventhPrepared_exceptDom7,
    false_relation,
    mel_changeDirection,
    mel_changeDirection_sopOnly,
    mel_sopBassMotion,
    mel_noRepeatChordVoicing,
    baseDegreeMissing,
    voiceLeadingMissing,
    previousLeadingNote,
    previousSeventh,
    input_error,
    no_valid_constructions,
    baseDBChord_missing,
    ReasonCount
};

// The code's name as the diagnostics print it; empty for a number that is no code.
QString reasonName(int code);

} // namespace THar_ReasonNS
