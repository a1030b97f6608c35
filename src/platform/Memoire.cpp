#include "Memoire.h"

#include "WorkQueue.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdint>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

bool reglerMemoire()
{
#if defined(__GLIBC__)
    // Both are set: setting either ends the library's own adjusting of them.
    const bool direct = mallopt(M_MMAP_THRESHOLD, int(kBlocDirect)) == 1;
    const bool retenue = mallopt(M_TRIM_THRESHOLD, int(kRetenue)) == 1;
    return direct && retenue;
#else
    return false;
#endif
}

bool preparerPages(const void *debut, std::size_t taille)
{
#if defined(MADV_POPULATE_WRITE)
    if (!debut || taille == 0)
        return false;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t d = (std::uintptr_t(debut) + page - 1) & ~(page - 1);
    const std::uintptr_t f = (std::uintptr_t(debut) + taille) & ~(page - 1);
    if (f <= d)
        return false;
    return madvise(reinterpret_cast<void *>(d), f - d, MADV_POPULATE_WRITE) == 0;
#else
    (void)debut;
    (void)taille;
    return false;
#endif
}

bool preparerSurface(QWidget *fenetre)
{
    if (!fenetre || !fenetre->isWindow())
        return false;
    QBackingStore *surface = fenetre->backingStore();
    if (!surface)
        return false;
    // Sized as the first paint sizes it; that paint then finds it ready.
    if (surface->size() != fenetre->size())
        surface->resize(fenetre->size());
    QPaintDevice *pixels = surface->paintDevice();
    if (!pixels || pixels->devType() != QInternal::Image)
        return false;
    const auto *image = static_cast<const QImage *>(pixels);
    const auto *debut = static_cast<const unsigned char *>(static_cast<const void *>(image->constBits()));
    const auto taille = std::size_t(image->sizeInBytes());
    // The first page tells whether the system can; the others are asked for
    // on another thread, while the window goes on getting ready (its native
    // window, the display server's answer). A page the first paint reaches
    // before that thread simply comes at its write. The surface is the
    // window's until it is resized or closed, far later than these few
    // milliseconds.
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t avant = (page - std::uintptr_t(debut) % page) % page;
    const std::size_t tete = std::min(taille, avant + page);
    if (!preparerPages(debut, tete))
        return false;
    if (taille > tete) {
        // A queue's thread, so that the end of the program waits for it
        // (WorkQueue::waitForAll) before the surface can go.
        static WorkQueue pages;
        if (!pages.submit([reste = debut + tete, n = taille - tete] { return preparerPages(reste, n); }).valid())
            preparerPages(debut + tete, taille - tete);
    }
    return true;
}

} // namespace platform

