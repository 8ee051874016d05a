#pragma once

#include "widget/controls/group_box.h"

#include <memory>

class QListWidgetItem;

namespace Ui {
class TZChoScaRelInfoWidget;
}

// The chord-scale panel of lesson pages ("choscarel_info"): the chords that have related
// scales, sorted by name; the chord chosen is written below the list and each of its
// related scales is written from middle C beside it, one staff per scale named after it.
class TZChoScaRelInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TZChoScaRelInfoWidget(QWidget *parent = nullptr);
    ~TZChoScaRelInfoWidget() override;

    // The scale's name broken into short lines for the label beside its staff.
    static QString staffLabel(const QString &scaleName);

private Q_SLOTS:
    void on_chordList_currentItemChanged(QListWidgetItem *current);

private:
    std::unique_ptr<Ui::TZChoScaRelInfoWidget> ui;
};
