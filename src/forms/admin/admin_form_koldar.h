#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QPointer>

class QVBoxLayout;

// A modal dialog that hosts one widget and nothing else: a settings form, a reference-data
// editor or a chord editor, which callers build, wrap, run with exec() and then schedule
// for deletion. The hosted widget keeps its save-on-close logic: the dialog's close goes
// to the widget first, and a widget that ignores it keeps the dialog open.
class TAdminFormKoldar : public TKoldarForm
{
    Q_OBJECT

public:
    // Takes over content, which should carry the message-box routines and a layout.
    TAdminFormKoldar(QWidget *content, QWidget *parent, Qt::WindowFlags flags);
    ~TAdminFormKoldar() override;

    QWidget *content() const { return mContent; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    QPointer<QWidget> mContent;
    QVBoxLayout *mMainLayout = nullptr;
};
