/*
 * Turns a time limit record into control states and back. A user's change reaches controlChanged,
 * which reads the controls with scrapeLimit, fills in starting values if a limit was just chosen,
 * passes the record through showLimit to settle ranges and enabled states, and then emits changed.
 * The updating flag is set around the code's own writes to the controls, so those do not come back
 * as user changes.
 */
#include "forms/admin/time_limit_editor.h"

#include "content/course/time_limit_texts.h"

#include "ui_time_limit_editor.h"

#include <QtCore/QTime>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>

namespace {

constexpr int UnlimitedId = 0;
constexpr int LimitedId = 1;
// The limit that choosing Limit offers first, and the warning of no limit.
constexpr int FirstLimitSecs = 10 * 60;
constexpr int UnlimitedWarningSecs = 60;

int secondsOf(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 1000;
}

// The time of seconds kept within the edit's range.
QTime boundedTime(const QTimeEdit *edit, int seconds)
{
    // The upper end is never taken below the lower one, as std::clamp requires. With a range of 1
    // to 3600 seconds, 0 gives 00:00:01 and 7200 gives 01:00:00.
    const int low = secondsOf(edit->minimumTime());
    const int high = secondsOf(edit->maximumTime());
    return QTime(0, 0).addSecs(std::clamp(seconds, low, std::max(low, high)));
}

} // namespace

// Placeholder
TTimeLimitEditor::TTimeLimitEditor(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TimeLimitEditor>())
{
    updating = true;
    ui->setupUi(this);
    alertTypes = alertTypeTexts();
    ui->alertType->setValueList(alertTypes);
    limitGroup = new QButtonGroup(this);
    limitGroup->addButton(ui->unlimited, UnlimitedId);
    limitGroup->addButton(ui->limited, LimitedId);
    connect(limitGroup, &QButtonGroup::idClicked, this, &TTimeLimitEditor::controlChanged);
    connect(ui->timeLimit, &QTimeEdit::timeChanged, this, &TTimeLimitEditor::controlChanged);
    connect(ui->warningTime, &QTimeEdit::timeChanged, this, &TTimeLimitEditor::controlChanged);
    connect(ui->alertType, &TComboBox::currentIndexChangedInt, this, &TTimeLimitEditor::controlChanged);
    updating = false;
}

TTimeLimitEditor::~TTimeLimitEditor() = default;

void TTimeLimitEditor::controlChanged()
{
    if (updating)
        return;
    // The time edit of no limit stands at its minimum, a second: choosing Limit starts from
    // a limit a teacher may keep.
    const bool limitChosen = !ui->timeLimit->isEnabled() && ui->limited->isChecked();
    TCourseTimeLimit values = scrapeLimit();
    if (limitChosen) {
        // Both values respect the edit's range: a maximum of 300 seconds gives a limit of 300 and
        // a warning of 60, while a maximum of 30 gives 30 for both.
        values.limitSecs = secondsOf(boundedTime(ui->timeLimit, FirstLimitSecs));
        values.warningSecs = std::min(values.limitSecs, UnlimitedWarningSecs);
    }
    showLimit(values);
    emit changed(values);
}

// Can be called with updating already set, so the earlier value is restored at the end. It emits
// nothing itself.
void TTimeLimitEditor::showLimit(const TCourseTimeLimit &limit)
{
    const bool wasUpdating = updating;
    updating = true;
    const bool unlimited = limit.limitSecs <= 0;
    (unlimited ? ui->unlimited : ui->limited)->setChecked(true);
    ui->timeLimit->setEnabled(!unlimited);
    ui->timeLimit->setTime(boundedTime(ui->timeLimit, limit.limitSecs));
    ui->labelAlertType->setEnabled(!unlimited);
    ui->alertType->setEnabled(!unlimited);
    ui->alertType->setCurrentIndex(ui->alertType->indexOfValue(limit.timerAlertType));
    shownAlertType = limit.timerAlertType;
    const bool warning = !unlimited && limit.timerAlertType != 0;
    ui->labelWarningTime->setEnabled(warning);
    ui->warningTime->setEnabled(warning);
    // The limit has to be set before this line, since the warning may not exceed it. The new
    // maximum must in turn be in place before boundedTime reads it for the warning.
    ui->warningTime->setMaximumTime(ui->timeLimit->time());
    ui->warningTime->setTime(boundedTime(ui->warningTime, limit.warningSecs));
    updating = wasUpdating;
}

// With no limit chosen, the record keeps its default values and whatever the disabled controls
// still show is left out.
TCourseTimeLimit TTimeLimitEditor::scrapeLimit() const
{
    TCourseTimeLimit limit;
    if (ui->limited->isChecked()) {
        limit.limitSecs = secondsOf(ui->timeLimit->time());
        limit.timerAlertType = ui->alertType->currentValue(shownAlertType);
        limit.warningSecs = std::min(limit.limitSecs, secondsOf(ui->warningTime->time()));
    }
    return limit;
}

// A new range can move the shown time, and updating keeps that from being emitted as a change.
// QTime wraps at midnight, so both ends need to stay below 86400 seconds.
void TTimeLimitEditor::setTimeRange(int minimumSecs, int maximumSecs)
{
    const bool wasUpdating = updating;
    updating = true;
    if (maximumSecs >= 0)
        ui->timeLimit->setMaximumTime(QTime(0, 0).addSecs(maximumSecs));
    if (minimumSecs >= 0)
        ui->timeLimit->setMinimumTime(QTime(0, 0).addSecs(minimumSecs));
    updating = wasUpdating;
}

void TTimeLimitEditor::setVerticalLayout(bool vertical)
{
    if (vertical == mVerticalLayout)
        return;
    mVerticalLayout = vertical;
    // A widget takes no second layout while it has one, so the old one goes first. Deleting a
    // layout leaves its widgets alive as children of the frame, ready to be placed again.
    delete layout();
    if (vertical) {
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(ui->unlimited, 0, 0, 1, 2);
        grid->addWidget(ui->limited, 1, 0);
        grid->addWidget(ui->timeLimit, 1, 1);
        grid->addWidget(ui->labelAlertType, 2, 0);
        grid->addWidget(ui->alertType, 2, 1);
        grid->addWidget(ui->labelWarningTime, 3, 0);
        grid->addWidget(ui->warningTime, 3, 1);
    } else {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(ui->unlimited);
        row->addWidget(ui->limited);
        row->addWidget(ui->timeLimit);
        row->addSpacing(20);
        row->addWidget(ui->labelAlertType);
        row->addWidget(ui->alertType, 1);
        row->addWidget(ui->labelWarningTime);
        row->addWidget(ui->warningTime);
    }
}

QString TTimeLimitEditor::alertTypeAt(int index) const
{
    if (index < 0 || index >= alertTypes.size())
        return QString();
    return alertTypes.at(index).text;
}

void TTimeLimitEditor::refreshAlertTypes()
{
    const bool wasUpdating = updating;
    updating = true;
    ui->retranslateUi(this);
    // The choice is carried over by value, not by position, since the list is filled anew. When no
    // item was chosen, the box stays empty and shownAlertType still supplies the type to
    // scrapeLimit.
    const int index = ui->alertType->currentIndex();
    const int value = ui->alertType->currentValue(-1);
    alertTypes = alertTypeTexts();
    ui->alertType->setValueList(alertTypes);
    ui->alertType->setCurrentIndex(index < 0 ? -1 : ui->alertType->indexOfValue(value));
    updating = wasUpdating;
}
