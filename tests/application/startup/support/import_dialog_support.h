#pragma once

// What the road tests of an import share: the user who clicks Import in the import dialog
// once its analysis has finished, then OK. Header-only.

#include "application/session/xml_import_dialog.h"
#include "application/session/xml_import_dialog_group.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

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

    QTimer mPoll;
};

} // namespace TImportRoad
