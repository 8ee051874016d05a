#pragma once

#include <QtWidgets/QFrame>

#include <memory>

namespace Ui {
class TActivityToolbar;
}

// The toolbar the main window shows in place of its own while an activity runs; the
// runners fill and drive it.
class TActivityToolBar : public QFrame
{
    Q_OBJECT

public:
    explicit TActivityToolBar(QWidget *parent = nullptr);
    ~TActivityToolBar() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::TActivityToolbar> ui;
};
