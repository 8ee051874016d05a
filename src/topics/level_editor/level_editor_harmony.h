#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_db_sequence.h"
#include "topics/level_harmony/level_harmony.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>
#include <optional>

class TButtonGroup;
class TCheckBoxList;

namespace Ui {
class leveledit_harmony;
}

// The harmony topics' page for the tonalities of a level and, per tonality, the chords a
// question may use and, where the topic needs them, the chord vocabularies and the internal
// and final cadences. The page keeps a working copy of both tonalities, so a tonality left
// for the other keeps its choice until the level is scraped. Which chords, vocabularies and
// cadences exist comes from the harmony data; the page stores their numbers only, and leaves
// incomplete choices to the level block's check.
class TLevelEditorHarmony : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool showCadence READ showCadence WRITE setShowCadence)
    Q_PROPERTY(bool showVocab READ showVocab WRITE setShowVocab)

public:
    explicit TLevelEditorHarmony(QWidget *parent = nullptr);
    ~TLevelEditorHarmony() override;

    // A chord box whose number the topic does not offer is disabled, and hidden on the grid
    // pages; the topic only chooses the instruction text.
    void showHarmony(const TLevelHarmony &level, const QList<int> &offeredChords, int topicNum);
    void scrapeHarmony(TLevelHarmony &level);

    bool showCadence() const;
    void setShowCadence(bool show);
    bool showVocab() const;
    void setShowVocab(bool show);
    // The chord-progression editors turn the internal cadences off with their count.
    void setInternalCadencesEnabled(bool enabled);

private Q_SLOTS:
    void on_btnChordsClear_clicked();
    void on_btnChordsSelect_clicked();
    void on_tonalities_itemSelected(int index);
    void on_tonalities_itemToggled(int row, bool checked);
    void chord_clicked(int chordNum);
    void vocab_toggled();

private:
    struct TChordTab
    {
        QString title;
        int tonality = 0; // 0: every tonality
        bool hasChords = false;
        QWidget *page = nullptr;
    };

    void addTonality(int tonality);
    void checkCadences(TCheckBoxList *list, const QList<int> &numbers);
    void collectCadences(const TCheckBoxList *list, QList<int> &numbers) const;
    void collectChords(int entry, QList<int> &chords) const;
    QList<TCheckBoxList *> finalLists() const;
    QList<TCheckBoxList *> internalLists() const;
    // With the vocabulary part hidden the tonality's default vocabulary and its chords choose
    // the cadences; otherwise the vocabulary list does.
    void refreshAfterChordChange();
    void refreshCadences(const QList<int> &vocabNums, const std::optional<QList<int>> &chordNums);
    void refreshVocabs();
    void setCurrentTabChecked(bool checked);
    void showChord(int entry, int chordNum, bool hiding);
    void showTonality(int row);
    void storeTonality();
    void updateInstruction();

    std::unique_ptr<Ui::leveledit_harmony> ui;
    TButtonGroup *mChordGroup = nullptr;
    TLevelHarmony mWorking;
    int mCurrentIndex = -1;
    TLevelHarmonyTonality *mCurrent = nullptr;
    TChordLabelOptions mLabelOptions;
    QSet<int> mOffered;
    std::array<TChordTab, 5> mTabs;
    THar_DBSequenceList mTypedSequences;
    THar_DBSequenceList mDistinctSequences;
    bool mUpdating = true;
    bool mRefillingVocabs = false;
};
