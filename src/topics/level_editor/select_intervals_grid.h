#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class TLevelIntervalGroup;
class TSelectIntervalsGridController;

namespace Ui {
class intervals_grid;
}

// The table in which a teacher ticks the intervals of a level's interval-group block by
// direction group, with "All" and "None". Double-clicking a group's header toggles its
// column. The block shown gives the rows and columns; a scrape writes only the ticks. A
// title, when set, heads the table.
class TSelectIntervalsGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)

public:
    explicit TSelectIntervalsGrid(QWidget *parent = nullptr);
    ~TSelectIntervalsGrid() override;

    void showIntervals(const TLevelIntervalGroup &block);
    void scrapeIntervals(TLevelIntervalGroup &block);

    QString title() const;
    void setTitle(const QString &title);

signals:
    void intervalChanged();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_bSelect_clicked();
    void on_bClear_clicked();

private:
    std::unique_ptr<Ui::intervals_grid> ui;
    TSelectIntervalsGridController *controller;
};
