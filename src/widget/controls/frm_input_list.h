#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QList>

#include <memory>

class TIntTextList;

namespace Ui {
class frmInputList;
}

// The modal chooser of one or several values from a list of values with their texts.
class TfrmInputList : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmInputList(QWidget *parent, const TIntTextList &list, const QString &heading, const QString &instruction,
                  bool multipleSelection);
    ~TfrmInputList() override;

    // The values the user picked, in the order the selection lists them; empty when the
    // chooser was closed (or the list was empty, which the caller cannot tell apart).
    static QList<int> selectValues(QWidget *parent, const TIntTextList &list, const QString &heading,
                                   const QString &instruction, int minimumWidth, int minimumHeight);

protected:
    void retranslateUi() override;

private slots:
    void on_btnOk_clicked();

private:
    std::unique_ptr<Ui::frmInputList> ui;
    QString mHeading;
    QString mInstruction;
};
