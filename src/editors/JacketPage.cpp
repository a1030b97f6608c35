#include "JacketPage.h"

#include "core/Declarations.h"

#include <QHash>

namespace {
QHash<int, JacketPage *> &registry()
{
    static QHash<int, JacketPage *> pages;
    return pages;
}
JacketPage::PhotoChooser &chooserSlot()
{
    static JacketPage::PhotoChooser chooser;
    return chooser;
}
JacketPage::AlbumDialog &dialogSlot()
{
    static JacketPage::AlbumDialog dialog;
    return dialog;
}
} // namespace

void JacketPage::setPhotoChooser(PhotoChooser chooser) { chooserSlot() = std::move(chooser); }
const JacketPage::PhotoChooser &JacketPage::photoChooser() { return chooserSlot(); }
void JacketPage::setAlbumDialog(AlbumDialog dialog) { dialogSlot() = std::move(dialog); }
const JacketPage::AlbumDialog &JacketPage::albumDialog() { return dialogSlot(); }

JacketPage::JacketPage(int kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    registry().insert(kind, this);
}

JacketPage::~JacketPage()
{
    auto &pages = registry();
    if (pages.value(m_kind) == this)
        pages.remove(m_kind);
}

JacketPage *JacketPage::page(int kind)
{
    return registry().value(kind, nullptr);
}

void MiseEnPageToutesInfos()
{
    for (int kind : {int(JaquetteDvd), int(JaquetteCD), int(JaquetteSlim), int(JaquetteLivret)}) {
        JacketPage *p = JacketPage::page(kind);
        if (p && p->aMiseEnPageInfos())
            p->MiseEnPageInfos();
    }
}
