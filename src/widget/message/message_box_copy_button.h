#pragma once

#include <QtWidgets/QPushButton>

class QMessageBox;

// A message-box button that puts the box's whole text on the clipboard and leaves the
// box open, so that a user can pass an error on exactly.
class TMessageBoxCopyButton : public QPushButton
{
    Q_OBJECT

public:
    TMessageBoxCopyButton(const QString &text, const QString &caption, QMessageBox *box);

    const QString &copyText() const { return mText; }

public Q_SLOTS:
    void clicked();

private:
    QString mText;
};
