#pragma once

#include "content/progression/har_voice_note.h"

#include <QtCore/QList>

#include <algorithm>
#include <array>

// The degrees and pitches of the four voices of one way of voicing a construction.
using THar_Voicing = std::array<THar_VoiceNote, 4>;

// Voicings in their order, held compact: each spelling (the degrees of the four voices)
// once, and per voicing the spelling it voices and its four pitches. A construction offers
// up to a few hundred voicings of at most six spellings, and the search reads few of them.
class THar_VoicingList
{
public:
    // Plain data, so that the list moves its entries as bytes.
    struct Entry
    {
        quint16 spelling;
        std::array<qint16, 4> pitches;
    };

    bool isEmpty() const { return mEntries.isEmpty(); }
    qsizetype size() const { return mEntries.size(); }
    void clear()
    {
        mEntries.clear();
        mSpellings.clear();
    }
    THar_Voicing at(qsizetype index) const
    {
        THar_Voicing voicing;
        copyTo(index, voicing);
        return voicing;
    }
    // The voicing at the index into the voices, without building one apart.
    void copyTo(qsizetype index, THar_Voicing &voices) const
    {
        const Entry &entry = mEntries.at(index);
        const Spelling &spelling = mSpellings.at(entry.spelling);
        for (size_t v = 0; v < voices.size(); ++v) {
            THar_VoiceNote &note = voices[v];
            note.scaleDegree = spelling.degrees[v];
            note.accidental = spelling.accidentals[v];
            note.fixed = spelling.fixed[v];
            note.pitch = entry.pitches[v];
        }
    }
    const std::array<qint16, 4> &pitchesAt(qsizetype index) const { return mEntries.at(index).pitches; }
    void append(const THar_Voicing &voicing);
    // Keeps, in their order, the voicings whose index keep accepts.
    template<typename Keep>
    void keepIf(Keep &&keep)
    {
        qsizetype kept = 0;
        for (qsizetype i = 0; i < mEntries.size(); ++i) {
            if (keep(i)) {
                if (kept != i)
                    mEntries[kept] = mEntries.at(i);
                ++kept;
            }
        }
        mEntries.resize(kept);
    }

    // For building a list: the spelling's index (the pitches of the voices are not read),
    // then the voicings of the spellings.
    int addSpelling(const THar_Voicing &voices);
    void reserve(qsizetype count) { mEntries.reserve(count); }
    void appendEntries(const Entry *entries, qsizetype count)
    {
        const qsizetype at = mEntries.size();
        mEntries.resize(at + count);
        std::copy_n(entries, count, mEntries.begin() + at);
    }

private:
    struct Spelling
    {
        std::array<int, 4> degrees;
        std::array<int, 4> accidentals;
        std::array<bool, 4> fixed;

        static Spelling of(const THar_Voicing &voices);
        friend bool operator==(const Spelling &a, const Spelling &b) = default;
    };

    QList<Spelling> mSpellings;
    QList<Entry> mEntries;
};
