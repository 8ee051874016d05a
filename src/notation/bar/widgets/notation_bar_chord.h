#pragma once

#include "notation/bar/notation_bar_widget.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class TChordFrame;

// A chord symbol in a bar-widget row. Below the staves it is a Roman-numeral chord of the
// harmony data with its figures, optionally preceded by a key marking ("G:", "e:") for
// modulation exercises; above the staves (the side flag doubles as the jazz flag) it is a
// jazz chord symbol whose root and bass are scale degrees of the score's jazz key.
//
// A harmony chord number may stand for a cadential code (2048 "V|6|4", 2049 "V|8|6|4",
// 2050 "|5|3", 2051 "|7|5|3", 4096 "Cad|6|4"); the code then names the chord shown while
// the chord number keeps its base chord, unless the figure itself is the answer.
class TNotationBarChord : public TNotationBarWidget
{
    Q_GADGET

public:
    TNotationBarChord();
    ~TNotationBarChord() override;
    TNotationBarChord(const TNotationBarChord &) = default;
    TNotationBarChord &operator=(const TNotationBarChord &) = default;

    QString AttributeRead(const QString &name, const QString &value) override;
    void Assign(const TNotationBarWidget &other) override;
    void Clear() override;
    bool HasAnswer() const override;
    bool IsCurrent() const override;
    void CurrentSet(bool on) override;
    void TextSet(const QString &value) override;
    int BaselineOffset(double zoom) const override;
    void FrameShapeSet(int shape) override;
    void EditorDelete() override;
    void EditorCreate(QWidget *parent, TNotationScore *score) override;
    // Rebuilds the display text from the chord, the harmony data and the score's keys.
    void EditorUpdate(TNotationScore *score) override;
    QString Read(INotationReader &reader) override;
    bool FigureIsAnswer() const override;
    // Some figure-key field differs from its default (below the staves only).
    bool FigureEntryOpen() const override;
    bool FigureKeyHasSettings() const override;
    void AttributesWrite(INotationWriter &writer) const override;

    // The number shown: the cadential code when set, else the chord number.
    int ChordNum() const;
    // The base chord of the chord number.
    int BaseChordNum() const;
    // Stores the number as the cadential rules say and refreshes the editor.
    void ChordSet(int number, bool figureAnswer, TNotationScore *score = nullptr);
    // Replaces the shown chord by its root-position chord of the harmony data.
    void ChordToRoot(TNotationScore *score = nullptr);
    // Forgets the student's key answers; with key also the pivot state.
    void AnswerReset(bool withKey);
    bool IsCadentialSixFour() const;
    bool IsCadentialResolution() const;
    bool Selectable() const { return frameShape != 0; }
    void SelectableSet(bool on);
    bool IsJazz() const { return above; }

    // The editor's frame: 0 none, 1 a box that shows the selectable state; re-applied to
    // a new editor.
    quint8 frameShape = 0;
    QPointer<TChordFrame> chordFrame;
    qint32 chordNum = 0;
    // The number shown instead of the chord number when not 0 (the cadential code).
    qint32 shownChordNum = 0;
    bool figureIsAnswer = false;
    bool figureKeyMinor = false;
    // Signed accidental count, -7..7.
    qint32 figureKeySig = 0;
    // Run-time state of chord entry during a modulation; never stored.
    bool inPivot = false;
    bool figureKeyMinorAnswered = false;
    bool figureKeySigAnswered = false;
    bool figureKeySet = false;
    // Chords of the pivot span that starts here, 0..100.
    qint32 figureKeyPivot = 0;
    bool figureKeyEnabled = true;
    bool figureKeyEditable = false;
    bool figureKeyVisible = true;
    // The chord of the other chord row forming a pivot pair with this one (computed).
    TNotationBarChord *pivotPartner = nullptr;
    // Jazz root and bass as scale degrees 0..7 with accidentals -2..2.
    qint32 jazzRootDegree = 1;
    qint32 jazzRootAcc = 0;
    qint32 jazzSlashDegree = 0;
    qint32 jazzSlashAcc = 0;
};

Q_DECLARE_METATYPE(TNotationBarChord)

// The base chord a cadential code stands for: 3 for 2048, 2049 and 4096, 13 for 2050,
// 30 for 2051; any other number is its own base.
int chordBaseNum(int number);

// A new chord that has taken Assign from widget.
TNotationBarChord *barChordClone(const TNotationBarWidget &widget);

// Height of a chord frame in score units: 24 above the staves, 28 below.
int chordFrameHeight(bool above);
