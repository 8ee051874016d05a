/*
 * Carries an enharmonic level's settings between the level object and the form's boxes and note
 * grid. showLevel and saveLevel mirror each other field by field, so a setting handled in one of
 * them needs its counterpart in the other, or edits to it would be lost. Both do nothing when the
 * editor holds no level of this topic.
 */
#include "topics/z_enhnot/z_enhnot_level_editor.h"

#include "content/music/clef_type.h"
#include "topics/z_enhnot/z_enhnot_level.h"

#include "ui_z_enhnot_level_editor.h"

TZEnhNotLevelEditor::TZEnhNotLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZEnhNotEditForm>())
{
    ui->setupUi(this);
}

TZEnhNotLevelEditor::~TZEnhNotLevelEditor() = default;

void TZEnhNotLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZEnhNotLevel *TZEnhNotLevelEditor::enharmonicLevel() const
{
    return qobject_cast<TZEnhNotLevel *>(level());
}

void TZEnhNotLevelEditor::showLevel()
{
    const TZEnhNotLevel *current = enharmonicLevel();
    if (!current)
        return;
    // The question types are stored by type - 1, so index 0 is the choosing type and index 1 the
    // staff-entry type.
    ui->question1->setChecked(current->questionTypes[0]);
    ui->question2->setChecked(current->questionTypes[1]);
    ui->clefs->setClefChecked(TClefTypeNS::ctTreble, current->clefs.treble);
    ui->clefs->setClefChecked(TClefTypeNS::ctAlto, current->clefs.alto);
    ui->clefs->setClefChecked(TClefTypeNS::ctTenor, current->clefs.tenor);
    ui->clefs->setClefChecked(TClefTypeNS::ctBass, current->clefs.bass);
    ui->cbDblFlat->setChecked(current->allowDoubleFlat);
    ui->cbDblSharp->setChecked(current->allowDoubleSharp);
    // The grid deals in plain integers, so the note names are converted here and turned back in
    // saveLevel.
    QList<int> notes;
    for (const TNoteName note : current->notes)
        notes.append(note);
    ui->selectNotesGrid->showNotes(notes);
}

void TZEnhNotLevelEditor::saveLevel()
{
    TZEnhNotLevel *current = enharmonicLevel();
    if (!current)
        return;
    current->questionTypes[0] = ui->question1->isChecked();
    current->questionTypes[1] = ui->question2->isChecked();
    current->clefs.treble = ui->clefs->isClefChecked(TClefTypeNS::ctTreble);
    current->clefs.alto = ui->clefs->isClefChecked(TClefTypeNS::ctAlto);
    current->clefs.tenor = ui->clefs->isClefChecked(TClefTypeNS::ctTenor);
    current->clefs.bass = ui->clefs->isClefChecked(TClefTypeNS::ctBass);
    current->allowDoubleFlat = ui->cbDblFlat->isChecked();
    current->allowDoubleSharp = ui->cbDblSharp->isChecked();
    QList<int> notes;
    ui->selectNotesGrid->scrapeNotes(notes);
    // The old notes must go first: the loop below appends, and without this each save would add
    // the grid's notes to those already there.
    current->notes.clear();
    for (const int note : std::as_const(notes))
        current->notes.append(TNoteName(note));
    // Raised on each save, whether or not something changed. This one flag is enough, since the
    // topic has no child rows.
    current->valuesModified = true;
}
