#pragma once

#include "content/theory_reference/chord_symbol_options.h"
#include "widget/controls/button_group.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QListWidgetItem;
class TChordFrame;
class TDrillOptions;

namespace Ui {
class syllabusOptionsChordWidget;
}

// The chord display part of a syllabus's or course's drill options: how the cadential
// six-four is labelled and which jazz symbols of each chord the drills may use. Edits the
// record in place through showOptions and scrapeOptions; the scrape refuses while a chord
// with symbols has none enabled.
class TSyllabusOptionsChordWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SymbolSlotCount = 12;

    explicit TSyllabusOptionsChordWidget(QWidget *parent = nullptr);
    ~TSyllabusOptionsChordWidget() override;

    // Refills the chords that have symbols, the current one staying current.
    void loadChords();
    void retranslate();
    void showOptions(const TDrillOptions &options);
    // False, with the warning shown and the record untouched, when a chord is left without
    // an enabled symbol.
    bool scrapeOptions(TDrillOptions &options);

private Q_SLOTS:
    void on_chordList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void reselectChord();

private:
    void showCurrentChord();
    bool storeCurrentChord(bool checkAll);

    std::unique_ptr<Ui::syllabusOptionsChordWidget> ui;
    // Button ids are the FIG_CHORDS_SYSTEM values.
    TButtonGroup cad64Buttons;
    QList<TChordFrame *> symbolFrames;
    QList<QCheckBox *> symbolBoxes;
    TChordSymbolOptions symbolOptions;
    bool updating = true;
    int currentChordNum = 0;
};
