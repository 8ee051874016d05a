#pragma once

#include "forms/admin/rulesets/part_writing_option_guis.h"

class QStandardItemModel;
class QTableView;
class TCenteredCheckBox;

namespace TPartWriting {

class CheckBoxTableOption;

// An on/off table option on a table view: row 0 (the titles) and column 0 (the chord
// selector) are loaded as data and hidden, "on"/"off" cells become check items. It owns the
// view's model and delegate and rebuilds the model at every load.
class CheckBoxTableGui : public GuiInterface
{
public:
    CheckBoxTableGui() = default;
    CheckBoxTableGui(CheckBoxTableOption *boundOption, QTableView *boundView);
    CheckBoxTableGui(CheckBoxTableGui &&other) noexcept;
    CheckBoxTableGui &operator=(CheckBoxTableGui &&other) noexcept;
    ~CheckBoxTableGui() override;

    void load() override;
    void store() override;
    // Reaches the check items at the next load.
    void setEnabled(bool on) override;

    CheckBoxTableOption *option = nullptr;
    QTableView *tableView = nullptr;
    QStandardItemModel *model = nullptr;
    TCenteredCheckBox *delegate = nullptr;
    bool itemsEnabled = false;
};

} // namespace TPartWriting
