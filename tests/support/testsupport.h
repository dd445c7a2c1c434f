// Shared helpers of the test programs: where the built DLLs are, temporary
// folders laid out like a host's plug-in folder, and a watcher that reads and
// dismisses the message boxes a test expects.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hostclock.h"
#include "hostfiles.h"

namespace testsupport {

// Windows path of a built file: distpath("calvex.dll"),
// distpath("plugin\\crestmaker.dll"), fixturepath("recorder.dll").
std::string distpath(const std::string& name);
std::string fixturepath(const std::string& name);

// A fresh, empty folder under the temporary directory, removed with all it
// holds when the object goes. path() ends without a backslash.
class tempfolder {
public:
  tempfolder();
  ~tempfolder();
  tempfolder(const tempfolder&) = delete;
  tempfolder& operator=(const tempfolder&) = delete;
  const std::string& path() const { return root; }
  // Creates sub (and its parents) inside the folder; returns its full path.
  std::string makedir(const std::string& sub) const;
  // Copies a file to sub inside the folder (folders made as needed).
  std::string copyin(const std::string& source, const std::string& sub) const;
  // Writes bytes to sub inside the folder.
  std::string writefile(const std::string& sub, const std::string& bytes) const;

private:
  std::string root;
};

using hostfiles::fileexists;
using hostfiles::readfile;
using hostfiles::removetree;

// A message box as the user saw it.
struct notice {
  std::string caption;
  std::string text;
};

// Watches the desktop for message boxes (class "#32770") of this process,
// records caption and text, and presses OK on each. Stops when destroyed.
class noticewatcher {
public:
  noticewatcher();
  ~noticewatcher();
  std::vector<notice> seen();                          // copy of what was seen so far
  bool waitfor(size_t count, DWORD timeoutms = 5000);  // true when count were seen
private:
  void run();
  std::atomic<bool> stopping{false};
  std::mutex lock;
  std::vector<notice> notices;
  std::thread worker;
};

}  // namespace testsupport
