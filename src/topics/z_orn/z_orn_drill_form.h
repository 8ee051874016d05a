#pragma once

#include "topics/drill/drill_form.h"

#include <QtCore/QList>

#include <memory>

class QAbstractButton;
class TButtonGroup;
class TLabelWidget;
class TZOrnDrill;

namespace Ui {
class TZOrnDrillForm;
}

// The drill window of the ornaments topic: the ornament sign, and either four example
// pictures with a radio button each (kind 0) or the seven ornament type names (kind 1).
// A click on an example picture ticks its button.
class TZOrnDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZOrnDrillForm(TZOrnDrill *drill, QWidget *parent);
    ~TZOrnDrillForm() override;

    // Only the buttons of the question's kind count.
    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

    TButtonGroup *exampleButtons() const { return mExampleButtons; }
    TButtonGroup *typeButtons() const { return mTypeButtons; }
    TLabelWidget *examplePicture(int id) const;

protected:
    void retranslateUi() override;

private:
    // Ticks the example button of the clicked picture (its intValue). Not a named slot, so
    // the form's automatic connections leave it alone.
    void on_image_clicked();
    void showExamples(double ratio);

    TZOrnDrill *ornamentDrill;
    TButtonGroup *mExampleButtons;
    TButtonGroup *mTypeButtons;
    QList<TLabelWidget *> mPictures;
    std::unique_ptr<Ui::TZOrnDrillForm> ui;
};
