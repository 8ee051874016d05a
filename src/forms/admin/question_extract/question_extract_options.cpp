/*
 * Sets up the dialog that shows a question's notation extract and lets its display, text items and
 * part visibility be changed. showQuestionExtract stores the question, extract and content and
 * hands over to showOptions; later changes to display controls go through reshowLater to a
 * redisplay by reshow. The busy flag, raised while controls are built or loaded, keeps those
 * handlers from reacting to changes made by code. The extract's usage separates showing from
 * playing and, with the question type, selects the help page. The notation widget holds the
 * displayed score, while playScore is loaded separately before playing.
 */
#include "forms/admin/question_extract/question_extract_options.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_store.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "forms/admin/question_options_logging_p.h"
#include "notation/controls/note_palette.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/play_controls.h"
#include "widget/controls/button_group.h"
#include "widget/forms/form_placement.h"
#include "widget/help/help_system.h"
#include "widget/progress/long_running_task.h"

#include "ui_question_extract_options.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;

const Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;


// The delay of the redisplay after a change.
constexpr int ReshowDelayMs = 10;

// The bar-widget type of the score's library mouse modes.
int barWidgetTypeForMouseMode(int mouseMode)
{
    using namespace TNotationMouseModeNS;
    using namespace TNotationBarWidgetTypeNS;
    // A mouse mode outside the library ones has no matching bar widget and gives bwtUnknown, which
    // textAddTriggered passes on as it is.
    switch (mouseMode) {
    case EditingLibraryEdits:
        return bwtLibraryEdit;
    case EditingLibraryCombos:
        return bwtLibraryCombo;
    case EditingLibraryRadios:
        return bwtLibraryRadio;
    case EditingLibraryCheckboxes:
        return bwtLibraryCheckBox;
    default:
        return bwtUnknown;
    }
}

} // namespace

// Order matters here: the button groups must exist before connectionsMake uses them, and setupUi
// must have run before menus, signals and combo box items are attached to its controls. No
// question is loaded yet; showQuestionExtract does that.
TQuestionExtractOptions::TQuestionExtractOptions(QWidget *parent)
    : TKoldarForm(parent, DialogFlags)
{
    busy = true;
    textModeGroup = new TButtonGroup(this);
    textChoiceGroup = new TButtonGroup(this);
    ui = std::make_unique<Ui::QuestionExtractOptions>();
    ui->setupUi(this);
    setModal(true);

    ui->notePalette->setButtons(TNotePaletteFlags(TNotePaletteFlags::VoiceBits));
    ui->notePalette->setVoices(true, true, 1);
    ui->notation->NotePaletteSet(ui->notePalette);
    ui->notePalette->hide();

    textModeGroup->addButton(ui->textModeEdit, 0);
    textModeGroup->addButton(ui->textModeDelete, 1);

    menusCreate();
    connectionsMake();
    combosFill(false);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    // The mouse passes through these buttons, so they cannot be clicked, yet they keep their
    // normal look instead of the greyed one of a disabled button.
    for (QWidget *key : {static_cast<QWidget *>(ui->btnPartPlay), static_cast<QWidget *>(ui->btnPartView),
                         static_cast<QWidget *>(ui->btnPartAssess), static_cast<QWidget *>(ui->btnPartEdit),
                         static_cast<QWidget *>(ui->btnPartHighlight), static_cast<QWidget *>(ui->btnPartPercussion)})
        key->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A score of its own, so that loading it for playback leaves the displayed notation alone.
    playScore = QSharedPointer<TNotationScore>::create();
    ui->playControls->setNotation(playScore);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Modify Selections"));
    // Checking a button from code emits no click, so textModeClicked does not run; the delete
    // button's state for mode 0 is therefore set by hand on the next line.
    ui->textModeEdit->setChecked(true);
    ui->btnTextDeleteAll->setEnabled(false);
    busy = false;
}

TQuestionExtractOptions::~TQuestionExtractOptions() = default;

void TQuestionExtractOptions::menusCreate()
{
    auto *partsMenu = new QMenu(this);
    actionFirstPartVisible = partsMenu->addAction(tr("First part visible"));
    actionFirstPartVisible->setObjectName(QStringLiteral("actionFirstPartVisible"));
    actionAllPartsVisible = partsMenu->addAction(tr("All parts visible"));
    actionAllPartsVisible->setObjectName(QStringLiteral("actionAllPartsVisible"));
    actionAllPartsHidden = partsMenu->addAction(tr("All parts hidden"));
    actionAllPartsHidden->setObjectName(QStringLiteral("actionAllPartsHidden"));
    ui->btnMiscMenu->setMenu(partsMenu);
    // One handler serves the whole menu and tells the entries apart by their action pointers, so
    // their texts can change without affecting it.
    connect(partsMenu, &QMenu::triggered, this, &TQuestionExtractOptions::miscMenuTriggered);

    auto *textMenu = new QMenu(this);
    const QStringList placements = textPlacementNames();
    // The entry's position is stored as its data and later used as the placement number, so the
    // order of textPlacementNames is part of the behaviour: Each beat is entry 3 and fills the row
    // with placement 3.
    for (int n = 0; n < placements.size(); ++n)
        textMenu->addAction(placements.at(n))->setData(n);
    ui->btnTextAdd->setMenu(textMenu);
    connect(textMenu, &QMenu::triggered, this, &TQuestionExtractOptions::textAddTriggered);
}

void TQuestionExtractOptions::connectionsMake()
{
    // The clicked signal does not fire on setChecked, so loading options into these buttons starts
    // no redisplay.
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(ui->displayBarlineFinalHide), static_cast<QAbstractButton *>(ui->displayBarlineFinalThinThick),
          static_cast<QAbstractButton *>(ui->displayBarlineFinalThinThin), static_cast<QAbstractButton *>(ui->displayBarlines),
          static_cast<QAbstractButton *>(ui->treatAccsAsOneBar), static_cast<QAbstractButton *>(ui->displayBarRests),
          static_cast<QAbstractButton *>(ui->displayClef), static_cast<QAbstractButton *>(ui->displayKeySig),
          static_cast<QAbstractButton *>(ui->displayPartLabels), static_cast<QAbstractButton *>(ui->displayStaffLines),
          static_cast<QAbstractButton *>(ui->displayTimeSig), static_cast<QAbstractButton *>(ui->displaySystemLine)})
        connect(button, &QAbstractButton::clicked, this, &TQuestionExtractOptions::displayOptionClicked);
    // Unlike clicked, the index signal here and the value signal below also fire when code changes
    // the control, which is why displayOptionClicked tests busy.
    for (QComboBox *combo : {static_cast<QComboBox *>(ui->notesAlign), static_cast<QComboBox *>(ui->comboKeySymbolStart),
                             static_cast<QComboBox *>(ui->comboKeySymbolMods)})
        connect(combo, &QComboBox::currentIndexChanged, this, &TQuestionExtractOptions::displayOptionClicked);
    connect(ui->minimumStretch, &QSpinBox::valueChanged, this, &TQuestionExtractOptions::displayOptionClicked);
    connect(ui->playControls, &TPlayControls::aboutToPlay, this, &TQuestionExtractOptions::aboutToPlay);
    connect(ui->comboLocked, &TComboBox::currentIndexChangedInt, this, &TQuestionExtractOptions::setComboNotateText);
    connect(textModeGroup, &QButtonGroup::idClicked, this, &TQuestionExtractOptions::textModeClicked);
}

void TQuestionExtractOptions::combosFill(bool renameOnly)
{
    // A new language renames the items in place: the current and the removed items stay.
    const auto fill = [renameOnly](TComboBox *combo, const QList<std::pair<QString, int>> &items) {
        // Clearing a combo box and adding its first item both move the current index; blocking the
        // signals keeps the change handlers from running during a fill.
        const QSignalBlocker blocker(combo);
        if (renameOnly) {
            for (const auto &[text, value] : items)
                combo->replaceValueName(value, text);
            return;
        }
        combo->clear();
        for (const auto &[text, value] : items)
            combo->addItem(text, value);
    };
    fill(ui->comboSelections, {{tr("Replace with rests"), TNotationContentOptions::SelectionsAsRests},
                               {tr("Replace with blanks"), TNotationContentOptions::SelectionsAsBlanks},
                               {tr("Notes highlighted"), TNotationContentOptions::SelectionsHighlight},
                               {tr("Display"), SelectionsDisplay}});
    fill(ui->comboLocked, {{tr("None"), TNotationContentOptions::SelectionsEditable},
                           {tr("Rhythm"), TNotationContentOptions::SelectionsRhythmStatic},
                           {tr("Rhythm & pitches"), TNotationContentOptions::SelectionsNotesStatic}});
    fill(ui->comboNotate, {{tr("Add notes"), TNotationContentOptions::PitchesChords},
                           {tr("Add single notes only"), TNotationContentOptions::PitchesSingle}});
    fill(ui->comboVoices, {{tr("No change"), TNotationContentOptions::StemsAsLoaded},
                           {tr("Voice 1 auto"), TNotationContentOptions::AllowVoice1Either},
                           {tr("Voice 1 up"), TNotationContentOptions::AllowVoice1Up},
                           {tr("Voice 2 down"), TNotationContentOptions::AllowVoice2Down},
                           {tr("Voice 1 up, voice 2 down"), TNotationContentOptions::AllowVoice1And2}});
    // Both key symbol combo boxes offer the same choices, so they share one list.
    const QList<std::pair<QString, int>> keySymbols = {{tr("Hide"), TFiguredChordsSelectionTypeNS::Hide},
                                                       {tr("Show"), TFiguredChordsSelectionTypeNS::Show},
                                                       {tr("Enter"), TFiguredChordsSelectionTypeNS::Edit}};
    fill(ui->comboKeySymbolStart, keySymbols);
    fill(ui->comboKeySymbolMods, keySymbols);
    fill(ui->notesAlign, {{tr("Justified"), TNotationJustifyNS::JustifySingle},
                          {tr("Centred"), TNotationJustifyNS::JustifySingleMiddle},
                          {tr("Left"), TNotationJustifyNS::JustifySingleLeft}});
    fill(ui->notesWidth, {{tr("Maximum"), 0}, {tr("Minimum"), 1}});
}

// Replaces what the dialog held before. A null session leaves the chord names and terminology as
// they were, and a null question makes the dialog read-only with the type Unset.
void TQuestionExtractOptions::showQuestionExtract(TAppSession *session_, const TContentQuestionPtr &question_,
                                                  const TQuestionExtractPtr &questionExtract_,
                                                  const TContentExtractPtr &contentExtract_, bool applyOptionDefaults_,
                                                  bool partsFromScore)
{
    // Raised before anything is replaced, so a handler triggered during loading returns early
    // instead of scheduling a redisplay of half-replaced data.
    busy = true;
    applyOptionDefaults = applyOptionDefaults_;
    session = session_;
    if (session) {
        // The chord-name map of the default syllabus, by chord-symbol number.
        const TChordSymbolMap symbols = *session->chordSymbolTexts();
        // The displayed score and playScore are separate objects, so each has to be given the
        // chord names and the terminology.
        ui->notation->jazzSymbolMap = symbols;
        playScore->jazzSymbolMap = symbols;
        const TChordLabelOptions terminology = session->defaultTerminology();
        ui->notation->chordLabelOptions = terminology;
        playScore->chordLabelOptions = terminology;
    }
    question = question_;
    editable = question && question->isEditable();
    questionType = question ? question->questionType : int(Q::Unset);
    questionExtract = questionExtract_;
    contentExtract = contentExtract_;
    showOptions(false, partsFromScore);
}

// The value -1 stands for no extract, so the usage tests can be called before one has been loaded.
int TQuestionExtractOptions::usage() const
{
    return questionExtract ? int(questionExtract->extractUsage) : -1;
}

bool TQuestionExtractOptions::isShowUsage() const
{
    switch (usage()) {
    case U::ChoiceDrillNotation:
    case U::ChoiceResultNotationShow:
    case U::ChoiceResultNotationShow2:
    case U::NotationShow:
    case U::NotationShow2:
        return true;
    default:
        return false;
    }
}

// NotationStarting counts as playback here, so it shares the playback help page and the play
// setting of the parts menu.
bool TQuestionExtractOptions::isPlayUsage() const
{
    const int u = usage();
    return u == U::ChoiceResultNotationPlay || u == U::NotationPlay || u == U::NotationStarting;
}

bool TQuestionExtractOptions::isEditedNotation() const
{
    return question && question->editsSelectedVoices(usage());
}

// Defers the redisplay to the event loop, so the handler that asked for it finishes first. The
// dialog is the timer's context object, so a pending call is dropped if the dialog is destroyed.
// Calls are not merged: two changes within 10 ms lead to two redisplays.
void TQuestionExtractOptions::reshowLater()
{
    QTimer::singleShot(ReshowDelayMs, this, &TQuestionExtractOptions::reshow);
}

void TQuestionExtractOptions::closeEvent(QCloseEvent *event)
{
    qCDebug(lcQuestionExtractOptions) << "closeEvent";
    // Sound stops before the check, so playback ends even when the selections keep the dialog
    // open.
    TAudioSystem::instance()->stopAll();
    if (validateSelections())
        TKoldarForm::closeEvent(event);
    else
        event->ignore();
}

void TQuestionExtractOptions::showEvent(QShowEvent *event)
{
    // Recalculates the layout first, so that the minimum size read below reflects the present
    // texts and hidden controls rather than a cached result.
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    // Width and height are raised separately: a stored hint of 800 by 500 becomes 900 by 500, and
    // a layout minimum of 950 by 450 then makes it 950 by 500.
    QSize size = storedSizeHint().expandedTo(QSize(900, 400));
    if (layout())
        size = size.expandedTo(layout()->minimumSize());
    if (parentWidget()) {
        fitToMainWindow(this, nullptr, size, 20);
    } else {
        // Without a window to fit into, the preferred size within the screen.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        // Here too each dimension is bounded on its own: 950 by 500 on a screen with 900 by 700
        // available becomes 900 by 500. Without a valid screen the size is used as it is.
        resize(screen.isValid() ? size.boundedTo(screen.size()) : size);
    }
    TKoldarForm::showEvent(event);
}

void TQuestionExtractOptions::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    combosFill(true);
    // combosFill has just given the single-note entry its plain name; this puts the Replace
    // wording back where the current selection and lock call for it.
    setComboNotateText();
    const QStringList placements = textPlacementNames();
    const QList<QAction *> actions = ui->btnTextAdd->menu() ? ui->btnTextAdd->menu()->actions() : QList<QAction *>();
    // Entries and names are matched by position, and only the text is replaced, so the placement
    // number stored in each action stays valid.
    for (int n = 0; n < actions.size() && n < placements.size(); ++n)
        actions.at(n)->setText(placements.at(n));
    partMenuTextsSet(isPlayUsage());
    // The texts that depend on the usage and the question type come from a redisplay, which
    // first keeps what was chosen.
    if (questionExtract && !busy)
        reshow();
    else
        ui->windowCaption->setText(tr("Modify Selections"));
}

// The position in this list is the placement number, so reordering it would change what a menu
// entry does. The doubled ampersand is how Qt shows a single one in a menu text, where one alone
// would mark a shortcut key.
QStringList TQuestionExtractOptions::textPlacementNames()
{
    return {tr("All notes"), tr("All notes && rests"), tr("Between notes"),
            tr("Each beat"), tr("Each beat && subdivision"), tr("Start of each bar")};
}

// The usage decides first, and the question type matters only for NotationUpdate. Combinations
// without a page give an empty string, which on_btnHelp_clicked passes on unchanged.
QString TQuestionExtractOptions::helpPage() const
{
    if (isShowUsage())
        return QStringLiteral("/admin/notation_selections_display.html");
    if (isPlayUsage())
        return QStringLiteral("/admin/notation_selections_playback.html");
    if (usage() == U::NotationUpdate) {
        switch (questionType) {
        case Q::UpdateNotation:
            return QStringLiteral("/admin/notation_selections_question_notate.html");
        case Q::HighlightNotation:
            return QStringLiteral("/admin/notation_selections_question_highlight.html");
        case Q::EnterChordSymbols:
            return QStringLiteral("/admin/notation_selections_question_chord.html");
        default:
            return {};
        }
    }
    if (usage() == U::NotationCorrect)
        return QStringLiteral("/admin/notation_selections_assessment.html");
    return {};
}

void TQuestionExtractOptions::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(helpPage(), QString());
}

void TQuestionExtractOptions::on_btnTextDeleteAll_clicked()
{
    if (!askYesNoTitled(tr("Delete all text items"), tr("Are you sure that really want to remove all of the text items?")))
        return;
    ui->notation->CurrentRowClear();
    ui->notation->Relayout();
}

// Keeps the lock and the bar length option consistent with the selection mode. Going from Display
// with Rhythm locked to blanks resets the lock to None and disables it, while the bar length box
// is enabled; choosing rests ticks that box and disables it.
void TQuestionExtractOptions::on_comboSelections_currentIndexChanged(int index)
{
    if (busy)
        return;
    const int value = ui->comboSelections->valueAt(index, -1);
    ui->comboLocked->setEnabled(value == SelectionsDisplay);
    if (value != SelectionsDisplay)
        ui->comboLocked->setCurrentValue(TNotationContentOptions::SelectionsEditable);
    ui->checkBarLength->setEnabled(value != TNotationContentOptions::SelectionsAsRests);
    if (value == TNotationContentOptions::SelectionsAsRests)
        ui->checkBarLength->setChecked(true);
    // Called explicitly because resetting the lock changes nothing, and so sends no signal, when
    // it already stood at None.
    setComboNotateText();
    reshowLater();
}

// Only the text of entry 1 changes; its value stays PitchesSingle. Display with Rhythm locked
// gives the Replace wording, while Display with rhythm and pitches locked gives the plain one, as
// does any other selection mode.
void TQuestionExtractOptions::setComboNotateText()
{
    const bool replace = ui->comboSelections->currentValue(-1) == SelectionsDisplay
        && ui->comboLocked->currentValue(-1) != TNotationContentOptions::SelectionsNotesStatic;
    ui->comboNotate->setItemText(1, replace ? tr("Replace existing note(s)") : tr("Add single notes only"));
}

void TQuestionExtractOptions::displayOptionClicked()
{
    if (busy)
        return;
    // This option is offered only while barlines are hidden. Its visibility follows the click at
    // once and does not wait for the redisplay.
    ui->treatAccsAsOneBar->setVisible(!ui->displayBarlines->isChecked());
    reshowLater();
}

// Does not test busy itself, so the stretch box is also brought in line during loading, when
// displayOptionClicked drops the redisplay. A cleared selection, with index -1, counts as Maximum.
void TQuestionExtractOptions::on_notesWidth_currentIndexChanged(int index)
{
    const bool minimum = (index < 0 ? 0 : ui->notesWidth->valueAt(index, 0)) == 1;
    ui->minimumStretch->setEnabled(minimum);
    if (!minimum) {
        // Without the blocker, the reset to 0 would schedule a redisplay of its own besides the
        // one requested at the end.
        const QSignalBlocker blocker(ui->minimumStretch);
        ui->minimumStretch->setValue(0);
    }
    displayOptionClicked();
}

// The modes are the button ids given in the constructor, 0 for edit and 1 for delete. The add and
// delete buttons follow the mode even for a read-only question, but the notation widget's delete
// mode is then left alone.
void TQuestionExtractOptions::textModeClicked(int mode)
{
    ui->btnTextAdd->setEnabled(mode == 0);
    ui->btnTextDeleteAll->setEnabled(mode == 1);
    if (editable)
        ui->notation->DeleteModeSet(mode == 1);
}

void TQuestionExtractOptions::textAddTriggered(QAction *action)
{
    if (!editable || !action)
        return;
    const int placement = action->data().toInt();
    const int type = barWidgetTypeForMouseMode(ui->notation->mouseMode);
    // A negative row means that no row is current, so there is nothing to fill.
    if (ui->notation->currentRow < 0)
        return;
    ui->notation->CurrentRowFill(type, placement);
    ui->notation->Relayout();
}

void TQuestionExtractOptions::miscMenuTriggered(QAction *action)
{
    if (!editable)
        return;
    const bool play = isPlayUsage();
    // The menu entries reduce to two flags, first part and other parts: First part visible gives
    // true and false, All parts visible gives true and true, All parts hidden gives false and
    // false.
    const bool first = action != actionAllPartsHidden;
    const bool others = action == actionAllPartsVisible;
    toggleParts(play, first, others);
}

// Checking a part is applied straight to the displayed notation, whereas unchecking is left to a
// redisplay. While busy neither happens.
void TQuestionExtractOptions::partPercussionToggled(int partIndex, int voiceIndex, bool checked)
{
    if (busy)
        return;
    if (!checked) {
        reshowLater();
        return;
    }
    if (partIndex < 0 || partIndex >= ui->notation->PartCount())
        return;
    TNotationPart *part = ui->notation->Part(partIndex);
    // The strip names the voice the one-line staff keeps: voice 1 when it is shown.
    part->PercussionSet(voiceIndex == 1 ? 1 : 0);
    // Applied after PercussionSet, so the option to hide staff lines has the last word on the part
    // just changed.
    if (!options.staffLinesShown)
        part->StaffLinesSet(0, -1);
    ui->notation->Relayout();
}

// Loads playScore anew each time playback is about to start. SelectionModelGet comes first, ahead
// of the loading that works with the same extract, and the instrument flag is set last.
void TQuestionExtractOptions::aboutToPlay()
{
    SelectionModelGet();
    // The dialog may be asked to play while it is not visible; the progress display then belongs
    // to its parent window.
    QWidget *progressParent = isVisible() ? static_cast<QWidget *>(this) : parentWidget();
    TLongRunningTask task(true, progressParent, tr("Fetching media"), true, 100);
    QMetaObject::Connection link;
    // Without a global file store the connection stays empty, and disconnecting it later does
    // nothing.
    if (TContentFileStore *store = TContentFileStore::global())
        link = connect(store, &TContentFileStore::transferProgress, &task, &TLongRunningTask::setProgressPercent);
    // What loading reports is not shown here: the play bar plays what was loaded.
    TGenericDrillInfo::loadNotation(contentExtract, *playScore, questionExtract, question, 0, false);
    // Ends the link once loading is over, so progress from later transfers no longer reaches this
    // task.
    disconnect(link);
    // Recomputed on each playback, so a true value from an earlier question does not carry over.
    // It becomes true only for NotationPlay with a question whose playPianoInstead is set.
    playScore->defaultInstruments =
        usage() == U::NotationPlay && question && question->playPianoInstead;
}
