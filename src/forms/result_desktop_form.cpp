#include "forms/result_desktop_form.h"

#include "forms/results/result_page_mobile.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QVBoxLayout>

namespace {

Qt::WindowFlags dialogFlags(bool closable)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (closable)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

TResultDesktopForm::TResultDesktopForm(const QString &title, TResultPageMobile *page, bool closable, QWidget *parent)
    : TKoldarForm(parent, dialogFlags(closable))
    , mPage(page)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!page)
        return;
    connect(page, &TResultPageMobile::finished, this, &QDialog::done);
    // Reparenting loses the focus inside the page; the yes button keeps it.
    QWidget *focus = page->focusWidget();
    layout->addWidget(page);
    page->show();
    if (focus)
        focus->setFocus();
}

TResultDesktopForm::~TResultDesktopForm()
{
    // The page is lent for the showing only.
    if (mPage && mPage->parentWidget() == this) {
        layout()->removeWidget(mPage);
        mPage->setParent(nullptr);
    }
}

bool TResultDesktopForm::showPage(const QString &title, TResultPageMobile *page, bool closable, QWidget *parent)
{
    auto *dialog = new TResultDesktopForm(title, page, closable, parent);
    const int result = dialog->exec();
    if (page) {
        disconnect(page, nullptr, dialog, nullptr);
        dialog->layout()->removeWidget(page);
        page->setParent(nullptr);
    }
    dialog->deleteLater();
    return result == 1;
}

void TResultDesktopForm::showEvent(QShowEvent *event)
{
    if (auto *drillForm = qobject_cast<TDrillForm *>(parentWidget())) {
        QSize preferred = mPage ? mPage->preferredSize() : QSize();
        // A page that sized itself, of a drill that does not spread its result over the
        // host, keeps that size and is centred in the host's area as a page of a size of its
        // own is, and not over the drill form, which may stand anywhere, up to the tool bar.
        const bool spread = drillForm->drill && drillForm->drill->expandResultForm;
        if (!preferred.isValid() && !spread)
            preferred = size();
        if (preferred.isValid())
            drillForm->fitResultWindowSize(this, preferred);
        else
            drillForm->fitWidgetToScreen(this);
    }
    TKoldarForm::showEvent(event);
}

void TResultDesktopForm::closeEvent(QCloseEvent *event)
{
    TAudioSystem::instance()->stopAll();
    TKoldarForm::closeEvent(event);
}

void TResultDesktopForm::retranslateUi()
{
    if (mPage)
        mPage->retranslateUi();
}
