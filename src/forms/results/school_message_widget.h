#pragma once

#include "content/school_message_list.h"
#include "widget/report_grid/report_grid.h"

#include <QtCore/QString>

class TAppSession;
class THtmlDelegate;
class TTaskResult;

// The school messages addressed to the signed-in student on the home page: one line per
// message with its title and its text as HTML, messages not yet seen (and not shown as a
// pop-up) in bold. Selecting a line marks its message seen; seen times reach the database
// only through markPopupsViewed and saveViewed, and stay in memory for the next save when
// one fails.
class TSchoolMessageWidget : public TReportGrid
{
    Q_OBJECT

public:
    explicit TSchoolMessageWidget(QWidget *parent = nullptr);

    // Reads the student's messages due in application appNum and shows them; html gets
    // the unseen pop-up messages as one text (empty when there is none). On failure the
    // lines stay as they were and html stays empty.
    bool loadForUser(TTaskResult &result, TAppSession *session, int appNum, QString &html);
    bool hasMessages() const;
    // Stamps the unseen pop-up messages as seen now, then saves as saveViewed does.
    bool markPopupsViewed(TTaskResult &result);
    // Writes the seen times that changed in one transaction; true without a session or
    // when nothing changed.
    bool saveViewed(TTaskResult &result);

private:
    // Marks the message of the current line seen (in memory) and shows the line in normal weight.
    void markCurrentViewed();

    TSchoolMessageList messages;
    TAppSession *session = nullptr;
    THtmlDelegate *delegate = nullptr;
};
