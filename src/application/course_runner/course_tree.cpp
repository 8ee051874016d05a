#include "application/course_runner/course_tree.h"

#include "ui_course_tree.h"

#include "application/course_runner/course_runner_state.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QShowEvent>

TCourseTree::TCourseTree(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CourseTree>())
{
    ui->setupUi(this);
}

TCourseTree::~TCourseTree() = default;

void TCourseTree::setRunner(TCourseRunnerState *newRunner)
{
    runner = newRunner;
}

void TCourseTree::retranslate()
{
}

void TCourseTree::on_entryTree_itemClicked(QTreeWidgetItem *)
{
}

void TCourseTree::courseNavAnimFinished()
{
}

void TCourseTree::courseNavVisToggled(bool)
{
}

void TCourseTree::sectionResized(int, int, int)
{
}

void TCourseTree::updateEntriesInTree()
{
}

void TCourseTree::entryTimerTick(const QString &, bool)
{
}

void TCourseTree::runnerChanged(bool)
{
}

void TCourseTree::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

void TCourseTree::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void TCourseTree::rebuildTree()
{
}

void TCourseTree::selectCurrentItem()
{
}
