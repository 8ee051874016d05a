#include "application/course_runner/course_drill_action_form.h"

#include "ui_course_drill_action_form.h"

#include "application/course_runner/professor_picture.h"
#include "content/course/course_enums.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QCloseEvent>

using namespace TCourseEnumsNS;

TCourseDrillActionForm::TCourseDrillActionForm(const QString &heading, const QString &text,
                                               const QString &continueText, const QString &repeatText,
                                               const QString &reviewText, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::CourseDrillActionForm>())
    , mHeading(heading)
    , mText(text)
    , mContinueText(continueText)
    , mRepeatText(repeatText)
    , mReviewText(reviewText)
{
    ui->setupUi(this);
    showProfessorPicture(ui->label);

    // The form's own accept and reject connections run first; done with the button's id
    // comes last and decides the result.
    mButtons.addButton(ui->btnContinue, cdaContinue);
    mButtons.addButton(ui->btnRepeat, cdaRepeatDrill);
    mButtons.addButton(ui->btnLessonsReview, cdaReviewLesson);
    connect(&mButtons, &QButtonGroup::idClicked, this, &QDialog::done);

    if (mHeading.isEmpty()) {
        ui->heading->hide();
    } else {
        QFont font = ui->heading->font();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() + 4);
        else
            font.setPixelSize(font.pixelSize() + 4 * ui->heading->logicalDpiY() / 72);
        ui->heading->setFont(font);
    }
    ui->btnContinue->setVisible(!mContinueText.isEmpty());
    ui->btnRepeat->setVisible(!mRepeatText.isEmpty());
    ui->btnLessonsReview->setVisible(!mReviewText.isEmpty());
    applyTexts();

    // The first shown button in the order Continue, Review lessons, Repeat is the default.
    QPushButton *defaultButton = nullptr;
    for (QPushButton *button : {ui->btnContinue, ui->btnLessonsReview, ui->btnRepeat}) {
        const bool isDefault = !defaultButton && !button->isHidden();
        button->setDefault(isDefault);
        if (isDefault)
            defaultButton = button;
    }
}

TCourseDrillActionForm::~TCourseDrillActionForm() = default;

int TCourseDrillActionForm::ask(const QString &heading, const QString &text, const QString &continueText,
                                const QString &repeatText, const QString &reviewText, QWidget *parent)
{
    auto *dialog = new TCourseDrillActionForm(heading, text, continueText, repeatText, reviewText, parent);
    const int result = TScriptedAnswers::runDialog(
        {QStringLiteral("TCourseDrillActionForm"), heading, text, QString()}, [dialog] { return dialog->exec(); });
    dialog->deleteLater();
    return result;
}

void TCourseDrillActionForm::applyTexts()
{
    if (!mHeading.isEmpty())
        ui->heading->setText(mHeading);
    ui->scoreMessage->setText(mText);
    if (!mContinueText.isEmpty())
        ui->btnContinue->setText(mContinueText);
    if (!mRepeatText.isEmpty())
        ui->btnRepeat->setText(mRepeatText);
    if (!mReviewText.isEmpty())
        ui->btnLessonsReview->setText(mReviewText);
}

void TCourseDrillActionForm::closeEvent(QCloseEvent *event)
{
    // Closing the window would choose for the student; only a shown button ends it.
    event->ignore();
}

void TCourseDrillActionForm::retranslateUi()
{
    ui->retranslateUi(this);
    applyTexts();
}
