#pragma once

#include "content/music/duration_list.h"
#include "topics/level_editor/level_editor.h"

#include <memory>

class TZRhySubLevel;

namespace Ui {
class TZRhySubEditForm;
}

// The level editor of the rhythm subdivision topic: one page on which the note and rest
// values of the level are ticked. The level's check decides validity.
class TZRhySubLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZRhySubLevelEditor(QWidget *parent = nullptr);
    ~TZRhySubLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private:
    TZRhySubLevel *subLevel() const;

    TDurationList offered;
    std::unique_ptr<Ui::TZRhySubEditForm> ui;
};
