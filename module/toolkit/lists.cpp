// Combo box and list box operations: filling from value lists, selecting by
// value or position, reading the selection back, and reading list-box entries
// through the shared textbuffer. They act only on controls whose window is open.
#include "lists.h"

#include <cstring>
#include <vector>

#include "textstate.h"

namespace {

bool firstelementempty(const table<textstring>& list) { return list.empty() || list[0].empty(); }

void fillcontrol(HWND handle, UINT resetmessage, UINT addmessage, const table<textstring>& list) {
  SendMessageA(handle, resetmessage, 0, 0);
  int32_t upper = tableupperbound(list);
  for (int32_t k = 0; k <= upper; ++k) {
    const textstring& element = list[k];
    if (!element.empty()) {
      SendMessageA(handle, addmessage, 0, reinterpret_cast<LPARAM>(element.c_str()));
    } else if (k > 0) {
      break;
    }
  }
}

// The control index of the first element equal to value over the whole list,
// shown or not; false when no element is equal. -1 and indexes past the shown
// entries are possible and are sent as they are.
bool controlindexof(const textstring& value, const table<textstring>& list, int32_t& index) {
  int32_t upper = tableupperbound(list);
  for (int32_t k = 0; k <= upper; ++k) {
    if (list[k] == value) {
      int32_t position = firstelementempty(list) ? k : k + 1;
      index = position - 1;
      return true;
    }
  }
  return false;
}

void selectbyvalue(const textstring& name, const textstring& value, const table<textstring>& list,
                   UINT selectmessage) {
  int32_t index = 0;
  if (!controlindexof(value, list, index)) return;
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return;
  SendMessageA(handle, selectmessage, static_cast<WPARAM>(index), 0);
}

void selectbyposition(const textstring& name, int32_t position, UINT selectmessage) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return;
  SendMessageA(handle, selectmessage, static_cast<WPARAM>(position - 1), 0);
}

void readposition(const textstring& name, int32_t& index, UINT getmessage) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return;
  int32_t answer = static_cast<int32_t>(SendMessageA(handle, getmessage, 0, 0));
  index = answer == -1 ? 0 : answer + 1;
}

void cleartextbuffer() { textbuffer[0] = '\0'; }

// The entry at position (1-based) of a list box. An entry that fits the
// shared textbuffer is read into it; a longer one is read whole into a buffer
// of its own size, and textbuffer keeps its first 3999 bytes.
textstring readlistentry(HWND handle, int32_t position) {
  constexpr size_t capacity = sizeof textbuffer;
  WPARAM index = static_cast<WPARAM>(position - 1);
  LRESULT length = SendMessageA(handle, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR || length < 0) {
    cleartextbuffer();
    return "";
  }
  if (static_cast<size_t>(length) < capacity) {
    std::memset(textbuffer, ' ', capacity - 1);
    textbuffer[capacity - 1] = '\0';
    if (SendMessageA(handle, LB_GETTEXT, index, reinterpret_cast<LPARAM>(textbuffer)) == LB_ERR) {
      cleartextbuffer();
    }
    return textstring(textbuffer, strnlen(textbuffer, capacity));
  }
  std::vector<char> whole(static_cast<size_t>(length) + 1, '\0');
  if (SendMessageA(handle, LB_GETTEXT, index, reinterpret_cast<LPARAM>(whole.data())) == LB_ERR) {
    cleartextbuffer();
    return "";
  }
  textstring text(whole.data(), strnlen(whole.data(), whole.size()));
  size_t kept = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(textbuffer, text.data(), kept);
  textbuffer[kept] = '\0';
  return text;
}

}  // namespace

// ---- Combo boxes ------------------------------------------------------------------

void guicomboset(const textstring& name, const table<textstring>& list) {
  uint32_t index = guifind(name);
  currentcontrol = index;
  HWND handle = foundhwnd;
  if (handle == nullptr || index == 0) return;
  fillcontrol(handle, CB_RESETCONTENT, CB_ADDSTRING, list);
}

void guicomboadd(const textstring& name, const textstring& text) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr || text.empty()) return;
  SendMessageA(handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void guicomboselect(const textstring& name, const textstring& value,
                    const table<textstring>& list) {
  selectbyvalue(name, value, list, CB_SETCURSEL);
}

void guicombosetindex(const textstring& name, int32_t position) {
  selectbyposition(name, position, CB_SETCURSEL);
}

void guicombogetindex(const textstring& name, int32_t& index) {
  readposition(name, index, CB_GETCURSEL);
}

void guicombodelete(const textstring& name, int32_t position) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return;
  SendMessageA(handle, CB_DELETESTRING, static_cast<WPARAM>(position - 1), 0);
}

void guicomboclear(const textstring& name) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return;
  SendMessageA(handle, CB_RESETCONTENT, 0, 0);
}

textstring guicomboget(const textstring& name, const table<textstring>& list) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return "";
  int32_t answer = static_cast<int32_t>(SendMessageA(handle, CB_GETCURSEL, 0, 0));
  if (answer == -1) return "";
  // The answer comes from the list, not from the control's own entry.
  int32_t element = firstelementempty(list) ? answer + 1 : answer;
  if (element < 0 || element > tableupperbound(list)) return "";
  return list[element];
}

// ---- List boxes -------------------------------------------------------------------

void guilistset(const textstring& name, const table<textstring>& list) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return;
  fillcontrol(handle, LB_RESETCONTENT, LB_ADDSTRING, list);
}

void guilistadd(const textstring& name, const textstring& text) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return;
  SendMessageA(handle, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void guilistselect(const textstring& name, const textstring& value, const table<textstring>& list) {
  selectbyvalue(name, value, list, LB_SETCURSEL);
}

void guilistsetindex(const textstring& name, int32_t position) {
  selectbyposition(name, position, LB_SETCURSEL);
}

void guilistgetindex(const textstring& name, int32_t& index) {
  readposition(name, index, LB_GETCURSEL);
}

textstring guilistgettext(const textstring& name, int32_t position) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return "";
  return readlistentry(handle, position);
}

textstring guilistgetselected(const textstring& name) {
  HWND handle = guigethwnd(name);
  if (handle == nullptr) return "";
  int32_t answer = static_cast<int32_t>(SendMessageA(handle, LB_GETCURSEL, 0, 0));
  return readlistentry(handle, answer == -1 ? 0 : answer + 1);
}
