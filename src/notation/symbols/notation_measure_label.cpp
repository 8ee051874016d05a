/*
 * Shows a measure label by one of two routes: plain text becomes a text item in a registered user
 * font, while HTML is set into a rich-text document that the label owns. Layout has to run before
 * Draw, because it measures the text and fills in what Draw uses. Copying a label takes its fields
 * but not its document, so a copied HTML label draws nothing until it is laid out itself. A group
 * holds its labels by raw pointer and deletes them when it is cleared or destroyed.
 */
#include "notation/symbols/notation_measure_label.h"

#include "database/translated/translated_field_context.h"
#include "notation/canvas/canvas.h"
#include "notation/fonts/notation_text_fonts.h"
#include "widget/html/safe_text_document.h"

// The translation context of texts inside notation documents.
static constexpr int notationXmlField = TRANSLATED_FIELD_COUNT - 1;

QString notationXmlTranslate(const QString &text)
{
    return translateField(notationXmlField, text);
}

TNotationMeasureLabel::TNotationMeasureLabel() = default;

// The document is not copied, since both labels would otherwise release the same object; the copy
// starts with none and Layout builds its own.
TNotationMeasureLabel::TNotationMeasureLabel(const TNotationMeasureLabel &other)
    : position(other.position),
      between(other.between),
      textItem(other.textItem),
      html(other.html),
      align(other.align),
      bold(other.bold),
      colour(other.colour),
      fontFamily(other.fontFamily),
      italic(other.italic),
      size(other.size),
      text(other.text),
      underline(other.underline)
{
}

TNotationMeasureLabel &TNotationMeasureLabel::operator=(const TNotationMeasureLabel &other)
{
    if (this == &other)
        return *this;
    // The old document shows the old text, so it goes before the fields change.
    DocumentRelease();
    position = other.position;
    between = other.between;
    textItem = other.textItem;
    html = other.html;
    align = other.align;
    bold = other.bold;
    colour = other.colour;
    fontFamily = other.fontFamily;
    italic = other.italic;
    size = other.size;
    text = other.text;
    underline = other.underline;
    return *this;
}

TNotationMeasureLabel::~TNotationMeasureLabel()
{
    DocumentRelease();
}

void TNotationMeasureLabel::DocumentRelease()
{
    // Deletion waits for the event loop, so a pointer obtained from Document() does not dangle in
    // the middle of the current call.
    if (mDocument)
        mDocument->deleteLater();
    mDocument = nullptr;
}

void TNotationMeasureLabel::Draw(TCanvas *canvas, int dx, int dy) const
{
    if (html) {
        if (mDocument)
            canvas->TextDocumentDraw(dx + textItem.x + textItem.offsetX, dy + textItem.y + textItem.offsetY,
                                     mDocument);
        return;
    }
    // The label's own colour travels in the user font entry that Layout requests, not in this
    // argument.
    canvas->TextItemDraw(dx, dy, textItem, Qt::black);
}

QFont TNotationMeasureLabel::Font() const
{
    QFont font(fontFamily, size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void TNotationMeasureLabel::FontSet(const QFont &font)
{
    // Weights collapse to two here: a demi-bold font counts as bold and comes back from Font() as
    // QFont::Bold.
    bold = font.bold();
    fontFamily = font.family();
    italic = font.italic();
    size = font.pointSize();
    underline = font.underline();
}

int TNotationMeasureLabel::Layout()
{
    textItem = TNotationTextItem();
    // A label below the staff is anchored by its top edge and one above by its bottom edge, so
    // taller text grows away from the staff.
    const auto verticalAnchor = position == 1 ? TNotationVAlignNS::VAlignTop : TNotationVAlignNS::VAlignBottom;
    if (html) {
        if (!mDocument)
            mDocument = new TSafeTextDocument; // label HTML comes from documents: no local files
        mDocument->setHtml(text);
        const QSizeF size = mDocument->size();
        TNotationPoint drawOffset;
        textItem.rect = anchorRect(int(size.width()), int(size.height()), TNotationAlignNS::AlignCenter,
                                   verticalAnchor, false, drawOffset);
        textItem.offsetX = drawOffset.x;
        textItem.offsetY = drawOffset.y;
    } else {
        // A label switched from HTML to plain text still has its old document until this point.
        DocumentRelease();
        textItem.text = text;
        // Font, colour and alignment are fixed in the index here, so a change to any of them shows
        // only after another Layout.
        textItem.font = TNotationFontRoleNS::FontUser + userFontIndex(Font(), colour, align, verticalAnchor);
        textItem.RectUpdate();
    }
    return textItem.rect.Width();
}

TNotationMeasureLabelGroup::~TNotationMeasureLabelGroup()
{
    Clear();
}

void TNotationMeasureLabelGroup::Assign(const TNotationMeasureLabelGroup &other)
{
    Clear();
    position = other.position;
    between = other.between;
    // Each label is duplicated, so that either group can delete its own without affecting the
    // other.
    for (const TNotationMeasureLabel *label : other.labels)
        labels.append(new TNotationMeasureLabel(*label));
}

void TNotationMeasureLabelGroup::Clear()
{
    while (!labels.isEmpty())
        delete labels.takeLast();
}
