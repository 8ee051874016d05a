#pragma once

#include "content/music/note_name.h"
#include "content/solfege/solfege_enums.h"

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
    // The syllable of the first slot (degree by degree, then natural, sharp, flat) whose
    // degree-table note is noteName, from the fixed-do or the movable block; empty when
    // no slot holds it.
    QString syllableFor(TNoteName noteName) const;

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
