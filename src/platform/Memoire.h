#pragma once
// How the program's memory is kept between large pictures.
//
// A photo decoded for a page or a print, and the pictures a print composes,
// take megabytes each, allocated and freed again at every print and every
// photo shown. By default the C library hands such blocks back to the system
// as soon as they are freed and asks for fresh pages at the next one; each of
// those pages then costs a fault when first written (for a print with a
// 6000 x 4000 photo, tens of thousands of them, half the time of the print).
// reglerMemoire() has the C library take blocks under kBlocDirect from its
// own heap and keep up to kRetenue of freed memory at the heap's end for the
// next ones, so that a second print or photo reuses the pages of the first.
// Larger blocks still come straight from the system and go back to it. The
// memory the program holds once idle after the start is unchanged; after a
// print it may keep up to kRetenue more.
//
// Called once, first thing in main(), by the program and by the benchmarks
// that measure its work in their own process.

#include <cstddef>

class QWidget;

namespace platform {

constexpr std::size_t kBlocDirect = std::size_t(32) << 20;
constexpr std::size_t kRetenue = std::size_t(64) << 20;

// Returns false when the C library refuses the settings (the defaults stay).
bool reglerMemoire();

// A picture's memory is given its pages by the system one at a time, each at
// its first write; a page costs far more that way than when the pages of a
// whole block are asked for at once (a few times more on a physical machine,
// ten times more in some virtual ones). preparerPages() asks at once for the
// pages that lie wholly inside [debut, debut + taille), writable, without
// changing what they hold; for memory about to be written whole, such as a
// new picture about to be filled. False when the system cannot (an older
// kernel): the pages then come at their first write, as before.
bool preparerPages(const void *debut, std::size_t taille);

// The same for a top-level window's drawing surface, before its first paint
// writes all of it: the surface is sized to the window, as the first paint
// would size it, and its pages are asked for, all but the first on another
// thread, so that the window's own thread goes on meanwhile. False when the
// window has no surface in memory yet or the system cannot.
bool preparerSurface(QWidget *fenetre);

} // namespace platform
