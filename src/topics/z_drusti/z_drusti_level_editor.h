#pragma once

#include "content/drumming/drum_sticking.h"
#include "topics/level_editor/level_editor.h"

#include <array>
#include <memory>

class TZDruStiLevel;

namespace Ui {
class TZDruStiEditForm;
}

// The level editor of the drum sticking topic: pattern use (single, combined with its
// bars), repetitions, tapping accuracy, the note values used, and for the note value
// selected in the list its tempo and its left-lead and right-lead patterns. The editor
// works on copies of the level's blocks; the choices of a note value are kept when
// another one is selected, and written to the level on save.
class TZDruStiLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZDruStiLevelEditor(QWidget *parent = nullptr);
    ~TZDruStiLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void on_btnLeftSelect_clicked();
    void on_btnLeftClear_clicked();
    void on_btnRightSelect_clicked();
    void on_btnRightClear_clicked();
    void on_chkPatternCombine_clicked();
    void on_availableNoteValues_itemSelected(int row);
    void on_availableNoteValues_itemToggled(int row, bool checked);

private:
    static constexpr int BlockCount = TDruStiPattern::noteValueCount;

    TZDruStiLevel *stickingLevel() const;
    // Writes the tempo and the checked patterns of the note value being edited into its
    // working block.
    void storeNoteValue();

    std::unique_ptr<Ui::TZDruStiEditForm> ui;
    std::array<TDrumStickingData, BlockCount> mLeftLead;
    std::array<TDrumStickingData, BlockCount> mRightLead;
    std::array<TDrumStickingData, BlockCount> mWorking;
    int mIndex = -1;
    bool mUpdating = false;
};
