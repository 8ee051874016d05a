/*
 * Runs the dialog for a creative question's options: it fills the controls from an options record,
 * keeps dependent controls enabled or disabled as the modes change, refuses to close on an empty
 * required list, and reads the controls back. One flag, updating, silences the enabling logic
 * while code fills the controls, so showOptions runs that logic once at its end. Whether a control
 * is enabled is itself data: validation skips disabled lists and scrapeOptions stores them empty.
 * editQuestion wraps the sequence of show, exec and scrape and merges the result into the text
 * held by the question's extract link.
 */
#include "forms/admin/question_creative/notation_creative_options_form.h"

#include "ui_notation_creative_options_form.h"

#include "application/settings/program_settings.h"
#include "content/harmony/figured_chords_selection_type.h"
#include "content/library/question_extract.h"
#include "content/music/key.h"
#include "content/music/key_list.h"
#include "content/music/time_sig_data.h"
#include "content/reference/instrument_data.h"
#include "core/int_text_list.h"
#include "forms/admin/harmony/figured_chord_selection.h"
#include "forms/admin/question_palette/notation_update_options.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_question.h"
#include "widget/help/help_system.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QCloseEvent>

Q_LOGGING_CATEGORY(lcNotationCreativeOptions, "kd.admin.notation_creative_options")

namespace {

using Mode = TNotationCreativeOptions::FeatureMode;
using SelectionType = TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType;

// CustomizeWindowHint switches off the platform's default title bar buttons, so the frame has a
// title and a close button but no minimise or maximise button.
const Qt::WindowFlags CreativeDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

// These are the numbers under which the list knows its entries, not musical fractions; the
// renaming in retranslate and the first selection in the constructor rely on them.
constexpr int CommonTimeSig = 33;
constexpr int CutCommonTimeSig = 34;
constexpr int FourFourTimeSig = 8;
// The percussion clef's number in selectClefs. It links two panels: checking this clef can open
// the unpitched percussion list, and choosing it alone lifts the need for an instrument.
constexpr int PercussionClef = 5;

// Tells whether a mode works from values picked in the dialog. Locked and Allow any need no picked
// list, so under them the list is disabled, skipped by validation and stored empty.
bool isSelective(int mode)
{
    return mode == TNotationCreativeOptions::OverrideExtractWithSelected
        || mode == TNotationCreativeOptions::MergeExtractWithSelected;
}

// Stores value into field, raising changed when it differs.
template<typename T>
void store(T &field, const T &value, bool &changed)
{
    // The flag is only raised here, never lowered, so one bool can collect the outcome of a whole
    // run of calls. Lists compare element by element, so the same values in another order count as
    // a change.
    if (field != value) {
        field = value;
        changed = true;
    }
}

// The chord palette's mode of a question's figured-chord selection type.
int chordModeOf(SelectionType type)
{
    // Whatever is neither required nor selected lands on All chords. The mapping can therefore
    // lose detail, and editQuestion compares modes rather than types so as not to overwrite a type
    // the user did not touch.
    switch (type) {
    case SelectionType::QuestionRequired:
        return TNotationCreativeOptionsForm::RequiredChords;
    case SelectionType::QuestionSelected:
        return TNotationCreativeOptionsForm::CustomChords;
    default:
        return TNotationCreativeOptionsForm::AllChords;
    }
}

// Maps a mode back to the type that is stored. It undoes chordModeOf for the required and custom
// modes, while any other mode, a value outside the enum included, becomes TonalityAll.
SelectionType selectionTypeOf(int mode)
{
    switch (mode) {
    case TNotationCreativeOptionsForm::RequiredChords:
        return SelectionType::QuestionRequired;
    case TNotationCreativeOptionsForm::CustomChords:
        return SelectionType::QuestionSelected;
    default:
        return SelectionType::TonalityAll;
    }
}

} // namespace

// Leaves the controls filled with choices but without the question's values, so showOptions must
// run before exec. The session is kept as a plain pointer for the figured-chord dialog and must
// outlive this form.
TNotationCreativeOptionsForm::TNotationCreativeOptionsForm(const TContentQuestionPtr &question, TAppSession *session,
                                                           QWidget *parent)
    : TKoldarForm(parent, CreativeDialogFlags)
    , ui(std::make_unique<Ui::NotationCreativeOptionsForm>())
    , mQuestion(question)
    , mSession(session)
{
    // Setting up fills combo boxes and ranges, which can emit change signals; the flag keeps
    // setEnabledDisabled from acting on half-filled controls.
    updating = true;
    ui->setupUi(this);
    setModal(true);
    setSizeHint(893, 499);
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    // Hiding does not disable: in Qt isEnabled is independent of visibility, so showOptions still
    // fills and enables this group and its values are still stored.
    ui->groupParts->hide();
    // Filled once, here. A language change only renames two entries in place, so the checked
    // signatures need no saving and restoring.
    ui->listTimeSig->setValueList(TTimeSigData::timeSigList(), 0, 0, true);
    ui->listTimeSig->setCurrentValueOrFirst(FourFourTimeSig);
    ui->selectClefs->setAltoClef(true);
    ui->selectClefs->setTenorClef(true);
    ui->selectClefs->setPercussionClef(true);
    ui->selectClefs->setVerticalLayout(true);
    ui->selectKeys->setDisplayShowKeySig(false);
    // Clef buttons take part because the percussion clef decides whether the unpitched percussion
    // list is enabled.
    connect(ui->selectClefs, &TSelectClefs::buttonClicked, this, &TNotationCreativeOptionsForm::setEnabledDisabled);
    for (TComboBox *combo : {ui->timeSigChangesAllowed, ui->barsChangesAllowed, ui->keyChangesAllowed,
                             ui->partsChangesAllowed, ui->clefsChangesAllowed})
        connect(combo, &TComboBox::currentIndexChangedInt, this, &TNotationCreativeOptionsForm::setEnabledDisabled);
    // The anacrusis option decides whether a short last bar can be forced, so a click on it has to
    // run the same update.
    connect(ui->allowAnacrusis, &QCheckBox::clicked, this, &TNotationCreativeOptionsForm::setEnabledDisabled);
    ui->barsMin->setRange(1, 1000);
    ui->barsMax->setRange(1, 1000);
    ui->partsAddMax->setRange(0, 64);
    // Gives the lists and mode combo boxes their first contents as well as their texts, so it has
    // to come before showOptions selects a value. Its guard puts updating back to true, the value
    // it found, and the flag is cleared only on the next line.
    retranslate();
    updating = false;
}

TNotationCreativeOptionsForm::~TNotationCreativeOptionsForm() = default;

void TNotationCreativeOptionsForm::retranslateUi()
{
    retranslate();
}

void TNotationCreativeOptionsForm::retranslate()
{
    QScopedValueRollback guard(updating, true);
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));

    // setValueList replaces the items, so the checked values are saved first and put back
    // afterwards. They are held as numbers, which do not depend on the row or the language.
    const QList<int> entryModes = ui->listEntryModes->checkedValues();
    ui->listEntryModes->setValueList(TNotationScore::EntryModeNames(false), 0, 0, true);
    ui->listEntryModes->setCheckedValues(entryModes);

    ui->selectClefs->retranslate();
    ui->selectClefs->setTitle(QString());

    ui->listTimeSig->replaceValueName(CommonTimeSig, tr("Common"));
    ui->listTimeSig->replaceValueName(CutCommonTimeSig, tr("Cut common"));

    TIntTextList instruments = TInstrumentData::instance().keyRangeValues();
    // Sorting follows the translated names, so an instrument can move to another row when the
    // language changes; its number stays the same, and the check marks are carried over by it.
    instruments.sortByText();
    const QList<int> instrumentNums = ui->listInstruments->checkedValues();
    ui->listInstruments->setValueList(instruments, 0, 0, true);
    ui->listInstruments->setCheckedValues(instrumentNums);
    TIntTextList percussion = TInstrumentData::instance().unpitchedValues();
    percussion.sortByText();
    const QList<int> percussionNums = ui->listPercussion->checkedValues();
    ui->listPercussion->setValueList(percussion, 0, 0, true);
    ui->listPercussion->setCheckedValues(percussionNums);

    TIntTextList chordModes;
    chordModes.add(AllChords, tr("All chords"));
    chordModes.add(RequiredChords, tr("Required chords"));
    chordModes.add(CustomChords, tr("Custom"));
    ui->comboFiguredChords->setValueList(chordModes);

    TIntTextList modes;
    modes.add(TNotationCreativeOptions::UseExtractValue, tr("Locked"));
    modes.add(TNotationCreativeOptions::AllowAnyValue, tr("Allow any"));
    modes.add(TNotationCreativeOptions::OverrideExtractWithSelected, tr("Override notation"));
    modes.add(TNotationCreativeOptions::MergeExtractWithSelected, tr("Merge with notation"));
    for (TComboBox *combo : {ui->timeSigChangesAllowed, ui->barsChangesAllowed, ui->keyChangesAllowed,
                             ui->partsChangesAllowed, ui->clefsChangesAllowed})
        combo->setValueList(modes);
}

// Loads a record and the chord palette values into the controls without changing either. For a
// question that is not editable the groups are disabled as a whole, which in Qt keeps their
// children disabled too, even if setEnabledDisabled asks for a child to be enabled afterwards.
void TNotationCreativeOptionsForm::showOptions(const TNotationCreativeOptions &options, int chordSelectionMode,
                                               bool directAllowed, bool pivotAllowed)
{
    {
        QScopedValueRollback guard(updating, true);
        const bool editable = mQuestion->isEditable();

        ui->forceSetupBeforeEditing->setChecked(options.forceSetupAtStart);
        ui->forceSetupBeforeEditing->setEnabled(editable);
        ui->hideIfNotRequired->setChecked(options.hideIfNotRequired);
        ui->hideIfNotRequired->setEnabled(editable);

        ui->listEntryModes->setCheckedValues(options.selectedEntryModes, true);
        ui->listEntryModes->setEnabled(editable);

        ui->comboFiguredChords->setCurrentValueOrFirst(chordSelectionMode);
        ui->comboFiguredChords->setEnabled(editable);
        // Set here as well as in the combo box's slot, since selecting the value that is already
        // current changes no index.
        ui->btnFiguredChords->setEnabled(ui->comboFiguredChords->currentValue() == CustomChords);
        ui->chordSymbolFiguredDirectAllowed->setChecked(directAllowed);
        ui->chordSymbolFiguredPivotAllowed->setChecked(pivotAllowed);

        ui->groupTimeSig->setEnabled(editable);
        ui->timeSigChangesAllowed->setCurrentValue(options.timeSigChangesAllowed);
        ui->listTimeSig->setCheckedValues(options.selectedTimeSigs);
        ui->allowBeaming->setChecked(options.beamGroupingAllowed);

        ui->groupTempo->setEnabled(editable);
        ui->allowTempo->setChecked(options.tempoAllowed);

        ui->groupBarLength->setEnabled(editable);
        ui->barsChangesAllowed->setCurrentValue(options.barsChangesAllowed);
        ui->barsMin->setValue(options.barsMin);
        ui->barsMax->setValue(options.barsMax);
        ui->allowAnacrusis->setChecked(options.anacrusisAllowed);
        ui->forceShortLastBar->setChecked(options.forceShortLastBar);

        TKeyList keys;
        // The record holds keys as integer codes while the selector works with TKey; scrapeOptions
        // turns them back with toCode.
        for (const int code : options.selectedKeyValues)
            keys.append(TKey::fromCode(code));
        ui->groupKeySig->setEnabled(editable);
        ui->selectKeys->setSelectedKeys(keys);
        ui->keyChangesAllowed->setCurrentValue(options.keyChangesAllowed);
        ui->allowTonality->setChecked(options.tonalityAllowed);

        ui->groupParts->setEnabled(editable);
        ui->partsChangesAllowed->setCurrentValue(options.partsChangesAllowed);
        ui->listInstruments->setCheckedValues(options.selectedInstrumentNums);
        ui->listPercussion->setCheckedValues(options.selectedPercussionNums);
        ui->allowAddParts->setChecked(options.partsAddAllowed);
        ui->partsAddMax->setValue(options.partsMaximumExtra);
        ui->allowStemDir->setChecked(options.stemDirAllowed);
        ui->clefsChangesAllowed->setCurrentValue(options.clefsChangesAllowed);
        ui->selectClefs->setSelectedClefs(options.selectedClefs);
        ui->allowMidi->setChecked(options.midiSoundAllowed);
        qCDebug(lcNotationCreativeOptions) << "showOptions: editable" << editable;
    }
    // Runs after the block so that the guard has already restored updating; inside it the call
    // would return at once. It brings the dependent controls in line with the modes just loaded.
    setEnabledDisabled();
}

// Derives the enabled state of dependent controls from the modes and two check states, the
// anacrusis option and the percussion clef. It reads the form afresh on each call, so one slot can
// serve all the connected signals. Validation and scraping go by the states it leaves.
void TNotationCreativeOptionsForm::setEnabledDisabled()
{
    qCDebug(lcNotationCreativeOptions) << "setEnabledDisabled: updating" << updating;
    if (updating)
        return;
    const int bars = ui->barsChangesAllowed->currentValue();
    // The limits matter only for a selective mode, whereas an anacrusis is offered for any mode
    // but Locked. With Allow any, the limits are therefore disabled while the anacrusis option
    // stays available.
    ui->barLengthEnable->setEnabled(isSelective(bars));
    ui->allowAnacrusis->setEnabled(bars != TNotationCreativeOptions::UseExtractValue);
    // A short last bar needs both an unlocked length and an anacrusis. When either goes, the
    // option is also unchecked and so stored as false: with Allow any and the anacrusis ticked it
    // is available, switching the length to Locked clears it, and switching back does not restore
    // the tick.
    const bool shortLastBar = bars != TNotationCreativeOptions::UseExtractValue && ui->allowAnacrusis->isChecked();
    ui->forceShortLastBar->setEnabled(shortLastBar);
    if (!shortLastBar)
        ui->forceShortLastBar->setChecked(false);

    const int timeSig = ui->timeSigChangesAllowed->currentValue();
    ui->timeSigEnable->setEnabled(isSelective(timeSig));
    ui->allowBeaming->setEnabled(timeSig != TNotationCreativeOptions::UseExtractValue);

    const int key = ui->keyChangesAllowed->currentValue();
    ui->selectKeys->setEnabled(isSelective(key));
    ui->allowTonality->setEnabled(key != TNotationCreativeOptions::UseExtractValue);

    const bool parts = isSelective(ui->partsChangesAllowed->currentValue());
    ui->groupInstruments->setEnabled(parts);
    ui->groupPercussion->setEnabled(parts && ui->selectClefs->isClefChecked(PercussionClef));

    ui->selectClefs->setEnabled(isSelective(ui->clefsChangesAllowed->currentValue()));
}

// Tests the lists in a fixed order and returns at the first failure, so the user sees one message
// at a time. Only enabled controls are tested: a list that its mode has switched off does not hold
// up closing.
QString TNotationCreativeOptionsForm::validationMessage() const
{
    if (ui->timeSigEnable->isEnabled() && ui->listTimeSig->checkedValues().isEmpty())
        return tr("You must select at least one time signature.");
    if (ui->selectKeys->isEnabled() && ui->selectKeys->selectedKeys().isEmpty())
        return tr("You must select at least one tonality and key signature.");
    // Percussion alone needs no pitched instrument: with exactly clef 5 selected an empty
    // instrument list passes, while clef 5 together with another clef still requires one. The
    // unpitched percussion list has its own test below.
    if (ui->groupInstruments->isEnabled() && ui->listInstruments->checkedValues().isEmpty()
        && ui->selectClefs->selectedClefs() != QList<int>{PercussionClef})
        return tr("You must select at least one instrument.");
    if (ui->groupPercussion->isEnabled() && ui->listPercussion->checkedValues().isEmpty())
        return tr("You must select at least one unpitched percussion.");
    if (ui->selectClefs->isEnabled() && ui->selectClefs->selectedClefs().isEmpty())
        return tr("You must select at least one clef.");
    return QString();
}

void TNotationCreativeOptionsForm::closeEvent(QCloseEvent *event)
{
    const QString message = validationMessage();
    if (!message.isEmpty()) {
        qCDebug(lcNotationCreativeOptions) << "closeEvent: refused:" << message;
        warning(message);
        // An ignored close event leaves the dialog open with its entries intact, so the user can
        // complete the list named in the message.
        event->ignore();
        return;
    }
    event->accept();
    TKoldarForm::closeEvent(event);
}

// The options argument must hold the record that was shown, because the changed flag only says
// whether the controls differ from what is passed in. The chord values are plain outputs and do
// not affect the flag; editQuestion compares them itself.
void TNotationCreativeOptionsForm::scrapeOptions(TNotationCreativeOptions &options, int &chordSelectionMode,
                                                 bool &directAllowed, bool &pivotAllowed)
{
    bool changed = false;
    store(options.forceSetupAtStart, ui->forceSetupBeforeEditing->isChecked(), changed);
    store(options.hideIfNotRequired, ui->hideIfNotRequired->isChecked(), changed);
    store(options.selectedEntryModes, ui->listEntryModes->checkedValues(), changed);

    chordSelectionMode = ui->comboFiguredChords->currentValue();
    directAllowed = ui->chordSymbolFiguredDirectAllowed->isChecked();
    pivotAllowed = ui->chordSymbolFiguredPivotAllowed->isChecked();

    store(options.timeSigChangesAllowed, Mode(ui->timeSigChangesAllowed->currentValue()), changed);
    // Picks made before the mode moved to Locked or Allow any are dropped here and, if the record
    // had any, count as a change.
    store(options.selectedTimeSigs, ui->timeSigEnable->isEnabled() ? ui->listTimeSig->checkedValues() : QList<int>(),
          changed);

    store(options.anacrusisAllowed, ui->allowAnacrusis->isChecked(), changed);
    store(options.forceShortLastBar, ui->forceShortLastBar->isChecked(), changed);
    store(options.tempoAllowed, ui->allowTempo->isChecked(), changed);
    store(options.beamGroupingAllowed, ui->allowBeaming->isChecked(), changed);
    store(options.barsChangesAllowed, Mode(ui->barsChangesAllowed->currentValue()), changed);
    // Without a selective mode both limits become 0, below the boxes' minimum of 1, so 0 cannot be
    // mistaken for a limit the user entered. A record with 4 to 8 bars whose mode is set to Locked
    // is stored as 0 and 0 and reported as changed.
    const bool barLimits = ui->barLengthEnable->isEnabled();
    store(options.barsMin, barLimits ? ui->barsMin->value() : 0, changed);
    store(options.barsMax, barLimits ? ui->barsMax->value() : 0, changed);

    store(options.keyChangesAllowed, Mode(ui->keyChangesAllowed->currentValue()), changed);
    store(options.tonalityAllowed, ui->allowTonality->isChecked(), changed);
    QList<int> keyCodes;
    if (ui->selectKeys->isEnabled()) {
        for (const TKey &key : ui->selectKeys->selectedKeys())
            keyCodes.append(key.toCode());
    }
    store(options.selectedKeyValues, keyCodes, changed);

    store(options.partsChangesAllowed, Mode(ui->partsChangesAllowed->currentValue()), changed);
    store(options.selectedInstrumentNums,
          ui->groupInstruments->isEnabled() ? ui->listInstruments->checkedValues() : QList<int>(), changed);
    store(options.selectedPercussionNums,
          ui->groupPercussion->isEnabled() ? ui->listPercussion->checkedValues() : QList<int>(), changed);
    store(options.partsAddAllowed, ui->allowAddParts->isChecked(), changed);
    store(options.partsMaximumExtra, ui->partsAddMax->value(), changed);
    store(options.stemDirAllowed, ui->allowStemDir->isChecked(), changed);
    store(options.clefsChangesAllowed, Mode(ui->clefsChangesAllowed->currentValue()), changed);
    store(options.selectedClefs, ui->selectClefs->isEnabled() ? ui->selectClefs->selectedClefs() : QList<int>(),
          changed);
    store(options.midiSoundAllowed, ui->allowMidi->isChecked(), changed);
    // Overwrites the flag rather than adding to it, so a flag already set in the record is cleared
    // when nothing differs now.
    options.changed = changed;
    qCDebug(lcNotationCreativeOptions) << "scrapeOptions: changed" << changed;
}

// Works on a copy of the record: the link's text is parsed before the dialog opens and again after
// it closes, and the user's values are laid over the second reading.
bool TNotationCreativeOptionsForm::editQuestion(const TContentQuestionPtr &question, TAppSession *session,
                                                QWidget *parent)
{
    if (!question || question->questionType != TDrill::Question::Creative)
        return false;
    const TQuestionExtractPtr link = question->questionExtract(TQuestionExtract::NotationUpdate);
    if (!link)
        return false;
    TNotationContentOptions before;
    before.fromString(link->optionsText);
    // A link without creative options starts from the record's defaults.
    TNotationCreativeOptions record;
    if (before.creative)
        record = *before.creative;
    int chordMode = chordModeOf(before.figuredSelectionType);
    bool direct = before.figuredDirectAllowed;
    bool pivot = before.figuredPivotAllowed;

    auto *dialog = new TNotationCreativeOptionsForm(question, session, parent);
    dialog->showOptions(record, chordMode, direct, pivot);
    dialog->exec();
    // A question that cannot be edited shows its groups disabled, whose scrape would give
    // empty lists and zero bar limits: it is not scraped.
    const bool editable = question->isEditable();
    if (editable)
        dialog->scrapeOptions(record, chordMode, direct, pivot);
    dialog->deleteLater();
    if (!editable)
        return false;

    // The palette and chord dialogs opened from here write the link themselves: start from
    // what the link holds now, and keep the text settings the palette dialog owns.
    TNotationContentOptions options;
    options.fromString(link->optionsText);
    if (options.creative) {
        record.textAboveAllowed = options.creative->textAboveAllowed;
        record.textBelowAllowed = options.creative->textBelowAllowed;
        record.textAlignmentAllowed = options.creative->textAlignmentAllowed;
    }
    // Compared as modes, so a type with no entry of its own in the combo box is kept: it is shown
    // as All chords, and leaving that choice gives equal modes and no assignment. Choosing Custom
    // instead makes them differ, and QuestionSelected is stored.
    const bool chordsChanged = chordModeOf(options.figuredSelectionType) != chordMode;
    if (!record.changed && !chordsChanged && options.figuredDirectAllowed == direct
        && options.figuredPivotAllowed == pivot)
        return false;
    // The flag only signals a difference within this edit; it is lowered before the record is
    // copied into the options that are written out.
    record.changed = false;
    if (chordsChanged)
        options.figuredSelectionType = selectionTypeOf(chordMode);
    options.figuredDirectAllowed = direct;
    options.figuredPivotAllowed = pivot;
    options.creative = QSharedPointer<TNotationCreativeOptions>::create(record);
    const QString text = options.toString();
    // Equal text leaves nothing to save, so the link is not marked modified even if a single value
    // was reported as different.
    if (text == link->optionsText)
        return false;
    link->optionsText = text;
    link->setModified();
    return true;
}

void TNotationCreativeOptionsForm::showEvent(QShowEvent *event)
{
    // Measured on showing, when the list has its translated texts. The height is taken from the
    // first row and assumes equal rows: five modes of 18 pixels each give 5 * 18 + 20 = 110
    // pixels.
    QListWidget *modes = ui->listEntryModes;
    const QSize modesSize(modes->sizeHintForColumn(0) + 20, modes->sizeHintForRow(0) * modes->count() + 20);
    modes->setMinimumSize(modesSize);
    qCDebug(lcNotationCreativeOptions) << "showEvent: listEntryModes sizeHint" << modesSize;
    ui->listTimeSig->setMinimumWidth(ui->listTimeSig->sizeHintForColumn(0) + 40);
    ui->listInstruments->setMinimumWidth(ui->listInstruments->sizeHintForColumn(0) + 40);
    ui->listPercussion->setMinimumWidth(ui->listPercussion->sizeHintForColumn(0) + 20);
    TKoldarForm::showEvent(event);
}

void TNotationCreativeOptionsForm::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/library_question_notation_creative_options.html"),
                                      QString());
}

void TNotationCreativeOptionsForm::on_btnFiguredChords_clicked()
{
    TFiguredChordSelection::editFiguredChordSelection(mQuestion, mSession, this);
}

void TNotationCreativeOptionsForm::on_btnNotationPalette_clicked()
{
    TFormNotationUpdateOptions::editQuestion(mQuestion, this);
}

void TNotationCreativeOptionsForm::on_comboFiguredChords_currentIndexChangedInt(int index)
{
    // Goes by the index the signal delivers. Only the Custom mode has a chord selection to edit,
    // so the button is off for the other modes.
    ui->btnFiguredChords->setEnabled(ui->comboFiguredChords->valueAt(index) == CustomChords);
}
