#pragma once

#include "content/course/course_time_limit.h"
#include "core/int_text_list.h"

#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <memory>

class QButtonGroup;

namespace Ui {
class TimeLimitEditor;
}

// The compact frame that edits one time limit of a course: no limit, or a limit in hours,
// minutes and seconds with the kind of alert the course runner gives and how long before
// the end it warns. The controls are its state: callers show a record, follow changed (or
// read scrapeLimit when they save) and write the values into their course or entry.
class TTimeLimitEditor : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool verticalLayout READ verticalLayout WRITE setVerticalLayout)

public:
    explicit TTimeLimitEditor(QWidget *parent = nullptr);
    ~TTimeLimitEditor() override;

    void showLimit(const TCourseTimeLimit &limit);
    TCourseTimeLimit scrapeLimit() const;
    // The range of the limit in seconds; a negative value leaves that end as it is. The
    // maximum is set first, so a minimum above it raises the maximum too.
    void setTimeRange(int minimumSecs, int maximumSecs);
    bool verticalLayout() const { return mVerticalLayout; }
    void setVerticalLayout(bool vertical);
    // The text of the alert type list entry at index; empty outside the list.
    QString alertTypeAt(int index) const;
    // Re-applies the texts of the form and the alert types, keeping the chosen alert type.
    void refreshAlertTypes();

Q_SIGNALS:
    void changed(const TCourseTimeLimit &values);

public Q_SLOTS:
    void controlChanged();

private:
    TIntTextList alertTypes;
    QButtonGroup *limitGroup = nullptr;
    bool updating = false;
    bool mVerticalLayout = false;
    // The alert type last shown: kept when its box shows no item (a stored type it does
    // not offer).
    int shownAlertType = 0;
    std::unique_ptr<Ui::TimeLimitEditor> ui;
};
