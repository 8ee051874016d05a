#pragma once

#include "widget/value/tree_widget.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class TAppSession;
class THtmlDelegate;

// The school's LTI tasks of this application, grouped under the title of their LMS
// context (the platform's course). Each task shows as a small table: its title, the
// course or test it is attached to, who attached it and when; the item's value is the
// number of that course or test. The courses page sets what to list and refreshes.
class TLtiTaskListWidget : public TTreeWidget
{
    Q_OBJECT

public:
    explicit TLtiTaskListWidget(QWidget *parent = nullptr);

    // None of the setters refreshes the tree.
    void setSession(TAppSession *session);
    // True lists the tasks attached to tests, false those attached to courses.
    void setTestTasks(bool tests) { mKind = tests ? 1 : 0; }
    // Days since attaching after which a task is left out; 0 or less for no limit.
    void setMaxAgeDays(int days) { mMaxAgeDays = days; }
    // The resource link of a task to leave out (the one the program was launched from).
    void setExcludedLink(const QString &resourceLinkId) { mExcludedLink = resourceLinkId; }

public Q_SLOTS:
    // Builds the tree again from the shared task list and the session's courses.
    void refresh();

private:
    // 1 test tasks, 0 course tasks, anything else all tasks.
    int mKind = 1;
    THtmlDelegate *mHtmlDelegate = nullptr;
    QPointer<TAppSession> mSession;
    int mMaxAgeDays = 0;
    QString mExcludedLink;
};
