#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

class QCloseEvent;
class TLessonWidget;

namespace Ui {
class TLessonViewerModal;
}

// A modal dialog that shows one page: the product's welcome page on the first sign-in and
// pages given as HTML text (school messages, drill instructions). Texts are shown as text
// pages of the lesson widget, which reads no local files and opens only allowed links.
class TLessonViewerModal : public TKoldarForm
{
    Q_OBJECT

public:
    // With a button text the dialog takes most of the height of its parent's screen and
    // is left through the button; without one it has no button row.
    TLessonViewerModal(const QString &url, const QString &title, const QString &buttonText, QWidget *parent);
    ~TLessonViewerModal() override;

    // Shows the HTML text under the title; returns when the dialog is closed.
    static void showPage(const QString &html, const QString &title, QWidget *parent);
    // The welcome page of the product from the lessons of the current language, the staff's
    // for a teacher or administrator; the products without one show nothing.
    static void showWelcome(QWidget *parent, bool staff = false);
    // The page shown as the program closes; there is none, so nothing is shown.
    static void showClosingPage(QWidget *parent);
    // The welcome page of the application number, for students or for staff; empty when
    // the product has none.
    static QString welcomeUrl(int appNum, bool staff = false);

    TLessonWidget *lessonWidget() const;

public Q_SLOTS:
    void on_btnNext_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    static void run(TLessonViewerModal *dialog);

    std::unique_ptr<Ui::TLessonViewerModal> ui;
};
