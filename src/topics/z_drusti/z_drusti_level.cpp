/*
 * Keeps the settings of a drum sticking level, with one block of patterns for each note value, and
 * stores them in the level's own row and a table of pattern numbers. readValues must run before
 * readChildren, because it empties the blocks that readChildren then fills. A noteValue of -1
 * marks a block as unused, and both check and writeChildren go by that mark.
 */
#include "topics/z_drusti/z_drusti_level.h"

#include "database/sql/sql_query.h"

namespace {

const QString RepetitionsColumn = QStringLiteral("REPETITIONS");
const QString SingleColumn = QStringLiteral("PATTERN_SINGLE");
const QString CombineColumn = QStringLiteral("PATTERN_COMBINE");
const QString CombineBarColumn = QStringLiteral("PATTERN_COMBINE_BAR");
const QString TempoColumn = QStringLiteral("TEMPO_NV_%1");
const QString AccuracyColumn = QStringLiteral("ACCURACY");
const QString PatternTable = QStringLiteral("L_DRUSTI_PATTERN");
const QString PatternColumn = QStringLiteral("PATTERN_NUM");

} // namespace

TZDruStiLevel::TZDruStiLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZDruStiLevel::~TZDruStiLevel() = default;

void TZDruStiLevel::copyBlock(const TDrumStickingData &from, TDrumStickingData &to)
{
    // Without this test, copying a block onto itself would clear the source before it is read.
    if (&from == &to)
        return;
    to.clear();
    to.append(from);
    to.noteValue = from.noteValue;
    to.tempo = from.tempo;
}

QString TZDruStiLevel::check() const
{
    if (!patternSingle && !patternCombine)
        return tr("You must choose to use Single Patterns or Combined Patterns.");
    bool used = false;
    for (int i = 0; i < BlockCount; ++i) {
        const TDrumStickingData &block = blocks[i];
        if (block.noteValue == -1)
            continue;
        used = true;
        // Block i stands for note value i + 1, so an empty blocks[0] is reported under the name of
        // note value 1.
        if (block.isEmpty())
            return tr("You haven't chosen any patterns for note value: %1.").arg(TDruStiPattern::noteValueName(i + 1));
        // Applies only to one-bar combinations; with two or more bars, or with single patterns
        // alone, such a pattern is accepted.
        if (patternCombine && patternCombineBars == 1 && block.hasOverlongEighthPattern())
            return tr("You cannot select Triple Paradiddle and combine patterns with only one bar.");
    }
    if (!used)
        return tr("You must choose at least one note value, and some patterns for it.");
    return {};
}

void TZDruStiLevel::bindValues(TSqlQuery &query) const
{
    query.bindInt(RepetitionsColumn, repetitions);
    query.bindBool(SingleColumn, patternSingle);
    query.bindBool(CombineColumn, patternCombine);
    query.bindInt(CombineBarColumn, patternCombineBars);
    // The tempo of every block is saved, used or not: blocks[0] goes to TEMPO_NV_1 even when none
    // of its patterns is chosen.
    for (int i = 0; i < BlockCount; ++i)
        query.bindInt(TempoColumn.arg(i + 1), blocks[i].tempo);
    query.bindInt(AccuracyColumn, accuracy);
}

void TZDruStiLevel::readValues(TSqlQuery &query)
{
    repetitions = query.valueInt(RepetitionsColumn);
    patternSingle = query.valueBool(SingleColumn);
    patternCombine = query.valueBool(CombineColumn);
    patternCombineBars = query.valueInt(CombineBarColumn);
    for (int i = 0; i < BlockCount; ++i) {
        blocks[i].clear();
        // The row does not say which blocks are used, so each starts as unused until readChildren
        // finds a pattern for it.
        blocks[i].noteValue = -1;
        blocks[i].tempo = query.valueInt(TempoColumn.arg(i + 1));
    }
    accuracy = query.valueInt(AccuracyColumn);
}

bool TZDruStiLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    QList<int> numbers;
    if (!subLevelRead(result, batch, levelNum, PatternTable, PatternColumn, numbers))
        return false;
    const TDrumStickingData &reference = TDrumStickingData::instance();
    for (const int number : std::as_const(numbers)) {
        TDruStiPattern *pattern = reference.findPattern(number);
        // Numbers without a reference pattern or with a note value outside 1 to BlockCount are
        // passed over without an error, and the next writeChildren no longer lists them.
        if (!pattern || pattern->noteValue < 1 || pattern->noteValue > BlockCount)
            continue;
        // A pattern of note value 2 goes to blocks[1]. Setting noteValue afterwards is what turns
        // the block from unused to used.
        TDrumStickingData &block = blocks[pattern->noteValue - 1];
        block.append(pattern);
        block.noteValue = pattern->noteValue;
    }
    return true;
}

bool TZDruStiLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    // Pattern numbers are enough, since readChildren finds the note value again from the reference
    // pattern. Patterns still held by a block marked -1 are not written.
    QList<int> numbers;
    for (const TDrumStickingData &block : blocks) {
        if (block.noteValue == -1)
            continue;
        for (const TDruStiPattern *pattern : block)
            numbers.append(pattern->number);
    }
    return subLevelWrite(result, database, levelNum, PatternTable, PatternColumn, numbers);
}
