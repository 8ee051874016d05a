#include "forms/admin/pages/admin_form_generic.h"

#include "application/settings/program_settings.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_page.h"
#include "widget/forms/form_placement.h"

#include "ui_admin_form_generic.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStyle>

namespace {

constexpr int GenericFormMargin = 20;

void setCaptionStyle(QWidget *label, const char *style)
{
    label->setProperty("style", QString::fromLatin1(style));
    // The stylesheet picks the style property up only when the widget is polished again.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

} // namespace

TAdminFormGeneric::TAdminFormGeneric(TAdminPage *page, QWidget *parent, Qt::WindowFlags flags)
    : TAdminForm(page ? page->pageId() : 0, page ? page->appSession() : nullptr, parent, flags)
    , mPage(page)
    , ui(std::make_unique<Ui::frmAdminGeneric>())
{
    ui->setupUi(this);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));
    if (!page)
        return;
    setWindowCaption(page->windowTitle(), false);
    ui->mainLayout->addWidget(page);
    connect(page, &TAdminPage::showCopyright, this, &TAdminForm::showCopyright);
    connect(page, &TAdminPage::setFormTitle, this, &TAdminFormGeneric::setWindowCaption);
    connect(page, &TAdminPage::showAdmin, this, &TAdminForm::showAdmin);
    connect(page, &TAdminPage::showAdminForm, this, &TAdminForm::showAdminForm);
    if (QLayout *pageLayout = page->layout())
        pageLayout->setContentsMargins(0, 0, 0, 0);
    page->show();
}

TAdminFormGeneric::~TAdminFormGeneric() = default;

void TAdminFormGeneric::closeEvent(QCloseEvent *event)
{
    if (mFinishing) {
        mClosedWhileFinishing = true;
        TAdminForm::closeEvent(event);
        return;
    }
    TAudioSystem::instance()->stopAll();
    // The page has told the user why it could not save; the form stays with it.
    if (mPage && !mPage->scrapePage()) {
        event->ignore();
        return;
    }
    // Finishing closes the form again, which then runs the base's close once; a close that
    // was already under way does not run again, and its base part runs here.
    mFinishing = true;
    mClosedWhileFinishing = false;
    accept();
    mFinishing = false;
    if (!mClosedWhileFinishing)
        TAdminForm::closeEvent(event);
}

QString TAdminFormGeneric::copyright() const
{
    return mPage ? mPage->copyright() : QString();
}

void TAdminFormGeneric::insertHeaderWidget(QWidget *widget)
{
    ui->horizontalLayoutTop->insertWidget(ui->horizontalLayoutTop->indexOf(ui->btnHelp), widget);
}

void TAdminFormGeneric::on_btnHelp_clicked()
{
    TAudioSystem::instance()->stopAll();
    if (mPage)
        mPage->helpRequested();
}

void TAdminFormGeneric::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    // The page's own texts are not part of the form's: the page sets them again itself.
    if (mPage)
        mPage->refreshPage();
}

void TAdminFormGeneric::setWindowCaption(const QString &caption, bool mixedCase)
{
    ui->windowCaption->setText(caption);
    setCaptionStyle(ui->windowCaption, mixedCase ? "heading1mixed" : "heading1");
}

void TAdminFormGeneric::showEvent(QShowEvent *event)
{
    if (storedSizeHint().isValid())
        fitToMainWindow(this, parentWidget(), storedSizeHint(), GenericFormMargin);
    TAdminForm::showEvent(event);
}
