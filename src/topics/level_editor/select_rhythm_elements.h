#pragma once

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class TLabelWidget;

namespace Ui {
class formSelectRhythmElements;
}

// Every rhythm element as a check box with its picture, simple-time elements on one tab and
// compound-time ones on the other. The quaver triplet of simple time (element 7) and three
// quavers of compound time (element 10) are never ticked together. The pictures load on
// the first show.
class TSelectRhythmElements : public QWidget
{
    Q_OBJECT

public:
    explicit TSelectRhythmElements(QWidget *parent = nullptr);
    ~TSelectRhythmElements() override;

Q_SIGNALS:
    // After every click on an element's check box, once the exclusion has been applied.
    void customElementClicked(int elementIndex);

public Q_SLOTS:
    void elementClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::formSelectRhythmElements> ui;
    QList<QCheckBox *> mChecks;
    QList<TLabelWidget *> mLabels;
    bool mPicturesLoaded = false;
};
