#include "content/harmony/har_symbol_map.h"

#include "content/harmony/har_data.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHarmonySymbols, "kd.content.harmony.db")

bool isCadentialCode(int chordNum)
{
    return (chordNum & 2048) != 0 || (chordNum & 4096) != 0;
}

} // namespace

const QStringList &THar_SymbolMap::appliedNumerals()
{
    static const QStringList numerals{"I",  "i", "II", "ii", "bII", "III", "iii", "bIII", "IV", "iv",
                                      "V",  "v", "VI", "vi", "bVI", "VII", "vii", "bVII", "bvii"};
    return numerals;
}

void THar_SymbolMap::addChord(int chordNum, int position, bool diatonic, bool seventh, int inversion,
                              int rootChordNum, const QString &symbolText)
{
    QString text = symbolText;
    int place = position;
    THar_ChordSymbol symbol;
    symbol.chordNum = chordNum;
    symbol.cadentialSpecial = isCadentialCode(chordNum);
    symbol.diatonic = diatonic;
    if (symbol.cadentialSpecial && text.isEmpty()) {
        if (chordNum == 2048)
            text = QStringLiteral("V|6-|4-");
        else if (chordNum == 2049)
            text = QStringLiteral("V|8-|6-|4-");
        else
            text = cadentialFigureText(chordNum);
    }

    THar_ButtonSequence button;
    button.seventh = seventh;
    button.inversion = inversion;
    button.chordNum = chordNum;
    button.text = text;

    symbol.subV = text.startsWith(QLatin1String("SubV|7"));
    if (symbol.subV) {
        text.remove(QLatin1Char(' '));
        button.text = text;
    } else {
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        if (slash > 0) {
            symbol.applied = text.mid(slash + 1).trimmed();
            text = text.left(slash).trimmed();
            if (text == QLatin1String("V") || text.startsWith(QLatin1String("V|")))
                place = 20;
            else if (text.startsWith(QLatin1String("vii|o")))
                place = 21;
            else if (text.startsWith(QStringLiteral("vii|\u00f8")))
                place = 22;
            button.text = text + QLatin1Char('/') + symbol.applied;
        }
    }

    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0 || symbol.subV) {
        symbol.base = text.trimmed();
    } else {
        symbol.base = text.left(bar).trimmed();
        symbol.figure = text.mid(bar + 1).trimmed();
        if (!symbol.figure.isEmpty()) {
            const QChar first = symbol.figure.at(0);
            if (first == QLatin1Char('+')) {
                symbol.base += QLatin1Char('+');
                symbol.figure.remove(0, 1);
            } else if (first == QLatin1Char('o') || first == QChar(0x00F8)) {
                symbol.base += QLatin1Char('|') + first;
                symbol.figure.remove(0, 1);
            } else if (symbol.figure.contains(QLatin1Char('#'))) {
                symbol.base += QLatin1String("|#7");
            }
            if (!symbol.figure.isEmpty())
                symbol.figure.prepend(QLatin1Char('|'));
            if (chordNum >= 2048 && chordNum <= 2051)
                symbol.base = QStringLiteral("V|6-|4-");
            else if (chordNum == 4096)
                symbol.base = QStringLiteral("Cad|6|4");
        }
    }

    static const QList<int> seventhFamilies{34, 88, 96, 126, 153, 161};
    if (seventhFamilies.contains(rootChordNum) || place == 22 || (rootChordNum == 22 && minorKey))
        symbol.base += QLatin1Char('7');
    if (!symbol.applied.isEmpty())
        symbol.base += QLatin1String("/ ");

    if (symbol.cadentialSpecial)
        symbol.figureKey = chordNum;
    else if (symbol.subV)
        symbol.figureKey = 0;
    else
        symbol.figureKey = inversion + (seventh ? 10 : 0) + (symbol.figure.contains(QLatin1Char('#')) ? 20 : 0);

    const SymbolKey key{symbol.base, symbol.figure, symbol.applied};
    if (symbolToChord.contains(key))
        qCDebug(lcHarmonySymbols) << chordNum << "already in symbolToChord with" << symbolToChord.value(key);
    symbolToChord.insert(key, chordNum);
    chordToSymbol.insert(chordNum, symbol);

    const auto figure = figureTexts.constFind(symbol.figureKey);
    if (figure == figureTexts.cend())
        figureTexts.insert(symbol.figureKey, symbol.figure);
    else if (*figure != symbol.figure)
        qCDebug(lcHarmonySymbols) << chordNum << symbol.figure << "multiple figures with" << *figure;

    const int signedPlace = diatonic ? place : -place;
    figuresAt[signedPlace].insert(symbol.figureKey);

    if (!symbol.applied.isEmpty()) {
        const int appliedKey = int(appliedNumerals().indexOf(symbol.applied.section(QLatin1Char(' '), 0, 0)));
        const auto applied = appliedTexts.constFind(appliedKey);
        if (applied == appliedTexts.cend())
            appliedTexts.insert(appliedKey, symbol.applied);
        else if (*applied != symbol.applied)
            qCDebug(lcHarmonySymbols) << chordNum << symbol.applied << "multiple applieds with" << *applied;
        appliedsAt[{signedPlace, symbol.figureKey}].insert(appliedKey);
        button.kind = THar_ButtonSequence::bkApplied;
        button.position = place * 100 + appliedKey - 2000;
    } else {
        if (place == 31) {
            button.position = 30;
            button.inversion = 1;
        } else if (place == 32) {
            button.position = 30;
            button.inversion = 2;
        } else {
            button.position = place;
        }
        if (diatonic)
            button.kind = (chordNum >= 2048 && chordNum <= 2051) ? THar_ButtonSequence::bkCadentialV64
                          : seventh                             ? THar_ButtonSequence::bkDiatonicSeventh
                                                                : THar_ButtonSequence::bkDiatonicTriad;
        else
            button.kind = THar_ButtonSequence::bkChromatic;
    }

    QMap<int, QString> &bases = diatonic ? diatonicBases : chromaticBases;
    const auto base = bases.constFind(place);
    if (base == bases.cend())
        bases.insert(place, symbol.base);
    else if (*base != symbol.base)
        qCDebug(lcHarmonySymbols) << "base map is not unique: adding" << symbol.base << "found" << *base;

    const auto existing = buttonSequences.constFind(button);
    if (existing == buttonSequences.cend())
        buttonSequences.insert(button, chordNum);
    else
        qCDebug(lcHarmonySymbols) << "buttonSequence is not unique: adding" << chordNum << "found" << *existing;
}

void THar_SymbolMap::build(const QList<int> &chordNums, const TChordLabelOptions &options, bool minor,
                           bool useListAsIs, const THarData &data)
{
    clear();
    minorKey = minor;
    cadentialPosition = minor ? 10 : 6;
    pendingCadentialCode = 0;

    const QList<int> chordSet = useListAsIs ? chordNums : data.rootChordNums(chordNums);
    auto inSet = [&chordSet](int chordNum) { return chordSet.isEmpty() || chordSet.contains(chordNum); };
    const auto system = options.figuredSystem;
    const bool cadentialEntries = system != FiguredSystemNS::FiguredSystem::I64 && inSet(3);

    for (const THar_DBChord *chord : data.chords) {
        if (!inSet(chord->chordNum))
            continue;
        const bool active = minor ? chord->minor : chord->major;
        int position = minor ? chord->minPalSeq : chord->majPalSeq;
        bool diatonic = minor ? chord->minDiatonic : chord->majDiatonic;
        if (chord->chordNum >= 500) {
            if (!active)
                continue;
            diatonic = false;
        } else if (position <= 0) {
            continue;
        }
        if (cadentialEntries && diatonic && position >= cadentialPosition && position < 20)
            ++position;
        // The figure bars stay, so that a figure such as V6/5 is never taken for an applied chord.
        addChord(chord->chordNum, position, diatonic, chord->seventh, chord->inversion, chord->rootChordNum,
                 chord->symbolText(true, options, minor));
    }

    if (cadentialEntries) {
        if (system == FiguredSystemNS::FiguredSystem::V64) {
            if (inSet(13)) {
                addChord(2048, cadentialPosition, true, false, 0, 1, QString());
                addChord(2050, cadentialPosition, true, false, 1, 13, QString());
            }
            if (inSet(30)) {
                addChord(2049, cadentialPosition, true, true, 0, 1, QString());
                addChord(2051, cadentialPosition, true, true, 1, 13, QString());
            }
        } else if (system == FiguredSystemNS::FiguredSystem::Cad64) {
            addChord(4096, cadentialPosition, true, false, 2, 1, QString());
        }
    }
    numberChords();
}

void THar_SymbolMap::clear()
{
    chordToSymbol.clear();
    symbolToChord.clear();
    figuresAt.clear();
    appliedsAt.clear();
    diatonicBases.clear();
    chromaticBases.clear();
    figureTexts.clear();
    appliedTexts.clear();
    buttonSequences.clear();
}

void THar_SymbolMap::numberChords()
{
    int counter = minorKey ? 10000 : 0;
    for (const QMap<int, QString> *bases : {&diatonicBases, &chromaticBases}) {
        for (const QString &base : *bases) {
            const bool appliedBase = base.endsWith(QLatin1String("/ "));
            for (const QString &figure : std::as_const(figureTexts)) {
                const QStringList applieds = appliedBase ? appliedTexts.values() : QStringList{QString()};
                for (const QString &applied : applieds) {
                    const auto found = symbolToChord.constFind({base, figure, applied});
                    if (found == symbolToChord.cend())
                        continue;
                    auto symbol = chordToSymbol.find(*found);
                    if (symbol != chordToSymbol.end())
                        symbol->sortOrder = ++counter;
                }
            }
        }
    }
}

int cadentialBaseChord(int code)
{
    switch (code) {
    case 2048:
    case 2049:
    case 4096:
        return 3;
    case 2050:
        return 13;
    case 2051:
        return 30;
    default:
        return code;
    }
}
