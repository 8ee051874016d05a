#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

class TButtonGroup;

namespace Ui {
class XmlImportDialogGroup;
}

// The box of one record kind in the import dialog: its records with what the import does
// with each, the action for records that already exist, the timestamp option for names
// and, for library items and questions, custom tags.
class TXmlImportDialogGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TXmlImportDialogGroup(QWidget *parent = nullptr);
    ~TXmlImportDialogGroup() override;

    int kind() const { return mKind; }
    void setKind(int kind) { mKind = kind; }

    void setRecordCount(int count);
    void setRow(int row, int key, const QString &type, const QString &name, const QString &action);
    // The choice made first: Add copy where it can be chosen, else Skip, else Replace; Skip
    // before Add copy when useExisting.
    void setActions(bool anyFound, bool skip, bool addCopy, bool replace, bool useExisting = false);
    // Once the rows are set: the table at least as wide as its columns' texts need.
    void fitColumns();
    // 0 Skip, 2 Replace, else 1 Add copy.
    int action() const;
    bool appendTimestamp() const;
    QString customTags() const;
    void retranslate();

private:
    std::unique_ptr<Ui::XmlImportDialogGroup> ui;
    TButtonGroup *mButtons = nullptr;
    int mKind = 5;
};
