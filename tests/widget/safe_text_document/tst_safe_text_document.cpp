/*
 * Checks that TSafeTextDocument loads pictures from Qt resources and inline data but reads neither
 * pictures nor style sheets from the disk. A picture counts as loaded when it stretches the
 * laid-out document to its own width, a style sheet when the first text turns red. The refusal
 * tests first give the same source to a plain QTextDocument, which proves the fixture can be
 * reached, and then to the safe one. The fixture files are written once by initTestCase into a
 * temporary folder that the tests and data functions share.
 */
#include "widget/html/safe_text_document.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>

namespace {

// Wider than anything a refused picture leaves: a document showing it is at least
// this wide.
constexpr int pictureWidth = 37;

QImage widePicture()
{
    // Only the width is measured. The fill is needed because a new QImage starts with undefined
    // pixels.
    QImage image(pictureWidth, 5, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// Lays out a paragraph that holds nothing but the picture. No text width is set, so the document
// takes its natural width and grows with the picture. The source enters the attribute unescaped
// and must not contain a double quote.
qreal documentWidth(QTextDocument &document, const QString &source, const QString &documentUrl)
{
    // A relative source is resolved against this address, so it has to be in place before the HTML
    // is loaded and laid out.
    if (!documentUrl.isEmpty())
        document.setMetaInformation(QTextDocument::DocumentUrl, documentUrl);
    document.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(source));
    return document.size().width();
}

} // namespace

class TSafeTextDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void internalResourceNames_data();
    void internalResourceNames();
    void localPicturesAreNotRead_data();
    void localPicturesAreNotRead();
    void internalPicturesLoad_data();
    void internalPicturesLoad();
    void localStyleSheetsAreNotRead();

private:
    QTemporaryDir mFolder;
};

// Qt Test runs this once before any data function, and a failed check here keeps the tests from
// running without their fixtures.
void TSafeTextDocumentTest::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QVERIFY(widePicture().save(mFolder.filePath(QStringLiteral("wide.png"))));
    // The QFile destructor flushes and closes the file on return, so the rule is on disk before a
    // test links to it.
    QFile css(mFolder.filePath(QStringLiteral("red.css")));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("p { color: #ff0000; }");
}

void TSafeTextDocumentTest::internalResourceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("internal");

    QTest::newRow("resource path") << ":/images/a.png" << true;
    QTest::newRow("qrc address") << "qrc:/images/a.png" << true;
    // QUrl lower-cases the scheme while parsing, so this must give the same answer as the row
    // above.
    QTest::newRow("qrc in capitals") << "QRC:/images/a.png" << true;
    QTest::newRow("inline data") << "data:image/png;base64,AAAA" << true;
    QTest::newRow("absolute path") << "/etc/passwd" << false;
    QTest::newRow("file address") << "file:///etc/passwd" << false;
    // With neither a scheme nor a leading colon, the name could be resolved to a file on disk, so
    // it is not internal.
    QTest::newRow("relative name") << "picture.png" << false;
    QTest::newRow("parent folder") << "../picture.png" << false;
    // QUrl takes "server" as the host here: the address has a host but no scheme.
    QTest::newRow("network share") << "//server/share/picture.png" << false;
    QTest::newRow("web address") << "https://example.com/a.png" << false;
}

void TSafeTextDocumentTest::internalResourceNames()
{
    QFETCH(QString, name);
    QFETCH(bool, internal);
    QCOMPARE(TSafeTextDocument::isInternalResource(QUrl(name)), internal);
}

// Three spellings of one existing file, so a refusal cannot be explained by a missing picture.
void TSafeTextDocumentTest::localPicturesAreNotRead_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("documentUrl");

    const QString path = mFolder.filePath(QStringLiteral("wide.png"));
    QTest::newRow("absolute path") << path << QString();
    QTest::newRow("file address") << QUrl::fromLocalFile(path).toString() << QString();
    // The trailing slash marks the address as a folder. Without it, URL resolution would replace
    // the last segment and look for wide.png beside the folder.
    QTest::newRow("relative to the document")
        << "wide.png" << QUrl::fromLocalFile(mFolder.path() + QLatin1Char('/')).toString();
}

void TSafeTextDocumentTest::localPicturesAreNotRead()
{
    QFETCH(QString, source);
    QFETCH(QString, documentUrl);

    // The plain document reads the file: the case is a real way in.
    QTextDocument plain;
    QVERIFY(documentWidth(plain, source, documentUrl) >= pictureWidth);

    TSafeTextDocument safe;
    // Has to be registered before the load. Qt Test also fails the test if the message never
    // comes, so this line checks that the refusal is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to load the resource")));
    QVERIFY(documentWidth(safe, source, documentUrl) < pictureWidth);
}

void TSafeTextDocumentTest::internalPicturesLoad_data()
{
    QTest::addColumn<QString>("source");

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which QImage could choose one.
    QVERIFY(widePicture().save(&buffer, "PNG"));

    QTest::newRow("resource path") << ":/test/wide.xpm";
    QTest::newRow("qrc address") << "qrc:/test/wide.xpm";
    QTest::newRow("inline data") << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // XPM is text with quotes, spaces and number signs. Percent-encoding keeps these from ending
    // the src attribute or starting a URL fragment.
    QFile xpm(QStringLiteral(":/test/wide.xpm"));
    QVERIFY(xpm.open(QIODevice::ReadOnly));
    QTest::newRow("inline data without Base64")
        << QStringLiteral("data:image/x-xpm,") + QString::fromLatin1(xpm.readAll().toPercentEncoding());
}

void TSafeTextDocumentTest::internalPicturesLoad()
{
    QFETCH(QString, source);
    TSafeTextDocument safe;
    QVERIFY(documentWidth(safe, source, QString()) >= pictureWidth);
}

void TSafeTextDocumentTest::localStyleSheetsAreNotRead()
{
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                                        "<body><p>text</p></body></html>")
                             .arg(QUrl::fromLocalFile(mFolder.filePath(QStringLiteral("red.css"))).toString());
    // Takes the first fragment of the first block, which is the word "text", and reads the colour
    // that the style sheet rule would have set on it.
    const auto firstColor = [](const QTextDocument &document) {
        return document.begin().begin().fragment().charFormat().foreground().color();
    };

    QTextDocument plain;
    plain.setHtml(html);
    QCOMPARE(firstColor(plain), QColor(Qt::red));

    TSafeTextDocument safe;
    // The linked sheet is requested while setHtml parses the head, so the expected warning must be
    // announced before that call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to load the resource")));
    safe.setHtml(html);
    QVERIFY(firstColor(safe) != QColor(Qt::red));
}

QTEST_MAIN(TSafeTextDocumentTest)
#include "tst_safe_text_document.moc"
