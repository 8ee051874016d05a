#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

// Where the pictures come from: the Tango icon theme for generic actions, Bravura for
// music symbols and a text face for letters.
struct TIconSources
{
    QString tangoDir;
    QString musicFamily;
    QString sansFamily;
    QString serifFamily;
};

// Paints one button image on a 32 x 32 logical canvas (the painter is already scaled
// for the double-resolution file). Everything stays inside a 2-pixel margin so that
// the hover glow has room.
class TIconPainter
{
public:
    static constexpr qreal kSize = 32.0;

    TIconPainter(QPainter &painter, const TIconSources &sources);

    static QRectF content();
    QPainter &painter() { return mPainter; }

    // A Bravura glyph centred in box; em is the font size in pixels (0: as large as
    // the box allows). A glyph never grows beyond its box. Returns where it went.
    QRectF glyph(char32_t codePoint, const QRectF &box, qreal em = 0, const QColor &colour = ink());
    // A Bravura glyph with its origin (baseline, left) at a point, at a fixed size.
    void glyphAt(char32_t codePoint, const QPointF &origin, qreal em, const QColor &colour = ink());
    void staff(qreal top, qreal space, qreal left = 3, qreal right = 29);
    void tango(const QString &relativePath, const QRectF &box = content());
    void text(const QString &text, const QRectF &box, bool serif, bool bold, bool italic = false,
              const QColor &colour = ink());

    static QColor ink() { return QColor(0x20, 0x22, 0x24); }

private:
    QRectF fillPathInBox(QPainterPath path, const QRectF &box, qreal scale, const QColor &colour);

    QPainter &mPainter;
    const TIconSources &mSources;
};

// Tango palette, so that drawn pictures sit well beside the theme's own.
namespace TangoColour {
inline const QColor aluminium1(0xee, 0xee, 0xec);
inline const QColor aluminium2(0xd3, 0xd7, 0xcf);
inline const QColor aluminium3(0xba, 0xbd, 0xb6);
inline const QColor aluminium4(0x88, 0x8a, 0x85);
inline const QColor aluminium5(0x55, 0x57, 0x53);
inline const QColor aluminium6(0x2e, 0x34, 0x36);
inline const QColor butter1(0xfc, 0xe9, 0x4f);
inline const QColor butter2(0xed, 0xd4, 0x00);
inline const QColor butter3(0xc4, 0xa0, 0x00);
inline const QColor orange2(0xf5, 0x79, 0x00);
inline const QColor chocolate1(0xe9, 0xb9, 0x6e);
inline const QColor chocolate2(0xc1, 0x7d, 0x11);
inline const QColor chocolate3(0x8f, 0x59, 0x02);
inline const QColor chameleon1(0x8a, 0xe2, 0x34);
inline const QColor chameleon2(0x73, 0xd2, 0x16);
inline const QColor chameleon3(0x4e, 0x9a, 0x06);
inline const QColor skyBlue1(0x72, 0x9f, 0xcf);
inline const QColor skyBlue2(0x34, 0x65, 0xa4);
inline const QColor skyBlue3(0x20, 0x4a, 0x87);
inline const QColor scarlet1(0xef, 0x29, 0x29);
inline const QColor scarlet2(0xcc, 0x00, 0x00);
inline const QColor scarlet3(0xa4, 0x00, 0x00);
} // namespace TangoColour
