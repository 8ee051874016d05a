#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/music/key.h"
#include "content/progression/har_progression.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/midi_play_parts.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <array>

class TChoProLevel;
class TLevelHarmonyTonality;
class TNotationScore;
class TSMF;

// How a question presents an answer row: the student writes it, sees it, or does not see it.
enum TChoProVoiceAction { vaEnter = 0, vaShow = 1, vaHide = 2 };

// The drill of the chord progression topics. The harmony generator writes a progression in
// four voices from the level's harmony block; each answer row is entered, shown or hidden as
// the level says; the drill builds the student's question score and the expected score with
// the chord symbols, the instruction, the question's MIDI file and the mixer settings. The
// form writes the student's score into answerScore; isAnswerCorrect marks it.
class TChoProDrill : public TDrill
{
    Q_OBJECT

public:
    TChoProDrill(TTopic *topic, QObject *parent);
    ~TChoProDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;

    // Fills the student's score and the expected score of the generated progression.
    void buildNotations(TNotationScore &questionScore, TNotationScore &expectedScore) const;
    // The chords the chord palette offers.
    QList<int> paletteChords() const;
    // "Tonality: Major" or "Tonality: Minor" over a key signature; without one the text
    // names the key ("Tonality: G Major"), which the notes alone do not tell.
    QString tonalityText() const;
    // The topic number the drill runs, else its level's.
    int topicNumber() const;

    // The staff, the voice slot and the stem direction of a voice row (0 Bass .. 3 Soprano).
    struct StaffPosition
    {
        int staff = 0;
        int voice = 0;
        int stemDir = 0;
    };
    static StaffPosition voiceStaffPosition(int row);
    // The list of entered voice names, built from the front: "Tenor and Bass".
    static QString joinVoiceNames(const QStringList &names);
    // The student's score with the hidden voices taken from the expected score: answerScore
    // becomes a copy of the student's score, rebuilt on the expected score's two staves when
    // some voice row is hidden, and answerSMF its MIDI file with the voices from the soprano
    // down. The student's score is not changed.
    static void putBackHiddenVoices(const TNotationScore &studentScore, const QList<int> &voiceActions,
                                    bool displayFirstNote, const TNotationScore &expectedScore,
                                    QSharedPointer<TNotationScore> &answerScore, QSharedPointer<TSMF> &answerSMF);

    // The state of the current question; generateQuestion resets it.
    bool advanced = false;
    bool aural = false;
    bool dictation = false;
    MidiMixer::Params mixerParams;
    int chordCount = 0;
    bool chordsEnter = false;
    bool displayFirstChord = false;
    bool displayFirstNote = false;
    QString instructions;
    TKey key;
    bool showKeySignature = false;
    TMidiPlayParts playParts;
    bool answerPlayback = false;
    QSharedPointer<TSMF> questionSMF;
    std::array<int, 5> voiceActions{vaHide, vaHide, vaHide, vaHide, vaHide};
    int voicesEnter = 0;
    TChordLabelOptions labelOptions;
    THar_Progression generator;
    const TLevelHarmonyTonality *tonalityBlock = nullptr;
    QSharedPointer<TNotationScore> expectedScore;
    QSharedPointer<TNotationScore> answerScore;
    QSharedPointer<TNotationScore> feedbackScore;
    QSharedPointer<TNotationScore> putBackScore;
    QSharedPointer<TSMF> answerSMF;

private:
    void resetQuestionState();
    void loadVoice(TNotationScore &score, int row, const TMidiPlayList &notes, bool editable) const;

    TChoProLevel *mLevel = nullptr;
};
