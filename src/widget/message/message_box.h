#pragma once

#include <QtWidgets/QMessageBox>

// The program's message box: its buttons keep the width of their own text, so that a
// long caption such as "Copy to clipboard..." is not squeezed or stretched.
class TMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit TMessageBox(QWidget *parent = nullptr);

    // Links in the box's texts open only through the program's link handler, with
    // its scheme allow-list, instead of Qt's open-anything default. Call it once all
    // texts are set.
    static void guardLinks(QMessageBox *box);
    // How a box shows a text: rich only where the program writes markup on purpose (the
    // text begins with a tag, as an HTML document or paragraph does), plain otherwise, so
    // that a name or text a user typed into a message is shown as typed.
    static Qt::TextFormat textFormatFor(const QString &text);
    // The informative text in the format its own text asks for (Qt gives it the main text's).
    static void setInformativeTextOf(QMessageBox *box, const QString &text);

protected:
    bool event(QEvent *event) override;
};
