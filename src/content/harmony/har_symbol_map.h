#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_data.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <tuple>

// The three parts a chord symbol is picked by: the numeral (with its quality marks), the
// figures, and the numeral an applied chord is applied to.
struct THar_ChordSymbol
{
    QString base;
    QString figure;
    QString applied;
    int chordNum = 0;
    bool cadentialSpecial = false;
    int figureKey = 0;
    int sortOrder = 0;
    bool subV = false;
    bool diatonic = true;

    friend bool operator<(const THar_ChordSymbol &a, const THar_ChordSymbol &b)
    {
        return std::tie(a.base, a.figure, a.applied) < std::tie(b.base, b.figure, b.applied);
    }
};

// A palette button's place: ordered by kind, position, seventh, inversion and chord; the
// text is carried along.
struct THar_ButtonSequence
{
    enum Kind { bkDiatonicTriad = 0, bkDiatonicSeventh = 1, bkCadentialV64 = 2, bkChromatic = 3, bkApplied = 4 };

    int kind = bkDiatonicTriad;
    int position = 0;
    bool seventh = false;
    int inversion = 0;
    int chordNum = 0;
    QString text;

    friend bool operator<(const THar_ButtonSequence &a, const THar_ButtonSequence &b)
    {
        return std::tie(a.kind, a.position, a.seventh, a.inversion, a.chordNum)
            < std::tie(b.kind, b.position, b.seventh, b.inversion, b.chordNum);
    }
};

// The chords of one tonality split into base numerals, figures and applied targets, with
// the tables the chord choosers read: bases by palette position, the figures and applied
// targets of each base, the way back to the chord number and the palette buttons.
class THar_SymbolMap
{
public:
    using SymbolKey = std::tuple<QString, QString, QString>;

    void addChord(int chordNum, int position, bool diatonic, bool seventh, int inversion, int rootChordNum,
                  const QString &symbolText);
    // Fills the tables anew from the chords of the list (their root chords unless the list
    // is used as it is; an empty list takes every chord).
    void build(const QList<int> &chordNums, const TChordLabelOptions &options, bool minor, bool useListAsIs,
               const THarData &data = THarData::instance());
    // The applied-chord numerals, in key order.
    static const QStringList &appliedNumerals();

    QHash<int, THar_ChordSymbol> chordToSymbol;
    QMap<SymbolKey, int> symbolToChord;
    QHash<int, QSet<int>> figuresAt;
    QHash<std::pair<int, int>, QSet<int>> appliedsAt;
    QMap<int, QString> diatonicBases;
    QMap<int, QString> chromaticBases;
    QMap<int, QString> figureTexts;
    QMap<int, QString> appliedTexts;
    bool minorKey = false;
    int cadentialPosition = 6;
    int pendingCadentialCode = 0;
    QMap<THar_ButtonSequence, int> buttonSequences;

private:
    void clear();
    void numberChords();
};

// The harmony chord a special cadential code stands on; any other value unchanged.
int cadentialBaseChord(int code);
