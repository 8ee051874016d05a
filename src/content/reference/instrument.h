#pragma once

#include "content/music/direction.h"
#include "content/music/key.h"
#include "content/music/pitch.h"
#include "content/music/pitch_range.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QUuid>
#include <QtCore/QWeakPointer>

#include <array>

class TInstrument;

// One instrument in one key (a clarinet in B flat): its clefs, its written ranges and how
// far its written part lies above the sound.
class TInstrumentKeyRange
{
public:
    // The clefs as the notation numbers them.
    enum Clef { ClefTreble = 0, ClefBass = 1, ClefAlto = 2, ClefTenor = 3, ClefNone = 4 };

    // Treble, else bass, else alto, else tenor; treble when the range allows none.
    int defaultClef() const;
    // A random one of the allowed clefs; ClefNone when none is allowed.
    int randomClef() const;
    TPitchRange pitchRange(bool professional) const;
    TPitch rangePitch(bool professional, bool start) const;
    // 0 when the range text names no note.
    int rangeMidiNote(bool professional, bool start) const;
    bool rangesEqual() const;
    bool hasAllRanges() const;
    // The key a concert key is written in for this instrument.
    TKey transposeKey(const TKey &key) const;

    // A range text such as "Bb3" (middle C is C4): the note with the octave digit plus 1;
    // no note when the name is not one, octave 1 without a digit.
    static TPitch parseRangeText(const QString &text);

    TKey key;
    int number = 0;
    int instrumentNum = 0;
    bool clefTreble = false;
    bool clefAlto = false;
    bool clefTenor = false;
    bool clefBass = false;
    bool common = false;
    QString rangeProStart;
    QString rangeProFinish;
    QString rangeRegStart;
    QString rangeRegFinish;
    int octave = 0;
    QString lessonSoundsNote;
    bool addKeyToName = false;
    int transposeInterval = -1;
    QWeakPointer<TInstrument> instrument;
};

// An instrument with its key ranges, its General MIDI sound, its recorded sounds and its
// answers to the knowledge questions.
class TInstrument
{
    Q_DECLARE_TR_FUNCTIONS(TInstrument)

public:
    static constexpr int KnowledgeQuestionCount = 9;

    int recordNum() const { return number; }

    // The name, with "in <key>" when the range carries its key in the name.
    QString keyRangeName(const QSharedPointer<TInstrumentKeyRange> &range) const;
    // The name, after "<key> " when the range carries its key in the name.
    QString keyRangeNameKeyFirst(const QSharedPointer<TInstrumentKeyRange> &range) const;
    // The common key range, else the first one; 0 without key ranges.
    int defaultKeyRangeNum() const;
    QSharedPointer<TInstrumentKeyRange> commonKeyRange() const;
    QSharedPointer<TInstrumentKeyRange> findKeyRange(int rangeNum) const;
    // The range the range questions ask about: the common one when it has all four range
    // texts, else a random one of those that have them; null when none has.
    QSharedPointer<TInstrumentKeyRange> rangeKeyRange() const;
    bool hasKnowledge() const;
    // 0 without recorded sounds, else a random sound number 1..numberWaveFiles.
    int randomSoundNumber() const;
    // The bytes of recorded sound n from the instruments resource file; false (with a
    // warning when the file or the sound is missing) otherwise.
    bool soundData(int soundNumber, QByteArray &data) const;

    int number = 0;
    TTranslatedField<23> name;
    int midiNumber = 0;
    QString waveFilePrefix;
    int numberWaveFiles = 0;
    QString imageName;
    QUuid imageUuid;
    bool unpitched = false;
    int midiDrumNumber = 0;
    bool isMidiDefault = false;
    bool usesGrandStaff = false;
    QList<QSharedPointer<TInstrumentKeyRange>> keyRanges;
    std::array<int, KnowledgeQuestionCount> knowledgeAnswers{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    QList<int> groups;
    // The content files of the recorded sounds, recording n at n - 1 (C_INSTRUMENT_RECORDING);
    // a null UUID, or none, where no file is named.
    QList<QUuid> soundItems;
};

// The instruments in reading order, with the selections the instrument topics draw from.
// Each selection empties its result first and keeps the list order.
class TInstrumentList : public QList<QSharedPointer<TInstrument>>
{
public:
    using QList::QList;

    QSharedPointer<TInstrument> findByNum(int number) const;
    int indexOfNum(int number) const;
    QList<int> numbers() const;
    // By current name, case-insensitive, in the collation of the current language.
    TInstrumentList sorted() const;

    void inGroup(int groupNum, TInstrumentList &result) const;
    void withCommonKeyRange(TInstrumentList &result) const;
    void transposing(TInstrumentList &result) const;
    void withKeyRanges(TInstrumentList &result) const;
    void withKnowledge(TInstrumentList &result) const;
    void withSeveralKeyRanges(TInstrumentList &result) const;
    void withRanges(TInstrumentList &result) const;
    void withSounds(TInstrumentList &result) const;

    QSharedPointer<TInstrument> randomInstrument() const;
    // A random instrument that answers question index (from 0); null when none does.
    QSharedPointer<TInstrument> randomInstrumentWithAnswer(int questionIndex) const;
};

// A group of instruments; reading leaves its instruments empty (the level editor fills
// copies of the groups).
class TInstrumentGroup
{
public:
    int recordNum() const { return number; }

    int number = 0;
    TTranslatedField<25> name;
    QList<QSharedPointer<TInstrument>> instruments;
};

// A knowledge question with its answers, named by position from 0.
class TInstrumentQuestion
{
public:
    TTranslatedField<26> text;
    QList<TTranslatedField<24>> answers;
};

// The position of the first group with that number in the list; -1 when none.
int indexOfGroupNum(const QList<QSharedPointer<TInstrumentGroup>> &groups, int number);
