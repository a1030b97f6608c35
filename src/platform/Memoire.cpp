#include "Memoire.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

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
    return preparerPages(image->constBits(), std::size_t(image->sizeInBytes()));
}

} // namespace platform

