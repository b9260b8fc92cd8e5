// One resource package fetched over HTTP(S) into a file with libcurl, streaming straight to the
// file. Runs on the calling thread; the update processor calls it from its download thread and
// the benchmark from its own.
#pragma once

#include <functional>
#include <string>

namespace ResourceDownload {

// Called with the bytes expected in all (0 while unknown) and the bytes received so far; false
// stops the transfer.
using Progress = std::function<bool(double total, double now)>;

// Writes url's body into path (truncated first). False, with the reason in error, when the
// file cannot be opened, the address is not http or https, the server answers with an HTTP
// error, the transfer breaks off or progress asked to stop. A failed transfer leaves a partial
// file behind; callers treat the file as unusable then.
bool fetchToFile(const std::string& url, const std::string& path, const Progress& progress, std::string& error);

}  // namespace ResourceDownload
