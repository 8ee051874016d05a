#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QCheckBox;
class TCheckBoxWrap;
class TSelectAvailable;
class TZOrnLevel;

namespace Ui {
class TZOrnEditForm;
}

// The level editor of the ornaments topic: the two kinds of question, the two picture
// options and the level's ornaments picked from the ornament list. Saving is always
// allowed; the level's check guards starting and saving a level.
class TZOrnLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZOrnLevelEditor(QWidget *parent = nullptr);
    ~TZOrnLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    TCheckBoxWrap *examplesBox() const;
    QCheckBox *namesBox() const;
    QCheckBox *accidentalsBox() const;
    QCheckBox *trillTurnsBox() const;
    TSelectAvailable *ornamentSelector() const;

private:
    TZOrnLevel *ornamentLevel() const;

    std::unique_ptr<Ui::TZOrnEditForm> ui;
};
