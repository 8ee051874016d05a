/*
 * Reads a report definition from XML and refuses unknown elements and attributes. read runs a
 * TDefinitionParser over the text to fill a fresh TReportDef; parse walks the root's children and
 * hands each to a method of its own, which goes down in turn to groups, bands and items. These
 * methods share one stream reader: they read the attributes while it stands on the start tag and
 * leave it on the matching end tag, where the caller's loop goes on. A mistake ends the load by
 * throwing through fail, and read turns that into a message with line and column.
 */
#include "report/report_definition_reader.h"

#include "report/report_fonts_p.h"

#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QFontDatabase>

namespace {

// Positions, sizes, band heights and margins are written in millimetres and kept in points: 15 mm
// becomes 42.52. Font sizes and line widths are points already and must not be multiplied.
constexpr double pointsPerMillimetre = 72.0 / 25.4;

// Raised inside the reader to end the load with a located message.
struct TLoadError
{
    // Holds no position; read adds the line and column at which the reader stood when this was
    // thrown.
    QString message;
};

// A recursive descent parser good for one load. It writes into the definition as it goes, so after
// a failure that object is half filled and must be thrown away.
class TDefinitionParser
{
public:
    TDefinitionParser(const QString &xml, TReportDef &definition)
        : mXml(xml)
        , mDef(definition)
    {
    }

    void parse();
    // Being noreturn, it may stand at the end of a function that has to return a value, as in
    // boolAttribute.
    [[noreturn]] void fail(const QString &message) const { throw TLoadError{message}; }

    // Public because read asks it for the position after a failure.
    QXmlStreamReader mXml;

private:
    void checkAttributes(const QStringList &allowed) const;
    void expectEnd();
    bool boolAttribute(const QString &name, bool fallback) const;
    QColor colorAttribute(const QString &name, const QColor &fallback) const;
    // The value that the attribute's word (or the fallback word) stands for; unknownText
    // (with %1 for the word) fails the load on any other word.
    template<typename T>
    T choiceAttribute(const QString &name, const QHash<QString, T> &choices, const QString &fallback,
                      const QString &unknownText) const
    {
        // The fallback serves an absent attribute. One that is present but empty gives the empty
        // word, which none of the tables holds, so an empty size fails instead of meaning A4.
        const QString word = textAttribute(name, fallback);
        const auto found = choices.constFind(word);
        if (found == choices.cend())
            fail(unknownText.arg(word));
        return *found;
    }
    double numberAttribute(const QString &name, double fallback, bool required = false) const;
    QString textAttribute(const QString &name, const QString &fallback = QString()) const;
    QString requiredAttribute(const QString &name) const;
    void readBand(TReportBand &band, TReportNS::TBandKind kind);
    void readBody();
    void readDataSource();
    void readGroup();
    TReportItem readItem();
    void readPageOptions();
    void readVariable();
    void readStyle(TReportItem &item);
    QString readText();

    TReportDef &mDef;
    // Set by readBand for the detail band at whatever depth it stands. readBody uses it to demand
    // a detail band, and readGroup to refuse a group that comes after one.
    bool mDetailSeen = false;
};

// Looks at the element the reader stands on, so it has to be called before the reader moves to a
// child or to the text. An attribute that is present but empty returns the empty text, not the
// fallback.
QString TDefinitionParser::textAttribute(const QString &name, const QString &fallback) const
{
    const QXmlStreamAttributes attributes = mXml.attributes();
    return attributes.hasAttribute(name) ? attributes.value(name).toString() : fallback;
}

// Missing and empty are treated alike, so ids, keys and other required values are never empty once
// read.
QString TDefinitionParser::requiredAttribute(const QString &name) const
{
    const QString value = textAttribute(name);
    if (value.isEmpty())
        fail(TReportDefinitionReader::tr("<%1> needs the attribute \"%2\".").arg(mXml.name().toString(), name));
    return value;
}

// Without this check a misspelt optional attribute, such as "algin", would go unnoticed and its
// default would be used.
void TDefinitionParser::checkAttributes(const QStringList &allowed) const
{
    for (const QXmlStreamAttribute &attribute : mXml.attributes()) {
        if (!allowed.contains(attribute.name().toString())) {
            fail(TReportDefinitionReader::tr("<%1> has an unknown attribute \"%2\".")
                     .arg(mXml.name().toString(), attribute.name().toString()));
        }
    }
}

// Absent and empty both give the fallback. The words are case-sensitive: "True" and "yes" fail the
// load.
bool TDefinitionParser::boolAttribute(const QString &name, bool fallback) const
{
    const QString value = textAttribute(name);
    if (value.isEmpty())
        return fallback;
    if (value == QLatin1String("true") || value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("0"))
        return false;
    fail(TReportDefinitionReader::tr("\"%1\" is not true or false.").arg(value));
}

QColor TDefinitionParser::colorAttribute(const QString &name, const QColor &fallback) const
{
    const QString value = textAttribute(name);
    if (value.isEmpty())
        return fallback;
    // Takes the forms QColor knows, such as "red" or "#ff0000".
    const QColor color = QColor::fromString(value);
    if (!color.isValid())
        fail(TReportDefinitionReader::tr("\"%1\" is not a colour.").arg(value));
    return color;
}

double TDefinitionParser::numberAttribute(const QString &name, double fallback, bool required) const
{
    const QString value = textAttribute(name);
    if (value.isEmpty()) {
        // The value is empty here, so requiredAttribute cannot return; it is called for its
        // message.
        if (required)
            requiredAttribute(name);
        return fallback;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !qIsFinite(number) || number < -10000 || number > 10000)
        fail(TReportDefinitionReader::tr("\"%1\" is not a valid number for \"%2\".").arg(value, name));
    return number;
}

// An element that holds nothing may still not hide unknown children.
void TDefinitionParser::expectEnd()
{
    // readNextStartElement moves to the next child, or returns false at the end tag. It returns
    // false on broken XML too, so the error has to be asked for separately.
    if (mXml.readNextStartElement())
        fail(TReportDefinitionReader::tr("Unknown element <%1>.").arg(mXml.name().toString()));
    if (mXml.hasError())
        fail(mXml.errorString());
}

QString TDefinitionParser::readText()
{
    // A child element inside the text counts as an error. Afterwards the reader stands on the end
    // tag, so attributes must be read before this call, and expectEnd must not follow it.
    const QString text = mXml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (mXml.hasError())
        fail(mXml.errorString());
    return text;
}

// The root's children may change places, with one tie: a variable must stand before the fields
// that show it, because readItem looks it up among those read so far. Data sources and groups are
// checked at the end, so a body may name a source that is defined after it.
void TDefinitionParser::parse()
{
    if (!mXml.readNextStartElement())
        fail(mXml.hasError() ? mXml.errorString() : TReportDefinitionReader::tr("The definition is empty."));
    if (mXml.name() != QLatin1String("report"))
        fail(TReportDefinitionReader::tr("The root element must be <report>, not <%1>.").arg(mXml.name().toString()));
    checkAttributes({QStringLiteral("version"), QStringLiteral("name")});
    // A missing version reads as empty text and is refused like an unknown one.
    if (textAttribute(QStringLiteral("version")) != QLatin1String("1"))
        fail(TReportDefinitionReader::tr("Report definitions of version \"%1\" are not known.")
                 .arg(textAttribute(QStringLiteral("version"))));
    mDef.name = textAttribute(QStringLiteral("name"));
    while (mXml.readNextStartElement()) {
        const auto name = mXml.name();
        if (name == QLatin1String("page"))
            readPageOptions();
        else if (name == QLatin1String("datasource"))
            readDataSource();
        else if (name == QLatin1String("variable"))
            readVariable();
        else if (name == QLatin1String("pageheader"))
            readBand(mDef.pageHeader, TReportNS::bkPageHeader);
        else if (name == QLatin1String("reportheader"))
            readBand(mDef.reportHeader, TReportNS::bkReportHeader);
        else if (name == QLatin1String("body"))
            readBody();
        else if (name == QLatin1String("reportfooter"))
            readBand(mDef.reportFooter, TReportNS::bkReportFooter);
        else if (name == QLatin1String("pagefooter"))
            readBand(mDef.pageFooter, TReportNS::bkPageFooter);
        else
            fail(TReportDefinitionReader::tr("Unknown element <%1>.").arg(name.toString()));
    }
    if (mXml.hasError())
        fail(mXml.errorString());
    // The loop above stops at the root's end tag. Reading on to the end of the input brings out
    // markup behind it that would otherwise go unnoticed; comments and blank lines pass.
    mXml.readNext();
    while (!mXml.atEnd() && !mXml.hasError()) {
        if (mXml.isStartElement())
            fail(TReportDefinitionReader::tr("Unknown element <%1>.").arg(mXml.name().toString()));
        mXml.readNext();
    }
    // The root is closed at this point, so running out of input is accepted here; other errors
    // still end the load.
    if (mXml.hasError() && mXml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        fail(mXml.errorString());

    // References between parts of the definition.
    QStringList ids;
    for (const TReportDataSourceSettings &settings : std::as_const(mDef.dataSourceSettings))
        ids.append(settings.id);
    // The name is empty when the report has no body, which is allowed.
    if (!mDef.bodyDataSource.isEmpty() && !ids.contains(mDef.bodyDataSource))
        fail(TReportDefinitionReader::tr("The body reads the unknown data source \"%1\".").arg(mDef.bodyDataSource));
    // This has to wait until now because the groups are read with the body, which may stand after
    // the variables.
    for (const TReportVariable &variable : std::as_const(mDef.variables)) {
        if (variable.reset == TReportNS::rsGroup && !mDef.group(variable.groupId))
            fail(TReportDefinitionReader::tr("The variable \"%1\" is reset by the unknown group \"%2\".")
                     .arg(variable.id, variable.groupId));
    }
}

void TDefinitionParser::readPageOptions()
{
    checkAttributes({QStringLiteral("size"), QStringLiteral("orientation"), QStringLiteral("endless"),
                     QStringLiteral("margins"), QStringLiteral("font"), QStringLiteral("fontsize")});
    static const QHash<QString, QPageSize::PageSizeId> sizes = {
        {QStringLiteral("A3"), QPageSize::A3},       {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A5"), QPageSize::A5},       {QStringLiteral("Letter"), QPageSize::Letter},
        {QStringLiteral("Legal"), QPageSize::Legal},
    };
    mDef.pageSizeId = choiceAttribute(QStringLiteral("size"), sizes, QStringLiteral("A4"),
                                      TReportDefinitionReader::tr("Unknown page size \"%1\"."));
    const QString orientation = textAttribute(QStringLiteral("orientation"), QStringLiteral("portrait"));
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        fail(TReportDefinitionReader::tr("Unknown orientation \"%1\".").arg(orientation));
    mDef.orientation = orientation == QLatin1String("landscape") ? 1 : 0;
    mDef.endlessPages = boolAttribute(QStringLiteral("endless"), false);
    const QString margins = textAttribute(QStringLiteral("margins"));
    // One number sets all four sides; four go left, top, right, bottom, in millimetres. "15" gives
    // 42.52 points on each side, "10 20" fails, and extra spaces between the numbers do no harm.
    if (!margins.isEmpty()) {
        QList<double> values;
        for (const QString &part : margins.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = part.toDouble(&ok);
            if (!ok || value < 0 || value > 100)
                fail(TReportDefinitionReader::tr("\"%1\" is not a valid margin.").arg(part));
            values.append(value * pointsPerMillimetre);
        }
        if (values.size() == 1)
            mDef.margins = QMarginsF(values[0], values[0], values[0], values[0]);
        else if (values.size() == 4)
            mDef.margins = QMarginsF(values[0], values[1], values[2], values[3]);
        else
            fail(TReportDefinitionReader::tr("Margins are one number or four."));
    }
    mDef.fontFamily = textAttribute(QStringLiteral("font"), mDef.fontFamily);
    // The default family is checked as well, so a page element without a font attribute fails if
    // families() does not list that default.
    if (!TReportFonts::families().contains(mDef.fontFamily))
        fail(TReportDefinitionReader::tr("\"%1\" is not one of the program's fonts.").arg(mDef.fontFamily));
    // Rounded first and checked after: 3.6 counts as 4 and passes, 3.4 counts as 3 and fails.
    mDef.fontSize = qRound(numberAttribute(QStringLiteral("fontsize"), mDef.fontSize));
    if (mDef.fontSize < 4 || mDef.fontSize > 72)
        fail(TReportDefinitionReader::tr("Font sizes run from 4 to 72 points."));
    expectEnd();
}

void TDefinitionParser::readDataSource()
{
    checkAttributes({QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("connection"),
                     QStringLiteral("open"), QStringLiteral("parent"), QStringLiteral("filter")});
    TReportDataSourceSettings settings;
    settings.id = requiredAttribute(QStringLiteral("id"));
    settings.type = requiredAttribute(QStringLiteral("type"));
    if (settings.type != QLatin1String("sql") && settings.type != QLatin1String("model"))
        fail(TReportDefinitionReader::tr("Unknown data source type \"%1\".").arg(settings.type));
    // Settles whether TReport::run opens the source: it opens those with "begin" and passes over
    // "child".
    settings.openRole = textAttribute(QStringLiteral("open"), settings.openRole);
    if (settings.openRole != QLatin1String("begin") && settings.openRole != QLatin1String("child"))
        fail(TReportDefinitionReader::tr("Unknown open role \"%1\".").arg(settings.openRole));
    settings.connectionId = textAttribute(QStringLiteral("connection"));
    settings.parentId = textAttribute(QStringLiteral("parent"));
    settings.recordFilter = textAttribute(QStringLiteral("filter"));
    // Ids have to be unique because TReport keeps its sources in a map by id, where a second one
    // would replace the first.
    for (const TReportDataSourceSettings &other : std::as_const(mDef.dataSourceSettings)) {
        if (other.id == settings.id)
            fail(TReportDefinitionReader::tr("The data source \"%1\" is defined twice.").arg(settings.id));
    }
    // The query is the element's text, so this comes after the last attribute. A model source may
    // leave it empty.
    settings.queryText = readText().trimmed();
    if (settings.type == QLatin1String("sql") && settings.queryText.isEmpty())
        fail(TReportDefinitionReader::tr("The SQL data source \"%1\" has no query.").arg(settings.id));
    mDef.dataSourceSettings.append(settings);
}

void TDefinitionParser::readVariable()
{
    checkAttributes({QStringLiteral("id"), QStringLiteral("function"), QStringLiteral("column"),
                     QStringLiteral("expression"), QStringLiteral("reset"), QStringLiteral("group")});
    static const QHash<QString, TReportNS::TVariableFunction> functions = {
        {QStringLiteral("count"), TReportNS::vfCount},     {QStringLiteral("sum"), TReportNS::vfSum},
        {QStringLiteral("average"), TReportNS::vfAverage}, {QStringLiteral("minimum"), TReportNS::vfMinimum},
        {QStringLiteral("maximum"), TReportNS::vfMaximum},
    };
    static const QHash<QString, TReportNS::TResetScope> scopes = {
        {QStringLiteral("report"), TReportNS::rsReport},
        {QStringLiteral("page"), TReportNS::rsPage},
        {QStringLiteral("group"), TReportNS::rsGroup},
    };
    TReportVariable variable;
    variable.id = requiredAttribute(QStringLiteral("id"));
    // Asked for first, so that a missing function is reported as a missing attribute and not as an
    // unknown function with an empty name.
    requiredAttribute(QStringLiteral("function"));
    variable.function = choiceAttribute(QStringLiteral("function"), functions, QString(),
                                        TReportDefinitionReader::tr("Unknown variable function \"%1\"."));
    const QString column = textAttribute(QStringLiteral("column"));
    const QString expression = textAttribute(QStringLiteral("expression"));
    if (!column.isEmpty() && !expression.isEmpty())
        fail(TReportDefinitionReader::tr("A variable takes a column or an expression, not both."));
    // With neither a column nor an expression the source is fsData with an empty value, which the
    // check below lets through for count alone.
    variable.source = expression.isEmpty() ? TReportNS::fsData : TReportNS::fsExpression;
    variable.value = expression.isEmpty() ? column : expression;
    if (variable.value.isEmpty() && variable.function != TReportNS::vfCount)
        fail(TReportDefinitionReader::tr("The variable \"%1\" needs a column or an expression.").arg(variable.id));
    variable.reset = choiceAttribute(QStringLiteral("reset"), scopes, QStringLiteral("report"),
                                     TReportDefinitionReader::tr("Unknown reset scope \"%1\"."));
    variable.groupId = textAttribute(QStringLiteral("group"));
    // The attribute is empty here, so this call fails with its usual message. Whether the named
    // group exists is checked at the end of parse.
    if (variable.reset == TReportNS::rsGroup && variable.groupId.isEmpty())
        requiredAttribute(QStringLiteral("group"));
    expectEnd();
    mDef.variables.append(variable);
}

void TDefinitionParser::readBody()
{
    checkAttributes({QStringLiteral("datasource")});
    // The data source is a required attribute, so it is not empty after a first body, and a second
    // body ends here.
    if (!mDef.bodyDataSource.isEmpty() || mDetailSeen)
        fail(TReportDefinitionReader::tr("A report has one body."));
    mDef.bodyDataSource = requiredAttribute(QStringLiteral("datasource"));
    while (mXml.readNextStartElement()) {
        if (mXml.name() == QLatin1String("group"))
            readGroup();
        else if (mXml.name() == QLatin1String("detail"))
            readBand(mDef.detail, TReportNS::bkDetail);
        else
            fail(TReportDefinitionReader::tr("Unknown element <%1>.").arg(mXml.name().toString()));
    }
    // The detail band may be a direct child of the body or sit inside the groups; the flag covers
    // both.
    if (!mDetailSeen)
        fail(TReportDefinitionReader::tr("The body has no detail band."));
}

// Groups nest in the document but are kept as a flat list, outermost first: a country group around
// a city group gives index 0 and 1. Each level holds an optional header, then one inner group or
// the detail band, then an optional footer, in that order.
void TDefinitionParser::readGroup()
{
    // A group that has closed has had the detail band somewhere inside it, so the flag also
    // refuses a second group beside the first.
    if (mDetailSeen || (!mDef.groups.isEmpty() && mDef.groups.last().footer.present))
        fail(TReportDefinitionReader::tr("A group stands before the detail band, one inside the other."));
    checkAttributes({QStringLiteral("id"), QStringLiteral("key"), QStringLiteral("newpage")});
    TReportGroup group;
    group.id = requiredAttribute(QStringLiteral("id"));
    group.key = requiredAttribute(QStringLiteral("key"));
    group.startsOnNewPage = boolAttribute(QStringLiteral("newpage"), false);
    if (mDef.group(group.id))
        fail(TReportDefinitionReader::tr("The group \"%1\" is defined twice.").arg(group.id));
    // The inner readGroup call appends to the list and may move its elements, so the group is
    // reached by index each time; a reference kept across that call could dangle.
    const qsizetype index = mDef.groups.size();
    mDef.groups.append(group);
    // Turns true at the inner group or detail band. A header is taken before that and a footer
    // after it; a second header, footer or inner part falls through to the error.
    bool inner = false;
    while (mXml.readNextStartElement()) {
        const auto name = mXml.name();
        if (name == QLatin1String("header") && !inner && !mDef.groups[index].header.present) {
            readBand(mDef.groups[index].header, TReportNS::bkGroupHeader);
        } else if (name == QLatin1String("group") && !inner) {
            inner = true;
            readGroup();
        } else if (name == QLatin1String("detail") && !inner) {
            inner = true;
            readBand(mDef.detail, TReportNS::bkDetail);
        } else if (name == QLatin1String("footer") && inner && !mDef.groups[index].footer.present) {
            readBand(mDef.groups[index].footer, TReportNS::bkGroupFooter);
        } else {
            fail(TReportDefinitionReader::tr("<%1> is not expected here: a group holds a header, then one "
                                             "group or the detail band, then a footer.")
                     .arg(name.toString()));
        }
    }
    if (!inner)
        fail(TReportDefinitionReader::tr("The group \"%1\" holds neither a group nor the detail band.")
                 .arg(mDef.groups[index].id));
}

void TDefinitionParser::readBand(TReportBand &band, TReportNS::TBandKind kind)
{
    // The bands exist in the definition from the start with present false, so this flag tells a
    // band that was read from one left out, and catches a repeated one.
    if (band.present)
        fail(TReportDefinitionReader::tr("<%1> appears twice.").arg(mXml.name().toString()));
    checkAttributes({QStringLiteral("height")});
    band.kind = kind;
    band.present = true;
    // 10 mm becomes 28.35 points. A missing height fails inside numberAttribute, a zero or
    // negative one in the check below.
    band.height = numberAttribute(QStringLiteral("height"), 0, true) * pointsPerMillimetre;
    if (band.height <= 0)
        fail(TReportDefinitionReader::tr("A band needs a height above 0."));
    if (kind == TReportNS::bkDetail)
        mDetailSeen = true;
    // Relies on readItem leaving the reader on the item's end tag; otherwise the items after it
    // would be skipped or misread. The items keep their document order.
    while (mXml.readNextStartElement())
        band.items.append(readItem());
}

// Serves labels and fields. Lines and rectangles get their colour in readItem instead.
void TDefinitionParser::readStyle(TReportItem &item)
{
    item.name = textAttribute(QStringLiteral("name"));
    static const QHash<QString, Qt::Alignment> horizontal = {{QStringLiteral("left"), Qt::AlignLeft},
                                                             {QStringLiteral("center"), Qt::AlignHCenter},
                                                             {QStringLiteral("right"), Qt::AlignRight}};
    static const QHash<QString, Qt::Alignment> vertical = {{QStringLiteral("top"), Qt::AlignTop},
                                                           {QStringLiteral("middle"), Qt::AlignVCenter},
                                                           {QStringLiteral("bottom"), Qt::AlignBottom}};
    const QString unknown = TReportDefinitionReader::tr("Unknown alignment \"%1\".");
    // Joins one horizontal and one vertical flag, so an item that only sets align to "right" is
    // still centred vertically.
    item.alignment = choiceAttribute(QStringLiteral("align"), horizontal, QStringLiteral("left"), unknown)
                     | choiceAttribute(QStringLiteral("valign"), vertical, QStringLiteral("middle"), unknown);
    item.fontFamily = textAttribute(QStringLiteral("font"));
    // An empty family is kept as it is and not looked up; a named one must be in the program's
    // list.
    if (!item.fontFamily.isEmpty() && !TReportFonts::families().contains(item.fontFamily))
        fail(TReportDefinitionReader::tr("\"%1\" is not one of the program's fonts.").arg(item.fontFamily));
    item.fontSize = qRound(numberAttribute(QStringLiteral("fontsize"), 0));
    // 0 stands for the report's own size, so it is let through beside the range from 4 to 72.
    if (item.fontSize != 0 && (item.fontSize < 4 || item.fontSize > 72))
        fail(TReportDefinitionReader::tr("Font sizes run from 4 to 72 points."));
    item.bold = boolAttribute(QStringLiteral("bold"), false);
    item.italic = boolAttribute(QStringLiteral("italic"), false);
    item.wordWrap = boolAttribute(QStringLiteral("wrap"), false);
    item.richText = boolAttribute(QStringLiteral("rich"), false);
    item.color = colorAttribute(QStringLiteral("color"), item.color);
}

// Builds one item from the element the reader stands on. Each kind lists its own attributes, so a
// label with "decimals" or an image with "bold" is refused.
TReportItem TDefinitionParser::readItem()
{
    static const QStringList box = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                                    QStringLiteral("height")};
    static const QStringList style = {QStringLiteral("name"),   QStringLiteral("align"), QStringLiteral("valign"),
                                      QStringLiteral("font"),   QStringLiteral("fontsize"), QStringLiteral("bold"),
                                      QStringLiteral("italic"), QStringLiteral("wrap"),  QStringLiteral("rich"),
                                      QStringLiteral("color")};
    TReportItem item;
    // Taken before the children are read, since that moves the reader to later lines.
    item.line = int(mXml.lineNumber());
    const auto name = mXml.name();
    // x and y default to 0, while width and height must be given. A zero or negative size fails
    // the load.
    const auto readBox = [this, &item] {
        item.rect = QRectF(numberAttribute(QStringLiteral("x"), 0), numberAttribute(QStringLiteral("y"), 0),
                           numberAttribute(QStringLiteral("width"), 0, true),
                           numberAttribute(QStringLiteral("height"), 0, true));
        item.rect = QRectF(item.rect.topLeft() * pointsPerMillimetre, item.rect.size() * pointsPerMillimetre);
        if (item.rect.width() <= 0 || item.rect.height() <= 0)
            fail(TReportDefinitionReader::tr("An item needs a width and a height above 0."));
    };
    if (name == QLatin1String("label")) {
        checkAttributes(box + style);
        item.kind = TReportNS::ikLabel;
        readBox();
        readStyle(item);
        // A flag and not a test of item.text, so that a second text without a language is caught
        // even when the first was empty.
        bool hasDefault = false;
        // Runs to the label's end tag. A label without texts is accepted and stays empty.
        while (mXml.readNextStartElement()) {
            if (mXml.name() != QLatin1String("text"))
                fail(TReportDefinitionReader::tr("Unknown element <%1>.").arg(mXml.name().toString()));
            checkAttributes({QStringLiteral("lang")});
            const QString language = textAttribute(QStringLiteral("lang"));
            const QString text = readText();
            if (language.isEmpty()) {
                if (hasDefault)
                    fail(TReportDefinitionReader::tr("A label has one text without a language."));
                hasDefault = true;
                item.text = text;
            } else {
                // The key is cut the way TReport::setLanguage cuts the chosen code, so "pt-BR" is
                // stored as "pt" and matches. Of two texts that end up with the same key the later
                // one stays.
                item.texts.insert(language.left(2).toLower(), text);
            }
        }
    } else if (name == QLatin1String("field")) {
        checkAttributes(box + style
                        + QStringList{QStringLiteral("source"), QStringLiteral("value"), QStringLiteral("type"),
                                      QStringLiteral("dateformat"), QStringLiteral("decimals")});
        item.kind = TReportNS::ikField;
        readBox();
        readStyle(item);
        static const QHash<QString, TReportNS::TFieldSource> sources = {
            {QStringLiteral("data"), TReportNS::fsData},
            {QStringLiteral("parameter"), TReportNS::fsParameter},
            {QStringLiteral("expression"), TReportNS::fsExpression},
            {QStringLiteral("variable"), TReportNS::fsVariable},
            {QStringLiteral("system"), TReportNS::fsSystem},
        };
        static const QHash<QString, TReportNS::TDataType> types = {
            {QStringLiteral("text"), TReportNS::dtText},
            {QStringLiteral("number"), TReportNS::dtNumber},
            {QStringLiteral("date"), TReportNS::dtDate},
            {QStringLiteral("datetime"), TReportNS::dtDateTime},
        };
        item.source = choiceAttribute(QStringLiteral("source"), sources, QStringLiteral("data"),
                                      TReportDefinitionReader::tr("Unknown field source \"%1\"."));
        item.dataType = choiceAttribute(QStringLiteral("type"), types, QStringLiteral("text"),
                                        TReportDefinitionReader::tr("Unknown data type \"%1\"."));
        item.dateFormat = textAttribute(QStringLiteral("dateformat"));
        // A fraction is rounded, so 2.6 gives 3, and the upper limit is checked after that.
        item.decimals = qRound(numberAttribute(QStringLiteral("decimals"), -1));
        if (item.decimals > 10)
            fail(TReportDefinitionReader::tr("A field shows at most 10 decimals."));
        item.value = textAttribute(QStringLiteral("value"));
        // The value may stand in the attribute or as the element's text, and exactly one of the
        // two must be filled. Blanks around the text are dropped, those in the attribute are kept.
        const QString text = readText().trimmed();
        if (!item.value.isEmpty() && !text.isEmpty())
            fail(TReportDefinitionReader::tr("A field takes its value from the attribute or its text, not both."));
        if (item.value.isEmpty())
            item.value = text;
        if (item.value.isEmpty())
            fail(TReportDefinitionReader::tr("A field needs a value."));
        static const QStringList systemValues = {QStringLiteral("pageno"), QStringLiteral("pagecount"),
                                                 QStringLiteral("date"), QStringLiteral("datetime")};
        // System values and variables are checked against known names. Columns, parameters and
        // expressions are taken as written.
        if (item.source == TReportNS::fsSystem && !systemValues.contains(item.value))
            fail(TReportDefinitionReader::tr("Unknown system value \"%1\".").arg(item.value));
        if (item.source == TReportNS::fsVariable) {
            bool known = false;
            for (const TReportVariable &variable : std::as_const(mDef.variables))
                known = known || variable.id == item.value;
            if (!known)
                fail(TReportDefinitionReader::tr("Unknown variable \"%1\".").arg(item.value));
        }
        // Returns early because readText has already reached the end tag; expectEnd below would
        // read on and take the next item for an unknown child.
        return item;
    } else if (name == QLatin1String("line")) {
        checkAttributes({QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2"),
                         QStringLiteral("linewidth"), QStringLiteral("color")});
        item.kind = TReportNS::ikLine;
        // The rectangle holds the two end points as corners: a line from (0, 5) to (190, 5) has
        // height 0, and one drawn upwards has a negative height. The size check of readBox would
        // refuse both, so it is not used here.
        item.rect = QRectF(QPointF(numberAttribute(QStringLiteral("x1"), 0, true),
                                   numberAttribute(QStringLiteral("y1"), 0, true)) * pointsPerMillimetre,
                           QPointF(numberAttribute(QStringLiteral("x2"), 0, true),
                                   numberAttribute(QStringLiteral("y2"), 0, true)) * pointsPerMillimetre);
    } else if (name == QLatin1String("rect")) {
        checkAttributes(box + QStringList{QStringLiteral("linewidth"), QStringLiteral("color"), QStringLiteral("fill")});
        item.kind = TReportNS::ikRectangle;
        readBox();
        item.fillColor = colorAttribute(QStringLiteral("fill"), QColor());
    } else if (name == QLatin1String("image")) {
        checkAttributes(box + QStringList{QStringLiteral("src")});
        item.kind = TReportNS::ikImage;
        readBox();
        item.value = requiredAttribute(QStringLiteral("src"));
        const QUrl url(item.value);
        const QString scheme = url.scheme().toLower();
        // Only images built into the program or embedded in the definition get through. A plain
        // file name such as "logo.png" has no scheme and is refused. The message quotes at most 60
        // characters of the address.
        if (scheme != QLatin1String("qrc") && scheme != QLatin1String("data"))
            fail(TReportDefinitionReader::tr("Images come from qrc: or data: addresses only, not \"%1\".")
                     .arg(item.value.left(60)));
    } else {
        fail(TReportDefinitionReader::tr("Unknown element <%1>.").arg(name.toString()));
    }
    // The width is in points, unlike the coordinates, and is therefore not converted. Without a
    // colour attribute the item keeps its black.
    if (item.kind == TReportNS::ikLine || item.kind == TReportNS::ikRectangle) {
        item.lineWidth = numberAttribute(QStringLiteral("linewidth"), 0.5);
        if (item.lineWidth < 0 || item.lineWidth > 20)
            fail(TReportDefinitionReader::tr("Line widths run from 0 to 20 points."));
        item.color = colorAttribute(QStringLiteral("color"), item.color);
    }
    // The label's loop has already reached its end tag, and expectEnd would read on into the next
    // item. For lines, rectangles and images the reader is still on the start tag, and this call
    // moves it to the end tag.
    if (item.kind != TReportNS::ikLabel)
        expectEnd();
    return item;
}

} // namespace

bool TReportDefinitionReader::read(const QString &xml, TReportDef &definition, QString &error)
{
    // Filled apart from the caller's definition, which stays unchanged when the load fails.
    TReportDef loaded;
    TDefinitionParser parser(xml, loaded);
    try {
        parser.parse();
    } catch (const TLoadError &failure) {
        // The message goes in last because it can quote text from the document: a place marker in
        // that text would be filled by any arg that followed. For checks made after an element or
        // the whole document was read, the position is where that reading ended, not where the
        // mistake stands.
        error = tr("Line %1, column %2: %3")
                    .arg(parser.mXml.lineNumber())
                    .arg(parser.mXml.columnNumber())
                    .arg(failure.message);
        return false;
    }
    // Replaces the whole definition, so nothing from an earlier load remains in it.
    definition = loaded;
    error.clear();
    return true;
}
