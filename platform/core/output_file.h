#pragma once

#include <string>
#include <string_view>

namespace sr {

// Files the game writes where the player said (a trace, a layout, a picture). Each goes only
// to a regular file, or a link to one, or a new name in a folder that exists: never over a
// folder, a device, a pipe or a socket, and never through a link that leads nowhere.
// `what` names the kind of file in the sentences ("trace file").

// Whether `path` may take the output now, so a bad one is refused before the run. `replaced`:
// the file is written beside its place and moved there, so its folder must take new files.
// Empty when it may; else one sentence naming the path.
std::string CheckOutputFile(const std::string& path, const std::string& what, bool replaced);

// Writes `bytes` as the whole of the file at `path`: beside it first, then moved over it, so a
// failed write never leaves half a file. Through a link, the file it leads to is replaced and
// the link stays. Empty on success; else one sentence naming the path.
std::string WriteWholeFile(const std::string& path, std::string_view bytes,
                           const std::string& what);

// Opens `path` to be written from its start, as the checks above allow: the descriptor, or -1
// with one sentence in `error`. Never waits, so a pipe with no reader cannot hold the start.
int OpenOutputFile(const std::string& path, const std::string& what, std::string& error);

// Whether the two paths lead to one file, after links and any other way of naming it; a name
// that does not exist yet is compared by the place it would have.
bool SameFile(const std::string& a, const std::string& b);

// Whether `path` would stand inside `folder` (or is it), after links.
bool InsideFolder(const std::string& path, const std::string& folder);

}  // namespace sr
