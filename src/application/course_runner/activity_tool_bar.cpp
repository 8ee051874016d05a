#include "application/course_runner/activity_tool_bar.h"

#include "ui_activity_tool_bar.h"

#include <QtCore/QEvent>

TActivityToolBar::TActivityToolBar(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TActivityToolbar>())
{
    ui->setupUi(this);
}

TActivityToolBar::~TActivityToolBar() = default;

void TActivityToolBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
