#pragma once

#include "topics/level_editor/level_editor.h"

#include <QtCore/QList>

#include <memory>

class QCheckBox;
class TZModLevel;

namespace Ui {
class TZModEditForm;
}

// The level editor of the modulation topic: one page with the starting key's largest
// sharp and flat counts, the stored "Show starting key signature" flag, the nine kinds of
// modulation (with All and None) and the two question types.
class TZModLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZModLevelEditor(QWidget *parent = nullptr);
    ~TZModLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public Q_SLOTS:
    // Tick or untick every enabled kind of modulation.
    void on_btnModSelect_clicked();
    void on_btnModClear_clicked();

private:
    TZModLevel *modLevel() const;

    std::unique_ptr<Ui::TZModEditForm> ui;
    // In the order of the level's modulation flags.
    QList<QCheckBox *> mTypeBoxes;
};
