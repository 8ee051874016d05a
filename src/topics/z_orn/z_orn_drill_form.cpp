/*
 * Shows the drill's current question and writes the ticked button's id back into it. Both button
 * groups exist from the start; showDrill shows the one for the question's kind and hides the
 * other. Button ids carry the meaning: in the example group they are positions in the drill's
 * examples, in the type group they are ornament type numbers. isAnswerComplete and scrapeDrill
 * pick the group by the same test on questionKind, so they must change together.
 */
#include "topics/z_orn/z_orn_drill_form.h"

#include "content/reference/ornament.h"
#include "topics/z_orn/z_orn_drill.h"
#include "ui_z_orn_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

QSize scaledSize(int width, int height, double scale)
{
    return QSize(int(std::lround(width * scale)), int(std::lround(height * scale)));
}

} // namespace

TZOrnDrillForm::TZOrnDrillForm(TZOrnDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , ornamentDrill(drill)
    , mExampleButtons(new TButtonGroup(this))
    , mTypeButtons(new TButtonGroup(this))
    , ui(std::make_unique<Ui::TZOrnDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->ornament->setMinimumSize(scaledSize(300, 100, scale));
    ui->q0AnswerGroup->setMinimumSize(scaledSize(300, 0, scale));
    // The order of this list and of the buttons below must match, since position i is at once the
    // picture, the button id and the index of the example.
    mPictures = {ui->q0_image0, ui->q0_image1, ui->q0_image2, ui->q0_image3};
    const QList<QRadioButton *> examples{ui->q0_a0, ui->q0_a1, ui->q0_a2, ui->q0_a3};
    for (int i = 0; i < int(examples.size()); ++i) {
        mExampleButtons->addButton(examples.at(i), i);
        mPictures.at(i)->setMinimumSize(scaledSize(300, 100, scale));
        connect(mPictures.at(i), &TLabelWidget::clicked, this, &TZOrnDrillForm::on_image_clicked);
    }

    // A widget holds one layout at a time, so the form's own must go before the grid can be
    // installed.
    delete ui->q1AnswerGroup->layout();
    auto *grid = new QGridLayout(ui->q1AnswerGroup);
    const QStringList names = TOrnamentData::ornamentTypeNames();
    for (int i = 0; i < int(names.size()); ++i) {
        auto *button = new QRadioButton(names.at(i), ui->q1AnswerGroup);
        button->setObjectName(QStringLiteral("q1_a%1").arg(i));
        // Two columns, filled row by row: name 5 lands in row 2, column 1.
        grid->addWidget(button, i / 2, i % 2);
        mTypeButtons->addButton(button, i);
    }
}

TZOrnDrillForm::~TZOrnDrillForm() = default;

void TZOrnDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

TLabelWidget *TZOrnDrillForm::examplePicture(int id) const
{
    return mPictures.value(id);
}

void TZOrnDrillForm::on_image_clicked()
{
    if (auto *picture = qobject_cast<TLabelWidget *>(sender())) {
        // The picture carries its example index as intValue, set in showExamples, and that index
        // is also the button id.
        if (QAbstractButton *button = mExampleButtons->button(picture->intValue()))
            button->setChecked(true);
    }
}

QString TZOrnDrillForm::isAnswerComplete()
{
    const TButtonGroup *group = ornamentDrill && ornamentDrill->questionKind == 1 ? mTypeButtons : mExampleButtons;
    if (group->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}

void TZOrnDrillForm::scrapeDrill()
{
    // An id below 0 means that nothing is ticked, and it is passed on as it is; the drill reports
    // it as no answer.
    if (ornamentDrill)
        ornamentDrill->chosenIndex =
            (ornamentDrill->questionKind == 1 ? mTypeButtons : mExampleButtons)->checkedId();
}

void TZOrnDrillForm::showExamples(double ratio)
{
    // Clears the tick left from the previous question. The caller has already made sure that there
    // is a drill.
    mExampleButtons->uncheckAll();
    for (int i = 0; i < int(mPictures.size()); ++i) {
        TLabelWidget *picture = mPictures.at(i);
        const auto example = ornamentDrill->examples.value(i);
        const QPixmap pixmap =
            example ? example->answerPixmap(ornamentDrill->accidentals, ornamentDrill->turns, ratio) : QPixmap();
        picture->setImagePixmap(pixmap);
        if (!pixmap.isNull()) {
            const double pixmapRatio = pixmap.devicePixelRatio();
            // A pixmap's width counts device pixels while a widget's size does not: 600 pixels at
            // a ratio of 2 make a widget 300 wide. With a null pixmap the picture keeps its
            // earlier size.
            picture->setFixedSize(int(std::lround(pixmap.width() / pixmapRatio)),
                                  int(std::lround(pixmap.height() / pixmapRatio)));
        }
        picture->setIntValue(i);
    }
    ui->q0AnswerGroup->show();
    ui->q1AnswerGroup->hide();
}

void TZOrnDrillForm::showDrill()
{
    if (!ornamentDrill)
        return;
    ui->instructions->setText(ornamentDrill->instructions);
    const double ratio = devicePixelRatioOf(this);
    const auto &ornament = ornamentDrill->ornament;
    ui->ornament->setPixmap(ornament ? ornament->questionPixmap(ornamentDrill->accidentals, ratio) : QPixmap());
    if (ornamentDrill->questionKind == 0) {
        showExamples(ratio);
    } else {
        mTypeButtons->uncheckAll();
        ui->q0AnswerGroup->hide();
        ui->q1AnswerGroup->show();
    }
    // The two groups differ in size, so the window is fitted again after the swap.
    adjustSize();
}
