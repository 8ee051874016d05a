/*
 * Fills a settings dialog from a score and decides which of its controls the user may change. The
 * constructor loads the basic lists; showSettings then applies one of three rule sets, copies the
 * score's values into the controls and rebuilds the part rows. While it fills the controls, the
 * updating flag silences the time signature and beat grouping handlers, so the lists that depend
 * on them are filled by direct calls. The tonality handler is not silenced: when keyChoices holds
 * entries, it replaces the key signature list with the one belonging to the chosen tonality.
 */
#include "notation/editor/notation_editor_settings.h"

#include "content/music/duration_list.h"
#include "content/music/key_lists.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality.h"
#include "content/music/tonality_data.h"
#include "core/drill_settings.h"
#include "notation/model/notation_ticks.h"
#include "notation/options/notation_creative_options.h"
#include "notation/widget/notation_widget.h"
#include "widget/controls/button_group.h"
#include "widget/help/help_system.h"

#include "ui_notation_editor_settings.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

constexpr int SettingsDefaultMeter = 8;
constexpr int SettingsCommonTime = 33;
constexpr int SettingsCutCommonTime = 34;
constexpr int SettingsBarsLimit = 1000;

// A feature is closed just in the mode that takes the extract's value; the other modes count as
// allowed.
bool featureAllowed(TNotationCreativeOptions::FeatureMode mode)
{
    return mode != TNotationCreativeOptions::UseExtractValue;
}

// These two modes make the options' own selection of time signatures or keys matter; in other
// modes the boxes keep their full lists.
bool selectsFromList(TNotationCreativeOptions::FeatureMode mode)
{
    return mode == TNotationCreativeOptions::OverrideExtractWithSelected
        || mode == TNotationCreativeOptions::MergeExtractWithSelected;
}

void setEnabledAll(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *widget : widgets)
        widget->setEnabled(enabled);
}

// The box shows the value when it lists it, else nothing.
void selectValue(TComboBox *box, int value)
{
    box->setCurrentIndex(box->indexOfValue(value));
}

} // namespace

TNotationEditorSettings::TNotationEditorSettings(TNotation *notationWidget, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , notation(notationWidget)
    , pitchedGroup(new TButtonGroup(this))
    , keyChoices(QSharedPointer<QMap<int, TIntTextList>>::create())
    , ui(std::make_unique<Ui::NotationEditorSettings>())
{
    ui->setupUi(this);
    // The form's own size, not the least one its layout needs.
    setProperty("no-adjust-size", true);
    ui->Parts->clear();
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(TDrillSettings::current().showHelp);

    // The ids are what PitchedGroup_clicked receives: 2 for pitched and 1 for unpitched.
    pitchedGroup->addButton(ui->Pitched, 2);
    pitchedGroup->addButton(ui->Unpitched, 1);
    connect(pitchedGroup, &QButtonGroup::idClicked, this, &TNotationEditorSettings::PitchedGroup_clicked);

    ui->TimeSig->setValueList(TTimeSigData::timeSigList(), SettingsDefaultMeter);
    ui->TimeSig->setCurrentIndex(ui->TimeSig->indexOfValueOrFirst(SettingsDefaultMeter));
    ui->tonality->setValueList(TTonalityData::instance().tonalityList());
    // An empty list gets index -1, meaning no selection.
    ui->tonality->setCurrentIndex(ui->tonality->count() > 0 ? 0 : -1);
    ui->KeySig->setValueList(keySignatureList());
    selectValue(ui->KeySig, 0);
    alignListsFill();
    selectValue(ui->noteTextAboveHAlign, TNotationAlignNS::AlignCenter);
    selectValue(ui->noteTextBelowHAlign, TNotationAlignNS::AlignCenter);

    // Runs after the lists are loaded because it renames two entries of the time signature list.
    // It also fills the stem direction lists, which nothing above has done.
    retranslateUi();
    updating = false;
}

TNotationEditorSettings::~TNotationEditorSettings() = default;

void TNotationEditorSettings::alignListsFill()
{
    const TIntTextList aligns{{TNotationAlignNS::AlignLeft, tr("Left")},
                              {TNotationAlignNS::AlignCenter, tr("Center")},
                              {TNotationAlignNS::AlignRight, tr("Right")}};
    for (TComboBox *box : {ui->noteTextAboveHAlign, ui->noteTextBelowHAlign}) {
        // The choice is read before the list is replaced, so a change of language keeps it. A box
        // without a choice falls back to centre.
        const int value = box->currentValue(TNotationAlignNS::AlignCenter);
        box->setValueList(aligns);
        selectValue(box, value);
    }
}

void TNotationEditorSettings::stemListsFill()
{
    const TIntTextList stems{{TNotationStemDirectionNS::StemEither, tr("Either")},
                             {TNotationStemDirectionNS::StemDown, tr("Down")},
                             {TNotationStemDirectionNS::StemUp, tr("Up")}};
    for (TComboBox *box : {ui->PartVoice1StemDir, ui->PartVoice2StemDir}) {
        // As with the alignments, the choice outlives the new list; without one the stems go
        // either way.
        const int value = box->currentValue(TNotationStemDirectionNS::StemEither);
        box->setValueList(stems);
        selectValue(box, value);
    }
}

void TNotationEditorSettings::retranslateUi()
{
    // Hidden part options mean the dialog was opened without parts, where the caption carries
    // extra blanks. The test uses isHidden because a child of a dialog that is off screen is not
    // visible either, although nobody hid it.
    const bool padded = ui->PartOptions->isHidden();
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    // The generated retranslation has just reset the caption, so the blanks are added again.
    if (padded)
        ui->windowCaption->setText(QStringLiteral("    ") + ui->windowCaption->text() + QStringLiteral("    "));
    ui->btnCopyPart->setText(QString());
    ui->TimeSig->replaceValueName(SettingsCommonTime, tr("Common"));
    ui->TimeSig->replaceValueName(SettingsCutCommonTime, tr("Cut common"));
    alignListsFill();
    stemListsFill();

    // Rows of unnamed parts are recognised by the placeholder in the old language, which must be
    // kept until they are renamed. On the first call it is empty and no row is looked at.
    const QString previous = noNameText;
    noNameText = tr("<no name>");
    if (!previous.isEmpty()) {
        for (int row = ui->Parts->count() - 1; row >= 0; --row) {
            QListWidgetItem *item = ui->Parts->item(row);
            if (item->text() == previous)
                item->setText(noNameText);
        }
    }
    if (percussionMode != 0)
        partListsFill();
}

void TNotationEditorSettings::showSettings(QSharedPointer<TNotationCreativeOptions> creative, bool textAlignment,
                                           bool parts, int level)
{
    restriction = level;
    // Each way out of the filling has to clear this flag again, or the handlers would stay silent;
    // the return without a score does so too.
    updating = true;
    const QString caption = tr("Score Settings");
    ui->windowCaption->setText(parts ? caption : QStringLiteral("    ") + caption + QStringLiteral("    "));

    options = creative;
    keyChoices->clear();
    if (!notation) {
        updating = false;
        return;
    }
    // The change flags are stored before the rules run, because rulesOptions and rulesChangeFlags
    // read them.
    const TNotationScore::StructureChanges changes = notation->ChangesFind();
    clefChanges = changes.clef;
    keyChanges = changes.keySig;
    timeSigChanges = changes.timeSig;
    const int bars = notation->BarCountFull();
    int barsMin = 1;
    int barsMax = SettingsBarsLimit;

    // A restriction level outranks the options: with both present, the options' rules and bar
    // limits are not applied.
    if (restriction != 0) {
        rulesRestriction();
    } else if (options) {
        rulesOptions(textAlignment);
        // Options that leave the bounds at 0 keep the whole range on that side.
        barsMin = std::max(1, options->barsMin);
        // A maximum below the minimum is raised to it: limits of 8 and 4 give 8 to 8, while 0 and
        // 0 give 1 to 1000.
        barsMax = options->barsMax > 0 ? std::max(barsMin, options->barsMax) : SettingsBarsLimit;
    } else {
        rulesChangeFlags();
    }
    // Unless a question's options set the range, a longer score keeps its bars: closing
    // must not cut them.
    const bool rangeOfOptions = restriction == 0 && options;
    // Without options a score of 1200 bars widens the range to 1 to 1200. With options limiting it
    // to 16, a score of 40 bars is shown as 16.
    if (!rangeOfOptions)
        barsMax = std::max(barsMax, bars);
    // The visibility set here also tells retranslateUi later whether the caption needs its blanks.
    ui->PartOptions->setVisible(parts);
    ui->PartsHeading->setVisible(parts);

    ui->NumBars->setRange(barsMin, barsMax);
    ui->NumBars->setValue(std::clamp(bars, barsMin, barsMax));

    const int meter = notation->defaultMeter;
    ui->TimeSig->setCurrentIndex(ui->TimeSig->indexOfValueOrFirst(meter));
    // The groupings and pick-up lengths are those of the time signature shown, which is
    // the one written on close: a score time signature the list lacks gives way to the
    // first entry and its default grouping, as a choice of that entry would.
    const int shownMeter = ui->TimeSig->currentValue(meter);
    if (shownMeter == meter)
        beatGroupingChoicesFill(meter, notation->defaultBeatGrouping, notation->defaultBeamGrouping);
    else
        beatGroupingChoicesFill(shownMeter, QString(), QString());
    anacrusisChoicesFill(shownMeter, notation->anacrusisLength);

    const bool forcedShortLastBar = options && options->anacrusisAllowed && options->forceShortLastBar;
    // When the options force a short last bar the box is ticked whatever the score says, and
    // rulesOptions keeps the user from changing it.
    ui->AnacrusisCompensating->setChecked(forcedShortLastBar || notation->anacrusisCompensating);
    ui->tempo->setTempo(meter, notation->playTempo);

    // The tonality goes before the key signature, because selecting it can replace the key
    // signature list; the score's own signature is then looked up in the final list.
    ui->tonality->setCurrentIndex(ui->tonality->indexOfValueOrFirst(shownTonality()));
    selectValue(ui->KeySig, notation->KeySigSigned());
    selectValue(ui->noteTextAboveHAlign, notation->textAboveNoteAlign);
    selectValue(ui->noteTextBelowHAlign, notation->textBelowNoteAlign);

    updating = false;
    currentPart = -1;

    if (!parts)
        return;
    if (notation->PartCount() > 0) {
        // The rows are rebuilt with the handlers silenced again, since the flag was cleared above.
        updating = true;
        ui->Parts->clear();
        for (int n = 0; n < notation->PartCount(); ++n) {
            TNotationPart *scorePart = notation->Part(n);
            scorePart->InstrumentDefaultsApply();
            partRowAppend(scorePart->partName);
        }
        partButtonsUpdate();
        updating = false;
    } else {
        // A score without parts gets its first one in the same way as when the user presses the
        // add button.
        on_btnAddPart_clicked();
    }
    partRowShow(0);
}

void TNotationEditorSettings::rulesRestriction()
{
    // Level 1 leaves the playback settings, text alignment and stem directions open. Any other
    // level above or below 0 closes these as well.
    const bool soundOnly = restriction == 1;
    for (QWidget *button : {ui->btnAddPart, ui->btnCopyPart, ui->btnDeletePart, ui->btnUpPart, ui->btnDownPart})
        button->hide();
    setEnabledAll({ui->TimeSig, ui->BeatGrouping, ui->BeamGrouping, ui->NumBars, ui->Anacrusis,
                   ui->AnacrusisCompensating, ui->tonality, ui->KeySig},
                  false);
    // The labels go the other way: at level 1 they are greyed like their fields, while at other
    // levels they stay readable beside disabled fields.
    setEnabledAll({ui->TimeSigLabel, ui->BeatGroupingLabel, ui->BeamGroupingLabel, ui->BarsLabel, ui->AnacrusisLabel,
                   ui->tonalityLabel, ui->KeySigLabel, ui->PartNameLabel},
                  !soundOnly);
    setEnabledAll({ui->Pitched, ui->Unpitched, ui->PartInstrument, ui->PartClefType, ui->PartHasBraceToNext,
                   ui->PartName, ui->PartNameDraw, ui->PartMidiChannel},
                  false);
    setEnabledAll({ui->tempo, ui->noteTextAboveHAlign, ui->noteTextBelowHAlign, ui->PartMidiInstrument,
                   ui->PartMidiVolume, ui->PartVoice1StemDir, ui->PartVoice2StemDir},
                  soundOnly);
    // The part list stays usable so that the user can still look through the parts.
    ui->Parts->setEnabled(true);
}

void TNotationEditorSettings::rulesOptions(bool textAlignment)
{
    const TNotationCreativeOptions &o = *options;
    // One condition drives both styles: the options decide whether a control that is not allowed
    // disappears or is merely greyed.
    const auto rule = [&o](std::initializer_list<QWidget *> widgets, bool condition) {
        for (QWidget *widget : widgets) {
            if (o.hideIfNotRequired)
                widget->setVisible(condition);
            else
                widget->setEnabled(condition);
        }
    };
    // Time signature and key have two conditions: the options must allow the change, and the score
    // must have no change of that kind already, since one value could not stand for several.
    const bool timeSig = !timeSigChanges && featureAllowed(o.timeSigChangesAllowed);
    const bool bars = featureAllowed(o.barsChangesAllowed);
    const bool key = !keyChanges && featureAllowed(o.keyChangesAllowed);
    rule({ui->TimeSig, ui->TimeSigLabel}, timeSig);
    rule({ui->BeamGrouping, ui->BeamGroupingLabel, ui->BeatGrouping, ui->BeatGroupingLabel},
         timeSig && o.beamGroupingAllowed);
    rule({ui->NumBars, ui->BarsLabel}, bars);
    rule({ui->Anacrusis, ui->AnacrusisLabel}, bars && o.anacrusisAllowed);
    // A forced short last bar leaves no choice, so the box is closed although a pick-up is
    // allowed.
    rule({ui->AnacrusisCompensating}, bars && o.anacrusisAllowed && !o.forceShortLastBar);
    rule({ui->tempo, ui->tempoLabel}, o.tempoAllowed);
    rule({ui->KeySig, ui->KeySigLabel}, key);
    rule({ui->tonality, ui->tonalityLabel}, key && o.tonalityAllowed);
    const bool text = textAlignment && o.textAlignmentAllowed && (o.textAboveAllowed || o.textBelowAllowed);
    // The surrounding group is hidden when no text setting applies, even where the options would
    // just grey single controls.
    ui->groupText->setVisible(text);
    rule({ui->noteTextAboveHAlign, ui->noteTextAboveLabel}, text && o.textAboveAllowed);
    rule({ui->noteTextBelowHAlign, ui->noteTextBelowLabel}, text && o.textBelowAllowed);

    if (!o.selectedTimeSigs.isEmpty() && selectsFromList(o.timeSigChangesAllowed)) {
        // The set drops duplicate codes from the options.
        const QSet<int> codes(o.selectedTimeSigs.cbegin(), o.selectedTimeSigs.cend());
        ui->TimeSig->setValueList(TTimeSigData::timeSigListWithNone(codes));
        // The new list brings its own names, so the two translated ones have to be put in again.
        ui->TimeSig->replaceValueName(SettingsCommonTime, tr("Common"));
        ui->TimeSig->replaceValueName(SettingsCutCommonTime, tr("Cut common"));
        ui->TimeSig->setCurrentIndex(ui->TimeSig->indexOfValueOrFirst(notation->defaultMeter));
    }
    if (!o.selectedKeyValues.isEmpty() && selectsFromList(o.keyChangesAllowed))
        keyChoicesRestrict();
}

// Applies when there is neither a restriction nor options. It just disables, so controls closed by
// an earlier call are not opened here.
void TNotationEditorSettings::rulesChangeFlags()
{
    if (timeSigChanges) {
        // The bar count and the pick-up are closed along with the time signature, because their
        // meaning depends on it.
        setEnabledAll({ui->TimeSig, ui->BeatGrouping, ui->BeamGrouping, ui->NumBars, ui->Anacrusis,
                       ui->AnacrusisCompensating},
                      false);
    }
    if (keyChanges)
        setEnabledAll({ui->tonality, ui->KeySig}, false);
}

void TNotationEditorSettings::keyChoicesRestrict()
{
    // A key code packs tonality * 256 + signed accidental count + 7.
    QMap<int, QList<int>> counts;
    // Code 261 gives tonality 1 and 261 % 256 - 7 = -2, so two flats; code 265 gives the same
    // tonality with 2, so two sharps.
    for (const int code : std::as_const(options->selectedKeyValues)) {
        const int tonality = code / 256;
        const int signedCount = code % 256 - 7;
        if (!counts[tonality].contains(signedCount))
            counts[tonality].append(signedCount);
    }
    // The map must be complete before the tonality box is refilled, because the box's change
    // handler reads it.
    keyChoices->clear();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        keyChoices->insert(it.key(), keySignatureListFiltered(it.value()));
    ui->tonality->setValueList(TTonalityData::instance().tonalityListFiltered(keyChoices->keys()));
    ui->tonality->setCurrentIndex(ui->tonality->indexOfValueOrFirst(shownTonality()));
    // Called directly because the box sends no change signal when its index ends up the same, and
    // the key signatures would then keep their old list.
    on_tonality_currentIndexChanged(ui->tonality->currentIndex());
}

int TNotationEditorSettings::shownTonality() const
{
    if (!notation)
        return 0;
    // Melodic minor is shown as plain minor; other tonalities are shown as they are.
    return notation->keyTonality == TTonalityNS::tonMelodicMinor ? int(TTonalityNS::tonMinor) : notation->keyTonality;
}

void TNotationEditorSettings::on_tonality_currentIndexChanged(int)
{
    // An empty map means the keys are not restricted, so the full key signature list stays for
    // each tonality.
    if (keyChoices->isEmpty())
        return;
    const int tonality = ui->tonality->currentValue(0);
    const bool hadSelection = ui->KeySig->currentIndex() >= 0;
    int previous = ui->KeySig->currentValue(0);
    // With nothing selected there is no earlier choice to keep, so the score's signature is tried,
    // provided its own tonality is the one shown.
    if (!hadSelection && notation && tonality == shownTonality())
        previous = notation->KeySigSigned();
    ui->KeySig->setValueList(keyChoices->value(tonality));
    // A signature the new tonality does not offer gives way to the first in its list.
    ui->KeySig->setCurrentIndex(ui->KeySig->indexOfValueOrFirst(previous));
}

void TNotationEditorSettings::anacrusisChoicesFill(int meter, int current)
{
    TDurationList values;
    values.setRhythmElement(meter, false, false, 1);
    values.sort();
    const int terminology = TDrillSettings::current().rhythmTerminology;
    TIntTextList list;
    list.add(0, tr("none"));
    // The box's values are lengths in ticks, with 0 for no pick-up, so they compare directly with
    // the score's pick-up length.
    for (const TDuration &value : std::as_const(values))
        list.add(durationToTicks(value.duration, value.dotted, NotationWholeTicks), value.toString(terminology));

    // Read before the list is replaced, which would lose the selection.
    const int previous = ui->Anacrusis->currentValue(0);
    ui->Anacrusis->setValueList(list);
    int wanted = 0;
    // A positive length counts just when the new meter offers it; otherwise the box falls to 0, no
    // pick-up.
    if (current > 0 && list.indexOfValue(current) >= 0)
        wanted = current;
    else if (current <= 0 && list.indexOfValue(previous) >= 0)
        wanted = previous;
    selectValue(ui->Anacrusis, wanted);
}

void TNotationEditorSettings::beatGroupingChoicesFill(int meter, const QString &beat, const QString &beam)
{
    const TTimeSigItem &item = TTimeSigData::timeSig(meter);
    const int groupingNum = item.findGroupingNum(beat, beam);
    TIntTextList list;
    // The entries follow the order of the item's groupings, because a row's index is later used to
    // look up its grouping.
    for (const TTimeSigGrouping &grouping : item.groupings)
        list.add(grouping.groupingNum, grouping.beatGroupingText);
    ui->BeatGrouping->setValueList(list);
    ui->BeatGrouping->setCurrentIndex(ui->BeatGrouping->indexOfValueOrFirst(groupingNum));
    // A single grouping leaves nothing to choose, so the box needs at least two entries to be
    // enabled.
    ui->BeatGrouping->setEnabled(restriction == 0 && (!options || featureAllowed(options->timeSigChangesAllowed))
                                 && ui->BeatGrouping->count() >= 2);
    // Comes last because it takes the index just selected in the beat grouping box.
    ui->BeamGrouping->setTimeSig(meter, ui->BeatGrouping->currentIndex(), beam);
}

void TNotationEditorSettings::on_TimeSig_currentIndexChanged(int)
{
    // During showSettings the dependent lists are filled with the score's own groupings, which
    // this handler would replace with defaults.
    if (updating)
        return;
    const int meter = ui->TimeSig->currentValue(0);
    // The pick-up chosen so far is passed on, so it survives if the new time signature offers the
    // same length. The groupings start from the default, as the old ones belong to the old time
    // signature.
    anacrusisChoicesFill(meter, ui->Anacrusis->currentValue(0));
    beatGroupingChoicesFill(meter, QString(), QString());
}

void TNotationEditorSettings::on_BeatGrouping_currentIndexChanged(int index)
{
    if (updating)
        return;
    const int meter = ui->TimeSig->currentValue(0);
    const TTimeSigItem &item = TTimeSigData::timeSig(meter);
    // A box without a selection reports -1, which must not reach the lookup below.
    if (index < 0 || index >= item.groupings.size())
        return;
    // A new beat grouping brings its own beam grouping and replaces the one shown before.
    ui->BeamGrouping->setTimeSig(meter, index, item.groupings.at(index).beamGroupingText);
}

void TNotationEditorSettings::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/general/notation_editor_settings.html"), QString());
}
