#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Scene.h"
#include "build/Picture.h"

// A lesson carried in a link: the charges, the line length, the picture
// options, the grid and the measuring tools, after "#" in the page's address,
// as
//
//   https://school.example/zarion/#scene=1.<data>
//
// where 1 is the version of the data and the data is base64url without
// padding. Decoded, version 1 is
//
//   options    1 byte, bit 0 precise, 1 fieldLines, 2 map, 3 family, 4 arrows,
//              5 the grid, 6 tools follow the charges
//   density-1  1 byte
//   count-1    1 byte, count 1..maxCharges
//   per charge 1 byte of kinds (x in bits 0-1, y in bits 2-3), 1 byte q-minValue,
//              then x and y, each as its kind says, little-endian:
//                0  2 bytes: the position times 4, a whole number 0..65535
//                1  4 bytes: the position as a float, which it is exactly
//                2  8 bytes: the double itself
//   tools      where bit 6 says so: 1 byte, bit 0 the tape, 1 the voltmeter;
//              1 byte, the count of sensors, 0..maxSensors; then the tape's
//              two ends, the voltmeter's two probes and each sensor, each
//              point 1 byte of kinds and x and y as a charge's
//   check      4 bytes, CRC-32 of "scene=1." and every byte before
//
// so that a position comes back to the bit, and what the pointer gives (a
// float) or a drag at a whole scale (quarters of a twip) takes little room.

struct Lesson {
    Scene scene; // with its density
    PictureOptions options;
};

// The link's text after "#", for the scene, whose density must be set.
std::string lessonFragment(const Lesson &l);
// The page's address, any fragment it had replaced by the lesson's.
std::string lessonLink(std::string_view address, const Lesson &l);

// Why a link was not opened.
enum class LinkFault { broken, newer };

struct LinkRead {
    std::optional<Lesson> lesson; // none when the link is refused
    LinkFault fault = LinkFault::broken;
};

// Whether the text is meant as a link to a lesson: an address with a scheme
// and a fragment "#scene=...", or that fragment alone.
bool looksLikeLink(std::string_view text);

// A whole address, or its fragment with or without its "#". A link that is
// cut, altered or too long, that holds a scene the window cannot show (more
// than maxCharges charges, a centre out of reach) or comes from a newer
// version is refused; nothing in it is kept as it stands, and it is read in a
// bounded time and room whatever it says.
LinkRead readLesson(std::string_view link);
