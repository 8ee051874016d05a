#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TSelectAvailable;
class TZConLevel;

namespace Ui {
class TZConEditForm;
}

// The level editor of the concepts topic: one page on which the level's concepts are
// picked from the concept list, their note values named as the program, or the edited
// drill's options, name them.
class TZConLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZConLevelEditor(QWidget *parent = nullptr);
    ~TZConLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    // Refills the available list with every concept, both lists empty first.
    void fillConcepts();

    TSelectAvailable *conceptSelector() const;
    bool americanNames() const { return mAmerican; }

private:
    // The editor's level; null before init or for a level of another topic.
    TZConLevel *conceptLevel() const;

    std::unique_ptr<Ui::TZConEditForm> ui;
    bool mAmerican = false;
};
