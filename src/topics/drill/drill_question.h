#pragma once

#include "content/harmony/prepare_figured_params.h"
#include "content/music/metronome_options.h"
#include "core/int_text_list.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_creative_options.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_play_notation.h"
#include "topics/drill/drill_professor_options.h"
#include "topics/drill/drill_record_params.h"
#include "topics/drill/drill_singing_params.h"
#include "topics/drill/drill_spacing.h"
#include "topics/drill/drill_text_entry_params.h"
#include "topics/drill/drill_video.h"
#include "topics/drill/tapping_options.h"
#include "widget/video/web_video_extract.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One drill question, from the drill that makes it to the form that shows it and into
// the stored results. Copies share what the shared pointers point to.
class TDrill::Question
{
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(TDrill::Question::QuestionType questionType MEMBER questionType)
    Q_PROPERTY(QSharedPointer<TDrill::Choices> choices MEMBER choices)
    Q_PROPERTY(QSharedPointer<TDrill::Choices> choices2 MEMBER choices2)
    Q_PROPERTY(QSharedPointer<TDrill::ChoiceSets> choiceSets MEMBER choiceSets)
    Q_PROPERTY(QString instructions MEMBER instructions)
    Q_PROPERTY(QString instructions2 MEMBER instructions2)
    Q_PROPERTY(QString instructionsPopup MEMBER instructionsPopup)
    Q_PROPERTY(std::optional<TDrill::Image> image MEMBER image)
    Q_PROPERTY(std::optional<TDrill::Image> image2 MEMBER image2)
    Q_PROPERTY(QSharedPointer<TNotationScore> notation MEMBER notation)
    Q_PROPERTY(QSharedPointer<TNotationScore> notationShow MEMBER notationShow)
    Q_PROPERTY(QSharedPointer<TNotationScore> notationShow2 MEMBER notationShow2)
    Q_PROPERTY(std::optional<QString> notationXml MEMBER notationXml)
    Q_PROPERTY(std::optional<QString> notationShowXml MEMBER notationShowXml)
    Q_PROPERTY(std::optional<QString> notationShow2Xml MEMBER notationShow2Xml)
    Q_PROPERTY(QSharedPointer<TSMF> metronomeSMF MEMBER metronomeSMF)
    Q_PROPERTY(QSharedPointer<TSMF> playSMF MEMBER playSMF)
    Q_PROPERTY(std::optional<TWebVideo::Extract> playVideo MEMBER playVideo)
    Q_PROPERTY(std::optional<TDrill::Video> playVideoProperties MEMBER playVideoProperties)
    Q_PROPERTY(bool allowPlayPause MEMBER allowPlayPause)
    Q_PROPERTY(bool playAutomatically MEMBER playAutomatically)
    Q_PROPERTY(int playAudioExtractNum MEMBER playAudioExtractNum)
    Q_PROPERTY(QString playAudio MEMBER playAudio)
    Q_PROPERTY(int playMIDIExtractNum MEMBER playMIDIExtractNum)
    Q_PROPERTY(QString playMIDI MEMBER playMIDI)
    Q_PROPERTY(QSharedPointer<TSMF> previewStartSMF MEMBER previewStartSMF)
    Q_PROPERTY(QSharedPointer<TSMF> previewTempoSMF MEMBER previewTempoSMF)
    Q_PROPERTY(QSharedPointer<TSMF> prePlaySMF MEMBER prePlaySMF)
    Q_PROPERTY(int prePlayDelayMSecs MEMBER prePlayDelayMSecs)
    Q_PROPERTY(int prePlayAudioExtractNum MEMBER prePlayAudioExtractNum)
    Q_PROPERTY(QString prePlayAudio MEMBER prePlayAudio)
    Q_PROPERTY(int prePlayMIDIExtractNum MEMBER prePlayMIDIExtractNum)
    Q_PROPERTY(QString prePlayMIDI MEMBER prePlayMIDI)
    Q_PROPERTY(QString submitLabel MEMBER submitLabel)
    Q_PROPERTY(bool submitEnabled MEMBER submitEnabled)
    Q_PROPERTY(QString checkAnswerLabel MEMBER checkAnswerLabel)
    Q_PROPERTY(int checkAnswerRemaining MEMBER checkAnswerRemaining)
    Q_PROPERTY(QString clearLabel MEMBER clearLabel)
    Q_PROPERTY(QString replayLabel MEMBER replayLabel)
    Q_PROPERTY(bool replayEnabled MEMBER replayEnabled)
    Q_PROPERTY(QString startLabel MEMBER startLabel)
    Q_PROPERTY(QString topicCode MEMBER topicCode)
    Q_PROPERTY(std::optional<Tapping::Options> tapping MEMBER tapping)
    Q_PROPERTY(QString indicator1Label MEMBER indicator1Label)
    Q_PROPERTY(QString indicator2Label MEMBER indicator2Label)
    Q_PROPERTY(QSharedPointer<TSMF> indicator1SMF MEMBER indicator1SMF)
    Q_PROPERTY(QSharedPointer<TSMF> indicator2SMF MEMBER indicator2SMF)
    Q_PROPERTY(int tempo MEMBER tempo)
    Q_PROPERTY(int tempoNote MEMBER tempoNote)
    Q_PROPERTY(bool timeSigCompound MEMBER timeSigCompound)
    Q_PROPERTY(int timeSigBeatType MEMBER timeSigBeatType)
    Q_PROPERTY(int tuningAdjustCents MEMBER tuningAdjustCents)
    Q_PROPERTY(bool needsProgress MEMBER needsProgress)
    Q_PROPERTY(std::optional<TDrill::TextEntryParams> textEntry MEMBER textEntry)
    Q_PROPERTY(TIntTextList creativeEditModes MEMBER creativeEditModes)
    Q_PROPERTY(QSharedPointer<TNotationCreativeOptions> creativeOptions MEMBER creativeOptions)
    Q_PROPERTY(QList<int> figuredChordsPalette MEMBER figuredChordsPalette)
    Q_PROPERTY(TChordSymbolMap jazzChordSymbols MEMBER jazzChordSymbols)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool choicesUseCheckboxes MEMBER choicesUseCheckboxes)
    Q_PROPERTY(int choicesCheckboxesMax MEMBER choicesCheckboxesMax)
    Q_PROPERTY(std::optional<MidiMixer::Params> mixerParams MEMBER mixerParams)
    Q_PROPERTY(std::optional<TDrill::ProfessorOptions> professor MEMBER professor)
    Q_PROPERTY(std::optional<TDrill::RecordParams> recordParams MEMBER recordParams)
    Q_PROPERTY(std::optional<TDrill::SingingParams> singingParams MEMBER singingParams)
    Q_PROPERTY(std::optional<TDrill::ControllerParams> controllerParams MEMBER controllerParams)
    Q_PROPERTY(std::optional<TDrill::Question::Show2Position> show2Position MEMBER show2Position)
    Q_PROPERTY(std::optional<TDrill::Spacing> spacing MEMBER spacing)
    Q_PROPERTY(std::optional<TDrill::PlayNotationParams> playAnswer MEMBER playAnswer)
    Q_PROPERTY(std::optional<PrepareFiguredParams> figuredParams MEMBER figuredParams)
    Q_PROPERTY(std::optional<QString> warning MEMBER warning)

public:
    enum QuestionType {
        Unset = -1,
        MultipleChoice,
        EnterText,
        EnterNotation,
        UpdateNotation,
        HighlightNotation,
        EnterNotenames,
        EnterRhythmCounting,
        EnterChordSymbols,
        EnterNotationText,
        Tap,
        EnterBeaming,
        EnterBarLines,
        EnterKeySig,
        Creative,
        FourPartWriting,
        Record,
        ExtendedChoices,
        Counterpoint,
        Presentation
    };
    Q_ENUM(QuestionType)

    // Where the labels of choices are shown.
    enum ShowLabelOption : int {
        ShowLabelNone = 0,
        ShowLabelLeft,
        ShowLabelAbove,
        ShowLabelBelow
    };
    Q_ENUM(ShowLabelOption)

    // Where the second further score stands.
    enum class Show2Position {
        afterInstructions2 = 0,
        beforeInstructions2,
        defaultPosition = afterInstructions2
    };
    Q_ENUM(Show2Position)

    Question();

    // Gives each score of the question and of its choices back the mouse mode that the
    // score was stored with; stored questions read back need it to be answered.
    void resetMouseModes();
    // The same for one score; nothing for none.
    static void resetMouseMode(const QSharedPointer<TNotationScore> &score);
    // The MusicXML forms, Base64-encoded, of every score of the question and its choices.
    void fillNotationXml();
    // Tempo and metre from the question's sequences, else from its score; 90 beats a
    // minute in 4/4 when nothing carries a tempo.
    void deriveTempo();

    QUuid id; // null until the drill gives the question its identity
    QuestionType questionType = Unset;
    QSharedPointer<Choices> choices;
    QSharedPointer<Choices> choices2;
    QSharedPointer<ChoiceSets> choiceSets;
    QString instructions;
    QString instructions2;
    QString instructionsPopup;
    std::optional<Image> image;
    std::optional<Image> image2;
    QSharedPointer<TNotationScore> notation;
    QSharedPointer<TNotationScore> notationShow;
    QSharedPointer<TNotationScore> notationShow2; // placed by show2Position
    std::optional<QString> notationXml; // Base64 of the MusicXML form of notation
    std::optional<QString> notationShowXml;
    std::optional<QString> notationShow2Xml;
    QSharedPointer<TSMF> metronomeSMF;
    QSharedPointer<TSMF> playSMF; // the sequence played for the question
    QSharedPointer<TSMF> playSMF2; // a second play sequence of library questions; not sent
    std::optional<TWebVideo::Extract> playVideo;
    std::optional<Video> playVideoProperties;
    bool allowPlayPause = false;
    bool playAutomatically = true;
    int playAudioExtractNum = 0;
    QString playAudio;
    int playMIDIExtractNum = 0;
    QString playMIDI;
    QSharedPointer<TSMF> previewStartSMF;
    QSharedPointer<TSMF> previewTempoSMF;
    QSharedPointer<TSMF> prePlaySMF;
    int prePlayDelayMSecs = 0;
    int prePlayAudioExtractNum = 0;
    QString prePlayAudio;
    int prePlayMIDIExtractNum = 0;
    QString prePlayMIDI;
    QString submitLabel; // "Submit", translated when the record is made
    bool submitEnabled = false;
    QString checkAnswerLabel;
    int checkAnswerRemaining = 0;
    QString clearLabel;
    QString replayLabel; // "Replay", translated when the record is made
    bool replayEnabled = false;
    QString startLabel;
    QString topicCode;
    std::optional<Tapping::Options> tapping;
    QString indicator1Label;
    QString indicator2Label;
    QSharedPointer<TSMF> indicator1SMF;
    QSharedPointer<TSMF> indicator2SMF;
    int tempo = 0; // beats per minute; 0 not yet known
    int tempoNote = 0;
    bool timeSigCompound = false;
    int timeSigBeatType = 4; // lower figure of the metre
    int tuningAdjustCents = 0;
    bool needsProgress = false;
    std::optional<TextEntryParams> textEntry;
    TIntTextList creativeEditModes;
    QSharedPointer<TNotationCreativeOptions> creativeOptions;
    QList<int> figuredChordsPalette;
    TChordSymbolMap jazzChordSymbols; // chord-symbol texts by chord number
    QString title;
    bool choicesUseCheckboxes = false;
    int choicesCheckboxesMax = 0; // most check boxes that may be ticked
    std::optional<MidiMixer::Params> mixerParams;
    std::optional<ProfessorOptions> professor;
    std::optional<RecordParams> recordParams;
    std::optional<SingingParams> singingParams;
    std::optional<ControllerParams> controllerParams;
    std::optional<Show2Position> show2Position;
    std::optional<Spacing> spacing;
    std::optional<PlayNotationParams> playAnswer;
    std::optional<PrepareFiguredParams> figuredParams;
    std::optional<QString> warning;
};

Q_DECLARE_METATYPE(TDrill::Question)

// The pointed-to choice groups show their labels as the question says, so they follow it.
#include "topics/drill/drill_choices.h"
