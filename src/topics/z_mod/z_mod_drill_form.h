#pragma once

#include "topics/drill/drill_form.h"

#include <QtCore/QList>

#include <memory>

class QRadioButton;
class TDrillModulation;

namespace Ui {
class TZModDrillForm;
}

// The drill window of the modulation topic: the question sentence, the passage on a
// treble and a bass staff in the starting key's signature, and one radio button per
// choice (kinds of modulation or keys), laid out in two columns.
class TZModDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZModDrillForm(TDrill *drill, QWidget *parent);
    ~TZModDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

    // The current answer buttons, in choice order.
    const QList<QRadioButton *> &answerButtons() const { return mButtons; }

protected:
    void retranslateUi() override;

private:
    TDrillModulation *mDrill;
    QList<QRadioButton *> mButtons;
    std::unique_ptr<Ui::TZModDrillForm> ui;
};
