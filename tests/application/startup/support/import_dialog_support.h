#pragma once

// What the road tests of an import share: the user who clicks Import in the import dialog
// once its analysis has finished, then OK. Header-only.

#include "application/session/xml_import_dialog.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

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
                import->click();
                return;
            }
            result = error->text();
            error->ensurePolished();
            drawnRed = error->palette().color(error->foregroundRole()) == QColor(Qt::red);
            close->click();
        }
    }
    QTimer mPoll;
};

} // namespace TImportRoad
