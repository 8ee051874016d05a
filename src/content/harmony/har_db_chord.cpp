/*
 * Builds the texts shown for a chord, tells which chords may follow or count as repeats, and
 * selects chords from lists. Label texts start from stored variants picked by key, terminology and
 * figured bass; symbolText adapts case and bars, and labelHtml wraps the result for display. The
 * list methods filter by number, by group or at random. They pass on pointers to the same chord
 * objects, so a change made through a result list shows in the source list too.
 */
#include "content/harmony/har_db_chord.h"

#include "content/music/tonality_data.h"
#include "core/random/random.h"
#include "core/text/chord_label_font_size.h"
#include "core/text/note_text_settings.h"

#include <QtCore/QHash>

namespace {

// Changes each i and v, including those inside words, and then restores the words: "ii min"
// becomes "II mIn" and ends as "II min".
void applyCase(QString &text, bool upper)
{
    if (upper) {
        text.replace(QLatin1Char('i'), QLatin1Char('I'));
        text.replace(QLatin1Char('v'), QLatin1Char('V'));
    } else {
        text.replace(QLatin1Char('I'), QLatin1Char('i'));
        text.replace(QLatin1Char('V'), QLatin1Char('v'));
    }
    // The quality words keep their own spelling.
    static const std::array<std::pair<const char *, const char *>, 6> repairs{{{"mIn", "min"},
                                                                               {"MIn", "Min"},
                                                                               {"mIx", "mix"},
                                                                               {"MIx", "Mix"},
                                                                               {"dIm", "dim"},
                                                                               {"DIm", "Dim"}}};
    for (const auto &[from, to] : repairs)
        text.replace(QLatin1String(from), QLatin1String(to));
}

} // namespace

THar_DBChord::THar_DBChord()
{
    chordNameBase.setSource(QString(), true);
}

THar_DBChord::~THar_DBChord()
{
    // The chord owns its groupPercs, so a pointer obtained from groupPerc() must not outlive it.
    qDeleteAll(groupPercs);
}

// No next chord means no restriction. Tonality 1 uses the major list, any other value the minor
// one.
bool THar_DBChord::allowsNext(const THar_DBChord *next, int tonality) const
{
    if (!next)
        return true;
    return !(tonality == 1 ? noPairMajor : noPairMinor).contains(next->chordNum);
}

THar_DBGroupPerc *THar_DBChord::groupPerc(int groupNum) const
{
    // Searching from the back makes the last entry win when a group number occurs twice.
    for (auto it = groupPercs.crbegin(); it != groupPercs.crend(); ++it) {
        if ((*it)->groupNum == groupNum)
            return *it;
    }
    return nullptr;
}

QString THar_DBChord::inversionName(const TChordLabelOptions &options) const
{
    const char *name = nullptr;
    // German names depend on the chord type: inversion 1 is "Sextakkord" for a triad but
    // "Quintsextakkord" for a seventh chord. A triad with inversion 3 matches nothing and gets an
    // empty name.
    if (options.germanInversionNames && TNoteTextSettings::current().germanLanguage) {
        if (inversion == 0)
            name = QT_TR_NOOP("Root Position");
        else if (!seventh && inversion == 1)
            name = QT_TR_NOOP("Sextakkord");
        else if (!seventh && inversion == 2)
            name = QT_TR_NOOP("Quartsextakkord");
        else if (seventh && inversion == 1)
            name = QT_TR_NOOP("Quintsextakkord");
        else if (seventh && inversion == 2)
            name = QT_TR_NOOP("Terzquartakkord");
        else if (seventh && inversion == 3)
            name = QT_TR_NOOP("Sekundakkord");
    } else {
        static const std::array<const char *, 4> names{QT_TR_NOOP("Root Position"), QT_TR_NOOP("1st Inversion"),
                                                       QT_TR_NOOP("2nd Inversion"), QT_TR_NOOP("3rd Inversion")};
        // Guards the array; an inversion outside 0 to 3 yields an empty text.
        if (inversion >= 0 && inversion < int(names.size()))
            name = names[inversion];
    }
    // QT_TR_NOOP only marks the texts for translation. Translating here, not in the static array,
    // follows the language in use at the time of the call.
    return name ? tr(name) : QString();
}

bool THar_DBChord::isRepeatOf(const THar_DBChord *other) const
{
    if (!other)
        return false;
    // Consults this chord's own noRepeat list only, so swapping the two chords can change the
    // answer.
    return other->chordNum == chordNum || noRepeat.contains(other->chordNum);
}

QString THar_DBChord::labelHtml(const TChordLabelOptions &options, int tonality, bool withFontSize,
                                bool withoutChordWord) const
{
    switch (options.labelKind) {
    case TChordLabelOptions::lkNameInversion:
        // Passing both texts in one arg call keeps a "%1" inside a chord name from being taken as
        // a place marker.
        return tr("%1, %2").arg(chordNameBase.text(), inversionName(options));
    case TChordLabelOptions::lkScaleDegree:
        return (seventh ? tr("Seventh chord based on scale degree %1, %2") : tr("Chord based on scale degree %1, %2"))
            .arg(root.scaleDegree)
            .arg(inversionName(options));
    case TChordLabelOptions::lkSymbol:
        break;
    default:
        return QString();
    }

    const bool minorKey = TTonalityData::instance().isMinor(tonality);
    QString label;
    if (options.terminology != TChordLabelOptions::tmSymbols) {
        label = symbolText(false, options, minorKey);
    } else {
        // The bars are kept here and removed below, because symbolText would otherwise turn some
        // of them into slashes.
        QString text = symbolText(true, options, minorKey);
        QString tail;
        // The inversion letter stands beside the numeral, in the text font.
        if (inversion > 0 && !options.figuredBass && !text.isEmpty()) {
            // Cut off before the replacements below, so they touch only the part in the symbol
            // font. For inversion 1, "V|b" splits into "V|" and "b", and the label shows "V" in
            // the symbol font followed by a plain "b".
            tail = text.right(1);
            text.chop(1);
        }
        text.remove(QLatin1Char('|'));
        text.replace(QChar(0x00F8), QLatin1String("o\\"));
        QString style;
        // One decimal is always written, so 12 becomes "font-size:12.0pt;". Without this the span
        // sets no size of its own.
        if (withFontSize)
            style = QStringLiteral("font-size:%1pt;").arg(chordLabelFontPointSize(), 0, 'f', 1);
        label = QStringLiteral("<span style=\"font-family:'ZenAnalysis';%2\">%1</span>%3").arg(text, style, tail);
    }
    if (!withoutChordWord)
        label += QLatin1Char(' ') + tr("chord");
    return label;
}

// Picks one of eight stored texts by key, terminology and figured bass. Case is changed only for
// the two text terminologies named below; symbols keep their stored spelling.
QString THar_DBChord::symbolText(bool keepFigureBars, const TChordLabelOptions &options, bool minorKey) const
{
    const bool symbols = options.terminology == TChordLabelOptions::tmSymbols;
    QString text;
    if (minorKey)
        text = symbols ? (options.figuredBass ? csSym1Min : csSym2Min) : (options.figuredBass ? csTxt1Min : csTxt2Min);
    else
        text = symbols ? (options.figuredBass ? csSym1Maj : csSym2Maj) : (options.figuredBass ? csTxt1Maj : csTxt2Maj);

    if (options.terminology == TChordLabelOptions::tmTextUpper)
        applyCase(text, true);
    else if (options.terminology == TChordLabelOptions::tmTextByTonality)
        applyCase(text, !minorKey);

    if (!keepFigureBars) {
        // The first bar separates numeral and figures and is dropped, later ones become slashes:
        // "V|6|4" turns into "V6|4" and then "V6/4". An inverted triad in letter style keeps the
        // first one, so "V|b" becomes "V/b".
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        // In the letter style the bar of an inverted triad's text form stays, as a slash.
        const bool keepFirst = inversion >= 1 && !options.figuredBass && !seventh && !symbols;
        if (bar >= 0 && !keepFirst)
            text.remove(bar, 1);
        text.replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    // A chord without a stored text stays recognisable by its number, for example "[17]".
    if (text.isEmpty())
        return QStringLiteral("[%1]").arg(chordNum);
    return text;
}

QString THar_DBChord::symbolTextFor(bool keepFigureBars, const TChordLabelOptions &options, int tonality) const
{
    return symbolText(keepFigureBars, options, TTonalityData::instance().isMinor(tonality));
}

// The bars are returned as they stand, since these texts do not pass through symbolText. Two of
// them start with a bar because they carry figures without a numeral. An unknown code gives an
// empty text.
QString cadentialFigureText(int code)
{
    switch (code) {
    case 2048:
        return QStringLiteral("V|6|4");
    case 2049:
        return QStringLiteral("V|8|6|4");
    case 2050:
        return QStringLiteral("|5|3");
    case 2051:
        return QStringLiteral("|7|5|3");
    case 4096:
        return QStringLiteral("Cad|6|4");
    default:
        return QString();
    }
}

// Orders by scale degree, then accidental, then inversion. A triad and a seventh chord that agree
// in all three count as equal, so only a stable sort keeps their order.
bool chordLessThan(const THar_DBChord *a, const THar_DBChord *b)
{
    if (a->root.scaleDegree != b->root.scaleDegree)
        return a->root.scaleDegree < b->root.scaleDegree;
    if (a->root.accidental != b->root.accidental)
        return a->root.accidental < b->root.accidental;
    return a->inversion < b->inversion;
}

// A group is active when at least one of its chords can begin a progression, being standalone or a
// sequence start. Index 0 stands for group 1.
std::array<bool, 5> THar_DBChordList::activeGroups() const
{
    std::array<bool, 5> groups{};
    for (const THar_DBChord *chord : *this) {
        if (!chord->standalone && !chord->sequenceStart)
            continue;
        for (int group : chord->groupNums) {
            // Numbers outside 1 to 5 are ignored; a 0 would otherwise address index -1.
            if (group >= 1 && group <= 5)
                groups[group - 1] = true;
        }
    }
    return groups;
}

void THar_DBChordList::checkChordGroups(const QString &prefix, QStringList &out) const
{
    std::array<bool, 5> marked{};
    for (const THar_DBChord *chord : *this) {
        for (int group : chord->groupNums) {
            if (group >= 1 && group <= 5)
                marked[group - 1] = true;
        }
    }
    const std::array<bool, 5> usable = activeGroups();
    for (int g = 1; g <= 5; ++g) {
        // A group without any chords is not reported, only one whose chords all fail the start
        // condition. Messages are added to what out already holds, and the prefix text ends up
        // behind the message.
        if (marked[g - 1] && !usable[g - 1])
            out.append(QStringLiteral("There are no chords in group %1 that are marked standalone or sequence_start.  "
                                      "This will almost certainly cause looping in chooseChord, as it won't be able "
                                      "to move on after the group has been chosen.")
                           .arg(g)
                       + prefix);
    }
}

QString THar_DBChordList::chordListText(const TChordLabelOptions &options, int tonality) const
{
    QString text;
    for (const THar_DBChord *chord : *this)
        text += chord->symbolTextFor(false, options, tonality) + QLatin1Char(' ');
    return text;
}

QList<int> THar_DBChordList::chordNumbers() const
{
    QList<int> numbers;
    numbers.reserve(size());
    for (const THar_DBChord *chord : *this)
        numbers.append(chord->chordNum);
    return numbers;
}

// The result follows the order of this list, not that of the numbers; unknown numbers are dropped.
// As out is cleared first, it must be a different list.
void THar_DBChordList::chordsByNumbers(const QList<int> &numbers, THar_DBChordList &out) const
{
    out.clear();
    for (THar_DBChord *chord : *this) {
        if (numbers.contains(chord->chordNum))
            out.append(chord);
    }
}

void THar_DBChordList::chordsOfGroup(int group, THar_DBChordList &out) const
{
    out.clear();
    for (THar_DBChord *chord : *this) {
        // Members that can only continue a sequence are left out, the same start condition as in
        // activeGroups.
        if ((chord->groupNums[0] == group || chord->groupNums[1] == group)
            && (chord->standalone || chord->sequenceStart))
            out.append(chord);
    }
}

bool THar_DBChordList::containsAllChords(const THar_DBChordList &chords) const
{
    // Compares by chord number, not by pointer, and an empty list counts as contained.
    return std::all_of(chords.cbegin(), chords.cend(),
                       [this](const THar_DBChord *chord) { return findChord(chord->chordNum) != nullptr; });
}

THar_DBChord *THar_DBChordList::findChord(int chordNum) const
{
    for (THar_DBChord *chord : *this) {
        if (chord->chordNum == chordNum)
            return chord;
    }
    return nullptr;
}

// Fills out with up to count different entries and returns a random position in it, or -1 when it
// is empty. Asking for 4 out of 3 chords gives all 3.
int THar_DBChordList::randomChords(int count, THar_DBChordList &out) const
{
    out.clear();
    // Drawing from a copy leaves this list intact, and taking each entry out prevents drawing it
    // twice.
    QList<THar_DBChord *> pool(cbegin(), cend());
    while (out.size() < count && !pool.isEmpty())
        out.append(pool.takeAt(TRandom::randomInt(int(pool.size()))));
    // Sorting must come before the position is drawn, as the returned index refers to the sorted
    // list.
    std::stable_sort(out.begin(), out.end(), chordLessThan);
    return out.isEmpty() ? -1 : TRandom::randomInt(int(out.size()));
}
