/*
 * Keeps symbol flags in a list sorted by number and reaches them by binary search, which is why
 * setEnabled must insert in order. The checks use the same lookup to make sure that a chord with
 * symbols has one switched on.
 */
#include "content/theory_reference/chord_symbol_options.h"

#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"

#include <algorithm>

namespace {

bool bySymbolNum(const TChordSymbolOptions::Entry &entry, int symbolNum)
{
    return entry.first < symbolNum;
}

} // namespace

QList<TChordSymbolOptions::Entry>::iterator TChordSymbolOptions::lowerBound(int symbolNum)
{
    return std::lower_bound(mEntries.begin(), mEntries.end(), symbolNum, bySymbolNum);
}

QList<TChordSymbolOptions::Entry>::const_iterator TChordSymbolOptions::lowerBound(int symbolNum) const
{
    return std::lower_bound(mEntries.cbegin(), mEntries.cend(), symbolNum, bySymbolNum);
}

bool TChordSymbolOptions::isEnabled(int symbolNum, bool defaultValue) const
{
    const auto found = lowerBound(symbolNum);
    // The lower bound may be a larger number or the end, so the match is tested before its flag is
    // used.
    return found != mEntries.cend() && found->first == symbolNum ? found->second : defaultValue;
}

void TChordSymbolOptions::setEnabled(int symbolNum, bool enabled)
{
    // With entries 3 and 8, setting 5 finds the place of 8 and inserts before it; setting 8
    // overwrites its flag.
    const auto found = lowerBound(symbolNum);
    if (found != mEntries.end() && found->first == symbolNum)
        found->second = enabled;
    else
        mEntries.insert(found, Entry(symbolNum, enabled));
}

QString TChordSymbolOptions::check(const QSharedPointer<TChord> &chord) const
{
    if (!chord || !chord->hasSymbols())
        return QString();
    for (const auto &symbol : chord->symbols) {
        // A symbol with no entry counts as off here.
        if (isEnabled(symbol->symbolNum, false))
            return QString();
    }
    return tr("You must enable at least one symbol for the %1 chord!").arg(chord->name.text());
}

QString TChordSymbolOptions::checkAll() const
{
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        const QString message = check(chord);
        if (!message.isEmpty())
            return message;
    }
    return QString();
}
