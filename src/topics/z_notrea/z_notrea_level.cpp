/*
 * Holds the settings of a note-reading level, checks them and moves them to and from a database
 * row. Binding and reading share one table of flag columns, so both use the same column for the
 * same member. The ledger switches have no columns of their own: a stored count of zero means off,
 * and reading derives each switch from its count.
 */
#include "topics/z_notrea/z_notrea_level.h"

#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

// The placeholder counts from 1 while the array counts from 0, so questionTypes[0] is stored in
// QUESTION_1.
const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString IdentifyHideNotationColumn = QStringLiteral("IDENTIFY_HIDE_NOTATION");
const QString FirstKeySigColumn = QStringLiteral("KEY_SHARP_0");

constexpr int AdvancedTopicNum = 125;

// Flag columns in binding order, with the member each one holds.
using FlagMember = bool TZNotReaLevel::*;
const std::array<std::pair<const char *, FlagMember>, 6> FlagColumns = {{
    {"ACC_SHARP", &TZNotReaLevel::accSharp},
    {"ACC_2SHARP", &TZNotReaLevel::accDoubleSharp},
    {"ACC_FLAT", &TZNotReaLevel::accFlat},
    {"ACC_2FLAT", &TZNotReaLevel::accDoubleFlat},
    {"NOTE_LINE", &TZNotReaLevel::noteLine},
    {"NOTE_SPACE", &TZNotReaLevel::noteSpace},
}};

// Forces a stored count into the supported range: -2 becomes 0, and anything above MaxLedgerCount
// becomes MaxLedgerCount.
int ledgerCount(int stored)
{
    return std::clamp(stored, 0, TZNotReaLevel::MaxLedgerCount);
}

} // namespace

TZNotReaLevel::TZNotReaLevel(QObject *parent)
    : TTopicLevel(parent)
{
    clefs.bass = true;
}

TZNotReaLevel::~TZNotReaLevel() = default;

// Reports the first problem found, or an empty string if the level can be used.
QString TZNotReaLevel::check() const
{
    if (std::none_of(questionTypes.begin(), questionTypes.end(), [](bool on) { return on; }))
        return tr("You must select at least one question type!");
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    // Lines and spaces matter to the first two types; a level with just the third passes without
    // them.
    if ((questionTypes[0] || questionTypes[1]) && !noteLine && !noteSpace)
        return tr("You must choose note on lines or spaces (or both)!");
    return {};
}

void TZNotReaLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[i]);
    for (const auto &[column, member] : FlagColumns)
        query.bindBool(QLatin1String(column), this->*member);
    // A count left over from a ledger switch now off must not be stored: a 3 would turn the switch
    // on again at the next read. The member itself is changed, even though the method is const.
    if (!ledgerAbove)
        lineAbove = 0;
    if (!ledgerBelow)
        lineBelow = 0;
    query.bindInt(QStringLiteral(":LINE_ABOVE"), lineAbove);
    query.bindInt(QStringLiteral(":LINE_BELOW"), lineBelow);
    query.bindBool(IdentifyHideNotationColumn, identifyHideNotation);
    clefs.bindValues(query);
    keySigs.bindValues(query);
}

void TZNotReaLevel::initDefaults()
{
    // Adds to the clefs already chosen, so the bass clef set by the constructor stays on.
    if (topicNum == AdvancedTopicNum) {
        clefs.alto = true;
        clefs.tenor = true;
    }
}

void TZNotReaLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[i] = query.valueBool(QuestionColumn.arg(i + 1));
    for (const auto &[column, member] : FlagColumns)
        this->*member = query.valueBool(QLatin1String(column));
    lineAbove = ledgerCount(query.valueInt(QStringLiteral("LINE_ABOVE")));
    lineBelow = ledgerCount(query.valueInt(QStringLiteral("LINE_BELOW")));
    // Some columns may be absent from the row; the record is asked first, and a missing one leaves
    // the current setting untouched.
    const QSqlRecord record = query.record();
    if (record.indexOf(IdentifyHideNotationColumn) >= 0)
        identifyHideNotation = query.valueBool(IdentifyHideNotationColumn);
    // Derived after clamping, so a negative stored count also reads as off.
    ledgerAbove = lineAbove > 0;
    ledgerBelow = lineBelow > 0;
    clefs.readValues(query);
    // The first key signature column stands for the whole group: without it none of them is read.
    if (record.indexOf(FirstKeySigColumn) >= 0)
        keySigs.readValues(query);
}
