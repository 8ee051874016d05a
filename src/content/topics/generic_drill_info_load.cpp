// Choosing a level's library question and loading the extracts it uses.

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol_options.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_topic.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/options/content_apply_context.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;

// The course entry's play option that leaves out every starting extract and notation.
constexpr int NoStartingMaterial = 0x10;
// Mouse mode of key-signature entry and the key-signature symbol's edit mode there.
constexpr int KeySigEntryMouseMode = TNotationMouseModeNS::EditingKeySig;
constexpr int KeySigEntryEditMode = 4;
using GenericDrillInfo::EntryModeFigured;
using GenericDrillInfo::EntryModeJazz;

// Gives an empty string when the extract is null or has no file, so it can be used in error texts
// without a check.
QString fileNameOf(const QSharedPointer<TContentExtract> &extract)
{
    const QSharedPointer<TContentFile> file = extract ? extract->contentFile() : QSharedPointer<TContentFile>();
    return file ? file->fileName : QString();
}

// Bundles the question's voice limits for applying content options. Whether just the selected
// parts are affected depends on the extract usage passed in, not on the question alone.
ContentApplyContext applyContext(const TContentQuestion &question, U::TExtractUsage usage)
{
    ContentApplyContext context;
    context.allowedVoices = question.editAllowedVoices;
    context.selectedPartsOnly = question.editsSelectedVoices(usage);
    return context;
}

// Tells whether the student enters chord symbols, which decides if empty chord boxes are removed.
// For some types the type is not enough: four-part writing counts only when it works from the
// bass, and a creative question when the figured or the jazz mode is among its modes.
bool entersChordSymbols(const TContentQuestion &question, const TNotationContentOptions::SelectionsAction,
                        TFiguredChordsSelectionTypeNS::FourPartSource fourPartSource, const TIntTextList &creativeModes)
{
    switch (question.questionType) {
    case Q::EnterChordSymbols:
        return true;
    case Q::UpdateNotation:
    case Q::Counterpoint:
        return question.enterChordSymbolType != TContentQuestion::SymbolsNotEditable;
    case Q::FourPartWriting:
        return fourPartSource == TFiguredChordsSelectionTypeNS::FromBass;
    case Q::Creative:
        return creativeModes.indexOfValue(EntryModeFigured) >= 0 || creativeModes.indexOfValue(EntryModeJazz) >= 0;
    default:
        return false;
    }
}

} // namespace

namespace GenericDrillInfo {

// Question types that load the correct extract a second time, as a copy which later receives the
// student's editing structure. Loading the copy and applying its options both test this, so the
// two steps stay in agreement.
bool comparesWithCopy(int questionType)
{
    return questionType == Q::UpdateNotation || questionType == Q::EnterChordSymbols
        || questionType == Q::FourPartWriting || questionType == Q::Counterpoint;
}

// Tempo and time signature are set before the build, which receives the parts object and fills it
// from the score.
TMidiPlayParts playPartsOf(const TNotationScore &score)
{
    TMidiPlayParts parts;
    parts.tempo = 90;
    parts.timeSig = 8;
    score.SMFBuild(parts, -1, true);
    return parts;
}

// Returns false in all cases, so that a function with a bool result can record the error and leave
// in one statement.
bool fail(TTaskResult &result, const QString &message, TErrorTypeNS::TErrorType type, const QString &detail)
{
    result.setError(message, type, detail);
    return false;
}

// Looks the text up under the assessor's translation context, so free functions can share its
// translations.
QString trAssessor(const char *text)
{
    return QCoreApplication::translate("TGenericDrillAssessor", text);
}

// Returns a reference to the group inside the list, not to the local one. Finish using it before
// adding another group, because appending may move the elements.
TDrill::FeedbackSectionGroup &addGroup(TDrill::Feedback &feedback, int kind, const QString &heading)
{
    TDrill::FeedbackSectionGroup group;
    group.kind = kind;
    group.headingText = heading;
    feedback.sectionGroups.append(group);
    return feedback.sectionGroups.last();
}

// A null score gives a null pointer. Otherwise the shared pointer takes ownership of the new
// clone, and changes to the clone's lifetime do not touch the original.
QSharedPointer<TNotationScore> cloneOf(const QSharedPointer<TNotationScore> &score)
{
    return score ? QSharedPointer<TNotationScore>(score->Clone(true, false, true)) : QSharedPointer<TNotationScore>();
}

void markModified(const QSharedPointer<TNotationScore> &score)
{
    if (score)
        score->modified = true;
}

} // namespace GenericDrillInfo

// Fills properties and data and returns an empty string on success. The link's own image
// properties are used unless it asks for the defaults, which are those of the extract. Properties
// are written before loading, so they are set even when an error is returned.
QString TGenericDrillInfo::loadImage(const QSharedPointer<TContentExtract> &extract, const TQuestionExtractPtr &link,
                                     TContentImageProperties &properties, QByteArray &data,
                                     const QString &unrecognisedText) const
{
    properties = link->imageProperties.useDefaults ? extract->imageProperties : link->imageProperties;
    TTaskResult result;
    data = extract->loadBlob(result);
    if (!result.isOk())
        return result.message();
    // Decoding serves as a test that the bytes are an image. The decoded picture is dropped and
    // the raw data is what the caller keeps.
    QImage image;
    if (!image.loadFromData(data))
        return unrecognisedText.arg(fileNameOf(extract));
    return {};
}

// Picks the question, stores it in state.question, then walks its extract links and loads those
// that the question's prompt, starting and assessment settings call for. Returns an empty string
// on success. An error stops the walk, so state may then be partly filled. With skipCompareCheck
// set, the compare copy does not get its merged options.
QString TGenericDrillInfo::loadQuestionExtracts(TTopicLevel &level, bool skipCompareCheck)
{
    // Jazz chord symbols, given to every notation the engine holds.
    TChordSymbolOptions symbolOptions;
    if (drill) {
        for (const TDrillOptions::SymbolEntry &entry : std::as_const(drill->options.jazzSymbols))
            symbolOptions.setEnabled(entry.first, entry.second);
    }
    // Symbol texts are drawn from the enabled options, so an empty set is reported before the
    // draw.
    if (symbolOptions.entries().isEmpty())
        return QStringLiteral("Internal error: jazz options not set");
    // The texts are drawn once per load and then shared, so that a chord is written the same way
    // in the notations the student sees and those used for comparison.
    state.jazzChordSymbols = TChordData::instance()->randomSymbolTexts(symbolOptions);
    for (const QSharedPointer<TNotationScore> &score :
         {answerNotation, compareCopyNotation, correctNotation, updateNotation, displayNotation, display2Notation,
          startingNotation, playNotation, feedbackNotation}) {
        // Notations the engine has not created yet are null here and are skipped.
        if (score)
            score->jazzSymbolMap = state.jazzChordSymbols;
    }
    if (answerRecord && answerRecord->notation)
        answerRecord->notation->jazzSymbolMap = state.jazzChordSymbols;

    // The question number.
    const int counter = drill ? drill->counters.que : 0;
    // A replay asks for the question under review. A number below 1 means none is given, and the
    // level chooses one as for a new question.
    int questionNum = replaying() ? drill->reviewQuestionNum : 0;
    if (questionNum < 1) {
        if (!level.questionSequence.isEmpty()) {
            // A fixed sequence takes precedence over the question list and starts again at its
            // end: with 3 entries and a counter of 4, index 1 is used.
            questionNum = level.questionSequence.at(counter % level.questionSequence.size());
        } else if (level.contentQuestions.isEmpty()) {
            return tr("No library questions to select from!");
        } else {
            const int count = int(level.contentQuestions.size());
            // Random choice covers indexes 0 to count - 1. Otherwise the counter runs through the
            // list in turn, so with 5 questions a counter of 7 gives index 2.
            const int index = level.randomQuestions ? choiceGenerator.generate(0, count - 1) : counter % count;
            questionNum = level.contentQuestions.at(index);
        }
    }
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionNum);
    if (!question)
        return tr("Question with internal id %1, not found!").arg(questionNum);
    state.question = question;
    qCDebug(lcGenericTopic) << "Content question num" << questionNum << "name" << question->name.source();
    // Each number is entered once, however often the question comes up again.
    if (!level.askedQuestions.contains(questionNum))
        level.askedQuestions.append(questionNum);

    // The choices built for the same question last time are kept.
    if (question->questionNum != choicesQuestionNum || replaying()) {
        // Reached for a different question or on replay. Storing the new number lets the next load
        // recognise a repeat and keep the choices.
        choiceSets.reset();
        choices.clear();
        choicesQuestionNum = question->questionNum;
    }

    const int type = question->questionType;
    // Prepares both key-signature notations from the defaults first, so they exist even if the
    // question has no blank link. A blank link found in the loop below builds them again with its
    // own options.
    if (type == Q::EnterKeySig)
        applyKeySigOptions(TNotationContentOptions::defaults());
    const bool noStart = drill && (drill->entryPlayOptions & NoStartingMaterial) != 0;
    const int figuredWord = drill ? drill->figuredOptions : 0;
    // Both sets of options outlive the loop because the update and correct links can come in
    // either order. They are merged after the loop, when both have been read.
    TNotationContentOptions updateOptions;
    TNotationContentOptions correctOptions;

    for (const TQuestionExtractPtr &link : std::as_const(question->extracts)) {
        if (!link)
            continue;
        const U::TExtractUsage usage = link->extractUsage;
        QSharedPointer<TContentExtract> extract;
        QString fileName;
        // A blank notation carries its settings in the link's option text and has no extract. For
        // the other usages, a link without a positive number or with an unknown extract is passed
        // over, while an extract without its file ends the load with an error.
        if (usage != U::NotationBlank) {
            if (link->extractNum <= 0)
                continue;
            extract = TContentFileData::instance()->findExtract(link->extractNum);
            if (!extract)
                continue;
            if (!extract->contentFile())
                return QStringLiteral("generateQuestion: Extract %1 is missing file.").arg(extract->extractNum);
            fileName = fileNameOf(extract);
        }
        QString error;
        switch (usage) {
        case U::DrillAudio:
        case U::DrillMidi:
            // A link may be present without being in use: it counts only if the question's play
            // prompt is of the same kind. The video, image, show and play cases below follow the
            // same rule.
            if (question->promptPlayType == usage) {
                state.promptPlayExtract = extract;
                state.replayEnabled = true;
            }
            break;
        case U::DrillVideo:
            if (question->promptPlayType == usage) {
                state.videoExtract = extract;
                state.videoSize = int(link->videoOptions.size);
                state.replayEnabled = true;
            }
            break;
        case U::DrillImage:
            if (question->promptShowType == usage) {
                state.imageExtract = extract;
                error = loadImage(extract, link, state.imageProperties, state.imageData, tr("Unrecognised image in %1."));
            }
            break;
        case U::DrillImage2:
            if (question->promptShow2Type == usage) {
                state.image2Extract = extract;
                error = loadImage(extract, link, state.image2Properties, state.image2Data,
                                  tr("Unrecognised image2 in %1."));
            }
            break;
        case U::NotationShow:
        case U::NotationShow2: {
            const bool second = usage == U::NotationShow2;
            // One case serves both display notations. The flag selects the prompt setting to test,
            // the score to fill and the error text.
            if ((second ? question->promptShow2Type : question->promptShowType) != usage)
                break;
            QSharedPointer<TNotationScore> &score = second ? display2Notation : displayNotation;
            ensureNotation(score);
            const QString loadError = loadNotation(extract, *score, link, question, figuredWord, false);
            if (!loadError.isEmpty()) {
                error = (second ? tr("Unable to load display2 notation %1.") : tr("Unable to load display notation %1."))
                            .arg(fileName)
                    + QStringLiteral("  ") + loadError;
            } else {
                // Display notations take no mouse input, so the mode is set to Nothing after a
                // successful load.
                score->MouseModeSet(TNotationMouseModeNS::Nothing, false);
            }
            break;
        }
        case U::NotationPlay:
            if (question->promptPlayType == usage) {
                ensureNotation(playNotation);
                const QString loadError = loadNotation(extract, *playNotation, link, question, 0, false);
                playNotation->defaultInstruments = question->playPianoInstead;
                if (!loadError.isEmpty())
                    error = tr("Unable to load play notation %1.").arg(fileName) + QStringLiteral("  ") + loadError;
            }
            break;
        case U::NotationUpdate:
            if (question->usesExtractUsage(usage))
                error = loadUpdateExtract(extract, link, updateOptions);
            break;
        case U::NotationBlank: {
            TNotationContentOptions blank;
            // A non-empty result is the option item that could not be read, and it goes into the
            // message.
            const QString parseError = blank.fromString(link->optionsText);
            if (!parseError.isEmpty())
                error = tr("Unrecognised blank option item '%1'").arg(parseError);
            else if (type == Q::EnterKeySig)
                applyKeySigOptions(blank);
            else
                state.textOptions = static_cast<const TNotationTextOptions &>(blank);
            break;
        }
        case U::NotationCorrect: {
            // A correct notation is loaded only when the question is assessed by comparing
            // notations. For other kinds of assessment the link is ignored.
            if (question->assessType != TContentQuestion::AssessCompareNotation)
                break;
            ensureNotation(correctNotation);
            const QString loadError =
                loadNotation(extract, *correctNotation, link, question, figuredWord, true, &correctOptions);
            if (!loadError.isEmpty()) {
                error = tr("Unable to load correct notation %1.").arg(fileName) + QStringLiteral("  ") + loadError;
                break;
            }
            // The scoring rules come from the options of the correct notation, not from those of
            // the notation the student edits.
            state.scoringMode = correctOptions.scoringMode;
            state.scoringAllPitches = correctOptions.scoreAllPitches;
            state.octavesSameStructure = correctOptions.octavesSameStructure;
            state.octavesUseIntervals = correctOptions.octavesUseIntervals;
            state.correctFileName = fileName;
            // The copy is loaded without the link's options. Those are applied after the loop,
            // combined with the options of the update notation.
            if (GenericDrillInfo::comparesWithCopy(type)) {
                ensureNotation(compareCopyNotation);
                TTaskResult result;
                if (!loadExtractNotation(result, extract, *compareCopyNotation))
                    error = tr("Unable to load compare notation %1.").arg(fileName) + QStringLiteral("  ")
                        + result.message();
            }
            break;
        }
        case U::NotationStarting:
            // Starting material needs the matching starting type and can be switched off by the
            // drill's play options. The audio and MIDI cases below apply the same two tests.
            if (question->startingType == TContentQuestion::StartingNotation && !noStart) {
                ensureNotation(startingNotation);
                const QString loadError = loadNotation(extract, *startingNotation, link, question, 0, false);
                startingNotation->defaultInstruments = question->playPianoInstead;
                if (!loadError.isEmpty())
                    error = tr("Unable to load starting notation %1.").arg(fileName) + QStringLiteral("  ") + loadError;
            }
            break;
        case U::AudioStarting:
        case U::MidiStarting: {
            const int starting =
                usage == U::AudioStarting ? TContentQuestion::StartingAudio : TContentQuestion::StartingMidi;
            if (question->startingType == starting && !noStart) {
                state.startingExtract = extract;
                state.replayEnabled = true;
            }
            break;
        }
        // A usage without a case is an error rather than being ignored, so a newly added usage has
        // to be handled here.
        default:
            error = QStringLiteral("Generic drill loading extracts: Unhandled extract usage %1.").arg(int(usage));
            break;
        }
        if (!error.isEmpty())
            return error;
    }

    // The compare copy must have the structure of the notation the student edits.
    if (GenericDrillInfo::comparesWithCopy(type) && question->assessType == TContentQuestion::AssessCompareNotation
        && compareCopyNotation && !skipCompareCheck) {
        // Works on a copy, so the options read from the correct link stay as they were. The merge
        // brings in the update notation's selections, and applying them fails when the two
        // notations differ in structure.
        TNotationContentOptions compareOptions = correctOptions;
        mergeCompareOptions(updateOptions, compareOptions);
        if (!compareCopyNotation->ContentOptionsApply(compareOptions, applyContext(*question, U::NotationUpdate)))
            return tr("The compare notation does not match the structure of the main notation.");
        // The options have changed the content, so the layout is computed again.
        compareCopyNotation->Relayout();
    }

    // Comes last because it matches boxes across the update, compare and correct notations, which
    // have to be loaded and have their options applied by then.
    removeEmptyChordBoxes();
    return {};
}

// Loads the notation the student edits, takes the entry settings from its options, and, for types
// that need it, prepares a correct notation from the same extract. Needs state.question to be set.
// The options are handed back through updateOptions for the later compare merge.
QString TGenericDrillInfo::loadUpdateExtract(const QSharedPointer<TContentExtract> &extract,
                                             const TQuestionExtractPtr &link, TNotationContentOptions &updateOptions)
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    const QString fileName = fileNameOf(extract);
    const int figuredWord = drill ? drill->figuredOptions : 0;
    ensureNotation(updateNotation);
    QString loadError = loadNotation(extract, *updateNotation, link, question, figuredWord, false, &updateOptions);
    if (!loadError.isEmpty())
        return tr("Unable to load update notation %1.").arg(fileName) + QStringLiteral("  ") + loadError;
    // Stored before the switch below, which reads noteTextType and creative from them.
    state.entryOptions = EntryOptions::from(updateOptions);
    state.selectionsAction = updateOptions.selectionsAction;
    state.figuredKeyAction = updateOptions.figuredKeyStart;
    state.figuredModsAction = updateOptions.figuredKeyMods;
    state.updateFileName = fileName;

    // The notation to compare with is the update extract itself.
    const auto loadCorrect = [&](const QString &failText) -> QString {
        ensureNotation(correctNotation);
        const QString error = loadNotation(extract, *correctNotation, link, question, figuredWord, true);
        if (!error.isEmpty())
            return failText.arg(fileName) + QStringLiteral("  ") + error;
        state.correctFileName = state.updateFileName;
        return {};
    };
    switch (question->questionType) {
    case Q::HighlightNotation:
        return loadCorrect(tr("Unable to load highlight correct notation %1."));
    case Q::EnterNotationText: {
        const QString error = loadCorrect(tr("Unable to load text correct notation %1."));
        if (!error.isEmpty())
            return error;
        using NT = TNotationContentOptions::NoteTextType;
        // Both notations get the same text items from the same options, so they can be compared
        // item by item. For combos, radios and check boxes the flag tells them apart: false for
        // the student's notation, true for the correct one. A text type without a case adds
        // nothing.
        switch (state.entryOptions.noteTextType) {
        case NT::Edit:
            updateNotation->LibraryEditsAdd(updateOptions);
            correctNotation->LibraryEditsAdd(updateOptions);
            break;
        case NT::Combo:
            updateNotation->LibraryCombosAdd(updateOptions, false, state.rhythmTerminologyUS);
            correctNotation->LibraryCombosAdd(updateOptions, true, state.rhythmTerminologyUS);
            break;
        case NT::Radio:
            updateNotation->LibraryRadiosAdd(updateOptions, false);
            correctNotation->LibraryRadiosAdd(updateOptions, true);
            break;
        case NT::CheckBox:
            updateNotation->LibraryCheckBoxesAdd(updateOptions, false);
            correctNotation->LibraryCheckBoxesAdd(updateOptions, true);
            break;
        }
        return {};
    }
    case Q::EnterBeaming:
        return loadCorrect(tr("Unable to load beaming correct notation %1."));
    case Q::EnterBarLines:
        return loadCorrect(tr("Unable to load bar line correct notation %1."));
    case Q::Creative:
        // The options object is created on first need, so the call below never receives a null
        // pointer. entryOptions keeps the ownership.
        if (!state.entryOptions.creative)
            state.entryOptions.creative = QSharedPointer<TNotationCreativeOptions>::create();
        updateNotation->CreativeOptionsApply(state.entryOptions.creative.get());
        return {};
    case Q::FourPartWriting: {
        // A separate correct notation is made if the student's notation has no chord-symbol row
        // below, does not show the figured chords, asks for roman entry from the bass, or lets the
        // figured key or its modifications be edited. In the remaining case nothing more is loaded
        // here.
        const bool needsCopy = updateNotation->RowIndexOf(false, TNotationBarWidgetTypeNS::bwtChordSymbol) < 0
            || !updateOptions.figuredChordsShown
            || (updateOptions.fourPartSource == TFiguredChordsSelectionTypeNS::FromBass
                && updateOptions.fourPartEnterRoman)
            || updateOptions.figuredKeyStart == FKA::Edit || updateOptions.figuredKeyMods == FKA::Edit;
        if (!needsCopy)
            return {};
        ensureNotation(correctNotation);
        TTaskResult result;
        if (!loadExtractNotation(result, extract, *correctNotation))
            return result.message();
        // The copy is loaded plain and then given the update options, so it has the same structure
        // as the student's notation.
        if (!correctNotation->ContentOptionsApply(updateOptions, applyContext(*question, U::NotationUpdate)))
            return tr("Unable to apply selections to the Four Part copied extract.");
        correctNotation->Relayout();
        return {};
    }
    default:
        return {};
    }
}

// Removes the chord boxes that are empty in the correct notation from all three notations, so the
// student is not given a box where no symbol is expected. Does nothing without a correct notation,
// or when the question does not enter chord symbols.
void TGenericDrillInfo::removeEmptyChordBoxes()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    if (!correctNotation || !question
        || !entersChordSymbols(*question, TNotationContentOptions::SelectionsAction(state.selectionsAction),
                               state.entryOptions.fourPartSource, creativeEditModes))
        return;
    const bool jazz = question->enterChordSymbolType == TContentQuestion::EnterChordJazz
        || creativeEditModes.indexOfValue(EntryModeJazz) >= 0;
    // Jazz symbols are looked for in the row above the staff, figured ones in the row below.
    const bool above = jazz;
    const int row = correctNotation->RowIndexOf(above, TNotationBarWidgetTypeNS::bwtChordSymbol);
    if (row < 0)
        return;
    // Boxes are matched by bar and position: the three notations come from one extract.
    const QList<TNotationBarChord *> correctBoxes = correctNotation->BarChordList(above, row);
    // The positions are collected before anything is removed, because the correct notation loses
    // its boxes in the loop below as well.
    QList<int> emptyIndexes;
    for (int i = 0; i < correctBoxes.size(); ++i) {
        const TNotationBarChord *box = correctBoxes.at(i);
        // In the figured case a box without a chord still counts as filled if it sets a key, and
        // it has to stay.
        if (box->ChordNum() == 0 && (jazz || !box->figureKeySet))
            emptyIndexes.append(i);
    }
    for (const QSharedPointer<TNotationScore> &score : {updateNotation, compareCopyNotation, correctNotation}) {
        if (!score)
            continue;
        const int scoreRow = score->RowIndexOf(above, TNotationBarWidgetTypeNS::bwtChordSymbol);
        if (scoreRow < 0)
            continue;
        const QList<TNotationBarChord *> boxes = score->BarChordList(above, scoreRow);
        // The box list was read before the removals, so the indexes keep their original meaning.
        // With four boxes and empty ones at 1 and 3, box 3 goes first, then box 1, and boxes 0 and
        // 2 remain.
        for (auto it = emptyIndexes.crbegin(); it != emptyIndexes.crend(); ++it) {
            // A notation with fewer boxes than the correct one is left alone at the positions it
            // does not have.
            if (*it < boxes.size())
                score->BarWidgetRemove(boxes.at(*it));
        }
    }
}

// Builds the student's and the correct notation from nothing, each with one part, one measure and
// one bar in the chosen clef. It can run twice for a question, first with defaults and then with
// the blank link's options, and clearing the scores makes the second run replace the first.
void TGenericDrillInfo::applyKeySigOptions(const TNotationContentOptions &options)
{
    ensureNotation(updateNotation);
    ensureNotation(correctNotation);
    for (const QSharedPointer<TNotationScore> &score : {updateNotation, correctNotation}) {
        score->Clear();
        score->defaultClefValue = options.keySigClefType;
        TNotationPart *part = score->PartAdd(0);
        part->ClefSet(options.keySigClefType);
        part->MeasureAdd(0);
        score->BarAdd(0);
    }
    // Only the correct notation receives the signature. It must be set before the palette is
    // chosen, since that choice reads its kind and count.
    correctNotation->KeySigSetSigned(options.keySigValue);

    updateNotation->MouseModeSet(KeySigEntryMouseMode, false);
    TNotationPart *part = updateNotation->parts.Part(0);
    TNotationMeasure *measure = part ? part->Measure(0) : nullptr;
    int kind = 0;
    // With the palette option both accidentals are offered, so the choice does not give the answer
    // away. Without it the palette holds just the accidental the answer needs: kind 1 with a count
    // above 0 gives flats, and the rest, including a signature with no accidentals, gives sharps.
    if (options.keySigPalette) {
        paletteFlags = TNotePaletteFlags(TNotePaletteFlags::Sharp | TNotePaletteFlags::Flat);
        kind = 2;
    } else if (correctNotation->keySigKind == 1 && correctNotation->keySigCount > 0) {
        paletteFlags = TNotePaletteFlags(TNotePaletteFlags::Flat);
        kind = 1;
    } else {
        paletteFlags = TNotePaletteFlags(TNotePaletteFlags::Sharp);
    }
    if (measure) {
        measure->keySig.editMode = KeySigEntryEditMode;
        // The kind is assigned after clearing, so that the cleared signature starts with the
        // chosen one.
        measure->keySig.Clear();
        measure->keySig.kind = kind;
    }
    updateNotation->Relayout();
    correctNotation->Relayout();
}

// Adapts the correct notation's options so that the compare copy gets the same editable structure
// as the student's notation. The result is written to compareOptions, and updateOptions is left
// unchanged.
void TGenericDrillInfo::mergeCompareOptions(const TNotationContentOptions &updateOptions,
                                            TNotationContentOptions &compareOptions) const
{
    // Just the Edit setting is carried over. Other values keep what the correct notation's options
    // say.
    if (updateOptions.figuredKeyStart == FKA::Edit)
        compareOptions.figuredKeyStart = FKA::Edit;
    if (updateOptions.figuredKeyMods == FKA::Edit)
        compareOptions.figuredKeyMods = FKA::Edit;
    const auto allowed = TNotationContentOptions::AllowedVoicesV1(state.question ? state.question->editAllowedVoices : 0);
    const QList<qint64> updateVoices = updateOptions.editableVoices(allowed, false);
    const QList<qint64> compareVoices = compareOptions.editableVoices(allowed, false);
    // Voices are paired by their position in the two lists, which needs equal lengths. If the
    // lengths differ, the compare notation keeps its own parts and selections, with the figured
    // settings above already merged.
    if (updateVoices.size() != compareVoices.size())
        return;
    compareOptions.parts = updateOptions.parts;
    compareOptions.selections = updateOptions.selections;
    // Selections shown as rests or blanks to the student become editable ones in the copy.
    if (compareOptions.selectionsAction == TNotationContentOptions::SelectionsAsRests
        || compareOptions.selectionsAction == TNotationContentOptions::SelectionsAsBlanks)
        compareOptions.selectionsAction = TNotationContentOptions::SelectionsEditable;
    // With identical voice lists the copied selections already fit and need no translation.
    if (updateVoices == compareVoices)
        return;
    // The update notation's voices, translated to the compare notation's.
    const auto pairOf = [](qint32 part, qint32 voice) { return qint64(part) | (qint64(voice) << 32); };
    // A part and voice are packed into one number, part in the low 32 bits and voice above. If the
    // update list holds part 0, voice 0 and the compare list has part 1, voice 0 at the same
    // position, an entry for part 0, voice 0 becomes part 1, voice 0. A pair that is not in the
    // update list stays as it is.
    for (TNotationContentOptions::SelectionEntry &entry : compareOptions.selections) {
        if (entry.voice != 1) {
            const qsizetype i = updateVoices.indexOf(pairOf(entry.part, 0));
            if (i >= 0) {
                // Unpacks the pair again: part 2 with voice 1 is stored as 4294967298, whose low
                // 32 bits give 2 and whose upper bits give 1.
                entry.part = qint32(compareVoices.at(i) & 0xFFFFFFFF);
                entry.voice = qint32(compareVoices.at(i) >> 32);
            }
        }
        if (entry.voice != 0) {
            const qsizetype j = updateVoices.indexOf(pairOf(entry.part, entry.voice));
            if (j >= 0) {
                entry.part = qint32(compareVoices.at(j) & 0xFFFFFFFF);
                entry.voice = qint32(compareVoices.at(j) >> 32);
            }
        }
    }
}
