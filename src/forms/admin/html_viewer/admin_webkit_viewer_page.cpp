/*
 * Keeps one current address and shows it in the lesson widget. The constructor takes the first
 * address from the build settings, choosing a file or typing an address replaces it, and each
 * change goes through showCurrent, the one place that loads the viewer. A registration object at
 * namespace scope announces the page under its id and key.
 */
#include "forms/admin/html_viewer/admin_webkit_viewer_page.h"

#include "application/settings/program_build_settings.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/lesson/lesson_widget.h"

#include "ui_admin_webkit_viewer_page.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

constexpr int MinimumPageWidth = 800;

class TAdminWebKitViewerPageADMIN_WEBKIT_VIEWER : public TAdminPageRegistration<TAdminWebKitViewerPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// The object is built during static initialization, before a translator can be installed, so
// QT_TRANSLATE_NOOP only marks the title for extraction and passes on the English text. Its
// context here is TAdminPage.
const TAdminWebKitViewerPageADMIN_WEBKIT_VIEWER webKitViewerPageRegistration(
    ADMIN_WEBKIT_VIEWER, QStringLiteral("html_viewer"), QT_TRANSLATE_NOOP("TAdminPage", "Html Viewer"));

// The address of a chosen file as the lesson widget reads it: "file:///" and the path,
// whose own leading slash (on systems whose paths begin with one) is not doubled.
QString fileAddress(const QString &path)
{
    return QStringLiteral("file:///") + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

} // namespace

TAdminWebKitViewerPage::TAdminWebKitViewerPage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , ui(std::make_unique<Ui::adminWebKitViewerPage>())
{
    // Must come first: it creates the button and the viewer that the lines below use.
    ui->setupUi(this);
    setMinimumWidth(MinimumPageWidth);

    // The button is the menu's parent and so deletes it; setMenu below does not take ownership.
    // The actions start without text, which retranslateMenu fills in.
    mFileMenu = new QMenu(ui->btnFileMenu);
    mOpenAction = mFileMenu->addAction(QString());
    mRefreshAction = mFileMenu->addAction(QString());
    // The shortcuts work on the page, with its menu closed.
    for (QAction *action : {mOpenAction, mRefreshAction}) {
        // This context looks at the widgets an action was added to, so the page must be given the
        // action as well; with the menu alone the keys would not respond while focus is in the
        // page.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(mOpenAction, &QAction::triggered, this, &TAdminWebKitViewerPage::open);
    connect(mRefreshAction, &QAction::triggered, this, &TAdminWebKitViewerPage::refresh);
    ui->btnFileMenu->setMenu(mFileMenu);
    retranslateMenu();

    mCurrentUrl = TProgramBuildSettings::current().makerSiteUrl;
    showCurrent();
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
TAdminWebKitViewerPage::~TAdminWebKitViewerPage() = default;

TLessonWidget *TAdminWebKitViewerPage::viewer() const
{
    return ui->viewer;
}

QString TAdminWebKitViewerPage::helpUrl() const
{
    return QString();
}

void TAdminWebKitViewerPage::refreshPage()
{
    // The caption is looked up in the context of the Designer form, whereas tr() would search
    // under the class name.
    ui->btnFileMenu->setText(QCoreApplication::translate("adminWebKitViewerPage", "&File"));
    retranslateMenu();
}

bool TAdminWebKitViewerPage::scrapePage()
{
    return true;
}

void TAdminWebKitViewerPage::open()
{
    Q_EMIT selectWebKitViewerPage();
    const QString path = QFileDialog::getOpenFileName(this, tr("Open html file"), QString(),
                                                      tr("HTML files (*.htm *.html);;All files (*.*)"));
    // A cancelled dialog returns an empty path.
    if (path.isEmpty())
        return;
    mCurrentUrl = fileAddress(path);
    showCurrent();
}

void TAdminWebKitViewerPage::openUrl()
{
    Q_EMIT selectWebKitViewerPage();
    bool accepted = false;
    const QString typed =
        QInputDialog::getText(this, tr("Enter a URL"), tr("URL:"), QLineEdit::Normal, mCurrentUrl, &accepted);
    if (!accepted || typed.isEmpty())
        return;
    mCurrentUrl = typed;
    showCurrent();
}

void TAdminWebKitViewerPage::refresh()
{
    Q_EMIT selectWebKitViewerPage();
    if (!mCurrentUrl.isEmpty())
        showCurrent();
}

void TAdminWebKitViewerPage::retranslateMenu()
{
    // The key sequences are translated along with the texts, so a language may use other keys;
    // that is why they are set again at each language change and not once in the constructor.
    mOpenAction->setText(tr("&Open HTML file..."));
    mOpenAction->setShortcut(QKeySequence(tr("Ctrl+O")));
    mOpenAction->setStatusTip(tr("Open an existing HTML file"));
    mRefreshAction->setText(tr("&Refresh page..."));
    mRefreshAction->setShortcut(QKeySequence(tr("Ctrl+R")));
    mRefreshAction->setStatusTip(tr("Refresh current file"));
}

void TAdminWebKitViewerPage::showCurrent()
{
    ui->viewer->loadUrl(mCurrentUrl);
}
