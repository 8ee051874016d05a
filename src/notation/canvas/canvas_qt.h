/*
 * Puts the abstract canvas interface on top of Qt painting, so that drawing code can work through
 * TCanvas without naming QPainter. All the drawing and state methods are overrides, and the one
 * piece of state the class adds is the painter pointer handed to the constructor. The painter must
 * already be active when drawing starts and must stay so until the last call on the canvas.
 */
#pragma once

#include "notation/canvas/canvas.h"

class QPainter;

// The canvas on an active QPainter that the paint handler owns and ends.
class TCanvasQt : public TCanvas
{
public:
    explicit TCanvasQt(QPainter *painter);

    void GlyphRotatedDraw(int x, int y, const QColor &colour, double angle, double shift) override;
    void GlyphDraw(int x, int y, int glyph, const QColor &colour) override;
    void TextDocumentDraw(int x, int y, QTextDocument *document) override;
    void EllipseDraw(int x, int y, int width, int height, int penWidth, const QColor &penColour,
                     const QColor &fillColour) override;
    // A width of 1 stays one device pixel wide up to a scale of 2.
    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override;
    void PixmapDraw(const QPixmap &pixmap, int x, int y) override;
    void PointDraw(int x, int y) override;
    void RectDraw(int x, int y, int width, int height, int penWidth, const QColor &penColour,
                  const QColor &fillColour) override;
    void TriangleFill(int x, int y, int height, int halfWidth, const QColor &colour) override;
    void TextItemDraw(int dx, int dy, const TNotationTextItem &item, const QColor &colour) override;
    void TextRectDraw(int x, int y, int width, int height, int flags, const QString &text) override;
    void TextDraw(int x, int y, const QString &text) override;
    void SlurDraw(int x1, int y1, int x2, int y2, bool above, const QColor &colour, int type) override;
    void PathFill(const QPainterPath &path, const QColor &colour) override;
    void RectFill(int x, int y, int width, int height, const QColor &colour) override;
    void Save() override;
    void Restore() override;
    bool IsAntialiased() const override;
    void AntialiasedSet(bool on) override;
    void FontSet(const QFont &font) override;
    void PenSet(const QColor &colour) override;
    void Scale(double sx, double sy) override;
    void Translate(double dx, double dy) override;
    double ScaleFactor() const override;

private:
    // Borrowed, not owned: the class declares no destructor to end or delete it. The canvas must
    // therefore not outlive the painter, and a copied canvas would draw through the same one.
    QPainter *mPainter;
};
