/*
 * Holds the fixed table of rhythm elements and turns their codes into notes with exact integer
 * lengths. rhythmElementNotes reads a code sign by sign, and rhythmElementLength adds up what it
 * returns, which gives 420 parts for a crotchet beat and 630 for a dotted one.
 */
#include "content/rhythm_gen/rhythm_elements.h"

#include <numeric>

namespace {

// 105 is 3 * 5 * 7, so the tuplet divisions below leave no remainder.
constexpr int Parts = TRhythmElementNote::SemiquaverParts;

// Gives 420 parts for a crotchet, 210 for a quaver and 105 for any other type.
int plainLength(int noteType)
{
    return noteType == 4 ? 4 * Parts : noteType == 8 ? 2 * Parts : Parts;
}

} // namespace

const std::array<TRhythmElement, RhythmElementCount> &rhythmElements()
{
    // Each element stands at the position of its index, so a new one has to keep the two equal and
    // the count in step.
    static const std::array<TRhythmElement, RhythmElementCount> elements{{
        {0, false, "QQ"},      {1, false, "QSS"},     {2, false, "SSQ"},     {3, false, "SSSS"},
        {4, false, "Q.S"},     {5, false, "SQ."},     {6, false, "SQS"},     {7, false, "TTT"},
        {8, false, "T5"},      {9, false, "T7"},      {10, true, "QQQ"},     {11, true, "CQ"},
        {12, true, "Q.SQ"},    {13, true, "QSSQ"},    {14, true, "QQSS"},    {15, true, "SSQQ"},
        {16, true, "SSQSS"},   {17, true, "SSSSSS"},  {18, true, "QC"},      {19, true, "QQ.S"},
        {20, true, "SQSQ"},    {21, true, "QSQS"},    {22, true, "SSSSQ"},   {23, true, "QSSSS"},
        {24, true, "Q.SSS"},   {25, true, "SSSQ."},   {26, false, "qQ"},     {27, false, "qSS"},
        {28, false, "sQ."},    {29, false, "sSQ"},    {30, false, "sSSS"},   {31, false, "sQS"},
        {32, false, "q.S"},    {33, false, "tTT"},    {34, true, "cQ"},      {35, true, "cSS"},
        {36, true, "q.SQ"},    {37, true, "q.QS"},    {38, true, "q.SSS"},   {39, true, "qC"},
        {40, true, "qQQ"},     {41, true, "qSSSS"},   {42, true, "qQSS"},    {43, true, "qSSQ"},
        {44, true, "qSQS"},    {45, true, "sSC"},     {46, true, "sSQQ"},    {47, true, "sSSSSS"},
        {48, true, "sSQSS"},   {49, true, "sSSSQ"},   {50, true, "sSSQS"},
    }};
    return elements;
}

int rhythmElementLength(const QList<TRhythmElementNote> &notes)
{
    return std::accumulate(notes.cbegin(), notes.cend(), 0,
                           [](int sum, const TRhythmElementNote &note) { return sum + note.length; });
}

// Reads left to right; a dot changes the note already appended. On failure the notes read so far
// are dropped, and on success error is left untouched.
QList<TRhythmElementNote> rhythmElementNotes(const QString &code, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(code, why);
        return QList<TRhythmElementNote>();
    };
    QList<TRhythmElementNote> notes;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        TRhythmElementNote note;
        switch (c.toUpper().toLatin1()) {
        case 'C':
            note.noteType = 4;
            break;
        case 'Q':
            note.noteType = 8;
            break;
        case 'S':
            note.noteType = 16;
            break;
        case 'T': {
            // A T at the end of the code gets a null character here, which matches neither digit.
            const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
            if (next == QLatin1Char('5') || next == QLatin1Char('7')) {
                // The whole tuplet: its notes share the four semiquavers of the beat.
                const int count = next.digitValue();
                for (int k = 0; k < count; ++k) {
                    TRhythmElementNote member;
                    member.noteType = 16;
                    member.tupletActual = count;
                    member.tupletNormal = 4;
                    // For T5 each note is 420 / 5 = 84 parts, for T7 420 / 7 = 60, so both fill a
                    // crotchet.
                    member.length = 4 * Parts / count;
                    notes.append(member);
                }
                // Steps over the digit, which would otherwise be read as an unknown sign.
                ++i;
                continue;
            }
            note.noteType = 8;
            note.tupletActual = 3;
            note.tupletNormal = 2;
            note.rest = c.isLower();
            // Two quavers shared by three notes: 420 / 3 = 140 parts each, so TTT makes 420.
            note.length = 2 * 2 * Parts / 3;
            notes.append(note);
            continue;
        }
        case '.':
            if (notes.isEmpty() || notes.constLast().dotted || notes.constLast().tupletActual != 0)
                return fail(QStringLiteral("a dot without a plain value before it"));
            notes.last().dotted = true;
            // A quaver goes from 210 to 315 parts, so Q.S is 315 + 105 = 420. The check above
            // refuses a second dot and a dot on a tuplet note.
            notes.last().length = notes.last().length * 3 / 2;
            continue;
        default:
            return fail(QStringLiteral("unknown sign %1").arg(c));
        }
        // Reached only by C, Q and S; the other signs have continued or failed by now.
        note.rest = c.isLower();
        note.length = plainLength(note.noteType);
        notes.append(note);
    }
    if (notes.isEmpty())
        return fail(QStringLiteral("no notes"));
    return notes;
}
