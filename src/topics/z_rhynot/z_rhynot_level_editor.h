#pragma once

#include "content/music/duration_list.h"
#include "topics/level_editor/level_editor.h"

#include <memory>

class TZRhyNotLevel;

namespace Ui {
class TZRhyNotEditForm;
}

// The level editor of the note value topic: one page with the note and rest values to
// practise, ticked in the duration grid (plain whole to thirty-second, dotted half to
// sixteenth, each as note and rest). The level's check decides validity.
class TZRhyNotLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZRhyNotLevelEditor(QWidget *parent = nullptr);
    ~TZRhyNotLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    // The values the grid offers.
    const TDurationList &offered() const { return mOffered; }

private:
    // The editor's level; null before init or for a level of another topic.
    TZRhyNotLevel *valueLevel() const;

    std::unique_ptr<Ui::TZRhyNotEditForm> ui;
    TDurationList mOffered;
};
