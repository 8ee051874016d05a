#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/music/duration.h"
#include "content/music/pitch.h"
#include "content/progression/har_vl_item.h"
#include "content/progression/har_voice_note.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>

class TKey;
class THar_DBChord;
class THar_DBConstruction;
class THar_DBSequence;
class THar_ChordSlot;
struct THar_VoiceRules;

// The slots before a slot, nearest first; null where the piece has none.
using THar_PreviousSlots = std::array<THar_ChordSlot *, 5>;

// One chord of a progression: its place in the bar, its chord and group, its four voices
// and the voice-leading notes that sequences laid on it.
class THar_ChordSlot
{
public:
    static constexpr int VoiceCount = 4; // 0 bass, 1 tenor, 2 alto, 3 soprano

    THar_ChordSlot() = default;
    ~THar_ChordSlot();
    THar_ChordSlot(const THar_ChordSlot &) = delete;
    THar_ChordSlot &operator=(const THar_ChordSlot &) = delete;

    bool assignVoiceFromConstruction(int voice, const TScaDeg &degree, std::array<bool, 4> &assigned,
                                     std::array<bool, 4> &used, const THar_DBConstruction &construction, bool fixed,
                                     const THar_VoiceRules &rules);
    // 0 when the voices just placed move acceptably from the previous slots, else the
    // code of the first rule that fails.
    int checkVoiceLeadingRules(const THar_PreviousSlots &previous, const THar_VoiceRules &rules, int tonality) const;
    void clearVoices();
    bool constructionFitsVL(const THar_DBChord *chord, const THar_DBConstruction &construction) const;
    THar_VLItem *findVLItem(int id) const;
    bool hasVoiceConflict() const;
    // Interval classes between voices (sorted: between the i-th and j-th lowest pitches,
    // where a true octave counts 12); -1 where a voice has no pitch.
    std::array<std::array<int, 4>, 4> intervalMatrix(bool sorted) const;
    QString label(const TChordLabelOptions &options, int tonality, bool withMarks) const;
    void setVoiceDegree(int voice, const TScaDeg &degree, bool fixed, const THar_VoiceRules &rules);
    int tryConstruction(const THar_DBConstruction &construction, const THar_PreviousSlots &previous,
                        const THar_VoiceRules &rules, int tonality);
    // With the item sung by that voice, the slot's items would clash.
    bool voiceConflicts(THar_VLItem *item, int voice) const;
    QString voicingText(const TKey &key) const;
    // The voice holding the degree: the given one or -1; with -1 the first that holds it.
    int voiceWithDegree(const TScaDeg &degree, int voice = -1) const;

    const THar_DBChord *chord = nullptr;
    int group = 0;
    std::array<THar_VoiceNote, VoiceCount> voices;
    TDuration duration{1};
    int barIndex = 0;
    int tick = 0;
    int beatStrength = 0;
    const THar_DBSequence *sequence = nullptr;
    bool firstOfSequence = false;
    bool lastOfSequence = false;
    bool fixed = false;
    QList<THar_VLItem *> vlItems; // owned
    QList<THar_DBConstruction *> validConstructions;
    QList<THar_DBConstruction *> remainingConstructions;
};

// Places a voice's pitch on its degree within the range: at random, or (bound not -1)
// preferably not below the bound.
bool placeVoicePitch(THar_VoiceNote &note, const std::pair<TPitch, TPitch> &range, const TKey &key, int bound);
