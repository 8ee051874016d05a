#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZChoScaRelLevel;

namespace Ui {
class TZChoScaRelEditForm;
}

// The level editor of the chord-scale relationship topic: the level's chords picked from
// the chords that have related scales, in the order they are included.
class TZChoScaRelLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZChoScaRelLevelEditor(QWidget *parent = nullptr);
    ~TZChoScaRelLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private:
    // The editor's level; null before init or for a level of another topic.
    TZChoScaRelLevel *choScaRelLevel() const;

    std::unique_ptr<Ui::TZChoScaRelEditForm> ui;
};
