#include "report/report_paginator_p.h"

#include "report/report_data_source.h"
#include "report/report_evaluator.h"
#include "report/report_page_painter_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QUrl>

#include <cmath>
#include <limits>

namespace {

// Ends the pass from anywhere inside it.
struct TPaginatorStop
{
    TReportPaginator::Outcome outcome;
    QString error;
};

struct TVariableState
{
    double sum = 0;
    double minimum = 0;
    double maximum = 0;
    qint64 count = 0;
    qint64 numbers = 0;
};

QString defaultDateFormat(TReportNS::TDataType type, const QVariant &value)
{
    if (type == TReportNS::dtDateTime || value.typeId() == QMetaType::QDateTime)
        return QStringLiteral("yyyy-MM-dd HH:mm");
    return QStringLiteral("yyyy-MM-dd");
}

QString formatValue(const QVariant &value, const TReportItem &item)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime) {
        const QString format = item.dateFormat.isEmpty() ? defaultDateFormat(item.dataType, value) : item.dateFormat;
        if (type == QMetaType::QDate)
            return value.toDate().toString(format);
        if (type == QMetaType::QTime)
            return value.toTime().toString(item.dateFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : item.dateFormat);
        return value.toDateTime().toString(format);
    }
    if (item.dataType == TReportNS::dtNumber && item.decimals >= 0) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return QString::number(number, 'f', item.decimals);
    }
    if (type == QMetaType::Double || type == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QImage loadImage(const QString &address)
{
    const QUrl url(address);
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return QImage(QLatin1Char(':') + url.path());
    const qsizetype comma = address.indexOf(u',');
    if (comma < 0 || !address.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QImage();
    return QImage::fromData(QByteArray::fromBase64(address.mid(comma + 1).toLatin1()));
}

} // namespace

struct TReportPaginator::TState
{
    QList<TReportPage> pages;
    TReportPage page;
    double y = 0;
    double bottom = 0;
    bool pageHasBody = false;
    bool pageHasRows = false; // group or detail bands, after which a group may start a new page
    QSizeF pageSize;

    TReportDataSource *source = nullptr;
    QStringList columns;
    QVariantList row;
    QHash<QString, int> columnIndexes;
    bool rowChanged = true;
    bool variablesChanged = true;

    QList<TVariableState> variables;
    QHash<QString, QImage> images;
};

TReportPaginator::TReportPaginator(TReportDef &definition, TReportEvaluator &evaluator)
    : mDef(definition)
    , mEvaluator(evaluator)
{
}

TReportPaginator::~TReportPaginator() = default;

TReportPaginator::Outcome TReportPaginator::run(QList<TReportPage> &pages, QString &error)
{
    d = std::make_unique<TState>();
    d->variables.resize(mDef.variables.size());
    d->pageSize = mDef.pageSizePoints();
    pages.clear();
    error.clear();
    mEvaluator.setObject(QStringLiteral("param"), mParameters);

    const auto cancelCheck = [this] {
        if (mCancelled && mCancelled())
            throw TPaginatorStop{Cancelled, QString()};
    };
    const auto variableValue = [this](int index) -> QVariant {
        const TVariableState &state = d->variables.at(index);
        switch (mDef.variables.at(index).function) {
        case TReportNS::vfCount:
            return state.count;
        case TReportNS::vfSum:
            return state.sum;
        case TReportNS::vfAverage:
            return state.numbers > 0 ? QVariant(state.sum / double(state.numbers)) : QVariant();
        case TReportNS::vfMinimum:
            return state.numbers > 0 ? QVariant(state.minimum) : QVariant();
        case TReportNS::vfMaximum:
            return state.numbers > 0 ? QVariant(state.maximum) : QVariant();
        }
        return QVariant();
    };
    const auto prepareScript = [this, &variableValue] {
        if (d->rowChanged) {
            mEvaluator.setObject(QStringLiteral("row"), d->columns, d->row);
            d->rowChanged = false;
        }
        if (d->variablesChanged) {
            QVariantHash values;
            for (int i = 0; i < mDef.variables.size(); ++i)
                values.insert(mDef.variables.at(i).id, variableValue(i));
            mEvaluator.setObject(QStringLiteral("variable"), values);
            d->variablesChanged = false;
        }
    };
    const auto evaluate = [this, &prepareScript](const QString &script, int line) {
        prepareScript();
        QVariant value;
        if (!mEvaluator.evaluateValue(script, value))
            throw TPaginatorStop{Failed, tr("The expression in line %1 failed: %2").arg(line).arg(mEvaluator.lastError())};
        return value;
    };
    const auto columnValue = [this](const QString &column, int line) {
        const int index = d->columnIndexes.value(column, -1);
        if (index < 0)
            throw TPaginatorStop{Failed, tr("The field in line %1 reads the unknown column \"%2\".").arg(line).arg(column)};
        return d->row.value(index);
    };

    const auto makeElement = [&](const TReportItem &item, const QPointF &origin) {
        TReportElement element;
        element.rect = item.rect.translated(origin);
        element.name = item.name;
        element.fontFamily = item.fontFamily.isEmpty() ? mDef.fontFamily : item.fontFamily;
        element.fontSize = item.fontSize > 0 ? item.fontSize : mDef.fontSize;
        element.bold = item.bold;
        element.italic = item.italic;
        element.wordWrap = item.wordWrap;
        element.richText = item.richText;
        element.alignment = item.alignment;
        element.color = item.color;
        element.fillColor = item.fillColor;
        element.lineWidth = item.lineWidth;
        switch (item.kind) {
        case TReportNS::ikLabel:
            element.text = item.texts.value(mLanguage, item.text);
            break;
        case TReportNS::ikField:
            switch (item.source) {
            case TReportNS::fsData:
                element.text = formatValue(columnValue(item.value, item.line), item);
                if (element.name.isEmpty())
                    element.name = item.value;
                break;
            case TReportNS::fsParameter:
                element.text = formatValue(mParameters.value(item.value), item);
                break;
            case TReportNS::fsExpression:
                element.text = formatValue(evaluate(item.value, item.line), item);
                break;
            case TReportNS::fsVariable:
                for (int i = 0; i < mDef.variables.size(); ++i) {
                    if (mDef.variables.at(i).id == item.value)
                        element.text = formatValue(variableValue(i), item);
                }
                break;
            case TReportNS::fsSystem:
                if (item.value == QLatin1String("pageno")) {
                    element.text = QString::number(d->page.number);
                } else if (item.value == QLatin1String("pagecount")) {
                    element.text = QStringLiteral("%1");
                    element.pageCountPending = true;
                } else if (item.value == QLatin1String("date")) {
                    element.text = formatValue(QDate::currentDate(), item);
                } else {
                    element.text = formatValue(QDateTime::currentDateTime(), item);
                }
                break;
            }
            break;
        case TReportNS::ikLine:
            element.kind = TReportElement::Line;
            break;
        case TReportNS::ikRectangle:
            element.kind = TReportElement::Rectangle;
            break;
        case TReportNS::ikImage: {
            element.kind = TReportElement::Image;
            auto found = d->images.find(item.value);
            if (found == d->images.end()) {
                const QImage image = loadImage(item.value);
                if (image.isNull())
                    throw TPaginatorStop{Failed, tr("The image in line %1 could not be read.").arg(item.line)};
                found = d->images.insert(item.value, image);
            }
            element.image = *found;
            break;
        }
        }
        return element;
    };

    // A band as it lies at top: a text that wraps grows, and its band with it, to hold every
    // line, since the names a report shows are the school's and of any length.
    const auto build = [&](const TReportBand &band, double top, const QString &groupId) {
        TReportBandInstance instance;
        instance.kind = band.kind;
        instance.groupId = groupId;
        instance.rect = QRectF(mDef.margins.left(), top, d->pageSize.width() - mDef.margins.left() - mDef.margins.right(),
                               band.height);
        instance.elements.reserve(band.items.size());
        for (const TReportItem &item : band.items) {
            TReportElement element = makeElement(item, instance.rect.topLeft());
            if (element.kind == TReportElement::Text && element.wordWrap && !element.text.isEmpty()) {
                const double needed = TReportPagePainter::wrappedTextHeight(element);
                if (needed > element.rect.height()) {
                    element.rect.setHeight(needed);
                    instance.rect.setBottom(std::max(instance.rect.bottom(), element.rect.bottom()));
                }
            }
            instance.elements.append(std::move(element));
        }
        return instance;
    };
    const auto place = [&](const TReportBand &band, double top, const QString &groupId) {
        d->page.bands.append(build(band, top, groupId));
    };

    const auto startPage = [&] {
        cancelCheck();
        d->page = TReportPage();
        d->page.number = int(d->pages.size()) + 1;
        d->page.size = d->pageSize;
        d->page.pageSize = QPageSize(mDef.pageSizeId);
        d->page.orientation = mDef.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
        if (mPageStarted && !mPageStarted(d->page.number))
            throw TPaginatorStop{Cancelled, QString()};
        d->pageHasBody = false;
        d->pageHasRows = false;
        d->y = mDef.margins.top();
        d->bottom = mDef.endlessPages ? std::numeric_limits<double>::infinity()
                                      : d->pageSize.height() - mDef.margins.bottom()
                                            - (mDef.pageFooter.present ? mDef.pageFooter.height : 0);
        for (int i = 0; i < mDef.variables.size(); ++i) {
            if (mDef.variables.at(i).reset == TReportNS::rsPage) {
                d->variables[i] = TVariableState();
                d->variablesChanged = true;
            }
        }
        if (mDef.pageHeader.present) {
            place(mDef.pageHeader, d->y, QString());
            d->y += mDef.pageHeader.height;
        }
    };

    const auto finishPage = [&] {
        if (mDef.endlessPages) {
            const double height = d->y + (mDef.pageFooter.present ? mDef.pageFooter.height : 0) + mDef.margins.bottom();
            d->page.size.setHeight(height);
            d->page.pageSize = QPageSize(d->page.size, QPageSize::Point, QStringLiteral("Endless"), QPageSize::ExactMatch);
            d->page.orientation = QPageLayout::Portrait;
        }
        if (mDef.pageFooter.present)
            place(mDef.pageFooter, d->page.size.height() - mDef.margins.bottom() - mDef.pageFooter.height, QString());
        d->pages.append(std::move(d->page));
    };

    const auto addBand = [&](const TReportBand &band, const QString &groupId) {
        if (!band.present)
            return;
        TReportBandInstance instance = build(band, d->y, groupId);
        if (d->pageHasBody && d->y + instance.rect.height() > d->bottom) {
            finishPage();
            startPage();
            // Built again on the new page, where page values start afresh.
            instance = build(band, d->y, groupId);
        }
        const double height = instance.rect.height();
        d->page.bands.append(std::move(instance));
        d->y += height;
        d->pageHasBody = true;
        d->pageHasRows = d->pageHasRows || band.kind == TReportNS::bkGroupHeader || band.kind == TReportNS::bkDetail
                         || band.kind == TReportNS::bkGroupFooter;
    };

    const auto resetGroupVariables = [&](const QString &groupId) {
        for (int i = 0; i < mDef.variables.size(); ++i) {
            const TReportVariable &variable = mDef.variables.at(i);
            if (variable.reset == TReportNS::rsGroup && variable.groupId == groupId) {
                d->variables[i] = TVariableState();
                d->variablesChanged = true;
            }
        }
    };

    const auto updateVariables = [&] {
        for (int i = 0; i < mDef.variables.size(); ++i) {
            const TReportVariable &variable = mDef.variables.at(i);
            TVariableState &state = d->variables[i];
            ++state.count;
            if (variable.function != TReportNS::vfCount) {
                const QVariant value = variable.source == TReportNS::fsData ? columnValue(variable.value, 0)
                                                                            : evaluate(variable.value, 0);
                bool ok = false;
                const double number = value.toDouble(&ok);
                if (ok && std::isfinite(number)) {
                    state.sum += number;
                    state.minimum = state.numbers == 0 ? number : std::min(state.minimum, number);
                    state.maximum = state.numbers == 0 ? number : std::max(state.maximum, number);
                    ++state.numbers;
                }
            }
        }
        d->variablesChanged = true;
    };

    try {
        if (!mDef.bodyDataSource.isEmpty()) {
            d->source = mDef.dataSources.value(mDef.bodyDataSource);
            if (!d->source)
                throw TPaginatorStop{Failed, tr("The data source \"%1\" does not exist.").arg(mDef.bodyDataSource)};
            const int count = d->source->columnCount();
            for (int column = 0; column < count; ++column) {
                d->columns.append(d->source->columnName(column));
                d->columnIndexes.insert(d->columns.last(), column);
            }
            for (const TReportGroup &group : std::as_const(mDef.groups)) {
                if (!d->columnIndexes.contains(group.key))
                    throw TPaginatorStop{Failed, tr("The group \"%1\" is keyed by the unknown column \"%2\".")
                                                     .arg(group.id, group.key)};
            }
        }
        startPage();
        addBand(mDef.reportHeader, QString());
        if (d->source) {
            const int groupCount = int(mDef.groups.size());
            QList<int> keyColumns;
            for (const TReportGroup &group : std::as_const(mDef.groups))
                keyColumns.append(d->columnIndexes.value(group.key));
            bool first = true;
            QVariantList previous;
            while (true) {
                cancelCheck();
                if (!d->source->next())
                    break;
                QVariantList row;
                row.reserve(d->columns.size());
                for (int column = 0; column < d->columns.size(); ++column)
                    row.append(d->source->value(column));
                int changed = first ? 0 : groupCount;
                for (int g = 0; !first && g < groupCount; ++g) {
                    if (row.at(keyColumns.at(g)) != previous.at(keyColumns.at(g))) {
                        changed = g;
                        break;
                    }
                }
                if (!first) {
                    for (int g = groupCount - 1; g >= changed; --g)
                        addBand(mDef.groups.at(g).footer, mDef.groups.at(g).id);
                }
                d->row = row;
                d->rowChanged = true;
                for (int g = changed; g < groupCount; ++g) {
                    const TReportGroup &group = mDef.groups.at(g);
                    resetGroupVariables(group.id);
                    if (group.startsOnNewPage && d->pageHasRows && !mDef.endlessPages) {
                        finishPage();
                        startPage();
                    }
                    addBand(group.header, group.id);
                }
                updateVariables();
                addBand(mDef.detail, QString());
                previous = std::move(row);
                first = false;
            }
            if (!d->source->errorText().isEmpty())
                throw TPaginatorStop{Failed, tr("Reading the data source \"%1\" failed: %2")
                                                 .arg(d->source->id(), d->source->errorText())};
            for (int g = groupCount - 1; !first && g >= 0; --g)
                addBand(mDef.groups.at(g).footer, mDef.groups.at(g).id);
        }
        addBand(mDef.reportFooter, QString());
        finishPage();
    } catch (const TPaginatorStop &stop) {
        error = stop.error;
        d.reset();
        return stop.outcome;
    }
    pages = std::move(d->pages);
    d.reset();
    return Done;
}
