#pragma once

#include "content/harmony/har_chord_table.h"
#include "content/music/key.h"
#include "sound/midi/midi_play_list.h"
#include "widget/controls/group_box.h"

#include <QtCore/QMap>

#include <memory>

class QListWidgetItem;
class THar_DBChord;

namespace Ui {
class TYChoProInfoWidget;
}

// The harmony chords panel of lesson pages: the chords of C major or C minor as the harmony
// data lists them, the notes of the chord chosen on a treble staff with its number, and a
// button that plays it, as a block chord or an arpeggio, after the tonic chord when asked.
class TYChoProInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    static constexpr int MajorChords = 1;
    static constexpr int MinorChords = 2;
    // The chord number that the panel never lists.
    static constexpr int UnlistedChord = 161;

    // The key whose chord tables are read (lesson pages give the major key without
    // accidentals).
    explicit TYChoProInfoWidget(const TKey &key, QWidget *parent = nullptr);
    ~TYChoProInfoWidget() override;

    const TKey &key() const { return mKey; }
    // C major or C minor, as the radio buttons choose.
    TKey shownKey() const;

    // Refills the list with the major (1) or minor (2) chords, keeping the chord chosen
    // when the table holds it, else choosing the first.
    void fillChordList(int tonality);
    // The chord's notes, ascending from middle C, in C major or C minor as shown; a chord
    // applied to a degree is spelled in the key on that degree.
    TMidiPlayList chordNotes(const THar_DBChord &chord) const;

public Q_SLOTS:
    void on_btnPlayChord_clicked();
    void on_showMajor_clicked();
    void on_showMinor_clicked();
    void on_chordList_currentItemChanged(QListWidgetItem *item);

private:
    // The chord's notes moved by its construction's octave shift.
    TMidiPlayList shiftedNotes(const THar_DBChord &chord) const;

    std::unique_ptr<Ui::TYChoProInfoWidget> ui;
    TKey mKey;
    QMap<TScaDeg, TKey> mMajorDegreeKeys;
    QMap<TScaDeg, TKey> mMinorDegreeKeys;
    THarChordTable mMajorChords;
    THarChordTable mMinorChords;
};
