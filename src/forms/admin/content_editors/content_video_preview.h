#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QSharedPointer>

#include <memory>

class TContentExtract;

namespace Ui {
class ContentVideoPreview;
}

// Plays the web video of one library extract inside the program: the video is loaded when
// the dialog is built, without playing, and the play bar beside the caption plays, pauses
// and stops the extract's stretch of it. It edits nothing.
class TContentVideoPreview : public TKoldarForm
{
    Q_OBJECT

public:
    TContentVideoPreview(const QSharedPointer<TContentExtract> &extract, QWidget *parent);
    ~TContentVideoPreview() override;

    // The preferred size at a UI scale: 1000 wide, 562.5 + 100 x scale high, rounded up.
    static QSize preferredSize(double scale);

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();

private:
    QSharedPointer<TContentExtract> extract;
    std::unique_ptr<Ui::ContentVideoPreview> ui;
};
