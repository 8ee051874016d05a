#pragma once

#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace TPartWriting {

// The cells of an on/off table in row-major order: cell (r, c) is cells[r * columns + c].
struct CheckBoxGrid
{
    // Lines of comma-separated cells; empty lines are skipped and columns is the cell count
    // of the last line.
    static CheckBoxGrid fromLines(const QStringList &lines);

    // The cell text; empty outside the grid or past the cells of a ragged grid.
    QString cell(int row, int column) const;
    bool contains(int row, int column) const;
    // Every row has the same number of cells and there is at least one.
    bool isRegular() const;

    friend bool operator==(const CheckBoxGrid &, const CheckBoxGrid &) = default;

    QStringList cells;
    int rows = 0;
    int columns = 0;
};

// A table of on/off cells: rows are chords selected by the pattern in column 0, columns are
// situations. Row 0 is the header. The first line of the option text is "key: label", then
// the header and one line per row.
class CheckBoxTableOption : public OptionInterface
{
public:
    explicit CheckBoxTableOption(const QString &optionText);

    // One cell of the current grid as an on/off option; outside the grid the key ends in
    // "_bad_index" and the value is "off".
    CheckBoxOption cellOption(int row, int column) const;

    QString key() const override { return jsonKey; }
    void reset() override { grid = defaultGrid; }
    // A stored table replaces the current one when it has cells and every row the same
    // length (it may differ in size from the declared table); otherwise the declared table
    // comes back.
    void fromJson(const QJsonObject &object) override;
    // The rows of the current grid, cells joined with ", ", rows with line feeds.
    void toJson(QJsonObject &object) const override;

    QString jsonKey;
    QString label;
    CheckBoxGrid defaultGrid;
    CheckBoxGrid grid;
    // Entry r - 1 selects the chords of grid row r.
    QList<ChordPattern> selectors;
};

} // namespace TPartWriting
