/*
 * Shows the general drill options in check boxes, combos and spin boxes and writes differing
 * values back with change flags. The combos are filled by fillChoices or refreshChoices, which
 * should run before showOptions because it selects most entries by value; the rule set combos are
 * filled once a session is known. Solfege is edited in a working copy, solfegeOptions, that the
 * syllables form changes and scrapeOptions copies back. The remaining slots keep dependent
 * controls in step, open the rule set editors and play sound examples on the shared MIDI player.
 */
#include "widget/editors/syllabus_options_widget.h"

#include "ui_syllabus_options_widget.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/drill_options.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "core/int_text_list.h"
#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "forms/admin/solfege/solfege_syllables_form.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "widget/forms/form_properties.h"

#include <QtWidgets/QStyle>

namespace {

// These type numbers select which rule sets intTextList returns, and fillRulesetCombo uses them to
// pick the combo.
constexpr int PartWritingRulesetType = 1;
constexpr int CounterpointRulesetType = 2;
// Tap drums shown when the record holds none, that is, a number of 0 or less.
constexpr int DefaultDrumTapLeft = 56;
constexpr int DefaultDrumTapRight = 39;

TMidiPlay *midiPlayer()
{
    return TAudioSystem::instance()->midiPlay();
}

// Stores the control's value when it differs and marks the options changed.
template<typename T>
void scrapeValue(TDrillOptions &options, T &field, T value)
{
    // T is deduced from both the field and the value, so a control's value must have exactly the
    // field's type or the call does not compile. The flag is only ever raised here; an equal value
    // leaves an earlier change marked.
    if (field != value) {
        field = value;
        options.optionsChanged = true;
    }
}

} // namespace

TSyllabusOptionsWidget::TSyllabusOptionsWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::syllabusOptionsWidget>())
{
    ui->setupUi(this);
    // The ids are the enum values themselves, which lets showOptions check a button by doStyle and
    // scrapeOptions cast the checked id back.
    doStyleGroup.setExclusive(true);
    doStyleGroup.addButton(ui->fixedDo, TSolfegeEnumNS::fixedDo);
    doStyleGroup.addButton(ui->movableDo, TSolfegeEnumNS::movableDo);
    doStyleGroup.addButton(ui->movableDoLa, TSolfegeEnumNS::movableDoLa);
    // These slots do not follow the on_object_signal naming that setupUi connects, so they are
    // connected by hand. The clicked signals report the user's clicks and not setChecked, which is
    // why showOptions applies the same rules itself.
    connect(ui->cbRhythmUS, &QCheckBox::clicked, this, &TSyllabusOptionsWidget::rhythmUS_UK_clicked);
    connect(ui->cbRhythmUK, &QCheckBox::clicked, this, &TSyllabusOptionsWidget::rhythmUS_UK_clicked);
    connect(&doStyleGroup, &QButtonGroup::buttonClicked, this, &TSyllabusOptionsWidget::doStyle_clicked);
    addButtonImages(this);
    applyLanguageRule();
}

TSyllabusOptionsWidget::~TSyllabusOptionsWidget() = default;

void TSyllabusOptionsWidget::fillChoices()
{
    const TIntTextList allDrums = TMidiDrumList::instance().values(false);
    const TIntTextList sampledDrums = TMidiDrumList::instance().values(true);
    ui->comboInstrument->setValueList(TMidiInstrumentList::instance().values());
    ui->comboDrumPlay->setValueList(allDrums);
    ui->comboDrumTap->setValueList(sampledDrums);
    ui->comboDrumTapRight->setValueList(sampledDrums);
    ui->comboDrumTapLeft->setValueList(sampledDrums);
    ui->comboMetronomeStart->setValueList(allDrums);
    ui->comboMetronomeBeat->setValueList(allDrums);

    const TIntTextList beats{{0, tr("Beats")}, {1, tr("Beat groups")}, {2, tr("Start of bar")}};
    ui->metronomeTypeSimple->setValueList(beats);
    // The compound list has its own words for the same codes: code 1 reads "Beats" here and "Beat
    // groups" in the other two lists.
    ui->metronomeTypeCompound->setValueList({{0, tr("Subdivisions")}, {1, tr("Beats")}, {2, tr("Start of bar")}});
    ui->metronomeTypeOther->setValueList(beats);

    // Code 0 is what a record that never chose shows: octave 4.
    ui->middleCOctave->setValueList({{2, QStringLiteral("2")}, {3, QStringLiteral("3")}, {0, QStringLiteral("4")},
                                     {5, QStringLiteral("5")}});
    const TIntTextList labels{{0, tr("Hide")}, {1, tr("Name only")}, {2, tr("Name and octave")}};
    ui->pianoWhiteKeys->setValueList(labels);
    ui->pianoRollWhiteKeys->setValueList(labels);
    ui->mixerAvailable->setValueList(MidiMixer::modeList());

    // Until showOptions has supplied a session there are no rule sets to list, and those combos
    // are left alone.
    if (session) {
        fillRulesetCombo(PartWritingRulesetType);
        fillRulesetCombo(CounterpointRulesetType);
    }
}

void TSyllabusOptionsWidget::fillRulesetCombo(int rulesetType)
{
    TComboBox *combo = rulesetType == PartWritingRulesetType ? ui->comboParWriRuleset : ui->comboCPRuleset;
    // Passing the combo's present value keeps the chosen rule set selected when the list is read
    // again after an edit.
    combo->setValueList(session->partWritingRulesets()->intTextList(rulesetType), combo->currentValue(0));
}

void TSyllabusOptionsWidget::refreshChoices()
{
    // These selections are read before the lists are rebuilt in the new language and put back by
    // value afterwards, so they do not depend on row positions.
    const int instrument = ui->comboInstrument->currentValue(0);
    const int drumPlay = ui->comboDrumPlay->currentValue(0);
    const int drumTap = ui->comboDrumTap->currentValue(0);
    const int metronomeStart = ui->comboMetronomeStart->currentValue(0);
    const int metronomeBeat = ui->comboMetronomeBeat->currentValue(0);
    ui->retranslateUi(this);
    fillChoices();
    ui->comboInstrument->setCurrentValue(instrument);
    ui->comboDrumPlay->setCurrentValue(drumPlay);
    ui->comboDrumTap->setCurrentValue(drumTap);
    ui->comboMetronomeStart->setCurrentValue(metronomeStart);
    ui->comboMetronomeBeat->setCurrentValue(metronomeBeat);
    // The language may be what changed, so the rhythm boxes are adjusted again.
    applyLanguageRule();
}

void TSyllabusOptionsWidget::applyLanguageRule()
{
    // German has one way of naming rhythms.
    const bool german = TProgramSettings::instance()->isGermanLanguage();
    // The US box stays visible but locked in German, while the UK box disappears; neither check
    // mark is changed here.
    ui->cbRhythmUS->setEnabled(!german);
    ui->cbRhythmUK->setHidden(german);
}

// Keeps at least one rhythm naming ticked. If only US was ticked and the user clears it, UK is
// ticked in its place; clearing a lone UK ticks US. Both may be ticked together.
void TSyllabusOptionsWidget::applyRhythmRule(bool usWasUnchecked)
{
    if (ui->cbRhythmUS->isChecked() || ui->cbRhythmUK->isChecked())
        return;
    if (usWasUnchecked)
        ui->cbRhythmUK->setChecked(true);
    else
        ui->cbRhythmUS->setChecked(true);
}

void TSyllabusOptionsWidget::rhythmUS_UK_clicked()
{
    // sender() names the clicked box only while a signal is being delivered, so it has to be read
    // inside this slot.
    applyRhythmRule(sender() == ui->cbRhythmUS);
}

void TSyllabusOptionsWidget::showOptions(TAppSession *appSession, const TDrillOptions &options, bool showMixer)
{
    // Stored first because later refills and the rule set editors use it; a null session leaves
    // the rule set combos as they are.
    session = appSession;

    ui->cbRhythmUS->setChecked(options.rhythmUS);
    ui->cbRhythmUK->setChecked(options.rhythmUK);
    // A record with neither naming set shows US ticked, as false selects the US branch.
    applyRhythmRule(false);

    (options.randomInstrument ? ui->rbInstrumentRandom : ui->rbInstrumentSingle)->setChecked(true);

    ui->comboInstrument->setCurrentValue(options.instrumentNumber);
    ui->comboDrumPlay->setCurrentValue(options.drumNumber);
    ui->comboDrumTap->setCurrentValue(options.drumNumberTap);
    // A stored 0 shows drum 56, while a stored 40 shows 40. The scrape reads the combo, so a
    // default shown here is written to the record as a choice.
    ui->comboDrumTapLeft->setCurrentValue(options.drumNumberTapLeft > 0 ? options.drumNumberTapLeft : DefaultDrumTapLeft);
    ui->comboDrumTapRight->setCurrentValue(options.drumNumberTapRight > 0 ? options.drumNumberTapRight
                                                                          : DefaultDrumTapRight);
    ui->metronomeTypeSimple->setCurrentValue(options.metronomeTypeSimple);
    ui->metronomeTypeCompound->setCurrentValue(options.metronomeTypeComp);
    ui->metronomeTypeOther->setCurrentValue(options.metronomeTypeOther);
    ui->comboMetronomeStart->setCurrentValue(options.metronomeStart);
    ui->comboMetronomeBeat->setCurrentValue(options.metronomeBeat);

    ui->allowPlayPause->setChecked(options.allowPlayPause);
    ui->mixerAvailable->setCurrentValue(options.mixerAvailable);
    ui->mixerMinVolume->setValue(options.mixerMinVolume);
    // Set here as well as in the index slot, because selecting the entry that is already current
    // signals no change.
    ui->mixerMinVolume->setEnabled(ui->mixerAvailable->currentIndex() > 0);
    // Hiding does not clear the controls: they still carry the record's values, and scrapeOptions
    // reads them whether they are visible or not.
    for (QWidget *mixerControl : std::initializer_list<QWidget *>{ui->mixerAvailable, ui->mixerMinVolume,
                                                                  ui->lblMixerAvailable, ui->lblMixerMinVolume})
        mixerControl->setHidden(!showMixer);

    // Taking a new copy and clearing the flag together drops any syllable edits made for the
    // previous record.
    solfegeOptions = options.solfege;
    syllablesEdited = false;
    doStyleGroup.setCheckedId(options.solfege.doStyle);
    doStyle_clicked();

    const int partWritingNum = options.partWritingRulesetNum();
    const int counterpointNum = options.counterpointRulesetNum();
    if (session) {
        const QSharedPointer<TPartWritingRulesetList> known = session->partWritingRulesets();
        // A rule set the list does not know may have been added since it was read.
        const bool listed = known->findByNum(partWritingNum) && known->findByNum(counterpointNum);
        // One unknown number is enough to ask for a reload: with the part writing set found and
        // the counterpoint set missing, listed is false and true is passed.
        session->reloadPartWritingRulesets(!listed);
        // The list is fetched again after the reload instead of reusing known, which may still
        // point to the earlier list.
        const QSharedPointer<TPartWritingRulesetList> rulesets = session->partWritingRulesets();
        ui->comboParWriRuleset->setValueList(rulesets->intTextList(PartWritingRulesetType), partWritingNum);
        ui->comboCPRuleset->setValueList(rulesets->intTextList(CounterpointRulesetType), counterpointNum);
    }
    ui->parwriMaxChecks->setValue(options.parwriMaxChecks);
    ui->cpMaxChecks->setValue(options.coupoiMaxChecks);

    ui->middleCOctave->setCurrentValue(options.middleCOctaveCode);
    ui->pianoWhiteKeys->setCurrentValue(options.keyboardLabels);
    ui->pianoRollWhiteKeys->setCurrentValue(options.pianoRollLabels);
}

// Unlike the chord and time signature widgets this scrape has nothing to refuse, so it returns no
// result. It raises change flags but does not lower them; that is left to the caller.
void TSyllabusOptionsWidget::scrapeOptions(TDrillOptions &options)
{
    scrapeValue(options, options.rhythmUS, ui->cbRhythmUS->isChecked());
    scrapeValue(options, options.rhythmUK, ui->cbRhythmUK->isChecked());
    scrapeValue(options, options.randomInstrument, ui->rbInstrumentRandom->isChecked());
    scrapeValue(options, options.instrumentNumber, ui->comboInstrument->currentValue(0));
    scrapeValue(options, options.drumNumber, ui->comboDrumPlay->currentValue(0));
    scrapeValue(options, options.drumNumberTap, ui->comboDrumTap->currentValue(0));
    scrapeValue(options, options.drumNumberTapLeft, ui->comboDrumTapLeft->currentValue(0));
    scrapeValue(options, options.drumNumberTapRight, ui->comboDrumTapRight->currentValue(0));
    scrapeValue(options, options.metronomeTypeSimple, ui->metronomeTypeSimple->currentValue(0));
    scrapeValue(options, options.metronomeTypeComp, ui->metronomeTypeCompound->currentValue(0));
    scrapeValue(options, options.metronomeTypeOther, ui->metronomeTypeOther->currentValue(0));
    scrapeValue(options, options.metronomeStart, ui->comboMetronomeStart->currentValue(0));
    scrapeValue(options, options.metronomeBeat, ui->comboMetronomeBeat->currentValue(0));
    scrapeValue(options, options.allowPlayPause, ui->allowPlayPause->isChecked());
    scrapeValue(options, options.mixerAvailable, ui->mixerAvailable->currentValue(0));
    scrapeValue(options, options.mixerMinVolume, ui->mixerMinVolume->value());

    // The do style is a column of the options row; the syllables are rows of their own.
    solfegeOptions.doStyle = TSolfegeDoStyle(doStyleGroup.checkedId());
    // Compared before the copy below, after which both styles would be equal. A new style alone
    // raises optionsChanged, edited syllables alone raise solfegeChanged, and either one copies
    // the whole solfege block.
    const bool doStyleChanged = solfegeOptions.doStyle != options.solfege.doStyle;
    if (doStyleChanged)
        options.optionsChanged = true;
    if (doStyleChanged || syllablesEdited) {
        options.solfege = solfegeOptions;
        if (syllablesEdited)
            options.solfegeChanged = true;
        // Cleared once the edits are in the record, so a second scrape does not mark the syllables
        // as changed again.
        syllablesEdited = false;
    }

    scrapeValue(options, options.parwriRulesetNum, ui->comboParWriRuleset->currentValue(0));
    scrapeValue(options, options.parwriMaxChecks, ui->parwriMaxChecks->value());
    scrapeValue(options, options.coupoiRulesetNum, ui->comboCPRuleset->currentValue(0));
    scrapeValue(options, options.coupoiMaxChecks, ui->cpMaxChecks->value());
    scrapeValue(options, options.middleCOctaveCode, ui->middleCOctave->currentValue(0));
    scrapeValue(options, options.keyboardLabels, ui->pianoWhiteKeys->currentValue(0));
    scrapeValue(options, options.pianoRollLabels, ui->pianoRollWhiteKeys->currentValue(0));
}

void TSyllabusOptionsWidget::setAdvancedHidden(bool hidden)
{
    for (QWidget *advanced : std::initializer_list<QWidget *>{ui->groupInstrumentChoice, ui->groupInstrumentSound,
                                                              ui->groupMetronome, ui->groupPartWriting,
                                                              ui->groupCounterpoint, ui->solfegeGroup,
                                                              ui->btnSolfegeSyllables, ui->groupControllers})
        advanced->setHidden(hidden);
    // With the groups hidden, the gap between the grid columns would remain as blank space, so it
    // is closed and later restored from the style.
    ui->mainGrid->setHorizontalSpacing(hidden ? 0 : style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
}

bool TSyllabusOptionsWidget::showForMain() const
{
    // The mode is read from one of the groups that setAdvancedHidden switches. isHidden tells
    // whether the group itself was hidden, so the answer also holds while the whole widget is not
    // on screen.
    return ui->groupInstrumentChoice->isHidden();
}

void TSyllabusOptionsWidget::on_btnParWriRulesetManage_clicked()
{
    // Playback stops even when there is no session and no editor opens.
    midiPlayer()->playStop();
    if (!session)
        return;
    auto *editor = new TPartWritingRulesetEditor(session, ui->comboParWriRuleset->currentValue(0), this);
    editor->exec();
    editor->deleteLater();
    // exec returns only when the editor is closed, so the combo is refilled with whatever rule
    // sets exist by then.
    fillRulesetCombo(PartWritingRulesetType);
}

void TSyllabusOptionsWidget::on_btnCPRulesetManage_clicked()
{
    midiPlayer()->playStop();
    if (!session)
        return;
    auto *editor = new TCounterpointRulesetEditor(session, ui->comboCPRuleset->currentValue(0), this);
    editor->exec();
    editor->deleteLater();
    fillRulesetCombo(CounterpointRulesetType);
}

void TSyllabusOptionsWidget::on_btnSolfegeSyllables_clicked()
{
    // The form shows the syllables of the style chosen now.
    solfegeOptions.doStyle = TSolfegeDoStyle(doStyleGroup.checkedId());
    // The form works on the copy, so an accepted edit reaches the record only at the next scrape;
    // the flag is needed because scrapeOptions compares just the style.
    if (TSolfegeSyllablesForm::editSyllables(solfegeOptions, this))
        syllablesEdited = true;
}

void TSyllabusOptionsWidget::on_btnPlayDrumExample_clicked()
{
    // Stopping first makes a repeated click start the example afresh. With no drum chosen the
    // click only stops the sound.
    midiPlayer()->playStop();
    const int drum = ui->comboDrumPlay->currentValue(0);
    // arg puts the number in at each %1, so drum 40 gives "X10 L4 N40 L8 N40 N40".
    if (drum >= 1)
        midiPlayer()->playNoteString(QStringLiteral("X10 L4 N%1 L8 N%1 N%1").arg(drum));
}

void TSyllabusOptionsWidget::on_btnPlayDrumTapExample_clicked()
{
    midiPlayer()->playStop();
    const int drum = ui->comboDrumTap->currentValue(0);
    if (drum >= 1)
        midiPlayer()->playNoteString(QStringLiteral("X10 L4 N%1 L8 N%1 N%1").arg(drum));
}

void TSyllabusOptionsWidget::on_btnPlayInstrumentSoundExample_clicked()
{
    midiPlayer()->playStop();
    const int instrument = ui->comboInstrument->currentValue(0);
    if (instrument < 1)
        return;
    // The note string names no instrument, so the chosen one is set on the player before it plays.
    midiPlayer()->setInstrument(instrument);
    midiPlayer()->playNoteString(QStringLiteral("O5 L8 CDEFGAB>C R <L0CEG L4>C"));
}

void TSyllabusOptionsWidget::on_btnPlayMetronomeSoundExample_clicked()
{
    midiPlayer()->playStop();
    const int start = ui->comboMetronomeStart->currentValue(0);
    const int beat = ui->comboMetronomeBeat->currentValue(0);
    // The first arg fills %1 and the second each %2: start 40 and beat 41 give one N40 followed by
    // three N41, a bar of four. Both sounds must be chosen, or nothing plays.
    if (start >= 1 && beat >= 1)
        midiPlayer()->playNoteString(QStringLiteral("X10 L4 N%1 N%2 N%2 N%2").arg(start).arg(beat));
}

void TSyllabusOptionsWidget::on_btnPlayDrumTapBothExample_clicked()
{
    midiPlayer()->playStop();
    const int right = ui->comboDrumTapRight->currentValue(0);
    const int left = ui->comboDrumTapLeft->currentValue(0);
    if (right < 1 || left < 1)
        return;
    // Five against four: the right hand in quintuplets over the left hand's crotchets.
    TSMF file;
    file.setTimeSig(8);
    file.setTempo(90);
    TMidiPlayList rightHand;
    rightHand.parseNoteString(QStringLiteral("X10 T4:5:4 EEEEE T4:5:4 EEEEE"), true);
    // The E notes only carry the rhythm; their number is replaced by the chosen drum after
    // parsing, so this has to follow parseNoteString.
    rightHand.setNoteNum(right, true);
    file.addPlayList(rightHand, 0, 1);
    TMidiPlayList leftHand;
    leftHand.parseNoteString(QStringLiteral("X10 L4 EEEE L4 EEEE"), true);
    leftHand.setNoteNum(left, true);
    file.addPlayList(leftHand, 0, 2);
    // The two hands were added one after the other although they sound together, so the events are
    // sorted before the file is played.
    file.sortEvents();
    midiPlayer()->playSMF(file, true, true, 0);
}

void TSyllabusOptionsWidget::on_mixerAvailable_currentIndexChangedInt(int index)
{
    // The rule goes by position: the first entry of the mode list disables the minimum volume and
    // later entries enable it.
    ui->mixerMinVolume->setEnabled(index > 0);
}

void TSyllabusOptionsWidget::doStyle_clicked()
{
    // The syllables form needs a style to show, so its button stays disabled while none is
    // checked. showOptions calls this too, since checking a button in code emits no buttonClicked.
    ui->btnSolfegeSyllables->setEnabled(doStyleGroup.checkedButton() != nullptr);
}
