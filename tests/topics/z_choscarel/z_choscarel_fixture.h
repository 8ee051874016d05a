#pragma once

#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "content/theory_reference/chord_symbol.h"
#include "content/theory_reference/scale.h"
#include "topics/z_choscarel/z_choscarel_level.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Small chord-scale relation data put in place of the program's: chords with their
// symbols and the numbers of their scales, drawn from a fixed scale table.

struct TFixtureChord
{
    int chordNum = 0;
    QString name;
    QStringList symbols;
    QList<int> scales;
};

// The scales of the fixture: number and name; the notes are written from C.
inline const QList<std::pair<int, QString>> &fixtureScaleNames()
{
    static const QList<std::pair<int, QString>> names{
        {1, QStringLiteral("Major")},        {2, QStringLiteral("Dorian")},
        {3, QStringLiteral("Mixolydian")},   {4, QStringLiteral("Lydian")},
        {5, QStringLiteral("Locrian")},      {6, QStringLiteral("Altered")},
        {7, QStringLiteral("Whole tone")},   {8, QStringLiteral("Phrygian")},
        {9, QStringLiteral("Lydian <dominant> & co")}, {10, QStringLiteral("Blues")},
        {11, QStringLiteral("Minor pentatonic")}, {12, QStringLiteral("Major pentatonic")},
    };
    return names;
}

inline void installFixtureRelations(const QList<TFixtureChord> &chords)
{
    const QSharedPointer<TScaleData> scales = TScaleData::instance();
    scales->clear();
    for (const auto &[number, name] : fixtureScaleNames()) {
        auto scale = QSharedPointer<TScale>::create();
        scale->scaleNum = number;
        scale->setNameText(0, name);
        scale->notes = QStringLiteral("CDEFGAB>C");
        scales->append(scale);
    }
    const QSharedPointer<TChordData> library = TChordData::instance();
    library->chords.clear();
    const QSharedPointer<TChordScaleRelationData> relations = TChordScaleRelationData::instance();
    relations->clear();
    for (const TFixtureChord &fixture : chords) {
        auto chord = QSharedPointer<TChord>::create();
        chord->chordNum = fixture.chordNum;
        chord->setName(0, fixture.name);
        chord->notes = QStringLiteral("CEGB-");
        for (const QString &text : fixture.symbols) {
            auto symbol = QSharedPointer<TChordSymbol>::create();
            symbol->chordNum = fixture.chordNum;
            symbol->symbol = text;
            chord->symbols.append(symbol);
        }
        library->chords.append(chord);
        auto relation = QSharedPointer<TChordScaleRelation>::create();
        relation->chord = chord;
        QList<int> sorted = fixture.scales;
        std::sort(sorted.begin(), sorted.end());
        for (const int number : sorted)
            relation->scales.append(scales->findScale(number));
        relations->append(relation);
    }
}

// Chord n of the fixtures has the symbol "C7" followed by n primes, so that its chord can
// be told from the text shown; its scales are given as digits and letters (a = 10).
inline TFixtureChord fixtureChord(int chordNum, const QString &scaleDigits, QStringList symbols = {})
{
    TFixtureChord chord;
    chord.chordNum = chordNum;
    chord.name = QStringLiteral("Chord %1").arg(chordNum);
    chord.symbols = symbols.isEmpty() ? QStringList{QStringLiteral("C7") + QString(chordNum, u'\'')} : symbols;
    for (const QChar digit : scaleDigits)
        chord.scales.append(digit.isDigit() ? digit.digitValue() : digit.toLatin1() - 'a' + 10);
    return chord;
}

// Installs the chords, one relation each, and a level of all of them in the given order.
inline void setUpLevel(TZChoScaRelLevel &level, const QList<TFixtureChord> &chords)
{
    installFixtureRelations(chords);
    QList<int> numbers;
    for (const TFixtureChord &chord : chords)
        numbers.append(chord.chordNum);
    level.setChordNumbers(numbers);
}
