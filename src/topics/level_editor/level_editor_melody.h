#pragma once

#include "topics/level_melody/level_melody_tonality.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class QCheckBox;
class TLevelMelody;

namespace Ui {
class melodyOptions;
}

// The melody page: per tonality (major, minor) whether the level uses it, the scale
// degrees its melodies may use, the scale-degree groups (note sets) they are built from and
// the largest interval between two notes. The page keeps a block per tonality, so a
// tonality switched off and on again keeps what was chosen for it.
class TLevelEditorMelody : public QWidget
{
    Q_OBJECT

public:
    explicit TLevelEditorMelody(QWidget *parent = nullptr);
    ~TLevelEditorMelody() override;

    void showMelody(const TLevelMelody &level);
    void scrapeMelody(TLevelMelody &level);

    // The largest interval that a row of the interval list stands for, and the row that
    // shows a stored interval: 13 semitones and more show the octave, a value below 2 (a
    // new block) the fifth, so a shown row never saves a value outside 2 to 12.
    static int intervalOfRow(int row);
    static int rowOfInterval(int semitones);

private Q_SLOTS:
    void on_tonalities_itemSelected(int index);
    void on_tonalities_itemToggled(int index, bool checked);
    void scaleDegree_toggled();

private:
    void fillNoteSets(const QList<int> &keep);
    void showTonality(int row);
    void storeTonality();

    std::unique_ptr<Ui::melodyOptions> ui;
    std::array<TLevelMelodyTonality, 2> mBlocks;
    std::array<QCheckBox *, 7> mDegreeBoxes{};
    int mCurrentRow = -1;
    bool mFilling = false;
};
