#pragma once

#include "content/music/note_name.h"
#include "content/solfege/solfege_enums.h"

class QSqlDatabase;
class TKey;
class TPitch;
class TScaDeg;

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <array>

// How notes are named and played in solfege: which note is do, fixed or movable do,
// the syllable texts and how the solfege ladder behaves.
//
// The syllables form two blocks of 21 slots, fixed do then movable do; within a block
// degree by degree (1 to 7), and within a degree natural, sharp, flat. The degree table
// (the note each slot of the current do stands for) is worked out from a key and is not
// part of the JSON form.
class TSolfegeOptions
{
    Q_GADGET
    Q_PROPERTY(int degreeBase MEMBER degreeBase)
    Q_PROPERTY(TNoteNameNS::TNoteName doNoteName MEMBER doNoteName)
    Q_PROPERTY(int octaveBase MEMBER octaveBase)
    Q_PROPERTY(int octaveCount MEMBER octaveCount)
    Q_PROPERTY(QStringList syllables READ syllables WRITE setSyllables)
    Q_PROPERTY(TSolfegeEnumNS::TSolfegeDoStyle doStyle MEMBER doStyle)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(bool chordLabelsHorizontal MEMBER chordLabelsHorizontal)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(bool sticky MEMBER sticky)
    Q_PROPERTY(bool ascending MEMBER ascending)

public:
    static constexpr int SyllableCount = 42;
    static constexpr int DegreeSlotCount = 21;

    TSolfegeOptions();

    friend bool operator==(const TSolfegeOptions &a, const TSolfegeOptions &b) = default;

    // Takes the texts by slot; slots the list does not reach become empty and texts
    // beyond the last slot are ignored.
    void setSyllables(const QStringList &texts);
    QStringList syllables() const;
    // The syllable of a degree (1 to 7) and accidental slot (TSolfegeSyllable) from the
    // block of the do style; the caller keeps both in range.
    QString syllable(int degree, int column) const;
    // The syllable of the first slot (degree by degree, then natural, sharp, flat) whose
    // degree-table note is noteName, from the fixed-do or the movable block; empty when
    // no slot holds it.
    QString syllableFor(TNoteName noteName) const;
    bool isMovable() const { return doStyle != TSolfegeEnumNS::fixedDo; }
    // Whether the 21 texts of the block (0 fixed do, 1 movable do) are the same, case
    // included, in both values.
    bool sameSyllables(const TSolfegeOptions &other, int block) const;
    // Overwrites the texts with the default syllables of both blocks, in slot order.
    static void syllableChoices(std::array<QString, SyllableCount> &texts);
    // Sets up the ladder for a question in the key (movable do from the degree, or for
    // movableDoLa from the key's tonality) or on the given do, starting at the first pitch;
    // then rebuilds the degree table.
    void prepareForKey(const TKey &key, const TPitch &firstPitch, bool ascendingQuestion, int octaveShift,
                       int octaveCountLess1, const TScaDeg &degree);
    void prepareForDo(TNoteName doNote, const TPitch &firstPitch, bool ascendingQuestion, int octaveShift,
                      int octaveCountLess1);
    // The degree table: the note of every slot counted from doNoteName, do at degreeBase.
    void updateNoteNames();
    // The length of a syllable text in G_DRILL_SOLFEGE, in characters; kept once known.
    static int syllableMaxLength(const QSqlDatabase &database);

    int degreeBase = 1;
    TNoteName doNoteName = TNoteNameNS::nnC;
    int octaveBase = 5;
    int octaveCount = 3;
    std::array<QString, SyllableCount> syllableTexts;
    std::array<TNoteName, DegreeSlotCount> degreeTable;
    TSolfegeDoStyle doStyle = TSolfegeEnumNS::movableDo;
    bool visible = false;
    bool chordLabelsHorizontal = false;
    bool enabled = true;
    bool sticky = false;
    bool ascending = false;
};

Q_DECLARE_METATYPE(TSolfegeOptions)
