/*
 * Checks a radio button whose text sits in a separate label that can hold rich text. The tests
 * work on the whole widget through its properties and through clicks on the label, then compare
 * what the inner button and the label report. Further tests cover which links in the text get
 * opened and which images the label loads. An outside event filter is also checked to see the
 * widget and both of its parts.
 */
#include "widget/drill/radio_html.h"
#include "widget/controls/label_widget.h"

#include "link_recorder.h"

#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>

class TRadioHTMLTest : public QObject
{
    Q_OBJECT

private slots:
    void labelClickSelects_data();
    void labelClickSelects();
    void propertiesReachTheParts();
    void objectName();
    void eventFiltersSeeAllThreeParts();
    void linksOpenOnlyThroughThePolicy_data();
    void linksOpenOnlyThroughThePolicy();
    void imagesLoadOnlyFromInside();
};

namespace {

// The label is looked up by type and object name, so the tests depend on it keeping the name
// "label".
TLabelWidget *labelOf(TRadioHTML &radio)
{
    return radio.findChild<TLabelWidget *>(QStringLiteral("label"));
}

// Notes the receivers in order of arrival, but for QEvent::User alone, because widgets get many
// other events that would blur the list.
class TEventLog : public QObject
{
public:
    QList<QObject *> watched;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::User)
            watched.append(object);
        // Returning false lets the event go on to its receiver, so logging changes nothing.
        return false;
    }
};

} // namespace

void TRadioHTMLTest::labelClickSelects_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TRadioHTMLTest::labelClickSelects()
{
    QFETCH(bool, enabled);

    TRadioHTML radio;
    radio.setText(QStringLiteral("<b>Major</b> third"));
    // Only the inner button is disabled. The label still receives the click, so the result depends
    // on the button's state being respected.
    radio.radioButton()->setEnabled(enabled);
    QSignalSpy clicked(&radio, &TRadioHTML::clicked);

    QTest::mouseClick(labelOf(radio), Qt::LeftButton);
    QCOMPARE(radio.isChecked(), enabled);
    // The count would also reveal a signal sent twice for one click, which the checked state
    // cannot show.
    QCOMPARE(clicked.size(), enabled ? 1 : 0);
}

void TRadioHTMLTest::propertiesReachTheParts()
{
    QWidget host;
    QButtonGroup group;
    auto *first = new TRadioHTML(&host);
    auto *second = new TRadioHTML(&host);
    // Radio buttons exclude each other by themselves only under a common parent, and these two
    // belong to different widgets, so the group is needed. The ids given here are what checkedId()
    // returns.
    group.addButton(first->radioButton(), 0);
    group.addButton(second->radioButton(), 1);

    // setProperty() returns true only for a declared property; for an unknown name it would store
    // a dynamic one and return false.
    QVERIFY(first->setProperty("text", QStringLiteral("A long choice that wraps")));
    QCOMPARE(labelOf(*first)->text(), QStringLiteral("A long choice that wraps"));
    QCOMPARE(first->property("text").toString(), QStringLiteral("A long choice that wraps"));
    QVERIFY(labelOf(*first)->wordWrap());
    QCOMPARE(labelOf(*first)->textFormat(), Qt::AutoText);

    QVERIFY(first->setProperty("checked", true));
    QVERIFY(first->radioButton()->isChecked());
    // The group of the inner buttons keeps the choice exclusive.
    second->setChecked(true);
    QVERIFY(!first->property("checked").toBool());
    QCOMPARE(group.checkedId(), 1);
}

void TRadioHTMLTest::objectName()
{
    TRadioHTML unnamed;
    QCOMPARE(unnamed.objectName(), QStringLiteral("radioHTML"));
}

void TRadioHTMLTest::eventFiltersSeeAllThreeParts()
{
    TRadioHTML radio;
    TEventLog log;
    radio.installEventFilters(&log);
    QList<QObject *> parts{&radio, radio.radioButton(), labelOf(radio)};
    for (QObject *part : parts) {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(part, &event);
    }
    // QEvent::User is not passed up to parents, so each object must appear exactly once, in
    // sending order.
    QCOMPARE(log.watched, parts);
}

void TRadioHTMLTest::linksOpenOnlyThroughThePolicy_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << QStringLiteral("https://example.org/help") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("relative") << QStringLiteral("notes.html") << false;
}

void TRadioHTMLTest::linksOpenOnlyThroughThePolicy()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);

    TLinkRecorder recorder;
    const QStringList schemes{QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("javascript")};
    // With these handlers in place an opened link lands in the recorder instead of on the desktop,
    // and a refused scheme that got through would be counted.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");

    TRadioHTML radio;
    radio.setText(QStringLiteral("<a href=\"%1\">Read this</a>").arg(link));
    // With this switched on, QLabel would open links itself and not emit linkActivated, leaving no
    // point at which to choose.
    QVERIFY(!labelOf(radio)->openExternalLinks());
    radio.resize(300, 40);
    radio.show();
    QVERIFY(QTest::qWaitForWindowExposed(&radio));
    QSignalSpy activated(labelOf(radio), &QLabel::linkActivated);
    // The text is the link alone: its first characters are under the mouse.
    QTest::mouseClick(labelOf(radio), Qt::LeftButton, {}, QPoint(4, labelOf(radio)->height() / 2));
    // Expected for refused links too: it proves that the click hit the link, so an empty recorder
    // means a refusal and not a miss.
    QCOMPARE(activated.size(), 1);

    // The handlers refer to the local recorder, so they must be gone before it is destroyed.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(recorder.opened.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(recorder.opened.first(), QUrl(link));
}

void TRadioHTMLTest::imagesLoadOnlyFromInside()
{
    QImage picture(200, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("choice.png"));
    // The file really exists, so the small size hint below cannot be blamed on a missing picture.
    QVERIFY(picture.save(path));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    TRadioHTML local;
    local.setText(QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(path).toString()));
    TRadioHTML inline_;
    inline_.setText(QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(png.toBase64())));

    QVERIFY(labelOf(local)->sizeHint().height() < 100);
    // The height of 300 tells the cases apart: a loaded picture needs at least that much, while a
    // label without it stays under 100.
    QVERIFY(labelOf(inline_)->sizeHint().height() >= 300);
}

QTEST_MAIN(TRadioHTMLTest)
#include "tst_radio_html.moc"
