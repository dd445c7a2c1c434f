// Whole-file reads and writes and folder removal, for the programs that lay out
// plug-in folders and settings files: the tests, the benchmark and the soak.
#pragma once

#include <string>

namespace hostfiles {

std::string readfile(const std::string& path);                      // "" when it cannot be read
bool writefile(const std::string& path, const std::string& bytes);  // false unless all was written
bool fileexists(const std::string& path);
// The folder and everything in it; best effort: files in use stay.
void removetree(const std::string& path);

}  // namespace hostfiles
