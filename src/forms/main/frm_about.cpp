#include "forms/main/frm_about.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/splash_image.h"
#include "content/files/content_option.h"
#include "core/program_version.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/skin/skinning.h"

#include "ui_frm_about.h"

#include <QtGui/QCloseEvent>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtSql/QSqlDatabase>

#include <cmath>

namespace {

constexpr int BackgroundColourRole = 12;
// The product's dark colour, which the splash screen writes its messages in.
constexpr int TextBandColourRole = 17;

} // namespace

TfrmAbout::TfrmAbout(TAppSession *session, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmAbout>())
    , mSession(session)
{
    ui->setupUi(this);
    setStyleSheet(QString());

    if (mSession) {
        TTaskResult result;
        const QSqlDatabase database = QSqlDatabase::database(mSession->database().connectionName(), true);
        int dbVersion = -1;
        int contentVersion = -1;
        if (TDatabase::dbVersions(result, database, dbVersion, contentVersion)) {
            mDbVersion = dbVersion;
            mContentVersion = contentVersion;
        }
    }

    const QPixmap splash = programAboutPixmap();
    const QSize minimum(splash.width(), int(std::floor(350 * dpiScaleForWidget(this))));
    QPixmap background(minimum);
    background.fill(TSkinning::color(BackgroundColourRole));
    {
        QPainter painter(&background);
        painter.drawPixmap(background.width() - splash.width(), (background.height() - splash.height()) / 2,
                           splash);
    }
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, QBrush(background));

    if (mSession && mSession->isHttpDatabase())
        mContentOptions = TContentOptionList::instance().descriptions().join(QLatin1Char('\n'));
    ui->labelContentOptions->setVisible(!mContentOptions.isEmpty());

    setMinimumSize(minimum);
    adjustSize();
    setPalette(palette);
    setAutoFillBackground(true);
    // The labels lie on the picture, whose staff lines and notes would run through the text,
    // and on the banner colour: each label gets a plain band of the product's dark colour, with
    // white text and its link in the banner colour, whatever the program's stylesheet says.
    for (QLabel *label : findChildren<QLabel *>()) {
        QPalette band = label->palette();
        band.setColor(QPalette::Window, TSkinning::color(TextBandColourRole));
        band.setColor(QPalette::WindowText, Qt::white);
        band.setColor(QPalette::Link, TSkinning::color(BackgroundColourRole));
        label->setPalette(band);
        label->setAutoFillBackground(true);
        label->setMargin(3);
    }
    fillTexts();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::fillTexts()
{
    const QString appName = TProgramSettings::instance()->appName();
    const TProgramVersion *version = TProgramVersion::instance();
    setWindowTitle(tr("About %1").arg(appName));
    ui->labelVersion->setText(QStringLiteral("%1 %2").arg(appName, version->versionText()));
    ui->labelDBVersion->setText(tr("DB %1, content %2").arg(mDbVersion).arg(mContentVersion));
    ui->labelContentOptions->setText(mContentOptions);
    ui->labelCopyright->setText(version->copyright());
    // Rich text gives a link the application's link colour, not the label's: the label's goes
    // into the link itself.
    QString openSource =
        tr("%1 uses third-party software components under <a href='/'>open source licenses</a>.").arg(appName);
    static const QRegularExpression link(QStringLiteral("<a ([^>]*)>"));
    openSource.replace(link, QStringLiteral("<a \\1 style=\"color: %1\">")
                                 .arg(ui->labelOpenSource->palette().color(QPalette::Link).name()));
    ui->labelOpenSource->setText(openSource);
}

void TfrmAbout::retranslateUi()
{
    ui->retranslateUi(this);
    fillTexts();
}

void TfrmAbout::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void TfrmAbout::on_labelOpenSource_linkActivated(const QString &link)
{
    Q_UNUSED(link)
    THelpSystem::instance()->showHelp(QStringLiteral("general/open_source.html"), QString());
}
