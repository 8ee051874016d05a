#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TChord;

// Which chord symbols a syllabus's drills use: (symbol number, enabled) pairs kept sorted
// by symbol number.
class TChordSymbolOptions
{
    Q_DECLARE_TR_FUNCTIONS(TChordSymbolOptions)

public:
    using Entry = QPair<int, bool>;

    // Passes (empty) for a chord without symbols or with at least one enabled symbol.
    QString check(const QSharedPointer<TChord> &chord) const;
    // The first failing check over the chords of the library, in library order.
    QString checkAll() const;
    const QList<Entry> &entries() const { return mEntries; }
    bool isEnabled(int symbolNum, bool defaultValue) const;
    // Sets the flag of the number, adding the number at its sorted place when it is new.
    void setEnabled(int symbolNum, bool enabled);

    friend bool operator==(const TChordSymbolOptions &, const TChordSymbolOptions &) = default;

private:
    QList<Entry>::iterator lowerBound(int symbolNum);
    QList<Entry>::const_iterator lowerBound(int symbolNum) const;

    QList<Entry> mEntries;
};
