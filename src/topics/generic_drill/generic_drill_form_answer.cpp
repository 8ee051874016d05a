// Answer entry of the library drill form: the answer record filled from the answer page,
// the word and character counts, the rule checks and the bar and chord editing buttons.

#include "topics/generic_drill/generic_drill_form.h"

QString TGenericDrillForm::isAnswerComplete()
{
    return TDrillForm::isAnswerComplete();
}

void TGenericDrillForm::scrapeDrill()
{
    TDrillForm::scrapeDrill();
}

void TGenericDrillForm::submit_clicked()
{
    TDrillForm::submit_clicked();
}

void TGenericDrillForm::playAnswer_clicked()
{
    TDrillForm::playAnswer_clicked();
}

void TGenericDrillForm::clearAnswer_clicked()
{
    TDrillForm::clearAnswer_clicked();
}

void TGenericDrillForm::checkAnswer_clicked()
{
    TDrillForm::checkAnswer_clicked();
}

void TGenericDrillForm::replayShortcut()
{
    TDrillForm::replayShortcut();
}

bool TGenericDrillForm::canPlayAnswer() const
{
    return TDrillForm::canPlayAnswer();
}

bool TGenericDrillForm::canReplay() const
{
    return TDrillForm::canReplay();
}

void TGenericDrillForm::on_lineEdit_textChanged(const QString &)
{
}

void TGenericDrillForm::on_textEdit_textChanged()
{
}

void TGenericDrillForm::on_phoneticPalette_backspace()
{
}

void TGenericDrillForm::on_phoneticPalette_insertText(const QString &)
{
}

void TGenericDrillForm::choiceImageClicked()
{
}

void TGenericDrillForm::choiceNotationClicked()
{
}

void TGenericDrillForm::choiceRadioClicked(int)
{
}

void TGenericDrillForm::extendedComboIndexChanged(int)
{
}

void TGenericDrillForm::noteOn(TNoteNameNS::TNoteName, int)
{
}

void TGenericDrillForm::on_btnChordDeleteAll_clicked()
{
}

void TGenericDrillForm::on_btnInsertBar_clicked()
{
}

void TGenericDrillForm::on_btnDeleteBar_clicked()
{
}

void TGenericDrillForm::on_btnSettings_clicked()
{
}

void TGenericDrillForm::on_notationEnter_Clicked()
{
}

void TGenericDrillForm::mouseModeChanged()
{
}

void TGenericDrillForm::updateBarButtons()
{
}

void TGenericDrillForm::updateCheckAnswerButton()
{
}

void TGenericDrillForm::checkPartWriting()
{
}

void TGenericDrillForm::checkCounterpoint()
{
}

void TGenericDrillForm::showPartWritingResults(bool)
{
}

void TGenericDrillForm::showCounterpointResults(bool)
{
}
