#pragma once

#include "widget/forms/koldar_show_form.h"

#include <QtCore/QPointer>

#include <memory>

class QCloseEvent;
class QShowEvent;
class TIntTextList;
class TLessonWidget;

namespace Ui {
class TLessonViewer;
}

// The window in which the runners show lesson pages: lesson and display entries of a
// course, the lessons of a lessons course with a drop-down of them, a test's display page
// with one push button, and the preview of a lesson. Its bar only asks for navigation;
// the runner answers each signal with the next show operation.
class TLessonViewer : public TKoldarShowForm
{
    Q_OBJECT

public:
    // The viewer places itself just below the anchor, when one is given, on every show.
    TLessonViewer(QWidget *parent, QWidget *anchor);
    ~TLessonViewer() override;

    // A lesson or display entry of a course.
    void showLesson(const QString &title, const QString &url, const QString &html, const QString &nextText,
                    bool previousEnabled, int terminology, bool printVisible);
    // A lesson shown for a look, without navigation.
    void showPreview(const QString &title, const QString &url, const QString &html, int terminology);
    // A lesson of a lessons course; position is the lesson's row in the lesson list.
    void showCourseLesson(const QString &title, const QString &url, const QString &html, bool nextEnabled,
                          bool previousEnabled, int position, int terminology);
    // A display page of a test, left through the one button.
    void showWithButton(const QString &title, const QString &url, const QString &html, const QString &buttonText,
                        int terminology);
    // The lessons of a lessons course, for the drop-down.
    void setLessonList(const TIntTextList &lessons);

    TLessonWidget *lessonWidget() const;

Q_SIGNALS:
    void nextLesson();
    void previousLesson();
    void selectLesson(int index);

public Q_SLOTS:
    void on_btnNext_clicked();
    void on_btnPrevious_clicked();
    void on_comboLessons_currentIndexChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    // What every show operation ends with: the page (a URL, else the text), the size of
    // the first show, then the window shown and activated.
    void showContent(const QString &title, const QString &url, const QString &html, int terminology);

    bool mFirstShow = true;
    QPointer<QWidget> mAnchor;
    std::unique_ptr<Ui::TLessonViewer> ui;
};
