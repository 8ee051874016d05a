#include "forms/lesson_viewer_modal.h"

#include "application/settings/program_settings.h"

#include <QtCore/QByteArray>
#include <QtCore/QUrl>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

TLessonViewerModal::TLessonViewerModal(QWidget *parent)
    : QDialog(parent)
    , mBrowser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("LessonViewerModal"));
    auto *layout = new QVBoxLayout(this);
    mBrowser->setOpenLinks(false);
    layout->addWidget(mBrowser);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(800, 600);
}

TLessonViewerModal::~TLessonViewerModal() = default;

QString TLessonViewerModal::htmlOf(const QString &htmlOrDataUrl)
{
    if (!htmlOrDataUrl.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return htmlOrDataUrl;
    const qsizetype comma = htmlOrDataUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QString();
    const QString header = htmlOrDataUrl.mid(5, comma - 5);
    const QByteArray payload = htmlOrDataUrl.mid(comma + 1).toLatin1();
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QString::fromUtf8(QByteArray::fromBase64(payload));
    return QString::fromUtf8(QByteArray::fromPercentEncoding(payload));
}

QString TLessonViewerModal::html() const
{
    return mBrowser->toHtml();
}

void TLessonViewerModal::setPage(const QString &htmlOrDataUrl, const QString &title)
{
    setWindowTitle(title);
    mBrowser->setHtml(htmlOf(htmlOrDataUrl));
}

void TLessonViewerModal::showPage(const QString &htmlOrDataUrl, const QString &title, QWidget *parent)
{
    TLessonViewerModal viewer(parent);
    viewer.setPage(htmlOrDataUrl, title);
    viewer.exec();
}

void TLessonViewerModal::showWelcome(QWidget *parent)
{
    const QString appName = TProgramSettings::instance()->appName().toHtmlEscaped();
    showPage(tr("<h1>Welcome to %1</h1>").arg(appName), tr("Welcome"), parent);
}

void TLessonViewerModal::showClosingPage(QWidget *parent)
{
    const QString appName = TProgramSettings::instance()->appName().toHtmlEscaped();
    showPage(tr("<h1>Thank you for using %1</h1>").arg(appName), appName, parent);
}
