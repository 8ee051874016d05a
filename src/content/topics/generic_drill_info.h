#pragma once

#include "content/harmony/figured_chords_selection_type.h"
#include "content/media/content_image_properties.h"
#include "content/topics/chord_symbol_compare.h"
#include "content/topics/extended_answer_item.h"
#include "content/topics/library_drill_records.h"
#include "content/library/question_extract.h"
#include "core/int_text_list.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/model/notation_compare_context.h"
#include "notation/options/notation_content_options.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part_list.h"
#include "notation/transpose/transpose_params.h"
#include "notation/transpose/transpose_selected_option.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/midi_play_parts.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_library_engine.h"
#include "topics/drill/drill_record_params.h"
#include "widget/drill/tapping_names.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TContentExtract;
class TContentQuestion;
class TGenericDrillAssessor;
class TGenericDrillChoice;
class TNotationBarChord;
class TNotationScore;
class TSMF;
class TTaskResult;
class TTopicLevel;

namespace TCounterpoint {
class Drill;
}

namespace TPartWriting {
class Drill;
}

// The engine that turns the content library's questions into drill questions. A drill makes
// one on its first library question and keeps it for its life: it chooses the level's next
// library question, loads the question and every extract it uses, builds what the question
// type needs and fills the drill's question record and assessor. Failures are returned as
// texts, empty on success.
class TGenericDrillInfo : public TDrillLibraryEngine
{
    Q_DECLARE_TR_FUNCTIONS(TGenericDrillInfo)

public:
    // The notation-entry settings of the update notation's content options. Not a copy of
    // a record of the options: a selection of them, the text row's side reduced to
    // textBelow, and chordsEdit, which the options do not hold.
    struct EntryOptions
    {
        TNotePaletteFlags palette = TNotePaletteFlags(TNotePaletteFlags::ContentDefault);
        TNotationContentOptions::NoteTextType noteTextType = TNotationContentOptions::NoteTextType::Edit;
        TNotationContentOptions::NoteTextSelect noteTextSelect = TNotationContentOptions::NoteTextSelect::Single;
        bool noteTextOptional = false;
        bool textBelow = true;
        // Whether chord symbols are entered; decided when the notation is set up.
        bool chordsEdit = false;
        bool allowDirect = false;
        bool allowPivot = false;
        TFiguredChordsSelectionTypeNS::FourPartSource fourPartSource = TFiguredChordsSelectionTypeNS::FromRoman;
        bool fourPartEnterRoman = false;
        QString species;
        int legerLinesMax = -1;
        int barLinesMax = 0;
        bool barLinesOverBeams = false;
        TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType figuredSelectionType =
            TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType::TonalityAll;
        QList<int> figuredMajorChords;
        QList<int> figuredMinorChords;
        QSharedPointer<TNotationCreativeOptions> creative;

        static EntryOptions from(const TNotationContentOptions &options);
    };

    // Everything that belongs to one question; replaced by a fresh record before each.
    struct QuestionState
    {
        int scoringMode = TNotationContentOptions::ScoringBoth;
        bool scoringAllPitches = false;
        bool octavesSameStructure = false;
        bool octavesUseIntervals = false;
        // The blank notation's feedback, spacing and text-entry settings.
        TNotationTextOptions textOptions;
        EntryOptions entryOptions;
        int selectionsAction = TNotationContentOptions::SelectionsAsRests;
        // Part lists of a beaming question, made when needed.
        QSharedPointer<TNotationPartList> beamingParts;
        QList<QPair<QString, QString>> beamingGroupings;
        QSharedPointer<TNotationPartList> beamingCorrectParts;
        QSharedPointer<TContentExtract> promptPlayExtract;
        QSharedPointer<TContentExtract> imageExtract;
        QSharedPointer<TContentExtract> image2Extract;
        QSharedPointer<TContentExtract> videoExtract;
        int videoSize = 0;
        QByteArray imageData;
        QByteArray image2Data;
        TContentImageProperties imageProperties;
        TContentImageProperties image2Properties;
        QString instructionsPopup;
        int figuredKeyAction = TFiguredChordsSelectionTypeNS::Show;
        int figuredModsAction = TFiguredChordsSelectionTypeNS::Show;
        QList<int> figuredMajorChords;
        QList<int> figuredMinorChords;
        QString instructions;
        QString instructions2;
        TChordSymbolMap jazzChordSymbols;
        MidiMixer::Params mixerParams;
        bool offerClear = false;
        bool mixerAvailable = false;
        bool replayEnabled = false;
        bool hasTempo = false;
        QString correctFileName;
        QString updateFileName;
        TMidiPlayParts playParts = defaultPlayParts();
        QSharedPointer<TContentQuestion> question;
        int rhythmTerminologyUS = 0;
        QSharedPointer<TContentExtract> startingExtract;
        bool prePlayNoDelay = false;
        TDrill::RecordParams recordParams;
        QStringList correctAnswers;
        QString warning;
        int correctChoicePosition = 0;
        QList<int> choiceOrder;
        Tapping::TapCounts resultCounts;
        // Made new for each tapping question.
        QSharedPointer<Tapping::Question> tapQuestion;
        int tapPartIndex = 0;
        int checkAnswerLimit = 0;

        static TMidiPlayParts defaultPlayParts();
    };

    explicit TGenericDrillInfo(QObject *drill);
    ~TGenericDrillInfo() override;

    TGenericDrillInfo(const TGenericDrillInfo &) = delete;
    TGenericDrillInfo &operator=(const TGenericDrillInfo &) = delete;

    // The drill's side.
    QString generateQuestion() override;
    bool getQuestion(TDrill::Question &question, TDrillAssessor &assessor, TTaskResult &result) override;
    QString isAnswerComplete() override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;
    QSharedPointer<Tapping::Question> tapQuestion() override;
    QSharedPointer<TDrill::UserAnswer> userAnswer() override;

    // The result frame's builders by question type; each fills the frame for the page.
    void resultMultipleChoice(class TResultPageMobile &page, class TGenericDrillResult &frame);
    void resultExtendedChoices(TResultPageMobile &page, TGenericDrillResult &frame);
    // Fills the group with the feedback of the choice; its content height, or 0 when the
    // choice shows nothing or one of its feedback media could not be loaded.
    int fillChoiceGroup(TGenericDrillResult &frame, class TGenericTopicResultGroup &group, const TGenericDrillChoice &choice);
    void resultNotate(TResultPageMobile &page, TGenericDrillResult &frame);
    void resultHighlight(TResultPageMobile &page, TGenericDrillResult &frame);
    void resultChordSymbols(TResultPageMobile &page, TGenericDrillResult &frame);
    void resultTapping(TResultPageMobile &page, TGenericDrillResult &frame);
    void resultBeaming(TResultPageMobile &page, TGenericDrillResult &frame);
    void resultBarLines(TResultPageMobile &page, TGenericDrillResult &frame);
    void resultFourPart(TResultPageMobile &page, TGenericDrillResult &frame);
    void resultCounterpoint(TResultPageMobile &page, TGenericDrillResult &frame);
    void addFeedbackVideo(TResultPageMobile &page, TGenericDrillResult &frame);

    // Puts the engine in the state of a new question.
    void resetQuestion();
    // The drill choice at the display position the answer chose; null without one.
    QSharedPointer<TGenericDrillChoice> chosenChoice() const;

    // Chooses the level's next library question and loads it with every extract it uses.
    QString loadQuestionExtracts(TTopicLevel &level, bool skipCompareCheck);
    void applyKeySigOptions(const TNotationContentOptions &options);
    void mergeCompareOptions(const TNotationContentOptions &updateOptions, TNotationContentOptions &compareOptions) const;

    // Builders by question type.
    QString buildChoices();
    QString buildExtendedChoices();
    QString buildNotation();
    void buildFiguredChordsPalette();
    QString buildTap();
    QString buildRecording();
    QString buildPrePlay();
    QString validateQuestionNotation(bool flag);
    QString validateCompareNotation(bool flag);
    // The setting checks of the question editors, each run on a test drill made for the one
    // library question (the bodies live with the session, which the drill is made from).
    static QString validateCorrect(class TAppSession &session, int questionNum, bool requireQuestionNotation);
    static QString validateUpdate(class TAppSession &session, int questionNum, bool strict);
    // Parts of the checks. A text names the first setting that cannot work, empty when none.
    QString validateCorrectTap();
    QString validateQuestionChordSymbols(bool strict);
    QString validateChordSymbolNotation(const QString &settingsWarningSuffix);
    // One correct part per distinct beaming of the update notation's part and voice, with
    // the grouping texts (beam, beat) that made it, under the groupings the drill allows.
    void prepareBeamingParts(int partIndex, int voiceIndex);
    void prepareTransposition();

    // A new score that carries the engine's jazz chord-symbol map and the drill's
    // chord-symbol options, in score unless it holds one already.
    void ensureNotation(QSharedPointer<TNotationScore> &score) const;
    void ensureSMF(QSharedPointer<TSMF> &smf) const;

    // Loading notation. These keep no state, so other parts of the program use them too.
    //
    // Loads the extract's notation into the score, cut to the extract, and lays it out.
    // The score must carry the jazz chord-symbol map first: chord symbols read without it
    // would lose their spelling. False with the reason in result (etGeneralError).
    static bool loadExtractNotation(TTaskResult &result, const QSharedPointer<TContentExtract> &extract,
                                    TNotationScore &score);
    // Loads a question's extract and prepares it for the link's usage with the content
    // options of the link (defaults by usage, written back into the link, when it has none).
    // figuredOptions: nibbles from bit 4 up for the figured key action, the modification
    // action and the direct and pivot modulations (2 allows), 0 leaving the option alone.
    static QString loadNotation(const QSharedPointer<TContentExtract> &extract, TNotationScore &score,
                                const TQuestionExtractPtr &link, const QSharedPointer<TContentQuestion> &question,
                                int figuredOptions, bool asCorrect, TNotationContentOptions *optionsOut = nullptr);
    static QString loadChoiceNotation(TNotationScore &score, TQuestionExtract::TExtractUsage usage,
                                      const TGenericDrillChoice &choice, const QSharedPointer<TContentQuestion> &question);

    QuestionState state;

    TDrill *drill = nullptr;
    QSharedPointer<TNotationScore> answerNotation;
    QSharedPointer<TNotationScore> compareCopyNotation;
    QSharedPointer<TNotationScore> correctNotation;
    QSharedPointer<TNotationScore> updateNotation;
    QSharedPointer<TNotationScore> displayNotation;
    QSharedPointer<TNotationScore> display2Notation;
    QSharedPointer<TNotationScore> playNotation;
    QSharedPointer<TNotationScore> startingNotation;
    QSharedPointer<TNotationScore> feedbackNotation;
    QSharedPointer<TSMF> playSMF;
    QSharedPointer<TSMF> prePlaySMF;
    QSharedPointer<TSMF> tapSMF;
    QSharedPointer<TSMF> previewStartSMF;
    QSharedPointer<TSMF> previewTempoSMF;
    QSharedPointer<TSMF> playSMF2;
    QList<QSharedPointer<TGenericDrillChoice>> choices;
    int choicesQuestionNum = 0;
    QSharedPointer<TDrill::ChoiceSets> choiceSets;
    // The answer to the current question (the engine's userAnswer member).
    QSharedPointer<TDrill::UserAnswer> answerRecord;
    std::optional<Transpose::Params> appliedTranspose;
    // The transposition option dealt for the last question, kept across questions.
    std::optional<Transpose::SelectedOption> lastTranspose;
    int startNoteName = 0;
    TIntTextList creativeEditModes;
    std::optional<LibraryDrill::AssessorExtendedQuestions> extendedQuestions;
    TNotePaletteFlags paletteFlags;
    // The stem direction note entry starts with: 0 free stems (voice 1 has them), 2 up
    // (voice 1 is in use), 1 down (voice 2 only).
    int voiceMode = 0;
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> choiceGenerator;
    QSharedPointer<TCounterpoint::Drill> counterpointRules;
    QSharedPointer<TPartWriting::Drill> partWritingRules;

    // Four-part writing and counterpoint answers, scored by the rule engines.
    static QString comparePartWriting(int mode, TPartWriting::Drill &rules, const QSharedPointer<TNotationScore> &correct,
                                      const QSharedPointer<TNotationScore> &answer,
                                      const QSharedPointer<TNotationScore> &feedback, bool keyEntry,
                                      bool modificationsEntry, int &expected, int &incorrect, int &correctCount);
    static QString compareRomanChords(TNotationScore &feedback, TNotationScore &correct);
    static void removeChordRows(TNotationScore &score);
    static QString compareCounterpoint(const QSharedPointer<TContentQuestion> &question, TCounterpoint::Drill &rules,
                                       const QSharedPointer<TNotationScore> &answer, int &expected, int &incorrect,
                                       int &correctCount);
    QString assessPartWriting(int mode);

    // Extended-choice and single-line text answers, extract option defaults and the drill
    // information text.
    static bool compareExtendedChoices(TTaskResult &result, const QSharedPointer<TContentQuestion> &question,
                                       const TDrill::UserAnswer &answer,
                                       const std::optional<LibraryDrill::AssessorExtendedQuestions> &extended,
                                       QList<TExtendedAnswerItem> &items, int &expected, int &correctCount);
    static QString compareTextSingle(const QSharedPointer<TContentQuestion> &question, const QString &answerText,
                                     const std::optional<LibraryDrill::AssessorTextSingle> &options,
                                     QStringList &allowed, TDrill::Feedback &feedback, int &expected, int &incorrect,
                                     int &correctCount);
    QString assessTextSingle();
    static bool extractOptionDefaults(const TContentQuestion &question, TQuestionExtract::TExtractUsage usage,
                                      TNotationScore &score, TNotationContentOptions &options);
    QList<TExtendedAnswerItem> extendedAnswerItems;

    // Answer comparisons of bar lines, beaming and chord symbols. The comparisons keep no
    // state: an empty text is a right answer, "Incorrect." a wrong one, any other text an
    // error; the three numbers are written only when a comparison was made.
    static QString compareBarLines(const QSharedPointer<TNotationScore> &notationCorrect,
                                   const QSharedPointer<TNotationScore> &notationAnswer,
                                   const QSharedPointer<TNotationScore> &compareScore, int &expected, int &incorrect,
                                   int &correct);
    static QString compareBeaming(const QSharedPointer<TNotationScore> &notationCorrect,
                                  const QSharedPointer<TNotationScore> &notationAnswer, TNotationPartList &clones,
                                  const QList<QPair<QString, QString>> &groupings, const TNotationPartList &correctParts,
                                  TDrill::UserAnswer &userAnswer, int &expected, int &incorrect, int &correct);
    // True when the comparison was made (the tallies of compare then decide); false with
    // the reason in result.
    static bool compareChordSymbols(TTaskResult &result, TChordSymbolCompare &compare);
    static bool compareChordSymbolBoxes(TTaskResult &result, TChordSymbolCompare &compare);
    static bool compareChordSymbolsJazz(TTaskResult &result, TChordSymbolCompare &compare);
    QString assessBeaming();
    QString assessChordSymbols();

    // Answer comparisons of highlights, key signatures, updated notation and the widgets
    // placed in a notation; the same result convention.
    struct CompareVerdict
    {
        // Stays true while every item agrees.
        bool agrees = true;
    };
    static bool compareHighlightMeasures(TTaskResult &result, const QSharedPointer<TNotationScore> &notationCorrect,
                                         const QSharedPointer<TNotationScore> &notationAnswer, int selectMode,
                                         Tapping::TapCounts &counts, CompareVerdict &verdict, int &expected,
                                         int &incorrect, int &correct);
    static bool compareHighlightNotes(TTaskResult &result, const QSharedPointer<TNotationScore> &notationCorrect,
                                      const QSharedPointer<TNotationScore> &notationAnswer, Tapping::TapCounts &counts,
                                      CompareVerdict &verdict, int &expected, int &incorrect, int &correct);
    QString compareKeySig();
    static QString compareNotation(bool pitchMode, bool pitchBarsMode, const TNotationCompareContext &options,
                                   const QSharedPointer<TNotationScore> &questionNotation,
                                   const QSharedPointer<TNotationScore> &notationAnswer, int &expected, int &incorrect,
                                   int &correct);
    static QString compareNotationButtons(const QSharedPointer<TNotationScore> &notationCorrect,
                                          const QSharedPointer<TNotationScore> &notationAnswer,
                                          const QSharedPointer<TNotationScore> &feedback, bool above, int &expected,
                                          int &incorrect, int &correct);
    static QString compareNotationCombos(const QSharedPointer<TNotationScore> &notationCorrect,
                                         const QSharedPointer<TNotationScore> &notationAnswer,
                                         const QSharedPointer<TNotationScore> &feedback, bool above, bool trim,
                                         int &expected, int &incorrect, int &correct);
    QString assessHighlightMeasures();
    QString assessHighlightNotes();
    QString assessUpdateNotation();
    QString assessNotationButtons();
    QString assessNotationCombos();

    // Whether an answer may be submitted, and the verdict on a submitted one by question type.
    // The first chord-symbol box (or the second box of its spot) carries an answered key.
    static bool firstChordComplete(const QList<TNotationBarChord *> &boxes);
    // Why the answer may not be submitted yet; empty when it may. The assessor calls it with
    // the values it stores; the rule drills are null when the answer is not analysed.
    static QString checkCompleteness(const QSharedPointer<TContentQuestion> &question, bool noteTextOptional,
                                     TNotationContentOptions::NoteTextType noteTextType,
                                     const QSharedPointer<TCounterpoint::Drill> &counterpoint,
                                     const QSharedPointer<TPartWriting::Drill> &partWriting, bool chordsEdit,
                                     bool keyEdit, const QSharedPointer<TNotationScore> &correct,
                                     const TDrill::UserAnswer *answer);
    QString assessBarLines();

    // The key a pitch reference sounds in, by STARTING_TYPE and STARTING_TONALITY on the
    // starting tonic; no key for a starting type that sounds no key.
    static TKey pitchReferenceKey(int startingType, int startingTonality, int tonicNoteName);

private:
    // The drill's restore assessor when it is a library assessor.
    TGenericDrillAssessor *restoreAssessor() const;
    bool replaying() const;
    QString loadImage(const QSharedPointer<TContentExtract> &extract, const TQuestionExtractPtr &link,
                      TContentImageProperties &properties, QByteArray &data, const QString &unrecognisedText) const;
    QString loadUpdateExtract(const QSharedPointer<TContentExtract> &extract, const TQuestionExtractPtr &link,
                              TNotationContentOptions &updateOptions);
    void removeEmptyChordBoxes();
    QString generateError(const QString &error) const;
    QString fillChoices(TDrill::Question &question, TGenericDrillAssessor &assessor);
    QString fillTextEntry(TDrill::Question &question, TGenericDrillAssessor &assessor);
    // The question types whose answer is entered in a score: the score the student edits,
    // its entry mode and palettes, and what the assessor marks with; an error text or empty.
    QString fillNotationEntry(TDrill::Question &question, TGenericDrillAssessor &assessor);

    // The verdicts of isAnswerCorrect by question type.
    QString assessByType(int type);
    QString assessSingleChoice() const;
    QString assessMultipleChoices(const TDrill::UserAnswer &answer);
    QString assessExtendedChoices(const TDrill::UserAnswer &answer);
    QString assessCounterpoint();
};
