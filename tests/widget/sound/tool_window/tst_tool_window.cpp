/*
 * Checks that a tool window keeps the wish to be shown apart from being on screen, and that the
 * microphone picture is laid out and painted. setShown() changes both, while a plain hide()
 * changes visibility alone.
 */
#include "widget/controls/label_widget.h"
#include "widget/forms/window_flags_helper.h"
#include "widget/sound/microphone_image.h"
#include "widget/sound/tool_window.h"

#include <QtTest/QTest>
#include <QtWidgets/QLayout>

class tst_ToolWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownFlag();
    void microphonePicture();
};

void tst_ToolWindow::shownFlag()
{
    QWidget owner;
    const Qt::WindowFlags flags = Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    TToolWindow window(&owner, flags);
    QCOMPARE(window.frameShape(), QFrame::NoFrame);
    QCOMPARE(window.flagsHelper()->flags(), flags);
    QVERIFY(!window.isShown());
    window.setShown(true);
    QVERIFY(window.isShown());
    // The owner is not shown; a Qt::Tool window is a top-level one and can be visible without it.
    QVERIFY(window.isVisible());
    // Hiding by other means leaves the wish to be shown as it was.
    window.hide();
    QVERIFY(window.isShown());
    window.setShown(false);
    QVERIFY(!window.isShown());
    QVERIFY(window.isHidden());
}

void tst_ToolWindow::microphonePicture()
{
    TMicrophoneImage image;
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    auto *label = image.findChild<TLabelWidget *>();
    QVERIFY(label);
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QCOMPARE(image.layout()->itemAt(0)->alignment(), Qt::AlignCenter);
    // The drawing is 64 x 96 and is painted: some of it is dark.
    QCOMPARE(label->sizeHint(), QSize(64, 96));
    // On a scaled screen the grabbed image can be larger than 64 x 96, so the loops use its own
    // size. They stop at the first dark pixel.
    const QImage shot = label->grab().toImage();
    bool dark = false;
    for (int y = 0; y < shot.height() && !dark; ++y)
        for (int x = 0; x < shot.width() && !dark; ++x)
            dark = QColor(shot.pixel(x, y)).lightness() < 80;
    QVERIFY(dark);
}

QTEST_MAIN(tst_ToolWindow)
#include "tst_tool_window.moc"
