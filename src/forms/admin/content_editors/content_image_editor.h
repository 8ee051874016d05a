#pragma once

#include "content/media/content_image_properties.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>

#include <memory>

class TContentExtract;
class TQuestionExtract;

namespace Ui {
class ContentImageEditor;
}

Q_DECLARE_LOGGING_CATEGORY(lcContentImageEditor)

// Previews a library image and sets how it is displayed: alignment, zoom and whether it
// shrinks to fit the browser. For the image item itself the settings go into its extract;
// for one question's use of the image into the question's link, which either takes the
// item's own settings or has its own. Closing copies the settings into the record and marks
// it modified when they changed; the owner of the record writes it.
class TContentImageEditor : public TKoldarForm
{
    Q_OBJECT

public:
    // The image item's own settings; read-only when the extract is not editable.
    TContentImageEditor(const QSharedPointer<TContentExtract> &extract, QWidget *parent);
    // A question's use of the image; read-only when the question may not be changed.
    TContentImageEditor(const QSharedPointer<TQuestionExtract> &link, const QSharedPointer<TContentExtract> &extract,
                        bool editable, QWidget *parent);
    ~TContentImageEditor() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_alignment_currentIndexChanged(int index);
    void on_zoom_valueChanged(int value);
    void on_useDefaults_stateChanged(int state);

private:
    void initEditor();
    QByteArray loadImageData();
    void showProperties(const TContentImageProperties &properties);
    void alignImage(int alignment);
    // The settings the controls hold, with the alignment masked (0 when none is chosen).
    TContentImageProperties shownProperties(bool useDefaults) const;

    QSharedPointer<TContentExtract> extract;
    QSharedPointer<TQuestionExtract> link;
    std::unique_ptr<Ui::ContentImageEditor> ui;
};
