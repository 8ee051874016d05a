#pragma once

#include "topics/level_editor/level_editor.h"

#include <memory>

class TZNotReaLevel;

namespace Ui {
class TZNotReaEditForm;
}

// The level editor of the note-reading topics: one page with the question types, the
// clefs, the ledger lines above and below the staff, the accidentals and lines or spaces.
// The single-note settings can be changed only while a single-note question is ticked,
// and each ledger count only while its side is ticked. The melody question and the key
// signatures are kept in the level but not offered. The level's check decides validity.
class TZNotReaLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZNotReaLevelEditor(QWidget *parent = nullptr);
    ~TZNotReaLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public slots:
    void question_clicked();
    void ledger_clicked();

private:
    // The editor's level; null before init or for a level of another topic.
    TZNotReaLevel *noteLevel() const;

    std::unique_ptr<Ui::TZNotReaEditForm> ui;
};
