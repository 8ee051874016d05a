#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QButtonGroup;
class TZChoLevel;

namespace Ui {
class TZChoEditForm;
}

// The level editor of both chord topics: one page with the question types (and, for
// naming questions, voiced chords on a grand staff in the jazz chord topic, and the
// notation hidden beside a controller), the clefs, the keys with their key-signature
// option, the input controllers, where the chords start (a random or fixed note, or a
// degree of the level's keys) and the chords with their contexts. Choosing a fixed start
// note asks for it at once; cancelling falls back to a random start. The level's check
// decides what may be saved.
class TZChoLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZChoLevelEditor(QWidget *parent = nullptr);
    ~TZChoLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void startGroup_clicked();
    void question_type_clicked();

private:
    TZChoLevel *chordLevel() const;

    std::unique_ptr<Ui::TZChoEditForm> ui;
    QButtonGroup *questionTypes;
};
