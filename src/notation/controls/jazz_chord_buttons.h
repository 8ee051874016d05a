#pragma once

#include "notation/model/chord_symbol_map.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QFrame>

#include <memory>

class QGridLayout;
class TButtonGroup;
class TChordButton;
class TChordCombo;
class TKey;
class TSelectScaleDegree;
struct TJazzChord;

// The palette for entering a jazz chord symbol above the staff: a root, an optional bass
// for inversions and slash chords, and a quality from a grid of chord buttons or from four
// combo boxes that list the other chords of the chord library (major, minor, seventh,
// others). Every button and combo item carries the number of its chord in the library.
class TJazChoProButtons : public QFrame
{
    Q_OBJECT

public:
    explicit TJazChoProButtons(QWidget *parent = nullptr);
    ~TJazChoProButtons() override;

    // The checked button's chord; else the first combo's chord; 0 or less for none.
    int chordNum() const;
    // Root and bass read in the key, and the chosen chord (null when none).
    void scrapeDetails(TJazzChord &record, const TKey &key) const;
    // Shows the record in the key; a missing record or one without a chord clears.
    void showDetails(const TJazzChord *record, const TKey &key);
    void selectChord(int number);
    // Captions from the chord library in the display options, and the combos refilled.
    void setupChords(const TChordSymbolMap &options);
    void clearOtherCombos(TChordCombo *combo);

    TSelectScaleDegree *tonic() const { return mTonic; }
    TSelectScaleDegree *slash() const { return mSlash; }
    TButtonGroup *buttonGroup() const { return group.get(); }
    TChordCombo *combo(int index) const { return combos.value(index); }
    TChordButton *button(const QString &objectName) const;

Q_SIGNALS:
    void detailsChanged();

public Q_SLOTS:
    void resetDetails();

private Q_SLOTS:
    void chordButtonClicked();
    void comboCurrentIndexChanged(int index);

private:
    void buildForm();
    void addQualityButton(TChordButton *button, int tonality, int extension);
    void addChordButton(TChordButton *button, int number);
    void clearCombos();

    // Index 0 stays null; 1 major, 2 minor, 3 seventh, 4 others.
    QList<TChordCombo *> combos;
    std::unique_ptr<TButtonGroup> group;
    QHash<int, int> comboOfChord;
    bool updating = false;
    TSelectScaleDegree *mTonic = nullptr;
    TSelectScaleDegree *mSlash = nullptr;
    QList<TChordButton *> buttons;
};
