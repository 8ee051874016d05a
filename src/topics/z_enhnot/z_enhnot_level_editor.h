#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZEnhNotLevel;

namespace Ui {
class TZEnhNotEditForm;
}

// The level editor of the enharmonic-notes topic: one page with the two question types,
// the clefs (treble, alto, tenor, bass), whether double flats and double sharps may be
// answers, and the grid of question notes by letter and accidental. The level's check
// decides validity.
class TZEnhNotLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZEnhNotLevelEditor(QWidget *parent = nullptr);
    ~TZEnhNotLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private:
    // The editor's level; null before init or for a level of another topic.
    TZEnhNotLevel *enharmonicLevel() const;

    std::unique_ptr<Ui::TZEnhNotEditForm> ui;
};
