#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_db_construction.h"
#include "content/harmony/har_db_group_perc.h"
#include "content/harmony/har_db_list.h"
#include "content/music/sca_deg.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

// One harmony chord in one inversion, as the chord-progression exercises use it: its degrees
// in the key, its voicings, its groups and the chords it may not be followed by, and the
// symbol texts it is shown with in major and in minor keys.
class THar_DBChord
{
    Q_DECLARE_TR_FUNCTIONS(THar_DBChord)

public:
    THar_DBChord();
    ~THar_DBChord();
    THar_DBChord(const THar_DBChord &) = delete;
    THar_DBChord &operator=(const THar_DBChord &) = delete;

    bool allowsNext(const THar_DBChord *next, int tonality) const;
    THar_DBGroupPerc *groupPerc(int groupNum) const;
    // The name of the chord's inversion; the German figure names when asked for and the
    // program speaks German.
    QString inversionName(const TChordLabelOptions &options) const;
    bool isRepeatOf(const THar_DBChord *other) const;
    bool isUsedInProgressions() const { return standalone || sequenceStart || sequenceInt; }
    QString labelHtml(const TChordLabelOptions &options, int tonality, bool withFontSize,
                      bool withoutChordWord) const;
    QString symbolText(bool keepFigureBars, const TChordLabelOptions &options, bool minorKey) const;
    QString symbolTextFor(bool keepFigureBars, const TChordLabelOptions &options, int tonality) const;

    QString csSym1Maj, csSym2Maj, csTxt1Maj, csTxt2Maj;
    QString csSym1Min, csSym2Min, csTxt1Min, csTxt2Min;
    QList<THar_DBGroupPerc *> groupPercs; // owned
    QList<int> noRepeatReversed;
    QList<int> noRepeat;
    QList<int> noPairMinor;
    QList<int> noPairMajor;
    int chordNum = 0;
    std::array<int, 2> groupNums{0, 0};
    TTranslatedField<0> chordNameBase;
    QString chordName1;
    QString chordName2;
    int rootChordNum = 0;
    TScaDeg bass;
    TScaDeg root;
    TScaDeg seventhNote;
    TScaDeg seventhResolution;
    TScaDeg seventhStepUp;
    TScaDeg seventhStepDown;
    int inversion = 0;
    bool seventh = false;
    bool sequenceStart = false;
    bool sequenceInt = false;
    bool standalone = false;
    bool advanced = false;
    bool major = false;
    bool minor = false;
    bool allowDim5Major = false;
    bool allowDim5Minor = false;
    int equivalentChordNum = 0;
    bool majDiatonic = false;
    bool minDiatonic = false;
    int majPalSeq = 0;
    int minPalSeq = 0;
    THar_DBConstruction pureConstruction;
    THar_DBConstructionList constructions{true};
    THar_DBConstructionList invalidConstructions{true};
    int chordNumBase = 0;
    int chordNumApplied = 0;
    THar_DBChord *baseChord = nullptr;
    THar_DBChord *appliedChord = nullptr;
};

// The texts of the special cadential codes (2048 to 2051, 4096) that a chord entry may hold
// instead of a chord number; empty for any other code.
QString cadentialFigureText(int code);

class THar_DBChordList : public THar_DBList<THar_DBChord>
{
public:
    using THar_DBList::THar_DBList;

    std::array<bool, 5> activeGroups() const;
    QString chordListText(const TChordLabelOptions &options, int tonality) const;
    QList<int> chordNumbers() const;
    void chordsByNumbers(const QList<int> &numbers, THar_DBChordList &out) const;
    void chordsOfGroup(int group, THar_DBChordList &out) const;
    // Texts for the groups used by the chords that no standalone or sequence-start chord
    // can open, each followed by the prefix.
    void checkChordGroups(const QString &prefix, QStringList &out) const;
    bool containsAllChords(const THar_DBChordList &chords) const;
    THar_DBChord *findChord(int chordNum) const;
    // Up to count chords drawn at random into out, in chord order; the index of one of them
    // drawn at random, -1 when none was taken.
    int randomChords(int count, THar_DBChordList &out) const;
};

// Chord order: by root degree, root accidental, then inversion.
bool chordLessThan(const THar_DBChord *a, const THar_DBChord *b);
