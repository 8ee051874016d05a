/*
 * Copies a chord level into the form's widgets and back. showLevel and saveLevel mirror each other
 * setting by setting, so a new setting has to be added to both. Both fetch the level through
 * chordLevel and do nothing when it is null.
 */
#include "topics/z_diacho/z_diacho_level_editor.h"

#include "topics/z_diacho/z_diacho_level.h"

#include "ui_z_diacho_level_editor.h"

TZDiaChoLevelEditor::TZDiaChoLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZDiaChoEditForm>())
{
    ui->setupUi(this);
    ui->levelEditorHarmony->setShowCadence(false);
    ui->levelEditorHarmony->setShowVocab(false);
    // The signal's argument is passed straight to setEnabled, so the options follow the choice
    // without a slot in this class.
    connect(ui->selectChordTerm, &TSelectChordTerm::romanChanged, ui->selectChordSymbols,
            &TSelectChordSymbols::setEnabled);
}

TZDiaChoLevelEditor::~TZDiaChoLevelEditor() = default;

// Gives 43 harmony chord numbers: 1 to 33, then ten picked ones. The list is not sorted, as 38
// comes after 52, so a caller must not rely on ascending order.
QList<int> TZDiaChoLevelEditor::offeredChords()
{
    QList<int> chords;
    for (int number = 1; number <= 33; ++number)
        chords.append(number);
    chords << 49 << 50 << 51 << 52 << 38 << 44 << 45 << 47 << 48 << 104;
    return chords;
}

// Null when there is no level or it is of another type, since qobject_cast accepts null and checks
// the class.
TZDiaChoLevel *TZDiaChoLevelEditor::chordLevel() const
{
    return qobject_cast<TZDiaChoLevel *>(level());
}

void TZDiaChoLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZDiaChoLevelEditor::showLevel()
{
    const TZDiaChoLevel *current = chordLevel();
    if (!current)
        return;
    ui->questionIdentify->setChecked(current->questionTypes[TZDiaChoLevel::IdentifyQuestion]);
    ui->questionNotate->setChecked(current->questionTypes[TZDiaChoLevel::NotateQuestion]);
    ui->display_first_note->setChecked(current->displayFirstNote);
    ui->selectClefs->showClefs(current->clefs);
    ui->selectChordSymbols->showOptions(current->harmony);
    ui->selectChordTerm->showTerms(current->terminologies[TZDiaChoLevel::ChordNames],
                                   current->terminologies[TZDiaChoLevel::ScaleDegrees],
                                   current->terminologies[TZDiaChoLevel::RomanNumerals],
                                   current->harmony.labelOptions.germanInversionNames);
    ui->selectKeySigs->showKeySigs(current->harmony.keySigs);
    ui->levelEditorHarmony->showHarmony(current->harmony, offeredChords(), TZDiaChoLevel::TopicNum);
}

void TZDiaChoLevelEditor::saveLevel()
{
    TZDiaChoLevel *current = chordLevel();
    if (!current)
        return;
    current->questionTypes[TZDiaChoLevel::IdentifyQuestion] = ui->questionIdentify->isChecked();
    current->questionTypes[TZDiaChoLevel::NotateQuestion] = ui->questionNotate->isChecked();
    current->displayFirstNote = ui->display_first_note->isChecked();
    ui->selectClefs->scrapeClefs(current->clefs);
    ui->selectChordSymbols->scrapeOptions(current->harmony);
    // The alternate names choice is not one of the terminologies; it belongs to the harmony's
    // label options. It is stored after scrapeOptions, which is handed the whole harmony block, so
    // that call cannot overwrite it.
    bool alternateNames = false;
    ui->selectChordTerm->scrapeTerms(current->terminologies[TZDiaChoLevel::ChordNames],
                                     current->terminologies[TZDiaChoLevel::ScaleDegrees],
                                     current->terminologies[TZDiaChoLevel::RomanNumerals], alternateNames);
    current->harmony.labelOptions.germanInversionNames = alternateNames;
    ui->selectKeySigs->scrapeKeySigs(current->harmony.keySigs);
    ui->levelEditorHarmony->scrapeHarmony(current->harmony);
    // Set without comparing old and new values, so saving an untouched form marks the level as
    // changed too.
    current->valuesModified = true;
    current->childrenModified = true;
}
