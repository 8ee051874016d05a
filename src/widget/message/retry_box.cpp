/*
 * Builds and runs one modal retry question on the stack, using the same text-format rule, detail
 * style and copy button as the error boxes.
 */
#include "widget/message/retry_box.h"

#include "core/guards/override_cursor.h"
#include "widget/message/message_box.h"
#include "widget/message/message_box_copy_button.h"
#include "widget/message/message_routines.h"

#include <QtCore/QCoreApplication>

namespace {

constexpr int RetryBoxMaximumWidth = 300;

} // namespace

QMessageBox::StandardButton execRetryBox(QWidget *parent, const QString &title, const QString &text,
                                         const QString &detail, QMessageBox::StandardButton otherButton,
                                         QMessageBox::Icon icon)
{
    TOverrideCursor cursor(Qt::ArrowCursor);
    TMessageBox box(parent);
    box.setMaximumWidth(RetryBoxMaximumWidth);
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setTextFormat(TMessageBox::textFormatFor(text));
    box.setText(text);
    // Follows the process-wide detail choice, read on each call, so this box shows details in the
    // same place as the error boxes.
    if (IMessageRoutines::detailsAsInformativeText())
        TMessageBox::setInformativeTextOf(&box, detail);
    else
        box.setDetailedText(detail);
    box.setStandardButtons(QMessageBox::Retry | otherButton);
    box.setDefaultButton(QMessageBox::Retry);
    // The box owns the button and deletes it on return. The translation context matches that of
    // the error box, so both captions are translated alike.
    new TMessageBoxCopyButton(text + QLatin1Char('\n') + detail,
                              QCoreApplication::translate("IMessageRoutines", "Copy to clipboard..."), &box);
    box.exec();
    // Copying does not end exec, because the copy button drops the box's own click handling, so
    // the copy button is not what gets converted here.
    return box.standardButton(box.clickedButton());
}
