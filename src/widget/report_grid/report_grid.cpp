#include "widget/report_grid/report_grid.h"

#include "content/music/score_text.h"
#include "content/reports/report_params.h"
#include "core/task_result.h"
#include "core/text/time_text.h"
#include "widget/forms/dpi_scale.h"
#include "widget/report_grid/report_grid_log_p.h"
#include "widget/skin/skinning.h"
#include "widget/value/table_widget.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

constexpr int headingLightBlue = 52;
constexpr int headingLightGrey = 53;

void setHeaderFixed(QHeaderView *header)
{
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
}

} // namespace

TReportGrid::TReportGrid(QWidget *parent)
    : QFrame(parent)
    , query(std::make_unique<TSqlQuery>())
{
    filling = true;

    body = new TTableWidget(this);
    body->setObjectName(QStringLiteral("ReportBody"));
    const QFont font = body->font();
    const int lineHeight = QFontMetrics(font).lineSpacing();
    body->setFrameShape(mSubframeShape);
    body->setSelectionMode(QAbstractItemView::SingleSelection);
    body->setSelectionBehavior(QAbstractItemView::SelectRows);
    body->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body->verticalHeader()->hide();
    setHeaderFixed(body->horizontalHeader());
    body->horizontalHeader()->setFixedHeight(2 * lineHeight);

    summary = new TTableWidget(this);
    summary->setObjectName(QStringLiteral("ReportSummary"));
    summary->setFrameShape(mSubframeShape);
    summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summary->setFont(font);
    summary->setFixedHeight(lineHeight);
    summary->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summary->verticalHeader()->hide();
    setHeaderFixed(summary->horizontalHeader());
    summary->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    connect(body->horizontalHeader(), &QHeaderView::sectionResized, this, &TReportGrid::reportSectionResized);
    connect(body->horizontalScrollBar(), &QScrollBar::valueChanged, summary->horizontalScrollBar(),
            &QScrollBar::setValue);
    body->viewport()->installEventFilter(this);
    connect(body, &QTableWidget::itemSelectionChanged, this, &TReportGrid::reportSelectionChanged);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(body, 1);
    layout->addWidget(summary, 0, Qt::AlignLeft | Qt::AlignBottom);

    filling = false;
}

TReportGrid::~TReportGrid() = default;

QTableWidgetItem *TReportGrid::durationItem(int seconds, bool blank) const
{
    auto *item = new QTableWidgetItem(blank ? QStringLiteral("-") : formatDuration(seconds, false));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

bool TReportGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == body->viewport() && event->type() == QEvent::Resize)
        summary->setFixedWidth(body->viewport()->width());
    return QFrame::eventFilter(watched, event);
}

QTableWidgetItem *TReportGrid::fractionItem(int part, int total, bool blank) const
{
    auto *item = new QTableWidgetItem(blank ? QStringLiteral("-") : QStringLiteral("%1 / %2").arg(part).arg(total));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

bool TReportGrid::isEmpty() const
{
    return body->rowCount() == 0;
}

QTableWidgetItem *TReportGrid::percentItem(int part, int total, bool blank) const
{
    auto *item = new QTableWidgetItem(blank ? QStringLiteral("-") : scorePercentText(part, total, true));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void TReportGrid::reportSectionResized(int logicalIndex, int oldSize, int newSize)
{
    summary->horizontalHeader()->resizeSection(logicalIndex, newSize);
    Q_EMIT columnResized(logicalIndex, oldSize, newSize);
}

void TReportGrid::reportSelectionChanged()
{
    if (!filling)
        Q_EMIT itemSelectionChanged();
}

void TReportGrid::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (body->wordWrap())
        resizeRows();
}

void TReportGrid::resizeRows()
{
    body->setWordWrap(true);
    body->resizeRowsToContents();
}

void TReportGrid::resizeSummaryHeight()
{
    const int height = summary->horizontalHeader()->frameSize().height() + 2 * summary->frameWidth();
    summary->setFixedHeight(height);
    qCDebug(lcReportGrid) << objectName() << "summary_height" << height;
}

int TReportGrid::selectedValue(int n) const
{
    const int row = body->currentRow();
    if (row < 0)
        return 0;
    const QTableWidgetItem *item = body->item(row, 0);
    return item ? item->data(Qt::UserRole + n).toInt() : 0;
}

void TReportGrid::setColumnCount(int count)
{
    body->setColumnCount(0);
    summary->setColumnCount(0);
    body->setColumnCount(count);
    summary->setColumnCount(count);
    for (int column = 0; column < count; ++column)
        summary->setHorizontalHeaderItem(column, new QTableWidgetItem(column == 0 ? tr("Total") : QString()));
}

void TReportGrid::setFilling(bool on)
{
    filling = on;
    if (!on)
        query = std::make_unique<TSqlQuery>();
}

void TReportGrid::setFrameShape(QFrame::Shape shape)
{
    if (shape == mSubframeShape)
        return;
    mSubframeShape = shape;
    body->setFrameShape(shape);
    summary->setFrameShape(shape);
}

QTableWidgetItem *TReportGrid::setHeader(int column, const QString &text, int width, Qt::Alignment alignment,
                                         const QColor &background)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    if (QTableWidgetItem *total = summary->horizontalHeaderItem(column))
        total->setTextAlignment(alignment);
    if (background != QColor(Qt::transparent))
        item->setBackground(QBrush(background));
    body->setHorizontalHeaderItem(column, item);

    QHeaderView *header = body->horizontalHeader();
    if (width > 0) {
        int target = int(width * dpiScaleForDevice(this));
        const QFontMetrics metrics(item->font());
        for (const QString &line : text.split(QLatin1Char('\n')))
            target = qMax(target, metrics.horizontalAdvance(line) + 20);
        header->resizeSection(column, target);
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    } else if (width == 0) {
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    } else {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    return item;
}

void TReportGrid::setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate)
{
    body->setItemDelegateForColumn(column, delegate);
}

void TReportGrid::setQuestionsHeaders(int column, bool marks, bool plain, bool withPercent)
{
    if (column == -1)
        return;
    const QString heading = plain ? tr("Questions") : marks ? tr("Questions\nMarks") : tr("Questions\nScore");
    const QColor colour = TSkinning::color(headingLightBlue);
    setHeader(column, heading, 90, Qt::AlignCenter, colour);
    if (withPercent)
        setHeader(column + 1, QStringLiteral("%"), 60, Qt::AlignCenter, colour);
}

bool TReportGrid::setReport(TReportParams *params, TTaskResult &result, const QSqlDatabase &db)
{
    if (!params->buildQuery(result))
        return false;
    query = std::make_unique<TSqlQuery>(db);
    return query->exec(result, params->sql);
}

void TReportGrid::setScoreHeaders(int column, bool marks, bool plain)
{
    if (column == -1)
        return;
    const QString heading = marks ? (plain ? tr("Marks") : tr("Detailed\nMarks"))
                                  : (plain ? tr("Score") : tr("Detailed\nScore"));
    const QColor colour = TSkinning::color(headingLightGrey);
    setHeader(column, heading, 110, Qt::AlignCenter, colour);
    setHeader(column + 1, QStringLiteral("%"), 60, Qt::AlignCenter, colour);
}

void TReportGrid::setWordWrap(bool on)
{
    body->setTextElideMode(on ? Qt::ElideNone : Qt::ElideRight);
    body->setWordWrap(on);
}

void TReportGrid::showEvent(QShowEvent *event)
{
    if (body->wordWrap())
        resizeRows();
    QFrame::showEvent(event);
}
