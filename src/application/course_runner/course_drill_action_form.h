#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QString>
#include <QtWidgets/QButtonGroup>

#include <memory>

namespace Ui {
class CourseDrillActionForm;
}

// Asks a student what to do after a course drill or test entry: review the lessons,
// repeat the entry or continue. Only the buttons given a text are shown, and the result
// is the TCourseEnumsNS::TCourseDrillAction of the clicked button. The dialog ends only
// through a shown button: Escape and a close by the window system are ignored, so an
// entry whose rules offer no Continue cannot be passed by closing the window.
class TCourseDrillActionForm : public TKoldarForm
{
    Q_OBJECT

public:
    TCourseDrillActionForm(const QString &heading, const QString &text, const QString &continueText,
                           const QString &repeatText, const QString &reviewText, QWidget *parent);
    ~TCourseDrillActionForm() override;

    // Runs the dialog modally and returns the chosen TCourseDrillAction.
    static int ask(const QString &heading, const QString &text, const QString &continueText,
                   const QString &repeatText, const QString &reviewText, QWidget *parent);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void applyTexts();

    std::unique_ptr<Ui::CourseDrillActionForm> ui;
    QButtonGroup mButtons;
    QString mHeading;
    QString mText;
    QString mContinueText;
    QString mRepeatText;
    QString mReviewText;
};
