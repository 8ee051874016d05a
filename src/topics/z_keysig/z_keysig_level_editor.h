#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QButtonGroup;
class TZKeySigLevel;

namespace Ui {
class TZKeySigEditForm;
}

// The level editor of the key-signature topic: one page with the four question types,
// the clefs, the final bar line and the keys. The clefs can be chosen only while a
// question type that shows a staff (the first or the fourth) is ticked; they stay in the
// level either way. The editor adds no validation of its own: the level's check decides.
class TZKeySigLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZKeySigLevelEditor(QWidget *parent = nullptr);
    ~TZKeySigLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public slots:
    void question_clicked();

private:
    // The editor's level; null before init or for a level of another topic.
    TZKeySigLevel *keySigLevel() const;

    // The question check boxes, with the drill's question type numbers as ids.
    QButtonGroup *questions;
    std::unique_ptr<Ui::TZKeySigEditForm> ui;
};
