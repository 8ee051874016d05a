/*
 * Ties the three question-type boxes and the shared rhythm page to a level. showLevel copies the
 * level into the controls and saveLevel copies them back; both do nothing if the level is of
 * another class. The button ids serve as indexes into the level's questionTypes, so they must
 * match the drill's type numbers.
 */
#include "topics/z_metrec/z_metrec_level_editor.h"

#include "topics/z_metrec/z_metrec_level.h"

#include "ui_z_metrec_level_editor.h"

#include <QtWidgets/QButtonGroup>

TZMetRecLevelEditor::TZMetRecLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZMetRecEditForm>())
{
    ui->setupUi(this);
    ui->levelEditorRhythm->setShowAccuracy(false);
    questionTypes = new QButtonGroup(this);
    // Button groups are exclusive by default, which would allow just one question type per level.
    questionTypes->setExclusive(false);
    questionTypes->addButton(ui->qtypeWhichTimeSig, 0);
    questionTypes->addButton(ui->qtypeWhichMeterType, 1);
    questionTypes->addButton(ui->qtypeNotate, 2);
    connect(questionTypes, &QButtonGroup::idClicked, this, &TZMetRecLevelEditor::qtype_clicked);
}

TZMetRecLevelEditor::~TZMetRecLevelEditor() = default;

void TZMetRecLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZMetRecLevel *TZMetRecLevelEditor::metreLevel() const
{
    return qobject_cast<TZMetRecLevel *>(level());
}

// Metre type alone generates no rhythm, so ticking only that box turns the fragment choice off.
void TZMetRecLevelEditor::updateFragmentChoice()
{
    ui->levelEditorRhythm->setFragmentChoiceEnabled(ui->qtypeWhichTimeSig->isChecked()
                                                    || ui->qtypeNotate->isChecked());
}

void TZMetRecLevelEditor::qtype_clicked(int)
{
    updateFragmentChoice();
}

void TZMetRecLevelEditor::showLevel()
{
    TZMetRecLevel *metre = metreLevel();
    if (!metre)
        return;
    for (int i = 0; i < TZMetRecLevel::QuestionTypeCount; ++i)
        questionTypes->button(i)->setChecked(metre->questionTypes[std::size_t(i)]);
    TLevelEditorRhythm *rhythm = ui->levelEditorRhythm;
    rhythm->setMelodicAllowed(false);
    rhythm->setRestsVisible(TLevelEditorRhythm::restsAlways);
    rhythm->setShowAnacrusis(false);
    rhythm->showRhythm(metre->rhythm);
    // Repeated after showRhythm so that the setting holds once the level's rhythm is loaded.
    rhythm->setShowAnacrusis(false);
    rhythm->setShowPlay(false);
    rhythm->setShowSyncopation(false);
    // Setting the boxes from code does not emit idClicked, so the update has to be called here.
    updateFragmentChoice();
}

void TZMetRecLevelEditor::saveLevel()
{
    TZMetRecLevel *metre = metreLevel();
    if (!metre)
        return;
    for (int i = 0; i < TZMetRecLevel::QuestionTypeCount; ++i)
        metre->questionTypes[std::size_t(i)] = questionTypes->button(i)->isChecked();
    ui->levelEditorRhythm->scrapeRhythm(metre->rhythm);
}
