/*
 * Checks a delegate that paints HTML texts in the cells of item views, in two ways. The painting
 * tests let paintCell() draw one cell into an image without any view and then look for pixels of
 * exact palette colours. The link tests build a TLinkView, send mouse events to its viewport and
 * read back the cursor, the hovered link and the links opened. initTestCase() routes the link
 * schemes to one recorder shared by the whole run, so its list carries over from test to test
 * unless a test clears it.
 */
#include "widget/html_delegate/html_delegate.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace {

// The two roles must differ, as a cell could otherwise not hold both values. The delegate learns
// of them through its members greyedRole and levelRole.
constexpr int greyedRole = Qt::UserRole + 1;
constexpr int levelRole = Qt::UserRole + 2;

const QColor textColour(200, 0, 0);
// No two of these colours are equal, so finding one in an image tells which palette entry painted
// it.
const QColor highlightedTextColour(0, 0, 210);
const QColor disabledTextColour(0, 150, 0);
const QColor highlightColour(250, 250, 0);
const QColor baseColour(Qt::white);

// Text drawn without smoothing, so that every inked pixel has exactly the text colour.
QFont crispFont(int pixelSize = 20)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Text, textColour);
    // The call before this one sets the colour in all groups, Disabled included, so this one has
    // to come after it.
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledTextColour);
    palette.setColor(QPalette::HighlightedText, highlightedTextColour);
    palette.setColor(QPalette::Highlight, highlightColour);
    palette.setColor(QPalette::Base, baseColour);
    return palette;
}

// The box around every pixel of the colour; null when there is none.
QRect inkOf(const QImage &image, const QColor &colour)
{
    // A null box united with a pixel is that pixel, so no special case is needed for the first
    // match.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Encodes a picture of one colour in memory. PNG loses nothing, so a test can look for that very
// colour after the picture has been decoded and painted at its own size.
QByteArray pngOf(const QColor &colour)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Receives the links the desktop would open, so that the tests launch nothing.
class TUrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Holds the links in the order they were opened. A test that counts them clears the list
    // first.
    QList<QUrl> urls;

public Q_SLOTS:
    // setUrlHandler() finds this slot by its name in a string, so a rename has to reach
    // initTestCase() too; the compiler would not notice.
    void handleUrl(const QUrl &url) { urls.append(url); }
};

// Qt Test runs the private slots in the order declared, between initTestCase() and
// cleanupTestCase(). A slot ending in _data is no test: it fills the table for the test of the
// same name, which then runs once per row. paintCell() is no slot and so is not run by itself.
class THtmlDelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void showsMarkupNotTags();
    void textColours_data();
    void textColours();
    void wordWrapOff();
    void sizeHintWrapWidth_data();
    void sizeHintWrapWidth();
    void sizeHintAddsOffset();
    void noLocalFiles_data();
    void noLocalFiles();
    void hoverShowsHand_data();
    void hoverShowsHand();
    void releaseOpensAllowedLinks_data();
    void releaseOpensAllowedLinks();
    void releaseElsewhereOpensNothing();
    void linksOffByDefault();
    void linkColumnSwitchedOff();
    void viewDestroyed();

private:
    QImage paintCell(THtmlDelegate &delegate, const QString &html, QStyle::State state, bool greyed = false,
                     const QSize &size = QSize(400, 40));

    TUrlRecorder mRecorder;
    // Lists the schemes that must be refused beside those that may open, so that a link let
    // through by mistake lands in the recorder and fails a test instead of starting a program.
    const QStringList mSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                               QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("ftp"),
                               QStringLiteral("zentoria")};
};

void THtmlDelegateTest::initTestCase()
{
    // Cells are painted without a widget as well, with the application style.
    QApplication::setStyle(QStringLiteral("Fusion"));
    for (const QString &scheme : mSchemes)
        QDesktopServices::setUrlHandler(scheme, &mRecorder, "handleUrl");
}

void THtmlDelegateTest::cleanupTestCase()
{
    for (const QString &scheme : mSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// Puts the text and the greyed flag into a model of one cell, fills in the style option by hand,
// as a view would, and returns what the delegate paints. The model dies on return, so each call
// starts afresh.
QImage THtmlDelegateTest::paintCell(THtmlDelegate &delegate, const QString &html, QStyle::State state, bool greyed,
                                    const QSize &size)
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), html);
    // Stored even when false. The delegate is not told the role here, so a test must set
    // delegate.greyedRole if the flag is to count.
    model.setData(model.index(0, 0), greyed, greyedRole);

    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    // As a tree view selecting whole rows gives it: the text may fill the whole cell.
    option.showDecorationSelected = true;
    option.palette = testPalette();
    option.font = crispFont();
    // Setting the font does not update the metrics in the option, so they are set to match.
    option.fontMetrics = QFontMetrics(option.font);

    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined contents, and leftover pixels could pass for ink.
    image.fill(baseColour);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    return image;
}

void THtmlDelegateTest::showsMarkupNotTags()
{
    THtmlDelegate delegate(2, 0);
    const QImage image = paintCell(delegate, QStringLiteral("<b>Word</b>"), QStyle::State_Enabled);
    const QRect ink = inkOf(image, textColour);
    QVERIFY(!ink.isNull());

    QFont bold = crispFont();
    bold.setBold(true);
    const int boldWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Word"));
    const int plainWidth = QFontMetrics(crispFont()).horizontalAdvance(QStringLiteral("Word"));
    const int tagsWidth = QFontMetrics(crispFont()).horizontalAdvance(QStringLiteral("<b>Word</b>"));
    QVERIFY(boldWidth > plainWidth);
    // The ink spans the bold word (give or take the side bearings), not the tags.
    QVERIFY2(qAbs(ink.width() - boldWidth) <= 3, qPrintable(QStringLiteral("ink %1, bold %2").arg(ink.width()).arg(boldWidth)));
    QVERIFY(ink.width() < tagsWidth - 10);
}

// The rows fix which colour wins: selection beats greying, and greying beats the plain colour. The
// last row has the flag in the data but leaves the delegate without the role, so the flag must
// have no effect.
void THtmlDelegateTest::textColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<bool>("useGreyedRole");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("plain") << false << false << true << textColour;
    QTest::newRow("selected") << true << false << true << highlightedTextColour;
    QTest::newRow("greyed") << false << true << true << disabledTextColour;
    QTest::newRow("greyed and selected") << true << true << true << highlightedTextColour;
    QTest::newRow("greyed data but no role") << false << true << false << textColour;
}

void THtmlDelegateTest::textColours()
{
    QFETCH(bool, selected);
    QFETCH(bool, greyed);
    QFETCH(bool, useGreyedRole);
    QFETCH(QColor, expected);

    THtmlDelegate delegate(2, 0);
    if (useGreyedRole)
        delegate.greyedRole = greyedRole;
    QStyle::State state = QStyle::State_Enabled;
    if (selected)
        state |= QStyle::State_Selected;
    // The HTML sets no colour of its own.
    const QImage image = paintCell(delegate, QStringLiteral("Some <i>text</i> here"), state, greyed);

    QVERIFY(!inkOf(image, expected).isNull());
    // Looking for the expected colour alone would miss text painted partly in another one, so the
    // remaining two must be absent.
    for (const QColor &other : {textColour, highlightedTextColour, disabledTextColour})
        if (other != expected)
            QVERIFY2(inkOf(image, other).isNull(), qPrintable(other.name()));
    // A selected cell has its selection panel behind the text.
    QCOMPARE(!inkOf(image, highlightColour).isNull(), selected);
}

void THtmlDelegateTest::wordWrapOff()
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    const QSize cell(120, 80);
    const int lineHeight = QFontMetrics(crispFont()).height();

    THtmlDelegate wrapping(2, 0);
    const QRect wrappedInk = inkOf(paintCell(wrapping, text, QStyle::State_Enabled, false, cell), textColour);
    // Confirms that the text is too long for one line of this cell; without that the one-line
    // check below would prove nothing.
    QVERIFY(wrappedInk.height() > lineHeight);

    THtmlDelegate oneLine(2, 0);
    oneLine.wordWrap = false;
    const QImage image = paintCell(oneLine, text, QStyle::State_Enabled, false, cell);
    const QRect ink = inkOf(image, textColour);
    QVERIFY(ink.height() <= lineHeight);
    // Clipped at the cell's text area: ink reaches its end, but nothing spills over.
    QVERIFY(ink.right() >= cell.width() - 15);
    QVERIFY(ink.right() < cell.width());
}

// The expected wrap width is the column width less level times indent: 200 - 2 * 20 = 160. Without
// the role, the indent or a level above 0 it stays 200. A column width of -1 means no wrapping,
// and the indent is then not taken off: level 3 with indent 20 still gives -1, not -61.
void THtmlDelegateTest::sizeHintWrapWidth_data()
{
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("useLevelRole");
    QTest::addColumn<int>("indentWidth");
    QTest::addColumn<int>("wrapWidth");

    QTest::newRow("level 2, indent 20") << 200 << 2 << true << 20 << 160;
    QTest::newRow("no level role") << 200 << 2 << false << 20 << 200;
    QTest::newRow("no indent") << 200 << 2 << true << 0 << 200;
    QTest::newRow("level 0") << 200 << 0 << true << 20 << 200;
    QTest::newRow("no column width") << -1 << 0 << false << 0 << -1;
    QTest::newRow("no column width, indented") << -1 << 3 << true << 20 << -1;
}

void THtmlDelegateTest::sizeHintWrapWidth()
{
    QFETCH(int, columnWidth);
    QFETCH(int, level);
    QFETCH(bool, useLevelRole);
    QFETCH(int, indentWidth);
    QFETCH(int, wrapWidth);

    // Short words, far more than fit in 200 pixels.
    const QString text = QStringLiteral("ab cd ef gh ij kl mn op qr st uv wx yz ab cd ef gh ij kl mn op qr st uv wx "
                                        "yz ab cd ef gh ij kl mn op qr st uv wx yz");
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), text);
    model.setData(model.index(0, 0), level, levelRole);

    // With margin and offset at 0 the hint's width is that of the text, so it can be held against
    // the wrap width directly.
    THtmlDelegate delegate(0, 0);
    delegate.columnWidth = columnWidth;
    delegate.indentWidth = indentWidth;
    if (useLevelRole)
        delegate.levelRole = levelRole;
    QStyleOptionViewItem option;
    option.font = crispFont(14);
    const QSize hint = delegate.sizeHint(option, model.index(0, 0));

    const QFontMetrics metrics(option.font);
    const int fullWidth = metrics.horizontalAdvance(text);
    if (wrapWidth < 0) {
        // One unwrapped line.
        QVERIFY(hint.width() >= fullWidth - 2);
        // Two lines would need about twice the font's height, so a smaller hint means one line.
        QVERIFY(hint.height() < 2 * metrics.height());
    } else {
        // Lines as wide as the wrap width allows, and no wider: a word more would not fit.
        QVERIFY2(hint.width() <= wrapWidth, qPrintable(QString::number(hint.width())));
        // The lower limit: a line may leave free at most the room of a space and one more short
        // word, for which the broad letters of " mm" are measured, plus 2 pixels for rounding.
        QVERIFY2(hint.width() > wrapWidth - metrics.horizontalAdvance(QStringLiteral(" mm")) - 2,
                 qPrintable(QString::number(hint.width())));
        // Both divisions round down, which makes this a lower limit. A text 1000 pixels wide
        // wrapped at 160 must take at least 6 lines.
        const int lines = hint.height() / metrics.lineSpacing();
        QVERIFY(lines >= fullWidth / wrapWidth);
    }
}

void THtmlDelegateTest::sizeHintAddsOffset()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("<b>Offset</b>"));
    QStyleOptionViewItem option;
    option.font = crispFont(14);
    THtmlDelegate plain(2, 0);
    // Differs from the other delegate in the second argument alone, so the 7 must show up in the
    // width and leave the height as it is.
    THtmlDelegate shifted(2, 7);
    const QSize plainHint = plain.sizeHint(option, model.index(0, 0));
    const QSize shiftedHint = shifted.sizeHint(option, model.index(0, 0));
    QCOMPARE(shiftedHint.width(), plainHint.width() + 7);
    QCOMPARE(shiftedHint.height(), plainHint.height());
}

// In a reference %1 becomes the path of a real picture file and %2 the same picture as base64
// text. The inline row shows that this picture can be painted, so its absence in the other two
// comes from the way it is referred to.
void THtmlDelegateTest::noLocalFiles_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("shown");

    QTest::newRow("file address") << QStringLiteral("file://%1") << false;
    QTest::newRow("plain path") << QStringLiteral("%1") << false;
    QTest::newRow("inline data") << QStringLiteral("data:image/png;base64,%2") << true;
}

void THtmlDelegateTest::noLocalFiles()
{
    QFETCH(QString, reference);
    QFETCH(bool, shown);

    // Unlike textColour, so that the word before the picture is not taken for the picture.
    const QColor red(255, 0, 0);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("red.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngOf(red));
    // Closing writes out what is still buffered, so the file is complete before the delegate could
    // reach for it.
    file.close();

    QString source = reference;
    // Every reference holds one of the two marks, so one of these replacements does nothing.
    source.replace(QLatin1String("%1"), path).replace(QLatin1String("%2"), QString::fromLatin1(pngOf(red).toBase64()));
    // Has to come before the painting that logs the warning. It is a check as well: Qt Test fails
    // the test if the announced message never comes.
    if (!shown)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to load the resource")));
    THtmlDelegate delegate(2, 0);
    const QImage image =
        paintCell(delegate, QStringLiteral("Picture <img src=\"%1\" width=\"20\" height=\"20\">").arg(source),
                  QStyle::State_Enabled);
    QCOMPARE(!inkOf(image, red).isNull(), shown);
}

// Column 1 holds the same HTML as column 0, so its row shows that the link column decides and not
// the text.
void THtmlDelegateTest::hoverShowsHand_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("hand");

    QTest::newRow("on the link") << 0 << "link" << true;
    QTest::newRow("plain text of the cell") << 0 << "plain" << false;
    QTest::newRow("link in another column") << 1 << "link" << false;
}

namespace {

// A view of one row: the link column 0 and a column 1 with the same text.
struct TLinkView {
    explicit TLinkView(const QString &href)
        : model(1, 2)
    {
        const QString html = QStringLiteral("<a href=\"%1\">Linktext</a> plain words follow here").arg(href);
        model.setData(model.index(0, 0), html);
        model.setData(model.index(0, 1), html);
        view.setModel(&model);
        view.setFont(crispFont(14));
        view.resize(900, 200);
        // Two columns of 400 fit side by side in a view 900 wide, so points in both lie inside the
        // viewport.
        view.horizontalHeader()->resizeSection(0, 400);
        view.horizontalHeader()->resizeSection(1, 400);
        view.verticalHeader()->resizeSection(0, 40);
        // The view as parent owns the delegate and is also what setLinkColumn() needs: a delegate
        // without a parent view stays without a link column.
        delegate = new THtmlDelegate(2, 0, &view);
        delegate->columnWidth = 400;
        view.setItemDelegate(delegate);
        // Neither the default arrow nor the hand, so a test can tell that the delegate brought
        // back the cursor it found rather than setting a standard one.
        view.viewport()->setCursor(Qt::CrossCursor);
    }

    // A point in the viewport on the link text or on the plain words after it.
    QPoint point(int column, const QString &where) const
    {
        const QRect cell = view.visualRect(model.index(0, column));
        const QFontMetrics metrics(view.font());
        // The 2 is the margin given to the delegate. The width of "Link" ends in the middle of the
        // word "Linktext"; the longer string ends well past the link, in the plain words.
        const int x = where == QLatin1String("link") ? 2 + metrics.horizontalAdvance(QStringLiteral("Link"))
                                                     : 2 + metrics.horizontalAdvance(QStringLiteral("Linktext plain wo"));
        return QPoint(cell.left() + x, cell.top() + 2 + metrics.height() / 2);
    }

    void mouse(QEvent::Type type, const QPoint &pos)
    {
        // A mouse event names the button that caused it and, separately, the buttons down
        // afterwards. A move has no causing button, and at a release the left button is already
        // up.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(pos), QPointF(view.viewport()->mapToGlobal(pos)), button, buttons,
                          Qt::NoModifier);
        // Sent directly and not posted, so cursor and recorder can be checked as soon as this
        // returns.
        QApplication::sendEvent(view.viewport(), &event);
    }

    Qt::CursorShape cursor() const { return view.viewport()->cursor().shape(); }

    // Declared before the view and so destroyed after it: the view never outlives its model.
    QStandardItemModel model;
    QTableView view;
    THtmlDelegate *delegate;
};

} // namespace

void THtmlDelegateTest::hoverShowsHand()
{
    QFETCH(int, column);
    QFETCH(QString, where);
    QFETCH(bool, hand);

    TLinkView links(QStringLiteral("https://example.org/scales"));
    links.delegate->setLinkColumn(0);
    // Without tracking a widget gets mouse moves only while a button is held, and hovering would
    // go unnoticed.
    QVERIFY(links.view.viewport()->hasMouseTracking());

    links.mouse(QEvent::MouseMove, links.point(column, where));
    QCOMPARE(links.cursor(), hand ? Qt::PointingHandCursor : Qt::CrossCursor);
    QCOMPARE(links.delegate->hoveredAnchor(), hand ? QStringLiteral("https://example.org/scales") : QString());

    // From the link to here and back: the hand comes and goes, the own cursor returns.
    links.mouse(QEvent::MouseMove, links.point(0, QStringLiteral("link")));
    QCOMPARE(links.cursor(), Qt::PointingHandCursor);
    links.mouse(QEvent::MouseMove, links.point(column, where));
    QCOMPARE(links.cursor(), hand ? Qt::PointingHandCursor : Qt::CrossCursor);
    // The list is not cleared in this test, so it counts on running before the tests that open
    // links.
    QVERIFY(mRecorder.urls.isEmpty());
}

// An empty QUrl as the expected value means refused. QUrl turns the scheme into lower case, so the
// upper-case link is expected in its lower-case form. The last two rows have an allowed scheme but
// no usable host.
void THtmlDelegateTest::releaseOpensAllowedLinks_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QUrl>("opened");

    QTest::newRow("https") << "https://example.org/scales?x=1" << QUrl(QStringLiteral("https://example.org/scales?x=1"));
    QTest::newRow("http") << "http://example.org/" << QUrl(QStringLiteral("http://example.org/"));
    QTest::newRow("mailto") << "mailto:teacher@example.org" << QUrl(QStringLiteral("mailto:teacher@example.org"));
    QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << QUrl(QStringLiteral("https://example.org/"));
    QTest::newRow("javascript") << "javascript:alert(1)" << QUrl();
    QTest::newRow("local file") << "file:///etc/passwd" << QUrl();
    QTest::newRow("ftp") << "ftp://example.org/file" << QUrl();
    QTest::newRow("custom scheme") << "zentoria://open/lesson" << QUrl();
    QTest::newRow("relative") << "lesson.html" << QUrl();
    QTest::newRow("space in host") << "http://exa mple.org/" << QUrl();
    QTest::newRow("web address without host") << "https:///path" << QUrl();
}

void THtmlDelegateTest::releaseOpensAllowedLinks()
{
    QFETCH(QString, href);
    QFETCH(QUrl, opened);

    // The recorder is shared, so links from earlier rows have to go first.
    mRecorder.urls.clear();
    TLinkView links(href);
    links.delegate->setLinkColumn(0);
    const QPoint onLink = links.point(0, QStringLiteral("link"));
    links.mouse(QEvent::MouseMove, onLink);
    // The hand shows over a link that will be refused as well; the choice is made at the release.
    QCOMPARE(links.cursor(), Qt::PointingHandCursor);
    links.mouse(QEvent::MouseButtonPress, onLink);
    if (opened.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to open the link")));
    links.mouse(QEvent::MouseButtonRelease, onLink);

    QCOMPARE(mRecorder.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{opened});
    // Released on the link, allowed or not: the own cursor is back and the link is spent.
    QCOMPARE(links.cursor(), Qt::CrossCursor);
    QCOMPARE(links.delegate->hoveredAnchor(), QString());
    // A second release without a move in between: the count must not grow, since the first release
    // has used up the hovered link.
    links.mouse(QEvent::MouseButtonRelease, onLink);
    QCOMPARE(mRecorder.urls.size(), opened.isEmpty() ? 0 : 1);
}

void THtmlDelegateTest::releaseElsewhereOpensNothing()
{
    mRecorder.urls.clear();
    TLinkView links(QStringLiteral("https://example.org/"));
    links.delegate->setLinkColumn(0);
    links.mouse(QEvent::MouseMove, links.point(0, QStringLiteral("plain")));
    links.mouse(QEvent::MouseButtonRelease, links.point(0, QStringLiteral("plain")));
    // Hovered over the link, released in the other column.
    links.mouse(QEvent::MouseMove, links.point(0, QStringLiteral("link")));
    // No move goes to column 1 first, so the delegate still remembers the link and has to compare
    // the place of the release itself.
    links.mouse(QEvent::MouseButtonRelease, links.point(1, QStringLiteral("link")));
    QVERIFY(mRecorder.urls.isEmpty());
}

void THtmlDelegateTest::linksOffByDefault()
{
    mRecorder.urls.clear();
    TLinkView links(QStringLiteral("https://example.org/"));
    // -1 stands for no link column.
    QCOMPARE(links.delegate->linkColumn(), -1);
    const QPoint onLink = links.point(0, QStringLiteral("link"));
    links.mouse(QEvent::MouseMove, onLink);
    QCOMPARE(links.cursor(), Qt::CrossCursor);
    links.mouse(QEvent::MouseButtonRelease, onLink);
    QVERIFY(mRecorder.urls.isEmpty());

    // A delegate that belongs to no view cannot watch one.
    THtmlDelegate orphan(2, 0);
    orphan.setLinkColumn(0);
    QCOMPARE(orphan.linkColumn(), -1);
}

void THtmlDelegateTest::linkColumnSwitchedOff()
{
    mRecorder.urls.clear();
    TLinkView links(QStringLiteral("https://example.org/"));
    links.delegate->setLinkColumn(0);
    links.delegate->setLinkColumn(-1);
    QCOMPARE(links.delegate->linkColumn(), -1);
    const QPoint onLink = links.point(0, QStringLiteral("link"));
    links.mouse(QEvent::MouseMove, onLink);
    QCOMPARE(links.cursor(), Qt::CrossCursor);
    links.mouse(QEvent::MouseButtonRelease, onLink);
    QVERIFY(mRecorder.urls.isEmpty());
    // Mouse tracking stays on.
    QVERIFY(links.view.hasMouseTracking());
}

void THtmlDelegateTest::viewDestroyed()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("<a href=\"https://example.org/\">Link</a>"));
    // On the heap, because it is deleted halfway through the test.
    auto *view = new QTableView;
    view->setModel(&model);
    // Owned elsewhere, so that it outlives the view.
    THtmlDelegate delegate(2, 0, view);
    // While the view is its parent, deleting the view would also delete this local object.
    delegate.setParent(nullptr);
    view->setItemDelegate(&delegate);
    delegate.setLinkColumn(0);
    delete view;
    // Switching off and painting after the view is gone touch nothing of it.
    delegate.setLinkColumn(-1);
    QCOMPARE(delegate.linkColumn(), -1);
    // paintCell() brings its own model and option, so painting must work with no view left.
    const QImage image = paintCell(delegate, QStringLiteral("<b>Still</b>"), QStyle::State_Enabled);
    QVERIFY(!inkOf(image, textColour).isNull());
}

QTEST_MAIN(THtmlDelegateTest)
#include "tst_html_delegate.moc"
