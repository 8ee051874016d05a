#pragma once

#include <QtWidgets/QFrame>

#include <memory>

class QFont;

namespace Ui {
class TPhoneticPalette;
}

// A panel of buttons that enter phonetic symbols into a text answer: a grid of vowels, a
// grid of consonants and a row of extra buttons (bars, length marks, space, delete,
// stress). The symbol buttons are made once, either clickable for answer entry or
// checkable for marking the buttons that a question hides. Buttons are named after their
// symbols (a prefix letter and the hexadecimal UTF-8 bytes), and those names make up the
// comma-separated option text of hidden buttons.
class TPhoneticPalette : public QFrame
{
    Q_OBJECT

public:
    explicit TPhoneticPalette(QWidget *parent = nullptr);
    ~TPhoneticPalette() override;

    // Makes the symbol buttons and finishes the extra ones; later calls do nothing.
    void buildButtons(bool checkable);
    // Hides the buttons named in the option text and shows every other one.
    void setHiddenButtons(const QString &names);

    // For marking hidden buttons: checks exactly the buttons named in the option text; the
    // buttons ignore the mouse when not editable.
    static void applyHiddenButtons(TPhoneticPalette *palette, const QString &names, bool editable);
    // The option text of the checked buttons; empty when every button or none is checked.
    static QString hiddenButtonsText(TPhoneticPalette *palette);
    // The font for phonetic answer text.
    static QFont phoneticFont();

signals:
    void backspace();
    void insertText(const QString &text);

private slots:
    void button_clicked();

private:
    void buildGrid(const QString &table, QWidget *group, QChar prefix, bool checkable, const QFont &font);

    std::unique_ptr<Ui::TPhoneticPalette> ui;
    bool mBuilt = false;
};
