#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QStringList>
#include <QtWidgets/QScrollArea>

class NCReportPreviewWindowKD;
class QAction;
class QPrinter;
class QSpinBox;
class QToolBar;
class TComboBox;
class TReportPageContainer;
class TReportPreviewOutput;
class TReportRun;

// The preview's scroll area: Page Down at the bottom of a page turns to the next page,
// Page Up at its top to the previous one.
class NCReportPreviewScrollAreaKD : public QScrollArea
{
    Q_OBJECT

public:
    NCReportPreviewScrollAreaKD(NCReportPreviewWindowKD *window, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    NCReportPreviewWindowKD *mWindow;
};

// The modal window of a rendered report: pages read one at a time and zoomed, printed,
// saved as a PDF file or exported as a CSV file.
class NCReportPreviewWindowKD : public TKoldarForm
{
    Q_OBJECT

public:
    enum PagePosition { PageTop = 0, PageBottom = 1 };
    Q_ENUM(PagePosition)

    explicit NCReportPreviewWindowKD(QWidget *parent = nullptr);
    ~NCReportPreviewWindowKD() override;

    // The window owns the output and deletes the one it held.
    void setOutput(TReportPreviewOutput *output);
    TReportPreviewOutput *previewOutput() const { return output; }
    // The runner of print, PDF and CSV; null prints the held pages.
    void setReport(TReportRun *run);
    TReportRun *reportRun() const;
    void setZoomPercent(int percent);
    int page() const { return currentPage; }
    int pageCount() const;
    QString lastFolder() const { return lastDirectory; }

public Q_SLOTS:
    void print();
    void printPDF();
    void printCSV();
    void zoomPlus();
    void zoomMinus();
    void zoom1();
    void nextPage(int position = PageTop);
    void prevPage(int position = PageTop);
    void firstPage(int position = PageTop);
    void lastPage(int position = PageTop);
    void gotoPage();
    void loadPage(int page);
    void loadPage(int page, int position);
    void zoomIndexChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    friend class NCReportPreviewScrollAreaKD;

    // The icon is the first of iconNames that the installed icon theme has.
    QAction *addAction(const QString &text, const QString &iconText, const QStringList &iconNames,
                       const QString &toolTip, const QKeySequence &shortcut, void (NCReportPreviewWindowKD::*slot)());
    void updateActions();
    // The container at the size of the page it shows.
    void fitContainer();
    void scrollToTop();
    void scrollToBottom();
    void showPage(int page);
    void preparePrinter(QPrinter &printer) const;
    // False when the printer cannot be painted on.
    bool printPages(QPrinter &printer);

    NCReportPreviewScrollAreaKD *scrollArea = nullptr;
    TReportPageContainer *pageContainer = nullptr;
    int currentPage = 1;
    TReportPreviewOutput *output = nullptr;
    TReportRun *report = nullptr;
    QString lastDirectory;
    QToolBar *toolBar = nullptr;
    QAction *actionPrint = nullptr;
    QAction *actionPdf = nullptr;
    QAction *actionCsv = nullptr;
    QAction *actionZoomIn = nullptr;
    QAction *actionZoomOut = nullptr;
    QAction *actionZoom1 = nullptr;
    QAction *actionFirst = nullptr;
    QAction *actionPrevious = nullptr;
    QAction *actionNext = nullptr;
    QAction *actionLast = nullptr;
    QAction *actionGoto = nullptr;
    TComboBox *zoomBox = nullptr;
    QSpinBox *pageBox = nullptr;
};
