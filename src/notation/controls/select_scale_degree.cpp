/*
 * Turns clicks on letters and accidentals into a note of C major, and that note into a degree of a
 * given key and back. Letter buttons have the ids 1 to 7 and accidentals 0 to 2, so an accidental
 * is its id minus one. A letter click runs degreePressed, degreeReleased and degreeClicked in that
 * order; pressedId carries the earlier choice between them, and -1 marks a cleared one. The
 * setters only check buttons, which raises no click, so scaDegChanged comes from clicks alone.
 */
#include "notation/controls/select_scale_degree.h"

#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"

#include "ui_select_scale_degree.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QShortcut>
#include <QtWidgets/QStyle>

namespace {

// Accidental glyphs of the notation glyph table.
constexpr int FlatGlyph = 2;
constexpr int NaturalGlyph = 3;
constexpr int SharpGlyph = 4;
constexpr double IconScale = 0.7;
// Accidental button ids: the accidental plus one.
constexpr int NaturalId = 1;

} // namespace

TSelectScaleDegree::TSelectScaleDegree(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::select_scale_degree>())
    , letters(new TButtonGroup(this))
    , accidentals(new TButtonGroup(this))
    , reference(TTonalityNS::tonMajor, 0, true)
{
    ui->setupUi(this);
    addButtonImages(this);
    const QList<QToolButton *> letterButtons{ui->tonic_c, ui->tonic_d, ui->tonic_e, ui->tonic_f,
                                             ui->tonic_g, ui->tonic_a, ui->tonic_b};
    for (int i = 0; i < letterButtons.size(); ++i)
        letters->addButton(letterButtons.at(i), i + 1);
    accidentals->addButton(ui->btnFlat, 0);
    accidentals->addButton(ui->btnNatural, NaturalId);
    accidentals->addButton(ui->btnSharp, 2);

    static const char *const letterKeys[] = {QT_TR_NOOP("C"), QT_TR_NOOP("D"), QT_TR_NOOP("E"), QT_TR_NOOP("F"),
                                             QT_TR_NOOP("G"), QT_TR_NOOP("A"), QT_TR_NOOP("B")};
    // The order must match the letter ids, because shortcutActivated turns a shortcut's position
    // into an id.
    for (const char *key : letterKeys) {
        auto *shortcut = new QShortcut(QKeySequence(tr(key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &TSelectScaleDegree::shortcutActivated);
        // When several enabled shortcuts in a window share a key, Qt emits this signal instead of
        // activated, so both are handled.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, &TSelectScaleDegree::shortcutActivated);
        shortcuts.append(shortcut);
    }

    connect(letters, &QButtonGroup::idClicked, this, &TSelectScaleDegree::degreeClicked);
    connect(letters, &QButtonGroup::idPressed, this, &TSelectScaleDegree::degreePressed);
    connect(letters, &QButtonGroup::idReleased, this, &TSelectScaleDegree::degreeReleased);
    connect(accidentals, &QButtonGroup::idClicked, this, &TSelectScaleDegree::accidentalClicked);
    setUseLetterKeys(false);
}

TSelectScaleDegree::~TSelectScaleDegree() = default;

int TSelectScaleDegree::accidental() const
{
    const int id = accidentals->checkedId();
    return id >= 0 ? id - 1 : 0;
}

void TSelectScaleDegree::accidentalClicked(int)
{
    emit scaDegChanged();
}

void TSelectScaleDegree::clear()
{
    setDegree(0);
    setAccidental(0);
}

int TSelectScaleDegree::degree() const
{
    return std::max(0, letters->checkedId());
}

void TSelectScaleDegree::degreeClicked(int)
{
    // degreeReleased has already run: -1 means this click cleared the letter, so its accidental
    // goes too. Otherwise an accidental chosen before the letter stays, and natural is filled in
    // only when there is none.
    if (pressedId == -1)
        accidentals->uncheckAll();
    else if (accidentals->checkedId() < 0)
        ui->btnNatural->setChecked(true);
    emit scaDegChanged();
}

void TSelectScaleDegree::degreePressed(int)
{
    // By the release the clicked button is already checked, so the earlier choice has to be read
    // here. With C chosen, pressing D stores 1 and the release makes it 2; pressing D again stores
    // 2, and the release of 2 clears the choice.
    pressedId = letters->checkedId();
}

void TSelectScaleDegree::degreeReleased(int id)
{
    // A second click on the chosen letter clears the choice.
    if (id == pressedId) {
        letters->uncheckAll();
        pressedId = -1;
    } else {
        pressedId = id;
    }
}

void TSelectScaleDegree::paintAccidentalIcon(QToolButton *button, int glyph, int offset)
{
    const qreal ratio = devicePixelRatioOf(this);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    // In device pixels, the margin taken twice from the width and once from the height: a 30 by 30
    // button with margin 4 at ratio 2 gives 44 by 52.
    const QSize size(qRound((button->width() - 2 * margin) * ratio), qRound((button->height() - margin) * ratio));
    if (size.isEmpty())
        return;
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    const double scale = dpiScaleForDevice(this) * ratio * IconScale;
    {
        // The painter must end before the pixmap becomes an icon, and the ratio is set only
        // afterwards so that painting works in plain device pixels. The centre is divided by the
        // scale because the painter multiplies by it.
        QPainter painter(&pixmap);
        painter.scale(scale, scale);
        TCanvasQt canvas(&painter);
        canvas.GlyphDraw(int(pixmap.width() / (2 * scale)), int(pixmap.height() / (2 * scale) + offset), glyph,
                         Qt::black);
    }
    pixmap.setDevicePixelRatio(ratio);
    button->setIconSize(QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio)));
    button->setIcon(QIcon(pixmap));
}

TScaDeg TSelectScaleDegree::scaDeg(const TKey &key) const
{
    const int letter = letters->checkedId();
    if (letter < 0)
        return TScaDeg(0, 0);
    const int accidentalId = accidentals->checkedId();
    // Letter 4 with the sharp, id 2, is degree 4 raised by one: F sharp, the seventh degree of G
    // major.
    const TScaDeg chosen(letter, accidentalId >= 0 ? accidentalId - 1 : 0);
    return key.scaDegOfNote(reference.noteNameOf(chosen), true);
}

void TSelectScaleDegree::setAccidental(int accidental)
{
    if (letters->checkedId() < 0) {
        accidentals->uncheckAll();
        return;
    }
    QAbstractButton *button = accidentals->button(accidental + 1);
    (button ? button : ui->btnNatural)->setChecked(true);
}

void TSelectScaleDegree::setDegree(int degree)
{
    if (QAbstractButton *button = letters->button(degree)) {
        button->setChecked(true);
        pressedId = degree;
        ui->btnNatural->setChecked(true);
        return;
    }
    letters->uncheckAll();
    accidentals->uncheckAll();
    pressedId = -1;
}

void TSelectScaleDegree::setScaDeg(const TKey &key, const TScaDeg &degree)
{
    const TScaDeg shown = reference.scaDegOfNote(key.noteNameOf(degree), false);
    if (QAbstractButton *button = letters->button(shown.scaleDegree)) {
        button->setChecked(true);
        QAbstractButton *sign = accidentals->button(shown.accidental + 1);
        (sign ? sign : ui->btnNatural)->setChecked(true);
        return;
    }
    letters->uncheckAll();
    accidentals->uncheckAll();
}

void TSelectScaleDegree::setTitle(const QString &title)
{
    ui->tonicTitle->setText(title);
}

void TSelectScaleDegree::setUseLetterKeys(bool on)
{
    mUseLetterKeys = on;
    for (QShortcut *shortcut : std::as_const(shortcuts))
        shortcut->setEnabled(on);
}

void TSelectScaleDegree::shortcutActivated()
{
    // An unknown sender gives position -1 and so id 0, which no letter has. click() emits pressed,
    // released and clicked as the mouse does, so typing the chosen letter again clears it.
    const qsizetype position = shortcuts.indexOf(qobject_cast<QShortcut *>(sender()));
    if (QAbstractButton *button = letters->button(int(position) + 1))
        button->click();
}

void TSelectScaleDegree::showEvent(QShowEvent *event)
{
    // The glyphs need their fonts first. Painting waits for the show because the icons take their
    // size from the buttons, which the layout has sized by then.
    notationFontsLoad();
    paintAccidentalIcon(ui->btnFlat, FlatGlyph, 4);
    paintAccidentalIcon(ui->btnNatural, NaturalGlyph, 0);
    paintAccidentalIcon(ui->btnSharp, SharpGlyph, 0);
    QWidget::showEvent(event);
}

QString TSelectScaleDegree::title() const
{
    return ui->tonicTitle->text();
}
