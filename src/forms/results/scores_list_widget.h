#pragma once

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QVBoxLayout;
class TAppSession;
class TScoresListRow;

// A student's practice totals per level for a period, read from the practice statistics:
// each level row shows the question score and, where the row asks for it, the detailed
// score; a total row shows the sums. The list fills the rows it was given.
class TScoresListWidget : public QWidget
{
    Q_OBJECT

public:
    // Ranges of calendar dates, both ends included; weeks run Monday to Sunday.
    enum Period {
        AllTime = 0,
        Today,
        Yesterday,
        ThisWeek,
        LastWeek,
        LastSevenDays,
        ThisMonth,
        LastMonth,
        ThisYear,
        LastYear
    };
    Q_ENUM(Period)

    explicit TScoresListWidget(QWidget *parent = nullptr);

    // The first and the last day of the period around today.
    static QPair<QDate, QDate> periodRange(Period period, const QDate &today);

    void setSession(TAppSession *session) { mSession = session; }
    Period period() const { return mPeriod; }
    // Rows are children of the list, laid out in the order they are added.
    TScoresListRow *addLevelRow(int levelDefNum, const QString &caption, bool detailed);
    TScoresListRow *setTotalRow(const QString &caption, bool detailed);
    TScoresListRow *levelRow(int levelDefNum) const { return mLevelRows.value(levelDefNum); }
    TScoresListRow *totalRow() const { return mTotalRow; }
    // Resized to its size hint after each refresh.
    void setSizedWidget(QWidget *widget) { mSizedWidget = widget; }

public Q_SLOTS:
    void refreshScores();
    void setPeriod(TScoresListWidget::Period p);

private:
    QVBoxLayout *mLayout = nullptr;
    QMap<int, QPointer<TScoresListRow>> mLevelRows;
    TAppSession *mSession = nullptr;
    Period mPeriod = AllTime;
    QPointer<TScoresListRow> mTotalRow;
    QPointer<QWidget> mSizedWidget;
};
