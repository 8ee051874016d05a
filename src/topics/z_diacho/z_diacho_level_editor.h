#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZDiaChoLevel;

namespace Ui {
class TZDiaChoEditForm;
}

// The level editor of the diatonic chord topic, on two pages: the question types (with
// the first note given for written chords), the chord terminologies, the clefs, the key
// signatures and the Roman-numeral style; then, per tonality, the harmony chords that may
// be asked. The Roman-numeral style can be changed only while Roman numerals are one of
// the terminologies. The level's check decides what may be saved.
class TZDiaChoLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZDiaChoLevelEditor(QWidget *parent = nullptr);
    ~TZDiaChoLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    // The harmony chords the chord page offers.
    static QList<int> offeredChords();

private:
    TZDiaChoLevel *chordLevel() const;

    std::unique_ptr<Ui::TZDiaChoEditForm> ui;
};
