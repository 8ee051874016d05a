#pragma once

// What the road tests of an import share: the user who clicks Import in the import dialog
// once its analysis has finished, then OK. Header-only.

#include "application/session/xml_import_dialog.h"
#include "application/session/xml_import_dialog_group.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QFontMetrics>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableWidget>

#include <functional>

namespace TImportRoad {

// Clicks Import in the import dialog once its analysis has finished, then OK; the texts of
// its error line as it was then, and whether the line was drawn in red.
class TImportClicker : public QObject
{
public:
    TImportClicker()
    {
        connect(&mPoll, &QTimer::timeout, this, &TImportClicker::poll);
        mPoll.start(20);
    }
    QString result;
    bool drawnRed = false;
    // What the dialog showed when Import was clicked: one line per record of a shown group,
    // "group title|choice|action|name", with the choice checked in the group's "Action if
    // found:" row ("-" while the row is hidden) and the record's Action and Name cells as
    // the table draws them.
    QStringList shownRows;
    // The Action and Name cells then too narrow for their texts in the table's font with the
    // cell's margins, one line each, "group title|text: needs N px, has M"; empty when every
    // text could be read whole.
    QStringList cutCells;
    // Called with the dialog just before Import is clicked, to change what the dialog chose.
    std::function<void(TXmlImportDialog &)> beforeImport;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<TXmlImportDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            auto *import = dialog->findChild<QPushButton *>(QStringLiteral("btnImport"));
            auto *close = dialog->findChild<QPushButton *>(QStringLiteral("btnClose"));
            auto *error = dialog->findChild<QLabel *>(QStringLiteral("labelError"));
            if (!close->isEnabled() || error->text().isEmpty())
                return;
            if (!import->isHidden() && import->isEnabled()) {
                shownRows = rowsOf(*dialog);
                cutCells = cutCellsOf(*dialog);
                if (beforeImport)
                    beforeImport(*dialog);
                import->click();
                return;
            }
            result = error->text();
            error->ensurePolished();
            drawnRed = error->palette().color(error->foregroundRole()) == QColor(Qt::red);
            close->click();
        }
    }
    static QStringList rowsOf(const TXmlImportDialog &dialog)
    {
        QStringList rows;
        for (const TXmlImportDialogGroup *group : dialog.groups()) {
            if (group->isHidden())
                continue;
            const QWidget *choices = group->findChild<QWidget *>(QStringLiteral("actionGroup"));
            QString choice = QStringLiteral("-");
            for (const char *name : {"skip", "insert", "replace"}) {
                const auto *button = group->findChild<QAbstractButton *>(QLatin1String(name));
                if (choices && !choices->isHidden() && button && button->isChecked())
                    choice = button->text().remove(QLatin1Char('&'));
            }
            const auto *table = group->findChild<QTableWidget *>(QStringLiteral("recordTable"));
            for (int row = 0; table && row < table->rowCount(); ++row) {
                // The text the view draws in the cells: the model's display data, of a shown column.
                const auto shown = [table, row](int column) {
                    return table->isColumnHidden(column)
                        ? QStringLiteral("<hidden>")
                        : table->model()->index(row, column).data(Qt::DisplayRole).toString();
                };
                rows << QStringList{group->title(), choice, shown(2), shown(3)}.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    static QStringList cutCellsOf(const TXmlImportDialog &dialog)
    {
        QStringList cut;
        for (const TXmlImportDialogGroup *group : dialog.groups()) {
            const auto *table = group->findChild<QTableWidget *>(QStringLiteral("recordTable"));
            if (group->isHidden() || !table)
                continue;
            // The item view draws a cell's text within the focus frame's margin and one pixel each side.
            const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            const QFontMetrics metrics(table->font());
            for (int row = 0; row < table->rowCount(); ++row) {
                for (const int column : {2, 3}) {
                    const QString text = table->model()->index(row, column).data(Qt::DisplayRole).toString();
                    const int needed = metrics.horizontalAdvance(text) + margins;
                    if (needed > table->columnWidth(column))
                        cut << QStringLiteral("%1|%2: needs %3 px, has %4")
                                   .arg(group->title(), text)
                                   .arg(needed)
                                   .arg(table->columnWidth(column));
                }
            }
        }
        return cut;
    }

    QTimer mPoll;
};

} // namespace TImportRoad
