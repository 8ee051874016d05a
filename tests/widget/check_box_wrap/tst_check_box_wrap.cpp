#include "widget/controls/check_box_wrap.h"
#include "widget/controls/label_widget.h"

#include "link_recorder.h"

#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

class TCheckBoxWrapTest : public QObject
{
    Q_OBJECT

private slots:
    void captionClickTogglesBox_data();
    void captionClickTogglesBox();
    void disabledBoxIgnoresCaption();
    void propertiesReachTheParts();
    void tabFocusLandsOnTheBox();
    void eventFiltersSeeAllThreeParts();
    void captionLinksOpenOnlyThroughThePolicy_data();
    void captionLinksOpenOnlyThroughThePolicy();
    void captionImagesLoadOnlyFromInside();
};

void TCheckBoxWrapTest::captionClickTogglesBox_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    // The caption reports a release of any button.
    QTest::newRow("right") << Qt::RightButton;
}

void TCheckBoxWrapTest::captionClickTogglesBox()
{
    QFETCH(Qt::MouseButton, button);

    TCheckBoxWrap wrap;
    auto *caption = wrap.findChild<TLabelWidget *>(QStringLiteral("label"));
    QVERIFY(caption);
    QSignalSpy clicked(&wrap, &TCheckBoxWrap::clicked);
    QSignalSpy stateChanged(&wrap, &TCheckBoxWrap::stateChanged);

    QTest::mouseClick(caption, button);
    QVERIFY(wrap.isChecked());
    QTest::mouseClick(caption, button);
    QVERIFY(!wrap.isChecked());

    QCOMPARE(clicked.size(), 2);
    QCOMPARE(stateChanged.size(), 2);
    QCOMPARE(stateChanged.at(0).at(0).toInt(), int(Qt::Checked));
    QCOMPARE(stateChanged.at(1).at(0).toInt(), int(Qt::Unchecked));
}

void TCheckBoxWrapTest::disabledBoxIgnoresCaption()
{
    TCheckBoxWrap wrap;
    auto *caption = wrap.findChild<TLabelWidget *>(QStringLiteral("label"));
    auto *box = wrap.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QSignalSpy clicked(&wrap, &TCheckBoxWrap::clicked);

    box->setEnabled(false);
    QTest::mouseClick(caption, Qt::LeftButton);
    QVERIFY(!wrap.isChecked());
    QCOMPARE(clicked.size(), 0);

    // The whole wrapper disabled: the caption takes no clicks at all.
    box->setEnabled(true);
    wrap.setEnabled(false);
    QTest::mouseClick(caption, Qt::LeftButton);
    QVERIFY(!wrap.isChecked());
}

void TCheckBoxWrapTest::propertiesReachTheParts()
{
    TCheckBoxWrap wrap;
    auto *caption = wrap.findChild<TLabelWidget *>(QStringLiteral("label"));
    auto *box = wrap.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QCOMPARE(wrap.objectName(), QStringLiteral("checkBoxWrap"));
    QCOMPARE(wrap.text(), QStringLiteral("label"));
    QVERIFY(caption->wordWrap());
    QVERIFY(box->text().isEmpty());

    wrap.setProperty("text", QStringLiteral("A long option text that wraps"));
    QCOMPARE(caption->text(), QStringLiteral("A long option text that wraps"));
    wrap.setProperty("checked", true);
    QVERIFY(box->isChecked());
    QCOMPARE(wrap.property("checked").toBool(), true);

    wrap.setTristate(true);
    QVERIFY(wrap.isTristate());
    wrap.setCheckState(Qt::PartiallyChecked);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
}

void TCheckBoxWrapTest::tabFocusLandsOnTheBox()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *before = new QLineEdit(&form);
    auto *wrap = new TCheckBoxWrap(&form);
    layout->addWidget(before);
    layout->addWidget(wrap);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), wrap->findChild<QCheckBox *>(QStringLiteral("checkBox")));
}

void TCheckBoxWrapTest::eventFiltersSeeAllThreeParts()
{
    class TRecorder : public QObject
    {
    public:
        QSet<QObject *> watched;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::User)
                watched.insert(object);
            return false;
        }
    } recorder;

    TCheckBoxWrap wrap;
    wrap.installEventFilters(&recorder);
    const QList<QObject *> parts{&wrap, wrap.findChild<QCheckBox *>(), wrap.findChild<TLabelWidget *>()};
    for (QObject *part : parts) {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(part, &event);
    }
    QCOMPARE(recorder.watched, QSet<QObject *>(parts.cbegin(), parts.cend()));
}

void TCheckBoxWrapTest::captionLinksOpenOnlyThroughThePolicy_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << QStringLiteral("https://example.org/scales") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
}

void TCheckBoxWrapTest::captionLinksOpenOnlyThroughThePolicy()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);

    TLinkRecorder recorder;
    const QStringList schemes{QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("javascript")};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");

    TCheckBoxWrap wrap;
    wrap.setText(QStringLiteral("<a href=\"%1\">Read this</a>").arg(link));
    wrap.resize(300, 40);
    wrap.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wrap));
    auto *caption = wrap.findChild<TLabelWidget *>(QStringLiteral("label"));
    QVERIFY(!caption->openExternalLinks());
    QSignalSpy activated(caption, &QLabel::linkActivated);
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(4, caption->height() / 2));
    QCOMPARE(activated.size(), 1);

    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(recorder.opened.size(), opens ? 1 : 0);
}

void TCheckBoxWrapTest::captionImagesLoadOnlyFromInside()
{
    QImage picture(120, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("choice.png"));
    QVERIFY(picture.save(path));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    TCheckBoxWrap local;
    local.setText(QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(path).toString()));
    TCheckBoxWrap inline_;
    inline_.setText(QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(png.toBase64())));

    QVERIFY(local.findChild<TLabelWidget *>()->sizeHint().height() < 100);
    QVERIFY(inline_.findChild<TLabelWidget *>()->sizeHint().height() >= 300);
}

QTEST_MAIN(TCheckBoxWrapTest)
#include "tst_check_box_wrap.moc"
