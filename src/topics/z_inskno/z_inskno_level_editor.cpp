/*
 * Copies a level into the check boxes and the instrument page, and back again on saving. The
 * position of a box in mQuestionBoxes is the index into the level's questions, so both directions
 * depend on that order. The instruments on offer are collected once, on construction, and reused
 * each time a level is shown.
 */
#include "topics/z_inskno/z_inskno_level_editor.h"

#include "content/reference/instrument_data.h"
#include "topics/z_inskno/z_inskno_level.h"
#include "widget/controls/check_box_wrap.h"

#include "ui_z_inskno_level_editor.h"

TZInsKnoLevelEditor::TZInsKnoLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZInsKnoEditForm>())
{
    ui->setupUi(this);
    mQuestionBoxes = {ui->questionWhatFamily, ui->questionHowSounded,     ui->questionWhatClef,
                      ui->questionWhatShape,  ui->questionHowPitched,     ui->questionHowHeld,
                      ui->questionWhatMaterial, ui->questionHowManyStrings, ui->questionWhatTuning};
    TInstrumentData::instance().instruments.withKnowledge(mOffered);
}

TZInsKnoLevelEditor::~TZInsKnoLevelEditor() = default;

void TZInsKnoLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    setTabText(indexOf(ui->customPage), tr("Custom Level"));
}

TLevelEditorInstrument *TZInsKnoLevelEditor::instrumentPage() const
{
    return ui->selectInstruments;
}

TZInsKnoLevel *TZInsKnoLevelEditor::knowledgeLevel() const
{
    // Null when there is no level or it is of another type; showLevel and saveLevel then do
    // nothing.
    return qobject_cast<TZInsKnoLevel *>(level());
}

void TZInsKnoLevelEditor::showLevel()
{
    const TZInsKnoLevel *current = knowledgeLevel();
    if (!current)
        return;
    for (int index = 0; index < TZInsKnoLevel::QuestionCount; ++index)
        mQuestionBoxes.at(index)->setChecked(current->questions.at(size_t(index)));
    ui->selectInstruments->setInstruments(mOffered, current->instruments.instruments);
}

void TZInsKnoLevelEditor::saveLevel()
{
    TZInsKnoLevel *current = knowledgeLevel();
    if (!current)
        return;
    for (int index = 0; index < TZInsKnoLevel::QuestionCount; ++index)
        current->questions[size_t(index)] = mQuestionBoxes.at(index)->isChecked();
    TInstrumentList chosen;
    ui->selectInstruments->selectedInstruments(chosen);
    // Instruments are stored as child rows, so a change to them is flagged apart from the question
    // flags. An unchanged selection leaves childrenModified as it was, which keeps a flag set
    // earlier.
    if (chosen.numbers() != current->instruments.instruments.numbers()) {
        current->instruments.instruments = chosen;
        current->childrenModified = true;
    }
}
