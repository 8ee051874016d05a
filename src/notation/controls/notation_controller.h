#pragma once

#include "content/harmony/prepare_figured_params.h"
#include "notation/bar/widgets/figured_chord_key_details.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>

class TChoProPalettes;
class TComboBox;
class TNotation;
class TNotationBarChord;

// Couples a notation widget with its entry-mode combo and chord palettes: switches the
// score's mouse mode, keeps the chord symbols of the chord row in score order with a
// current position, applies a question's chord-entry options and carries choices from the
// palettes to the chord symbols (figured and Roman chords below the staff with their keys,
// modulations and pivot chords; jazz chords above it). It owns no chord data: every change
// is made on the score's chord symbols.
class TNotationController : public QObject
{
    Q_OBJECT

public:
    explicit TNotationController(TNotation *notation, QObject *parent = nullptr);
    ~TNotationController() override;

    void setModeCombo(TComboBox *combo);
    void setChoProPalettes(TChoProPalettes *palettes);
    // On: a chord box keeps the number clicked in the palette. Off (the default): a cadential
    // six-four or its resolution is stored as its base chord, the clicked number beside it.
    void setExactChords(bool exact) { exactChords = exact; }
    void setEditMode(int mode);
    void editModeApply();
    void editModeSet(int mode);
    void resetEditing(bool resetMode);

    void setOptions(const PrepareFiguredParams &params);
    void applyOptions(const PrepareFiguredParams &params);
    void setupJazz(bool firstChordGiven, bool clearAnswers);
    void jazzRowSelect();
    void jazzKeyUpdate();
    void figuredCombosUpdate();

    void clearChords();
    void chordsDeleteAll();
    void clearChordList();
    void refreshChordList(TNotationBarChord *keep);
    void selectNextChord();
    QList<int> chordNumbers() const;
    QSize chordPaletteSizeHint() const;
    void figuredSetCurrent(TNotationBarChord *chord, bool updatePalette);
    void figuredModChanged(QList<TNotationBarChord *> &list, int index, TFiguredChordKeyDetails newMod);

    // State for hosts and tests.
    const QList<TNotationBarChord *> &chordList() const { return chords; }
    int currentIndex() const { return listIndex; }
    TNotationBarChord *current() const { return currentChord; }
    int chordRowIndex() const { return chordRow; }
    int pivotRowIndex() const { return pivotRow; }
    int editorWidth() const { return chordWidth; }
    const PrepareFiguredParams &currentOptions() const { return options; }

Q_SIGNALS:
    void mouseModeChanged();

public Q_SLOTS:
    void editModeSelected(int index);
    void notation_FiguredEditClick();
    void notation_BarChordPreDelete(TNotationBarChord *barChord);
    void notation_BarChordPostDelete();
    void notation_BarChordSelected(int barIndex, TNotationBarChord *barChord);
    void figuredPalette_chordClicked(int chordNum, bool autoStep);
    void figuredPalette_modulationChanged(TFiguredChordKeyDetails newMod);
    void jazzPalette_detailsChanged();

private:
    void chordModeClicked(bool deleting);
    int mode() const;
    // Whether leaving a mode also drops the current chord and the list: not when only the
    // start key is entered.
    bool keysReset() const;
    // The below-staff chord row becomes current; chordRow and pivotRow follow it.
    void figuredRowSelect();
    void figuredPaletteSetup(bool assessInversions);
    void figuredChordsEnable();
    // Figured entry by the teacher: the chord row, the palette and the first chord current.
    void figuredEditingStart();
    void paletteShowModeGroup(bool show);
    void palettesEnable(bool on);
    int chordWidthUpdate(const QList<TNotationBarChord *> &list);
    bool validIndex() const { return listIndex >= 0 && listIndex < chords.size(); }
    // The number of the nearest chord before index in the same row; 0 when none.
    int previousChordNum(int index) const;
    void chordNumberWrite(TNotationBarChord *chord, int number);
    void jazzDetailsTake(TNotationBarChord *chord);
    void figuredPaletteClear();
    void belowStaffSelected(TNotationBarChord *chord);
    // A new chord at the place, editable when the options allow, with its editor.
    TNotationBarChord *chordCreate(int barIndex, int offset, int row);
    // The pivot region of the modulation at index folded into one row; the chord that
    // carries it afterwards, null when it is no longer listed.
    TNotationBarChord *pivotRegionFold(const QList<TNotationBarChord *> &list, int index);
    // A part for chord symbols only when the score has none.
    void partEnsure();
    TNotationBarChord *pivotPartnerInsert(QList<TNotationBarChord *> &list, int index,
                                          const TFiguredChordKeyDetails &newMod);

    bool jazz = false;
    int listIndex = 0;
    QList<TNotationBarChord *> chords;
    int chordWidth = 0;
    int barIndex = -1;
    int barOffset = 0;
    int chordRow = 0;
    int pivotRow = -1;
    QPointer<TComboBox> modeCombo;
    TNotationBarChord *currentChord = nullptr;
    int currentRow = 0;
    bool busy = true;
    TNotation *notation;
    QPointer<TChoProPalettes> palettes;
    bool exactChords = false;
    PrepareFiguredParams options;
    QList<QMetaObject::Connection> comboConnections;
    QList<QMetaObject::Connection> paletteConnections;
};
