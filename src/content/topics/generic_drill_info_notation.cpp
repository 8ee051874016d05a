// Loading the notation of a library question's extracts.

#include "content/files/content_extract.h"
#include "content/library/content_question.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/options/content_apply_context.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QMetaEnum>

#include <algorithm>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;

// The margins a loaded notation starts with, whatever the document kept.
constexpr int LoadedSystemMargin = 10;
// Note palette of four-part writing and counterpoint answers.
constexpr quint64 PartWritingPaletteMask = 4300569;

// The figured-options word: one nibble per option from bit 4 up; 0 leaves it alone.
void applyFiguredOptions(TNotationContentOptions &options, int word)
{
    // Example: word 0x2010 gives keyAction 1, modsAction 0, direct 2 and pivot 0, so the key start
    // takes action 1, direct chords become allowed, and the other two options keep their values.
    const int keyAction = (word >> 4) & 0xF;
    const int modsAction = (word >> 8) & 0xF;
    const int direct = (word >> 12) & 0xF;
    const int pivot = (word >> 16) & 0xF;
    if (keyAction != 0)
        options.figuredKeyStart = FKA(keyAction);
    if (modsAction != 0)
        options.figuredKeyMods = FKA(modsAction);
    // The two permissions have three states: 0 keeps the option, 2 turns it on, and any other
    // nibble turns it off. The zero test must come first, or an untouched nibble would read as a
    // refusal.
    if (direct != 0)
        options.figuredDirectAllowed = direct == 2;
    if (pivot != 0)
        options.figuredPivotAllowed = pivot == 2;
}

// One box with figureKeySet is enough. A score without a chord symbol row answers false, so
// extractOptionDefaults then leaves the figured options as they are.
bool hasFiguredKeyChangeBox(TNotationScore &score)
{
    const int row = score.RowIndexOf(false, TNotationBarWidgetTypeNS::bwtChordSymbol);
    if (row < 0)
        return false;
    const QList<TNotationBarChord *> boxes = score.BarChordList(false, row);
    return std::any_of(boxes.cbegin(), boxes.cend(), [](const TNotationBarChord *box) { return box->figureKeySet; });
}

// valueToKey gives null for a number outside the enum, which fromLatin1 turns into a null string,
// so an unknown usage is logged as empty text.
QString usageKey(int usage)
{
    return QString::fromLatin1(QMetaEnum::fromType<U::TExtractUsage>().valueToKey(usage));
}

} // namespace

// Each failure is recorded in result together with the false return. The score is not changed
// until LoadData runs, so the earlier failures leave it as it was; a failure from there on may
// not.
bool TGenericDrillInfo::loadExtractNotation(TTaskResult &result, const QSharedPointer<TContentExtract> &extract,
                                            TNotationScore &score)
{
    // The caller has to fill the jazz symbol map before the call. Testing it first means that no
    // blob is read for a score that is not set up.
    if (score.jazzSymbolMap.isEmpty()) {
        result.setError(QStringLiteral("loadExtractNotation: jazz symbols are empty."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!extract) {
        result.setError(QStringLiteral("loadExtractNotation: extract is null."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QByteArray bytes = extract->loadBlob(result);
    if (!result.isOk())
        return false;
    // Native documents, plain or compressed, and MusicXML, plain or compressed.
    const QString error = score.LoadData(bytes);
    // LoadData reports through its text, where empty means success. The text is moved into result
    // so that callers have one place to look for an error.
    if (!error.isEmpty()) {
        result.setError(error, TErrorTypeNS::etGeneralError);
        return false;
    }
    // The extract's start and end refer to positions in the loaded document, so this can only
    // follow LoadData.
    score.ExtractApply(extract->startPos, extract->endPos, extract->startBeat, extract->endAfterBeat, false);
    score.CursorReset(0, 0);
    // Set after loading, so that these values replace those the document brought, and before
    // Relayout, so that the layout uses them.
    score.systemMarginTop = LoadedSystemMargin;
    score.systemMarginBottom = LoadedSystemMargin;
    score.Relayout();
    return true;
}

// Returns an empty text on success and a message otherwise. The score is loaded first, then the
// options are settled from the link, the question and figuredOptions in that order, and only then
// applied. The call can also change the link, whose options text is filled in when it is empty.
QString TGenericDrillInfo::loadNotation(const QSharedPointer<TContentExtract> &extract, TNotationScore &score,
                                        const TQuestionExtractPtr &link, const QSharedPointer<TContentQuestion> &question,
                                        int figuredOptions, bool asCorrect, TNotationContentOptions *optionsOut)
{
    if (!link)
        return QStringLiteral("loadNotation: question extract is null.");
    if (!question)
        return QStringLiteral("loadNotation: question is null.");
    const U::TExtractUsage usage = link->extractUsage;
    // Refused before the score is touched, since a blank notation is not something to load through
    // this path.
    if (usage == U::NotationBlank)
        return QStringLiteral("loadNotation: unexpected NotationBlank extract type.");

    TTaskResult result;
    if (!loadExtractNotation(result, extract, score))
        return result.fullMessage();

    const int type = question->questionType;
    // The flag is only ever raised here. For other usages and question types the score keeps
    // whatever value it had after loading.
    if (usage == U::NotationUpdate
        && (type == Q::UpdateNotation || type == Q::HighlightNotation || type == Q::EnterBeaming || type == Q::Creative
            || type == Q::FourPartWriting || type == Q::Counterpoint))
        score.useVoiceEditable = true;

    TNotationContentOptions options;
    QString parseError;
    // A stored options text takes precedence; the defaults are worked out only for a link that has
    // none.
    if (!link->optionsText.isEmpty()) {
        // A part the score does not have is refused.
        parseError = options.fromString(link->optionsText, score.PartCount());
    } else {
        // The defaults may depend on chord boxes found in the score, so the extract must already
        // be loaded. False means that the usage has no defaults.
        if (!extractOptionDefaults(*question, usage, score, options))
            return QStringLiteral("loadNotation: unhandled extract_usage %1 for default options.").arg(int(usage));
        // The defaults are kept on the link, so the next load takes the parsing branch. They are
        // saved before the question's selection mode and the figured word are applied, which keeps
        // those adjustments of a single call out of the stored text.
        link->optionsText = options.toString();
        link->setModified();
    }
    qCDebug(lcGenericTopic) << "loadNotation usage" << usageKey(usage) << "options" << link->optionsText;
    // Tested after the log line, so that the rejected options text still appears in the log.
    if (!parseError.isEmpty())
        return tr("Unrecognised notation option item '%1'").arg(parseError);

    // SelectionsUseQuestion is a placeholder: it is replaced by the question's own
    // editModeDurations before the options are applied or handed out.
    if (options.selectionsAction == TNotationContentOptions::SelectionsUseQuestion)
        options.selectionsAction = TNotationContentOptions::SelectionsAction(question->editModeDurations);
    // Runs after both the stored and the default options, so a nonzero nibble overrides either. A
    // word of 0, as loadChoiceNotation passes, changes nothing.
    applyFiguredOptions(options, figuredOptions);
    // The same extract can be loaded for the answer or as the correct copy; asCorrect chooses
    // between the background and foreground highlight modes.
    if (usage == U::NotationUpdate && type == Q::HighlightNotation) {
        score.selectShowMode = question->getHighlightSelectMode();
        score.MouseModeSet(asCorrect ? TNotationMouseModeNS::HighlightEventFG : TNotationMouseModeNS::HighlightEventBG,
                           false);
    }
    // Handed out before the options are applied, so the caller has the final options even if
    // applying them fails.
    if (optionsOut)
        *optionsOut = options;

    ContentApplyContext context;
    context.allowedVoices = question->editAllowedVoices;
    context.selectedPartsOnly = question->editsSelectedVoices(usage);
    if (!score.ContentOptionsApply(options, context))
        return tr("Unable to apply selections to the extract.");
    // The layout made in loadExtractNotation predates the options, so it is computed again now
    // that they are applied.
    score.Relayout();
    return {};
}

// Finds the link and extract of one usage on the library choice and passes them to loadNotation
// with no figured changes. The text returned is empty only on success.
QString TGenericDrillInfo::loadChoiceNotation(TNotationScore &score, TQuestionExtract::TExtractUsage usage,
                                              const TGenericDrillChoice &choice,
                                              const QSharedPointer<TContentQuestion> &question)
{
    const TQuestionChoicePtr &library = choice.libraryChoice;
    const TQuestionExtractPtr link = library ? library->questionExtract(usage) : TQuestionExtractPtr();
    // A null link covers two cases: no library choice at all, and a choice without an extract of
    // this usage. Past this block library is therefore not null.
    if (!link) {
        // The two result notations are optional, so their absence gets a wording of its own. It is
        // still a non-empty text, and the score stays unloaded.
        if (usage == U::ChoiceResultNotationShow || usage == U::ChoiceResultNotationShow2)
            return QStringLiteral("loadChoiceNotation: usage %1 not required").arg(int(usage));
        return QStringLiteral("loadChoiceNotation: usage %1 not found").arg(int(usage));
    }
    const QSharedPointer<TContentExtract> extract = library->extract(usage);
    if (!extract)
        return QStringLiteral("loadChoiceNotation: usage %1 extract not found").arg(int(usage));
    return loadNotation(extract, score, link, question, 0, false, nullptr);
}

// Sets partsUsage from the usage, then the palette and figured options of the two answer usages.
// It returns false only for a usage the switch does not list, in which case options is unchanged.
bool TGenericDrillInfo::extractOptionDefaults(const TContentQuestion &question, TQuestionExtract::TExtractUsage usage,
                                              TNotationScore &score, TNotationContentOptions &options)
{
    using PU = TNotationContentOptions::PartsUsage;
    const int type = question.questionType;
    switch (usage) {
    case U::ChoiceDrillNotation:
    case U::ChoiceResultNotationShow:
    case U::ChoiceResultNotationShow2:
    case U::NotationShow:
    case U::NotationShow2:
        options.partsUsage = PU::View;
        break;
    case U::ChoiceResultNotationPlay:
    case U::NotationPlay:
    case U::NotationStarting:
        options.partsUsage = PU::Play;
        break;
    case U::NotationUpdate:
    case U::NotationCorrect:
        // Chord symbol questions get View even for the answer and its correct copy; the other
        // question types get Edit.
        options.partsUsage = type == Q::EnterChordSymbols ? PU::View : PU::Edit;
        break;
    default:
        return false;
    }

    if (usage == U::NotationUpdate || usage == U::NotationCorrect) {
        if (type == Q::FourPartWriting || type == Q::Counterpoint) {
            options.palette = TNotePaletteFlags(PartWritingPaletteMask);
            options.jazzChordsShown = false;
            // Only a hidden key start is raised to Show, and the modifications follow it. If the
            // start already has another value, both are kept.
            if (options.figuredKeyStart == FKA::Hide) {
                options.figuredKeyStart = FKA::Show;
                options.figuredKeyMods = FKA::Show;
            }
        } else if (options.figuredKeyStart == FKA::Hide) {
            // Example: a figured UpdateNotation question with appNum 1 shows the key start and
            // lets the modifications be edited in NotationUpdate; with another appNum both are
            // editable. In NotationCorrect both are only shown.
            const bool figuredEntry = question.enterChordSymbolType == TContentQuestion::EnterChordFigured;
            if (figuredEntry && (type == Q::UpdateNotation || type == Q::EnterChordSymbols)) {
                if (usage == U::NotationUpdate) {
                    options.figuredKeyStart = question.appNum != 1 ? FKA::Edit : FKA::Show;
                    options.figuredKeyMods = FKA::Edit;
                } else {
                    options.figuredKeyStart = FKA::Show;
                    options.figuredKeyMods = FKA::Show;
                }
            } else if (hasFiguredKeyChangeBox(score)) {
                options.figuredKeyStart = FKA::Show;
                options.figuredKeyMods = FKA::Show;
            }
        }
    }
    // Reached for every usage the switch accepts, with partsUsage already chosen.
    score.ContentOptionsPartsGet(options);
    return true;
}
