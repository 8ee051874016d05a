/*
 * Reads a finished progression out as voice parts, chord names and a flat slot list, and turns the
 * options of a voice row into a mode. outputVoices builds its parts from appendVoiceNotes and
 * voiceName, so a voice number means the same in all three: 0 is the bass and 3 the soprano.
 */
#include "content/progression/har_progression.h"
#include "core/random/random.h"
#include "sound/midi/midi_play_parts.h"

void THar_Progression::appendVoiceNotes(TMidiPlayList &notes, int voice) const
{
    notes.clear();
    if (!mParams.voiceLeading || voice < 0 || voice >= THar_ChordSlot::VoiceCount)
        return;
    for (int b = 1; b <= mBars.barCount(); ++b) {
        for (const auto &slot : mBars.bar(b)) {
            TMidiPlayNote note(slot->duration);
            const THar_VoiceNote &voiceNote = slot->voices[size_t(voice)];
            // A slot without a usable pitch still adds its note, only with no pitch set, so each
            // voice has one entry per slot and the parts stay aligned in time.
            if (!slot->duration.rest && voiceNote.pitch > 0 && voiceNote.isValid())
                note.setPitch(mKey.pitchOfDegree(voiceNote.pitch, voiceNote));
            notes.append(note);
        }
    }
}

QString THar_Progression::chordNamesText(const TChordLabelOptions &options, bool barLines) const
{
    QString text = barLines ? QStringLiteral("|    ") : QString();
    for (int b = 1; b <= mBars.barCount(); ++b) {
        for (const auto &slot : mBars.bar(b))
            text += QStringLiteral("  ")
                    + (slot->chord ? slot->chord->symbolTextFor(false, options, tonality()) : QStringLiteral("NO_CHORD"));
        if (barLines)
            text += QStringLiteral("    |    ");
    }
    return text;
}

// The pointers stay owned by the bars and are good only until the bars are rebuilt.
void THar_Progression::chordSlots(QList<THar_ChordSlot *> &out) const
{
    out.clear();
    for (int b = 1; b <= mBars.barCount(); ++b) {
        for (const auto &slot : mBars.bar(b))
            out.append(slot.get());
    }
}

bool THar_Progression::hasChord3Then13Or30(const QList<THar_ChordSlot *> &list)
{
    // A list of fewer than two chords has no pair to compare and gives false.
    for (qsizetype i = 0; i + 1 < list.size(); ++i) {
        const THar_DBChord *a = list.at(i)->chord;
        const THar_DBChord *b = list.at(i + 1)->chord;
        if (a && b && a->chordNum == 3 && (b->chordNum == 13 || b->chordNum == 30))
            return true;
    }
    return false;
}

void THar_Progression::outputVoices(TMidiPlayParts &out, int emphasis) const
{
    out.clear();
    out.key = TKey();
    out.tempo = 90;
    out.anacrusisTicks = 0;
    out.notationStartTicks = 0;
    out.headerFlag = false;
    out.timeSig = mParams.timeSignature;
    for (int v = 3; v >= 0; --v) {
        TMidiPlayPart part(1, 1, 1);
        appendVoiceNotes(part.notes(), v);
        part.setPartNumber(v + 1);
        part.setChannel(v + 1);
        part.setName(voiceName(v));
        // Emphasis raises the bass from 100 to at most 120: 16 gives 100 + 80 / 8 = 110, and from
        // 32 on the cap applies.
        if (v == 0)
            part.setVolume(emphasis * 5 >= 160 ? 120 : 100 + (emphasis * 5) / 8);
        out.append(part);
    }
}

QString THar_Progression::voiceName(int row)
{
    switch (row) {
    case 0: return tr("Bass");
    case 1: return tr("Tenor");
    case 2: return tr("Alto");
    case 3: return tr("Soprano");
    case 4: return tr("Chord Names");
    default: return QString();
    }
}

void clearVoiceRowFlags(bool &enter, bool &show, bool &hide)
{
    enter = show = hide = false;
}

int voiceRowFlagCount(bool enter, bool show, bool hide)
{
    return int(enter) + int(show) + int(hide);
}

// Enter wins over the other two flags, and with both show and hide set, chance picks between their
// modes.
int voiceRowMode(bool enter, bool show, bool hide)
{
    if (enter)
        return 0;
    if (!show)
        return 2;
    if (hide)
        return TRandom::randomBool() ? 1 : 2;
    return 1;
}
