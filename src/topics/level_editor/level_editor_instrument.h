#pragma once

#include "content/reference/instrument.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formLevelEditorInstrument;
}

// The instrument page of the instrument topics' level editors: the instruments the topic
// offers, family by family, move between an available and an included list. An instrument
// of two families shows in both while it is available.
class TLevelEditorInstrument : public QWidget
{
    Q_OBJECT

public:
    explicit TLevelEditorInstrument(QWidget *parent = nullptr);
    ~TLevelEditorInstrument() override;

    void setInstruments(const TInstrumentList &offered, const TInstrumentList &selected);
    // The included instruments, sorted by name as the list shows them.
    void selectedInstruments(TInstrumentList &instruments) const;

private Q_SLOTS:
    void on_btnExclude_clicked();
    void on_btnInclude_clicked();
    void on_groupList_currentRowChanged(int row);

private:
    void showGroup(int row);
    void updateButtons();

    std::unique_ptr<Ui::formLevelEditorInstrument> ui;
    QList<QSharedPointer<TInstrumentGroup>> mFamilies;
    bool mFilling = false;
};
