#pragma once

#include "topics/drill/drill_silent_form.h"

#include <memory>

class TButtonGroup;
class TNotationKeySig;
class TZKeySigDrill;

namespace Ui {
class TZKeySigDrillForm;
}

// The drill window of the key-signature topic: the question sentence, a one-bar staff
// with the question key's signature, and either four keys to choose from or, for the
// enter-the-signature question, an empty signature into which the student clicks sharps
// or flats (the kind chosen with the two accidental buttons; clicking an accidental again
// takes it out). It plays nothing and takes no MIDI input.
class TZKeySigDrillForm : public TSilentDrillForm
{
    Q_OBJECT

public:
    TZKeySigDrillForm(TDrill *drill, QWidget *parent);
    ~TZKeySigDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;
    void retry() override;

public Q_SLOTS:
    // The accidental button with the id acc was clicked: 2 flats, 4 sharps.
    void acc_clicked(int acc);

protected:
    void retranslateUi() override;

private:
    void setEntryKind(bool flats);

    TButtonGroup *accidentalGroup;
    TButtonGroup *answerGroup;
    TZKeySigDrill *keySigDrill;
    // The signature of the staff's first measure; null before the first question.
    TNotationKeySig *currentKeySig = nullptr;
    std::unique_ptr<Ui::TZKeySigDrillForm> ui;
};
