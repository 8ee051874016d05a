/*
 * Moves an ornament level's settings between the level object and the form. The constructor fills
 * the selector once from the ornament list, showLevel copies the level into the widgets, and
 * saveLevel copies the widgets back; both return at once when there is no level of the right
 * class. The selector works in ornament numbers while the level holds shared ornament objects, so
 * each direction translates between the two.
 */
#include "topics/z_orn/z_orn_level_editor.h"

#include "content/reference/ornament.h"
#include "topics/z_orn/z_orn_level.h"

#include "ui_z_orn_level_editor.h"

#include <cmath>

TZOrnLevelEditor::TZOrnLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZOrnEditForm>())
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->selectAvailable->setMinimumSize(int(std::lround(500 * scale)), int(std::lround(200 * scale)));
    // Every supplied ornament asks the same question ("Which ornament is written here?"), so
    // each is listed by the name of its kind, the answer its names question takes.
    const QStringList typeNames = TOrnamentData::ornamentTypeNames();
    // A type with no entry in the name list falls back to the ornament's own question text. The
    // number is the entry's value, and is what saveLevel gets back.
    for (const auto &ornament : TOrnamentData::instance())
        ui->selectAvailable->addItem(ornament->number, typeNames.value(ornament->type, ornament->questionText.text()),
                                     false);
    ui->selectAvailable->sortItems(Qt::AscendingOrder);
}

TZOrnLevelEditor::~TZOrnLevelEditor() = default;

void TZOrnLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TCheckBoxWrap *TZOrnLevelEditor::examplesBox() const
{
    return ui->cbQ_1;
}

QCheckBox *TZOrnLevelEditor::namesBox() const
{
    return ui->cbQ_2;
}

QCheckBox *TZOrnLevelEditor::accidentalsBox() const
{
    return ui->cbAccidentals;
}

QCheckBox *TZOrnLevelEditor::trillTurnsBox() const
{
    return ui->cbTrillTurns;
}

TSelectAvailable *TZOrnLevelEditor::ornamentSelector() const
{
    return ui->selectAvailable;
}

TZOrnLevel *TZOrnLevelEditor::ornamentLevel() const
{
    // Null both when no level is set and when the level is of another class, so callers test the
    // result before using it.
    return qobject_cast<TZOrnLevel *>(level());
}

void TZOrnLevelEditor::showLevel()
{
    const TZOrnLevel *current = ornamentLevel();
    if (!current)
        return;
    ui->cbQ_1->setChecked(current->examplesOn);
    ui->cbQ_2->setChecked(current->namesOn);
    ui->cbAccidentals->setChecked(current->accidentals);
    ui->cbTrillTurns->setChecked(current->trillTurns);
    ui->selectAvailable->setSelectedValues(TOrnamentData::numbers(current->ornaments));
}

void TZOrnLevelEditor::saveLevel()
{
    TZOrnLevel *current = ornamentLevel();
    if (!current)
        return;
    current->examplesOn = ui->cbQ_1->isChecked();
    current->namesOn = ui->cbQ_2->isChecked();
    current->accidentals = ui->cbAccidentals->isChecked();
    current->trillTurns = ui->cbTrillTurns->isChecked();
    // The chosen ornaments in the list's order; numbers that left the list are dropped.
    const QList<int> chosen = ui->selectAvailable->selectedValues();
    QList<QSharedPointer<TOrnament>> ornaments;
    // Walking the ornament list rather than the chosen numbers makes the stored order independent
    // of the order in which the selector reports them.
    for (const auto &ornament : TOrnamentData::instance()) {
        if (chosen.contains(ornament->number))
            ornaments.append(ornament);
    }
    // An unchanged choice leaves the list and the flag alone. The flag is only raised here, never
    // cleared, and the four check boxes do not affect it.
    if (TOrnamentData::numbers(ornaments) != TOrnamentData::numbers(current->ornaments)) {
        current->ornaments = ornaments;
        current->childrenModified = true;
    }
}
