#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class TResultCounters;
class TScoreBarWidget;

// One row of the practice scores list: the question score (correct answers over answered
// questions) and, when the row asks for it, the detailed score (correct detailed items
// over all detailed items), each as a bar, a percentage and a count; or a no-results
// text when nothing was answered.
class TScoresListRow : public QWidget
{
    Q_OBJECT

public:
    TScoresListRow(const QString &caption, bool detailed, QWidget *parent = nullptr);

    void showCounters(const TResultCounters &counters);

    bool detailed() const { return mDetailed; }
    QWidget *noResults() const { return mNoResults; }
    QWidget *questionGroup() const { return mQuestionGroup; }
    TScoreBarWidget *questionBar() const { return mQuestionBar; }
    QLabel *questionPercent() const { return mQuestionPercent; }
    QLabel *questionCount() const { return mQuestionCount; }
    QWidget *detailedGroup() const { return mDetailedGroup; }
    TScoreBarWidget *detailedBar() const { return mDetailedBar; }
    QLabel *detailedPercent() const { return mDetailedPercent; }
    QLabel *detailedCount() const { return mDetailedCount; }

private:
    QWidget *makeGroup(TScoreBarWidget *&bar, QLabel *&percent, QLabel *&count);

    bool mDetailed = false;
    QWidget *mNoResults = nullptr;
    QWidget *mQuestionGroup = nullptr;
    TScoreBarWidget *mQuestionBar = nullptr;
    QLabel *mQuestionPercent = nullptr;
    QLabel *mQuestionCount = nullptr;
    QWidget *mDetailedGroup = nullptr;
    TScoreBarWidget *mDetailedBar = nullptr;
    QLabel *mDetailedPercent = nullptr;
    QLabel *mDetailedCount = nullptr;
};
