// Answer entry of the library drill form: the text answers with their limits and the
// phonetic palette, the choice buttons, images, notations and combos, the notation-entry
// page with its modes, bar buttons and score settings, and Check My Answer of four-part
// writing and counterpoint questions. The choice slots write the answer at once;
// scrapeDrill takes everything else just before the answer is judged.

#include "topics/generic_drill/generic_drill_form.h"

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_score_marks.h"
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/library/content_question.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_widget.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "core/text/text_helpers.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/notation_controller.h"
#include "notation/controls/note_palette.h"
#include "notation/editor/notation_editor_settings.h"
#include "notation/options/notation_creative_options.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_unheard_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/drill/phonetic_key_filter.h"
#include "widget/drill/phonetic_palette.h"
#include "widget/message/scripted_answers.h"
#include "ui_generic_drill_form.h"

#include <QtCore/QLocale>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace {

using Q = TDrill::Question;
using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;
namespace Mode = TNotationMouseModeNS;

// The one verdict of assessPartWriting that checkPartWriting does not show as a refusal: a wrong
// answer goes on to have its rule failures marked.
const QString IncorrectText = QStringLiteral("Incorrect.");
// What the rule drills are told about showing their score while the answer is checked.
constexpr bool ruleFeedbackShown = true;

// A pick-up bar, or the short last bar that completes it to a full bar.
bool isAnacrusisBar(const TNotationScore &score, int bar)
{
    // Without an anacrusis even bar 0 is an ordinary bar that may be deleted.
    if (score.anacrusisLength <= 0)
        return false;
    // In a score of 8 bars with an anacrusis, bar 0 matches; bar 7 matches only if the anacrusis
    // is compensated.
    return bar == 0 || (score.anacrusisCompensating && bar == score.BarCount() - 1);
}

// Serves both answer edits through one pointer. A null target or a widget of another type is left
// as it is.
void setPlaceholder(QWidget *target, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(target))
        line->setPlaceholderText(text);
    else if (auto *edit = qobject_cast<QTextEdit *>(target))
        edit->setPlaceholderText(text);
}

// Drops the bar-widget rows of one side from index count on.
void rowsTrim(TNotationScore &score, bool above, int count)
{
    // Runs from the last row down, so a deletion does not shift the rows still to be visited: with
    // 5 rows and a count of 3, rows 4 and 3 go. The count must not be negative, or the loop would
    // run past row 0; a count at or above the present number of rows deletes nothing.
    for (int row = score.RowCount(above) - 1; row >= count; --row)
        score.RowDelete(above, row);
}

} // namespace

// --- Text answers ---------------------------------------------------------------------

QString TGenericDrillForm::countText(const QString &text) const
{
    // An empty text blanks the count label instead of showing zero counts.
    if (text.isEmpty() || !engine)
        return {};
    const TNotationTextOptions &options = engine->state.textOptions;
    const QLocale locale;
    // The numbers are formatted for the user's locale. For 12 words in 60 characters with a word
    // limit of 50 and no character limit, the result is "12 / 50 Words", five spaces, then "60
    // Characters".
    const QString words = locale.toString(wordCount(text));
    // A word limit of 0 or less is no limit, as for characters.
    QString count = options.textMaxWords < 1 ? tr("%1 Words").arg(words)
                                             : tr("%1 / %2 Words").arg(words, locale.toString(options.textMaxWords));
    count += QString(5, QLatin1Char(' '));
    // QString counts UTF-16 units, so a character outside the basic plane counts as two.
    // isAnswerComplete measures the same way, which keeps the label and the limit in agreement.
    const QString characters = locale.toString(text.length());
    count += options.textMaxChars < 1 ? tr("%1 Characters").arg(characters)
                                      : tr("%1 / %2 Characters").arg(characters, locale.toString(options.textMaxChars));
    return count;
}

// Decides which of the two edits holds the answer. The palette slots and scrapeDrill both ask
// here, so that they write to and read from the same widget.
bool TGenericDrillForm::singleLineAnswer() const
{
    return engine && engine->state.textOptions.textSingleLine;
}

void TGenericDrillForm::on_lineEdit_textChanged(const QString &text)
{
    if (engine && !engine->state.textOptions.textHideCounts)
        ui->lineWordCount->setText(countText(text));
}

void TGenericDrillForm::on_textEdit_textChanged()
{
    if (engine && !engine->state.textOptions.textHideCounts)
        ui->textWordCount->setText(countText(ui->textEdit->toPlainText()));
}

void TGenericDrillForm::on_phoneticPalette_backspace()
{
    if (singleLineAnswer()) {
        ui->lineEdit->backspace();
        return;
    }
    // textCursor() returns a copy. The deletion through it changes the document, but the edit's
    // own cursor is only set by handing the copy back.
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.deletePreviousChar();
    ui->textEdit->setTextCursor(cursor);
}

void TGenericDrillForm::on_phoneticPalette_insertText(const QString &text)
{
    if (singleLineAnswer())
        ui->lineEdit->insert(text);
    else
        ui->textEdit->insertPlainText(text);
}

// Moves the phonetic font, key filter and empty placeholder from the old edit to the new one; null
// only undoes them. Because it also adds to inputHeight, it belongs to building the page, not to
// later updates.
void TGenericDrillForm::setPhoneticTarget(QWidget *target)
{
    // A repeated call with the same target must stop here, or the filter would be installed again
    // and the palette's height added a second time.
    if (target == phoneticTarget)
        return;
    // The target is held in a QPointer, so an edit that was deleted in the meantime reads as null
    // and needs no restoring.
    if (QWidget *previous = phoneticTarget.data()) {
        previous->setFont(textEditFont);
        previous->removeEventFilter(phoneticKeyFilter);
        setPlaceholder(previous, tr("Enter your answer here."));
    }
    phoneticTarget = target;
    if (!target)
        return;
    target->setFont(TPhoneticPalette::phoneticFont());
    target->installEventFilter(phoneticKeyFilter);
    setPlaceholder(target, QString());
    // The form itself may not be on the screen yet while the question is built.
    auto *palette = qobject_cast<TPhoneticPalette *>(ui->phoneticPalette);
    if (palette && palette->isVisibleTo(this)) {
        // The buttons are built and the unwanted ones hidden before the size hint is read, so that
        // the reserved space fits this question's palette.
        palette->buildButtons(false);
        if (engine)
            palette->setHiddenButtons(engine->state.textOptions.phoneticButtonsHidden);
        const QSize size = palette->sizeHint();
        // Height is added while width is only raised: a page of 120 with a palette of 80 becomes
        // 200 high, but a preferred width of 600 stays 600 beside a palette of 480.
        inputHeight += size.height();
        preferredWidth = std::max(preferredWidth, size.width());
        qCDebug(lcGenericTopicForm) << "phoneticPalette: size hint" << size;
    }
}

// --- Choices --------------------------------------------------------------------------

bool TGenericDrillForm::severalChoices() const
{
    return engine && engine->state.question && engine->state.question->choiceMustSelectAllCorrect;
}

// Radio buttons, images and notations all end here with the choice index. A single choice is
// stored in choice, several ticked ones in choiceIndexes, and the notation highlights follow the
// stored answer.
void TGenericDrillForm::choiceRadioClicked(int index)
{
    if (!engine || !engine->answerRecord)
        return;
    TDrill::UserAnswer &answer = *engine->answerRecord;
    if (!severalChoices()) {
        answer.choice = index;
        // A click on an image or a notation has not moved the button itself, so the matching one
        // is checked here.
        if (choiceGroup->checkedId() != index)
            choiceGroup->setCheckedId(index);
        for (qsizetype i = 0; i < choiceNotations.size(); ++i)
            choiceNotations.at(i)->ChoiceHighlightSet(i == index);
        return;
    }
    // Read after the click has taken effect, so the list already contains a newly ticked choice.
    const QList<int> ticked = choiceGroup->checkedIds();
    const int limit = engine->state.textOptions.multipleChoiceMax;
    // With a limit of 2, a third tick makes three ids; the button just clicked is unticked and the
    // stored answer stays at the earlier two. A limit of 0 or less allows any number.
    if (limit > 0 && limit < ticked.size()) {
        if (QAbstractButton *button = choiceGroup->button(index))
            button->setChecked(false);
        return;
    }
    answer.choiceIndexes = ticked;
    // Here the highlight goes by the notation's tag, which holds its choice index, and several
    // notations may be lit at once.
    for (TNotation *notation : std::as_const(choiceNotations))
        notation->ChoiceHighlightSet(ticked.contains(notation->Tag()));
}

void TGenericDrillForm::choiceImageClicked()
{
    // The slot depends on sender(): called directly, without a signal, it does nothing.
    if (auto *image = qobject_cast<TLabelWidget *>(sender()))
        choiceRadioClicked(image->intValue());
}

void TGenericDrillForm::choiceNotationClicked()
{
    auto *notation = qobject_cast<TNotation *>(sender());
    if (!notation)
        return;
    const int index = notation->Tag();
    // The button has to be toggled before choiceRadioClicked, which reads the ticked choices back
    // from the group. For a single choice that method checks the button itself.
    if (severalChoices()) {
        if (QAbstractButton *button = choiceGroup->button(index))
            button->setChecked(!button->isChecked());
    }
    choiceRadioClicked(index);
}

// Stores one combo's selection at that combo's place in the answer. The place comes from the
// dynamic property on the sending combo, since one slot serves several combos.
void TGenericDrillForm::extendedComboIndexChanged(int index)
{
    if (!engine || !engine->choiceSets || !engine->answerRecord || !sender())
        return;
    bool ok = false;
    const int position = sender()->property(extendedAnswerIndexProperty).toInt(&ok);
    // A sender without the property gives ok as false. The upper bound keeps the list from growing
    // past the number of combos in the question.
    if (!ok || position < 0 || position >= engine->choiceSets->answerCount)
        return;
    QList<int> &indexes = engine->answerRecord->choiceIndexes;
    // Combos before this one that were not set yet are filled with -1. If the combo at position 2
    // is the first to be set, to item 4, the list becomes -1, -1, 4.
    while (indexes.size() <= position)
        indexes.append(-1);
    indexes[position] = index;
}

// A note played on a MIDI keyboard acts according to the question type: any pitch is one left-key
// tap on a tapping question, is ignored on a recording question, and submits otherwise.
void TGenericDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    qCDebug(lcGenericTopicForm) << "noteOn" << noteName << octave;
    switch (currentQuestionType()) {
    case Q::Tap:
        tap(Tapping::tkLeft);
        break;
    case Q::Record:
        break;
    default:
        // Names the base class, so the steps that this class's own submit_clicked puts before
        // submitting are not run.
        TDrillForm::submit_clicked();
        break;
    }
}

// --- Notation entry: modes and bar buttons --------------------------------------------

bool TGenericDrillForm::ruleChecked() const
{
    const int type = currentQuestionType();
    return type == Q::FourPartWriting || type == Q::Counterpoint;
}

// Brings palettes, result panels and buttons into line with the entry score's mode. The check
// methods rely on it: they only set the mode, and the results appear or disappear from here.
void TGenericDrillForm::mouseModeChanged()
{
    TNotation *score = ui->notationEnter;
    // Feedback items belong to one check; they are cleared at every change of mode, also on the
    // way into checking, where the result methods mark the score anew.
    if (score->FeedbackItemsCount() > 0) {
        score->FeedbackItemsSet({});
        score->Relayout();
    }
    const int mode = score->mouseMode;
    // With 2 rows saved and 3 after the marks, leaving the check deletes row 2. Resetting both
    // counts to -1 makes this happen once, so rows added by later editing are not cut off.
    if (mode != Mode::FourPartChecking && savedRowCount >= 0) {
        // The label rows the last check added.
        rowsTrim(*score, false, savedRowCount);
        rowsTrim(*score, true, savedRowCountAbove);
        savedRowCount = -1;
        savedRowCountAbove = -1;
        score->Relayout();
    }
    // Everything is first put into its state for editing; the FourPartChecking case below then
    // relabels the button and shows one panel again. The order matters, as this call would
    // overwrite "Resume Editing".
    updateCheckAnswerButton();
    showPartWritingResults(false);
    showCounterpointResults(false);

    switch (mode) {
    case Mode::EditingNotes:
    case Mode::EditingChords:
    case Mode::SelectToDelete:
    case Mode::SelectToClear: {
        // In the note-editing modes the chord palettes stay only where chords are entered together
        // with the notes. They are enabled again here because checking disables them.
        const bool chordEntry = engine && ruleChecked()
            && (engine->state.figuredKeyAction == FKA::Edit || engine->state.entryOptions.chordsEdit);
        if (!chordEntry)
            ui->chordPalettes->hide();
        else if (ui->chordPalettes->isVisibleTo(this) && !ui->chordPalettes->isEnabled())
            ui->chordPalettes->setEnabled(true);
        ui->notePalette->show();
        ui->notePalette->setEnabled(true);
        break;
    }
    case Mode::SelectToPlay:
        ui->chordPalettes->hide();
        ui->notePalette->hide();
        break;
    case Mode::EditingFiguredChords:
    case Mode::EditingJazzChords:
        ui->notePalette->hide();
        // Both chord palettes are pages of one stack, so the page is chosen before the stack is
        // shown.
        ui->chordPalettes->chordPalettes->setCurrentWidget(mode == Mode::EditingFiguredChords
                                                               ? ui->chordPalettes->pageFiguredPalette
                                                               : ui->chordPalettes->pageJazzPalette);
        ui->chordPalettes->show();
        break;
    case Mode::FourPartChecking: {
        // Counterpoint uses this mode too; whether the engine has part-writing rules decides which
        // panel is filled.
        if (engine && engine->partWritingRules)
            showPartWritingResults(true);
        else
            showCounterpointResults(true);
        if (QPushButton *check = ui->drillButtons->button(TDrillButtonBox::CheckAnswer)) {
            check->setText(tr("Resume Editing"));
            // Enabled explicitly, because updateCheckAnswerButton has just disabled the button if
            // this was the last permitted check, and the user still needs it to get back to
            // editing.
            check->setEnabled(true);
        }
        ui->notePalette->setEnabled(false);
        ui->chordPalettes->setEnabled(false);
        break;
    }
    case Mode::Nothing:
        break;
    default:
        ui->chordPalettes->hide();
        ui->notePalette->show();
        break;
    }
    // Comes after the switch, so for a creative question the palette state set there is replaced
    // by the one that updateBarButtons works out.
    updateBarButtons();
}

void TGenericDrillForm::updateBarButtons()
{
    const QSharedPointer<TNotationCreativeOptions> creative =
        engine ? engine->state.entryOptions.creative : QSharedPointer<TNotationCreativeOptions>();
    // Only questions with creative options let the user change the number of bars or the score
    // settings.
    if (!creative) {
        ui->creativeButtonGroup->hide();
        return;
    }
    TNotation *score = ui->notationEnter;
    const int bars = score->BarCountFull();
    const int mode = score->mouseMode;
    const bool selecting = mode == Mode::SelectToDelete || mode == Mode::SelectToClear;
    const bool chords = mode == Mode::EditingFiguredChords || mode == Mode::EditingJazzChords;
    // With barsMax 8, a bar can be inserted up to 7 bars; at 8 the button is disabled.
    ui->btnInsertBar->setEnabled(!selecting && bars < creative->barsMax);
    // Stays enabled in SelectToDelete, where a second click ends the selecting. With barsMin 4, it
    // is enabled at 5 bars and disabled at 4; the last remaining bar can never be deleted,
    // whatever the minimum.
    ui->btnDeleteBar->setEnabled(mode != Mode::SelectToClear && !chords && bars >= 2 && creative->barsMin < bars);
    ui->btnSettings->setEnabled(!selecting);
    ui->editMode->setEnabled(!selecting);
    ui->notePalette->setEnabled(!selecting && !chords);
    ui->notePalette->setMeter(score->defaultMeter, score->defaultBeamGrouping);
}

void TGenericDrillForm::updateCheckAnswerButton()
{
    QPushButton *check = ui->drillButtons->button(TDrillButtonBox::CheckAnswer);
    if (!check)
        return;
    // A positive limit is the number of checks left, 0 means none, and a negative one means no
    // limit: 3 gives "Check My Answer (3)", -1 gives the plain label with the button enabled.
    // Without an engine the button is disabled.
    const int remaining = engine ? engine->state.checkAnswerLimit : 0;
    const QString suffix = remaining > 0 ? QStringLiteral(" (%1)").arg(remaining) : QString();
    check->setText(tr("Check My Answer%1").arg(suffix));
    check->setEnabled(gradingMode == 0 && remaining != 0);
}

void TGenericDrillForm::on_btnInsertBar_clicked()
{
    qCDebug(lcGenericTopicForm) << Q_FUNC_INFO;
    ui->notationEnter->BarInsertAtEnd();
    updateBarButtons();
}

void TGenericDrillForm::on_btnDeleteBar_clicked()
{
    // The button works in two steps: the first click switches to selecting a bar, and a click
    // while selecting hands over to editModeApply.
    const bool deleting = ui->notationEnter->mouseMode == Mode::SelectToDelete;
    qCDebug(lcGenericTopicForm) << Q_FUNC_INFO << "deleting:" << deleting;
    if (deleting)
        notationController->editModeApply();
    else
        notationController->editModeSet(Mode::SelectToDelete);
    updateBarButtons();
}

void TGenericDrillForm::on_notationEnter_Clicked()
{
    // Outside the deleting mode, clicks on the score need nothing from the form.
    TNotation *score = ui->notationEnter;
    if (score->mouseMode != Mode::SelectToDelete)
        return;
    // A negative first part means that the click selected nothing; the mode is then ended without
    // deleting.
    if (score->selection.firstPart >= 0) {
        const int bar = score->selection.firstBar;
        // Returns with the deleting mode still on, so the user can click another bar straight
        // away.
        if (isAnacrusisBar(*score, bar)) {
            warningTitled(tr("Delete Bar"), tr("You cannot delete the pick-up, or compensating bars.") + QLatin1Char('\n')
                              + tr("Use Settings to change the anacrusis."));
            return;
        }
        // The bar number was taken before the selection is cleared. The new layout comes last,
        // when bars and selection are final.
        score->BarDelete(bar);
        score->ModifiedSet(true);
        score->SelectionClear();
        score->Relayout();
    } else {
        score->SelectionClear();
    }
    // The mode is still SelectToDelete here, so this call takes the editModeApply branch instead
    // of starting a new selection.
    on_btnDeleteBar_clicked();
    updateBarButtons();
}

void TGenericDrillForm::on_btnSettings_clicked()
{
    // Editing in progress is reset before the dialog gets hold of the score.
    notationController->resetEditing(false);
    TNotation *score = ui->notationEnter;
    auto *settings = new TNotationEditorSettings(score, this);
    settings->showSettings(engine ? engine->state.entryOptions.creative : QSharedPointer<TNotationCreativeOptions>(),
                           ui->notePalette->isTextAvailable(), false, 0);
    TScriptedAnswers::runDialog({settings->metaObject()->className(), settings->windowTitle(), QString(), QString()},
                                [settings] { return settings->exec(); });
    // The form is the dialog's parent and would otherwise keep every opened dialog until the
    // window is destroyed.
    settings->deleteLater();
    score->ModifiedSet(true);
    notationController->editModeApply();
    score->ChordKeysUpdate(true);
    notationController->figuredCombosUpdate();
    updateBarButtons();
    // Tempo and meter are read from the score after the dialog, so the player follows the new
    // settings.
    setPlayerTempo(score->playTempo, score->defaultMeter, QString());
}

void TGenericDrillForm::on_btnChordDeleteAll_clicked()
{
    // Only the jazz mode asks about jazz chords; in every other mode the question speaks of Roman
    // numerals.
    const bool jazz = ui->notationEnter->mouseMode == Mode::EditingJazzChords;
    const bool confirmed =
        jazz ? askYesNoTitled(tr("Delete all jazz chords"),
                              tr("Are you sure that you really want to remove all of the jazz chords?"))
             : askYesNoTitled(tr("Delete all Roman numeral chords"),
                              tr("Are you sure that you really want to remove all of the Roman numeral chords?"));
    if (confirmed)
        notationController->chordsDeleteAll();
}

// --- Check My Answer ------------------------------------------------------------------

void TGenericDrillForm::checkAnswer_clicked()
{
    switch (currentQuestionType()) {
    case Q::FourPartWriting:
        checkPartWriting();
        break;
    case Q::Counterpoint:
        checkCounterpoint();
        break;
    default:
        break;
    }
}

// Chords are part of the answer if either the figured-key action or the entry options call for
// them. restoreCheckedAnswer uses this to decide whether chord entry must be set up again.
bool TGenericDrillForm::chordRowsEntered() const
{
    return engine && (engine->state.figuredKeyAction == FKA::Edit || engine->state.entryOptions.chordsEdit);
}

bool TGenericDrillForm::highlightsBars() const
{
    return currentQuestionType() == Q::HighlightNotation && engine && engine->state.question
        && engine->state.question->enterHighlightType != TContentQuestion::HighlightNotes;
}

// Undoes a check by copying the engine's answer notation, stored before the marks were made, back
// over the entry score. The callers have already made sure that there is an engine.
void TGenericDrillForm::restoreCheckedAnswer()
{
    TNotation *score = ui->notationEnter;
    if (engine->answerNotation) {
        score->Assign(*engine->answerNotation, true, false, true);
        // The modified flag and the selected bars are carried over separately after the
        // assignment, just as copyEntryScore does in the other direction.
        score->ModifiedSet(engine->answerNotation->modified);
        if (highlightsBars()) {
            score->librarySelectedMeasures = engine->answerNotation->librarySelectedMeasures;
            score->LibrarySelectedMeasuresApply();
        }
    }
    if (chordRowsEntered()) {
        // Works on a copy with clearAnswers off, so applying the chord options again keeps the
        // chords already entered and the member stays as it was for the next question.
        PrepareFiguredParams options = chordEntryOptions;
        options.clearAnswers = false;
        notationController->applyOptions(options);
    }
}

void TGenericDrillForm::copyEntryScore(TNotationScore &target) const
{
    TNotation *score = ui->notationEnter;
    target.Assign(*score, true, false, true);
    target.ModifiedSet(score->modified);
    if (highlightsBars())
        target.librarySelectedMeasures = score->librarySelectedMeasures;
}

// Runs in stages: store the answer, refuse it if chords are missing, let the engine assess it,
// then mark the failures. In checking mode the same button instead restores the answer and resumes
// editing.
void TGenericDrillForm::checkPartWriting()
{
    if (!engine)
        return;
    TNotation *score = ui->notationEnter;
    // A reference into the engine's state, so the count lowered below is what scrapeDrill later
    // stores with the answer.
    int &remaining = engine->state.checkAnswerLimit;
    bool checked = false;
    // A limit of 0 blocks checking only outside grading.
    if (score->mouseMode == Mode::FourPartChecking || (gradingMode == 0 && remaining == 0)) {
        restoreCheckedAnswer();
    } else {
        // Editing in progress is reset before the score is copied, and the copy is made before any
        // marks, because restoreCheckedAnswer brings exactly this copy back.
        notationController->resetEditing(false);
        engine->ensureNotation(engine->answerNotation);
        copyEntryScore(*engine->answerNotation);
        const QList<TNotationBarChord *> boxes = engine->answerNotation->BarChordList(false, -1);
        // A chord number of 0 means that the box has no chord selected.
        const bool chordMissing = std::any_of(boxes.cbegin(), boxes.cend(),
                                              [](const TNotationBarChord *box) { return box->chordNum == 0; });
        QString refusal;
        // The two kinds of chord entry ask for different things: chordsEdit needs a chord in every
        // box, the figured-key action only a complete first chord.
        if (engine->state.entryOptions.chordsEdit && chordMissing) {
            refusal = TGenericDrillInfo::tr("You must select a chord symbol at every spot.");
        } else if (engine->state.figuredKeyAction == FKA::Edit && !TGenericDrillInfo::firstChordComplete(boxes)) {
            refusal = TGenericDrillInfo::tr("Please select the first chord and enter the starting key.");
        } else {
            // An empty outcome and the plain wrong verdict both go on to the marking; any other
            // text is shown to the user as the reason why nothing was checked.
            const QString outcome = engine->assessPartWriting(1);
            if (!outcome.isEmpty() && outcome != IncorrectText)
                refusal = outcome;
        }
        if (!refusal.isEmpty()) {
            warning(refusal);
        } else if (TPartWriting::Drill *rules = engine->partWritingRules.data()) {
            // While grading, an answer with unfinished voices is marked too; otherwise the user is
            // told what is missing.
            if (gradingMode != 0 || rules->voicesComplete()) {
                if (!rules->isPerfect()) {
                    // The marks go on the engine's feedback notation where there is one, so it
                    // replaces the entry score before markScore runs.
                    if (engine->feedbackNotation)
                        score->Assign(*engine->feedbackNotation, true, false, true);
                    rules->gradingMode = gradingMode != 0;
                    rules->showDrillScore = ruleFeedbackShown;
                    rules->markScore(score, rules->failureIds());
                    checked = true;
                } else if (gradingMode == 0) {
                    information(tr("No errors found."));
                }
            } else {
                warning(rules->voicesMessage());
            }
        }
    }
    // Only a check that showed errors costs one: refusals, unfinished voices and a faultless
    // answer leave the count alone. A limit of 3 drops to 2, and a negative limit never changes.
    if (checked && gradingMode == 0 && remaining > 0) {
        --remaining;
        updateCheckAnswerButton();
    }
    notationController->editModeSet(checked ? int(Mode::FourPartChecking) : savedMouseMode);
}

// Unlike the part-writing check, this analyses the entry score directly and keeps no copy. Leaving
// the check therefore only sets the mode back, and mouseModeChanged removes the added rows.
void TGenericDrillForm::checkCounterpoint()
{
    if (!engine)
        return;
    TNotation *score = ui->notationEnter;
    int &remaining = engine->state.checkAnswerLimit;
    if (score->mouseMode == Mode::FourPartChecking || (gradingMode == 0 && remaining == 0)) {
        notationController->editModeSet(savedMouseMode);
        return;
    }
    notationController->resetEditing(false);
    // Must be read before the analysis and the marks can add rows; mouseModeChanged cuts the score
    // back to these counts.
    savedRowCount = score->RowCount(false);
    savedRowCountAbove = score->RowCount(true);
    bool checked = false;
    TCounterpoint::Drill *rules = engine->counterpointRules.data();
    if (!rules) {
        qCWarning(lcGenericTopicForm) << "checkCounterpoint: counterpoint rules missing.";
    } else if (gradingMode != 0 || score->AnswerPartFilled()) {
        TTaskResult result;
        // A failed analysis leaves checked as false, so no check is used up and the entry mode
        // returns.
        if (!rules->analyse(result, score, QJsonObject())) {
            score->Relayout();
            error(result.fullMessage());
        } else if (!rules->isPerfect()) {
            rules->gradingMode = gradingMode != 0;
            rules->showDrillScore = ruleFeedbackShown;
            TCounterpoint::markScoreFailures(*rules, score, {});
            checked = true;
        } else if (gradingMode == 0) {
            information(tr("No errors found."));
        }
    } else {
        warning(TCounterpoint::Drill::missingNotesMessage());
    }
    if (checked && gradingMode == 0 && remaining > 0) {
        --remaining;
        updateCheckAnswerButton();
    }
    // Every path that got past the early returns ends here, so errors, missing notes and a perfect
    // answer all lead back to the saved entry mode.
    notationController->editModeSet(checked ? int(Mode::FourPartChecking) : savedMouseMode);
}

void TGenericDrillForm::showPartWritingResults(bool show)
{
    auto *results = ui->parwriRuleResults;
    TPartWriting::Drill *rules = engine ? engine->partWritingRules.data() : nullptr;
    if (show && rules) {
        results->setSummary(ui->notationEnter, engine->partWritingRules);
        results->setItems(rules->feedbackModel());
        // Marks the score again, since mouseModeChanged has cleared its feedback items before
        // calling this.
        rules->markScore(ui->notationEnter, rules->failureIds());
    } else {
        // A hidden panel lets go of the score, rules and model, so it does not go on showing an
        // earlier check.
        results->setSummary(nullptr, {});
        results->setItems(nullptr);
    }
    results->setVisible(show);
}

void TGenericDrillForm::showCounterpointResults(bool show)
{
    auto *results = ui->counterpointRuleResults;
    TCounterpoint::Drill *rules = engine ? engine->counterpointRules.data() : nullptr;
    if (show && rules) {
        results->setSummary(ui->notationEnter, engine->counterpointRules);
        results->setItems(rules->feedbackModel());
        TCounterpoint::markScoreFailures(*rules, ui->notationEnter, {});
    } else {
        results->setSummary(nullptr, {});
        results->setItems(nullptr);
    }
    results->setVisible(show);
}

// --- Reading, clearing and submitting the answer --------------------------------------

void TGenericDrillForm::copyNotationAnswer()
{
    TNotation *score = ui->notationEnter;
    // The prompt's highlight belongs to the screen, not to the answer.
    TNotationSymbol *prompted = score->prompt ? score->prompt->currentEvent : nullptr;
    // The highlight is taken off for the two copies and put back afterwards, so the user sees no
    // change.
    if (prompted)
        score->prompt->CurrentEventSet(nullptr);
    // Two copies are kept: one in the answer record, and one as the engine's answer notation,
    // which restoreCheckedAnswer reads. Each notation is ensured before it is dereferenced.
    engine->ensureNotation(engine->answerRecord->notation);
    copyEntryScore(*engine->answerRecord->notation);
    engine->ensureNotation(engine->answerNotation);
    copyEntryScore(*engine->answerNotation);
    if (prompted)
        score->prompt->CurrentEventSet(prompted);
}

void TGenericDrillForm::scrapeDrill()
{
    if (!engine || !engine->answerRecord)
        return;
    // A running recording is ended first, so that scrapeRecording below deals with a finished one.
    if (recordingState == RecordingState::Recording)
        stopRecording();
    notationController->resetEditing(false);
    TDrill::UserAnswer &answer = *engine->answerRecord;
    TNotation *score = ui->notationEnter;
    switch (currentQuestionType()) {
    case Q::EnterText:
        answer.text = singleLineAnswer() ? ui->lineEdit->text() : ui->textEdit->toPlainText();
        break;
    case Q::Tap:
        // Without a tapping question, the taps already in the answer are kept.
        if (engine->state.tapQuestion)
            answer.tapping = engine->state.tapQuestion->recordedTaps;
        break;
    case Q::FourPartWriting:
    case Q::Counterpoint:
        if (score->mouseMode == Mode::FourPartChecking) {
            // The entry score shows the marked check; the answer is what was checked.
            if (currentQuestionType() == Q::FourPartWriting)
                restoreCheckedAnswer();
            // For counterpoint this change of mode is enough, because it removes the rows added by
            // the check. It has to come before the copy, or those rows would become part of the
            // answer.
            notationController->editModeSet(savedMouseMode);
        }
        answer.checkAnswerRemaining = engine->state.checkAnswerLimit;
        copyNotationAnswer();
        break;
    case Q::EnterNotationText: {
        // Text and ticks sit in bar widgets, so the score is marked as modified when one of them
        // is filled in. Without a current row there is nothing to look at.
        const QList<TNotationBarWidget *> widgets = score->currentRow >= 0 ? score->CurrentRowWidgets()
                                                                          : QList<TNotationBarWidget *>();
        for (const TNotationBarWidget *widget : widgets) {
            const bool ticked = widget->WidgetType() == TNotationBarWidgetTypeNS::bwtLibraryCheckBox
                && widget->Checked();
            const bool typed = widget->WidgetType() == TNotationBarWidgetTypeNS::bwtLibraryEdit
                && !widget->Text().isEmpty();
            if (ticked || typed) {
                score->ModifiedSet(true);
                break;
            }
        }
        copyNotationAnswer();
        break;
    }
    case Q::EnterKeySig:
        // When the correct key signature has no sharps or flats, an untouched staff is the right
        // answer, so it is marked as modified to count as one.
        if (engine->correctNotation && engine->correctNotation->KeySigSigned() == 0)
            score->ModifiedSet(true);
        copyNotationAnswer();
        break;
    case Q::EnterNotation:
    case Q::UpdateNotation:
    case Q::HighlightNotation:
    case Q::EnterChordSymbols:
    case Q::EnterBeaming:
    case Q::EnterBarLines:
    case Q::Creative:
        copyNotationAnswer();
        break;
    case Q::Record:
        scrapeRecording(answer);
        break;
    default:
        // The choice types keep their answer up to date as they are clicked.
        break;
    }
}

QString TGenericDrillForm::isAnswerComplete()
{
    // Comes before the scraping: a question that could not be heard is refused whatever was
    // entered.
    if (questionUnheard())
        return TDrillUnheardQuestion::text();
    // The engine judges the answer record, so the widgets are read into it first.
    scrapeDrill();
    if (!engine || !engine->answerRecord)
        return {};
    QString reason;
    // A stored question of an earlier attempt is shown as it was answered.
    if (!drill || drill->reviewQuestionNum <= 0)
        reason = engine->isAnswerComplete();
    // The length limits are looked at only when the engine has no objection, and only for text
    // answers.
    if (!reason.isEmpty() || currentQuestionType() != Q::EnterText)
        return reason;
    const TNotationTextOptions &options = engine->state.textOptions;
    const QString &text = engine->answerRecord->text;
    // With a limit of 50 and 53 words entered, the excess is 3 and is named in the message;
    // without a limit it stays 0.
    const int excessWords = options.textMaxWords > 0 ? wordCount(text) - options.textMaxWords : 0;
    if (excessWords > 0)
        return tr("You have entered %1 too many words.").arg(excessWords);
    if (options.textMaxChars > 0 && text.length() > options.textMaxChars)
        return tr("You have entered %1 too many characters.").arg(text.length() - options.textMaxChars);
    return {};
}

void TGenericDrillForm::submit_clicked()
{
    qCDebug(lcGenericTopicForm) << "TGenericDrillForm.submit_clicked";
    // While taps are taken the button only taps.
    if (tappingEnabled)
        return;
    // The first click only ends the recording; submitting takes another.
    if (recordingState == RecordingState::Recording) {
        stopRecording();
        return;
    }
    // In checking mode this call resumes editing, so the score is free of the check's marks before
    // the base class submits.
    if (ruleChecked() && ui->notationEnter->mouseMode == Mode::FourPartChecking)
        checkAnswer_clicked();
    TDrillForm::submit_clicked();
}

// Text is simply emptied, while a notation question has its page built again from the question.
// The other types have nothing to clear here.
void TGenericDrillForm::clearAnswer_clicked()
{
    const int type = currentQuestionType();
    switch (type) {
    case Q::EnterText:
        // Both edits are emptied, whichever one the question uses.
        ui->textEdit->clear();
        ui->textWordCount->clear();
        ui->lineEdit->clear();
        ui->lineWordCount->clear();
        return;
    case Q::Creative:
        // Confirmation is asked only when the score settings can be changed, since these would be
        // lost along with the notes.
        if (ui->btnSettings->isVisibleTo(this) && ui->btnSettings->isEnabled()) {
            const QString text = tr("This will reset the question back to the original and all score settings will be "
                                    "lost.")
                + QLatin1Char('\n') + tr("Are you sure?");
            if (!questionBox(this, tr("Clear Answer"), text, TTaskResult(), tr("Clear answer"), tr("Continue editing"),
                             QMessageBox::No, QString(), QString(), nullptr))
                return;
        }
        break;
    case Q::EnterNotation:
    case Q::UpdateNotation:
    case Q::HighlightNotation:
    case Q::EnterChordSymbols:
    case Q::EnterNotationText:
    case Q::EnterBeaming:
    case Q::EnterBarLines:
    case Q::EnterKeySig:
    case Q::FourPartWriting:
    case Q::Counterpoint:
        break;
    default:
        return;
    }
    // The check is left before the page is rebuilt, so that result panels and disabled palettes do
    // not carry over.
    if (ruleChecked() && ui->notationEnter->mouseMode == Mode::FourPartChecking)
        notationController->editModeSet(savedMouseMode);
    // Dropped before the page is prepared, so that the question counts as a fresh one and not as
    // the attempt under review.
    priorAnswer.reset();
    prepareNotationPage();
    ui->notationEnter->setFocus();
}

void TGenericDrillForm::playAnswer_clicked()
{
    if (currentQuestionType() == Q::Record) {
        on_btnRecordPlayAnswer_clicked();
        return;
    }
    TNotation *score = ui->notationEnter;
    // The player's current tempo is copied into the score, so the answer is played at the tempo
    // the user has set.
    score->playTempo = TAudioSystem::instance()->midiPlay()->tempo();
    score->Play();
}

bool TGenericDrillForm::canPlayAnswer() const
{
    return answerPlayable;
}

bool TGenericDrillForm::canReplay() const
{
    // A visible question notation can be played even when replaying the question itself is not
    // permitted; replayShortcut handles the same three cases.
    return replayPermitted || ui->notationShow->isVisibleTo(this) || ui->notationShow2->isVisibleTo(this);
}

void TGenericDrillForm::replayShortcut()
{
    // The first case that applies wins: the full replay, then the first notation, then the second.
    // If none applies, the shortcut does nothing.
    if (replayPermitted)
        TDrillForm::replayShortcut();
    else if (ui->notationShow->isVisibleTo(this))
        ui->notationShow->Play();
    else if (ui->notationShow2->isVisibleTo(this))
        ui->notationShow2->Play();
}
