#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QButtonGroup;
class TZJazChoSymLevel;

namespace Ui {
class TZJazChoSymEditForm;
}

// The level editor of the jazz chord symbol topic: one page with the three question types
// (voiced chords only for picking the symbol of a chord), the clefs, where the chords start
// (a random or fixed note, or a degree of the level's keys), the keys and the chords with
// their contexts. Choosing a fixed start note asks for it at once; cancelling falls back to
// a random start unless the level already had a fixed note.
class TZJazChoSymLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZJazChoSymLevelEditor(QWidget *parent = nullptr);
    ~TZJazChoSymLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void startGroup_clicked();
    void question_type_clicked();

private:
    TZJazChoSymLevel *symbolLevel() const;

    std::unique_ptr<Ui::TZJazChoSymEditForm> ui;
    QButtonGroup *questionTypes;
};
