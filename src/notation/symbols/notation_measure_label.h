#pragma once

#include "notation/symbols/notation_placed_items.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QTextDocument;
class TCanvas;

// A text above or below a measure's staff: plain text in its own font, colour and
// alignment, or an HTML fragment shown as a rich-text document.
class TNotationMeasureLabel
{
public:
    TNotationMeasureLabel();
    TNotationMeasureLabel(const TNotationMeasureLabel &other);
    TNotationMeasureLabel &operator=(const TNotationMeasureLabel &other);
    ~TNotationMeasureLabel();

    void Draw(TCanvas *canvas, int dx, int dy) const;
    QFont Font() const;
    void FontSet(const QFont &font);
    // Places the text item about the label's anchor; returns its width.
    int Layout();
    // The rich-text document of an HTML label once laid out; null otherwise.
    QTextDocument *Document() const { return mDocument; }

    // 0 above the staff, 1 below.
    qint32 position = 1;
    bool between = false;
    TNotationTextItem textItem;
    bool html = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
    QColor colour = QColorConstants::Black;
    QString fontFamily = QStringLiteral("Arial");
    bool italic = false;
    qint32 size = 10;
    QString text;
    bool underline = false;

private:
    void DocumentRelease();

    QTextDocument *mDocument = nullptr;
};

// A text of a notation document that users see (a part name, a label's text) in the
// user's language: translated in the context "notation_xml"; the text itself when no
// translation is installed.
QString notationXmlTranslate(const QString &text);

// The labels of one side of a measure.
class TNotationMeasureLabelGroup
{
public:
    TNotationMeasureLabelGroup() = default;
    TNotationMeasureLabelGroup(const TNotationMeasureLabelGroup &) = delete;
    TNotationMeasureLabelGroup &operator=(const TNotationMeasureLabelGroup &) = delete;
    ~TNotationMeasureLabelGroup();

    void Assign(const TNotationMeasureLabelGroup &other);
    void Clear();

    QList<TNotationMeasureLabel *> labels;
    qint32 position = 1;
    bool between = false;
};
