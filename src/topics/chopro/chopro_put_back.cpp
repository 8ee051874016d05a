// The student's answer with the voices the question did not show taken from the expected
// score, for marking and for playing the answer.

#include "topics/chopro/chopro_drill.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/smf.h"
#include "topics/chopro/chopro_level.h"

#include <array>

namespace {

constexpr int PlayDefaultTempo = 90;
constexpr std::array<int, 4> VoicesFromTheTop{vrSoprano, vrAlto, vrTenor, vrBass};

int rowAction(const QList<int> &actions, int row)
{
    return row < actions.size() ? actions.at(row) : vaHide;
}

// The staff of the student's score that holds a row the question showed or asked for: the
// question score drops a staff that no such row uses.
const TNotationPart *studentStaffOf(const TNotationScore &student, const QList<int> &actions, int row)
{
    const int staff = TChoProDrill::voiceStaffPosition(row).staff;
    if (student.PartCount() >= 2)
        return student.Part(staff);
    if (student.PartCount() == 1) {
        // Only one staff is left: it is the one of the row.
        bool otherStaffUsed = false;
        for (const int other : VoicesFromTheTop) {
            if (TChoProDrill::voiceStaffPosition(other).staff != staff && rowAction(actions, other) != vaHide)
                otherStaffUsed = true;
        }
        return otherStaffUsed ? nullptr : student.Part(0);
    }
    return nullptr;
}

// Empties a voice slot in every bar, so that nothing of the copied staff's voice stays.
void emptyVoiceSlot(TNotationPart *part, int voice)
{
    for (int m = 0; m < part->MeasureCount(); ++m) {
        TNotationMeasure *measure = part->MeasureAt(m);
        if (voice < measure->VoiceCount())
            measure->VoiceAt(voice)->Clear();
    }
}

void fixFirstAnswerEvent(TNotationPart *part, int voice)
{
    TNotationMeasure *measure = part->MeasureCount() > 0 ? part->MeasureAt(0) : nullptr;
    TNotationVoice *slot = measure && voice < measure->VoiceCount() ? measure->VoiceAt(voice) : nullptr;
    if (slot && slot->Count() > 0)
        slot->Event(0)->editable = false;
}

} // namespace

void TChoProDrill::putBackHiddenVoices(const TNotationScore &studentScore, const QList<int> &voiceActions,
                                       bool displayFirstNote, const TNotationScore &expectedScore,
                                       QSharedPointer<TNotationScore> &answerScore, QSharedPointer<TSMF> &answerSMF)
{
    answerScore = QSharedPointer<TNotationScore>(studentScore.Clone(true, false, true));

    TMidiPlayParts parts;
    parts.anacrusisTicks = 0;
    parts.key = TKey();
    parts.tempo = PlayDefaultTempo;
    parts.timeSig = TTimeSigNS::ts44;
    studentScore.SMFBuild(parts, -1, false);

    bool anyHidden = false;
    for (const int row : VoicesFromTheTop)
        anyHidden = anyHidden || rowAction(voiceActions, row) == vaHide;
    if (anyHidden && expectedScore.PartCount() >= 2) {
        while (answerScore->PartCount() > 0)
            answerScore->PartDelete(answerScore->PartCount() - 1);
        for (int staff = 0; staff < 2; ++staff)
            answerScore->PartAppend(expectedScore.Part(staff)->Clone(true, true, true));

        // The voices from the soprano down, parts 1 to 4.
        parts.clear();
        for (const int row : VoicesFromTheTop) {
            const StaffPosition place = voiceStaffPosition(row);
            const TNotationPart *source = rowAction(voiceActions, row) == vaHide
                ? expectedScore.Part(place.staff)
                : studentStaffOf(studentScore, voiceActions, row);
            TMidiPlayPart playPart;
            const int partNumber = 4 - row;
            if (source) {
                source->PlayPartFill(playPart, partNumber);
                source->PlayNotesGet(playPart.notes(), place.voice);
            } else {
                playPart.setPartNumber(partNumber);
            }
            parts.append(playPart);

            TNotationPart *target = answerScore->Part(place.staff);
            emptyVoiceSlot(target, place.voice);
            target->PlayNotesLoadMeter(playPart.notes(), parts.timeSig, place.voice, place.stemDir, false);
            target->StemDirSet(place.voice, place.stemDir);
            if (displayFirstNote)
                fixFirstAnswerEvent(target, place.voice);
        }
        parts.applyChannels();
        answerScore->Relayout();
    }

    answerSMF = QSharedPointer<TSMF>::create();
    answerSMF->setParts(parts);
}
