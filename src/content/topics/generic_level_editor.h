#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TGenericLevel;

namespace Ui {
class TGenericEditForm;
}

// The level editor of the library topic. A library level has nothing of its own to edit
// beyond the controllers a student may answer with and the one the form starts with, so
// the editor has a single page with the controller selector.
class TGenericLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TGenericLevelEditor(QWidget *parent = nullptr);
    ~TGenericLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

protected:
    // The base makes room for the widest page; the editor's own design size stays the least.
    void showEvent(QShowEvent *event) override;

private:
    // The editor's level, which a library topic's drill always makes a TGenericLevel; null
    // before init.
    TGenericLevel *genericLevel() const;
    QSize scaledMinimumSize() const;

    std::unique_ptr<Ui::TGenericEditForm> ui;
};
