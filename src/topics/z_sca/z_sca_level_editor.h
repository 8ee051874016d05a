#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QButtonGroup;
class TZScaLevel;

namespace Ui {
class TZScaEditForm;
}

// The level editor of both scale topics: one page with the three question types (the box
// ids are the drill's question types), the hide-notation option of identify questions, the
// number of wrong notes of fix questions, the controllers, clefs, directions, key
// signatures and scales. The controllers serve identify and click-in questions only, and
// the MIDI device and disabling other entry click-in questions only. The level's check
// decides whether it may be saved.
class TZScaLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZScaLevelEditor(QWidget *parent = nullptr);
    ~TZScaLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void question_type_clicked();

private:
    // The editor's level; null before init or for a level of another topic.
    TZScaLevel *scaleLevel() const;

    std::unique_ptr<Ui::TZScaEditForm> ui;
    QButtonGroup *questionTypes = nullptr;
};
