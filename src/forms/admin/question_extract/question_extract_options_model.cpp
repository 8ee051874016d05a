// What the extract options dialog writes back: the options text of the link and the
// question's edit fields, and the check that runs before the dialog closes.

#include "forms/admin/question_extract/question_extract_options.h"

#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "forms/admin/question_options_logging_p.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"

#include "ui_question_extract_options.h"

#include <QtWidgets/QMessageBox>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Options = TNotationContentOptions;
using namespace TFiguredChordsSelectionTypeNS;


} // namespace

// The order matters: the strips are read first, the check boxes and combos come next, and the
// overrides for the question type come last so that they win over the controls. Only then is the
// text built and compared. reshow and validateSelections both call this, so they work on what the
// controls show now.
void TQuestionExtractOptions::SelectionModelGet()
{
    if (!editable || !questionExtract)
        return;
    selectionsRead();

    options.finalBarLineShown = !ui->displayBarlineFinalHide->isChecked();
    options.finalBarLineThick = ui->displayBarlineFinalThinThick->isChecked();
    options.barLinesShown = ui->displayBarlines->isChecked();
    options.accidentalsAsOneBar = ui->treatAccsAsOneBar->isChecked();
    options.barRestsShown = ui->displayBarRests->isChecked();
    options.clefsShown = ui->displayClef->isChecked();
    options.keySigShown = ui->displayKeySig->isChecked();
    options.partNamesShown = ui->displayPartLabels->isChecked();
    options.staffLinesShown = ui->displayStaffLines->isChecked();
    // For a score with one part, showOptions unchecks and disables this box. A disabled box
    // therefore counts as "shown", so the forced unchecked state is not stored as if the teacher
    // had chosen it.
    options.systemLineShown = !ui->displaySystemLine->isEnabled() || ui->displaySystemLine->isChecked();
    options.timeSigShown = ui->displayTimeSig->isChecked();
    options.zoomShown = ui->displayZoom->isChecked();
    options.checkBarLength = ui->checkBarLength->isChecked();
    options.minimumStretch = ui->minimumStretch->value();
    // Minimum width has two stored forms. With the width item 1 and stretch 0 the alignment
    // becomes JustifySingleNone; with width item 1 and stretch 5 the chosen alignment is kept,
    // because a stretch above 0 already tells displayOptionsShow to select minimum width again.
    const bool minimumWidth = ui->notesWidth->currentValue(0) == 1;
    options.notesAlign = minimumWidth && options.minimumStretch == 0 ? int(TNotationJustifyNS::JustifySingleNone)
                                                                     : ui->notesAlign->currentValue(0);
    options.figuredKeyStart = FiguredKeyAction(ui->comboKeySymbolStart->currentValue(Hide));
    options.figuredKeyMods = FiguredKeyAction(ui->comboKeySymbolMods->currentValue(Hide));

    if (usage() == U::NotationUpdate) {
        // showOptions turns the bar lines off and disables the box while the dialog is open for
        // this type, so the box reads false here. The stored text still gets true.
        if (questionType == Q::EnterBarLines)
            options.barLinesShown = true;
        // Four-part writing from the bass with Roman entry is exempt from the clearing below and
        // keeps the three flags as they were read.
        const bool romanEntry = options.fourPartSource == FromBass && options.fourPartEnterRoman;
        if (options.figuredKeyStart == Edit
            && (questionType == Q::Counterpoint || (questionType == Q::FourPartWriting && !romanEntry))) {
            options.figuredDirectAllowed = false;
            options.figuredPivotAllowed = false;
            options.reservedFlag = false;
        }
    }

    // Two combos share one stored value. An item such as SelectionsAsBlanks is the action itself,
    // while SelectionsDisplay (100) only says that comboLocked holds it. For example, 100 with
    // SelectionsNotesStatic stores SelectionsNotesStatic; 100 itself must not reach the options.
    int action = ui->comboSelections->currentValue(Options::SelectionsUseQuestion);
    if (action == SelectionsDisplay)
        action = ui->comboLocked->currentValue(Options::SelectionsEditable);
    options.selectionsAction = Options::SelectionsAction(action);

    const QString text = options.toString();
    qCDebug(lcQuestionExtractOptions) << "SelectionModelGet" << text;
    // The comparison keeps a link from being marked modified when the dialog was only opened and
    // closed. It is textual, so stored text that spells the same options differently from toString
    // is rewritten too.
    if (text != questionExtract->optionsText) {
        questionExtract->optionsText = text;
        questionExtract->setModified();
    }

    // This is the same condition under which showOptions shows the edit group. For other usages
    // those combos are not filled from the question, so writing them would overwrite its fields
    // with unrelated values.
    if (isEditedNotation() || isShowUsage())
        questionFieldsWrite();
}

void TQuestionExtractOptions::questionFieldsWrite()
{
    if (!question)
        return;
    bool changed = false;
    // Gathers the changes, so the question is marked modified once, and only if at least one field
    // really differs.
    const auto write = [&changed](int &field, int value) {
        if (field == value)
            return;
        field = value;
        changed = true;
    };
    const int voices = ui->comboVoices->currentValue(Options::StemsAsLoaded);
    // "Voice 1 auto" shows a stored "voice 1 should be either" as well, and keeps it.
    if (!(voices == Options::AllowVoice1Either && question->editAllowedVoices == Options::AllowVoice1ShouldBeEither))
        write(question->editAllowedVoices, voices);
    // Only the update usage copies the action to the question. showOptions reads it back from
    // there when a link's own action is SelectionsUseQuestion.
    if (usage() == U::NotationUpdate)
        write(question->editModeDurations, int(options.selectionsAction));
    write(question->editModePitches, ui->comboNotate->currentValue(Options::PitchesChords));
    if (changed)
        question->setModified();
}

// Returns true when closing is allowed, which includes a read-only dialog and a score without
// parts.
bool TQuestionExtractOptions::validateSelections()
{
    if (!editable)
        return true;
    // The checks below look at the options and at stored question data, so the controls are
    // written first. The choices are thus already in memory even if the teacher then returns to
    // the selections.
    SelectionModelGet();
    if (ui->notation->PartCount() == 0)
        return true;
    bool anyPart = false;
    for (const Options::PartEntry &entry : std::as_const(options.parts)) {
        // One active voice in one part is enough: a part with voice1 NotActive and voice2 in use
        // passes.
        if (entry.voice1 != Options::VoiceUsage::NotActive || entry.voice2 != Options::VoiceUsage::NotActive)
            anyPart = true;
    }

    QString message;
    const int questionNum = question ? question->questionNum : 0;
    if (isShowUsage()) {
        if (!anyPart)
            message = tr("You must choose at least one part or voice to be visible.");
    } else if (isPlayUsage()) {
        if (!anyPart)
            message = tr("You must choose at least one part or voice to be played.");
    } else if (usage() == U::NotationUpdate) {
        if (questionType == Q::UpdateNotation && options.selectionsFlag)
            message = tr("For tied notes, both notes must be selected or unselected.  You have selected only one "
                         "note of a tied pair.");
        else if (session)
            message = TGenericDrillInfo::validateUpdate(*session, questionNum, false);
    } else if (usage() == U::NotationCorrect) {
        // Entering chord symbols is left out because planByUsage gives it mode 1, where no voice
        // is picked for assessment.
        if (questionType != Q::EnterChordSymbols && session)
            message = TGenericDrillInfo::validateCorrect(*session, questionNum, false);
    }
    if (message.isEmpty())
        return true;
    return questionBox(this, tr("Validate selections"), message, TTaskResult(), tr("Exit anyway"),
                       tr("Return to selections"), QMessageBox::No, QString(), QString(), nullptr);
}
