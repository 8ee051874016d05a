#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMarginsF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPageSize>

class TReportDataSource;

namespace TReportNS {
Q_NAMESPACE

enum TItemKind { ikLabel, ikField, ikLine, ikRectangle, ikImage };
Q_ENUM_NS(TItemKind)

// Where a field takes its value from.
enum TFieldSource { fsData, fsParameter, fsExpression, fsVariable, fsSystem };
Q_ENUM_NS(TFieldSource)

enum TDataType { dtText, dtNumber, dtDate, dtDateTime };
Q_ENUM_NS(TDataType)

enum TBandKind { bkPageHeader, bkReportHeader, bkGroupHeader, bkDetail, bkGroupFooter, bkReportFooter, bkPageFooter };
Q_ENUM_NS(TBandKind)

enum TVariableFunction { vfCount, vfSum, vfAverage, vfMinimum, vfMaximum };
Q_ENUM_NS(TVariableFunction)

enum TResetScope { rsReport, rsPage, rsGroup };
Q_ENUM_NS(TResetScope)

} // namespace TReportNS

// One item of a band. Geometry is in points (1/72 inch) relative to the band's top left.
struct TReportItem
{
    TReportNS::TItemKind kind = TReportNS::ikLabel;
    QRectF rect;                  // for lines: from the top left to the bottom right corner
    QString name;                 // column heading of the item in table outputs
    QString text;                 // label text in the definition's own language
    QHash<QString, QString> texts; // label texts by two-letter language code
    TReportNS::TFieldSource source = TReportNS::fsData;
    QString value;                // column, parameter, expression, variable, system value or image address
    TReportNS::TDataType dataType = TReportNS::dtText;
    QString dateFormat;
    int decimals = -1;            // fixed decimals of numbers; -1 keeps the value's own text
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString fontFamily;
    int fontSize = 0;             // points; 0 takes the report's default
    bool bold = false;
    bool italic = false;
    bool wordWrap = false;
    bool richText = false;
    QColor color = Qt::black;
    QColor fillColor;             // rectangles; invalid for none
    double lineWidth = 0.5;       // points
    int line = 0;                 // where the item stands in the definition
};

struct TReportBand
{
    TReportNS::TBandKind kind = TReportNS::bkDetail;
    bool present = false;
    double height = 0;            // points
    QList<TReportItem> items;
};

struct TReportGroup
{
    QString id;
    QString key;                  // the column whose change starts a new group
    bool startsOnNewPage = false;
    TReportBand header;
    TReportBand footer;
};

struct TReportVariable
{
    QString id;
    TReportNS::TVariableFunction function = TReportNS::vfCount;
    TReportNS::TFieldSource source = TReportNS::fsData; // fsData (a column) or fsExpression
    QString value;
    TReportNS::TResetScope reset = TReportNS::rsReport;
    QString groupId;              // with rsGroup
};

// What a definition says about one data source. It names a database connection that the
// program has opened already: definitions carry no host, user or password.
struct TReportDataSourceSettings
{
    QString id;
    QString type;                 // "sql" or "model"
    QString openRole = QStringLiteral("begin"); // "begin" or "child"
    QString connectionId;         // sql: the name of an open connection
    QString parentId;
    QString recordFilter;
    QString queryText;
};

// A loaded report definition.
class TReportDef
{
public:
    // Every field item of every band, to adjust date formats and data types before a run.
    QList<TReportItem *> fieldItems();
    // The first group with this id, or null.
    TReportGroup *group(const QString &id);
    QSizeF pageSizePoints() const; // oriented

    int version = 1;
    QString name;
    QPageSize::PageSizeId pageSizeId = QPageSize::A4;
    int orientation = 0;          // 1 = landscape
    bool endlessPages = false;
    QMarginsF margins = QMarginsF(42.52, 42.52, 42.52, 42.52); // 15 mm
    QString fontFamily = QStringLiteral("Liberation Sans");
    int fontSize = 10;

    QList<TReportDataSourceSettings> dataSourceSettings;
    QMap<QString, TReportDataSource *> dataSources; // made by the report; not owned here
    QList<TReportVariable> variables;

    TReportBand pageHeader;
    TReportBand reportHeader;
    QString bodyDataSource;
    QList<TReportGroup> groups;   // outermost first
    TReportBand detail;
    TReportBand reportFooter;
    TReportBand pageFooter;
};
