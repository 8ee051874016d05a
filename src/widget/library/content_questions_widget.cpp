/*
 * Shows library questions as flat rows and keeps their column layout. setupColumns installs
 * delegates, header texts and widths; a refill runs it again with the visibility read back from
 * the columns, which are the only place that state is kept. setQuestionList fetches the questions
 * in one call and builds the rows, and setThreadNames goes through it before writing its names by
 * row index. When the question column changes width, sectionResized passes the width to the HTML
 * delegate and makes the view ask for row sizes again.
 */
#include "widget/library/content_questions_widget.h"

#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "core/int_text_list.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/html_delegate/icon_delegate.h"
#include "widget/skin/button_image_table.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtWidgets/QHeaderView>

#include <optional>

namespace {

using C = TContentQuestionsWidget;

// The icon of each question kind, built once for the run.
const QHash<int, QIcon> &typeIcons()
{
    static const QHash<int, QIcon> icons = [] {
        using I = TContentQuestion::IconType;
        const TButtonImageTable *table = TButtonImageTable::instance();
        const auto icon = [table](const char *name) { return table->buttonIcon(QLatin1String(name)); };
        // A kind without an entry here gets an empty icon from value(), so its type cell stays
        // blank.
        return QHash<int, QIcon>{
            {int(I::FigureChords), icon("question_figureChords")},
            {int(I::Highlight), icon("question_highlight")},
            {int(I::JazzChords), icon("question_jazzChords")},
            {int(I::MultChoice), icon("question_multChoice")},
            {int(I::Notation), icon("question_notation")},
            {int(I::Tap), icon("question_tap")},
            {int(I::Text), icon("question_text")},
            {int(I::Record), icon("question_record")},
            {int(I::Presentation), icon("question_presentation")},
        };
    }();
    return icons;
}

// Ratings 2, 3 and 5 give "2,3,5"; an empty list gives an empty text.
QString ratingsText(const QList<int> &ratings)
{
    QStringList numbers;
    numbers.reserve(ratings.size());
    for (int rating : ratings)
        numbers.append(QString::number(rating));
    return numbers.join(QLatin1Char(','));
}

} // namespace

TContentQuestionsWidget::TContentQuestionsWidget(QWidget *parent)
    : TTreeWidget(parent)
{
    const TButtonImageTable *table = TButtonImageTable::instance();
    mFavouriteIcon = table->buttonIcon(QStringLiteral("btnFavList"));
    mLockIcon = table->buttonIcon(QStringLiteral("content_lock"));

    setEditTriggers(NoEditTriggers);
    setSelectionMode(ExtendedSelection);
    setIndentation(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setWordWrap(true);
    // The view measures the first row and uses its height for all, which spares laying out every
    // HTML text but gives a taller one further down no extra room.
    setUniformRowHeights(true);

    mHtmlDelegate = new THtmlDelegate(4, 1, this);
    mHtmlDelegate->wordWrap = false;
    mIconDelegate = new TIconDelegate(this);
    mIconDelegate->alignment = Qt::AlignHCenter | Qt::AlignTop;
    mIconDelegate->margins = QMargins(0, 6, 0, 0);
    // The scale is read once, at construction: a scale of 1.5 gives icons of 30 by 30.
    const int iconSide = qRound(20 * dpiScaleForWidget(this));
    mIconDelegate->iconSize = QSize(iconSide, iconSide);

    // The delegates must exist by now, since setupColumns installs them. Connecting afterwards
    // keeps this first layout from calling sectionResized.
    setupColumns(true, true, true);
    connect(header(), &QHeaderView::sectionResized, this, &TContentQuestionsWidget::sectionResized);
}

void TContentQuestionsWidget::setupColumns(bool showLocked, bool showThread, bool showFavorite)
{
    setColumnCount(ColumnCount);
    // The view does not take ownership of column delegates; these live as long as the tree because
    // they were created as its children.
    for (int column : {C::TypeColumn, C::LockedColumn, C::FavoriteColumn})
        setItemDelegateForColumn(column, mIconDelegate);
    setItemDelegateForColumn(QuestionColumn, mHtmlDelegate);
    setColumnHidden(LockedColumn, !showLocked);
    setColumnHidden(ThreadColumn, !showThread);
    setColumnHidden(FavoriteColumn, !showFavorite);

    struct ColumnSetup
    {
        int column;
        QString text;
        QString toolTip;
        int width; // 0: the column stretches
        bool centred;
    };
    const ColumnSetup columns[] = {
        {TypeColumn, tr("Type"), tr("Type"), 40, true},
        {LockedColumn, QString(), tr("Locked"), 28, false},
        {FavoriteColumn, QString(), tr("Favorite"), 28, false},
        {QuestionColumn, tr("Question"), tr("Question"), 0, false},
        {ThreadColumn, tr("Thread"), tr("Thread"), 100, false},
        {LevelColumn, tr("Level"), tr("Level"), 50, true},
    };
    QTreeWidgetItem *headerRow = headerItem();
    QHeaderView *headerView = header();
    // A stretching last section would give the spare width to the level column instead of the
    // question column.
    headerView->setStretchLastSection(false);
    for (const ColumnSetup &setup : columns) {
        // The texts are translated anew on each call, which is how refreshColumns brings the
        // header into a new language.
        headerRow->setText(setup.column, setup.text);
        headerRow->setToolTip(setup.column, setup.toolTip);
        headerRow->setTextAlignment(setup.column, setup.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (setup.width > 0) {
            headerView->setSectionResizeMode(setup.column, QHeaderView::Fixed);
            headerView->resizeSection(setup.column, setup.width);
        } else {
            headerView->setSectionResizeMode(setup.column, QHeaderView::Stretch);
        }
    }
}

void TContentQuestionsWidget::refreshColumns()
{
    setupColumns(!isColumnHidden(LockedColumn), !isColumnHidden(ThreadColumn), !isColumnHidden(FavoriteColumn));
}

void TContentQuestionsWidget::setQuestionList(const TIntTextList &list, const QSet<int> &favourites)
{
    const QHash<int, QIcon> &icons = typeIcons();
    const TWidgetRefreshGuard guard(this);

    // Remembers the number, not the row, because clear() deletes the rows. The optional keeps "no
    // current row" apart from any real number.
    std::optional<int> currentNumber;
    if (const QTreeWidgetItem *item = currentItem())
        currentNumber = itemValue(item);
    const bool showLocked = !isColumnHidden(LockedColumn);
    const bool showThread = !isColumnHidden(ThreadColumn);
    const bool showFavorite = !isColumnHidden(FavoriteColumn);
    clear();
    setupColumns(showLocked, showThread, showFavorite);

    // The lookup takes a set, so a number listed twice is asked for once, yet still gets two rows
    // below.
    const QHash<int, TContentQuestionPtr> questions =
        TContentQuestionData::instance()->questionsByNumbers(list.valueSet());
    // A limit of 80 gives a text of 81 characters a tooltip and one of 80 none; zero or less turns
    // these tooltips off.
    const int maxToolTip = toolTipLength();
    const QString lockToolTip = tr("This question cannot be edited.");

    QList<QTreeWidgetItem *> rows;
    rows.reserve(list.size());
    QTreeWidgetItem *chosen = nullptr;
    for (const TIntText &entry : list) {
        // Made without a parent: the tree owns the rows only from addTopLevelItems on, which
        // inserts them in one step.
        auto *row = new QTreeWidgetItem;
        row->setText(QuestionColumn, entry.text);
        if (maxToolTip > 0 && entry.text.size() > maxToolTip)
            row->setToolTip(QuestionColumn, entry.text);
        row->setData(0, Qt::UserRole, entry.value);
        // The first row is the default and a later match replaces it. With 12 current and the list
        // 7, 12, 9, chosen is first row 7, then row 12. If the number is listed twice, the last
        // one wins.
        if (rows.isEmpty() || (currentNumber && entry.value == *currentNumber))
            chosen = row;
        rows.append(row);

        const TContentQuestionPtr question = questions.value(entry.value);
        if (entry.text.isEmpty()) {
            row->setText(QuestionColumn, question ? question->summaryHtml()
                                                  : tr("Question number %1 is no longer on file").arg(entry.value));
        }
        // A number without a question still keeps its row, with text and value but no icons or
        // level. setThreadNames relies on this.
        if (!question)
            continue;
        row->setIcon(TypeColumn, icons.value(int(question->iconType())));
        // The lock is worked out only while its column is shown, so after unhiding the column the
        // list must be filled again. The favourite mark below is set either way.
        if (showLocked) {
            const bool editable = question->isEditable();
            row->setIcon(LockedColumn, editable ? QIcon() : mLockIcon);
            row->setToolTip(LockedColumn, editable ? QString() : lockToolTip);
        }
        row->setIcon(FavoriteColumn, favourites.contains(entry.value) ? mFavouriteIcon : QIcon());
        const QString level = ratingsText(question->ratings());
        row->setText(LevelColumn, level);
        row->setTextAlignment(LevelColumn, Qt::AlignCenter);
        // Ratings 1,2,3,4 get a tooltip with the full text; 1,2,3 do not.
        if (question->ratings().size() > 3)
            row->setToolTip(LevelColumn, level);
    }
    addTopLevelItems(rows);
    // For an empty list chosen is still null, which leaves no current row.
    setCurrentItem(chosen);
}

void TContentQuestionsWidget::setThreadNames(const TIntTextList &threads, const QSet<int> &favourites)
{
    TIntTextList numbers(int(threads.size()));
    // The empty text makes setQuestionList show each question's own summary; passing the thread
    // name here would put it in the question column.
    for (const TIntText &entry : threads)
        numbers.add(entry.value, QString());
    setQuestionList(numbers, favourites);
    // Index i fits both sides only because setQuestionList adds exactly one row per entry, in list
    // order. Skipping or sorting rows there would put names on the wrong questions.
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setText(ThreadColumn, threads.at(i).text);
}

void TContentQuestionsWidget::setCurrentThreadText(const QString &text)
{
    // Changes only the shown cell, and does nothing without a current row. The next refill builds
    // new rows and drops the text.
    if (QTreeWidgetItem *row = currentItem())
        row->setText(ThreadColumn, text);
}

void TContentQuestionsWidget::sectionResized(int logicalIndex, int, int newSize)
{
    // Only the question column is drawn by the delegate that needs to know its width.
    if (logicalIndex != QuestionColumn)
        return;
    // Has to be set before the signal below, as the size hints requested in answer to it may
    // depend on this width.
    mHtmlDelegate->columnWidth = newSize;
    const int rowCount = topLevelItemCount();
    if (rowCount == 0)
        return;
    // No data has changed; the size hint role tells the view that the sizes it holds for these
    // rows are out of date.
    emit model()->dataChanged(indexFromItem(topLevelItem(0), QuestionColumn),
                              indexFromItem(topLevelItem(rowCount - 1), QuestionColumn), {Qt::SizeHintRole});
}

void TContentQuestionsWidget::showEvent(QShowEvent *event)
{
    // Repeated on every show because setupColumns puts these two columns back to 40 and 50 at each
    // refill. It precedes the base handler so that the widths are set before the tree handles the
    // event.
    fitColumnToHeader(TypeColumn);
    fitColumnToHeader(LevelColumn);
    TTreeWidget::showEvent(event);
}
