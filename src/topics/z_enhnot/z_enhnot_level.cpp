/*
 * Holds the settings of an enharmonic-notes level, checks that a question can be drawn from them
 * and moves them to and from a database row. bindValues and readValues build their column names
 * from the same constants and helpers, so a change to one has to be made in the other.
 */
#include "topics/z_enhnot/z_enhnot_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString DoubleSharpColumn = QStringLiteral("DBL_SHARP");
const QString DoubleFlatColumn = QStringLiteral("DBL_FLAT");

} // namespace

TZEnhNotLevel::TZEnhNotLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZEnhNotLevel::~TZEnhNotLevel() = default;

QString TZEnhNotLevel::noteColumn(int letter, int accidental)
{
    return QStringLiteral("NOTE_%1_%2").arg(letter).arg(accidental);
}

TNoteName TZEnhNotLevel::noteOfColumn(int letter, int accidental)
{
    // Both column numbers start at 1 and the names at 0, with the accidentals of a letter next to
    // each other. Letter 1 with accidental 1 is name 0; letter 2 with accidental 3 is
    // AccidentalCount + 2.
    return TNoteName(AccidentalCount * (letter - 1) + (accidental - 1));
}

QString TZEnhNotLevel::check() const
{
    // The first unmet condition decides the message, and an empty text means the level can be
    // used.
    if (std::none_of(questionTypes.begin(), questionTypes.end(), [](bool on) { return on; }))
        return tr("You must select a question type!");
    if (notes.isEmpty())
        return tr("You must select at least one note!");
    // The voice clef is not offered here (its flag is not in use), so it does not count.
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    return {};
}

void TZEnhNotLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[std::size_t(i)]);
    query.bindBool(DoubleSharpColumn, allowDoubleSharp);
    query.bindBool(DoubleFlatColumn, allowDoubleFlat);
    clefs.bindValues(query);
    for (int accidental = 1; accidental <= AccidentalCount; ++accidental) {
        for (int letter = 1; letter <= LetterCount; ++letter) {
            const TNoteName note = noteOfColumn(letter, accidental);
            // Notes that are not selected are bound as false, so every note column gets a value.
            query.bindBool(noteColumn(letter, accidental), notes.contains(note));
        }
    }
}

void TZEnhNotLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[std::size_t(i)] = query.valueBool(QuestionColumn.arg(i + 1));
    allowDoubleSharp = query.valueBool(DoubleSharpColumn);
    allowDoubleFlat = query.valueBool(DoubleFlatColumn);
    clefs.readValues(query);
    // Without clearing, a second read would add to the notes of the first. The list comes back
    // ordered by accidental and then letter, whatever its order was when saved.
    notes.clear();
    for (int accidental = 1; accidental <= AccidentalCount; ++accidental) {
        for (int letter = 1; letter <= LetterCount; ++letter) {
            if (query.valueBool(noteColumn(letter, accidental)))
                notes.append(noteOfColumn(letter, accidental));
        }
    }
}
