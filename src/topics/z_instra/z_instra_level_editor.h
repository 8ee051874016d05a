#pragma once

#include "content/reference/instrument.h"
#include "topics/level_editor/level_editor.h"

#include <memory>

class TZInsTraLevel;

namespace Ui {
class TZInsTraEditForm;
}

// The level editor of the instrument transposition topic: one page with the four question
// types, the options (less common keys, key in the name, question and answer key
// signatures), a single note or a melody with its bar count, the key signatures and the
// transposing instruments. Less common keys always name the key; the answer key signature
// is offered only while a writing question type is ticked.
class TZInsTraLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZInsTraLevelEditor(QWidget *parent = nullptr);
    ~TZInsTraLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void on_optionAllowLessCommonKeys_clicked();
    void on_rbMelody_clicked();
    void on_rbSingleNote_clicked();
    void on_questionNotateForInstrument_clicked();
    void on_questionNotateForConcert_clicked();

private:
    void updateBarCount();
    void updateAnswerKey();
    TZInsTraLevel *insTraLevel() const;

    std::unique_ptr<Ui::TZInsTraEditForm> ui;
    TInstrumentList mPool;
};
