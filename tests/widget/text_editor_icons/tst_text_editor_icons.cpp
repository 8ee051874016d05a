/*
 * Checks that the editor's tool bar actions show the pictures built into the program's resources.
 * One test goes through a table of action texts and file names and compares the icon with its file
 * pixel by pixel. The other walks the tool bars themselves, so it also notices an action that is
 * missing from the table or shares a picture with another. Both sides are brought to the same
 * image format first, since otherwise equal pictures could compare as different.
 */
#include "widget/html/text_editor.h"

#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

namespace {

QImage picture(const QIcon &icon)
{
    // The ratio of 1.0 is fixed so that the normal file is used even when the tests run on a
    // high-density screen.
    return icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Through a pixmap, as an icon holds it, so that both sides are rounded alike.
QImage fileImage(const QString &path)
{
    return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A dozen opaque pixels at least and more than a flat colour: neither a blank canvas
// nor a plain swatch.
bool isRealPicture(const QImage &image)
{
    int opaque = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Nearly transparent pixels do not count as drawn.
            if (qAlpha(pixel) > 200)
                ++opaque;
            // Transparent pixels add their value too, so a flat shape on a clear canvas already
            // gives two colours. That is why more than two are required.
            colours.insert(pixel);
        }
    return opaque >= 12 && colours.size() > 2;
}

// Gives null when no action has this text; the caller checks for it, so the failure names the
// action.
QAction *action(const TTextEditor &editor, const QString &text)
{
    const QList<QAction *> actions = editor.findChildren<QAction *>();
    for (QAction *candidate : actions)
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

} // namespace

class TTextEditorIconsTest : public QObject
{
    Q_OBJECT

private slots:
    void actionShowsItsPicture_data();
    void actionShowsItsPicture();
    void everyToolBarActionHasItsOwnPicture();
};

void TTextEditorIconsTest::actionShowsItsPicture_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");
    QTest::newRow("undo") << "&Undo" << "editundo";
    QTest::newRow("redo") << "&Redo" << "editredo";
    QTest::newRow("cut") << "Cu&t" << "editcut";
    QTest::newRow("copy") << "&Copy" << "editcopy";
    QTest::newRow("paste") << "&Paste" << "editpaste";
    QTest::newRow("bold") << "&Bold" << "textbold";
    QTest::newRow("italic") << "&Italic" << "textitalic";
    QTest::newRow("underline") << "&Underline" << "textunder";
    QTest::newRow("subscript") << "&Subscript" << "textsub";
    QTest::newRow("superscript") << "&Superscript" << "textsuper";
    QTest::newRow("left") << "&Left" << "textleft";
    QTest::newRow("center") << "C&enter" << "textcenter";
    QTest::newRow("right") << "&Right" << "textright";
    QTest::newRow("justify") << "&Justify" << "textjustify";
    QTest::newRow("html") << "&Html" << "texthtml";
}

void TTextEditorIconsTest::actionShowsItsPicture()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    const QString path = QStringLiteral(":/images/win/") + file + QStringLiteral(".png");
    const QImage normal = fileImage(path);
    // Checked before the icon, because a missing file gives an empty image that could match an
    // empty icon.
    QVERIFY2(isRealPicture(normal), qPrintable(path));
    QCOMPARE(normal.size(), QSize(32, 32));

    // High-density screens get the double-resolution file, which the icon finds by name.
    const QString doubledPath = QStringLiteral(":/images/win/") + file + QStringLiteral("@2x.png");
    const QImage doubled = fileImage(doubledPath);
    QVERIFY2(isRealPicture(doubled), qPrintable(doubledPath));
    // An image's size counts real pixels, so the second file has to be 64 by 64.
    QCOMPARE(doubled.size(), normal.size() * 2);

    const TTextEditor editor;
    QAction *a = action(editor, text);
    QVERIFY2(a, qPrintable(text));
    QVERIFY(!a->icon().isNull());
    QCOMPARE(picture(a->icon()), normal);
}

void TTextEditorIconsTest::everyToolBarActionHasItsOwnPicture()
{
    const TTextEditor editor;
    QList<QImage> pictures;
    const QList<QToolBar *> bars = editor.findChildren<QToolBar *>();
    for (const QToolBar *bar : bars) {
        for (QAction *a : bar->actions()) {
            // The font combos sit on the tool bar as widgets, not as pictures.
            if (qobject_cast<QWidgetAction *>(a))
                continue;
            const QImage image = picture(a->icon());
            // The colour action shows a plain swatch, which would fail the test for a real
            // picture. It still takes part in the search for repeats below.
            QVERIFY2(a->text() == QLatin1String("&Color...") || isRealPicture(image), qPrintable(a->text()));
            // Images compare by their pixels, so the same picture under two file names is found as
            // well.
            QVERIFY2(!pictures.contains(image), qPrintable(a->text() + QStringLiteral(" repeats a picture")));
            pictures.append(image);
        }
    }
    // Five edit actions, and bold to Html with the colour swatch on the format bar.
    QCOMPARE(pictures.size(), 16);
}

QTEST_MAIN(TTextEditorIconsTest)
#include "tst_text_editor_icons.moc"
