// User callbacks: the two binders of the usersub table. The window procedure
// dispatches the ids; both binders run on the window thread, like the dispatch.
#include "usersubs.h"

#include "notices.h"

namespace {

textstring overmaximum(uint32_t index) {
  return "usersub index max = " + uinttotext(usersubmax) + " , asked= " + uinttotext(index);
}

// The table is sized when the module loads; a binder called before that has
// nowhere to store and must not write past the empty table.
bool tableholds(uint32_t index) { return index < usersub.size(); }

}  // namespace

void addusersub(uint32_t index, guihandler handler) {
  if (index < usersubmin) {
    guinotice("usersub index must be >= 1000\rindex asked : " + uinttotext(index), "addusersub");
    return;
  }
  if (index > usersubmax) {
    guinotice(overmaximum(index), "addusersub");
    return;
  }
  if (!tableholds(index)) return;
  if (usersub[index] != nullptr) {
    guinotice("usersub index : " + uinttotext(index) + "  yet used !", "addusersub");
    return;
  }
  usersub[index] = handler;
}

void changeusersub(uint32_t index, guihandler handler) {
  if (index > usersubmax) {
    guinotice(overmaximum(index), "changeusersub");
    return;
  }
  // Ids below usersubmin are stored too: callers may rely on it, and the
  // window procedure never dispatches them, so such a handler is never run.
  if (!tableholds(index)) return;
  usersub[index] = handler;
}
