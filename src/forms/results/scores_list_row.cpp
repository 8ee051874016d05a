/*
 * Builds one line of the scores list and switches it between a no-results text and one or two
 * score groups. The constructor creates all the parts and hides none of them, so showCounters
 * decides what is visible and has to run before the row is shown. It can be called again with new
 * counters at any time.
 */
#include "forms/results/scores_list_row.h"

#include "content/music/result_counters.h"
#include "forms/results/score_bar_widget.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

TScoresListRow::TScoresListRow(const QString &caption, bool detailed, QWidget *parent)
    : QWidget(parent)
    , mDetailed(detailed)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("scoreCaption"));
    // The stretch of 1 gives the caption the spare width.
    layout->addWidget(title, 1);
    mNoResults = new QLabel(tr("No results"), this);
    mNoResults->setObjectName(QStringLiteral("noResults"));
    layout->addWidget(mNoResults);
    mQuestionGroup = makeGroup(mQuestionBar, mQuestionPercent, mQuestionCount);
    mQuestionGroup->setObjectName(QStringLiteral("questionScore"));
    layout->addWidget(mQuestionGroup);
    mDetailedGroup = makeGroup(mDetailedBar, mDetailedPercent, mDetailedCount);
    mDetailedGroup->setObjectName(QStringLiteral("detailedScore"));
    layout->addWidget(mDetailedGroup);
}

// The pointers are passed by reference so that the same code can fill the question members and the
// detailed members. The group owns the three widgets as their parent.
QWidget *TScoresListRow::makeGroup(TScoreBarWidget *&bar, QLabel *&percent, QLabel *&count)
{
    auto *group = new QWidget(this);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    bar = new TScoreBarWidget(group);
    bar->setMinimumSize(100, 16);
    percent = new QLabel(group);
    count = new QLabel(group);
    layout->addWidget(bar, 1);
    layout->addWidget(percent);
    layout->addWidget(count);
    return group;
}

void TScoresListRow::showCounters(const TResultCounters &counters)
{
    // Fewer than one attempted question switches both scores off, even if the counters hold
    // detailed items.
    const bool none = counters.att < 1;
    mNoResults->setVisible(none);
    for (QWidget *widget : {mQuestionGroup, static_cast<QWidget *>(mQuestionBar), static_cast<QWidget *>(mQuestionCount),
                            static_cast<QWidget *>(mQuestionPercent)})
        widget->setVisible(!none);
    if (!none) {
        const int percent = counters.correctPercent();
        mQuestionBar->setPercent(percent);
        mQuestionPercent->setText(QStringLiteral("%1%").arg(percent));
        // With 15 correct out of 20 attempted the count reads 15/20.
        mQuestionCount->setText(QStringLiteral("%1/%2").arg(counters.cor).arg(counters.att));
    }
    // The detailed group needs both an answered question and a row created with detailed set;
    // otherwise its labels keep their old text but stay hidden.
    const bool detailed = !none && mDetailed;
    for (QWidget *widget : {mDetailedGroup, static_cast<QWidget *>(mDetailedBar), static_cast<QWidget *>(mDetailedCount),
                            static_cast<QWidget *>(mDetailedPercent)})
        widget->setVisible(detailed);
    if (detailed) {
        const int percent = counters.complexPercent();
        mDetailedBar->setPercent(percent);
        mDetailedPercent->setText(QStringLiteral("%1%").arg(percent));
        mDetailedCount->setText(QStringLiteral("%1/%2").arg(counters.cxcor).arg(counters.complexTotal()));
    }
    // Applies the visibility changes to the layout at once, so that the list can size a widget
    // from current size hints right after updating its rows.
    layout()->activate();
}
