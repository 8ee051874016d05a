/*
 * Lists the global guitar symbols once, at construction, and draws the tab of the current row.
 * Each row carries its symbol's number, by which the slot finds the symbol again.
 */
#include "topics/z_guisym/z_guisym_info_widget.h"

#include "content/reference/guitar_symbol.h"

#include "ui_z_guisym_info_widget.h"

TZGuiSymInfoWidget::TZGuiSymInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZGuiSymInfoWidget>())
{
    ui->setupUi(this);
    ui->symbolList->clear();
    for (const TGuitarSymbol *symbol : TGuitarSymbolData::instance())
        ui->symbolList->addValue(symbol->description, symbol->number);
    // Comes after the list is filled, so that the first symbol is current from the start.
    ui->symbolList->setCurrentRow(0);
}

TZGuiSymInfoWidget::~TZGuiSymInfoWidget() = default;

TListWidget *TZGuiSymInfoWidget::symbolList() const
{
    return ui->symbolList;
}

TGuitarTab *TZGuiSymInfoWidget::symbolTab() const
{
    return ui->symbol;
}

// Qt connects this slot by its name in setupUi, so the name must keep matching the list's object
// name and signal. The current item is null when the list becomes empty.
void TZGuiSymInfoWidget::on_symbolList_currentItemChanged(QListWidgetItem *current)
{
    if (!current)
        return;
    const TGuitarSymbol *found = TGuitarSymbolData::instance().findSymbol(ui->symbolList->itemValue(current));
    if (!found) {
        ui->symbol->clear();
        return;
    }
    const auto &s = found->strings;
    ui->symbol->setStrings(s[0], s[1], s[2], s[3], s[4], s[5]);
}
