/*
 * Turns the text of an on/off table into a flat list of cells, hands out single cells as on/off
 * options and saves the grid as one JSON text. Declared and stored tables go through the same line
 * parser, and a stored one replaces the current grid only if it passes isRegular. Cell access is
 * bounds-checked, so a position outside the grid yields an empty text or an "off" option.
 */
#include "content/part_writing/rules/options/check_box_table_option.h"

#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/options/option_line.h"
#include "core/text/option_line_constants.h"

#include <QtCore/QJsonValue>

namespace TPartWriting {

CheckBoxGrid CheckBoxGrid::fromLines(const QStringList &lines)
{
    CheckBoxGrid grid;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList rowCells = splitCommaList(line);
        grid.cells.append(rowCells);
        ++grid.rows;
        grid.columns = int(rowCells.size());
    }
    return grid;
}

QString CheckBoxGrid::cell(int row, int column) const
{
    return contains(row, column) ? cells.at(qsizetype(row) * columns + column) : QString();
}

bool CheckBoxGrid::contains(int row, int column) const
{
    // The last row of a ragged grid can end early: lines of 2 and 3 cells give 3 columns but 5
    // cells, so (1, 2) maps to index 5 and is outside.
    return row >= 0 && column >= 0 && row < rows && column < columns
           && qsizetype(row) * columns + column < cells.size();
}

bool CheckBoxGrid::isRegular() const
{
    return rows > 0 && columns > 0 && cells.size() == qsizetype(rows) * columns;
}

CheckBoxTableOption::CheckBoxTableOption(const QString &optionText)
{
    const QStringList lines = splitLines(optionText);
    const KeyLabel head = parseKeyLabel(lines.value(0));
    jsonKey = head.key;
    label = head.label;
    defaultGrid = CheckBoxGrid::fromLines(lines.mid(1));
    grid = defaultGrid;
    // Row 0 is the header, so selectors start at row 1. They come from the declared table, and
    // loading another grid leaves them as they are.
    for (int row = 1; row < defaultGrid.rows; ++row)
        selectors.append(ChordPattern(defaultGrid.cell(row, 0)));
}

CheckBoxOption CheckBoxTableOption::cellOption(int row, int column) const
{
    CheckBoxOption option;
    option.jsonKey = jsonKey + CELL_INDEX_FORMAT.arg(row).arg(column);
    option.label = label;
    if (grid.contains(row, column)) {
        option.value = grid.cell(row, column);
    } else {
        option.jsonKey += QStringLiteral("_bad_index");
        option.value = CheckBoxOption::offText();
    }
    // The option is a detached copy: resetting it gives the current cell, not the declared one,
    // and changing it leaves the grid alone.
    option.defaultValue = option.value;
    return option;
}

void CheckBoxTableOption::fromJson(const QJsonObject &object)
{
    const QJsonValue entry = object.value(jsonKey);
    // A missing or non-text entry is read as an empty text, which gives no rows and so brings back
    // the declared table.
    const CheckBoxGrid stored = CheckBoxGrid::fromLines(splitLines(entry.isString() ? entry.toString() : QString()));
    grid = stored.isRegular() ? stored : defaultGrid;
}

void CheckBoxTableOption::toJson(QJsonObject &object) const
{
    QStringList rowTexts;
    for (int row = 0; row < grid.rows; ++row) {
        QStringList rowCells;
        for (int column = 0; column < grid.columns && grid.contains(row, column); ++column)
            rowCells.append(grid.cell(row, column));
        rowTexts.append(rowCells.join(COMMA_SPACE));
    }
    object.insert(jsonKey, rowTexts.join(NEWLINE));
}

} // namespace TPartWriting
