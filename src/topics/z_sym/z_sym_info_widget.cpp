/*
 * Lists symbols by their meaning and shows the picture and meaning of the current one. Changes to
 * the numbers or the filter end in fillList, which rebuilds the list, restores the selection and
 * calls showSymbol. A non-empty mNumbers takes the place of the filter. The records come from the
 * shared TSymbolData, and the rows carry only their numbers.
 */
#include "topics/z_sym/z_sym_info_widget.h"

#include "content/music/duration.h"
#include "content/reference/symbol.h"
#include "core/text/text_helpers.h"
#include "topics/knowledge/record_numbers.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include "ui_z_sym_info_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <cmath>

Q_LOGGING_CATEGORY(lcZSymInfo, "kd.topic.z_sym_info")

namespace {

int scaled(int size, double scale)
{
    // Rounds to the nearest whole pixel: 150 at a scale of 1.25 is 187.5 and gives 188.
    return int(std::lround(size * scale));
}

} // namespace

TZSymInfoWidget::TZSymInfoWidget(int terminology, QWidget *parent)
    : TGroupBox(parent)
    , mTerminology(terminology)
    , ui(std::make_unique<Ui::TZSymInfoWidget>())
{
    // Filling the filter box changes its index, which can call the slot named after it; the flag
    // makes fillList return until the controls are set up.
    mLoading = true;
    ui->setupUi(this);
    const double scale = dpiScaleForDevice(this);
    ui->symbolList->setMinimumSize(scaled(240, scale), 0);
    ui->symbolImage->setMinimumSize(scaled(150, scale), scaled(150, scale));
    ui->meaningText->setMinimumSize(0, scaled(150, scale));
    ui->symbolFilter->clear();
    ui->symbolFilter->addItems(TSymbolData::categoryValues());
    ui->symbolFilter->setCurrentIndex(0);
    ui->showAll->setChecked(true);
    mLoading = false;
    // The first real fill, possible only now that mLoading is false.
    fillList(-1);
}

TZSymInfoWidget::~TZSymInfoWidget() = default;

QString TZSymInfoWidget::symbolNumbers() const
{
    return recordNumbersText(mNumbers);
}

void TZSymInfoWidget::setSymbolNumbers(const QString &numbers)
{
    mNumbers = parseIntList(numbers);
    // A fixed set of numbers leaves nothing to filter, so the controls are hidden; an empty set
    // brings them back.
    ui->filterOptions->setVisible(mNumbers.isEmpty());
    fillList(-1);
}

TListWidget *TZSymInfoWidget::symbolList() const
{
    return ui->symbolList;
}

QFrame *TZSymInfoWidget::filterOptions() const
{
    return ui->filterOptions;
}

QRadioButton *TZSymInfoWidget::showAllButton() const
{
    return ui->showAll;
}

QRadioButton *TZSymInfoWidget::showFilteredButton() const
{
    return ui->showFiltered;
}

QComboBox *TZSymInfoWidget::symbolFilter() const
{
    return ui->symbolFilter;
}

QLabel *TZSymInfoWidget::symbolImage() const
{
    return ui->symbolImage;
}

QLabel *TZSymInfoWidget::meaningText() const
{
    return ui->meaningText;
}

void TZSymInfoWidget::fillList(int filter)
{
    if (mLoading)
        return;
    // Read before the list is cleared, so the same symbol can be selected again afterwards.
    const int remembered = ui->symbolList->currentValue(-1);
    {
        TWidgetRefreshGuard guard(ui->symbolList);
        // Keeps clearing and sorting from calling showSymbol for passing current items. The
        // earlier state is put back below, so a block set by a caller stays in force.
        const bool blocked = ui->symbolList->blockSignals(true);
        ui->symbolList->clear();
        const TSymbolData &data = TSymbolData::instance();
        // The question texts ask "What does this symbol mean?"; the meaning names a symbol.
        const auto add = [this](const TSymbol &symbol) {
            // The number travels with the row as its value, so sorting by text does not lose the
            // link to the record.
            ui->symbolList->addValue(TDuration::expandTags(symbol.meaningText(), mTerminology), symbol.number);
        };
        if (!mNumbers.isEmpty()) {
            for (const auto &symbol : data.fromNums(mNumbers))
                add(*symbol);
        } else {
            for (const auto &symbol : data.symbols) {
                // The filter is the index in the category box and is compared directly with the
                // category: index 2 lists the symbols of category 2. -1 lists them all.
                if (filter == -1 || symbol->category == filter)
                    add(*symbol);
            }
        }
        ui->symbolList->sortItems(Qt::AscendingOrder);
        ui->meaningText->clear();
        ui->symbolList->blockSignals(blocked);
    }
    // Falls back to the first row when the remembered symbol is no longer listed.
    ui->symbolList->selectRow(ui->symbolList->rowOfValueOrFirst(remembered));
    // Called directly, so the details are filled even if selecting the row sends no signal.
    showSymbol(ui->symbolList->currentItem());
    if (QListWidgetItem *current = ui->symbolList->currentItem())
        ui->symbolList->scrollToItem(current);
}

void TZSymInfoWidget::showSymbol(QListWidgetItem *item)
{
    if (!item)
        return;
    const TSymbolList found = TSymbolData::instance().fromNums({ui->symbolList->itemValue(item, -1)});
    // A number without a record empties both the text and the picture.
    if (found.isEmpty()) {
        ui->meaningText->clear();
        ui->symbolImage->clear();
        return;
    }
    const TSymbol &symbol = *found.first();
    ui->meaningText->setText(TDuration::expandTags(symbol.meaningText(), mTerminology));
    QWidget *window = QApplication::activeWindow();
    const double ratio = window ? devicePixelRatioOf(window) : devicePixelRatioOf(this);
    const QPixmap picture = symbol.pixmap(ratio, ratio);
    qCDebug(lcZSymInfo) << "symbol picture" << picture.size() << "at ratio" << ratio;
    ui->symbolImage->setPixmap(picture);
    // The pixmap's size is in device pixels, so it is divided by the ratio: 300 pixels at a ratio
    // of 2 need a label 150 wide.
    ui->symbolImage->setMinimumSize(int(std::lround(picture.width() / ratio)), int(std::lround(picture.height() / ratio)));
}

void TZSymInfoWidget::on_showAll_clicked()
{
    ui->symbolFilter->setEnabled(false);
    fillList(-1);
}

void TZSymInfoWidget::on_showFiltered_clicked()
{
    ui->symbolFilter->setEnabled(true);
    // The box keeps its index while disabled, so the earlier category is listed again.
    fillList(ui->symbolFilter->currentIndex());
}

void TZSymInfoWidget::on_symbolFilter_currentIndexChanged(int index)
{
    // An index of -1, no category selected, lists all symbols.
    fillList(index);
}

void TZSymInfoWidget::on_symbolList_currentItemChanged(QListWidgetItem *current)
{
    // The item can be null when the list loses its current row; showSymbol then returns at once.
    showSymbol(current);
}
