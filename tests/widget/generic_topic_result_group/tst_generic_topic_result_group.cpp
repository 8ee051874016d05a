#include "widget/drill_result/generic_topic_result_group.h"

#include "content/files/content_extract.h"
#include "content/media/content_image_properties.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_widget.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"
#include "notation/model/notation_score.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/play_controls.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"

#include "link_recorder.h"

#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QToolButton>

class TGenericTopicResultGroupTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startsEmpty();
    void captionAndMessage_data();
    void captionAndMessage();
    void images_data();
    void images();
    void playBar();
    void notations();
    void contentHeightAddsTheRows();
    void linksOpenOnlyThroughThePolicy_data();
    void linksOpenOnlyThroughThePolicy();
    void imagesLoadOnlyFromInside_data();
    void imagesLoadOnlyFromInside();
};

namespace {

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<int> rowStretches(const TGenericTopicResultGroup &group)
{
    QList<int> rows;
    for (int row = 0; row < 6; ++row)
        rows.append(group.gridLayout()->rowStretch(row));
    return rows;
}

} // namespace

void TGenericTopicResultGroupTest::cleanup()
{
    setSimulatedDpi(0);
}

void TGenericTopicResultGroupTest::startsEmpty()
{
    TGenericTopicResultGroup group;
    for (QWidget *piece : group.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(piece->isHidden(), qPrintable(piece->objectName()));
    QVERIFY(group.notation()->isHidden());
    QVERIFY(group.parwriRuleResults()->isHidden());
    QVERIFY(group.counterpointRuleResults()->isHidden());
    QVERIFY(group.notation()->SizeToContents());
    QCOMPARE(group.image()->minimumHeight(), 100);
    QCOMPARE(group.image2()->minimumHeight(), 100);
    QVERIFY(group.image()->resizeImageToFit());
    QCOMPARE(rowStretches(group), QList<int>(6, 0));
    QCOMPARE(group.contentHeight(), 0);
    QCOMPARE(group.metaObject()->className(), "TGenericTopicResultGroup");
}

void TGenericTopicResultGroupTest::captionAndMessage_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::newRow("both") << "C major" << "<p>The <b>third</b> is major.</p>";
    QTest::newRow("caption only") << "C major" << "";
    QTest::newRow("message only") << "" << "Listen again.";
    QTest::newRow("neither") << "" << "";
}

void TGenericTopicResultGroupTest::captionAndMessage()
{
    QFETCH(QString, caption);
    QFETCH(QString, message);

    TGenericTopicResultGroup group;
    group.setCaption(caption);
    group.setMessage(message);
    QCOMPARE(group.label()->isHidden(), caption.isEmpty());
    QCOMPARE(group.feedbackText()->isHidden(), message.isEmpty());
    const int captionHeight = caption.isEmpty() ? 0 : group.label()->sizeHint().height();
    const int messageHeight = message.isEmpty() ? 0 : group.feedbackText()->sizeHint().height();
    QCOMPARE(group.gridLayout()->rowStretch(0), captionHeight);
    QCOMPARE(group.gridLayout()->rowStretch(1), messageHeight);
    if (!caption.isEmpty()) {
        QVERIFY(captionHeight > 0);
        QCOMPARE(group.label()->text(), caption);
    }
    if (!message.isEmpty()) {
        QCOMPARE(group.feedbackText()->textFormat(), Qt::RichText);
        QVERIFY(!group.feedbackText()->openExternalLinks());
    }
    QCOMPARE(group.contentHeight(), captionHeight + messageHeight);
}

void TGenericTopicResultGroupTest::images_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("stretch");
    QTest::newRow("shorter than the minimum") << false << pngBytes(200, 100) << 150 << QSize(200, 100) << 150;
    QTest::newRow("taller than the minimum") << false << pngBytes(120, 240) << 150 << QSize(120, 240) << 240;
    QTest::newRow("second image") << true << pngBytes(200, 100) << 150 << QSize(200, 100) << 150;
    QTest::newRow("empty bytes") << false << QByteArray() << 150 << QSize() << 0;
    QTest::newRow("no image") << true << QByteArray("<html>not a picture</html>") << 150 << QSize() << 0;
}

void TGenericTopicResultGroupTest::images()
{
    QFETCH(bool, second);
    QFETCH(QByteArray, bytes);
    QFETCH(int, minimumHeight);
    QFETCH(QSize, size);
    QFETCH(int, stretch);

    setSimulatedDpi(96);
    TGenericTopicResultGroup group;
    const TContentImageProperties options;
    const QSize shown = second ? group.setImage2(bytes, minimumHeight, options)
                               : group.setImage(bytes, minimumHeight, options);
    QCOMPARE(shown, size);
    TLabelWidget *label = second ? group.image2() : group.image();
    QCOMPARE(label->isHidden(), !size.isValid());
    QCOMPARE(group.gridLayout()->rowStretch(second ? 4 : 2), stretch);
    QCOMPARE(group.gridLayout()->rowStretch(second ? 2 : 4), 0);
    if (size.isValid()) {
        QCOMPARE(label->minimumSize(), size);
        QCOMPARE(int(label->alignment()), int(Qt::AlignLeft | Qt::AlignTop));
    }
    QCOMPARE(group.contentHeight(), stretch);
}

void TGenericTopicResultGroupTest::playBar()
{
    TGenericTopicResultGroup group;
    QCOMPARE(group.setPlayExtract({}), 0);
    QCOMPARE(group.setPlayNotation({}), 0);
    QVERIFY(group.play()->isHidden());

    TGenericTopicResultGroup extractGroup;
    const int width = extractGroup.setPlayExtract(QSharedPointer<TContentExtract>::create());
    QVERIFY(!extractGroup.play()->isHidden());
    // The bar has the drill look.
    QCOMPARE(extractGroup.play()->playButton()->objectName(), QStringLiteral("btnDrillPlayCenter"));
    QCOMPARE(width, extractGroup.play()->minimumSizeHint().width() + extractGroup.gridLayout()->verticalSpacing());
    QVERIFY(width > 0);
    // A group with only a play bar is as high as the bar.
    const int barHeight = extractGroup.play()->minimumSizeHint().expandedTo(extractGroup.play()->minimumSize()).height();
    QVERIFY(barHeight > 0);
    QCOMPARE(extractGroup.contentHeight(), barHeight);
    // A caption beside the bar counts only where it is higher than the bar.
    extractGroup.setCaption(QStringLiteral("Short"));
    QCOMPARE(extractGroup.contentHeight(), qMax(barHeight, extractGroup.label()->sizeHint().height()));

    TGenericTopicResultGroup notationGroup;
    QVERIFY(notationGroup.setPlayNotation(QSharedPointer<TNotationScore>::create()) > 0);
    QVERIFY(!notationGroup.play()->isHidden());
    QCOMPARE(notationGroup.play()->playButton()->objectName(), QStringLiteral("btnDrillPlayCenter"));
}

void TGenericTopicResultGroupTest::notations()
{
    TGenericTopicResultGroup group;
    const QSize first = group.showNotation();
    QVERIFY(!group.notation()->isHidden());
    QVERIFY(!group.notationGroup()->isHidden());
    QVERIFY(group.parwriRuleResults()->isHidden());
    QCOMPARE(first, QSize(group.notation()->PreferredWidth(false), group.notation()->PreferredHeight(false)));
    QCOMPARE(group.notation()->minimumSize(), first);
    QVERIFY(first.height() > 0);
    QCOMPARE(group.gridLayout()->rowStretch(3), first.height());

    const QSize second = group.showSecondNotation();
    QVERIFY(!group.notation2()->isHidden());
    QCOMPARE(group.notation2()->minimumSize(), second);
    QCOMPARE(group.gridLayout()->rowStretch(5), second.height());
    QCOMPARE(group.contentHeight(), first.height() + second.height());
}

void TGenericTopicResultGroupTest::contentHeightAddsTheRows()
{
    setSimulatedDpi(96);
    TGenericTopicResultGroup group;
    group.setCaption(QStringLiteral("Answer"));
    group.setMessage(QStringLiteral("Well done."));
    group.setImage(pngBytes(50, 120), 100, TContentImageProperties());
    group.setImage2(pngBytes(50, 30), 60, TContentImageProperties());
    const QSize notation = group.showNotation();
    QCOMPARE(group.contentHeight(), group.label()->sizeHint().height() + group.feedbackText()->sizeHint().height()
                                        + 120 + notation.height() + 60);
}

void TGenericTopicResultGroupTest::linksOpenOnlyThroughThePolicy_data()
{
    QTest::addColumn<bool>("caption");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    for (const bool caption : {false, true}) {
        const char *piece = caption ? "caption" : "message";
        QTest::addRow("%s https", piece) << caption << QStringLiteral("https://example.org/theory") << true;
        QTest::addRow("%s mailto", piece) << caption << QStringLiteral("mailto:teacher@example.org") << true;
        QTest::addRow("%s file", piece) << caption << QStringLiteral("file:///etc/hosts") << false;
        QTest::addRow("%s javascript", piece) << caption << QStringLiteral("javascript:void(0)") << false;
    }
}

void TGenericTopicResultGroupTest::linksOpenOnlyThroughThePolicy()
{
    QFETCH(bool, caption);
    QFETCH(QString, link);
    QFETCH(bool, opens);

    TLinkRecorder recorder;
    const QStringList schemes{QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file"),
                              QStringLiteral("javascript")};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");

    TGenericTopicResultGroup group;
    const QString html = QStringLiteral("<a href=\"%1\">More</a>").arg(link);
    if (caption)
        group.setCaption(html);
    else
        group.setMessage(html);
    group.resize(400, 100);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QLabel *text = caption ? group.label() : group.feedbackText();
    QVERIFY(!text->openExternalLinks());
    QSignalSpy activated(text, &QLabel::linkActivated);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->fontMetrics().height() / 2));
    QCOMPARE(activated.size(), 1);

    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(recorder.opened.size(), opens ? 1 : 0);
}

void TGenericTopicResultGroupTest::imagesLoadOnlyFromInside_data()
{
    QTest::addColumn<bool>("caption");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("loads");
    for (const bool caption : {false, true}) {
        const char *piece = caption ? "caption" : "message";
        QTest::addRow("%s file address", piece) << caption << 0 << false;
        QTest::addRow("%s plain path", piece) << caption << 1 << false;
        QTest::addRow("%s inline data", piece) << caption << 2 << true;
    }
}

void TGenericTopicResultGroupTest::imagesLoadOnlyFromInside()
{
    QFETCH(bool, caption);
    QFETCH(int, source);
    QFETCH(bool, loads);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("feedback.png"));
    const QByteArray png = pngBytes(100, 250);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    const QStringList sources{QUrl::fromLocalFile(path).toString(), path,
                              QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())};

    TGenericTopicResultGroup group;
    const QString html = QStringLiteral("<p><img src=\"%1\"></p>").arg(sources.at(source));
    if (caption)
        group.setCaption(html);
    else
        group.setMessage(html);
    const int height = group.gridLayout()->rowStretch(caption ? 0 : 1);
    QVERIFY2(loads ? height >= 250 : height < 100, qPrintable(QString::number(height)));
}

QTEST_MAIN(TGenericTopicResultGroupTest)
#include "tst_generic_topic_result_group.moc"
