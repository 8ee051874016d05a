#pragma once

#include "sound/midi/midi_play_list.h"
#include "widget/controls/group_box.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <memory>

class QListWidgetItem;
class TChord;
class TChordFrame;
class TNotation;

namespace Ui {
class TZChoInfoWidget;
}

// The chord panel of lesson pages: a list of chords of the chord library (those a page
// names, else the library's chords for chord recognition, or only those with jazz
// symbols), and for the chord selected its stacked notes, optionally a voiced version on a
// grand staff and its jazz symbols. Clicking either staff plays what it shows, as a block
// chord, an arpeggio or an arpeggio then a block chord.
// The numbers are decimal record numbers separated by commas.
class TZChoInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString chordNumbers READ chordNumbers WRITE setChordNumbersText)
    Q_PROPERTY(bool showVoiced READ showVoiced WRITE setShowVoiced)
    Q_PROPERTY(bool showJazzSymbols READ showJazzSymbols WRITE setShowJazzSymbols)
    Q_PROPERTY(bool onlyJazzSymbols READ onlyJazzSymbols WRITE setOnlyJazzSymbols)
    Q_PROPERTY(bool onlyChoRec READ onlyChoRec WRITE setOnlyChoRec)

public:
    static constexpr int SymbolFrames = 12;

    explicit TZChoInfoWidget(QWidget *parent = nullptr);
    ~TZChoInfoWidget() override;

    QString chordNumbers() const;
    // Lists the numbered chords that exist, in the order given; the rest is skipped.
    void setChordNumbersText(const QString &numbers);
    bool showVoiced() const { return mShowVoiced; }
    void setShowVoiced(bool on);
    bool showJazzSymbols() const { return mShowJazzSymbols; }
    // Shows the symbol frames; the chords take their jazz names at the next fill.
    void setShowJazzSymbols(bool on);
    bool onlyJazzSymbols() const { return mOnlyJazzSymbols; }
    void setOnlyJazzSymbols(bool on);
    bool onlyChoRec() const { return mOnlyChoRec; }
    void setOnlyChoRec(bool on);

    // The notes each staff shows and plays; empty without a chord.
    const TMidiPlayList &stackedNotes() const { return mStacked; }
    const TMidiPlayList &voicedNotes() const { return mVoiced; }

    void fillChordList();

public Q_SLOTS:
    void on_notation_Clicked();
    void on_notationVoiced_Clicked();
    void on_chordList_currentItemChanged();

private:
    QSharedPointer<TChord> currentChord() const;
    void updateSymbolVisibility();
    void play(TNotation *view, const TMidiPlayList &notes);

    std::unique_ptr<Ui::TZChoInfoWidget> ui;
    QList<int> mChordNumbers;
    bool mShowVoiced = false;
    bool mShowJazzSymbols = false;
    bool mOnlyJazzSymbols = false;
    bool mOnlyChoRec = true;
    std::array<TChordFrame *, SymbolFrames> mFrames{};
    TMidiPlayList mStacked;
    TMidiPlayList mVoiced;
};
