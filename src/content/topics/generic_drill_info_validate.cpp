// The checks of a library question's settings that the question editors run, and that
// question generation runs again on the live engine. Each returns the first finding as the
// text the editor shows, empty when the settings can work; nothing is written anywhere.

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/harmony/har_data.h"
#include "content/harmony/har_db_chord.h"
#include "content/library/content_question.h"
#include "content/music/clef_type.h"
#include "content/music/time_sig_data.h"
#include "content/music/time_sig_item.h"
#include "content/topics/generic_drill_info.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_question.h"
#include "widget/drill/tapping.h"

#include <QtCore/QStringListModel>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using NT = TNotationContentOptions::NoteTextType;
using namespace TNotationBarWidgetTypeNS;

// Also covers a score that was never created, so callers can use the pointer after a true result.
bool hasBars(const QSharedPointer<TNotationScore> &score)
{
    return score && score->BarCount() > 0;
}

// Four-part chord numbers the automatic assessment can judge.
bool fourPartChordSupported(int chordNum)
{
    // The accepted numbers have two gaps: 160 passes but 161 does not, 500 to 813 pass, and 814 to
    // 2047 do not.
    return chordNum <= 160 || (chordNum >= 500 && chordNum <= 813) || chordNum >= 2048;
}

// Falls back to the plain number, so a message can name a chord that has no entry or no name.
QString chordName(int chordNum)
{
    const THar_DBChord *chord = THarData::instance().chord(chordNum);
    const QString name = chord ? chord->chordNameBase.text() : QString();
    return name.isEmpty() ? QString::number(chordNum) : name;
}

// The bar-widget type that holds the answers of a note-text type.
int noteTextWidgetType(NT type)
{
    // Any type not listed is treated as an edit field.
    switch (type) {
    case NT::Combo:
        return bwtLibraryCombo;
    case NT::Radio:
        return bwtLibraryRadio;
    case NT::CheckBox:
        return bwtLibraryCheckBox;
    case NT::Edit:
    default:
        return bwtLibraryEdit;
    }
}

// The widgets of the score's current row with the index of the bar each stands in.
QList<QPair<int, const TNotationBarWidget *>> currentRowItems(const TNotationScore &score)
{
    // The pointers still belong to the score's bars, so the list must not outlive them. Bar
    // indexes start at 0; messages add 1.
    QList<QPair<int, const TNotationBarWidget *>> items;
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            const TNotationBarWidget *widget = bar->Widget(i);
            // The row number alone does not identify a row, since it has to match together with
            // the side, above or below the staff.
            if (widget->above == score.currentRowAbove && widget->row == score.currentRow)
                items.append({b, widget});
        }
    }
    return items;
}

// Whether the student enters chord symbols in the question: the engine's flag once the
// notation is set up, before that what the question type and its settings ask.
bool chordSymbolsEditable(const TContentQuestion &question, const TGenericDrillInfo::EntryOptions &entry)
{
    if (entry.chordsEdit)
        return true;
    switch (question.questionType) {
    case Q::EnterChordSymbols:
        return true;
    case Q::UpdateNotation:
    case Q::Counterpoint:
        return question.enterChordSymbolType != TContentQuestion::SymbolsNotEditable;
    case Q::FourPartWriting:
        // In four-part writing the student enters symbols only when both settings hold: the work
        // starts from the bass and Roman numerals are asked for.
        return entry.fourPartSource == TFiguredChordsSelectionTypeNS::FromBass && entry.fourPartEnterRoman;
    default:
        return false;
    }
}

} // namespace

// Confirms that the tapped music and the music used for assessment are the same extract, then
// loads that extract to count its selected parts. On the way it fills correctNotation and
// state.correctFileName. state.question must be set, as it is dereferenced without a test.
QString TGenericDrillInfo::validateCorrectTap()
{
    const TContentQuestion &question = *state.question;
    if (question.assessType != TContentQuestion::AssessCompareNotation)
        return tr("Unexpected tapping assess type %1").arg(question.assessType);
    const TQuestionExtractPtr correctLink = question.questionExtract(U::NotationCorrect);
    if (!correctLink)
        return QStringLiteral("validateCorrectTap: missing notation correct usage.");
    // The student taps either after hearing the music or while seeing it, and the tapping type
    // decides which of the two extracts has to match.
    const TQuestionExtractPtr tappedLink =
        question.questionExtract(question.tapDrillType == Tapping::drillAfterPlay ? U::NotationPlay : U::NotationShow);
    // A missing extract counts as number 0. If assessment uses extract 15 and the tapped one is
    // 12, the message names 15 and expects 12.
    const int tappedNum = tappedLink ? tappedLink->extractNum : 0;
    if (tappedNum != correctLink->extractNum)
        return tr("Unexpected assess extract number %1, expected %2").arg(correctLink->extractNum).arg(tappedNum);

    const QSharedPointer<TContentExtract> extract = TContentFileData::instance()->findExtract(correctLink->extractNum);
    if (!extract)
        return QStringLiteral("validateCorrectTap: missing notation correct extract.");
    const QSharedPointer<TContentFile> file = extract->contentFile();
    if (!file)
        return QStringLiteral("validateCorrectTap: missing notation correct file.");
    // loadNotation takes the score by reference, so the object has to exist before the call.
    ensureNotation(correctNotation);
    const QString error = loadNotation(extract, *correctNotation, correctLink, state.question,
                                       drill ? drill->figuredOptions : 0, true);
    if (!error.isEmpty())
        return tr("Unable to load the notation selected for tapping question assessment %1.").arg(file->fileName)
            + QStringLiteral("  ") + error;
    // Set after a successful load only, so a failed load leaves the earlier name in place.
    state.correctFileName = file->fileName;

    // The editable flag marks the part selected for assessment. Exactly one is required, because
    // two would leave it open which rhythm the taps are compared with.
    int selected = 0;
    for (int p = 0; p < correctNotation->PartCount(); ++p) {
        if (correctNotation->Part(p)->editable)
            ++selected;
    }
    if (selected == 0)
        return tr("You must select one part to be used to assess tapping.");
    if (selected > 1)
        return tr("You must select only one part to be used to assess tapping..");
    return {};
}

// Compares the question's notation with the one used for assessment and stops at the first
// difference. The order of the tests matters: both scores are shown to exist before their bars,
// meters and voices are read. Question types that do not assess by comparison pass at once.
QString TGenericDrillInfo::validateCompareNotation(bool requireQuestionNotation)
{
    const TContentQuestion &question = *state.question;
    if (question.assessType != TContentQuestion::AssessCompareNotation)
        return {};
    const QString &updateName = state.updateFileName;
    const QString &correctName = state.correctFileName;
    // A known file name means that a notation was chosen but is empty. Without a name nothing was
    // chosen, which is a finding only if the caller requires a notation; otherwise the remaining
    // comparisons are skipped.
    if (!hasBars(updateNotation)) {
        if (!updateName.isEmpty())
            return tr("The notation selected for the question ('%1') does not have any bars.").arg(updateName);
        if (requireQuestionNotation)
            return tr("The notation for the question is not selected.");
        return {};
    }
    if (!hasBars(correctNotation)) {
        if (!correctName.isEmpty())
            return tr("The notation selected for assessment ('%1') does not have any bars.").arg(correctName);
        return tr("The notation for assessment is not selected.");
    }

    const QString suffix = QStringLiteral("\n\n") + tr("The question will not work correctly with these settings.");
    correctNotation->Relayout();
    // Bar count and meter may differ only when scoring looks at pitch alone and at all pitches. If
    // either condition is missing, both have to agree.
    if (state.scoringMode != TNotationContentOptions::ScoringPitchOnly || !state.scoringAllPitches) {
        if (correctNotation->BarCount() != updateNotation->BarCount())
            return tr("The notation selected for assessment ('%1') has a different number of bars (%2) than the notation "
                      "selected for the question ('%3') with %4.")
                       .arg(correctName)
                       .arg(correctNotation->BarCount())
                       .arg(updateName)
                       .arg(updateNotation->BarCount())
                + suffix;
        if (correctNotation->defaultMeter != updateNotation->defaultMeter)
            return tr("The notation selected for assessment ('%1') has a different time signature %2 than the notation "
                      "selected for the question ('%3') with %4.")
                       .arg(correctName, TTimeSigData::timeSigName(correctNotation->defaultMeter), updateName,
                            TTimeSigData::timeSigName(updateNotation->defaultMeter))
                + suffix;
    }
    // Here the answers are the symbols, so their number is compared and the editable voices are
    // not.
    if (question.questionType == Q::EnterChordSymbols)
        return validateChordSymbolNotation(suffix);

    // Only the number of editable voices is compared, not which parts they are in.
    const qsizetype correctVoices = correctNotation->EditableVoices().size();
    const qsizetype updateVoices = updateNotation->EditableVoices().size();
    if (correctVoices != updateVoices)
        return tr("The notation selected for assessment ('%1') has a different number of voices for assessing (%2) than "
                  "the notation selected for the question ('%3') has voices marked editable %4.")
                   .arg(correctName)
                   .arg(correctVoices)
                   .arg(updateName)
                   .arg(updateVoices)
            + suffix;
    // Updating a notation can include chord symbols, so the symbols are checked in addition to the
    // voices.
    if (question.questionType == Q::UpdateNotation)
        return validateChordSymbolNotation(suffix);
    return {};
}

// Compares the number of chord symbols in the two notations for the symbol type being entered. The
// suffix comes from validateCompareNotation, so these messages end like its own.
QString TGenericDrillInfo::validateChordSymbolNotation(const QString &settingsWarningSuffix)
{
    const int symbolType = state.question->enterChordSymbolType;
    // With any other symbol setting the student enters no symbols of these two kinds, so there is
    // nothing to count.
    if (symbolType != TContentQuestion::EnterChordFigured && symbolType != TContentQuestion::EnterChordJazz)
        return {};
    if (!correctNotation || !updateNotation)
        return {};
    // Roman numeral symbols stand below the staff, jazz symbols above it.
    const bool jazz = symbolType == TContentQuestion::EnterChordJazz;
    // The flag doubles as the side of the staff, so symbols of the other kind are not counted.
    const int correctCount = correctNotation->BarWidgetCountOf(jazz, bwtChordSymbol);
    const int updateCount = updateNotation->BarWidgetCountOf(jazz, bwtChordSymbol);
    const QString &correctName = state.correctFileName;
    // Tested before the comparison, since 0 against 0 would otherwise pass as equal.
    if (correctCount == 0)
        return (jazz ? tr("The notation selected for assessment ('%1') does not have any jazz chord symbols.")
                     : tr("The notation selected for assessment ('%1') does not have any Roman numeral chord symbols."))
                   .arg(correctName)
            + settingsWarningSuffix;
    // For example, 8 symbols for assessment against 6 in the question is a finding, and so is the
    // reverse.
    if (correctCount != updateCount)
        return (jazz ? tr("The notation selected for assessment ('%1') has a different number of jazz chord symbols %2 "
                          "than the notation selected for the question ('%3') with %4.")
                     : tr("The notation selected for assessment ('%1') has a different number of Roman numeral chord "
                          "symbols %2 than the notation selected for the question ('%3') with %4."))
                   .arg(correctName)
                   .arg(correctCount)
                   .arg(state.updateFileName)
                   .arg(updateCount)
            + settingsWarningSuffix;
    return {};
}

// Looks for the symbols that the question's settings rely on. The content tests need strict and a
// notation, while the pivot rule depends on settings alone and applies in either mode.
QString TGenericDrillInfo::validateQuestionChordSymbols(bool strict)
{
    const TContentQuestion &question = *state.question;
    const EntryOptions &entry = state.entryOptions;
    const QString &name = state.updateFileName;
    if (strict && updateNotation) {
        const bool fourPart = question.questionType == Q::FourPartWriting;
        // Four-part writing needs Roman numeral symbols whatever the symbol setting says.
        if (question.enterChordSymbolType == TContentQuestion::EnterChordFigured || fourPart) {
            if (updateNotation->BarChordList(false, -1).isEmpty())
                return tr("The notation selected for the question ('%1') does not have any Roman numeral chord symbols.")
                    .arg(name);
        }
        if (question.enterChordSymbolType == TContentQuestion::EnterChordJazz
            && updateNotation->BarChordList(true, -1).isEmpty())
            return tr("The notation selected for the question ('%1') does not have any jazz chord symbols.").arg(name);
        // Working from the bass needs figured bass labels on top of the Roman numerals already
        // tested above.
        if (fourPart && entry.fourPartSource == TFiguredChordsSelectionTypeNS::FromBass
            && updateNotation->BarWidgetCountOf(false, bwtLabelFiguredBass) == 0)
            return tr("The notation selected for the question ('%1') does not have any figured bass chord symbols.")
                .arg(name);
    }
    if (entry.allowPivot && !chordSymbolsEditable(question, entry))
        return tr("Enter pivot-allowed can only be used if chord symbols are editable.");
    return {};
}

// Checks that the question's notation suits its type. Without strict, the tests of chord symbol
// content, four-part voices and text items are left out; the others run in both modes. Most cases
// only read, but the beaming case also fills the beaming lists in state. state.question must be
// set.
QString TGenericDrillInfo::validateQuestionNotation(bool strict)
{
    const TContentQuestion &question = *state.question;
    const int type = question.questionType;
    // A key signature question is accepted with no notation at all, so this comes before the bar
    // test.
    if (type == Q::EnterKeySig)
        return {};
    const QString &name = state.updateFileName;
    if (!hasBars(updateNotation)) {
        if (name.isEmpty())
            return tr("The notation for the question is not selected.");
        return tr("The notation selected for the question ('%1') does not have any bars.").arg(name);
    }
    TNotationScore &update = *updateNotation;
    const EntryOptions &entry = state.entryOptions;
    const bool fromBass = entry.fourPartSource == TFiguredChordsSelectionTypeNS::FromBass;

    switch (type) {
    case Q::UpdateNotation:
    case Q::FourPartWriting:
    case Q::Counterpoint: {
        // Symbol findings come first, before any finding about parts and voices.
        QString result = validateQuestionChordSymbols(strict);
        if (!result.isEmpty())
            return result;
        // The loop gathers these totals over all parts, and the rules of the single question types
        // are applied to them afterwards. An index of -1 means that no such part was found.
        int visibleParts = 0;
        int visibleVoices = 0;
        int editableParts = 0;
        int editableVoices = 0;
        int bassPart = -1;
        int fixedPart = -1;
        for (int p = 0; p < update.PartCount(); ++p) {
            const TNotationPart *part = update.Part(p);
            // Visibility is counted for every part, including those the student cannot edit. A
            // part with both voices active adds 1 to visibleParts and 2 to visibleVoices.
            const bool shown1 = part->VoiceOptions(0).active;
            const bool shown2 = part->VoiceOptions(1).active;
            if (shown1 || shown2)
                ++visibleParts;
            visibleVoices += int(shown1) + int(shown2);
            const bool bass = part->clefType == TClefTypeNS::ctBass;
            // Voice 2 in a bass clef serves as the bass voice, whether or not its part is
            // editable.
            if (bass && shown2)
                bassPart = p;
            // Voice settings of a part that is not editable are skipped, so an editable flag left
            // on such a voice does not count.
            if (!part->editable) {
                fixedPart = p;
                continue;
            }
            ++editableParts;
            if (part->VoiceOptions(0).editable) {
                ++editableVoices;
                // An editable voice needs at least one selected item, otherwise the student would
                // have nothing to change in it.
                if (!part->VoiceOptions(0).marked)
                    return tr("In the notation selected for the question ('%1'), part '%2', voice 1 is marked editable, "
                              "please select at least one item in the voice to be edited.")
                        .arg(name, part->DisplayName(p));
            }
            if (part->VoiceOptions(1).editable) {
                ++editableVoices;
                // The given bass is the starting point of this exercise, so the student must not
                // be able to change it.
                if (type == Q::FourPartWriting && fromBass && bass)
                    return tr("In the notation selected for the question ('%1'), the bass voice must not be editable if "
                              "four-part from figured bass is selected.")
                        .arg(name);
                if (!part->VoiceOptions(1).marked)
                    return tr("In the notation selected for the question ('%1'), part '%2', voice 2 is marked editable, "
                              "please select at least one item in the voice to be edited.")
                        .arg(name, part->DisplayName(p));
            }
        }
        if (type == Q::FourPartWriting && strict) {
            // Two parts with two active voices each reach the required four, as do four parts with
            // one voice each.
            if (visibleVoices < 4)
                return tr("In the notation selected for the question ('%1'), there must be at least four voices visible.")
                    .arg(name);
            // Only presence is left to test here; an editable bass voice has already ended the
            // loop with its own message.
            if (fromBass && bassPart < 0)
                return tr("In the notation selected for the question ('%1'), voice 2 in a bass clef must be present and "
                          "not editable if four-part from figured bass is selected.")
                    .arg(name);
            // Unsupported chord numbers matter only when the program judges the answer itself;
            // other kinds of assessment accept them.
            if (question.assessType == TContentQuestion::AssessAuto) {
                for (const TNotationBarChord *chord : update.BarChordList(false, -1)) {
                    if (!fourPartChordSupported(chord->ChordNum()))
                        return tr("In the notation selected for the question ('%1'), the %2 chord symbol is not "
                                  "supported for this question type.")
                            .arg(name, chordName(chord->ChordNum()));
                }
            }
        }
        if (type == Q::Counterpoint) {
            if (!update.DefaultMeterInSet())
                return tr("The notation selected for the question ('%1') must have time signature 4/4, 2/2, Common or "
                          "Cut Common.")
                    .arg(name);
            // These totals also ensure that fixedPart is a real index: two visible parts with just
            // one editable part leave at least one that is not editable.
            if (visibleParts != 2 || visibleVoices != 2 || editableParts != 1 || editableVoices != 1)
                return tr("In the notation selected for the question ('%1'), there must be two parts visible, and only "
                          "one of them with an editable voice.")
                    .arg(name);
            // The given line must consist of whole notes, against which the student writes the
            // other voice.
            if (!update.PartIsWholeNoteLine(fixedPart))
                return tr("In the notation selected for the question ('%1'), there must be two parts visible - the part "
                          "that is not editable must have only whole notes.")
                    .arg(name);
        } else if (editableVoices == 0) {
            // Counterpoint does not need this test, as it has already required exactly one
            // editable voice.
            return tr("The notation selected for the question ('%1') does not have any voices marked editable.").arg(name);
        }
        return {};
    }
    case Q::HighlightNotation: {
        // Highlighting whole bars takes every part into account, while the other kinds look only
        // at parts marked for highlight.
        const bool wholeBars = question.enterHighlightType == TContentQuestion::HighlightBars;
        if (!wholeBars) {
            bool marked = false;
            // Stops at the first marked part, since one is enough.
            for (int p = 0; p < update.PartCount() && !marked; ++p)
                marked = update.Part(p)->editable;
            if (!marked)
                return tr("The notation selected for the question ('%1') does not have any parts marked for highlight.")
                    .arg(name);
        }
        // The loop below uses one index for both scores, so the counts have to agree. A missing
        // assessment notation counts as 0 parts: it is either reported here or, with no parts in
        // the question either, never accessed.
        const int correctParts = correctNotation ? correctNotation->PartCount() : 0;
        if (correctParts != update.PartCount())
            return tr("The notation selected for the question ('%1') for highlight does not have matching part counts "
                      "when loaded for assessment (%2, %3).")
                .arg(name)
                .arg(update.PartCount())
                .arg(correctParts);
        for (int p = 0; p < update.PartCount(); ++p) {
            // Whether a part takes part is read from the question's notation, but the selected
            // items are read from the one for assessment.
            if (!wholeBars && !update.Part(p)->editable)
                continue;
            const TNotationPart *correctPart = correctNotation->Part(p);
            // A single selected item in either voice settles the check for the whole question.
            if (correctPart->VoiceOptions(0).marked || correctPart->VoiceOptions(1).marked)
                return {};
        }
        return tr("In the notation selected for the question ('%1'), please select at least one item in one of parts to "
                  "be highlighted.")
            .arg(name);
    }
    case Q::EnterChordSymbols:
        return validateQuestionChordSymbols(strict);
    case Q::EnterNotationText: {
        // Nothing about the text items is examined unless strict is set.
        if (!strict)
            return {};
        const QString questionName = question.name.text();
        // The text items live in the assessment notation, so a missing one is reported in the same
        // words as one without items.
        if (!correctNotation)
            return tr("The notation selected for the question '%1' does not have any text items added in Modify "
                      "Selections.")
                .arg(questionName);
        const int widgetType = noteTextWidgetType(entry.noteTextType);
        // Items in other rows are ignored, even if they are of the right type.
        const QList<QPair<int, const TNotationBarWidget *>> items = currentRowItems(*correctNotation);
        int count = 0;
        if (entry.noteTextType == NT::Combo) {
            if (!correctNotation->libraryTextModel)
                return tr("The notation selected for the question '%1' does not have a text model.").arg(questionName);
            const QStringList entries = correctNotation->libraryTextModel->stringList();
            if (entries.isEmpty())
                return tr("The text question '%1' does not have any List Entries to select from.").arg(questionName);
            for (const auto &[barIndex, widget] : items) {
                if (widget->WidgetType() != widgetType)
                    continue;
                // Counted before the text is looked at, so an empty optional item still proves
                // that the question has text items.
                ++count;
                const QString answer = widget->Text();
                if (answer.isEmpty() && entry.noteTextOptional)
                    continue;
                // The match is exact, including case: an item "Cadence" is not covered by a list
                // entry "cadence".
                if (!entries.contains(answer))
                    return tr("The notation selected for the question '%1' has a text item in Modify Selections in bar "
                              "%2 that does not have a matching answer in List Entries.")
                        .arg(questionName)
                        .arg(barIndex + 1);
            }
        } else {
            // Radio buttons and check boxes carry the answer in their checked state, so at least
            // one must be ticked. Edit fields are only counted.
            int ticked = 0;
            for (const auto &[barIndex, widget] : items) {
                if (widget->WidgetType() != widgetType)
                    continue;
                ++count;
                if (widget->IsCheckable() && widget->Checked())
                    ++ticked;
            }
            // With three buttons and none ticked this message appears. With no buttons at all it
            // is passed over, and the test for missing items below reports instead.
            if ((entry.noteTextType == NT::Radio || entry.noteTextType == NT::CheckBox) && count > 0 && ticked == 0)
                return tr("The notation selected for the question '%1' has text button items and none of them have been "
                          "checked in Modify Selections.")
                    .arg(questionName);
        }
        if (count == 0)
            return tr("The notation selected for the question '%1' does not have any text items added in Modify "
                      "Selections.")
                .arg(questionName);
        return {};
    }
    case Q::EnterBeaming: {
        // Exactly one voice is accepted, because prepareBeamingParts works out the beamings for a
        // single part and voice.
        const QList<TNotationScore::PartVoice> voices = update.EditableVoices();
        if (voices.isEmpty())
            return tr("The notation selected for the question ('%1') does not have any voices marked for beaming.")
                .arg(name);
        if (voices.size() > 1)
            return tr("The notation selected for the question ('%1') has more than one voice marked for beaming.")
                .arg(name);
        // This test does real work: it builds the accepted beamings in state and then looks at
        // whether any came out. An empty list means that no allowed grouping produced a beam in
        // this voice.
        prepareBeamingParts(voices.constFirst().first, voices.constFirst().second);
        if (!state.beamingCorrectParts || state.beamingCorrectParts->Count() == 0)
            return tr("The notation selected for the question ('%1') does not have any beams for the groupings allowed "
                      "in its time signature.")
                .arg(name);
        return {};
    }
    case Q::EnterBarLines:
        // The number of parts is the only demand of this type beyond having bars.
        if (update.PartCount() != 1)
            return tr("The notation selected for the question ('%1') must only have one part shown for bar lines.")
                .arg(name);
        return {};
    default:
        // Other types accept any notation that has bars.
        return {};
    }
}

// Lays out one copy of the part for each grouping the drill allows in this meter and keeps the
// copies whose beaming differs from those already kept. beamingCorrectParts and beamingGroupings
// grow together, so entry n of one describes entry n of the other. voiceIndex must name a voice of
// the part.
void TGenericDrillInfo::prepareBeamingParts(int partIndex, int voiceIndex)
{
    // Both lists are emptied before any early return, so results from an earlier notation cannot
    // remain.
    state.beamingGroupings.clear();
    if (state.beamingCorrectParts)
        state.beamingCorrectParts->Clear();
    else
        state.beamingCorrectParts = QSharedPointer<TNotationPartList>::create();
    if (!updateNotation || partIndex < 0 || partIndex >= updateNotation->PartCount())
        return;
    const int meter = updateNotation->defaultMeter;
    // Without a drill there are no groupings, both lists stay empty and the beaming check reports
    // that no beams were found.
    const QList<int> groupings =
        TRandom::randomSequence(drill ? drill->options.groupings.values(meter) : QList<int>(), 0);
    const TTimeSigItem &timeSig = TTimeSigData::timeSig(meter);
    const TNotationPart *source = updateNotation->Part(partIndex);
    TNotationPartList &kept = *state.beamingCorrectParts;
    for (const int groupingNum : groupings) {
        const TGroupingPair texts = timeSig.groupingTexts(groupingNum);
        // Working on a copy leaves the question's own part with its grouping and beams unchanged.
        TNotationPart *clone = source->Clone(true, false, true);
        // The grouping has to be set before Layout, which works out the beams from it.
        clone->GroupingsSet(texts.beat, texts.beam);
        clone->VoiceOptions(voiceIndex).marked = true;
        // Laying the part out groups its events by the new grouping and beams them.
        clone->beamAuto = true;
        clone->Layout(false, false, nullptr);
        // Different groupings can give the same beams. If groupings arrive as 3, 1, 2 and 2 beams
        // like 3, the lists keep 3 and 1, so the order decides which grouping is recorded for a
        // beaming.
        if (clone->VoiceHasBeams(voiceIndex) && !kept.BeamCompareAny(clone, voiceIndex)) {
            kept.Append(clone);
            // Pairs hold the beam grouping first, the beat grouping second.
            state.beamingGroupings.append({texts.beam, texts.beat});
        } else {
            // A copy that was not appended has no other holder and must be freed here.
            delete clone;
        }
    }
}
