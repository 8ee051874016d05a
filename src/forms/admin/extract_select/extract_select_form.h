#pragma once

#include "content/library/content_question.h"
#include "content/search/content_search.h"
#include "widget/forms/koldar_form.h"
#include "widget/value/type_value.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <memory>

class QCloseEvent;
class QShowEvent;
class QTreeWidgetItem;
class TAppSession;
class TContentExtract;
class TContentFile;
class TQuestionChoiceList;

namespace Ui {
class ExtractSelectForm;
}

// The modal dialog in which a teacher picks the content extract that a library question,
// or one of its choices, uses in one role (the usage): the library's files of the one
// media type the usage takes, grouped by composer, each file with its other extracts
// beneath it, filtered by search words; sound, MIDI and notation play on the play bar, web
// videos in a preview. Closing it with a file or an extract current points the link of the
// usage at that extract; choosing the extract already linked leaves the link alone.
class TExtractSelectForm : public TKoldarForm
{
    Q_OBJECT

public:
    // The tree's row kinds (item types).
    enum RowType { ComposerRow = 1, FileRow = 2, ExtractRow = 3 };

    // hasItems tells whether anything of the usage's media type can be chosen; the caller
    // shows the dialog only then. choiceNum below 1 stands for the question itself; a null
    // choiceList for the question's own choices.
    TExtractSelectForm(TAppSession *session, const TContentQuestionPtr &question, int usage, const QString &searchWords,
                       bool &hasItems, int choiceNum, TQuestionChoiceList *choiceList, QWidget *parent);
    ~TExtractSelectForm() override;

    // Fills the tree from the shared content-file data and the search words.
    void refreshFileTree();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_fileTree_itemSelectionChanged();
    void on_fileTree_itemDoubleClicked();
    void on_playControls_aboutToPlay();
    void on_search_textEditedDelayed();
    void on_btnPlayVideo_clicked();

private:
    TQuestionExtractPtr presentLink() const;
    // The extract of the current row when it is a file or extract row, else null.
    QSharedPointer<TContentExtract> currentExtract() const;
    // A file shown in the tree with the other extracts of it that the search found.
    struct PendingFile
    {
        QSharedPointer<TContentFile> file;
        QSharedPointer<TContentExtract> defaultExtract;
        QList<QSharedPointer<TContentExtract>> extracts;
    };
    // The file's row with its extract rows; found becomes the row of wanted, if one is.
    QTreeWidgetItem *makeFileRows(const PendingFile &pending, int terminology, const TTypeValue &wanted,
                                  QTreeWidgetItem *&found) const;
    // Makes the rows of a composer row that were left for its first expansion.
    void populateComposer(QTreeWidgetItem *composerRow);

    std::unique_ptr<Ui::ExtractSelectForm> ui;
    QIcon contentIcon;
    QString optionsText;
    TContentSearch search;
    int preselectType = 0;
    int preselectExtract = 0;
    TContentQuestionPtr question;
    int usage = 0;
    int contentType = 0;
    int choiceNum = 0;
    TQuestionChoiceList *choiceList = nullptr;
    int initialExtract = 0;
    QHash<QTreeWidgetItem *, QList<PendingFile>> pendingComposers;
};
