#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class QButtonGroup;
class TZMetRecLevel;

namespace Ui {
class TZMetRecEditForm;
}

// The level editor of the metre recognition topic: the three question-type boxes above
// the shared rhythm page, whose fragment choice is offered only while a question type
// that plays a generated rhythm is ticked.
class TZMetRecLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZMetRecLevelEditor(QWidget *parent = nullptr);
    ~TZMetRecLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    void qtype_clicked(int id);

private:
    TZMetRecLevel *metreLevel() const;
    void updateFragmentChoice();

    std::unique_ptr<Ui::TZMetRecEditForm> ui;
    QButtonGroup *questionTypes = nullptr;
};
