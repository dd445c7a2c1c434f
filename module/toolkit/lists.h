// Combo box and list box operations by control name: filling and selecting
// from value lists, selecting and reading by 1-based position (0 = none),
// adding, deleting, emptying, and reading list-box entries.
//
// A value list shows its elements from index 0 on; an empty element 0 is
// skipped, and the first empty element after it ends the list.
#pragma once

#include "tables.h"

// Looks the name up with guifind and leaves the index found in currentcontrol.
void guicomboset(const textstring& name, const table<textstring>& list);
void guicomboadd(const textstring& name, const textstring& text);  // "" adds nothing
void guicomboselect(const textstring& name, const textstring& value, const table<textstring>& list);
void guicombosetindex(const textstring& name, int32_t position);
void guicombogetindex(const textstring& name, int32_t& index);  // unchanged without a control
void guicombodelete(const textstring& name, int32_t position);
void guicomboclear(const textstring& name);
// The list element of the selected entry; "" without one.
textstring guicomboget(const textstring& name, const table<textstring>& list);

void guilistset(const textstring& name, const table<textstring>& list);
void guilistadd(const textstring& name, const textstring& text);  // "" adds an empty entry
void guilistselect(const textstring& name, const textstring& value, const table<textstring>& list);
void guilistsetindex(const textstring& name, int32_t position);
void guilistgetindex(const textstring& name, int32_t& index);  // unchanged without a control
// The entry's own text, whole whatever its length; "" for no entry there.
textstring guilistgettext(const textstring& name, int32_t position);
textstring guilistgetselected(const textstring& name);
