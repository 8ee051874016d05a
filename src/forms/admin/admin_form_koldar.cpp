#include "forms/admin/admin_form_koldar.h"

#include <QtWidgets/QVBoxLayout>

TAdminFormKoldar::TAdminFormKoldar(QWidget *content, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , mContent(content)
{
    auto *layout = new QVBoxLayout(this);
    if (content)
        layout->addWidget(content);
}

TAdminFormKoldar::~TAdminFormKoldar() = default;
