#ifndef PELKONV_UI_VCL_URI_LIST_H_
#define PELKONV_UI_VCL_URI_LIST_H_

#include <optional>
#include <string>

// Dropped files as file managers hand them over: a text/uri-list, one URI a
// line, lines starting with "#" being comments.

// The local path of the list's first file: a "file:" URI whose host is
// empty or "localhost", percent-encoding decoded, without a query or
// fragment. nullopt when no line names a local file.
std::optional<std::string> FirstLocalFile(const std::string& UriList);

#endif  // PELKONV_UI_VCL_URI_LIST_H_
