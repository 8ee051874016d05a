/*
 * Turns two text tables into grids of tool buttons and reports presses as signals. buildButtons
 * has to run before the methods that deal with hidden buttons, since they walk the existing child
 * buttons. In the clickable mode a press reaches button_clicked, which emits text or a backspace;
 * in the checkable mode nothing is connected and the checked states are the result. Object names
 * are the keys that tie the option text to the buttons.
 */
#include "widget/drill/phonetic_palette.h"

#include "ui_phonetic_palette.h"

#include <QtCore/QSet>
#include <QtGui/QFont>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QToolButton>

namespace {

// Rows are separated by line feeds and cells by commas; an empty cell leaves its place empty.
const QString &vowelTable()
{
    static const QString table = QStringLiteral(
        "i,\u026A,\u025B,\u00E6,a,\u0252,\u028C,\u0254,\u028A,u,\u025C,\u0259\n"
        "a\u026A,e\u026A,\u0254\u026A,a\u028A,o\u028A,\u026A\u0259,\u025B\u0259,\u028A\u0259,,,,\u0251\n"
        "\u0259\u026A,\u0259\u028A,\u028C\u026A,\u0252\u026A,\u028C\u028A,\u00E6\u028A");
    return table;
}

const QString &consonantTable()
{
    static const QString table = QStringLiteral(
        "f,v,\u03B8,\u00F0,s,z,\u0283,\u0292,,\u02A7,\u02A4\n"
        "p,b,t,d,k,g,,,m,n,\u014B\n"
        "h,r,,j,w,,l,\u026B,,\u1E47,\u026B\u0323\n");
    return table;
}

const QChar stressMark(0x02C8);

QFont phoneticFontAt(double points)
{
    QFont font;
    // The program ships the full family; the reduced phonetic cut is preferred where installed.
    font.setFamilies({QStringLiteral("Doulos SIL Phon"), QStringLiteral("Doulos SIL")});
    font.setPointSizeF(points);
    return font;
}

// Empty parts are dropped, so an empty option text gives an empty set that matches no button.
// Parts are not trimmed: a blank after a comma would become part of the name.
QSet<QString> buttonNames(const QString &names)
{
    const QStringList parts = names.split(u',', Qt::SkipEmptyParts);
    return QSet<QString>(parts.cbegin(), parts.cend());
}

void prepareButton(QToolButton *button, bool checkable, const QFont &font)
{
    button->setCheckable(checkable);
    button->setFont(font);
    // Focus comes by Tab only, so a mouse click on a symbol leaves the keyboard focus in the text
    // entry.
    button->setFocusPolicy(Qt::TabFocus);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace

TPhoneticPalette::TPhoneticPalette(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TPhoneticPalette>())
{
    ui->setupUi(this);
}

TPhoneticPalette::~TPhoneticPalette() = default;

QFont TPhoneticPalette::phoneticFont()
{
    return phoneticFontAt(16);
}

void TPhoneticPalette::buildButtons(bool checkable)
{
    // A second run would connect the extra buttons again, and one click would then enter its text
    // twice. The first call therefore also settles the mode, whatever a later call passes.
    if (mBuilt)
        return;
    // 12 points, three quarters of the size that phoneticFont gives to answers.
    const QFont font = phoneticFontAt(16 * 0.75);
    ui->btnColon->setText(QString(QChar(0x02D0)));
    ui->btnLongPause->setText(QStringLiteral("| \u2012 |"));
    ui->btnQuote->setText(QString(QChar(0x02D1)));
    ui->btnStress->setText(tr("%1 (stress)").arg(stressMark));
    for (QToolButton *button : {ui->btnVertBar, ui->btnLongPause, ui->btnColon, ui->btnQuote, ui->btnSpace,
                                ui->btnBackspace, ui->btnStress}) {
        prepareButton(button, checkable, font);
        if (!checkable)
            connect(button, &QToolButton::clicked, this, &TPhoneticPalette::button_clicked);
    }
    buildGrid(vowelTable(), ui->groupVowels, u'V', checkable, font);
    buildGrid(consonantTable(), ui->groupConsonants, u'C', checkable, font);
    mBuilt = true;
    // Works the layout out now rather than on a later pass of the event loop, so that it counts
    // the new buttons as soon as this returns.
    layout()->invalidate();
    layout()->activate();
}

void TPhoneticPalette::buildGrid(const QString &table, QWidget *group, QChar prefix, bool checkable,
                                 const QFont &font)
{
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QStringList lines = table.split(u'\n');
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList cells = lines.at(row).split(u',');
        for (int column = 0; column < cells.size(); ++column) {
            const QString &symbol = cells.at(column);
            // The column still advances past an empty cell: three of them in the second vowel row
            // put its last symbol in column 11, under the last of the first row. The line feed
            // that ends the consonant table gives one more line with a single empty cell, skipped
            // here too.
            if (symbol.isEmpty())
                continue;
            auto *button = new QToolButton(group);
            // For example "i" in the vowel grid becomes "V69", and U+0259 becomes "Vc999".
            // Changing a symbol or a prefix changes the name, and option texts that hold the old
            // one no longer match.
            button->setObjectName(prefix + QString::fromLatin1(symbol.toUtf8().toHex()));
            button->setText(symbol);
            prepareButton(button, checkable, font);
            if (!checkable)
                connect(button, &QToolButton::clicked, this, &TPhoneticPalette::button_clicked);
            grid->addWidget(button, row, column);
        }
    }
}

void TPhoneticPalette::button_clicked()
{
    const auto *button = qobject_cast<const QToolButton *>(sender());
    if (!button)
        return;
    // The space and stress buttons are told apart by pointer because their labels need not be what
    // they enter: stress also shows a word. Every other button enters its own label, so changing a
    // label changes the text entered.
    if (button == ui->btnBackspace)
        emit backspace();
    else if (button == ui->btnSpace)
        emit insertText(QStringLiteral(" "));
    else if (button == ui->btnStress)
        emit insertText(QString(stressMark));
    else
        emit insertText(button->text());
}

void TPhoneticPalette::setHiddenButtons(const QString &names)
{
    const QSet<QString> hidden = buttonNames(names);
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setVisible(!hidden.contains(button->objectName()));
}

void TPhoneticPalette::applyHiddenButtons(TPhoneticPalette *palette, const QString &names, bool editable)
{
    const QSet<QString> marked = buttonNames(names);
    for (QToolButton *button : palette->findChildren<QToolButton *>()) {
        // setChecked has no effect on a button that is not checkable, so the palette must have
        // been built with checkable true.
        button->setChecked(marked.contains(button->objectName()));
        button->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
    }
}

// Collects names in the order findChildren returns them, such as "V69,Vc999"; applyHiddenButtons
// reads them as a set, so the order does not matter there.
QString TPhoneticPalette::hiddenButtonsText(TPhoneticPalette *palette)
{
    QStringList names;
    bool allChecked = true;
    for (const QToolButton *button : palette->findChildren<QToolButton *>()) {
        if (button->isChecked())
            names.append(button->objectName());
        else
            allChecked = false;
    }
    // Hiding every button would leave nothing to answer with: that stands for hiding none.
    if (allChecked)
        return QString();
    return names.join(u',');
}
