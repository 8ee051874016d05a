#pragma once

#include "content/music/time_sig_options.h"

#include <QtWidgets/QWidget>

#include <memory>

class QListWidgetItem;
class TDrillOptions;

namespace Ui {
class syllabusOptionsTimeSigWidget;
}

// Which beat groupings the rhythm and tapping drills of a syllabus or course may use for
// each time signature. Edits the drill options' groupings in place: show a record, let the
// teacher tick groupings, scrape it back; the scrape refuses while a time signature has
// none.
class TSyllabusOptionsTimeSigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TSyllabusOptionsTimeSigWidget(QWidget *parent = nullptr);
    ~TSyllabusOptionsTimeSigWidget() override;

    // Refills the time signatures, the current one staying current.
    void loadTimeSignatures();
    void retranslate();
    void showOptions(const TDrillOptions &options);
    // False, with the warning shown and the record untouched, when a time signature has
    // no grouping enabled.
    bool scrapeOptions(TDrillOptions &options);

private Q_SLOTS:
    void on_timeSigList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void reselectTimeSig();

private:
    void fillTimeSigList();
    void showCurrentTimeSig();
    bool storeCurrentTimeSig(bool checkAll);

    std::unique_ptr<Ui::syllabusOptionsTimeSigWidget> ui;
    // Shares its data with the record shown until the first stored edit.
    TTimeSigOptions groupings;
    int rhythmUS = 0;
    bool updating = true;
    int currentTimeSig;
};
