#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/music/duration.h"
#include "content/music/pitch.h"
#include "content/progression/har_vl_item.h"
#include "content/progression/har_voice_note.h"
#include "content/progression/har_voicing_list.h"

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
    // Another voicing of the construction held, or another construction, is left to try.
    bool hasAlternatives() const { return !untriedVoicings.isEmpty() || !remainingConstructions.isEmpty(); }
    // Interval classes between voices (sorted: between the i-th and j-th lowest pitches,
    // where a true octave counts 12); -1 where a voice has no pitch.
    std::array<std::array<int, 4>, 4> intervalMatrix(bool sorted) const;
    QString label(const TChordLabelOptions &options, int tonality, bool withMarks) const;
    void setVoiceDegree(int voice, const TScaDeg &degree, bool fixed, const THar_VoiceRules &rules);
    // Voices the construction: 0 with the voices set and the voicings not yet tried kept for
    // going back, else the code of the step that fails or the highest reason its voicings met.
    int tryConstruction(THar_DBConstruction &construction, const THar_PreviousSlots &previous,
                        const THar_VoiceRules &rules, int tonality);
    // Takes, in their order, the first untried voicing that keeps the spacing and the rules,
    // preferring one whose free voices move in no consecutive fifths or octaves with a
    // prescribed note. The voicings refused and the one taken leave the list. 0, or the
    // highest reason met (never below 1) with the voices cleared.
    int tryUntriedVoicings(const THar_PreviousSlots &previous, const THar_VoiceRules &rules, int tonality);
    // A free voice moves in consecutive fifths or octaves with a prescribed note, which the
    // rules let pass.
    bool movesInParallelWithPrescribedNote(const THar_ChordSlot &before) const;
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
    THar_VoicingList untriedVoicings; // of the construction the voices hold, in the order drawn
    THar_DBConstruction *held = nullptr;  // the construction last tried

private:
    // Every voicing of the construction with the voices assigned, into untriedVoicings.
    void voicingsOf(const THar_DBConstruction &construction, const std::array<bool, 4> &assigned,
                    const std::array<bool, 4> &used, const THar_VoiceRules &rules);
};
