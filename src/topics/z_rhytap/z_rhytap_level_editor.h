#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZRhyTapLevel;

namespace Ui {
class TZRhyTapEditForm;
}

// The level editor of the rhythm tapping topic: the shared rhythm page without its
// anacrusis option. The level's check decides validity.
class TZRhyTapLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZRhyTapLevelEditor(QWidget *parent = nullptr);
    ~TZRhyTapLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private:
    TZRhyTapLevel *rhythmLevel() const;

    std::unique_ptr<Ui::TZRhyTapEditForm> ui;
};
