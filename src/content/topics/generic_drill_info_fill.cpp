// Filling the drill's question record and assessor from a prepared library question.

#include "content/files/content_extract.h"
#include "content/drill_metronome.h"
#include "content/library/content_question.h"
#include "content/music/duration.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/library_drill_records.h"
#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_spacing.h"
#include "topics/drill/drill_text_entry_params.h"
#include "topics/drill/drill_video.h"
#include "topics/drill/tapping_options.h"
#include "topics/drill/tapping_question.h"

namespace {

using Q = TDrill::Question;

using enum GenericDrillInfo::ChoiceExtract;

// The most choice columns a multiple-choice question shows.
constexpr int MaxChoiceColumns = 3;

// The extract must not be null, since it is read without a check; the callers test the pointer
// first. The size comes from the extract itself, while the display options come from the separate
// properties record.
TDrill::Image imageOf(const QSharedPointer<TContentExtract> &extract, const TContentImageProperties &properties)
{
    TDrill::Image image;
    image.extractNum = extract->extractNum;
    image.setOptions(properties);
    image.setSize(extract->imageSize());
    return image;
}

// Each item of the palette list is a button name (beginning "btn") or a one-letter prefix
// followed by the symbol's UTF-8 bytes in hexadecimal.
QString phoneticHiddenFrom(const QString &list)
{
    // With a list of "btnShift,xC99B" the first item stays as it is. The second loses its prefix,
    // "C99B" becomes the two bytes C9 9B, and these decode to "ɛ", so the result is "btnShift,ɛ".
    QStringList items;
    const QStringList parts = list.split(QLatin1Char(','));
    for (const QString &item : parts) {
        if (item.startsWith(QLatin1String("btn")))
            items.append(item);
        else
            items.append(QString::fromUtf8(QByteArray::fromHex(item.mid(1).toLatin1())));
    }
    return items.join(QLatin1Char(','));
}

// A sequence of the pre-play material with the played music following at its end.
QSharedPointer<TSMF> prePlayFollowedBy(const TSMF &prePlay, const TSMF &play)
{
    // The merge goes into a new sequence built from prePlay, because the caller joins the same
    // pre-play first to playSMF and then to playSMF2. Merging into the original would put the
    // first music into the second result.
    auto smf = QSharedPointer<TSMF>::create(prePlay);
    smf->merge(play, prePlay.lastEventTick(), true);
    return smf;
}

} // namespace

// Works in stages: settings shared by the question types, then playback, then a switch for the
// type's own part. Checks are spread among the assignments, so a false return can leave the
// question and the assessor partly filled; the reason is then in result.
bool TGenericDrillInfo::getQuestion(TDrill::Question &question, TDrillAssessor &baseAssessor, TTaskResult &result)
{
    // Returns false itself, so an exit can store its message and leave in a single return
    // statement.
    const auto fail = [&result](const QString &text) {
        result.setError(text, TErrorTypeNS::etGeneralError);
        return false;
    };
    // The cast gives null for an assessor of another class, which ends in the same error as a
    // missing library question. Both are tested before anything is written to the question or the
    // assessor.
    auto *assessor = qobject_cast<TGenericDrillAssessor *>(&baseAssessor);
    const QSharedPointer<TContentQuestion> library = state.question;
    if (!assessor || !library)
        return fail(QStringLiteral("getQuestion: no library question is loaded."));
    const int type = library->questionType;

    // Common assessor settings.
    assessor->setQuestionType(type);
    assessor->setQuestionValue(library->questionNum);
    question.questionType = Q::QuestionType(type);
    assessor->setJazzChordSymbols(state.jazzChordSymbols);
    // The drill may be null. The figured system is then left as the assessor had it, while the
    // settings written as "drill && ..." become false.
    if (drill)
        assessor->setFiguredSystem(FiguredSystemNS::FiguredSystem(drill->options.figuredChordsSystem()));
    assessor->setRhythmOption(state.rhythmTerminologyUS);
    assessor->setAppliedTranspose(appliedTranspose);
    assessor->setChoproAssessInversions(drill && drill->assessInversions);
    if (!library->drillTitle.text().isEmpty())
        assessor->setDrillTitle(TDuration::expandTags(library->drillTitle.text(), state.rhythmTerminologyUS));

    // Common question content.
    const TNotationTextOptions &text = state.textOptions;
    const TNotationContentOptions &defaults = TNotationContentOptions::defaults();
    // Spacing is handed over as a set: if just one of the four values differs from its default,
    // the other three are copied along with it. If none differs, question.spacing is not touched.
    if (text.spacingDisplayBelow != defaults.spacingDisplayBelow
        || text.spacingDisplay2Below != defaults.spacingDisplay2Below
        || text.spacingInstructBelow != defaults.spacingInstructBelow
        || text.spacingInstruct2Below != defaults.spacingInstruct2Below) {
        TDrill::Spacing spacing;
        spacing.displayBelow = text.spacingDisplayBelow;
        spacing.display2Below = text.spacingDisplay2Below;
        spacing.instructionsBelow = text.spacingInstructBelow;
        spacing.instructions2Below = text.spacingInstruct2Below;
        question.spacing = spacing;
    }
    question.instructions = addTargetBlankToLinks(state.instructions);
    question.instructions2 = addTargetBlankToLinks(state.instructions2);
    question.instructionsPopup = addTargetBlankToLinks(state.instructionsPopup);
    if (!state.warning.isEmpty())
        question.warning = state.warning;
    if (state.imageExtract)
        question.image = imageOf(state.imageExtract, state.imageProperties);
    // A score without parts counts as no notation, so the field is left alone and no empty score
    // is handed to the question.
    if (displayNotation && displayNotation->PartCount() > 0)
        question.notationShow = displayNotation;
    // One position serves the second image and the second notation alike. It is assigned only when
    // one of them is present.
    const auto show2Position = Q::Show2Position(library->promptShow2Position);
    if (state.image2Extract) {
        question.show2Position = show2Position;
        question.image2 = imageOf(state.image2Extract, state.image2Properties);
    }
    if (display2Notation && display2Notation->PartCount() > 0) {
        question.show2Position = show2Position;
        question.notationShow2 = display2Notation;
    }

    // Playback.
    if (state.replayEnabled) {
        // Pre-play music is joined to the main music when that is a sequence too. An audio or MIDI
        // extract or a video cannot be merged here, so the pre-play then goes into its own field.
        // With nothing else to play, the pre-play itself becomes the main music.
        if (prePlaySMF) {
            if (playSMF) {
                question.playSMF = prePlayFollowedBy(*prePlaySMF, *playSMF);
                if (playSMF2)
                    question.playSMF2 = prePlayFollowedBy(*prePlaySMF, *playSMF2);
            } else if (state.promptPlayExtract || state.videoExtract) {
                question.prePlaySMF = prePlaySMF;
            } else {
                question.playSMF = prePlaySMF;
            }
        } else if (state.startingExtract) {
            // The starting extract is looked at only when there is no pre-play sequence. Its type
            // selects the field that receives the number, and a type other than audio or MIDI ends
            // the fill with an error.
            if (library->startingType == TContentQuestion::StartingAudio)
                question.prePlayAudioExtractNum = state.startingExtract->extractNum;
            else if (library->startingType == TContentQuestion::StartingMidi)
                question.prePlayMIDIExtractNum = state.startingExtract->extractNum;
            else
                return fail(QStringLiteral("getQuestion: unhandled startAudio type %1.").arg(library->startingType));
        }
        question.prePlayDelayMSecs = state.prePlayNoDelay ? 0 : TDrill::defaultPlayDelay();
        // The tests for an empty slot protect what was set above: without them a joined sequence
        // would be replaced by the bare playSMF and lose its lead-in.
        if (!question.playSMF)
            question.playSMF = playSMF;
        if (!question.playSMF2)
            question.playSMF2 = playSMF2;
        // The prompt extract is added beside any sequence chosen above, not instead of it. As with
        // the starting extract, an unknown type is an error.
        if (state.promptPlayExtract) {
            if (library->promptPlayType == TQuestionExtract::DrillAudio)
                question.playAudioExtractNum = state.promptPlayExtract->extractNum;
            else if (library->promptPlayType == TQuestionExtract::DrillMidi)
                question.playMIDIExtractNum = state.promptPlayExtract->extractNum;
            else
                return fail(QStringLiteral("getQuestion: unhandled drillAudio type %1.").arg(library->promptPlayType));
        }
        if (state.videoExtract) {
            TDrill::Video video;
            video.size = TDrill::Video::Size(state.videoSize);
            question.playVideoProperties = video;
        }
    }

    if (state.offerClear)
        question.clearLabel = tr("Clear my answer");
    question.replayEnabled = state.replayEnabled;
    question.allowPlayPause = drill && drill->options.allowPlayPause;
    if (state.mixerAvailable)
        question.mixerParams = state.mixerParams;

    // The fill helpers report through their return value: an empty string means success, and other
    // text is the message that is passed to fail after the switch.
    QString error;
    switch (type) {
    case Q::MultipleChoice:
        error = fillChoices(question, *assessor);
        break;
    case Q::EnterText:
        error = fillTextEntry(question, *assessor);
        break;
    case Q::Tap: {
        question.submitEnabled = true;
        // Without a tap question, default options are used, and the expected taps further down are
        // not set.
        const Tapping::Options options = state.tapQuestion ? state.tapQuestion->options : Tapping::Options();
        question.tapping = options;
        if (options.usingMetronome && tapSMF) {
            auto metronome = QSharedPointer<TSMF>::create();
            // The metronome takes its time signature and bar count from the tapped music but its
            // tempo from the tapping options. Both setters must run before addMetronome, whose
            // arguments read the two values back from this same sequence.
            metronome->setTimeSig(tapSMF->timeSig());
            metronome->setTempo(options.tempo);
            metronome->addMetronome(tapSMF->barCount(), 0,
                                    metronomeOptionsOf(drill ? drill->options : TDrillOptions()),
                                    QString(), metronome->timeSig(), metronome->tempo(), 0);
            question.metronomeSMF = metronome;
        }
        // Replaces whatever the playback section chose for playSMF, a joined pre-play included.
        // With replay off, that section was skipped and playSMF is left alone here too.
        if (state.replayEnabled)
            question.playSMF = tapSMF;
        switch (library->tapDrillType) {
        case Tapping::drillNoPlay:
            question.submitLabel = tr("Tap");
            break;
        // Of the three kinds, this is the one that switches automatic playing off; the other two
        // leave playAutomatically as it came.
        case Tapping::drillDuringPlay:
            question.submitLabel = tr("Start");
            question.playAutomatically = false;
            break;
        case Tapping::drillAfterPlay:
            question.submitLabel = tr("Start");
            break;
        default:
            return fail(QStringLiteral("buildTap: Unhandled tap_drill_type %1.").arg(library->tapDrillType));
        }
        assessor->setNotation(correctNotation);
        assessor->setOptions(options);
        if (state.tapQuestion)
            assessor->setCorrectTimes(state.tapQuestion->expectedTaps);
        assessor->setQuestionSMF(tapSMF);
        break;
    }
    case Q::Record: {
        question.recordParams = state.recordParams;
        question.previewStartSMF = previewStartSMF;
        question.previewTempoSMF = previewTempoSMF;
        assessor->setAllowAttachments(true);
        if (state.recordParams.playMetronomeWhileRecording) {
            auto metronome = QSharedPointer<TSMF>::create();
            // The pre-play has priority over the main music. With a 2-bar pre-play and an 8-bar
            // playSMF the metronome is made for 2 bars. With neither, it is made for one bar from
            // the library's count-in time signature and tempo.
            const QSharedPointer<TSMF> source = prePlaySMF ? prePlaySMF : playSMF;
            metronome->setTimeSig(source ? source->timeSig() : library->countinTimeSig);
            metronome->setTempo(source ? source->tempo() : library->countinTempo);
            metronome->addMetronome(source ? source->barCount() : 1, 0,
                                    metronomeOptionsOf(drill ? drill->options : TDrillOptions()),
                                    QString(), metronome->timeSig(), metronome->tempo(), 0);
            question.metronomeSMF = metronome;
        }
        break;
    }
    case Q::ExtendedChoices:
        question.submitEnabled = true;
        question.choiceSets = choiceSets;
        assessor->setExtended(extendedQuestions);
        break;
    // A presentation has no answer to mark, so feedback is switched off while submitting stays
    // possible.
    case Q::Presentation:
        question.submitEnabled = true;
        assessor->setGiveFeedback(false);
        break;
    // The notation types that generateQuestion builds, but for EnterNotation: no question
    // record of that type is filled (the default below).
    case Q::UpdateNotation:
    case Q::HighlightNotation:
    case Q::EnterChordSymbols:
    case Q::EnterNotationText:
    case Q::EnterBeaming:
    case Q::EnterBarLines:
    case Q::EnterKeySig:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint:
        // The helper switches on the type a second time. A type added to this list needs a case
        // there too, or the helper's default returns an error.
        error = fillNotationEntry(question, *assessor);
        break;
    default:
        return fail(QStringLiteral("getQuestion unhandled qtype %1.").arg(type));
    }
    if (!error.isEmpty())
        return fail(error);
    return true;
}

// Builds two lists side by side in display order: the choices the question shows and the drill
// choices the assessor holds. Entry i of one must match entry i of the other. It reads
// state.question unchecked, relying on the test at the start of getQuestion.
QString TGenericDrillInfo::fillChoices(TDrill::Question &question, TGenericDrillAssessor &assessor)
{
    const TContentQuestion &library = *state.question;
    question.submitEnabled = true;
    question.choicesUseCheckboxes = library.choiceMustSelectAllCorrect;
    // The limit matters only with checkboxes; otherwise it is set to 0.
    question.choicesCheckboxesMax = library.choiceMustSelectAllCorrect ? state.textOptions.multipleChoiceMax : 0;
    auto list = QSharedPointer<TDrill::Choices>::create();
    list->fill = TDrill::Choices::AcrossThenDown;
    // Five columns in the library become 3, and two stay 2. Only the upper end is limited.
    list->fixed = qMin(library.choiceColumns, MaxChoiceColumns);
    list->labelOption = Q::ShowLabelOption(library.drillShowLabels);
    // The question holds the same shared list, so the choices appended in the loop below still
    // reach it.
    question.choices = list;
    assessor.setChoice(state.correctChoicePosition);
    QList<QSharedPointer<TGenericDrillChoice>> shown;
    // Gives the assessor an empty list first, so that choices from an earlier question do not stay
    // behind if the loop adds none or stops at its first entry.
    assessor.setDrillChoices(shown);

    // The order holds indexes into choices: with 2, 0, 1 the choice stored third is shown first.
    // An index outside the list is not handled, as at() requires a valid one.
    for (int index : std::as_const(state.choiceOrder)) {
        const QSharedPointer<TGenericDrillChoice> &drillChoice = choices.at(index);
        TDrill::Choice choice;
        choice.spacingBelow = drillChoice->libraryChoice ? drillChoice->libraryChoice->spacingBelow() : 0.0;
        if (library.drillShowLabels != Q::ShowLabelNone)
            choice.text = drillChoice->drillLabel;
        if (library.choiceExtractType == ChoiceNotation
            && library.choiceNotationOption != TContentQuestion::ChoiceNotationPlayOnly && drillChoice->drillNotation) {
            // The choice shows a clone, because the lines below lock the parts and switch off
            // mouse input. Doing that to drillNotation would change the engine's own score.
            QSharedPointer<TNotationScore> clone(drillChoice->drillNotation->Clone(false, false, true));
            for (int p = 0; p < clone->PartCount(); ++p)
                clone->parts.Part(p)->EditableSet(false);
            clone->MouseModeSet(TNotationMouseModeNS::Nothing, false);
            clone->partNamesDraw = library.choiceNotationShowPartNames;
            choice.notation = clone;
        }
        // Depends on the extract being there, not on the choice type, so a text or audio choice
        // can carry a picture as well.
        if (drillChoice->imageExtract)
            choice.image = imageOf(drillChoice->imageExtract, drillChoice->imageProperties);
        switch (library.choiceExtractType) {
        case ChoiceText:
        case ChoiceImage:
            break;
        case ChoiceAudio:
            if (!drillChoice->playExtract)
                return QStringLiteral("Audio playExtract for choice is missing.");
            choice.audioExtractNum = drillChoice->playExtract->extractNum;
            break;
        case ChoiceNotation:
            // Show-only choices get no sound and play-only choices got no drawn score above; any
            // other option value gives both. A score without bars gets no sequence.
            if (drillChoice->drillNotation
                && library.choiceNotationOption != TContentQuestion::ChoiceNotationShowOnly
                && drillChoice->drillNotation->BarCount() > 0) {
                TMidiPlayParts parts;
                parts.tempo = 90;
                parts.timeSig = 8;
                // The sound is built from the stored score, not from the locked clone, so it also
                // works for play-only choices, which have no clone.
                drillChoice->drillNotation->SMFBuild(parts, -1, true);
                auto smf = QSharedPointer<TSMF>::create();
                smf->setParts(parts);
                choice.smf = smf;
            }
            break;
        case ChoiceMidi:
            if (!drillChoice->playExtract)
                return QStringLiteral("MIDI playExtract for choice is missing.");
            choice.midiExtractNum = drillChoice->playExtract->extractNum;
            break;
        default:
            return QStringLiteral("libraryGetQuestion: Unhandled choice extract type %1").arg(library.choiceExtractType);
        }
        list->list.append(choice);
        shown.append(drillChoice);
        // Updated after each choice, so if a later one returns an error the assessor holds just
        // those already added to the question's list.
        assessor.setDrillChoices(shown);
    }
    return {};
}

// Fills the entry field's settings and, for some questions, the marking rules. It has no failing
// case and returns an empty string to fit the pattern of the other helpers.
QString TGenericDrillInfo::fillTextEntry(TDrill::Question &question, TGenericDrillAssessor &assessor)
{
    const TContentQuestion &library = *state.question;
    const TNotationTextOptions &text = state.textOptions;
    question.submitEnabled = true;
    TDrill::TextEntryParams entry;
    entry.singleLine = text.textSingleLine;
    entry.singleAllowedChars = text.textSingleMask;
    entry.singleMWidth = text.textSingleMWidth;
    entry.singlePre = TDuration::expandTags(text.textSinglePre, state.rhythmTerminologyUS);
    entry.singlePost = TDuration::expandTags(text.textSinglePost, state.rhythmTerminologyUS);
    entry.phonetic = text.textPhonetic;
    entry.charLimit = text.textMaxChars;
    entry.wordLimit = text.textMaxWords;
    entry.hideCounts = text.textHideCounts;
    // The list of hidden buttons is parsed only when the phonetic palette is in use; otherwise
    // phoneticHidden is not set.
    if (text.textPhonetic && !text.phoneticButtonsHidden.isEmpty())
        entry.phoneticHidden = phoneticHiddenFrom(text.phoneticButtonsHidden);
    question.textEntry = entry;

    // The limits given to the entry field go to the assessor as well, so both work with the same
    // numbers.
    assessor.setTextMaxChars(text.textMaxChars);
    assessor.setTextMaxWords(text.textMaxWords);
    // The list of accepted answers applies only to a single-line answer that is marked
    // automatically. In other cases the assessor gets no single-line rules from here.
    if (library.assessType == TContentQuestion::AssessAuto && text.textSingleLine) {
        LibraryDrill::AssessorTextSingle single;
        single.allowed = text.textSingleAssessList;
        single.caseInsensitive = text.textSingleCaseInsensitive;
        single.stripInternal = text.textSingleStripInt;
        assessor.setTextSingle(single);
    }
    return {};
}
