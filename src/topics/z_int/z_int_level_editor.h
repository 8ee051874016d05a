#pragma once

#include "content/music/tonality.h"
#include "topics/level_editor/level_editor.h"

#include <QtCore/QList>

#include <memory>

class QButtonGroup;
class TSelectIntervalsGrid;
class TZIntLevel;

namespace Ui {
class TZIntEditForm;
}

// The level editor of the interval topic. Its first page holds the question types, the
// input controllers, the starting-note mode, the key-signature option and the clefs; the
// interval pages that follow depend on the starting-note mode: one page of keys with the
// major and minor grids for a tonic start, five pages of grids by interval quality for a
// random start. Every grid is saved whichever pages are shown, so intervals chosen for
// the other mode stay in the level. The editor adds no validation of its own: the level's
// check decides.
class TZIntLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZIntLevelEditor(QWidget *parent = nullptr);
    ~TZIntLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

public slots:
    void on_startRandom_clicked();
    void on_startTonic_clicked();
    void on_selectKeys_tonalityChanged(TTonalityNS::TTonality tonality, bool enabled);
    void question_type_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One interval table: the intervals it lists and the two groups (ascending,
    // descending) whose selections it edits.
    struct IntervalGrid
    {
        TSelectIntervalsGrid *grid = nullptr;
        QList<int> intervals;
        int ascending = 0;
        int descending = 0;
    };

    // The editor's level; null before init or for a level of another topic.
    TZIntLevel *intervalLevel() const;
    // Shows the interval pages of the starting-note mode after the first page.
    void updateStartMode();

    std::unique_ptr<Ui::TZIntEditForm> ui;
    // The question check boxes, with the level's question type numbers as ids.
    QButtonGroup *questions;
    // In saving order: each simple grid before its compound grid.
    QList<IntervalGrid> grids;
};
