#pragma once

#include "content/library/content_question.h"
#include "content/search/content_search.h"
#include "widget/forms/koldar_form.h"
#include "widget/value/type_value.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <array>
#include <map>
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

    // The library item (its extract) the question was made from when it is of the usage's
    // media kind; null otherwise.
    static QSharedPointer<TContentExtract> madeFromExtract(const TContentQuestion &question, int usage);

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
        // The extracts the search found, in the file's order; when it found them all, the
        // file's own list, default extract included: that one never shows beneath the file.
        QList<QSharedPointer<TContentExtract>> extracts;
        friend bool operator==(const PendingFile &, const PendingFile &) = default;
    };
    // The files of one composer row, or one file at the top level (empty composerName).
    struct Group
    {
        QString composerName;
        QList<PendingFile> files;
        friend bool operator==(const Group &, const Group &) = default;
    };
    // What a fill of the tree was made from: the same again makes the same tree.
    struct Filled
    {
        QList<Group> groups;
        TTypeValue wanted;
        qsizetype wantedGroup = -1;
        int terminology = 0;
        friend bool operator==(const Filled &, const Filled &) = default;
    };
    // Row texts that many rows share, each made once while rows are made.
    struct RowTexts
    {
        int terminology = 0;
        QIcon icon;
        QHash<QString, QString> descriptions;
        std::map<std::array<int, 7>, QString> ranges;
        QString description(const QString &text);
        QString range(const TContentExtract &extract, int mediaType);
    };
    // The file's row with its extract rows; found becomes the row of wanted, if one is.
    QTreeWidgetItem *makeFileRows(const PendingFile &pending, const QSharedPointer<RowTexts> &texts,
                                  const TTypeValue &wanted, QTreeWidgetItem *&found) const;
    class LazyRow;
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
    // The texts the rows of the present fill share.
    QSharedPointer<RowTexts> rowTexts;
    // The tree's item delegate, which measures each distinct row content once.
    QObject *measuredOnce = nullptr;
    // The last fill, and whether the tree still stands as that fill left it (nothing
    // expanded, collapsed, selected, scrolled or resized since, the columns fitted at the
    // scroll position the fill ended at, in a viewport of the same size).
    Filled filled;
    bool treeAsFilled = false;
    QSize fittedViewport;
};
