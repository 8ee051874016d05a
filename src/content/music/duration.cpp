/*
 * Gives rhythmic values their lengths in ticks, their comparisons and their names. The lengths
 * start from noteValueTicks: ticks adds the dots, wholeNoteFraction turns the result into a float,
 * and the two tuplet methods scale it or measure the whole group. The texts start from name, which
 * picks a column of NameTable by terminology and by the language in the content settings; toString
 * and expandTag call it, and the two text expanders call expandTag for the tags they find. The
 * objects hold plain values and share no state beyond those settings.
 */
#include "content/music/duration.h"

#include "content/content_settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <array>

namespace {

// Has to equal the context written in the QT_TRANSLATE_NOOP entries below; with any other text the
// lookup would miss their catalogue entries.
constexpr char TrContext[] = "TDuration";

// The British names carry a column of their own for rests, so a translation can word the rest
// freely; the other two columns get " note" or " rest" appended in name.
struct NoteValueNames
{
    const char *british;
    const char *american;
    const char *numeric;
    const char *britishRest;
};

// One row per note value index, from the breve (-1) to the sixty-fourth (6).
constexpr std::array<NoteValueNames, 8> NameTable = { {
    { QT_TRANSLATE_NOOP("TDuration", "breve"), "double-whole", "double-whole", QT_TRANSLATE_NOOP("TDuration", "breve rest") },
    { QT_TRANSLATE_NOOP("TDuration", "semibreve"), "whole", "whole", QT_TRANSLATE_NOOP("TDuration", "semibreve rest") },
    { QT_TRANSLATE_NOOP("TDuration", "minim"), "half", "1/2", QT_TRANSLATE_NOOP("TDuration", "minim rest") },
    { QT_TRANSLATE_NOOP("TDuration", "crotchet"), "quarter", "1/4", QT_TRANSLATE_NOOP("TDuration", "crotchet rest") },
    { QT_TRANSLATE_NOOP("TDuration", "quaver"), "eighth", "1/8", QT_TRANSLATE_NOOP("TDuration", "quaver rest") },
    { QT_TRANSLATE_NOOP("TDuration", "semiquaver"), "sixteenth", "1/16", QT_TRANSLATE_NOOP("TDuration", "semiquaver rest") },
    { QT_TRANSLATE_NOOP("TDuration", "demi-semiquaver"), "thirty-second", "1/32",
      QT_TRANSLATE_NOOP("TDuration", "demi-semiquaver rest") },
    { QT_TRANSLATE_NOOP("TDuration", "hemi-demi-semiquaver"), "sixty-fourth", "1/64",
      QT_TRANSLATE_NOOP("TDuration", "hemi-demi-semiquaver rest") },
} };

QString translated(const char *text)
{
    return QCoreApplication::translate(TrContext, text);
}

// The American and numeric names are English words: other languages use the British
// column through their catalogues.
bool isEnglishLanguage()
{
    const QString &code = TContentSettings::instance().languageCode;
    return code.isEmpty() || code == QLatin1String("en_US");
}

// True when the tuplet fields scale the length: only -1 means no tuplet here, unlike in
// comparisons, where every base below 1 does.
bool scalesByTuplet(const TDuration &d)
{
    // tupletLeft is the divisor in effectiveTicks, so a zero there has to count as no tuplet.
    return d.tupletBase != -1 && d.tupletLeft != 0 && d.tupletRight != 0;
}

// Bases 0 and -1 compare as equal, since neither names a note value.
bool sameTupletBase(int a, int b)
{
    return a == b || (a < 1 && b < 1);
}

// Runs when the application object is created, so the type can be found by its name from then on.
void registerDurationType()
{
    qRegisterMetaType<TDuration>("TDuration");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDurationType)

int noteValueTicks(int noteValue, int dots)
{
    return noteValueTicks(noteValue, dots, TDuration::TicksPerWhole);
}

// Works in whole numbers: a quarter (code 4) with two dots at 1,024 gives 256 + 128 + 64 = 448.
// Divisions round down, so at 9,600 the second dot of a sixty-fourth adds 150 / 4 = 37.
int noteValueTicks(int noteValue, int dots, int wholeTicks)
{
    int base = 0;
    if (noteValue == 5)
        base = 2 * wholeTicks;
    else if (noteValue != 0)
        base = wholeTicks / noteValue;
    int ticks = base;
    // The limit of 31 keeps the shift inside the range of an int, whatever dot count comes in.
    for (int dot = 1; dot <= dots && dot < 31; ++dot)
        ticks += base / (1 << dot);
    return ticks;
}

TDuration::TDuration(int duration, int dotted, bool rest)
    : duration(duration)
    , dotted(dotted)
    , rest(rest)
{
}

// The rest flag counts here: a quarter note and a quarter rest differ. tupletPosition and
// partnerIndex are not compared.
bool operator==(const TDuration &a, const TDuration &b)
{
    return a.equalsIgnoringRest(b) && a.rest == b.rest;
}

// Adds up the other length until this one is reached or passed. A half filled with eighths gives
// 4; a dotted quarter (0.375) filled with quarters goes from 0.25 to 0.5 and gives -1. Tuplet
// ratios are ignored on both sides.
int TDuration::countToFill(const TDuration &other) const
{
    const float length = wholeNoteFraction();
    if (length == 0.0f)
        return 0;
    const float step = other.wholeNoteFraction();
    if (step <= 0.0f)
        return -1;
    // The lengths are multiples of 1/1,024, which a float holds exactly, so the sum can be
    // compared with == afterwards.
    float sum = 0.0f;
    int count = 0;
    while (sum < length) {
        sum += step;
        ++count;
    }
    return sum == length ? count : -1;
}

// Multiplies before dividing to lose less: 128 * 2 / 3 is 85, while 128 / 3 * 2 would be 84. Three
// such notes still add up to 255; tupletGroupTicks gives the full 256.
int TDuration::effectiveTicks() const
{
    const int plain = ticks();
    return scalesByTuplet(*this) ? plain * tupletRight / tupletLeft : plain;
}

bool TDuration::equalsIgnoringRest(const TDuration &other) const
{
    return duration == other.duration && dotted == other.dotted && tupletLeft == other.tupletLeft
        && tupletRight == other.tupletRight && sameTupletBase(tupletBase, other.tupletBase);
}

// Reads the words of a tag in any order and any letter case, skipping unknown ones; of several
// case words the last wins. The article, the plural and the capitals are then applied in that
// order. In American English "duration=4 plural heading" becomes "Quarter Notes".
QString TDuration::expandTag(const QString &tag, int terminology)
{
    enum class CaseStyle { None, Upper, Sentence, Heading };

    int noteValue = 0;
    bool plural = false;
    bool restName = false;
    bool anPrefix = false;
    CaseStyle caseStyle = CaseStyle::None;
    const QStringList parts = tag.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &original : parts) {
        const QString part = original.toLower();
        if (part.startsWith(QLatin1String("duration="))) {
            noteValue = part.mid(9).toInt();
        } else if (part == QLatin1String("plural")) {
            plural = true;
        } else if (part == QLatin1String("rest")) {
            restName = true;
        } else if (part == QLatin1String("number")) {
            // Replaces American names alone, so a reader with British terminology keeps minim and
            // crotchet.
            if (terminology == American)
                terminology = Numeric;
        } else if (part == QLatin1String("upper")) {
            caseStyle = CaseStyle::Upper;
        } else if (part == QLatin1String("sentence")) {
            caseStyle = CaseStyle::Sentence;
        } else if (part == QLatin1String("heading")) {
            caseStyle = CaseStyle::Heading;
        } else if (part == QLatin1String("an_prefix")) {
            anPrefix = true;
        }
    }

    QString text = name(noteValue, restName, 0, terminology);
    // The article goes in before the capitals, so that "sentence" raises the article and not the
    // noun: "An eighth note".
    if (anPrefix) {
        const bool vowel = !text.isEmpty() && text.at(0) == QLatin1Char('e');
        text = QCoreApplication::translate(TrContext, vowel ? "an %1" : "a %1").arg(text);
    }
    if (plural)
        text = QCoreApplication::translate(TrContext, "%1s").arg(text);
    switch (caseStyle) {
    case CaseStyle::Upper:
        text = text.toUpper();
        break;
    case CaseStyle::Sentence:
    case CaseStyle::Heading:
        if (!text.isEmpty())
            text[0] = text.at(0).toUpper();
        if (caseStyle == CaseStyle::Heading && terminology > British)
            text.replace(QLatin1String(" n"), QLatin1String(" N"));
        break;
    case CaseStyle::None:
        break;
    }
    return text;
}

QString TDuration::expandTags(const QString &text, int terminology)
{
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = result.indexOf(QLatin1String("[["), from);
        if (open < 0)
            break;
        const qsizetype close = result.indexOf(QLatin1String("]]"), open + 2);
        if (close < 0)
            break;
        QString inner = result.mid(open + 2, close - open - 2).trimmed();
        if (inner.startsWith(QLatin1String("duration")))
            inner = expandTag(inner, terminology);
        result.replace(open, close + 2 - open, inner);
        // Continues behind the inserted text, so brackets inside it are not read as a new tag.
        from = open + inner.size();
    }
    return result;
}

// Searches the bytes directly, which works in UTF-8 because a bracket byte cannot occur inside a
// longer character. Text outside the tags is never converted.
QByteArray TDuration::expandTagsInHtml(const QByteArray &html, int terminology)
{
    QByteArray result = html;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = result.indexOf("[[", from);
        if (open < 0)
            break;
        const qsizetype close = result.indexOf("]]", open + 2);
        if (close < 0)
            break;
        QByteArray inner = result.mid(open + 2, close - open - 2).trimmed();
        if (inner.startsWith("duration"))
            inner = expandTag(QString::fromUtf8(inner), terminology).toUtf8();
        result.replace(open, close + 2 - open, inner);
        from = open + inner.size();
    }
    return result;
}

// An unknown code gives an empty text, and dot counts other than 1 and 2 give the undotted name.
// In English, code 8 with one dot and Numeric gives "dotted 1/8 note".
QString TDuration::name(int noteValue, bool rest, int dots, int terminology)
{
    const int index = noteValueIndex(noteValue);
    if (index == -2)
        return QString();
    const NoteValueNames &names = NameTable[index + 1];

    QString base;
    if ((terminology == American || terminology == Numeric) && isEnglishLanguage()) {
        base = QLatin1String(terminology == American ? names.american : names.numeric)
            + QLatin1String(rest ? " rest" : " note");
    } else {
        base = translated(rest ? names.britishRest : names.british);
    }
    if (dots == 1)
        return QCoreApplication::translate(TrContext, "dotted %1").arg(base);
    if (dots == 2)
        return QCoreApplication::translate(TrContext, "double dotted %1").arg(base);
    return base;
}

int TDuration::noteValueIndex() const
{
    return noteValueIndex(duration);
}

int TDuration::noteValueIndex(int noteValue)
{
    switch (noteValue) {
    case 5: return -1;
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    case 64: return 6;
    default: return -2;
    }
}

int TDuration::ticks() const
{
    return noteValueTicks(duration, dotted);
}

QString TDuration::toString(int terminology) const
{
    return name(duration, rest, dotted, terminology);
}

// Counts the units replaced, not the notes played: 3:2 over eighths gives 2 * 128 = 256. Without a
// tuplet it is the plain length, dots included.
int TDuration::tupletGroupTicks() const
{
    if (!scalesByTuplet(*this))
        return ticks();
    return tupletRight * noteValueTicks(tupletBase, 0);
}

float TDuration::wholeNoteFraction() const
{
    return float(ticks()) / float(TicksPerWhole);
}
