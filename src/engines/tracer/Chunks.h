#pragma once

#include <atomic>

#include "tracer/Walker.h"

// The points of a line in a build, chunk after chunk: the walker fills the
// last chunk while the calling thread draws and gives back the full ones
// before it. A chunk's successor is published with release order, so a
// chunk that has one is full, its points visible to the thread that sees it.

namespace walk {

// The line's next points go to chunk c, from its start.
void room(Line &ln, Chunk *c);
// The line's first chunk, in points.
void startPoints(Points &points, Line &ln);
// The line's chunk is full: the next one follows it.
void growPoints(Line &ln);
// The line has ended: its last chunk holds what it filled.
void endPoints(Line &ln);
// The chunk after k, once k is full; null before.
Chunk *following(Chunk *k);

} // namespace walk
