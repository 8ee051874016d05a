#pragma once

#include "topics/level_editor/level_editor.h"
#include "topics/z_polrhy/z_polrhy_level.h"

#include <memory>

class TNotation;
class TPolyRhythmPattern;

namespace Ui {
class TZPolRhyEditForm;
}

// The level editor of the polyrhythm topic: the question types, the reference patterns
// the level includes, and for the included pattern shown its tapping accuracy,
// repetitions and tempo range, with the pattern drawn below. The editor keeps a working
// record for every reference pattern, so settings stay when a pattern is switched away
// from or taken out and put back; saving writes the records of the included patterns to
// the level.
class TZPolRhyLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZPolRhyLevelEditor(QWidget *parent = nullptr);
    ~TZPolRhyLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    // The pattern whose details are shown; 0 none.
    int shownPattern() const { return mShownPattern; }
    const TZPolRhyLevel &workingLevel() const { return mWorking; }

public Q_SLOTS:
    void on_btnTempoDefault_clicked();
    void on_selectPatterns_selectedRowChanged(int row);
    void on_selectPatterns_availableRowChanged(int row);

private:
    TZPolRhyLevel *polyrhythmLevel() const;
    // Stops the sound and shows the shown pattern's record and notation.
    void showPattern();
    // Draws the pattern's notation for the two hands; reports a pattern that does not load.
    void loadNotation(const TPolyRhythmPattern *pattern);
    // Writes the detail controls into the working record of the shown pattern.
    void scrapePattern();

    std::unique_ptr<Ui::TZPolRhyEditForm> ui;
    TZPolRhyLevel mWorking;
    int mShownPattern = 0;
    bool mUpdating = false;
};
