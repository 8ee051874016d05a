#pragma once

#include <QtCore/QString>

// The counts of a drill or course entry's results: questions, attempts, correct answers
// and the items and marks of questions scored in several parts.
class TResultCounters
{
public:
    TResultCounters &operator+=(const TResultCounters &other);
    void add(const TResultCounters &other);

    int complexPercent() const;
    // With two decimals.
    double complexPercentExact() const;
    QString complexPercentText(bool decimals) const;
    QString complexScoreText(bool decimals) const;
    int complexTotal() const { return cxcor + cxinc; }
    int correctPercent() const;
    QString correctPercentText(bool decimals) const;
    QString correctScoreText(bool decimals) const;
    QString debugText() const;
    int markedPercent(int marksPerQuestion, bool useMarks) const;
    QString markedScoreText(int marksPerQuestion, bool decimals, bool useMarks) const;
    // Keeps the question count only.
    void resetAfterDrillQuestions();
    int unattempted() const { return drillQ - att; }

    int drillQ = 0;
    int que = 0;
    int att = 0;
    int cor = 0;
    int cxexp = 0;
    int cxcor = 0;
    int cxinc = 0;
    int cxmarks = 0;
};
