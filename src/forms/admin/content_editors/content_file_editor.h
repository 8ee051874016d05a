#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>

#include <memory>

class QMenu;
class TAppSession;
class TContentExtract;
class TContentFile;

namespace Ui {
class ContentFileEditor;
}

Q_DECLARE_LOGGING_CATEGORY(lcContentFileEditor)

// The details of one item of the content library (a recording, an image, a score, a MIDI
// file or a web video link): its name, composer, ensemble, period, genre, description, tags,
// copyright, catalogue details and musical content, with its type, length, size or video id
// shown beside them. It works on the shared records of the file and its default extract and
// copies the changes into them when it closes, marking them modified; the page that opened
// it writes the file. A read-only item is shown and nothing is copied back.
class TContentFileEditor : public TKoldarForm
{
    Q_OBJECT

public:
    TContentFileEditor(TAppSession *session, QWidget *parent);
    ~TContentFileEditor() override;

    // Shows the file and its default extract, which it must have. editable: whether the
    // musical content may change (the file is editable and not in use, or editing media in
    // use is allowed); inUse: whether library questions use the file.
    void showItem(const QSharedPointer<TContentFile> &file, bool editable, bool inUse);

Q_SIGNALS:
    void imagePropertiesClicked(QSharedPointer<TContentExtract> extract);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_actionEditComposers_triggered();
    void on_btnHelp_clicked();
    void on_btnEyeImageProperties_clicked();

private:
    void reloadComposers();
    // Copies the edits into the records; false, after a warning, when a text is too long.
    bool scrapeItem();

    TAppSession *session;
    QSharedPointer<TContentFile> file;
    QSharedPointer<TContentExtract> extract;
    bool musicalEditable = false;
    int copyrightMaxLength = 0;
    int descMaxLength = 0;
    int tagsMaxLength = 0;
    QMenu *menu = nullptr;
    std::unique_ptr<Ui::ContentFileEditor> ui;
};
