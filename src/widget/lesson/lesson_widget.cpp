/*
 * Shows lesson pages in a text browser with live widgets inside the text. loadUrl and showHtml
 * obtain the HTML, let the object handler swap object elements for placeholders, and pass the
 * result to showText, which sets it and has the handler insert the objects. For each of these the
 * handler calls back createObjectWidget, which builds a notation itself and leaves other types to
 * the factory. The page address travels in the document's meta information, so it must be set
 * before showText.
 */
#include "widget/lesson/lesson_widget.h"

#include "ui_lesson_widget.h"

#include "content/music/duration.h"
#include "core/file/file_helpers.h"
#include "core/text/html_helpers.h"
#include "notation/io/notation_native_container.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/helpers/link_policy.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_log_p.h"
#include "widget/lesson/lesson_object_factory.h"
#include "widget/lesson/object_properties.h"
#include "widget/lesson/text_browser.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

Q_LOGGING_CATEGORY(lcLessonWidget, "kd.widget.lesson")

namespace {

const QLatin1String kResourcePrefix("qrc:/");
const QLatin1String kFilePrefix("file:///");
const QLatin1String kDataPrefix("data:");
const char kStyleProperty[] = "style";
const QLatin1String kInstructionStyle("topicInstructions");
const QLatin1String kNotationType("notation");
const QLatin1String kParentFolder("../");
const QLatin1String kEnglishFolder("../../en-US/");
const QLatin1String kEnglish("en-US");

// The file an object's data names: a program resource for "qrc" pages, a local file for
// "file" pages, nothing for any other page.
QString objectFilePath(const QUrl &pageUrl, const QString &data)
{
    // On the page "qrc:/lessons/de/p.html" the data "../a.xml" resolves to "qrc:/lessons/a.xml"
    // and gives ":/lessons/a.xml".
    const QUrl resolved = pageUrl.resolved(QUrl(data));
    if (resolved.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + resolved.path();
    if (resolved.scheme() == QLatin1String("file"))
        return resolved.toLocalFile();
    return QString();
}

// The local path of a "file:///" page; absolute paths that begin with "/" keep it.
QString localPagePath(const QString &url)
{
#ifdef Q_OS_WIN
    return url.mid(kFilePrefix.size());
#else
    return url.mid(kFilePrefix.size() - 1);
#endif
}

bool askForPrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// One chooser is shared by all lesson widgets; while it is empty, pagePrint opens the print
// dialog.
TLessonWidget::PrinterChooser &printerChooser()
{
    static TLessonWidget::PrinterChooser chooser;
    return chooser;
}

QString decodeHtml(const QByteArray &bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // A page that declares an unknown charset yields an invalid decoder and is read as UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

} // namespace

TLessonWidget::TLessonWidget(QWidget *parent)
    : QFrame(parent)
    , mUi(std::make_unique<Ui::lesson_widget>())
{
    mUi->setupUi(this);
    // A widget holds one layout at a time, so the one from the form has to go before the new one
    // is installed.
    delete mUi->webWidget->layout();
    auto *layout = new QVBoxLayout(mUi->webWidget);
    layout->setContentsMargins(0, 0, 0, 0);

    mBrowser = new TextBrowser(mUi->webWidget);
    mBrowser->setObjectName(QStringLiteral("browser"));
    // The browser must not follow links itself; a click still emits anchorClicked, and linkClicked
    // decides.
    mBrowser->setOpenLinks(false);
    mBrowser->setFrameShape(QFrame::NoFrame);
    connect(mBrowser, &QTextBrowser::anchorClicked, this, &TLessonWidget::linkClicked);
    connect(mBrowser, &QTextBrowser::sourceChanged, this, &TLessonWidget::urlChanged);

    mObjectHandler = new HtmlObjectHandler(mBrowser);
    // The handler is tied to the layout of this document. setHtml refills the same document, but
    // giving the browser another one would lose the handler and the size signal connected below.
    mBrowser->document()->documentLayout()->registerHandler(HtmlObjectHandler::ObjectFormat, mObjectHandler);
    layout->addWidget(mBrowser);

    mObjectContainer = new QWidget(mBrowser->viewport());
    connect(mBrowser->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TLessonWidget::documentSizeChanged);
}

// Defined here because destroying mUi needs the complete form class, which the ui header provides.
TLessonWidget::~TLessonWidget() = default;

void TLessonWidget::setTerminology(int terminology)
{
    // Stores -1 as 0. The value is used when a page is loaded, so a page already shown keeps its
    // old terms.
    mTerminology = terminology == -1 ? 0 : terminology;
}

HtmlObjectHandler *TLessonWidget::objectHandler() const
{
    return mObjectHandler;
}

void TLessonWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        mUi->retranslateUi(this);
    QFrame::changeEvent(event);
}

QSize TLessonWidget::sizeHint() const
{
    return QSize(10, 10);
}

void TLessonWidget::startPage()
{
    mBrowser->horizontalScrollBar()->setValue(0);
    mBrowser->verticalScrollBar()->setValue(0);
    if (mObjectContainer)
        mObjectContainer->move(0, 0);
}

void TLessonWidget::setInstructionStyle()
{
    mBrowser->setProperty(kStyleProperty, kInstructionStyle);
    // A style sheet does not react to a changed dynamic property by itself; unpolish and polish
    // make its rules apply anew.
    mBrowser->style()->unpolish(mBrowser);
    mBrowser->style()->polish(mBrowser);
}

void TLessonWidget::showText(const QString &html)
{
    mBrowser->setHtml(html);
    // Needs the text in place, because the handler searches the document for its placeholders.
    if (mObjectHandler)
        mObjectHandler->insertObjects(this);
}

void TLessonWidget::loadUrl(const QString &url)
{
    QByteArray bytes;
    // Dropping three characters turns "qrc:/a.html" into ":/a.html", the form in which Qt opens
    // resources as files.
    if (url.startsWith(kResourcePrefix))
        bytes = readFileBytes(url.mid(3));
    else if (url.startsWith(kFilePrefix))
        bytes = readFileBytes(localPagePath(url));
    const bool dataPage = url.startsWith(kDataPrefix);
    // Other schemes, and files that are empty or cannot be read, are left to the browser. Its
    // sourceChanged signal is forwarded as urlChanged, so this branch does not emit it.
    if (bytes.isEmpty() && !dataPage) {
        mBrowser->setSource(QUrl(url, QUrl::TolerantMode));
        mBrowser->setFocus();
        return;
    }

    // The text behind "data:" is taken as it stands, without decoding or expanding tags.
    QString text = dataPage ? url.mid(kDataPrefix.size()) : TDuration::expandTags(decodeHtml(bytes), mTerminology);
    if (mObjectHandler)
        text = mObjectHandler->replaceObjects(text);
    startPage();
    if (dataPage)
        setInstructionStyle();
    else
        mBrowser->document()->setMetaInformation(QTextDocument::DocumentUrl, url);
    showText(text);
    // Emitted by hand because setHtml does not change the browser's source.
    Q_EMIT urlChanged(QUrl::fromUserInput(url));
    mBrowser->setFocus();
}

void TLessonWidget::showHtml(const QString &html)
{
    QString text = TDuration::expandTags(html, mTerminology);
    if (mObjectHandler)
        text = mObjectHandler->replaceObjects(text);
    // Runs after the objects are cut out, so it sees placeholders instead of object elements.
    ensureHtmlLineBreaks(text);
    startPage();
    setInstructionStyle();
    // With an empty address createNotationObject looks for no file and keeps its default notation.
    mBrowser->document()->setMetaInformation(QTextDocument::DocumentUrl, QString());
    showText(text);
    Q_EMIT urlChanged(QUrl());
    mBrowser->setFocus();
}

QWidget *TLessonWidget::createObjectWidget(const QString &type, const QString &data, const QString &pageUrl,
                                           const QStringList &names, const QStringList &values)
{
    QWidget *widget = nullptr;
    if (type == kNotationType) {
        widget = createNotationObject(data, pageUrl);
    } else {
        TLessonObjectRequest request;
        request.type = type;
        request.data = data;
        request.pageUrl = pageUrl;
        request.names = names;
        request.values = values;
        request.terminology = mTerminology;
        request.parent = mObjectContainer;
        widget = TLessonObjectFactory::create(request);
    }
    // Without a widget the object still takes up its space in the text.
    if (!widget)
        return nullptr;
    applyObjectProperties(widget, type, names, values);
    // A notation is created without a parent. The container takes it over here, so that it is
    // owned and its geometry counts from the container's corner.
    if (mObjectContainer && widget->parentWidget() != mObjectContainer)
        widget->setParent(mObjectContainer);
    return widget;
}

TNotation *TLessonWidget::createNotationObject(const QString &data, const QString &pageUrl)
{
    auto *notation = new TNotation;
    notation->setFrameShape(QFrame::NoFrame);
    notation->MarginSet(0);
    // Shown when nothing else loads.
    notation->PartAdd(-1)->PlayStringLoad(QStringLiteral("L1C"), notation, 0, TNotationStemDirectionNS::StemEither,
                                          true);

    const QUrl page(pageUrl);
    if (!page.isValid() || page.isEmpty())
        return notation;
    QString path = objectFilePath(page, data);
    // Falls back to the English file: on "qrc:/lessons/de/topics/p.html" a missing "../x/a.xml" is
    // looked for as "../../en-US/x/a.xml", which is ":/lessons/en-US/x/a.xml".
    if (data.startsWith(kParentFolder) && !path.contains(kEnglish) && !QFile::exists(path))
        path = objectFilePath(page, kEnglishFolder + data.mid(kParentFolder.size()));

    const QByteArray xml = nativeUncompress(readFileBytes(path));
    if (xml.isEmpty()) {
        qDebug().noquote() << objectName() << "Unable to read lesson xml file" << path;
    } else {
        const QString error = notation->LoadData(TDuration::expandTagsInHtml(xml, mTerminology));
        if (!error.isEmpty())
            qDebug().noquote() << objectName() << "Unable to load lesson notation" << path << error;
    }
    // Depends on the path naming a file, not on a successful load. The page's own attributes are
    // applied after this, in createObjectWidget.
    if (!QFileInfo(path).fileName().isEmpty())
        notation->ZoomSet(100);
    return notation;
}

void TLessonWidget::documentSizeChanged(const QSizeF &size)
{
    qCDebug(lcLessonWidget) << "TLessonWidget.documentSizeChanged" << size;
    // The objects are children placed in document coordinates, so a container smaller than the
    // document would clip them.
    if (mObjectContainer)
        mObjectContainer->resize(size.toSize());
}

void TLessonWidget::linkClicked(const QUrl &url)
{
    // Pages carry texts from the database and imports: only web and mail links leave.
    openAllowedLink(url);
}

void TLessonWidget::printPage(QPagedPaintDevice *device)
{
    if (mObjectHandler)
        mObjectHandler->printDocument(device);
}

void TLessonWidget::setPrinterChooser(PrinterChooser chooser)
{
    printerChooser() = std::move(chooser);
}

void TLessonWidget::pagePrint()
{
    // Screen resolution keeps the printed layout in the pixel sizes that the object widgets have
    // on the screen.
    QPrinter printer(QPrinter::ScreenResolution);
    const PrinterChooser &chooser = printerChooser();
    const bool accepted = chooser ? chooser(printer, this) : askForPrinter(printer, this);
    if (accepted)
        printPage(&printer);
}
