#pragma once

#include <QtWidgets/QDialog>

class QTextBrowser;

// A modal window that shows one HTML page, with a Close button: the product's welcome and
// closing pages and pages that other screens hand in.
class TLessonViewerModal : public QDialog
{
    Q_OBJECT

public:
    explicit TLessonViewerModal(QWidget *parent = nullptr);
    ~TLessonViewerModal() override;

    // Shows HTML text, or a "data:" URL holding HTML, under the title; returns when the
    // viewer is closed.
    static void showPage(const QString &htmlOrDataUrl, const QString &title, QWidget *parent);
    // The product's welcome page.
    static void showWelcome(QWidget *parent);
    // The page shown as the program closes.
    static void showClosingPage(QWidget *parent);

    // The HTML of the text, with a "data:" URL (base64 or percent-encoded) decoded; other
    // text is taken as HTML.
    static QString htmlOf(const QString &htmlOrDataUrl);

    QString html() const;
    void setPage(const QString &htmlOrDataUrl, const QString &title);

private:
    QTextBrowser *mBrowser;
};
