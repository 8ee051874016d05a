#pragma once

#include "content/music/key.h"
#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_selected_option.h"

#include <QtWidgets/QFrame>

#include <memory>

class QShowEvent;

namespace Ui {
class TransposeOptionsFrame;
}

// The controls that edit one transposition: by an interval and a direction, or to a key
// with its tonality and key signatures, with the target clef. In list mode (showOptions)
// it edits a stored choice, where several key signatures and clefs may be ticked; in
// dialog mode (setNotationKey) it edits one concrete transposition of a score and shows
// what applying it did.
class TransposeOptionsFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TransposeOptionsFrame(QWidget *parent = nullptr);
    ~TransposeOptionsFrame() override;

    // List mode: shows the stored choice, its controls enabled as editable.
    void showOptions(const Transpose::Options &options, bool editable);
    // The stored choice the controls describe.
    Transpose::Options options() const;
    // The concrete transposition the controls describe; the default one while no type or
    // no direction is chosen.
    Transpose::SelectedOption selectedOption() const;

    // Dialog mode: the tonality is the key's and cannot be changed, one key signature and
    // one clef are chosen, and the clef stays "Original" when clefsFixed.
    void setNotationKey(bool clefsFixed, const TKey &key);
    // Ticks exactly that key signature (positive for sharps) without a change signal.
    void setResultKeySig(int signedKeySig);
    void setResultText(const QString &text);

    void retranslateUi();

Q_SIGNALS:
    // The user changed a control.
    void changed();

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_clefs_buttonClicked(int clef);
    void on_keySigs_keySigSelected();
    void on_interval_currentIndexChanged(int index);
    void on_direction_currentIndexChanged(int index);
    void on_tonality_currentIndexChanged(int index);
    void on_transposeType_currentIndexChanged(int index);

private:
    void fillCombos();
    void applyTypeRules(int index);
    void indexChanged(int index);

    std::unique_ptr<Ui::TransposeOptionsFrame> ui;
    bool editable = true;
    bool updating = false;
    bool clefsFixed = false;
    bool tonalityFixed = false;
};
