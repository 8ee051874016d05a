#include "content/music/duration.h"
#include "widget/forms/dpi_scale.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_object_factory.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"
#include "notation/io/notation_native_container.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/stylesheet/stylesheet_loader.h"

#include "link_recorder.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <cmath>

namespace {

const QString kObjectsPage = QStringLiteral("qrc:/lessons/en-US/pages/objects.html");
const QString kPlainPage = QStringLiteral("qrc:/lessons/en-US/pages/plain.html");
// The German folder holds only some of the files, which is what the tests of the fallback to
// English need.
const QString kGermanPage = QStringLiteral("qrc:/lessons/de-DE/pages/intro.html");
const QString kStandIn = QStringLiteral("stand_in");
const QString kChordInfo = QStringLiteral("chord_info");
const QString kNotationPage = QStringLiteral("qrc:/lessons/en-US/pages/notation.html");
const QString kGermanNotationPage = QStringLiteral("qrc:/lessons/de-DE/pages/notation.html");

// Stands in for the object widgets; counts how often it was painted (printing renders it).
class TStandInObject : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    // Paints nothing and only counts, so a higher count after printing shows that the object was
    // rendered.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Has the properties a chord list offers pages, one of them read-only.
class TChordListObject : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString chordNumbers MEMBER chordNumbers)
    Q_PROPERTY(bool showVoiced MEMBER showVoiced)
    Q_PROPERTY(bool onlyChoRec READ onlyChoRec)

public:
    using QWidget::QWidget;
    // The property has no WRITE part, so it cannot be set through the meta-object, and the
    // constant false stands for a value that a page must not change.
    bool onlyChoRec() const { return false; }

    // Both fields are written directly by the property system because of MEMBER, so the tests can
    // read the fields to see what a page set.
    QString chordNumbers;
    bool showVoiced = false;
};

// The notation score a lesson page object shows, with its shape.
struct TScoreShape {
    // The pair tells the notation files apart: the cadence has 2 parts of 2 measures, the default
    // score 1 part of 1 measure.
    int parts = 0;
    int measures = 0;
};

// Counts the measures of the first part only. With no parts the count stays 0, and Part(0) is not
// asked for.
TScoreShape scoreShape(const TNotation *notation)
{
    TScoreShape shape;
    shape.parts = notation->PartCount();
    shape.measures = shape.parts > 0 ? notation->Part(0)->MeasureCount() : 0;
    return shape;
}

// Runs pdftotext with a dash as the output name, which sends the text to standard output. A
// program that cannot start, takes longer than 60 seconds or reports an error gives a null string,
// so a search for expected text then fails.
QString pdfText(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    return process.waitForFinished(60000) && process.exitCode() == 0
               ? QString::fromUtf8(process.readAllStandardOutput())
               : QString();
}

// A document's image resource may be a decoded QImage or the raw bytes of a file, and both are
// measured here. A missing resource or one that cannot be decoded gives 0 x 0, which callers use
// as the sign that nothing was read.
QSize imageSize(const QVariant &resource)
{
    if (resource.canConvert<QImage>() && resource.userType() == QMetaType::QImage)
        return resource.value<QImage>().size();
    return QImage::fromData(resource.toByteArray()).size();
}

// QTextDocument holds one such character for each inline object, ordinary images included, and
// toPlainText() leaves it in place.
qsizetype objectCharacters(const QTextDocument *document)
{
    return document->toPlainText().count(QChar::ObjectReplacementCharacter);
}

} // namespace

// init and cleanup run around each data row too, not just around each test function.
class TLessonWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void objectsArePlacedInTheTextFlow();
    void nextPageDeletesTheObjects();
    void missingResourcesFallBackToEnglish();
    void textPagesUseTheInstructionStyle_data();
    void textPagesUseTheInstructionStyle();
    void instructionStyleSizesTheText();
    void plainTextKeepsItsLines();
    void durationTagsUseTheTerminology_data();
    void durationTagsUseTheTerminology();
    void linksOpenOnlyOnTheWeb_data();
    void linksOpenOnlyOnTheWeb();
    void textPagesReadNoLocalImages();
    void inlineImagesShow_data();
    void inlineImagesShow();
    void filePageIsReadFromItsAbsolutePath();
    void unreadablePageGoesToTheBrowser();
    void printingRendersTheObjects();
    void pagePrintUsesTheChosenPrinter();
    void tallObjectsPrintOnFewSheets();
    void pageAttributesSetOnlyListedProperties_data();
    void pageAttributesSetOnlyListedProperties();
    void notationTypeIsCaseSensitive();
    void notationObjectsLoadTheirFile_data();
    void notationObjectsLoadTheirFile();
    void compressedNotationFileOfAFilePage();
    void notationOnATextPageShowsTheDefaultPart();
    void notationObjectsAreScaledInTheTextFlow();
    void filePagesShowTheirOwnImages_data();
    void filePagesShowTheirOwnImages();

private:
    QList<TLessonObjectRequest> mRequests;
};

void TLessonWidgetTest::init()
{
    mRequests.clear();
    // The creator captures this test object and is kept by the factory, so cleanup has to
    // unregister it.
    TLessonObjectFactory::registerCreator(kStandIn, [this](const TLessonObjectRequest &request) -> QWidget * {
        mRequests.append(request);
        return new TStandInObject(request.parent);
    });
}

void TLessonWidgetTest::cleanup()
{
    // Runs even when a test returned early from a failed check, which is why these resets are not
    // left to the tests. The chord creator is removed here although only one test registers it.
    TLessonObjectFactory::unregisterCreator(kStandIn);
    TLessonObjectFactory::unregisterCreator(kChordInfo);
    // A chooser may capture local variables of its test by reference. Replacing it here drops
    // those references before another test could print.
    TLessonWidget::setPrinterChooser({});
    setSimulatedDpi(0);
}

void TLessonWidgetTest::objectsArePlacedInTheTextFlow()
{
    // At 144 DPI the scale is 1.5: a width of 75 becomes 112.5, rounded away from zero.
    setSimulatedDpi(144);
    // Created after the DPI was set, so that its objects are sized with the scale of 1.5.
    TLessonWidget widget;
    widget.resize(500, 400);
    widget.setTerminology(2);
    // The spy is connected before the page is loaded, otherwise the one signal would be missed.
    QSignalSpy changed(&widget, &TLessonWidget::urlChanged);
    widget.loadUrl(kObjectsPage);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toUrl(), QUrl(kObjectsPage));
    QCOMPARE(dpiScaleForDevice(widget.browser()), 1.5);

    const std::vector<HtmlObject> &objects = widget.objectHandler()->objects();
    QCOMPARE(objects.size(), size_t(4));
    // Two stand-ins and the object without a widget get characters; the unsized one keeps
    // its placeholder text.
    const QTextDocument *document = widget.browser()->document();
    // The four objects leave three characters: the first two have widgets, the third has a size
    // but no widget, and the fourth has no size and so keeps its text.
    QCOMPARE(objectCharacters(document), qsizetype(3));
    const QString text = document->toPlainText();
    QVERIFY(!text.contains(QLatin1String("[[object0]]")));
    QVERIFY(!text.contains(QLatin1String("[[object2]]")));
    QVERIFY(text.contains(QLatin1String("[[object3]]")));
    QVERIFY(!objects[2].widget);
    QVERIFY(!objects[3].widget);

    QCOMPARE(mRequests.size(), 2);
    QCOMPARE(mRequests[0].data, QStringLiteral("first.kdml"));
    QCOMPARE(mRequests[0].pageUrl, kObjectsPage);
    QCOMPARE(mRequests[0].names, QStringList{QStringLiteral("clef")});
    QCOMPARE(mRequests[0].values, QStringList{QStringLiteral("treble")});
    // The terminology was set before loading, and the request must carry it on to the creator.
    QCOMPARE(mRequests[0].terminology, 2);

    QWidget *first = objects[0].widget;
    QWidget *second = objects[1].widget;
    QVERIFY(first && second);
    QCOMPARE(first->parentWidget(), widget.objectContainer());
    QCOMPARE(first->size(), QSize(113, 30));
    // Each side is multiplied by 1.5 on its own, so 60 x 45 comes from a logical 40 x 30.
    QCOMPARE(second->size(), QSize(60, 45));

    // Shown only once the layout has put them where their characters are.
    QTRY_VERIFY(first->isVisible() && second->isVisible());
    QCOMPARE(document->characterAt(objects[0].position), QChar(QChar::ObjectReplacementCharacter));
    // Text stands in front of the first object on its line, so it cannot start at the left edge.
    QVERIFY(first->x() > 0);
    QVERIFY(second->y() >= first->geometry().bottom());
    // The handler's record of the place and the widget's real position must agree.
    QCOMPARE(first->pos(), objects[0].placedRect.topLeft());
    // Room for the object without a widget is kept in the text.
    QVERIFY(widget.objectContainer()->height() >= int(document->size().height()));
}

void TLessonWidgetTest::nextPageDeletesTheObjects()
{
    TLessonWidget widget;
    widget.loadUrl(kObjectsPage);
    // A QPointer turns null when its widget is deleted, so it can be asked after the page that
    // owned the object is gone.
    QPointer<QWidget> object = widget.objectHandler()->objects().front().widget.data();
    QVERIFY(object);
    widget.loadUrl(kPlainPage);
    QVERIFY(widget.objectHandler()->objects().empty());
    // The list is empty at once, but the widget itself may be deleted later by the event loop, so
    // this check waits.
    QTRY_VERIFY(object.isNull());
}

void TLessonWidgetTest::missingResourcesFallBackToEnglish()
{
    TLessonWidget widget;
    widget.loadUrl(kGermanPage);
    QTextDocument *document = widget.browser()->document();
    // The German folder lacks the mark: it comes from the English one; its own picture
    // is preferred to the English one.
    QCOMPARE(imageSize(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("../images/mark.xpm")))),
             QSize(6, 4));
    QCOMPARE(imageSize(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("../images/own.xpm")))),
             QSize(3, 3));
    // The relative name is resolved against the German page, and the result must be the address in
    // the English folder where the file was found.
    QCOMPARE(widget.browser()->resolveResourceName(QUrl(QStringLiteral("../images/mark.xpm"))),
             QUrl(QStringLiteral("qrc:/lessons/en-US/images/mark.xpm")));
}

void TLessonWidgetTest::textPagesUseTheInstructionStyle_data()
{
    // A page starting with a star is given text: the star is cut off and the rest goes to
    // showHtml. Any other entry goes to loadUrl. The rows hold lists because the style can depend
    // on the page loaded before.
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("style");

    const QString text = QStringLiteral("*<p>Play the <b>third</b>.</p>");
    QTest::newRow("resource page") << QStringList{kPlainPage} << QString();
    QTest::newRow("given text") << QStringList{text} << QStringLiteral("topicInstructions");
    QTest::newRow("data page") << QStringList{QStringLiteral("data:<p>Sing.</p>")}
                               << QStringLiteral("topicInstructions");
    // Loading a resource page does not take the instruction style away again, so the style of this
    // row is the one set by the data page.
    QTest::newRow("resource page after a data page keeps it")
        << QStringList{QStringLiteral("data:<p>Sing.</p>"), kPlainPage} << QStringLiteral("topicInstructions");
}

void TLessonWidgetTest::textPagesUseTheInstructionStyle()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, style);

    TLessonWidget widget;
    // Declared before the loop so that it counts each page: a row with two pages expects two
    // signals.
    QSignalSpy changed(&widget, &TLessonWidget::urlChanged);
    for (const QString &page : pages) {
        if (page.startsWith(u'*'))
            widget.showHtml(page.mid(1));
        else
            widget.loadUrl(page);
    }
    QCOMPARE(widget.browser()->property("style").toString(), style);
    QCOMPARE(changed.count(), pages.size());
    const QString last = pages.last();
    QTextDocument *document = widget.browser()->document();
    if (last.startsWith(u'*')) {
        // Given text has no address. The signal carries an empty one and the document's own
        // address is empty too, so no relative name can be resolved against an earlier page.
        QCOMPARE(changed.last().first().toUrl(), QUrl());
        QVERIFY(document->metaInformation(QTextDocument::DocumentUrl).isEmpty());
        QVERIFY(document->toPlainText().contains(QLatin1String("Play the third.")));
    } else if (last.startsWith(QLatin1String("data:"))) {
        QVERIFY(document->toPlainText().contains(QLatin1String("Sing.")));
    } else {
        QCOMPARE(document->metaInformation(QTextDocument::DocumentUrl), last);
    }
}

void TLessonWidgetTest::instructionStyleSizesTheText()
{
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    // The DPI is set before the source, so the sheet is loaded with the intended value.
    loader.setDpi(96);
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY(!qApp->styleSheet().isEmpty());
    // The sheet belongs to the whole application and would change fonts in the tests that follow.
    // The guard clears it even when a check below returns early.
    const auto clearSheet = qScopeGuard([] { qApp->setStyleSheet(QString()); });

    // A label with the same style property supplies the expected size, so the test does not repeat
    // a number from the style sheet.
    QLabel instructions;
    instructions.setProperty("style", QStringLiteral("topicInstructions"));
    instructions.ensurePolished();
    const int instructionPixels = instructions.font().pixelSize();

    TLessonWidget widget;
    widget.loadUrl(kPlainPage);
    // Style sheet fonts take effect when a widget is polished, which otherwise happens only when
    // it is shown.
    widget.browser()->ensurePolished();
    // The sizes must differ beforehand, or the comparison at the end would pass without any change
    // of style.
    QVERIFY(widget.browser()->font().pixelSize() != instructionPixels);
    widget.showHtml(QStringLiteral("<p>Clap the rhythm.</p>"));
    // Nothing is polished by hand this time: showHtml itself must bring the new style into effect
    // on a browser that was already polished.
    QCOMPARE(widget.browser()->font().pixelSize(), instructionPixels);
}

void TLessonWidgetTest::plainTextKeepsItsLines()
{
    TLessonWidget widget;
    widget.showHtml(QStringLiteral("First line\nSecond line"));
    // One paragraph with a line break, not the newline folded into a blank.
    QCOMPARE(widget.browser()->document()->blockCount(), 1);
    // Inside a block the document keeps a line break as a separator character, which toPlainText()
    // returns as a newline.
    QCOMPARE(widget.browser()->document()->toPlainText(), QStringLiteral("First line\nSecond line"));
}

void TLessonWidgetTest::durationTagsUseTheTerminology_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("terminology");
    // False means that the tag is expected to appear on the page as it was written.
    QTest::addColumn<bool>("expanded");

    const QString text = QStringLiteral("*<p>Hold the [[duration duration=2 plural]] for four beats.</p>");
    QTest::newRow("resource page, American") << QStringLiteral("qrc:/lessons/en-US/pages/tags.html")
                                             << int(TDuration::American) << true;
    QTest::newRow("given text, British") << text << int(TDuration::British) << true;
    QTest::newRow("given text, default") << text << -1 << true;
    QTest::newRow("data page stays as written")
        << QStringLiteral("data:<p>Hold the [[duration duration=2 plural]] for four beats.</p>")
        << int(TDuration::American) << false;
}

void TLessonWidgetTest::durationTagsUseTheTerminology()
{
    QFETCH(QString, page);
    QFETCH(int, terminology);
    QFETCH(bool, expanded);

    TLessonWidget widget;
    // Set before the page is loaded, because the tags are replaced while the text is being
    // prepared.
    widget.setTerminology(terminology);
    if (page.startsWith(u'*'))
        widget.showHtml(page.mid(1));
    else
        widget.loadUrl(page);
    const QString tag = QStringLiteral("[[duration duration=2 plural]]");
    // A lesson terminology of -1 means the default, which expandTags knows as 0.
    const QString name = TDuration::expandTags(tag, terminology == -1 ? 0 : terminology);
    // If the tag came back unchanged, the rows with and without expansion would expect the same
    // text and the test would prove nothing.
    QVERIFY(name != tag && !name.isEmpty());
    const QString shown = widget.browser()->document()->toPlainText().trimmed();
    // The terminology sits in the middle of the sentence, so the comparison also shows that the
    // text around the tag is kept.
    QCOMPARE(shown, QStringLiteral("Hold the %1 for four beats.").arg(expanded ? name : tag));
}

void TLessonWidgetTest::linksOpenOnlyOnTheWeb_data()
{
    QTest::addColumn<QString>("link");
    // Of all these schemes only https and mailto reach the desktop; the rest, a name without a
    // scheme included, must be dropped.
    QTest::addColumn<bool>("opens");

    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("another program's scheme") << QStringLiteral("zentoria-test://run?x=1") << false;
    QTest::newRow("relative name") << QStringLiteral("next.html") << false;
    QTest::newRow("web page") << QStringLiteral("https://example.org/lesson") << true;
    QTest::newRow("mail") << QStringLiteral("mailto:teacher@example.org") << true;
}

void TLessonWidgetTest::linksOpenOnlyOnTheWeb()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);

    TLinkRecorder recorder;
    const QStringList schemes{QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("zentoria-test"),
                              QStringLiteral("https"), QStringLiteral("mailto"), QString()};
    // With a handler for each scheme in the rows, a link that is let through lands in the recorder
    // and starts no program. The empty scheme is the one of a relative name.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    // The handlers point to a local recorder, so they must be removed before it is destroyed. The
    // guard is declared after the recorder and the list and therefore runs first, also when a
    // check fails.
    const auto unset = qScopeGuard([&schemes] {
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    });

    TLessonWidget widget;
    widget.showHtml(QStringLiteral("<p><a href=\"%1\">link</a></p>").arg(link));
    const QString before = widget.browser()->toHtml();
    // The signal is emitted directly, which spares the test from finding the link on screen and
    // clicking it.
    Q_EMIT widget.browser()->anchorClicked(QUrl(link));

    QCOMPARE(recorder.opened, opens ? QList<QUrl>{QUrl(link)} : QList<QUrl>());
    // The page never navigates.
    QCOMPARE(widget.browser()->toHtml(), before);
}

void TLessonWidgetTest::textPagesReadNoLocalImages()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("local.png"));
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
    // The picture is named in two ways below, as a file address and as a bare path, since a
    // document might look up either.
    const QString fileUrl = QUrl::fromLocalFile(path).toString();

    TLessonWidget widget;
    widget.showHtml(QStringLiteral("<p><img src=\"%1\"><img src=\"%2\"></p>").arg(fileUrl, path));
    QTextDocument *document = widget.browser()->document();
    // Another size than 40 x 30 is enough: a resource that was refused measures 0 x 0 or has the
    // size of some placeholder.
    for (const QString &name : {fileUrl, path})
        QVERIFY2(imageSize(document->resource(QTextDocument::ImageResource, QUrl(name))) != picture.size(),
                 qPrintable(name));
    // The layout takes no size from the file either.
    QVERIFY(document->idealWidth() < 40 * 2);
    QVERIFY(document->size().height() < 30);
}

void TLessonWidgetTest::inlineImagesShow_data()
{
    QTest::addColumn<bool>("filePage");
    QTest::newRow("text page") << false;
    QTest::newRow("file page") << true;
}

void TLessonWidgetTest::inlineImagesShow()
{
    QFETCH(bool, filePage);
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // The picture is encoded in memory and becomes part of the address, so no file has to be read
    // to show it.
    QVERIFY(picture.save(&buffer, "PNG"));
    const QString source = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    const QString html = QStringLiteral("<p>Inline <img src=\"%1\"></p>").arg(source);

    TLessonWidget widget;
    QTemporaryDir folder;
    if (filePage) {
        QVERIFY(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("page.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html.toUtf8());
        // Closed before the page is loaded, so that all of its text has reached the disk.
        file.close();
        widget.loadUrl(QUrl::fromLocalFile(file.fileName()).toString());
    } else {
        widget.showHtml(html);
    }
    QTextDocument *document = widget.browser()->document();
    QCOMPARE(imageSize(document->resource(QTextDocument::ImageResource, QUrl(source))), picture.size());
    // The layout must make room as well: a line that holds the picture is at least its 30 pixels
    // high.
    QVERIFY(document->size().height() >= 30);
}

void TLessonWidgetTest::filePageIsReadFromItsAbsolutePath()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("page.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The object makes the page leave a request, through which the address handed to creators can
    // be checked too.
    file.write("<p>From a file <object type=\"stand_in\" width=\"10\" height=\"10\"></object></p>");
    file.close();
    const QString url = QUrl::fromLocalFile(file.fileName()).toString();
    // The third slash begins the absolute path, so the address contains no host.
    QVERIFY(url.startsWith(QLatin1String("file:///")));

    TLessonWidget widget;
    widget.loadUrl(url);
    QTextDocument *document = widget.browser()->document();
    QCOMPARE(document->metaInformation(QTextDocument::DocumentUrl), url);
    QVERIFY(document->toPlainText().startsWith(QLatin1String("From a file")));
    QCOMPARE(objectCharacters(document), qsizetype(1));
    // Exactly one request, so the page was read and its objects were created once.
    QCOMPARE(mRequests.size(), 1);
    QCOMPARE(mRequests[0].pageUrl, url);
}

void TLessonWidgetTest::unreadablePageGoesToTheBrowser()
{
    TLessonWidget widget;
    // An earlier page is shown first, so the test can see that its text does not remain after the
    // failed load.
    widget.showHtml(QStringLiteral("<p>Before.</p>"));
    QSignalSpy changed(&widget, &TLessonWidget::urlChanged);
    const QString missing = QStringLiteral("qrc:/lessons/en-US/pages/missing.html");
    widget.loadUrl(missing);
    // The browser takes over the address although there is nothing to read, and the change is
    // still announced once.
    QCOMPARE(widget.browser()->source(), QUrl(missing));
    QVERIFY(!widget.browser()->document()->toPlainText().contains(QLatin1String("Before.")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toUrl(), QUrl(missing));
}

void TLessonWidgetTest::printingRendersTheObjects()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TLessonWidget widget;
    widget.resize(500, 400);
    widget.loadUrl(kObjectsPage);
    auto *object = static_cast<TStandInObject *>(widget.objectHandler()->objects().front().widget.data());
    QVERIFY(object);
    const int paintsBefore = object->paints;

    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        widget.printPage(&writer);
    }
    QVERIFY(object->paints > paintsBefore);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Printing moves no widget on screen.
    QVERIFY(object->isHidden());
}

void TLessonWidgetTest::tallObjectsPrintOnFewSheets()
{
    TLessonWidget widget;
    widget.resize(500, 400);
    // A page sets the height of its objects freely. Ten million pixels spread over ordinary sheets
    // would make thousands of them, so printing has to limit the height.
    widget.showHtml(QStringLiteral("<p>Top</p><object type=\"stand_in\" width=\"100\" height=\"10000000\"></object>"
                                   "<p>End</p>"));
    QByteArray pdf;
    {
        // The buffer is declared before the writer and so outlives it, and both are gone before
        // the bytes are counted.
        QBuffer output(&pdf);
        QVERIFY(output.open(QIODevice::WriteOnly));
        QPdfWriter writer(&output);
        widget.printPage(&writer);
    }
    // The line end belongs to the pattern, since without it the entry for the page tree, which
    // reads Pages, would be counted as a sheet.
    const qsizetype sheets = pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r");
    QVERIFY2(sheets >= 1 && sheets <= 40, qPrintable(QString::number(sheets)));
}

void TLessonWidgetTest::pagePrintUsesTheChosenPrinter()
{
    // Without the program pdfText would return nothing, and the text checks would fail with a
    // misleading message.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdftotext) is needed; see tools/packages.txt");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    int asked = 0;
    // The chooser takes the place of a print dialog: it sets up the printer it is given and
    // returns true to go ahead. It captures locals by reference, so it may be called only while
    // this test runs.
    TLessonWidget::setPrinterChooser([&](QPrinter &printer, QWidget *) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });

    TLessonWidget widget;
    widget.resize(500, 400);
    widget.loadUrl(kNotationPage);
    QCOMPARE(widget.objectHandler()->objects().size(), size_t(2));
    widget.pagePrint();
    QCOMPARE(asked, 1);
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QLatin1String("The cadence:")), qPrintable(text));
    // The last words of the page show that the print reaches the end and does not stop at one of
    // the scores.
    QVERIFY2(text.contains(QLatin1String("End of the page.")), qPrintable(text));

    // A chooser that declines prints nothing.
    QVERIFY(QFile::remove(pdf));
    // This chooser sets up the same output file and only its answer differs, so a print made in
    // spite of the refusal would leave the file behind.
    TLessonWidget::setPrinterChooser([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    widget.pagePrint();
    QVERIFY(!QFile::exists(pdf));
}

void TLessonWidgetTest::pageAttributesSetOnlyListedProperties_data()
{
    // Names and values belong together by position. The last two columns hold the expected state
    // of the object, where an empty text and false mean that it is untouched.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("chordNumbers");
    QTest::addColumn<bool>("showVoiced");

    QTest::newRow("own property") << QStringList{QStringLiteral("chordNumbers")} << QStringList{QStringLiteral("1,5")}
                                  << QStringLiteral("1,5") << false;
    QTest::newRow("written with a capital") << QStringList{QStringLiteral("ChordNumbers")}
                                            << QStringList{QStringLiteral("12")} << QStringLiteral("12") << false;
    QTest::newRow("text becomes the property's type")
        << QStringList{QStringLiteral("showvoiced")} << QStringList{QStringLiteral("true")} << QString() << true;
    // The two spellings mean the same property, so 2 is set first and 3 replaces it.
    QTest::newRow("in list order, the last wins")
        << QStringList{QStringLiteral("chordNumbers"), QStringLiteral("CHORDNUMBERS")}
        << QStringList{QStringLiteral("2"), QStringLiteral("3")} << QStringLiteral("3") << false;
    // The last attribute is a listed one: it must still be set after the four refused ones.
    QTest::newRow("inherited properties are not set")
        << QStringList{QStringLiteral("styleSheet"), QStringLiteral("windowTitle"), QStringLiteral("StyleSheet"),
                       QStringLiteral("toolTip"), QStringLiteral("chordNumbers")}
        << QStringList{QStringLiteral("background: url(file:///etc/passwd)"), QStringLiteral("Title"),
                       QStringLiteral("color: red"), QStringLiteral("Tip"), QStringLiteral("7")}
        << QStringLiteral("7") << false;
    // The names width and type are attributes of the object itself and not properties of the
    // widget, so 300 must not become its width.
    QTest::newRow("unknown and read-only names change nothing")
        << QStringList{QStringLiteral("clef"), QStringLiteral("onlyChoRec"), QStringLiteral("width"),
                       QStringLiteral("type")}
        << QStringList{QStringLiteral("treble"), QStringLiteral("true"), QStringLiteral("300"),
                       QStringLiteral("stand_in")}
        << QString() << false;
}

void TLessonWidgetTest::pageAttributesSetOnlyListedProperties()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, chordNumbers);
    QFETCH(bool, showVoiced);

    // Made without a parent: the lesson widget adopts it.
    TLessonObjectFactory::registerCreator(kChordInfo,
                                          [](const TLessonObjectRequest &) { return new TChordListObject; });
    TLessonWidget widget;
    // Called without a page, so the names and values reach the widget just as the row gives them.
    QWidget *made = widget.createObjectWidget(kChordInfo, QString(), kObjectsPage, names, values);
    auto *object = qobject_cast<TChordListObject *>(made);
    QVERIFY(object);
    // Declared after the lesson widget, so it deletes the object first and the lesson does not
    // delete it again.
    const std::unique_ptr<QWidget> owner(made);
    QCOMPARE(object->parentWidget(), widget.objectContainer());
    QCOMPARE(object->chordNumbers, chordNumbers);
    QCOMPARE(object->showVoiced, showVoiced);
    // These three properties are inherited from QWidget and were named by one of the rows, so
    // their defaults must remain.
    QCOMPARE(object->styleSheet(), QString());
    QCOMPARE(object->windowTitle(), QString());
    QCOMPARE(object->toolTip(), QString());
    // A fresh object gives the size to expect, so the test does not depend on the default size of
    // a widget.
    QCOMPARE(object->size(), TChordListObject().size());
    // No name became a property of its own.
    QVERIFY(object->dynamicPropertyNames().isEmpty());
}

void TLessonWidgetTest::notationTypeIsCaseSensitive()
{
    TLessonWidget widget;
    QVERIFY(!widget.createObjectWidget(QStringLiteral("Notation"), QStringLiteral("../notation/cadence.kdml"),
                                       kNotationPage, {}, {}));
    // init registers no creator for this type, so the widget comes from the lesson widget itself.
    const std::unique_ptr<QWidget> made(widget.createObjectWidget(
        QStringLiteral("notation"), QStringLiteral("../notation/cadence.kdml"), kNotationPage, {}, {}));
    QVERIFY(qobject_cast<TNotation *>(made.get()));
    QCOMPARE(made->parentWidget(), widget.objectContainer());
}

void TLessonWidgetTest::notationObjectsLoadTheirFile_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    // The counts show which file was read: the English melody has 3 measures, the German one 4,
    // the cadence 2 parts, and the default score 1 part of 1 measure.
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("measures");
    QTest::addColumn<int>("zoom");

    const QString cadence = QStringLiteral("../notation/cadence.kdml");
    const QString melody = QStringLiteral("../notation/melody.kdml");
    QTest::newRow("file of the page's folder") << kNotationPage << cadence << QStringList() << QStringList() << 2
                                               << 2 << 100;
    // The page writes the name with a capital. Its zoom must hold in the end, so it has to be
    // applied after the file is loaded.
    QTest::newRow("zoom from the page, after the file's")
        << kNotationPage << melody << QStringList{QStringLiteral("Zoom")} << QStringList{QStringLiteral("150")} << 1
        << 3 << 150;
    QTest::newRow("missing in German, taken from English")
        << kGermanNotationPage << cadence << QStringList() << QStringList() << 2 << 2 << 100;
    QTest::newRow("German file preferred") << kGermanNotationPage << melody << QStringList() << QStringList() << 1
                                           << 4 << 100;
    // This name exists nowhere and gives the default score: a failed load still yields a widget.
    QTest::newRow("English page does not look elsewhere")
        << kNotationPage << QStringLiteral("../notation/missing.kdml") << QStringList() << QStringList() << 1 << 1
        << 100;
    // The name points into the German folder of pages and not through a parent folder, so the
    // English files are not searched and the default score remains.
    QTest::newRow("fallback only for a neighbouring folder")
        << kGermanNotationPage << QStringLiteral("cadence.kdml") << QStringList() << QStringList() << 1 << 1 << 100;
    // A text page has no address: only the default part shows.
    QTest::newRow("text page") << QString() << cadence << QStringList() << QStringList() << 1 << 1 << 100;
}

void TLessonWidgetTest::notationObjectsLoadTheirFile()
{
    QFETCH(QString, page);
    QFETCH(QString, data);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(int, parts);
    QFETCH(int, measures);
    QFETCH(int, zoom);

    TLessonWidget widget;
    const std::unique_ptr<QWidget> made(
        widget.createObjectWidget(QStringLiteral("notation"), data, page, names, values));
    auto *notation = qobject_cast<TNotation *>(made.get());
    QVERIFY(notation);
    // A score in the text flow must not have a border of its own.
    QCOMPARE(notation->frameShape(), QFrame::NoFrame);
    // A file that was not found gives 1 part of 1 measure, so a failed load is seen here and not
    // only in the zoom.
    const TScoreShape shape = scoreShape(notation);
    QCOMPARE(shape.parts, parts);
    QCOMPARE(shape.measures, measures);
    QCOMPARE(notation->ZoomPercent(), zoom);
}

void TLessonWidgetTest::compressedNotationFileOfAFilePage()
{
    QFile source(QStringLiteral(":/lessons/en-US/notation/cadence.kdml"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray xml = source.readAll();
    // Duration tags in the document are named in the lesson widget's terminology.
    const QString tag = QStringLiteral("[[duration duration=2 plural]]");
    // A description holding a duration tag is put in front of the bars, so the test can read back
    // what became of it.
    xml.replace("<bars>", QByteArray("<description>Two " + tag.toUtf8() + " a bar</description><bars>"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("notation")));
    QFile packed(folder.filePath(QStringLiteral("notation/cadence.kdml")));
    QVERIFY(packed.open(QIODevice::WriteOnly));
    const QByteArray compressed = nativeCompress(xml);
    // The packed form begins with these four letters, so the test fails here if the file written
    // below is not really compressed.
    QVERIFY(compressed.startsWith("KDML"));
    packed.write(compressed);
    packed.close();
    // The page is never written to disk. Only its address is needed, and ../notation/cadence.kdml
    // resolves from it to the packed file.
    const QString page = QUrl::fromLocalFile(folder.filePath(QStringLiteral("pages/page.html"))).toString();

    TLessonWidget widget;
    // Set before the score is created, because the tag is replaced while the file is being loaded.
    widget.setTerminology(TDuration::British);
    const std::unique_ptr<TNotation> notation(
        widget.createNotationObject(QStringLiteral("../notation/cadence.kdml"), page));
    const TScoreShape shape = scoreShape(notation.get());
    QCOMPARE(shape.parts, 2);
    QCOMPARE(shape.measures, 2);
    const QString name = TDuration::expandTags(tag, TDuration::British);
    // British and American names must differ here, or the check of the description could not tell
    // which terminology was used.
    QVERIFY(name != TDuration::expandTags(tag, TDuration::American));
    QCOMPARE(notation->description, QStringLiteral("Two %1 a bar").arg(name));
}

void TLessonWidgetTest::notationOnATextPageShowsTheDefaultPart()
{
    TLessonWidget widget;
    // The page before has an address; the text after it names the same file.
    widget.loadUrl(kNotationPage);
    widget.showHtml(QStringLiteral("<p>Look: <object type=\"notation\" data=\"../notation/cadence.kdml\" "
                                   "width=\"100\" height=\"60\"></object></p>"));
    const std::vector<HtmlObject> &objects = widget.objectHandler()->objects();
    // Only the object of the text remains, since the two scores of the page before were removed.
    QCOMPARE(objects.size(), size_t(1));
    auto *notation = qobject_cast<TNotation *>(objects.front().widget.data());
    QVERIFY(notation);
    const TScoreShape shape = scoreShape(notation);
    // The cadence would give 2 parts of 2 measures. One of each means that the address of the
    // previous page was not used to find the file.
    QCOMPARE(shape.parts, 1);
    QCOMPARE(shape.measures, 1);
}

void TLessonWidgetTest::notationObjectsAreScaledInTheTextFlow()
{
    // At 144 DPI the scale is 1.5.
    setSimulatedDpi(144);
    TLessonWidget widget;
    // Wide enough for the scaled scores, so both keep their full size in the text.
    widget.resize(1000, 800);
    widget.loadUrl(kNotationPage);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    const std::vector<HtmlObject> &objects = widget.objectHandler()->objects();
    QCOMPARE(objects.size(), size_t(2));
    auto *cadence = qobject_cast<TNotation *>(objects[0].widget.data());
    auto *melody = qobject_cast<TNotation *>(objects[1].widget.data());
    QVERIFY(cadence && melody);
    // At a scale of 1.5 these are a logical 300 x 230 and 380 x 130.
    QCOMPARE(cadence->size(), QSize(450, 345));
    QCOMPARE(melody->size(), QSize(570, 195));
    QCOMPARE(cadence->parentWidget(), widget.objectContainer());
    QCOMPARE(scoreShape(cadence).parts, 2);
    QCOMPARE(melody->ZoomPercent(), 120);

    QTRY_VERIFY(cadence->isVisible() && melody->isVisible());
    // The handler's record and the real position must agree at this scale too, so the place has to
    // be worked out in the scaled size.
    QCOMPARE(cadence->pos(), objects[0].placedRect.topLeft());
    QCOMPARE(melody->pos(), objects[1].placedRect.topLeft());
    // The melody follows its text on a paragraph below the cadence.
    QVERIFY(melody->y() >= cadence->geometry().bottom());
    QVERIFY(melody->x() > cadence->x());
    // The container must reach below the last score, or its lower part would be cut off.
    QVERIFY(widget.objectContainer()->height() >= melody->geometry().bottom());
}

void TLessonWidgetTest::filePagesShowTheirOwnImages_data()
{
    QTest::addColumn<bool>("filePage");
    // @file and @path are markers: the test replaces them with the address or path of a temporary
    // file that is not known before it runs.
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("shown");

    // File pages may show images named relative to themselves, but absolute addresses are refused,
    // even for a picture that lies beside the page.
    QTest::newRow("file page, image beside it") << true << QStringLiteral("picture.png") << true;
    QTest::newRow("file page, image of a neighbouring folder")
        << true << QStringLiteral("../images/picture.png") << true;
    QTest::newRow("file page, absolute file address") << true << QStringLiteral("@file") << false;
    QTest::newRow("resource page, absolute file address") << false << QStringLiteral("@file") << false;
    QTest::newRow("resource page, absolute path") << false << QStringLiteral("@path") << false;
}

void TLessonWidgetTest::filePagesShowTheirOwnImages()
{
    QFETCH(bool, filePage);
    QFETCH(QString, source);
    QFETCH(bool, shown);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QDir root(folder.path());
    // Both folders must exist before the pictures are saved. The one for pages takes the page
    // itself as well.
    QVERIFY(root.mkpath(QStringLiteral("pages")) && root.mkpath(QStringLiteral("images")));
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(root.filePath(QStringLiteral("pages/picture.png"))));
    QVERIFY(picture.save(root.filePath(QStringLiteral("images/picture.png"))));
    const QString absolutePath = root.filePath(QStringLiteral("pages/picture.png"));
    if (source == QLatin1String("@file"))
        source = QUrl::fromLocalFile(absolutePath).toString();
    else if (source == QLatin1String("@path"))
        source = absolutePath;

    const QString html = QStringLiteral("<p><img src=\"%1\"></p>").arg(source);
    // For a resource page the HTML above is not used. The plain page is loaded and its document is
    // asked for the image directly.
    QString page = kPlainPage;
    if (filePage) {
        QFile file(root.filePath(QStringLiteral("pages/page.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html.toUtf8());
        file.close();
        page = QUrl::fromLocalFile(file.fileName()).toString();
    }

    TLessonWidget widget;
    widget.loadUrl(page);
    QTextDocument *document = widget.browser()->document();
    // Asked through the document, which resolves the name against the loaded page just as the
    // layout would.
    const QSize size = imageSize(document->resource(QTextDocument::ImageResource, QUrl(source)));
    // A refused picture measures something other than 40 x 30, so one comparison serves the rows
    // of both kinds.
    QCOMPARE(size == picture.size(), shown);
    // The layout makes room for the picture only when it was read.
    if (filePage)
        QCOMPARE(document->size().height() >= 30, shown);
}

QTEST_MAIN(TLessonWidgetTest)
#include "tst_lesson_widget.moc"
