#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TSelectAvailable;
class TZGuiSymLevel;

namespace Ui {
class TZGuiSymEditForm;
}

// The level editor of the guitar chord symbol topic: one page on which the level's
// symbols are picked from the guitar symbol list. The level's check guards saving.
class TZGuiSymLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZGuiSymLevelEditor(QWidget *parent = nullptr);
    ~TZGuiSymLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    TSelectAvailable *symbolSelector() const;

private:
    // The editor's level; null before init or for a level of another topic.
    TZGuiSymLevel *symbolLevel() const;

    std::unique_ptr<Ui::TZGuiSymEditForm> ui;
};
