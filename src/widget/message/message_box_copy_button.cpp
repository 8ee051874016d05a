#include "widget/message/message_box_copy_button.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMessageBox>

TMessageBoxCopyButton::TMessageBoxCopyButton(const QString &text, const QString &caption, QMessageBox *box)
    : QPushButton(caption, box)
    , mText(text)
{
    box->addButton(this, QMessageBox::ActionRole);
    // The box closes on any of its buttons; this one must leave it open.
    disconnect(this, &QAbstractButton::clicked, nullptr, nullptr);
    connect(this, &QAbstractButton::clicked, this, &TMessageBoxCopyButton::clicked);
}

void TMessageBoxCopyButton::clicked()
{
    QGuiApplication::clipboard()->setText(mText);
}
