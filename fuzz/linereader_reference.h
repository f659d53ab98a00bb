// The line reader as it was before it scanned a word at a time and handed
// back the line's place in the buffer: a byte loop, reads and growth
// through std::function, the line copied into a std::string. The fuzzer
// holds the reader in amblib to exactly what this one does.
#pragma once
#include "filecore.h"

namespace reference {

int32_t readLine(filecore::LineBuffer& lb, filecore::LineIo& io, std::string& line);

} // namespace reference
