#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZBeaLevel;

namespace Ui {
class TZBeaEditForm;
}

// The level editor of the beaming topic: the shared rhythm page for beaming, without
// anacrusis, accuracy, play and syncopation options. The level's check decides validity.
class TZBeaLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZBeaLevelEditor(QWidget *parent = nullptr);
    ~TZBeaLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private:
    TZBeaLevel *rhythmLevel() const;

    std::unique_ptr<Ui::TZBeaEditForm> ui;
};
