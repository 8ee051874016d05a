/*
 * Shows the current question on one of two stacked pages and writes the ticked answers back to the
 * drill. showDrill reads the drill's public state, isAnswerComplete tests the button groups of the
 * current type, and scrapeDrill stores the checked ids. These ids are the link between the two
 * objects: each button's id is its position in the matching list of the drill, so no translation
 * is needed in either direction.
 */
#include "topics/z_scahomkey/z_scahomkey_drill_form.h"

#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "ui_z_scahomkey_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

namespace {

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

// homeKeyDrill becomes null for a drill of another class, which is why showDrill, isAnswerComplete
// and scrapeDrill test it first.
TZScaHomKeyDrillForm::TZScaHomKeyDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , homeKeyDrill(qobject_cast<TZScaHomKeyDrill *>(drill))
    , answerGroup(new TButtonGroup(this))
    , degreeGroup(new TButtonGroup(this))
    , scaleGroup(new TButtonGroup(this))
    , ui(std::make_unique<Ui::TZScaHomKeyDrillForm>())
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentWidget(ui->pageQ1);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaled(500, scale), scaled(350, scale));
    const QList<QRadioButton *> answers{ui->answer1, ui->answer2, ui->answer3,
                                        ui->answer4, ui->answer5, ui->answer6};
    // The position in this list becomes the button's id and so its index into choiceTexts: answer1
    // has id 0 and answer6 id 5. Changing the order would attach ticks to other choices.
    for (int i = 0; i < answers.size(); ++i)
        answerGroup->addButton(answers.at(i), i);
    const QList<QRadioButton *> degrees{ui->q2DegreeBox1, ui->q2DegreeBox2, ui->q2DegreeBox3, ui->q2DegreeBox4,
                                        ui->q2DegreeBox5, ui->q2DegreeBox6, ui->q2DegreeBox7};
    // The ids run from 0 to 6; the drill adds 1 to get the degree.
    for (int i = 0; i < degrees.size(); ++i)
        degreeGroup->addButton(degrees.at(i), i);
    const QList<QRadioButton *> scales{ui->q2Scale1, ui->q2Scale2, ui->q2Scale3};
    for (int i = 0; i < scales.size(); ++i)
        scaleGroup->addButton(scales.at(i), i);
}

TZScaHomKeyDrillForm::~TZScaHomKeyDrillForm() = default;

void TZScaHomKeyDrillForm::retranslateUi()
{
    // The Designer texts only: the choices of the current question stay as they are.
    QStringList answerTexts;
    // The generated retranslateUi overwrites these labels, so they are saved first and put back by
    // position. The degree buttons are not saved, since their texts come from the form itself and
    // should change with the language.
    for (QAbstractButton *button : answerGroup->buttons())
        answerTexts.append(button->text());
    QStringList scaleTexts;
    for (QAbstractButton *button : scaleGroup->buttons())
        scaleTexts.append(button->text());
    const QString question = ui->question->text();
    ui->retranslateUi(this);
    ui->question->setText(question);
    const QList<QAbstractButton *> answers = answerGroup->buttons();
    for (int i = 0; i < answers.size(); ++i)
        answers.at(i)->setText(answerTexts.at(i));
    const QList<QAbstractButton *> scales = scaleGroup->buttons();
    for (int i = 0; i < scales.size(); ++i)
        scales.at(i)->setText(scaleTexts.at(i));
}

void TZScaHomKeyDrillForm::showDrill()
{
    if (!homeKeyDrill)
        return;
    ui->question->setText(homeKeyDrill->questionText);
    // All three groups are cleared, whatever the type, so that a tick from the previous question
    // is not taken as an answer to this one.
    answerGroup->uncheckAll();
    degreeGroup->uncheckAll();
    scaleGroup->uncheckAll();
    if (homeKeyDrill->questionType == TZScaHomKeyDrill::HomeScaleType) {
        ui->stackedWidget->setCurrentWidget(ui->pageQ1);
        for (QAbstractButton *button : answerGroup->buttons())
            button->setText(homeKeyDrill->choiceTexts.value(answerGroup->id(button)));
    } else if (homeKeyDrill->questionType == TZScaHomKeyDrill::DegreeType) {
        ui->stackedWidget->setCurrentWidget(ui->pageQ2);
        for (QAbstractButton *button : scaleGroup->buttons()) {
            // value gives a null pointer when the list has no scale at this id, and the button
            // then gets an empty text.
            const auto scale = homeKeyDrill->sourceScales.value(scaleGroup->id(button));
            button->setText(scale ? scale->displayName() : QString());
        }
    } else {
        qWarning("TZScaHomKeyDrillForm.showDrill: Unhandled question type");
    }
}

QString TZScaHomKeyDrillForm::isAnswerComplete()
{
    if (!homeKeyDrill)
        return {};
    // Type 2 needs a tick in both groups; a degree without a scale is incomplete.
    const bool complete = homeKeyDrill->questionType == TZScaHomKeyDrill::DegreeType
        ? degreeGroup->checkedId() >= 0 && scaleGroup->checkedId() >= 0
        : answerGroup->checkedId() >= 0;
    return complete ? QString() : tr("You have not selected an answer!");
}

void TZScaHomKeyDrillForm::scrapeDrill()
{
    if (!homeKeyDrill)
        return;
    // Only the fields of the current type are written; the others keep their values. An id of -1
    // is passed on as it is, and isAnswerCorrect reports it as not selected.
    if (homeKeyDrill->questionType == TZScaHomKeyDrill::DegreeType) {
        homeKeyDrill->answerDegree = degreeGroup->checkedId();
        homeKeyDrill->answerScale = scaleGroup->checkedId();
    } else {
        homeKeyDrill->answer = answerGroup->checkedId();
    }
}
