#pragma once

#include <QtWidgets/QFrame>

#include <memory>

class TLabelWidget;

namespace Ui {
class TZInsRecResultWidget;
}

// The instrument recognition drill's result page: the picture of the instrument played
// and, beside it after a wrong answer, that of the instrument chosen.
class TZInsRecResultWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TZInsRecResultWidget(QWidget *parent = nullptr);
    ~TZInsRecResultWidget() override;

    QFrame *userAnswer() const;
    TLabelWidget *correctImage() const;
    TLabelWidget *userImage() const;

private:
    std::unique_ptr<Ui::TZInsRecResultWidget> ui;
};
