#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

namespace Ui {
class HtmlEditorLink;
}

// The small modal dialog in which the HTML editor asks for a link's address. It has no
// buttons: closing the window takes the address in the field, and a blank field
// removes the link.
class THtmlEditorLink : public TKoldarForm
{
    Q_OBJECT

public:
    explicit THtmlEditorLink(QWidget *parent);
    ~THtmlEditorLink() override;

    // The trimmed address, completed with a scheme when it has none ("mailto:" when it
    // holds an at sign, else a web address); empty to remove the link. Only web and
    // mail addresses come back: the dialog stays open on any other.
    static QString getLink(const QString &initialAddress, QWidget *parent);

public slots:
    void done(int result) override;

protected:
    void retranslateUi() override;

private:
    QString completedAddress() const;

    std::unique_ptr<Ui::HtmlEditorLink> ui;
};
