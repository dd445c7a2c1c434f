// The field splitter and the file dialog. Neither keeps state; the dialog
// blocks the calling thread until the user closes it.
#include "filedialog.h"

#include <commdlg.h>

namespace {

// Working texts of the dialog live in areas of 256 bytes, so each holds at
// most 255 bytes.
constexpr int32_t areatext = 255;
// The filter area is 256 bytes; only its first 200 may carry text bytes.
constexpr size_t filterarea = 256;
constexpr size_t filterlimit = 200;
constexpr int32_t titletext = 31;  // the title area is 32 bytes
constexpr DWORD pathsize = 261;    // MAX_PATH + 1

// The filter as it is written into its fixed area, byte by byte.
class filterwriter {
public:
  // Text bytes stop at the limit; false then.
  bool text(const textstring& bytes) {
    for (char c : bytes) {
      if (used >= filterlimit) return false;
      area[used++] = c;
    }
    return true;
  }
  // NUL bytes take no part in the limit test; the area still bounds them.
  void nul() {
    if (used < filterarea) area[used++] = '\0';
  }
  textstring bytes() const { return textstring(area, used); }

private:
  char area[filterarea] = {};
  size_t used = 0;
};

bool buildfilter(const textstring& list, textstring& filter) {
  filterwriter writer;
  for (uint32_t k = 1;; ++k) {
    textstring entry = textleft(guifield(list, k, ";"), areatext);
    if (entry.empty()) break;
    textstring pattern = textleft(guifield(entry, 1, ","), areatext);
    textstring description = textleft(guifield(entry, 2, ","), areatext);
    textstring display = textleft(description + " (" + pattern + ")", areatext);
    if (!writer.text(display)) return false;
    writer.nul();
    if (!writer.text(pattern)) return false;
    writer.nul();
  }
  if (!writer.text("All  (*.*)")) return false;
  writer.nul();
  if (!writer.text("*.*")) return false;
  writer.nul();
  writer.nul();
  filter = writer.bytes();
  return true;
}

}  // namespace

textstring guifield(const textstring& text, uint32_t n, const textstring& separator) {
  if (n == 0) return "";
  textstring rest = text;
  int32_t skip = textlength(separator);
  for (uint32_t i = 1; i < n && !rest.empty(); ++i) {
    int32_t at = textfind(rest, 1, separator);
    rest = at == 0 ? textstring() : textmid(rest, at + skip);
  }
  int32_t at = textfind(rest, 1, separator);
  return at == 0 ? rest : textleft(rest, at - 1);
}

bool preparefiledialog(const textstring& title, const textstring& filespec,
                       filedialogrequest& request) {
  int32_t lastbackslash = textfindlast(filespec, "\\");
  textstring list = textleft(textmid(filespec, lastbackslash + 1), areatext);
  textstring directory = textleft(filespec, lastbackslash);
  if (directory.empty()) directory = currentdirectory();
  request.directory = textleft(directory, areatext);
  request.title = textfrombytes(title.c_str(), titletext);
  // The whole title decides, not only the part the dialog shows.
  request.save = textfind(title, 1, "save") != 0;
  request.filter.clear();
  return buildfilter(list, request.filter);
}

textstring guifiledialog(const textstring& title, const textstring& filespec) {
  filedialogrequest request;
  if (!preparefiledialog(title, filespec, request)) return "";

  char path[pathsize] = {};
  OPENFILENAMEA dialog{};
  // The record's first form, without the fields later versions appended.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = nullptr;
  dialog.hInstance = hmodule;
  dialog.lpstrFilter = request.filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = pathsize;
  dialog.lpstrInitialDir = request.directory.c_str();
  dialog.lpstrTitle = request.title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

  BOOL chosen = request.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  if (!chosen) return "";
  return textfrombytes(path, pathsize - 1);
}
