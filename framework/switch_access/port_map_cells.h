// Port maps as cells (read_cells.h): a set of ports a switch holds as an
// OCTET STRING bitmap (port 1 the first byte's high bit), which a page shows
// as port-list text ("1-3,5,33").
//
// A map is read whole: every port of every byte the switch gave is shown,
// and the bytes are kept beside the text (Cell::asRead). They tell the width
// the map is written back in, so that no port the switch holds is dropped:
// a map sent unchanged goes back as it came, one the person changed in the
// width it was read in. A map that was not read (a row the person makes),
// and one read as zero bytes, which tell no width, take the width the page
// writes for its model.
//
// Pure functions; usable on any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "framework/switch_access/read_cells.h"
#include "framework/switch_access/switch_io.h"

namespace framework {

// Value `index` of `values` as a port map: read, its text every port of
// every byte and its bytes kept as read; not read as ReadCell says.
[[nodiscard]] Cell ReadPortMapCell(const WalkRow& values, std::size_t index);

// The width in bytes `map` is written in: the width it was read in (also
// once the person changed it: TakenCell keeps the bytes); `widthNotRead` for
// a map that was not read or was read as zero bytes.
[[nodiscard]] std::size_t PortMapWidth(const Cell& map, std::size_t widthNotRead);

// The highest port `map` can be written with (HighestPortOfBitmap of its
// width): what a page checks a port list against where the person enters
// one for it.
[[nodiscard]] int HighestWritablePort(const Cell& map, std::size_t widthNotRead);

// The binding of `map` at `oid`: a map read goes back as its bytes came; a
// map the person set, as the bitmap of its text in PortMapWidth bytes.
// Nothing for a map that is not sent (read_cells.h), nor for a text naming a
// port that width cannot hold: such a port is refused where it is entered,
// and never goes out cut short.
[[nodiscard]] std::optional<SetBinding> PortMapCellBinding(std::string oid, const Cell& map,
                                                           std::size_t widthNotRead);

}  // namespace framework
