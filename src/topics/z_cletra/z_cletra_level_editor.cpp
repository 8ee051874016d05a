/*
 * Connects the check boxes, bar list and shared sub-editors of the page to a clef-transposition
 * level. Showing copies the level into the widgets and saving copies them back; both do nothing
 * when the current level is of another type. The pair boxes are held in an array with the same
 * index as the transposition table and the level's arrays, so one loop serves all three.
 */
#include "topics/z_cletra/z_cletra_level_editor.h"

#include "topics/level_editor/bar_count_choices.h"
#include "topics/z_cletra/z_cletra_level.h"

#include "ui_z_cletra_level_editor.h"

#include <QtWidgets/QCheckBox>

TZCleTraLevelEditor::TZCleTraLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZCleTraEditForm>())
{
    ui->setupUi(this);
    // The boxes are found by object name, cbTra0 with cbTra0_Oct up to cbTra11 with cbTra11_Oct.
    // Renaming one in the form compiles but leaves a null pointer here.
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        Pair &pair = pairs[std::size_t(n)];
        pair.transposition = ui->grpBoxTranspositions->findChild<QCheckBox *>(QStringLiteral("cbTra%1").arg(n));
        pair.octave = ui->grpBoxTranspositions->findChild<QCheckBox *>(QStringLiteral("cbTra%1_Oct").arg(n));
        connect(pair.transposition, &QCheckBox::toggled, this, &TZCleTraLevelEditor::transpositionToggled);
    }
    for (const int bars : barCountChoices) {
        ui->number_bar->addItem(QString::number(bars), bars);
    }
}

TZCleTraLevelEditor::~TZCleTraLevelEditor() = default;

void TZCleTraLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZCleTraLevel *TZCleTraLevelEditor::cleTraLevel() const
{
    return qobject_cast<TZCleTraLevel *>(level());
}

// Enables the octave box when its pair is ticked. A pair without the option has its box disabled
// and cleared; for other pairs, unticking the pair keeps the octave tick, so it returns when the
// pair is ticked again.
void TZCleTraLevelEditor::updateOctaveBox(int n)
{
    const Pair &pair = pairs[std::size_t(n)];
    if (!cleTraTranspositions[std::size_t(n)].octaveCorrectOffered) {
        pair.octave->setEnabled(false);
        pair.octave->setChecked(false);
        return;
    }
    pair.octave->setEnabled(pair.transposition->isChecked());
}

void TZCleTraLevelEditor::transpositionToggled()
{
    // All pair boxes share this slot, so the sender is matched against the array to find the
    // index.
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        if (pairs[std::size_t(n)].transposition == sender())
            updateOctaveBox(n);
    }
}

void TZCleTraLevelEditor::showLevel()
{
    const TZCleTraLevel *current = cleTraLevel();
    if (!current)
        return;
    ui->cbQuestion1->setChecked(current->questionTypes[0]);
    ui->cbQuestion2->setChecked(current->questionTypes[1]);
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        const Pair &pair = pairs[std::size_t(n)];
        pair.transposition->setChecked(current->transpositions[std::size_t(n)]);
        pair.octave->setChecked(current->octaveCorrect[std::size_t(n)]);
        // Called directly because toggled is not emitted when setChecked leaves the state as it
        // was. It must follow the octave tick, which it clears for pairs that do not offer the
        // option.
        updateOctaveBox(n);
    }
    ui->number_bar->setCurrentValueOrFirst(current->numberBar);
    ui->keysigs->showKeySigs(current->keySigs);
    ui->levelEditorMelody->showMelody(current->melody);
}

void TZCleTraLevelEditor::saveLevel()
{
    TZCleTraLevel *current = cleTraLevel();
    if (!current)
        return;
    current->questionTypes[0] = ui->cbQuestion1->isChecked();
    current->questionTypes[1] = ui->cbQuestion2->isChecked();
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        const Pair &pair = pairs[std::size_t(n)];
        current->transpositions[std::size_t(n)] = pair.transposition->isChecked();
        // The enabled test is needed because a disabled box can still hold a remembered tick.
        current->octaveCorrect[std::size_t(n)] = pair.octave->isEnabled() && pair.octave->isChecked();
    }
    current->numberBar = ui->number_bar->currentText().toInt();
    ui->keysigs->scrapeKeySigs(current->keySigs);
    ui->levelEditorMelody->scrapeMelody(current->melody);
    // Both flags are set without comparing old and new values, so each save marks the row and its
    // children as changed.
    current->valuesModified = true;
    current->childrenModified = true;
}
