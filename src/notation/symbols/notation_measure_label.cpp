#include "notation/symbols/notation_measure_label.h"

#include "notation/canvas/canvas.h"
#include "notation/fonts/notation_text_fonts.h"

#include <QtCore/QByteArray>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>

#include <cmath>

namespace {

// Label HTML comes from stored documents and teachers' texts: it may show pictures
// compiled into the program or carried inline, but never reach the file system.
class TLabelDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        const QString scheme = name.scheme();
        QVariant content;
        if (scheme == QLatin1String("qrc") || (scheme.isEmpty() && name.path().startsWith(QLatin1String(":/"))))
            content = QTextDocument::loadResource(type, name);
        else if (scheme == QLatin1String("data"))
            content = dataUrlContent(type, name);
        if (content.isValid() || type != QTextDocument::ImageResource)
            return content;
        // Without an image here the text layout would try the name as a file itself.
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }

private:
    static QVariant dataUrlContent(int type, const QUrl &name)
    {
        const QString path = name.path(QUrl::FullyEncoded);
        const int comma = path.indexOf(QLatin1Char(','));
        if (comma < 0)
            return QVariant();
        const QString header = path.left(comma);
        const QByteArray encoded = path.mid(comma + 1).toLatin1();
        const QByteArray bytes = header.endsWith(QLatin1String(";base64"))
                                     ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(encoded))
                                     : QByteArray::fromPercentEncoding(encoded);
        if (type == QTextDocument::ImageResource) {
            QImage image;
            if (!image.loadFromData(bytes))
                return QVariant();
            return image;
        }
        return bytes;
    }
};

} // namespace

TNotationMeasureLabel::TNotationMeasureLabel() = default;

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
    bold = font.bold();
    fontFamily = font.family();
    italic = font.italic();
    size = font.pointSize();
    underline = font.underline();
}

int TNotationMeasureLabel::Layout()
{
    textItem = TNotationTextItem();
    const auto verticalAnchor = position == 1 ? TNotationVAlignNS::VAlignTop : TNotationVAlignNS::VAlignBottom;
    if (html) {
        if (!mDocument)
            mDocument = new TLabelDocument;
        mDocument->setHtml(text);
        const QSizeF size = mDocument->size();
        TNotationPoint drawOffset;
        textItem.rect = anchorRect(int(size.width()), int(size.height()), TNotationAlignNS::AlignCenter,
                                   verticalAnchor, false, drawOffset);
        textItem.offsetX = drawOffset.x;
        textItem.offsetY = drawOffset.y;
    } else {
        DocumentRelease();
        textItem.text = text;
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
    for (const TNotationMeasureLabel *label : other.labels)
        labels.append(new TNotationMeasureLabel(*label));
}

void TNotationMeasureLabelGroup::Clear()
{
    while (!labels.isEmpty())
        delete labels.takeLast();
}
