/*
 * Marks answers to library questions from state that was stored beforehand. A marking call enters
 * through assessAnswer or assessAnswerShort, which picks a private assess method by question type;
 * these methods write the verdict, counts and sections into one shared feedback object. The
 * setters here only store their value and check nothing, so the state has to be complete before
 * marking starts. Scores and choices are held through pointers, so a getter hands out the very
 * objects that marking and resetAttachedNotations work on.
 */
#pragma once

#include "content/harmony/figured_system.h"
#include "content/library/question_choice.h"
#include "content/library/question_extract.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/library_drill_records.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_content_options.h"
#include "notation/transpose/transpose_params.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/tapping_options.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <optional>

// Used here only in references and shared pointers, so a forward declaration is enough; a source
// file that reads their members must include the full types.
class TContentExtract;
class TContentQuestion;

// The assessor of a library question. The question's builder copies into it everything
// that marking needs: the choices as shown, the correct notation, the tapping options and
// expected taps, the comparison options, the rule sets and the extended-choice table. Its
// readable properties are its stored state, written with the question's result and read
// back for review and grading, so a rebuilt assessor marks exactly like the filled one;
// marking looks the library question up again by number and never needs the drill.
class TGenericDrillAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(TGenericDrillChoiceList drillChoices READ drillChoices WRITE setDrillChoices)
    Q_PROPERTY(Tapping::Options options READ options WRITE setOptions)
    Q_PROPERTY(Tapping::TapList correctTimes READ correctTimes WRITE setCorrectTimes)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)
    Q_PROPERTY(TChordSymbolMap jazzChordSymbols READ jazzChordSymbols WRITE setJazzChordSymbols)
    Q_PROPERTY(FiguredSystemNS::FiguredSystem figuredSystem READ figuredSystem WRITE setFiguredSystem)
    Q_PROPERTY(QSharedPointer<TNotationScore> notationCompare READ notationCompare WRITE setNotationCompare)
    Q_PROPERTY(bool octavesSameStructure READ octavesSameStructure WRITE setOctavesSameStructure)
    Q_PROPERTY(bool octavesUseIntervals READ octavesUseIntervals WRITE setOctavesUseIntervals)
    Q_PROPERTY(bool scoringAllPitches READ scoringAllPitches WRITE setScoringAllPitches)
    Q_PROPERTY(bool noteTextAbove READ noteTextAbove WRITE setNoteTextAbove)
    Q_PROPERTY(bool noteTextOptional READ noteTextOptional WRITE setNoteTextOptional)
    Q_PROPERTY(int textMaxChars READ textMaxChars WRITE setTextMaxChars)
    Q_PROPERTY(int rhythmOption READ rhythmOption WRITE setRhythmOption)
    Q_PROPERTY(bool noteTextPalette READ noteTextPalette WRITE setNoteTextPalette)
    Q_PROPERTY(TNotationContentOptions::NoteTextType noteTextType READ noteTextType WRITE setNoteTextType)
    Q_PROPERTY(int scoringMode READ scoringMode WRITE setScoringMode)
    Q_PROPERTY(QString drillTitle READ drillTitle WRITE setDrillTitle)
    Q_PROPERTY(bool beamingAdvanced READ beamingAdvanced WRITE setBeamingAdvanced)
    Q_PROPERTY(QList<QSharedPointer<TNotationScore>> beamingCorrect READ beamingCorrect WRITE setBeamingCorrect)
    Q_PROPERTY(int beamingDrum READ beamingDrum WRITE setBeamingDrum)
    Q_PROPERTY(QByteArray counterpointRuleset READ counterpointRuleset WRITE setCounterpointRuleset)
    Q_PROPERTY(QString counterpointSpecies READ counterpointSpecies WRITE setCounterpointSpecies)
    Q_PROPERTY(QByteArray parwriRuleset READ parwriRuleset WRITE setParwriRuleset)
    Q_PROPERTY(bool showDrillScore READ showDrillScore WRITE setShowDrillScore)
    Q_PROPERTY(bool figuredChordsEdit READ figuredChordsEdit WRITE setFiguredChordsEdit)
    Q_PROPERTY(bool figuredKeyEnter READ figuredKeyEnter WRITE setFiguredKeyEnter)
    Q_PROPERTY(bool figuredModsEnter READ figuredModsEnter WRITE setFiguredModsEnter)
    Q_PROPERTY(bool choproAssessInversions READ choproAssessInversions WRITE setChoproAssessInversions)
    Q_PROPERTY(std::optional<LibraryDrill::AssessorExtendedQuestions> extended READ extended WRITE setExtended)
    Q_PROPERTY(std::optional<LibraryDrill::AssessorTextSingle> textSingle READ textSingle WRITE setTextSingle)
    Q_PROPERTY(std::optional<Transpose::Params> appliedTranspose READ appliedTranspose WRITE setAppliedTranspose)

public:
    // Q_INVOKABLE lets Qt's meta-object create an instance, which can then be filled through the
    // properties above. A new object holds the defaults given at the fields below.
    Q_INVOKABLE explicit TGenericDrillAssessor(QObject *parent = nullptr);
    ~TGenericDrillAssessor() override;

    // Same as assessAnswerShort with mode 0.
    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
    // Mode 0 normal; 1 four-part and counterpoint answers are marked by their rule sets
    // even when the instructor marks the question; 2 the feedback also plays the shown
    // notation.
    bool assessAnswerShort(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, int mode,
        TTaskResult &result) override;
    // Runs the base class's reset first, then resets the comparison score, the notation of the
    // stored choices and the correct beaming scores. A new stored score with a mouse mode must be
    // added there too.
    void resetAttachedNotations() override;
    using TDrillAssessor::isAnswerComplete;
    // The using line above keeps the base class's other overloads callable, because an override
    // hides inherited functions of the same name.
    QString isAnswerComplete(const TDrill::UserAnswer &answer) override;
    // A tapping question whose taps count while it plays.
    bool tapsDuringPlay() override;
    int correctAnswer(TDrill::UserAnswer &answer, TTaskResult &result) override;

    // The model answer and the chord-symbol entry of a score.
    // Opens the chord-symbol boxes of the score for entry: the first one stays shut when it
    // is given, figured boxes open only when chords are entered, and with clear the open
    // boxes are emptied. False when the score has no chord-symbol box.
    static bool prepareChordSymbolEntry(TNotationScore &score, bool figuredChordsEdit, bool figuredModsEnter,
                                        bool choproAssessInversions, bool jazz, bool displayFirst, bool clear);

    // The list is a copy but its pointers are not: marking writes libraryChoice, playExtract and
    // imageExtract into the same choice objects that a caller gets here.
    TGenericDrillChoiceList drillChoices() const { return mDrillChoices; }
    // The order is part of the state. The stored correct choice and the student's selection are
    // both positions in this list, so reordering it changes which choice they mean.
    void setDrillChoices(const TGenericDrillChoiceList &value) { mDrillChoices = value; }
    // Besides steering the tap comparison, libraryDrillType in here decides what tapsDuringPlay
    // returns, and the options are copied into the feedback of a tapping answer.
    Tapping::Options options() const { return mOptions; }
    void setOptions(const Tapping::Options &value) { mOptions = value; }
    // The expected taps, counted in 256 to the quarter note, so a beat one quarter long spans 256
    // and a bar of four quarters spans 1024.
    Tapping::TapList correctTimes() const { return mCorrectTimes; }
    void setCorrectTimes(const Tapping::TapList &value) { mCorrectTimes = value; }
    // Played from the result section of a tapping answer. It is separate from the feedback's own
    // questionSMF, which is built from the library question's prompt when an answer is marked.
    QSharedPointer<TSMF> questionSMF() const { return mQuestionSMF; }
    void setQuestionSMF(const QSharedPointer<TSMF> &value) { mQuestionSMF = value; }
    // Given to scores loaded from the library before they are read, and to the copies of choice
    // notation, so that both use the question's own symbols.
    TChordSymbolMap jazzChordSymbols() const { return mJazzChordSymbols; }
    void setJazzChordSymbols(const TChordSymbolMap &value) { mJazzChordSymbols = value; }
    FiguredSystemNS::FiguredSystem figuredSystem() const { return mFiguredSystem; }
    // Unknown is a valid value to store. choiceNotationInto reads it as I64 when it loads a score,
    // and the stored value stays Unknown.
    void setFiguredSystem(const FiguredSystemNS::FiguredSystem &value) { mFiguredSystem = value; }
    QSharedPointer<TNotationScore> notationCompare() const { return mNotationCompare; }
    void setNotationCompare(const QSharedPointer<TNotationScore> &value) { mNotationCompare = value; }
    bool octavesSameStructure() const { return mOctavesSameStructure; }
    void setOctavesSameStructure(bool value) { mOctavesSameStructure = value; }
    bool octavesUseIntervals() const { return mOctavesUseIntervals; }
    void setOctavesUseIntervals(bool value) { mOctavesUseIntervals = value; }
    bool scoringAllPitches() const { return mScoringAllPitches; }
    void setScoringAllPitches(bool value) { mScoringAllPitches = value; }
    bool noteTextAbove() const { return mNoteTextAbove; }
    void setNoteTextAbove(bool value) { mNoteTextAbove = value; }
    bool noteTextOptional() const { return mNoteTextOptional; }
    void setNoteTextOptional(bool value) { mNoteTextOptional = value; }
    int textMaxChars() const { return mTextMaxChars; }
    void setTextMaxChars(int value) { mTextMaxChars = value; }
    // Used when duration tags in a choice's feedback text are expanded.
    int rhythmOption() const { return mRhythmOption; }
    void setRhythmOption(int value) { mRhythmOption = value; }
    bool noteTextPalette() const { return mNoteTextPalette; }
    void setNoteTextPalette(bool value) { mNoteTextPalette = value; }
    TNotationContentOptions::NoteTextType noteTextType() const { return mNoteTextType; }
    void setNoteTextType(const TNotationContentOptions::NoteTextType &value) { mNoteTextType = value; }
    int scoringMode() const { return mScoringMode; }
    void setScoringMode(int value) { mScoringMode = value; }
    QString drillTitle() const { return mDrillTitle; }
    void setDrillTitle(const QString &value) { mDrillTitle = value; }
    bool beamingAdvanced() const { return mBeamingAdvanced; }
    void setBeamingAdvanced(bool value) { mBeamingAdvanced = value; }
    // Copying the list does not copy the scores, so a change to a score reached through it also
    // changes what the assessor holds.
    QList<QSharedPointer<TNotationScore>> beamingCorrect() const { return mBeamingCorrect; }
    void setBeamingCorrect(const QList<QSharedPointer<TNotationScore>> &value) { mBeamingCorrect = value; }
    int beamingDrum() const { return mBeamingDrum; }
    void setBeamingDrum(int value) { mBeamingDrum = value; }
    QByteArray counterpointRuleset() const { return mCounterpointRuleset; }
    void setCounterpointRuleset(const QByteArray &value) { mCounterpointRuleset = value; }
    QString counterpointSpecies() const { return mCounterpointSpecies; }
    void setCounterpointSpecies(const QString &value) { mCounterpointSpecies = value; }
    QByteArray parwriRuleset() const { return mParwriRuleset; }
    void setParwriRuleset(const QByteArray &value) { mParwriRuleset = value; }
    bool showDrillScore() const { return mShowDrillScore; }
    void setShowDrillScore(bool value) { mShowDrillScore = value; }
    bool figuredChordsEdit() const { return mFiguredChordsEdit; }
    void setFiguredChordsEdit(bool value) { mFiguredChordsEdit = value; }
    bool figuredKeyEnter() const { return mFiguredKeyEnter; }
    void setFiguredKeyEnter(bool value) { mFiguredKeyEnter = value; }
    bool figuredModsEnter() const { return mFiguredModsEnter; }
    void setFiguredModsEnter(bool value) { mFiguredModsEnter = value; }
    bool choproAssessInversions() const { return mChoproAssessInversions; }
    void setChoproAssessInversions(bool value) { mChoproAssessInversions = value; }
    // No value means that no table was stored, which is different from a stored table without
    // entries.
    std::optional<LibraryDrill::AssessorExtendedQuestions> extended() const { return mExtended; }
    void setExtended(const std::optional<LibraryDrill::AssessorExtendedQuestions> &value) { mExtended = value; }
    // Without a value assessText has nothing to compare with and leaves a typed answer to the
    // instructor.
    std::optional<LibraryDrill::AssessorTextSingle> textSingle() const { return mTextSingle; }
    void setTextSingle(const std::optional<LibraryDrill::AssessorTextSingle> &value) { mTextSingle = value; }
    // Takes effect only when there is a value and its required flag is set. It is applied to
    // choice scores loaded from the library during marking, not to the stored drillNotation of a
    // choice, which is copied as it is.
    std::optional<Transpose::Params> appliedTranspose() const { return mAppliedTranspose; }
    void setAppliedTranspose(const std::optional<Transpose::Params> &value) { mAppliedTranspose = value; }

private:
    // The model answer of an extended-choice question: the first accepted choice of every slot.
    int extendedCorrectAnswer(TDrill::UserAnswer &answer, TTaskResult &result) const;

    // Marking by question type; false with the reason in result.
    QSharedPointer<TSMF> promptPlayback(const TContentQuestion &question, TQuestionExtract::TExtractUsage usage,
                                        const QSharedPointer<TContentExtract> &extract) const;
    // Sets evaluatedLater and the message, and leaves the verdict and the counts as they were, so
    // a caller must not read those as a mark.
    static void instructorAssessment(TDrill::Feedback &feedback);
    // Chooses between the two texts by feedback.correct, so the verdict must be final before the
    // call.
    static QString feedbackTextByResult(const TDrill::Feedback &feedback, const TNotationContentOptions &options);
    // Gives null when the stored index does not fit the question, for instance index 4 in a
    // question with four choices, whose indexes run from 0 to 3.
    static TQuestionChoicePtr libraryChoiceOf(const TContentQuestion &question, const TGenericDrillChoice &choice);
    // Not const in effect: it reconnects the stored choices to their library objects before it
    // compares anything.
    bool assessChoices(const TContentQuestion &question, const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                       TTaskResult &result);
    static void dropRepeatedPlay(TDrill::Feedback &feedback, TDrill::FeedbackSection &section);
    // Sets target only on success. loadMessage goes into result when loading fails;
    // transposeMessage goes only to the log, because a failed transposition does not stop the
    // marking.
    bool choiceNotationInto(const TContentQuestion &question, const TGenericDrillChoice &choice,
                            TQuestionExtract::TExtractUsage usage, QSharedPointer<TNotationScore> &target,
                            const QString &loadMessage, const char *transposeMessage, TTaskResult &result) const;
    // Needs choice.libraryChoice to be set, which assessChoices does first. hasContent may be
    // null; otherwise it is written on each way out, failures included.
    bool fillChoiceSection(const TContentQuestion &question, const TGenericDrillChoice &choice,
                           TDrill::FeedbackSection &section, const QString &playCaption, TTaskResult &result,
                           bool *hasContent = nullptr) const;
    // A blank answer is not an error: the method returns true with a message for the student.
    bool assessText(const TContentQuestion &question, const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                    TTaskResult &result);
    // Returns nothing because it has no failing case; the outcome is in the feedback alone.
    void assessTaps(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback);
    // Accepts only a score of exactly one part with at least one measure, and needs the assessor's
    // own notation to compare with.
    bool assessKeySig(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result);
    // The three counts are plain int references in the order expected, incorrect, correct. Swapped
    // arguments still compile, so check the order at each call.
    QString compareUpdatedNotation(const TContentQuestion &question, const QSharedPointer<TNotationScore> &correctScore,
                                   const QSharedPointer<TNotationScore> &answerScore, bool staticSelections,
                                   int &expected, int &incorrect, int &correct) const;
    // Serves both UpdateNotation and Creative questions, so a change here affects the two types.
    bool assessUpdated(const TContentQuestion &question, const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                       const TNotationContentOptions &options, TTaskResult &result);
    // The options in this and the other notation methods are read from the question's
    // NotationBlank extract, and are the defaults when it has none.
    bool assessHighlight(const TContentQuestion &question, const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                         const TNotationContentOptions &options, TTaskResult &result);
    bool assessChordSymbolAnswer(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                 TDrill::Feedback &feedback, const TNotationContentOptions &options,
                                 TTaskResult &result);
    bool assessNotationText(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                            TDrill::Feedback &feedback, const TNotationContentOptions &options, TTaskResult &result);
    // Takes the answer by non-const reference. The dispatcher passes its local copy and has
    // already refused an answer without notation.
    bool assessBeaming(TDrill::UserAnswer &answer, TDrill::Feedback &feedback, const TNotationContentOptions &options,
                       TTaskResult &result);
    // Also gets the dispatcher's local copy, so replacing a member of the answer does not reach
    // the caller's record.
    bool assessBarLines(TDrill::UserAnswer &answer, TDrill::Feedback &feedback, const TNotationContentOptions &options,
                        TTaskResult &result);
    // This method and assessCounterpointAnswer are the two that receive the mode, since mode 1
    // changes how their answers are marked.
    bool assessFourPart(const TContentQuestion &question, const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                        int mode, TTaskResult &result);
    bool assessCounterpointAnswer(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                  TDrill::Feedback &feedback, int mode, TTaskResult &result);
    bool assessExtended(const TContentQuestion &question, const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                        TTaskResult &result);

    // Must hold no null entry when a multiple-choice answer is marked; assessChoices fails on the
    // first one.
    TGenericDrillChoiceList mDrillChoices;
    Tapping::Options mOptions;
    Tapping::TapList mCorrectTimes;
    // May be null; the result section of a tapping answer then has nothing to play.
    QSharedPointer<TSMF> mQuestionSMF;
    TChordSymbolMap mJazzChordSymbols;
    // Stands for "not set" until the builder or the stored state gives a value.
    FiguredSystemNS::FiguredSystem mFiguredSystem = FiguredSystemNS::FiguredSystem::Unknown;
    QSharedPointer<TNotationScore> mNotationCompare;
    bool mOctavesSameStructure = false;
    bool mOctavesUseIntervals = false;
    bool mScoringAllPitches = false;
    bool mNoteTextAbove = false;
    bool mNoteTextOptional = false;
    int mTextMaxChars = 0;
    int mRhythmOption = 0;
    bool mNoteTextPalette = false;
    TNotationContentOptions::NoteTextType mNoteTextType = TNotationContentOptions::NoteTextType::Edit;
    int mScoringMode = TNotationContentOptions::ScoringBoth;
    QString mDrillTitle;
    bool mBeamingAdvanced = false;
    QList<QSharedPointer<TNotationScore>> mBeamingCorrect;
    int mBeamingDrum = 0;
    QByteArray mCounterpointRuleset;
    QString mCounterpointSpecies;
    QByteArray mParwriRuleset;
    // Starts true, like mChoproAssessInversions and unlike the other flags here. State that is
    // read back without this value therefore leaves it on.
    bool mShowDrillScore = true;
    bool mFiguredChordsEdit = false;
    bool mFiguredKeyEnter = false;
    bool mFiguredModsEnter = false;
    bool mChoproAssessInversions = true;
    // The three optional fields start without a value, and marking tests for that instead of
    // relying on a special content.
    std::optional<LibraryDrill::AssessorExtendedQuestions> mExtended;
    std::optional<LibraryDrill::AssessorTextSingle> mTextSingle;
    std::optional<Transpose::Params> mAppliedTranspose;
};
