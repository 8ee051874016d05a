#pragma once

#include "topics/drill/drill_form.h"

#include <array>
#include <memory>

class TJazzChordFrame;
class TZJazChoSymDrill;

namespace Ui {
class TZJazChoSymDrillForm;
}

// The window of a jazz chord symbol question. Picking the chord of a symbol shows the
// symbol in a large frame and the chords in the notation, where a click on a bar chooses;
// writing the chord shows the symbol and its lowest note on a staff with the accidental
// palette; picking the symbol of a chord shows the chord and up to four small symbol
// frames, down the left column first. The answer goes straight into the drill.
class TZJazChoSymDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int AnswerCount = 4;

    TZJazChoSymDrillForm(TZJazChoSymDrill *drill, QWidget *parent = nullptr);
    ~TZJazChoSymDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void retry() override;
    void scrapeDrill() override;

    // Answer frame i (0 to 3) in choice order; null outside.
    TJazzChordFrame *answerFrame(int i) const;

public Q_SLOTS:
    void on_notation_Clicked();
    void chordFrameQ3_clicked();

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::TZJazChoSymDrillForm> ui;
    TZJazChoSymDrill *symbolDrill = nullptr;
    std::array<TJazzChordFrame *, AnswerCount> answers{};
};
