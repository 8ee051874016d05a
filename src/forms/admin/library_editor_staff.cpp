/*
 * Helpers for editors that show music on a staff: they set up an editable part, move notes between
 * it and their string form, compare two such strings and play a list.
 */
#include "forms/admin/library_editor_staff.h"

#include "notation/controls/note_palette.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"

// Both strings are parsed and the resulting lists compared, so two texts that are written
// differently but parse to equal lists count as the same notes.
bool TLibraryEditorStaff::sameNotes(const QString &stored, const QString &shown)
{
    TMidiPlayList storedList;
    storedList.setNoteString(stored, false);
    TMidiPlayList shownList;
    shownList.setNoteString(shown, false);
    return storedList.equals(shownList, false);
}

QString TLibraryEditorStaff::partNotes(const TNotation *notation, int part)
{
    const TNotationPart *staff = notation->Part(part);
    // A part that does not exist reads as an empty string; loadPart likewise does nothing for one.
    return staff ? staff->PlayStringGet(0) : QString();
}

void TLibraryEditorStaff::loadPart(TNotation *notation, int part, const QString &notes)
{
    if (TNotationPart *staff = notation->Part(part))
        staff->PlayStringLoad(notes, notation, 0, TNotationStemDirectionNS::StemEither, true);
}

void TLibraryEditorStaff::addEditablePart(TNotation *notation, int clef)
{
    TNotationPart *part = notation->PartAdd(-1);
    part->ClefSet(clef);
    part->timeSigDraw = false;
    part->editable = true;
    part->EditableSet(true);
    part->MeasureAdd(-1);
}

void TLibraryEditorStaff::finishSetUp(TNotation *notation, TfrmNotePalette *palette, int promptDuration)
{
    notation->BarAdd(-1);
    notation->NotePaletteSet(palette);
    notation->PromptDurationSet(promptDuration, 0, false);
    // Laid out last, once the bar, palette and prompt duration are in place.
    notation->Relayout();
}

void TLibraryEditorStaff::play(const TMidiPlayList &list)
{
    // Either the audio system or its player may be absent; the request is then dropped silently.
    TMidiPlay *player = TAudioSystem::instance() ? TAudioSystem::instance()->midiPlay() : nullptr;
    if (!player)
        return;
    // Stops whatever is playing first, so a repeated request starts over.
    player->playStop();
    player->playList(list);
}
