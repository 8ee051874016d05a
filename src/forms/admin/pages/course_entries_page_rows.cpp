/*
 * Lays out and fills the entry tree and the totals line that goes with it, in one of two forms:
 * eight columns for a test, or just number and description for other courses. A tree row and its
 * entry are matched by index alone, so the tree and mEntries must stay in the same order.
 * updateEntryRow rewrites one row from its entry; updateTotals then sums the list and refreshes
 * the share of every drill, because a share depends on the marks of the whole test.
 */
#include "forms/admin/pages/course_entries_page.h"

#include "application/session/app_session.h"
#include "content/content_settings.h"
#include "content/course/records/course.h"
#include "content/music/duration.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/text/time_text.h"

#include "ui_course_entries_page.h"

#include <QtWidgets/QHeaderView>

namespace {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

// The order matters beyond the screen: setupTestColumns stretches colTopic to colSyllabus and
// takes fixed widths from a table that starts at colQuestions. A new column needs a header label
// and, from colQuestions on, a width as well. colCount must stay last.
enum TestColumn { colTopic, colLevel, colSyllabus, colQuestions, colMarks, colShare, colPlays, colTimeLimit, colCount };

constexpr int EntryNumWidth = 60;
constexpr int NumberWidth = 80;
constexpr int PlaysWidth = 55;

// In a test, such a drill shows topic, level and syllabus in separate columns; other entries put a
// single description in the first one.
bool isAutoLevelDrill(const TCourseEntry &entry)
{
    return entry.ENTRY_TYPE == TEntryType::cetDrillLevel && entry.ENTRY_TITLE_IS_AUTO;
}

// Gives the share with two decimals: 5 of 40 marks is "12.50". A total of zero, as in a test
// without marked drills, would divide by zero and so gives "0.00".
QString shareText(int marks, int totalMarks)
{
    return totalMarks > 0 ? QString::number(100.0 * marks / totalMarks, 'f', 2) : QStringLiteral("0.00");
}

} // namespace

// Serves both trees, told apart by the header item's owner. The shared widths keep each total
// under the column it sums.
void TCourseEntriesPage::setupTestColumns(QHeaderView *header, QTreeWidgetItem *headerItem) const
{
    QTreeWidget *tree = headerItem->treeWidget();
    tree->setColumnCount(colCount);
    if (tree == ui->entryTree) {
        tree->setHeaderLabels({tr("Topic"), tr("Level"), tr("Syllabus"), tr("Questions"), tr("Marks"), tr("%"),
                               tr("Plays"), tr("Time Limit")});
        headerItem->setToolTip(colMarks, tr("Marks for test entry"));
        headerItem->setToolTip(colShare, tr("% of whole test score"));
    } else {
        // One empty label per column, with text only in the first. The totals line is this header
        // item, and updateTotals writes the sums into it later.
        QStringList totals(colCount);
        totals[colTopic] = tr("Totals");
        tree->setHeaderLabels(totals);
    }
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    for (int column = colTopic; column <= colSyllabus; ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    // Measured in the header's own font, so that a large font widens the column beyond NumberWidth
    // instead of cutting off a share such as "100.00".
    const int shareWidth = qMax(NumberWidth, QFontMetrics(header->font()).horizontalAdvance(QStringLiteral("999.99")));
    // Indexed by column minus colQuestions: colPlays is 6 and colQuestions is 3, so Plays takes
    // the fourth width, PlaysWidth.
    const int widths[] = {NumberWidth, NumberWidth, shareWidth, PlaysWidth, NumberWidth};
    for (int column = colQuestions; column < colCount; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, widths[column - colQuestions]);
        headerItem->setTextAlignment(column, Qt::AlignCenter);
        if (tree == ui->entryTree)
            ui->entryTree->fitColumnToHeader(column);
    }
}

void TCourseEntriesPage::setupCourseColumns()
{
    TTreeWidget *tree = ui->entryTree;
    tree->setColumnCount(2);
    tree->setHeaderLabels({tr("Entry #"), tr("Description")});
    QHeaderView *header = tree->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, EntryNumWidth);
    tree->fitColumnToHeader(0);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    tree->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    tree->headerItem()->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    ui->entrySummary->hide();
}

// Returns no title for a level drill with an automatic title when a course is loaded that is not a
// ctCourse. In a test, updateEntryRow fills that row through levelDrillText instead.
QString TCourseEntriesPage::entryDescription(const TCourseEntry &entry) const
{
    QString text;
    if (!isAutoLevelDrill(entry) || !mCourse || mCourse->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctCourse)
        text = TDuration::expandTags(entry.ENTRY_TITLE.text(), TContentSettings::instance().rhythmNaming());
    const TCourseEntryDrillPtr drill = entry.drill();
    if (drill && entry.ENTRY_TYPE == TEntryType::cetDrillLibrary) {
        QStringList tags;
        // Each thread tag is listed once, in the order it first appears: questions tagged A, B, A
        // add " (A, B)" to the title. Questions without a tag add nothing.
        for (const TCourseEntryDrill::ContentQuestion &question : std::as_const(drill->contentQuestions)) {
            if (!question.threadTag.isEmpty() && !tags.contains(question.threadTag))
                tags.append(question.threadTag);
        }
        if (!tags.isEmpty())
            text += QStringLiteral(" (") + tags.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text;
}

// Finds the name for one of the first three test columns. Each lookup may fail (no session,
// unknown syllabus, level not found for the topic); the text then stays empty and the placeholder
// title is returned, so that the gap is visible in the row.
QString TCourseEntriesPage::levelDrillText(const TCourseEntryDrill &drill, int column) const
{
    auto *session = qobject_cast<TAppSession *>(appSession());
    QString text;
    if (session) {
        const QSharedPointer<TSyllabusList> syllabi = session->syllabi();
        const TSyllabusPtr syllabus = syllabi ? syllabi->findSyllabus(drill.SYLLABUS_NUM) : TSyllabusPtr();
        if (column == colTopic && session->topicManager()) {
            text = session->topicManager()->topicName(drill.TOPIC_NUM);
        } else if (column == colLevel && syllabus) {
            if (const TLevelPtr level = syllabus->findTopicLevel(drill.TOPIC_NUM, drill.LEVEL_DEF_NUM))
                text = level->name.text();
        } else if (column == colSyllabus && syllabus) {
            text = syllabus->name.text();
        }
    }
    return text.isEmpty() ? TCourseEntry::placeholderEntryTitle() : text;
}

// Does nothing when the tree or the list lacks the row, which includes a negative index.
void TCourseEntriesPage::updateEntryRow(int row)
{
    QTreeWidgetItem *item = ui->entryTree->topLevelItem(row);
    if (!item || row < 0 || row >= mEntries.size())
        return;
    const TCourseEntry &entry = *mEntries.at(row);
    const QColor color = entry.color();
    // Both layouts have a column 1, so the entry's number and type are kept there whichever one is
    // in use.
    item->setData(1, Qt::UserRole, entry.ENTRY_NUM);
    item->setData(1, Qt::UserRole + 1, int(entry.ENTRY_TYPE));
    if (!isTest()) {
        item->setForeground(0, color);
        item->setForeground(1, color);
        item->setText(0, QString::number(entry.ENTRY_NUM));
        item->setTextAlignment(0, Qt::AlignCenter);
        item->setText(1, entryDescription(entry));
        item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    // Cleared first because the branches below fill only some of the cells. A drill that was
    // turned into a display entry would otherwise still show its old marks and plays.
    for (int column = 0; column < colCount; ++column) {
        item->setText(column, QString());
        item->setForeground(column, color);
    }
    const TCourseEntryDrillPtr drill = entry.drill();
    if (drill) {
        if (isAutoLevelDrill(entry)) {
            for (int column = colTopic; column <= colSyllabus; ++column)
                item->setText(column, levelDrillText(*drill, column));
        } else {
            item->setText(colTopic, entryDescription(entry));
        }
        // 10 questions of 2 marks make 20; in a test of 80 marks the share is "25.00".
        const int marks = drill->QUESTIONS * drill->MARKS_PER_QUESTION;
        item->setText(colQuestions, QString::number(drill->QUESTIONS));
        item->setText(colMarks, QString::number(marks));
        item->setText(colShare, shareText(marks, mEntries.totalMarks()));
        // "NA" as the form's plays read it: none stored, or a level drill whose topic plays
        // nothing again.
        const bool noPlays = drill->PLAYS < 1
            || (entry.ENTRY_TYPE == TEntryType::cetDrillLevel && !topicReplays(drill->TOPIC_NUM));
        item->setText(colPlays, noPlays ? tr("NA") : QString::number(drill->PLAYS));
        item->setText(colTimeLimit, entry.TIME_LIMIT_SECS < 1 ? QString() : formatDuration(entry.TIME_LIMIT_SECS, false));
        for (int column : {colQuestions, colMarks, colPlays})
            item->setTextAlignment(column, Qt::AlignCenter);
        for (int column : {colShare, colTimeLimit})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    } else if (entry.ENTRY_TYPE == TEntryType::cetDisplay) {
        item->setText(colTopic, entryDescription(entry));
    }
}

void TCourseEntriesPage::updateTotals()
{
    const int timeTotal = mEntries.totalTimeLimit();
    const int totalMarks = mEntries.totalMarks();
    if (isTest()) {
        // Entries without drill settings have no questions to count.
        int questions = 0;
        for (const TCourseEntryPtr &entry : std::as_const(mEntries)) {
            if (const TCourseEntryDrillPtr drill = entry->drill())
                questions += drill->QUESTIONS;
        }
        QTreeWidgetItem *totals = ui->entrySummary->headerItem();
        totals->setText(colQuestions, QString::number(questions));
        totals->setText(colMarks, QString::number(totalMarks));
        totals->setText(colTimeLimit, formatDuration(timeTotal, false));
        totals->setTextAlignment(colTimeLimit, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A whole-task limit below the entries' total is raised to it; the courses page writes
    // the course.
    if (mCourse)
        mCourse->setTotalEntryTime(timeTotal);
    if (!isTest())
        return;
    // Changing one entry shifts the others: two drills of 20 marks show 50.00 each, and raising
    // the first to 60 turns them into 75.00 and 25.00. The loop ends at the shorter of tree and
    // list.
    for (int row = 0; row < ui->entryTree->topLevelItemCount() && row < mEntries.size(); ++row) {
        if (const TCourseEntryDrillPtr drill = mEntries.at(row)->drill())
            ui->entryTree->topLevelItem(row)->setText(
                colShare, shareText(drill->QUESTIONS * drill->MARKS_PER_QUESTION, totalMarks));
    }
}
