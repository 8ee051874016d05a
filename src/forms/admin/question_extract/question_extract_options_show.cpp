// How the extract options dialog builds itself for its link: the extract's score, the
// controls, strips, instructions and legend that the extract usage and the question type
// call for, and the link's options applied to the score.

#include "forms/admin/question_extract/question_extract_options.h"

#include "content/files/content_file_store.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "forms/admin/question_options_logging_p.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/progress/long_running_task.h"

#include "ui_question_extract_options.h"

#include <QtCore/QMetaEnum>
#include <QtWidgets/QGridLayout>

#include <algorithm>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Options = TNotationContentOptions;
using namespace TNotationBarWidgetTypeNS;
using namespace TFiguredChordsSelectionTypeNS;

// The selection kinds the notation widget allows when every kind is allowed.
constexpr int AllPlayModes = 47;
// The most height the score keeps for its staves, in pixels at the standard density.
constexpr int MostNotationRoom = 300;

// Gives the enum key for the log, or the number when the value has no key: a dialog without a link
// has usage -1 and logs "-1". The enum must be registered with Qt's meta-object system.
template<typename Enum>
QString enumName(int value)
{
    const char *name = QMetaEnum::fromType<Enum>().valueToKey(value);
    return name ? QString::fromLatin1(name) : QString::number(value);
}

} // namespace

// The controls are written to the link first because showOptions starts from empty options and
// parses the link's text again. Without that step, choices made since the last write would be
// lost.
void TQuestionExtractOptions::reshow()
{
    qCDebug(lcQuestionExtractOptions) << "QuestionExtractOptions.reshow";
    SelectionModelGet();
    showOptions(true, false);
}

// The steps build on each other: the score is loaded first because parsing needs its part count,
// the options are parsed before the plan that consults them, and the strips are created before the
// options are applied, since applying reports back to them. The check boxes, the legend and the
// size come last.
void TQuestionExtractOptions::showOptions(bool reshow, bool partsFromScore)
{
    // Stays set until the end of the run, so that code testing it can tell controls being filled
    // here from changes by the user.
    busy = true;
    // One repaint at the end instead of one for each control and strip the run changes.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    const int extractUsage = usage();
    qCDebug(lcQuestionExtractOptions) << "showOptions: " << "question_type" << enumName<Q::QuestionType>(questionType)
                                      << "extract_usage" << enumName<U::TExtractUsage>(extractUsage) << "option"
                                      << (questionExtract ? questionExtract->optionsText : QString());
    ui->windowCaption->setText(editable ? tr("Modify Selections") : tr("View Selections"));

    // On the first run the dialog is not on screen yet, so the progress display is attached to the
    // parent widget instead.
    QWidget *progressParent = isVisible() ? static_cast<QWidget *>(this) : parentWidget();
    TLongRunningTask task(true, progressParent, tr("Fetching media"), true, 100);
    QMetaObject::Connection progressLink;
    if (TContentFileStore *store = TContentFileStore::global())
        progressLink = connect(store, &TContentFileStore::transferProgress, &task, &TLongRunningTask::setProgressPercent);

    TNotation *notation = ui->notation;
    TTaskResult result;
    // A failed load does not end the run. The controls are still built, applying the options to
    // the score is skipped, and the error is reported near the end.
    const bool loaded = TGenericDrillInfo::loadExtractNotation(result, contentExtract, *notation);

    const bool edited = isEditedNotation();
    const bool showUsage = isShowUsage();
    const bool editGroup = edited || showUsage;
    ui->groupEditable->setVisible(editGroup);
    ui->spacerWidget->setVisible(editGroup);

    // Starts from fresh defaults, so that nothing from an earlier run or another link survives
    // when the text leaves an item out.
    options = TNotationContentOptions();
    const QString optionsText = questionExtract ? questionExtract->optionsText : QString();
    // A part token outside the loaded score is dropped; the rest of the text is read.
    QString unrecognised = options.fromString(optionsText, notation->PartCount());
    // A link that defers to the question takes the question's own action, the value
    // questionFieldsWrite stores. This must come after parsing, which decides whether the link
    // defers at all.
    if (options.selectionsAction == Options::SelectionsUseQuestion && question)
        options.selectionsAction = Options::SelectionsAction(question->editModeDurations);
    // Defaults are for a first showing of a link without text; a reshow must not bring them back
    // over the teacher's choices. When the usage has no defaults, the failure is passed on through
    // the unrecognised text and reported with it below.
    if (applyOptionDefaults && optionsText.isEmpty() && !reshow && question
        && !TGenericDrillInfo::extractOptionDefaults(*question, U::TExtractUsage(extractUsage), *notation, options))
        unrecognised = QStringLiteral("unhandled extract_usage %1 for default options.").arg(extractUsage);

    // When the edit group is hidden, the key symbol controls are placed in the group for all parts
    // instead.
    if (editGroup)
        selectionControlsShow(edited, showUsage);
    else
        keySymbolsGroupMove();

    // The Edit item remains only for edited notation and for chord symbol entry; elsewhere the key
    // symbols can only be displayed or hidden.
    if (!edited && !(questionType == Q::EnterChordSymbols && extractUsage == U::NotationUpdate)) {
        ui->comboKeySymbolStart->removeValue(Edit);
        ui->comboKeySymbolMods->removeValue(Edit);
    }

    ShowPlan plan;
    // Undoes what planByUsage does for ChoiceDrillNotation, so that a run for another usage starts
    // with the box enabled and without the hint.
    ui->displayPartLabels->setEnabled(true);
    ui->displayPartLabels->setToolTip(QString());
    planByUsage(plan);
    // After the plan, which may take "Enter" from the modulations.
    ui->comboKeySymbolStart->setCurrentValueOrFirst(options.figuredKeyStart);
    ui->comboKeySymbolMods->setCurrentValueOrFirst(options.figuredKeyMods);
    // Play usages are skipped because planByUsage has already given the menu its "playable" texts.
    if (!isPlayUsage())
        partMenuTextsSet(false);

    notation->keepEditingState = true;
    notation->justified = TNotationJustifyNS::JustifySingle;
    notation->partLayoutFlag = true;
    notation->stickySelectScope = plan.playModes;
    notation->selectShowMode = plan.selectMode;
    // This is the starting mode. Text entry replaces it further down, and a read-only dialog
    // replaces it with Nothing, so both of those calls have to come after this one.
    notation->MouseModeSet(TNotationMouseModeNS::SelectSticky, false);

    // The strips have to exist before optionsApply, because the score then calls
    // ContentOptionsReceive, which sets them.
    partButtonsCreate(plan.mode, plan.percussion, questionType == Q::HighlightNotation,
                      extractUsage == U::NotationCorrect);
    // Mode 0 is playback and has no row strips. The plan clears the chord and figured bass flags
    // itself in that case, but the label rows have no flag, so this test is what keeps them out.
    if (plan.mode != 0) {
        if (plan.chordAbove)
            rowButtonsCreate(true, bwtChordSymbol);
        if (plan.chordBelow)
            rowButtonsCreate(false, bwtChordSymbol);
        if (plan.figuredBass)
            rowButtonsCreate(false, bwtLabelFiguredBass);
        rowButtonsCreate(true, bwtLabel);
        rowButtonsCreate(false, bwtLabel);
    }

    // An earlier load error is the more basic problem and is not replaced by the message about one
    // unknown item.
    if (result.isOk() && !unrecognised.isEmpty())
        result.setError(tr("Unrecognised notation option item '%1'").arg(unrecognised), TErrorTypeNS::etGeneralError);

    // The score is shown without bar lines while the student's task is to enter them. It has to
    // happen before the options are applied and the box is filled; SelectionModelGet puts true
    // back into the stored options.
    if (extractUsage == U::NotationUpdate && questionType == Q::EnterBarLines) {
        options.barLinesShown = false;
        ui->displayBarlines->setEnabled(false);
    }
    // A single part has no system line to choose. The disabled state also carries meaning:
    // displayOptionsShow leaves the box alone and SelectionModelGet reads it as "shown".
    if (notation->PartCount() == 1) {
        ui->displaySystemLine->setChecked(false);
        ui->displaySystemLine->setEnabled(false);
    }

    // Only an editable dialog gets the text tools. The mouse mode, the title and the choice
    // buttons all follow the stored text type, so they have to be set after parsing.
    if (editable && extractUsage == U::NotationUpdate && questionType == Q::EnterNotationText) {
        notation->MouseModeSet(libraryTypeMouseMode(options.noteTextType), false);
        ui->groupTextMode->setTitle(Options::libraryTypeTitle(options.noteTextType));
        ui->groupTextMode->show();
        // The choice buttons are handed to the score only when the text type and its selection
        // allow a single choice; otherwise the score gets no group.
        notation->LibraryButtonGroupSet(librarySingleChoice(options.noteTextType, options.noteTextSelect) ? textChoiceGroup
                                                                                                         : nullptr);
    } else {
        ui->groupTextMode->hide();
    }

    // An unrecognised item is reported, but the options that were read still apply: a
    // stored text must not lose its other settings over one token.
    if (loaded)
        optionsApply(result, edited, partsFromScore);

    // Comes after the strips and mouse modes are set up, so that it overrides them. The notation
    // stays visible, but clicks on it and the part menu no longer change anything.
    if (!editable) {
        ui->groupParts->setEnabled(false);
        notation->MouseModeSet(TNotationMouseModeNS::Nothing, false);
        ui->instructions->hide();
        for (QAction *action : {actionFirstPartVisible, actionAllPartsVisible, actionAllPartsHidden})
            action->setEnabled(false);
    }
    // The layout has to be current before the preferred height is read. At a scale of 1.5 the
    // limit is 450 pixels: a score 200 high keeps 200, and one 900 high keeps 450 and scrolls.
    notation->Relayout();
    // The option groups above must not squeeze the score to a strip: it keeps room for its
    // staves, a tall score up to a limit beyond which it scrolls.
    notation->setMinimumHeight(
        std::min(notation->PreferredHeight(true), int(MostNotationRoom * dpiScaleForDevice(this))));

    // The single place where load, parsing and apply problems reach the user. It is only a
    // message; the dialog stays usable with what could be read.
    if (!result.isOk())
        errorResult(tr("There was an issue loading an extract;  the content may not appear or sound correctly."), result);

    // Set before preferredSizeStore, which adds height only if this group is visible.
    ui->groupAllParts->setVisible(plan.displayGroups);
    ui->groupNotesAlign->setVisible(plan.displayGroups);
    displayOptionsShow();
    legendShow(plan);
    // A reshow leaves the size the user may have given the dialog.
    if (!reshow)
        preferredSizeStore();
    disconnect(progressLink);
    // Restores the earlier state instead of forcing true, so a caller that had switched updates
    // off keeps them off.
    setUpdatesEnabled(updates);
    busy = false;
}

// Fills the edit group from the question and from options.selectionsAction, the reverse of what
// SelectionModelGet and questionFieldsWrite read. The options must already be parsed, with a
// deferred action resolved.
void TQuestionExtractOptions::selectionControlsShow(bool edited, bool showUsage)
{
    if (question) {
        // Two stored values share one combo item. AllowVoice1ShouldBeEither is shown as
        // AllowVoice1Either, and questionFieldsWrite leaves the stored value alone as long as that
        // item stays selected.
        const int voices = question->editAllowedVoices == Options::AllowVoice1ShouldBeEither
            ? int(Options::AllowVoice1Either)
            : question->editAllowedVoices;
        ui->comboVoices->setCurrentValue(voices);
        ui->comboNotate->setCurrentValue(question->editModePitches);
    }
    // Splits one action over two combos. SelectionsRhythmStatic, for example, appears as
    // SelectionsDisplay plus SelectionsRhythmStatic in comboLocked, while SelectionsAsRests fills
    // comboSelections alone.
    switch (options.selectionsAction) {
    case Options::SelectionsAsRests:
    case Options::SelectionsHighlight:
        ui->comboSelections->setCurrentValue(options.selectionsAction);
        ui->comboLocked->setCurrentValue(Options::SelectionsEditable);
        // Locking has a meaning only when the selections are displayed, so for the other actions
        // the combo is reset and disabled.
        ui->comboLocked->setEnabled(false);
        ui->checkBarLength->setEnabled(false);
        break;
    case Options::SelectionsAsBlanks:
        ui->comboSelections->setCurrentValue(Options::SelectionsAsBlanks);
        ui->comboLocked->setCurrentValue(Options::SelectionsEditable);
        ui->comboLocked->setEnabled(false);
        // Blanks are the one action for which the bar length check can be switched on or off.
        ui->checkBarLength->setEnabled(true);
        break;
    case Options::SelectionsEditable:
    case Options::SelectionsRhythmStatic:
    case Options::SelectionsNotesStatic:
        ui->comboSelections->setCurrentValue(SelectionsDisplay);
        ui->comboLocked->setCurrentValue(options.selectionsAction);
        ui->comboLocked->setEnabled(true);
        ui->checkBarLength->setEnabled(false);
        break;
    default:
        break;
    }
    setComboNotateText();
    // In the show usages only the choice of action remains; notating, locking, voices and the bar
    // length check concern notation that is edited.
    for (QWidget *widget : {static_cast<QWidget *>(ui->comboNotate), static_cast<QWidget *>(ui->comboLocked),
                            static_cast<QWidget *>(ui->comboVoices), static_cast<QWidget *>(ui->labelNotate),
                            static_cast<QWidget *>(ui->labelLocked), static_cast<QWidget *>(ui->labelVoices),
                            static_cast<QWidget *>(ui->checkBarLength)})
        widget->setVisible(edited);
    // Each usage loses the item that does not suit it: SelectionsDisplay when notation is only
    // shown, SelectionsHighlight when it is edited.
    if (showUsage) {
        ui->groupEditable->setTitle(tr("Visible Parts"));
        ui->comboSelections->removeValue(SelectionsDisplay);
    } else {
        ui->comboSelections->removeValue(Options::SelectionsHighlight);
    }
}

// Adding the group to the other grid also gives it a new parent. The parent test makes a second
// run do nothing, and preferredSizeStore uses the same test to allow for the extra height.
void TQuestionExtractOptions::keySymbolsGroupMove()
{
    auto *grid = qobject_cast<QGridLayout *>(ui->groupAllParts->layout());
    if (!grid || ui->keySymbolsGroup->parentWidget() == ui->groupAllParts)
        return;
    // Rows count from 0, so rowCount is the first free row: in a grid of 3 rows the group goes to
    // row 3 and spans all columns.
    grid->addWidget(ui->keySymbolsGroup, grid->rowCount(), 0, 1, grid->columnCount());
}

// Chooses the instructions and the plan for the usage. Mode 0 offers playing, 1 offers viewing,
// and 2 adds a second choice per voice: editing, highlighting or assessing. legendShow relies on
// the same meaning.
void TQuestionExtractOptions::planByUsage(ShowPlan &plan)
{
    const int extractUsage = usage();
    switch (extractUsage) {
    case U::ChoiceDrillNotation:
        // For this usage the question's Choices decide whether part names are shown, so the box
        // only displays that setting. The rest is the same as for the other show usages, hence the
        // fall-through.
        ui->displayPartLabels->setEnabled(false);
        ui->displayPartLabels->setToolTip(tr("Please refer to 'Show part names' in Choices."));
        [[fallthrough]];
    case U::ChoiceResultNotationShow:
    case U::ChoiceResultNotationShow2:
    case U::NotationShow:
    case U::NotationShow2:
        ui->instructions->setText(tr("Select one or more parts or voices to be shown."));
        plan.mode = 1;
        plan.playModes = AllPlayModes;
        break;
    case U::ChoiceResultNotationPlay:
    case U::NotationPlay:
    case U::NotationStarting:
        ui->instructions->setText(tr("Select one or more parts or voices to be played."));
        plan.mode = 0;
        plan.playModes = 0;
        plan.chordAbove = false;
        plan.chordBelow = false;
        plan.figuredBass = false;
        plan.displayGroups = false;
        // Of the three play usages, only NotationPlay offers the percussion button.
        plan.percussion = extractUsage == U::NotationPlay;
        partMenuTextsSet(true);
        break;
    case U::NotationUpdate:
        // Set before the call because planForUpdate treats it as the starting value, which several
        // question types reduce to 0.
        plan.playModes = AllPlayModes;
        planForUpdate(plan);
        break;
    case U::NotationCorrect:
        plan.playModes = 0;
        if (questionType == Q::Tap) {
            ui->instructions->setText(tr("Select one or more voices to be shown in the results.  Select only one of "
                                         "the voices to assess for tapping."));
            plan.mode = 2;
        } else if (questionType == Q::EnterChordSymbols) {
            // Chords are assessed here, not voices, so the strips only offer viewing.
            ui->instructions->setText(tr("Select one or more parts or voices to be shown in the results."));
            plan.mode = 1;
        } else {
            ui->instructions->setText(tr("Select one or more voices to be shown in the results.  Select a voice to "
                                         "assess for each editable voice in the question."));
            plan.mode = 2;
        }
        break;
    // Also covers a dialog without a link, whose usage is -1.
    default:
        plan.mode = 1;
        plan.playModes = 0;
        break;
    }
}

// Refines the plan for notation the student works on. It expects playModes to be preset by
// planByUsage and reads the parsed options, so it cannot run before either.
void TQuestionExtractOptions::planForUpdate(ShowPlan &plan)
{
    const int chordType = question ? question->enterChordSymbolType : int(TContentQuestion::SymbolsNotEditable);
    switch (questionType) {
    case Q::UpdateNotation:
        ui->instructions->setText(tr("Select one or more voices to be shown or edited.  You must highlight at least "
                                     "one note."));
        plan.mode = 2;
        // A jazz chord type drops the strip for the row above and a figured type the one below.
        // EnterChordSymbols pairs jazz with the row above in the same way.
        if (chordType == TContentQuestion::EnterChordJazz)
            plan.chordAbove = false;
        else if (chordType == TContentQuestion::EnterChordFigured)
            plan.chordBelow = false;
        break;
    case Q::HighlightNotation:
        // What can be selected depends on the question's highlight settings; without a question
        // every kind is allowed.
        plan.selectMode = question ? question->getHighlightSelectMode() : 0;
        plan.playModes = question ? question->getHighlightPlayModes() : AllPlayModes;
        // Whole bars are picked in the score, so the part strips need no highlight button and mode
        // 1 is enough.
        if (plan.selectMode == TNotationSelectModeNS::SelectModeHighlightBars) {
            ui->instructions->setText(tr("Select one or more bars to be highlighted."));
            plan.mode = 1;
        } else {
            ui->instructions->setText(tr("Select one or more parts or voices to be shown or highlighted.")
                                      + QStringLiteral("  ")
                                      + (question ? question->getHighlightNoSelectionMessage() : QString()));
            plan.mode = 2;
        }
        break;
    case Q::EnterChordSymbols:
        ui->instructions->setText(tr("Select one or more parts or voices to be shown."));
        plan.mode = 1;
        plan.playModes = 0;
        // Exactly one of the two chord rows gets a strip: the lower one for jazz, the upper one
        // for every other type.
        plan.chordAbove = chordType != TContentQuestion::EnterChordJazz;
        plan.chordBelow = chordType == TContentQuestion::EnterChordJazz;
        break;
    case Q::EnterNotationText:
        ui->instructions->setText(tr("Click in the location of one or more text items."));
        plan.mode = 1;
        plan.playModes = 0;
        break;
    case Q::EnterBeaming:
        ui->instructions->setText(tr("Select one or more voices to be shown.") + QStringLiteral("  ")
                                  + tr("Select only one of the voices to be beamed."));
        plan.mode = 2;
        plan.playModes = 0;
        break;
    case Q::EnterBarLines:
        ui->instructions->setText(tr("Select only one voice to be shown."));
        plan.mode = 1;
        plan.playModes = 0;
        break;
    case Q::Creative:
        ui->instructions->setText(tr("Select one or more parts or voices to be shown or edited."));
        plan.mode = 2;
        break;
    case Q::FourPartWriting:
        ui->instructions->setText(tr("Select two parts with two voices in each to be shown or edited.  You must "
                                     "highlight at least one note."));
        plan.mode = 2;
        plan.percussion = false;
        // What is given decides which rows can be chosen. From Roman numerals, the lower chord
        // strip and the Edit item for modulations go. From the bass, the figured bass strip goes,
        // and the lower chord strip stays only if no Roman numerals are entered:
        // fourPartEnterRoman true gives chordBelow false.
        if (options.fourPartSource == FromRoman) {
            plan.chordBelow = false;
            ui->comboKeySymbolMods->removeValue(Edit);
        } else if (options.fourPartSource == FromBass) {
            plan.figuredBass = false;
            plan.chordBelow = !options.fourPartEnterRoman;
        }
        break;
    case Q::Counterpoint:
        ui->instructions->setText(tr("Select two parts with one voice in each.  One voice should be shown and the "
                                     "other edited.  You must highlight at least one note."));
        plan.mode = 2;
        plan.percussion = false;
        plan.chordBelow = false;
        // Only the modulations lose the Edit item; the starting key can still be entered, a case
        // SelectionModelGet handles for this type.
        ui->comboKeySymbolMods->removeValue(Edit);
        break;
    default:
        plan.mode = 1;
        break;
    }
}

// All three texts are set each time because the same actions serve both kinds of usage.
void TQuestionExtractOptions::partMenuTextsSet(bool play)
{
    actionFirstPartVisible->setText(play ? tr("First part playable") : tr("First part visible"));
    actionAllPartsVisible->setText(play ? tr("All parts playable") : tr("All parts visible"));
    actionAllPartsHidden->setText(play ? tr("No parts playable") : tr("All parts hidden"));
}

// Applies the options to the loaded score in three steps: reset the voices, rebuild the part
// entries if asked, then apply. The caller runs it only after a successful load.
void TQuestionExtractOptions::optionsApply(TTaskResult &result, bool edited, bool partsFromScore)
{
    TNotation *notation = ui->notation;
    // Switches both voices of each part on, so that restrictions left from an earlier run do not
    // mix with the options applied below.
    for (int p = notation->PartCount() - 1; p >= 0; --p) {
        TNotationPart *part = notation->Part(p);
        for (int v : {0, 1}) {
            TNotationVoiceOptions &voice = part->VoiceOptions(v);
            voice.active = true;
            voice.editable = true;
            part->VoiceEditableApply(v);
        }
        partActivityShow(p);
    }
    // Replaces the part entries parsed from the text, and so has to come before they are applied.
    if (partsFromScore)
        notation->ContentOptionsPartsGet(options);
    ContentApplyContext context;
    context.allowedVoices = question ? question->editAllowedVoices : int(Options::StemsAsLoaded);
    context.editorColours = true;
    // Stem directions are set only for edited notation, where the allowed voices matter.
    context.setStemDirections = edited;
    // Through this the score calls ContentOptionsReceive on the dialog, which brings the strips
    // into line with the applied options.
    context.optionsReceiver = this;
    if (!notation->ContentOptionsApply(options, context))
        result.setError(tr("Unable to apply selections to extract"), TErrorTypeNS::etGeneralError);
}

// The counterpart of the reading in SelectionModelGet: an option added to one has to be added to
// the other, or its stored value is lost or never shown.
void TQuestionExtractOptions::displayOptionsShow()
{
    // Two flags map to three buttons, and hiding wins: with finalBarLineShown false, the value of
    // finalBarLineThick does not matter.
    if (!options.finalBarLineShown)
        ui->displayBarlineFinalHide->setChecked(true);
    else if (options.finalBarLineThick)
        ui->displayBarlineFinalThinThick->setChecked(true);
    else
        ui->displayBarlineFinalThinThin->setChecked(true);
    ui->displayBarlines->setChecked(options.barLinesShown);
    ui->treatAccsAsOneBar->setChecked(options.accidentalsAsOneBar);
    ui->displayBarRests->setChecked(options.barRestsShown);
    ui->displayClef->setChecked(options.clefsShown);
    ui->displayKeySig->setChecked(options.keySigShown);
    ui->displayPartLabels->setChecked(usage() == U::ChoiceDrillNotation && question ? question->choiceNotationShowPartNames
                                                                                    : options.partNamesShown);
    ui->displayStaffLines->setChecked(options.staffLinesShown);
    // For a single part, showOptions has unchecked and disabled the box, and the stored value must
    // not check it again.
    if (ui->displaySystemLine->isEnabled())
        ui->displaySystemLine->setChecked(options.systemLineShown);
    ui->displayTimeSig->setChecked(options.timeSigShown);
    ui->displayZoom->setChecked(options.zoomShown);
    ui->checkBarLength->setChecked(options.checkBarLength);
    // Treating accidentals as one bar is a choice only while no bar lines are drawn, so the box is
    // hidden otherwise.
    ui->treatAccsAsOneBar->setVisible(!ui->displayBarlines->isChecked());

    // JustifySingleNone is shown as two controls: the alignment JustifySingle and the minimum
    // width item. With stretch 0 the pair is read back as JustifySingleNone.
    const int align = options.notesAlign == TNotationJustifyNS::JustifySingleNone ? int(TNotationJustifyNS::JustifySingle)
                                                                                   : options.notesAlign;
    ui->notesAlign->setCurrentValueOrFirst(align);
    // Either stored form of minimum width counts. JustifySingle with stretch 5 selects item 1 and
    // enables the stretch field; JustifySingle with stretch 0 selects item 0 and disables it.
    const bool minimum = options.notesAlign == TNotationJustifyNS::JustifySingleNone || options.minimumStretch > 0;
    ui->notesWidth->setCurrentValue(minimum ? 1 : 0);
    ui->minimumStretch->setValue(options.minimumStretch);
    ui->minimumStretch->setEnabled(minimum);
    if (!minimum)
        ui->minimumStretch->setValue(0);
}

// Shows the legend entries for the buttons the strips can contain, each key together with its
// text. Assessing a tap question, for example, has mode 2 and usage NotationCorrect, which shows
// the view and assess entries but not the edit one.
void TQuestionExtractOptions::legendShow(const ShowPlan &plan)
{
    const bool assessing = usage() == U::NotationCorrect;
    const bool highlighting = questionType == Q::HighlightNotation;
    const auto pair = [](QWidget *key, QWidget *text, bool visible) {
        key->setVisible(visible);
        text->setVisible(visible);
    };
    pair(ui->btnPartPlay, ui->playbackText, plan.mode == 0);
    pair(ui->btnPartView, ui->visibleText, plan.mode != 0);
    pair(ui->btnPartAssess, ui->assessText, plan.mode == 2 && assessing);
    pair(ui->btnPartHighlight, ui->highlightText, plan.mode == 2 && highlighting);
    pair(ui->btnPartEdit, ui->editableText, plan.mode == 2 && !highlighting && !assessing);
    pair(ui->btnPartPercussion, ui->rhythmOnlyText, plan.percussion);
}

// Derives the size hint from the laid-out score plus room for the controls around it. At scale 1,
// a score of 500 by 200 with the group for all parts visible and the key symbols moved into it
// gives 560 by 476 (200 + 150 + 100 + 26).
void TQuestionExtractOptions::preferredSizeStore()
{
    const double scale = dpiScaleForDevice(this);
    TNotation *notation = ui->notation;
    int width = notation->PreferredWidth(true) + int(60 * scale);
    int height = notation->PreferredHeight(true) + int(150 * scale);
    // isVisibleTo tells whether the group would show once the dialog does; isVisible would be
    // false before the dialog is first shown.
    if (ui->groupAllParts->isVisibleTo(this))
        height += int(100 * scale);
    if (ui->keySymbolsGroup->parentWidget() == ui->groupAllParts)
        height += int(26 * scale);
    setSizeHint(width, height);
}
