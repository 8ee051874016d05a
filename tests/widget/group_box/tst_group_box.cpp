#include "widget/controls/group_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QVBoxLayout>

namespace {

// A style whose group box frame leaves no room for the title, as some stylesheets do.
class TTightGroupBoxStyle : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type == CT_GroupBox)
            return QSize(10, 10);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

void fill(QGroupBox &box, QStyle *style)
{
    box.setStyle(style);
    auto *layout = new QVBoxLayout(&box);
    layout->setContentsMargins(7, 5, 9, 5);
    layout->addWidget(new QLabel(QStringLiteral("wide contents")));
}

} // namespace

class TGroupBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void minimumWidthHoldsTitle();
};

void TGroupBoxTest::minimumWidthHoldsTitle()
{
    TTightGroupBoxStyle style;
    TGroupBox box;
    fill(box, &style);
    QGroupBox plain;
    fill(plain, &style);

    box.setTitle(QStringLiteral("A rather long title over narrow contents"));
    plain.setTitle(box.title());
    const QFontMetrics metrics(box.font());
    const QMargins margins = box.contentsMargins();
    const int needed = metrics.horizontalAdvance(box.title()) + metrics.horizontalAdvance(QLatin1Char(' '))
        + margins.left() + margins.right() + 7 + 9;
    QVERIFY(plain.minimumSizeHint().width() < needed);
    QCOMPARE(box.minimumSizeHint(), QSize(needed, plain.minimumSizeHint().height()));

    // A short title leaves the plain group box's answer alone.
    box.setTitle(QStringLiteral("A"));
    plain.setTitle(box.title());
    QCOMPARE(box.minimumSizeHint(), plain.minimumSizeHint());
}

QTEST_MAIN(TGroupBoxTest)
#include "tst_group_box.moc"
