/*
 * Shows a student's school messages in a grid and keeps track of which have been seen. loadForUser
 * reads them into the messages list and builds one grid row for each; selecting a row stamps the
 * matching recipient record in that list, and saveViewed writes the stamps to the database.
 * loadForUser also stores the session, so it must run before a save can reach the database.
 */
#include "forms/results/school_message_widget.h"

#include "application/session/app_session.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/value/table_widget.h"

#include <QtWidgets/QTableWidgetItem>

namespace {

constexpr int titleColumn = 0;
constexpr int textColumn = 1;

// The recipient record of a message read for one user.
TUserMessage *ownRecord(const TSchoolMessage *message)
{
    return message->recipients.isEmpty() ? nullptr : message->recipients.first();
}

bool viewed(const TSchoolMessage *message)
{
    // A message without a recipient record counts as viewed. It is therefore not shown in bold,
    // and markCurrentViewed returns before it would use the null record.
    const TUserMessage *record = ownRecord(message);
    return !record || !record->viewedUtc.isNull();
}

// A text with HTML paragraphs shows only its body: from "<body" to the end of the first
// "</body>" after it, or to the end of the text when that is missing.
QString cellText(const QString &text)
{
    if (!hasHtmlParagraphs(text))
        return text;
    // If the body tag starts at 6 and its closing tag at 21, the result is the 22 characters from
    // 6 to 27, since the closing tag adds its own 7. The search is case-sensitive.
    const qsizetype start = text.indexOf(QLatin1String("<body"));
    if (start < 0)
        return text;
    const QLatin1String close("</body>");
    const qsizetype end = text.indexOf(close, start);
    return end < 0 ? text.mid(start) : text.mid(start, end + close.size() - start);
}

} // namespace

TSchoolMessageWidget::TSchoolMessageWidget(QWidget *parent)
    : TReportGrid(parent)
{
    setWordWrap(true);
    setColumnCount(2);
    summary->hide();
    setHeader(titleColumn, tr("Title"), 300, Qt::AlignLeft | Qt::AlignVCenter);
    setHeader(textColumn, tr("Message"), 0, Qt::AlignLeft | Qt::AlignVCenter);

    delegate = new THtmlDelegate(2, 0, body);
    delegate->setLinkColumn(textColumn);
    setItemDelegateForColumn(textColumn, delegate);

    connect(this, &TReportGrid::columnResized, this, [this](int column, int, int newSize) {
        if (column != textColumn)
            return;
        // The delegate needs the new width before the rows are resized, because the height of
        // wrapped text depends on it.
        delegate->columnWidth = newSize;
        resizeRows();
    });
    connect(this, &TReportGrid::itemSelectionChanged, this, &TSchoolMessageWidget::markCurrentViewed);
}

bool TSchoolMessageWidget::hasMessages() const
{
    return !isEmpty();
}

bool TSchoolMessageWidget::loadForUser(TTaskResult &result, TAppSession *session, int appNum, QString &html)
{
    this->session = session;
    html.clear();
    // Reading into a local list leaves messages and the grid untouched when the read fails.
    TSchoolMessageList read;
    if (!read.readUser(result, session->database(), session->currentUser()->userNum, appNum))
        return false;
    messages.swap(read);
    html = messages.toHtml();

    setFilling(true);
    body->clearContents();
    body->setRowCount(int(messages.size()));
    for (int row = 0; row < messages.size(); ++row) {
        const TSchoolMessage *message = messages.at(row);
        auto *title = new QTableWidgetItem(message->title);
        title->setData(Qt::UserRole, message->messageNum);
        title->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        body->setItem(row, titleColumn, title);
        body->setItem(row, textColumn, new QTableWidgetItem(cellText(message->text)));
        body->setRowBold(row, !viewed(message) && !message->showPopup);
    }
    resizeRows();
    // Selecting a row marks its message seen, so the fill ends with no selected or current row and
    // waits for the student's own choice.
    body->clearSelection();
    body->setCurrentItem(nullptr);
    setFilling(false);
    return true;
}

void TSchoolMessageWidget::markCurrentViewed()
{
    TSchoolMessage *message = messages.findMessage(selectedValue(0));
    if (!message || viewed(message))
        return;
    TUserMessage *record = ownRecord(message);
    record->viewedUtc = TSchoolMessageList::currentUtc();
    record->setModified();
    body->setRowBold(body->currentRow(), false);
}

bool TSchoolMessageWidget::markPopupsViewed(TTaskResult &result)
{
    messages.markViewed();
    return saveViewed(result);
}

bool TSchoolMessageWidget::saveViewed(TTaskResult &result)
{
    // Without a session nothing has been loaded yet, so there is nothing to write and the call
    // counts as a success.
    if (!session)
        return true;
    return messages.saveDB(result, session->database());
}
