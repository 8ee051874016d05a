#pragma once

#include <QtWidgets/QDialog>

// A dialog that hosts one administration form in its main layout, for forms opened from
// elsewhere in the program (the drill forms' sound settings).
class TAdminFormKoldar : public QDialog
{
    Q_OBJECT

public:
    // Takes over content.
    TAdminFormKoldar(QWidget *content, QWidget *parent, Qt::WindowFlags flags);
    ~TAdminFormKoldar() override;

    QWidget *content() const { return mContent; }

private:
    QWidget *mContent = nullptr;
};
