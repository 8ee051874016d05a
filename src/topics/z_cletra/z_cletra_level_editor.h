#pragma once

#include "topics/level_editor/level_editor.h"

#include <array>
#include <memory>

class QCheckBox;
class TZCleTraLevel;

namespace Ui {
class TZCleTraEditForm;
}

// The level editor of the clef-transposition topic: a page with the two question types,
// the twelve clef pairs each with its "Octave correct" box, the bar count and the key
// signatures, and the shared melody page. An octave box can be ticked only while its pair
// is ticked, never for treble-bass and bass-treble; a disabled octave box saves false.
class TZCleTraLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZCleTraLevelEditor(QWidget *parent = nullptr);
    ~TZCleTraLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    // A pair's box was toggled: its octave box follows.
    void transpositionToggled();

private:
    struct Pair
    {
        QCheckBox *transposition = nullptr;
        QCheckBox *octave = nullptr;
    };

    void updateOctaveBox(int n);
    TZCleTraLevel *cleTraLevel() const;

    std::unique_ptr<Ui::TZCleTraEditForm> ui;
    std::array<Pair, 12> pairs;
};
