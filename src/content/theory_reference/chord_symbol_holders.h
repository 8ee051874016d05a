#pragma once

#include <QtCore/QList>

#include <functional>

// What holds chord-symbol flags of its own (the syllabi's drill options): the chord
// library switches new symbols on in every holder when it stores them, and takes the
// change back when the transaction rolls back.
class TChordSymbolHolders
{
public:
    virtual ~TChordSymbolHolders() = default;

    // Switches the symbols on in every holder; returns what puts the flags back as they
    // were.
    virtual std::function<void()> enableSymbols(const QList<int> &symbolNums) = 0;
};
