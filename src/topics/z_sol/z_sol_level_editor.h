#pragma once

#include "topics/level_editor/level_editor.h"

#include <array>
#include <memory>

class QCheckBox;
class TZSolLevel;

namespace Ui {
class TZSolEditForm;
}

// The level editor of the solfege hand-sign topic: one page with the one question type,
// always ticked and never to be switched off, and the seven degree check boxes, whose
// texts keep the usual syllables whatever a syllabus calls them. The editor adds no
// validation of its own: the level's check decides.
class TZSolLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZSolLevelEditor(QWidget *parent = nullptr);
    ~TZSolLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

private:
    // The editor's level; null before init or for a level of another topic.
    TZSolLevel *solLevel() const;

    std::unique_ptr<Ui::TZSolEditForm> ui;
    // In degree order.
    std::array<QCheckBox *, 7> degreeBoxes{};
};
