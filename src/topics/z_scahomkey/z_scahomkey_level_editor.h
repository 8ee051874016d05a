#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZScaHomKeyLevel;

namespace Ui {
class TZScaHomKeyEditForm;
}

// The level editor of the scale home key topic: the two question types and the level's
// modes, picked from every mode of the home-key data in the data's order (by source scale,
// then degree) and kept in the order they are included.
class TZScaHomKeyLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZScaHomKeyLevelEditor(QWidget *parent = nullptr);
    ~TZScaHomKeyLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private:
    // The editor's level; null before init or for a level of another topic.
    TZScaHomKeyLevel *homeKeyLevel() const;

    std::unique_ptr<Ui::TZScaHomKeyEditForm> ui;
};
