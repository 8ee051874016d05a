#include "application/session/xml_import_dialog_group.h"

#include "application/xml_import_export/xml_import_export.h"
#include "widget/controls/button_group.h"

#include "ui_xml_import_dialog_group.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

namespace {

enum Column { TypeColumn = 0, KeyColumn, ActionColumn, NameColumn };

} // namespace

TXmlImportDialogGroup::TXmlImportDialogGroup(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::XmlImportDialogGroup>())
{
    ui->setupUi(this);
    mButtons = new TButtonGroup(this);
    mButtons->setExclusive(true);
    mButtons->addButton(ui->skip, 0);
    mButtons->addButton(ui->insert, 1);
    mButtons->addButton(ui->replace, 2);
    ui->recordTable->setColumnCount(4);
    retranslate();
    ui->recordTable->verticalHeader()->hide();
    // The type and action columns take their texts' widths, the name the rest; the table is
    // kept wide enough for every name, so that no cell's text is cut.
    QHeaderView *header = ui->recordTable->horizontalHeader();
    header->setSectionResizeMode(TypeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ActionColumn, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    ui->recordTable->setColumnHidden(KeyColumn, true);
}

TXmlImportDialogGroup::~TXmlImportDialogGroup() = default;

void TXmlImportDialogGroup::retranslate()
{
    const QString title = this->title();
    ui->retranslateUi(this);
    setTitle(title);
    ui->recordTable->setHorizontalHeaderLabels({tr("Type"), tr("Key"), tr("Action"), tr("Name")});
    if (ui->recordTable->rowCount() > 1)
        ui->recordTable->horizontalHeaderItem(NameColumn)->setText(tr("Name      (%1 items)").arg(ui->recordTable->rowCount()));
}

void TXmlImportDialogGroup::setRecordCount(int count)
{
    ui->nameCheck->setChecked(TXmlImportExport::appendTimestampDefaults().value(mKind, true));
    ui->nameCheck->setEnabled(mKind != TXmlImportExport::Syllabus);
    ui->recordTable->setColumnHidden(TypeColumn, mKind != TXmlImportExport::Other);
    ui->recordTable->setRowCount(count);
    if (count > 1)
        ui->recordTable->horizontalHeaderItem(NameColumn)->setText(tr("Name      (%1 items)").arg(count));
    if (count < 3)
        ui->recordTable->setMaximumHeight(int(ui->recordTable->fontMetrics().height() * (count + 1) * 1.2));
    const bool tags = mKind == TXmlImportExport::LibraryFile || mKind == TXmlImportExport::LibraryQuestion;
    ui->tagsGroup->setVisible(tags);
    ui->tagsLabel->hide();
    ui->tagsEdit->hide();
}

void TXmlImportDialogGroup::setRow(int row, int key, const QString &type, const QString &name, const QString &action)
{
    TTableWidget *table = ui->recordTable;
    table->setCellGrowing(row, TypeColumn, type, 0)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    table->setCellGrowing(row, KeyColumn, QString::number(key), key)->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    table->setCellGrowing(row, ActionColumn, action, 0)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    table->setCellGrowing(row, NameColumn, name, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TXmlImportDialogGroup::fitColumns()
{
    TTableWidget *table = ui->recordTable;
    table->ensurePolished();
    int width = 2 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column) {
        if (!table->isColumnHidden(column))
            width += qMax(table->sizeHintForColumn(column), table->horizontalHeader()->sectionSizeHint(column));
    }
    // Room for the vertical scroll bar, which a longer list shows.
    width += table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table->verticalScrollBar());
    table->setMinimumWidth(width);
}

void TXmlImportDialogGroup::setActions(bool anyFound, bool skip, bool addCopy, bool replace, bool useExisting)
{
    const bool skipFirst = skip && (useExisting || !addCopy);
    ui->actionGroup->setVisible(anyFound);
    ui->replace->setEnabled(replace);
    ui->replace->setChecked(replace && !addCopy && !skip);
    ui->insert->setEnabled(addCopy);
    ui->insert->setChecked(addCopy && !skipFirst);
    ui->skip->setEnabled(skip);
    ui->skip->setChecked(skipFirst);
}

int TXmlImportDialogGroup::action() const
{
    if (ui->skip->isChecked())
        return 0;
    if (ui->replace->isChecked())
        return 2;
    return 1;
}

bool TXmlImportDialogGroup::appendTimestamp() const
{
    return ui->nameCheck->isChecked();
}

QString TXmlImportDialogGroup::customTags() const
{
    return ui->customTagsEdit->text();
}
