#include "widget/lesson/objects/html_play_blob.h"

HtmlPlayBlob::HtmlPlayBlob(QWidget *parent)
    : TPlayControls(parent)
{
}

HtmlPlayBlob::~HtmlPlayBlob() = default;

void HtmlPlayBlob::aboutToPlaySlot()
{
}

void HtmlPlayBlob::playLibraryExtract()
{
}
