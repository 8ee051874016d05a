#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtWidgets/QFrame>

#include <functional>
#include <memory>

class HtmlObjectHandler;
class QPagedPaintDevice;
class QPrinter;
class TextBrowser;
class TNotation;

namespace Ui {
class lesson_widget;
}

// Shows one lesson page: a page of the lessons resource, a local file, or a text given
// directly (a course entry's text, a school message, instructions). Object elements of the
// page become live widgets in the flow of the text, sized by the element.
class TLessonWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TLessonWidget(QWidget *parent = nullptr);
    ~TLessonWidget() override;

    // "qrc:/" and "file:///" pages are read here, "data:" pages carry their text; any
    // other address goes to the browser's own loading.
    void loadUrl(const QString &url);
    void showHtml(const QString &html);
    // The rhythm terminology of the duration tags and of the objects of the next page; -1
    // means the default 0.
    void setTerminology(int terminology);
    int terminology() const { return mTerminology; }

    QSize sizeHint() const override;

    TextBrowser *browser() const { return mBrowser; }
    HtmlObjectHandler *objectHandler() const;
    QWidget *objectContainer() const { return mObjectContainer; }

    // The widget of one embedded object: a score for "notation", else the one the creator
    // registered for its type makes; configured from the element's other attributes and
    // parented to the object container. Null when the type has none.
    QWidget *createObjectWidget(const QString &type, const QString &data, const QString &pageUrl,
                                const QStringList &names, const QStringList &values);
    // A score showing the notation file that data names relative to the page, plain or
    // compressed; a missing "../" file of another language is taken from the English
    // folder. Without a page, or when the file cannot be read, it shows one default part.
    TNotation *createNotationObject(const QString &data, const QString &pageUrl);

    // Prints the page to the device without asking; pagePrint asks for the printer first.
    void printPage(QPagedPaintDevice *device);

    // How pagePrint chooses its printer: true to print on it. By default the print dialog
    // asks the user; an empty chooser restores that.
    using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;
    static void setPrinterChooser(PrinterChooser chooser);

Q_SIGNALS:
    void urlChanged(const QUrl &url);

public Q_SLOTS:
    void pagePrint();
    void zoomIn() {}
    void zoomOut() {}
    void zoomReset() {}
    void documentSizeChanged(const QSizeF &size);
    void linkClicked(const QUrl &url);

protected:
    void changeEvent(QEvent *event) override;

private:
    void startPage();
    void setInstructionStyle();
    void showText(const QString &html);

    TextBrowser *mBrowser = nullptr;
    QPointer<HtmlObjectHandler> mObjectHandler;
    QPointer<QWidget> mObjectContainer;
    int mTerminology = 0;
    std::unique_ptr<Ui::lesson_widget> mUi;
};
