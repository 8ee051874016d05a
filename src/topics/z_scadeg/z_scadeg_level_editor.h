#pragma once

#include "topics/level_editor/level_editor.h"

#include <array>
#include <memory>

class QCheckBox;
class TZScaDegLevel;

namespace Ui {
class TZScaDegEditForm;
}

// The level editor of the scale-degree topic: one page with the two question types and
// the melody's bars, the degrees asked, the naming systems, the clefs and the keys. The
// bar count can be chosen only while the melody question is ticked, and a level that asks
// only the melody question is never named technically. The editor adds no validation of
// its own: the level's check decides.
class TZScaDegLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZScaDegLevelEditor(QWidget *parent = nullptr);
    ~TZScaDegLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void question_clicked();

private:
    // The editor's level; null before init or for a level of another topic.
    TZScaDegLevel *scaDegLevel() const;
    std::array<QCheckBox *, 7> degreeBoxes() const;

    std::unique_ptr<Ui::TZScaDegEditForm> ui;
};
