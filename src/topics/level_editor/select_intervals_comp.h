#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

class QCheckBox;

namespace Ui {
class intervals_comp;
}

// Twenty-five ticks for the interval sizes 0 to 24 semitones ("checkBox0" to
// "checkBox24"), with "Select All" and "Clear All", which leave disabled boxes alone.
class TSelectIntervalsComp : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool showUnison READ showUnison WRITE setShowUnison)

public:
    explicit TSelectIntervalsComp(QWidget *parent = nullptr);
    ~TSelectIntervalsComp() override;

    bool showUnison() const;
    void setShowUnison(bool show);

private slots:
    void on_btnIntervalsSelect_clicked();
    void on_btnIntervalsClear_clicked();

private:
    std::unique_ptr<Ui::intervals_comp> ui;
    QList<QCheckBox *> boxes;
};
