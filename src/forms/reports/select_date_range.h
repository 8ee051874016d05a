#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QGroupBox>

#include <memory>

namespace Ui {
class formSelectDateRange;
}

// Narrows a report or a result list to a period: a list of the standard date ranges with
// two date editors that show the dates of the chosen range, editable only for "Custom".
// The dates of the standard ranges follow today's date of TDateRange (the program clock).
// Custom dates survive switching to another range and back while the widget lives.
class TSelectDateRange : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString titleGroup READ titleGroup WRITE setTitleGroup)

public:
    explicit TSelectDateRange(QWidget *parent = nullptr);
    ~TSelectDateRange() override;

    QDate dateFrom() const;
    QDate dateTo() const;
    bool isAllDates() const;
    // The value of the current range row; the list's default value when none is current.
    int presetValue() const;
    void scrollToPreset();
    // Makes the row of value current, or the first row when none holds it.
    void selectPreset(int value);
    // Enables or greys "All"; greying it while current moves to the next row first.
    void setAllDatesAllowed(bool allowed);
    void setTitleGroup(const QString &title);
    // Shows the range list, filled with the standard ranges; keeps the current value and
    // signals nothing.
    void showPresets();
    QString titleGroup() const;

Q_SIGNALS:
    void dateRangeChanged();

public Q_SLOTS:
    void on_presetRange_currentCellChanged();

private:
    std::unique_ptr<Ui::formSelectDateRange> ui;
    QDate customFrom;
    QDate customTo;
    QDate rangeFrom;
    QDate rangeTo;
    int currentPreset = 0;
};
