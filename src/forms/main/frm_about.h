#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QString>

#include <memory>

class QCloseEvent;
class TAppSession;

namespace Ui {
class frmAbout;
}

// The about box: the program's name and version, the database and content versions, the
// content packs of a cloud database, the copyright and a link to the open-source licences,
// on the splash image.
class TfrmAbout : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmAbout(TAppSession *session, QWidget *parent);
    ~TfrmAbout() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_labelOpenSource_linkActivated(const QString &link);

private:
    void fillTexts();

    std::unique_ptr<Ui::frmAbout> ui;
    TAppSession *mSession;
    int mDbVersion = -1;
    int mContentVersion = -1;
    QString mContentOptions;
};
