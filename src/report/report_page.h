#pragma once

#include "report/report_definition.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>

// The display list of a laid-out report: pages of band instances holding positioned
// elements, in points (1/72 inch) from the page's top left corner.
struct TReportElement
{
    enum Kind { Text, Line, Rectangle, Image };

    Kind kind = Text;
    QRectF rect;                  // lines run from the top left to the bottom right corner
    QString text;                 // HTML when richText
    QString name;                 // column heading in table outputs
    QString fontFamily;
    int fontSize = 10;
    bool bold = false;
    bool italic = false;
    bool wordWrap = false;
    bool richText = false;
    bool pageCountPending = false; // text holds "%1" for the number of pages, filled in the paint pass
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor fillColor;
    double lineWidth = 0.5;
    QImage image;
};

struct TReportBandInstance
{
    TReportNS::TBandKind kind = TReportNS::bkDetail;
    QString groupId;
    QRectF rect;
    QList<TReportElement> elements;
};

struct TReportPage
{
    int number = 0;
    QSizeF size;                  // points, oriented
    QPageSize pageSize;           // the paper; a custom size for endless pages
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<TReportBandInstance> bands;

    // The texts of the page in band order, for tests and text outputs.
    QStringList texts() const;
};
