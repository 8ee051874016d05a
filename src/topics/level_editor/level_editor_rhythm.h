#pragma once

#include "content/music/duration_list.h"
#include "topics/level_rhythm/level_rhythm.h"

#include <QtWidgets/QGroupBox>

#include <memory>

namespace Ui {
class formLevelEditorRhythm;
}

// The rhythm settings of a level, per time signature: note and rest values, tuplet and
// rhythm fragments, bars, tempo, anacrusis, syncopation, play and tapping accuracy. The
// page keeps a working copy in which every offered time signature has its own settings,
// ticked or not, so nothing is lost while the teacher moves between them; only the ticked
// ones are written back.
class TLevelEditorRhythm : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(int fixedNumBars READ fixedNumBars WRITE setFixedNumBars)
    Q_PROPERTY(int restsVisible READ restsVisible WRITE setRestsVisible)
    Q_PROPERTY(bool melodicAllowed READ melodicAllowed WRITE setMelodicAllowed)
    Q_PROPERTY(bool showAnacrusis READ showAnacrusis WRITE setShowAnacrusis)
    Q_PROPERTY(bool showSyncopation READ showSyncopation WRITE setShowSyncopation)
    Q_PROPERTY(bool showPlay READ showPlay WRITE setShowPlay)
    Q_PROPERTY(bool showAccuracy READ showAccuracy WRITE setShowAccuracy)

public:
    // Which rest values are offered.
    enum RestsRule { restsAlways = 0, restsWhenMelodic = 1, restsNever = 2 };

    explicit TLevelEditorRhythm(QWidget *parent = nullptr);
    ~TLevelEditorRhythm() override;

    void showRhythm(const TLevelRhythm &level);
    void scrapeRhythm(TLevelRhythm &level);
    void setOptionsEnabled(bool enabled);
    // Whether the fragments may be chosen at all: a level whose questions play no
    // generated rhythm has no use for them.
    void setFragmentChoiceEnabled(bool enabled);
    bool fragmentChoiceEnabled() const { return mFragmentChoiceEnabled; }

    int fixedNumBars() const { return mFixedNumBars; }
    void setFixedNumBars(int bars) { mFixedNumBars = bars; }
    int restsVisible() const { return mRestsVisible; }
    void setRestsVisible(int rule) { mRestsVisible = rule; }
    bool melodicAllowed() const { return mMelodicAllowed; }
    void setMelodicAllowed(bool allowed) { mMelodicAllowed = allowed; }
    bool showAnacrusis() const;
    void setShowAnacrusis(bool show);
    bool showSyncopation() const;
    void setShowSyncopation(bool show);
    bool showPlay() const;
    void setShowPlay(bool show);
    bool showAccuracy() const;
    void setShowAccuracy(bool show);

Q_SIGNALS:
    void numBarsMaxChanged(int value);

private Q_SLOTS:
    void on_bars_max_valueChanged(int value);
    void on_btnTempoDefault_clicked();
    void on_choose_fragments_clicked();
    void on_choose_tuplet_fragments_clicked();
    void on_play_melodic_clicked();
    void on_play_percussive_clicked();
    void on_timesigs_itemSelected(int row);
    void on_timesigs_itemToggled(int row, bool checked);
    void on_use_specific_fragments_clicked();

private:
    TLevelRhythmTimeSig *block(int row) const;
    void chooseFragments(bool tuplets);
    void keepOnePlayMode();
    void scrapeTimeSig();
    void showTimeSig(int row);
    void updateFragmentChoice();
    void updateFragmentCounts(const TLevelRhythmTimeSig &block);
    void updateOptionsBox();

    std::unique_ptr<Ui::formLevelEditorRhythm> ui;
    TDurationList mOffered;
    TLevelRhythm mWorking;
    int mCurrent = -1;
    int mFixedNumBars = 0;
    int mRestsVisible = restsWhenMelodic;
    bool mMelodicAllowed = true;
    bool mOptionsEnabled = true;
    bool mFragmentChoiceEnabled = true;
    bool mUpdating = true;
};
